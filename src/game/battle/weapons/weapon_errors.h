#pragma once

#include <stdexcept>

namespace game::weapons {

// WeaponException: a weapon's template is wired or used wrongly. WeaponDataException: a shot's record is
// inconsistent. UpgradeValueException: a table of values by level has nothing for the weapon's level.
// AffectException: affects are used wrongly.
// clang-format off
struct WeaponException : std::runtime_error { using runtime_error::runtime_error; };
struct WeaponDataException : std::runtime_error { using runtime_error::runtime_error; };
struct UpgradeValueException : std::runtime_error { using runtime_error::runtime_error; };
struct AffectException : std::runtime_error { AffectException() : runtime_error("Affect exception") {} using runtime_error::runtime_error; };
// clang-format on

}  // namespace game::weapons
