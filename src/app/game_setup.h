#pragma once

#include <filesystem>

// How the rooms become a game. Both programs and the game's tests go through these two functions.
namespace app {

// Makes every type that the player's content may name known to the running engine.
void RegisterAllTypes();

// Puts the boot scene in the world. Everything else follows from its components as the engine steps.
void StartGame();
// The desktop's answers to the kit's native plug-ins and outside services, for the engine that runs now.
void InstallHost(const std::filesystem::path& dataFolder);

}  // namespace app
