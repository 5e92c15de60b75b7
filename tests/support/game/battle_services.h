#pragma once

#include <string_view>

#include "framework/startup/initialization_queue.h"

namespace engine {
class Engine;
class Owner;
}  // namespace engine

// What a battle test needs of the game's start-up, without its screens and flow.
namespace support {

// The services a battle needs, queued as the game queues them. Callers add their mode and anything else, then
// apply the queue.
framework::InitializationQueue& QueueBattleServices(std::string_view tanksService = "services/tanks_service");
// Steps the updater's fixed, update and late passes with the engine, as the application does, for as long as
// the owner lives.
void StepUpdaterWithEngine(engine::Engine& engine, const engine::Owner* owner);
// Both columns driven by the computer with one deck gun each: a sloop on the left, a tug on the right.
void SetUpEmulatedSides();

}  // namespace support
