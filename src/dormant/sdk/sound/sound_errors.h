#pragma once

#include <stdexcept>

namespace sdk::sound {

// A key that no table of the kit's sound service holds.
class SoundKeyNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A sound that has nothing to play, or a service set up without what it needs.
class SoundNullReferenceException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace sdk::sound
