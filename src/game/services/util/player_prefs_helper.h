#pragma once

#include <string>
#include <string_view>

namespace game::services {

// Forms the stored key of a value from its root: the player's state, and the records that other services
// keep beside it, are stored under these keys.
namespace PlayerPrefsHelper {
inline constexpr std::string_view Prefix = "ferrowind_";

std::string GetFinalKey(std::string_view keyRoot);
// The root, "_" and the entity's id, prefixed: "ferrowind_tank_level_X".
std::string GetFinalKey(std::string_view keyRoot, std::string_view id);
}  // namespace PlayerPrefsHelper

}  // namespace game::services
