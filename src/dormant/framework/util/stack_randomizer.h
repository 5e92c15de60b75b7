#pragma once

#include <vector>

namespace framework {

// Draws values at random from a range, never one of the last `stackSize` drawn. The kept stack is shorter
// than the range, so a draw always has a candidate.
class StackRandomizer {
public:
    StackRandomizer(int count, int stackSize) : StackRandomizer(0, count, stackSize) {}
    StackRandomizer(int startValue, int count, int stackSize);

    // Throws std::out_of_range for an empty range.
    int GetRandomIndex();

private:
    std::vector<int> objects;
    std::vector<int> stack;  // The latest draws, oldest first.
    std::vector<int> copyArray;
    int stackSize = 0;
};

}  // namespace framework
