#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/enums.h"

// What the developer panel's pages ask of a running game. The game subscribes whether or not the panel
// exists.
namespace game::overrides {

// A request for one supply box.
struct BonusBoxDebugData {
    static constexpr int SimultaneousSpawnBoxesCount = 1;

    BonusBoxType bonusBoxType = BonusBoxType::None;
};

// The battle page: ending ships, bringing them low and dropping supply boxes.
struct GameplayTabEvents {
    engine::Event<> OnCurrentTankKillRequested;
    engine::Event<> OnCurrentTankSetLowHPRequested;
    engine::Event<> OnOpponentTankKillRequested;
    engine::Event<> OnOpponentTanksKillRequested;
    engine::Event<> OnOpponentTanksSetLowHPRequested;
    engine::Event<const BonusBoxDebugData&> OnBoxSpawnRequested;
};

// The page for recording marketing material.
struct UaTabEvents {
    engine::Event<bool> OnChangeUiVisibility;
    engine::Event<bool> OnRedCrossEnabled;
    engine::Event<> OnCameraZoomChanged;
    engine::Event<engine::Color> OnBackgroundColorChanged;
    engine::Event<bool> OnExitButtonEnabled;
};

GameplayTabEvents& GameplayTab();
UaTabEvents& UaTab();

}  // namespace game::overrides
