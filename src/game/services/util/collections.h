#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/util/collections.h"

namespace game::services {

using framework::RandomObject;
using framework::RandomObjects;
using framework::Shuffle;

// A class of string constants that also lists them, in the order they are declared.
template <class T>
concept ConstantsContainer = requires { std::size(T::AllConstantValues); };

template <class List>
bool ContainsIndex(const List& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

// The common teardown of components, modules and weapon parts.
class IDeinitializable {
public:
    virtual ~IDeinitializable() = default;
    virtual void Deinitialize() = 0;
};

// Over a copy of a list of Refs or pointers, skipping those that are empty or gone.
template <class Pointer>
void DeinitializeAll(std::vector<Pointer> elements) {
    for (const Pointer& element : elements) {
        if (element) {
            element->Deinitialize();
        }
    }
}

template <class T>
std::vector<T>& AddValues(std::vector<T>& list, int count, const std::type_identity_t<T>& value) {
    list.insert(list.end(), std::max(count, 0), value);
    return list;
}

// Of a list of pointers to things with a Clone; empty ones stay empty.
template <class Pointer>
std::vector<Pointer> GetCopy(const std::vector<Pointer>& list) {
    std::vector<Pointer> copy;
    for (const Pointer& element : list) {
        copy.push_back(element ? Pointer(element->Clone()) : Pointer());
    }
    return copy;
}

template <class T>
std::vector<T> GetShuffled(std::vector<T> list) {
    Shuffle(list);
    return list;
}

// Reads the settings documents' per-level lists. A piece that is no integer repeats the value before it, or
// is 0 at the start: "5,,7" is 5, 5, 7.
std::vector<int> ConvertStringToArray(std::string_view text);

}  // namespace game::services
