#pragma once

#include <stdexcept>

namespace game::services {

// A screen, popup or widget is set up or used wrongly.
// clang-format off
struct UiException : std::logic_error { using logic_error::logic_error; };
// clang-format on

}  // namespace game::services
