#pragma once

#include <filesystem>
#include <vector>

namespace engine {
class PreferenceKey;
}

// How the rooms become a game. Both programs and the game's tests go through these two functions.
namespace app {

// Makes every type that the player's content may name known to the running engine.
void RegisterAllTypes();

// Every key of the preference store that the rooms declare, with what the game can use under each. The
// store is told them before it opens.
std::vector<engine::PreferenceKey> StoredKeys();

// Puts the boot scene in the world. Everything else follows from its components as the engine steps.
void StartGame();
// The desktop's answers to the kit's native plug-ins and outside services, for the engine that runs now.
void InstallHost(const std::filesystem::path& dataFolder);

}  // namespace app
