#pragma once

#include <string>
#include <vector>

#include "framework/custom_debug.h"

namespace framework {

// Grows and shrinks a list in place, as the editor's list fields do.
namespace ArrayHelper {

template <class T>
T& AddArrayElement(std::vector<T>& array, T element) {
    return array.emplace_back(std::move(element));
}

template <class T>
T& AddArrayElement(std::vector<T>& array) {
    return AddArrayElement(array, T());
}

// An index outside the list is only a warning; the list stays as it was.
template <class T>
void DeleteArrayElement(std::vector<T>& array, int index) {
    if (index < 0 || index >= static_cast<int>(array.size())) {
        CustomDebug::LogWarning("invalid index in DeleteArrayElement: " + std::to_string(index));
        return;
    }
    array.erase(array.begin() + index);
}

}  // namespace ArrayHelper
}  // namespace framework
