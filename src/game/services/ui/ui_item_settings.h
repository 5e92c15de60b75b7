#pragma once

namespace game::services {

// The settings of a screen or popup that needs none.
struct NoSettings {};

}  // namespace game::services
