#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/garage/game_service.h"

namespace game::meta {

// The game's pause: the engine's time scale, the sounds and the vibration. The service container owns it.
class GameService final : public engine::Component,
                          public IGameService,
                          public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IGameService> InitQueue{350};

    static void Describe(engine::Schema<GameService>&) {}

    engine::Event<bool>& OnGamePaused() override { return onGamePaused; }
    bool IsGamePaused() const override { return isGamePaused; }
    void PauseGame(bool isPaused, const std::string& reason) override;

private:
    engine::Event<bool> onGamePaused;
    bool isGamePaused = false;
};

}  // namespace game::meta
