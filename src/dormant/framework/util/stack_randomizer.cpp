/*
 * Each draw filters the range down to the values not in the recent stack, picks one at random,
 * then pushes it and drops the oldest if the stack has grown too long.
 */
#include "dormant/framework/util/stack_randomizer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/random.h"

namespace framework {

// With a count of 3 and a stackSize of 5, two draws are kept, which leaves one candidate.
StackRandomizer::StackRandomizer(int startValue, int count, int stackSize)
    : stackSize(stackSize < count ? stackSize : count - 1) {
    for (int value = startValue; value < startValue + count; ++value) {
        objects.push_back(value);
    }
}

int StackRandomizer::GetRandomIndex() {
    copyArray.clear();
    std::ranges::copy_if(objects, std::back_inserter(copyArray),
                         [this](int value) { return std::ranges::count(stack, value) == 0; });
    if (copyArray.empty()) {
        throw std::out_of_range("StackRandomizer has no value to draw");
    }
    const int value = copyArray[engine::Random().Index(copyArray)];
    stack.push_back(value);
    if (std::ssize(stack) > stackSize) {
        stack.erase(stack.begin());
    }
    return value;
}

}  // namespace framework
