#pragma once

#include <stdexcept>

namespace game::weapons {

// A weapon's template is wired or used wrongly.
class WeaponException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// A shot's record is inconsistent.
class WeaponDataException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// A table of values by level has nothing for the weapon's level.
class UpgradeValueException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace game::weapons
