#pragma once

#include <stdexcept>

namespace sdk::sound {

// A key that no table of the kit's sound service holds; a sound that has nothing to play, or a service set up
// without what it needs.
// clang-format off
struct SoundKeyNotFoundException : std::out_of_range { using out_of_range::out_of_range; };
struct SoundNullReferenceException : std::logic_error { using logic_error::logic_error; };
// clang-format on

}  // namespace sdk::sound
