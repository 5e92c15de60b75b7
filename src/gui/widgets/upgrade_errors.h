#pragma once

#include <stdexcept>

namespace gui::widgets {

// clang-format off
// Every failure of the upgrade screen, its panels, slots and widgets. The widgets stand below the screens, so
// it stands with them; the screens name it as menus::UpgradeScreenException.
struct UpgradeScreenException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

}  // namespace gui::widgets
