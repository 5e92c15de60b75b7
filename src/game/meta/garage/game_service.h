#pragma once

#include <string>

#include "engine/core/event.h"

namespace game::meta {

// Pauses the whole game for a named reason. The last call decides: a resume for one reason ends a pause made
// for another. Once the player's personal data is deleted, the game stays paused.
class IGameService {
public:
    virtual ~IGameService() = default;

    // Declared for subscribers; pausing does not raise it.
    virtual engine::Event<bool>& OnGamePaused() = 0;
    virtual bool IsGamePaused() const = 0;
    virtual void PauseGame(bool isPaused, const std::string& reason) = 0;
};

}  // namespace game::meta
