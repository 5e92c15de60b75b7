#pragma once

#include <string>

namespace app {

// Shows a message from the program itself, such as a failed save, on top of whatever the game is showing.
// It stays until it is tapped, or until the player has had ample time to read it.
void ShowNoticeBanner(const std::string& message);

}  // namespace app
