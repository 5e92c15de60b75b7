#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"

namespace game::level {

struct CommonModeConfig;
struct RandomInsanityModeConfig;

// A game mode opens when the player has earned its medals.
class IGameModeService {
public:
    virtual ~IGameModeService() = default;
    virtual bool IsAvailable() const = 0;
};

// The common battles' mode, with the level settings that its battles are made from.
class ICommonModeService : public IGameModeService {
public:
    virtual const engine::Asset<CommonModeConfig>& Config() const = 0;
};

// The weapon draft's mode, with the settings of its draft and battles.
class IRandomInsanityModeService : public IGameModeService {
public:
    virtual const engine::Asset<RandomInsanityModeConfig>& Config() const = 0;
};

// The game's ICommonModeService, made by the start-up queue from a template; the copy's object owns it.
class CommonModeService final : public engine::Component, public ICommonModeService {
public:
    static constexpr framework::InitQueueService<ICommonModeService> InitQueue{3100};

    static void Describe(engine::Schema<CommonModeService>& schema);

    const engine::Asset<CommonModeConfig>& Config() const override { return config; }
    bool IsAvailable() const override;
    int UnlockMedalsCount() const;  // A negative count switches the mode off.

private:
    engine::Asset<CommonModeConfig> config;
};

// The game's IRandomInsanityModeService, made by the start-up queue from a template; the copy's object owns
// it.
class RandomInsanityModeService final : public engine::Component, public IRandomInsanityModeService {
public:
    static constexpr framework::InitQueueService<IRandomInsanityModeService> InitQueue{3100};

    static void Describe(engine::Schema<RandomInsanityModeService>& schema);

    const engine::Asset<RandomInsanityModeConfig>& Config() const override { return config; }
    bool IsAvailable() const override;

private:
    engine::Asset<RandomInsanityModeConfig> config;
};

}  // namespace game::level
