#pragma once

// How the rooms become a game. Both programs and the game's tests go through these two functions.
namespace app {

// Makes every type that the player's content may name known to the running engine.
void RegisterAllTypes();

// Puts the boot scene in the world. Everything else follows from its components as the engine steps.
void StartGame();

}  // namespace app
