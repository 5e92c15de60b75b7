#pragma once

#include "framework/startup/initialization_queue.h"

namespace game::services {

// The initialization queue, told in which order the game's services start where their numbers are equal.
framework::InitializationQueue& StartUpQueue();

}  // namespace game::services
