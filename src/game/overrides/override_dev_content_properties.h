#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/schema_fwd.h"
#include "framework/contracts/advertising.h"
#include "game/enums.h"

namespace game::overrides {

// What one side carries in emulated battles.
struct EmulatorEquipment {
    static void Describe(engine::Schema<EmulatorEquipment>& schema);

    std::vector<std::string> weaponsIds;
    std::vector<std::string> artifactsIds;
    std::string skinId;
};

// A switch that tells its listeners of every assignment, even of the value it already had.
class WatchedSwitch {
public:
    engine::Event<> OnStateChanged;

    explicit WatchedSwitch(bool initial) : on(initial) {}

    bool IsOn() const { return on; }
    void Set(bool value);

private:
    bool on;
};

// What the developer tools have set in place of the game's own values. The game consults each at a fixed
// moment; an absent value or an empty text means no override. All but friendly fire is lost when the game
// ends.
struct OverrideDevContentProperties {
    // The overrides that the two teams have alike.
    struct Side {
        std::optional<bool> isPlayerControlled;
        std::optional<int> aiDifficulty;
        std::optional<int> tankUpgradesLevel;
        std::optional<int> tankPromotion;
        // These three are read in emulated battles only.
        std::string tankId;
        std::optional<int> aiRank;
        std::optional<EmulatorEquipment> emulatorEquipment;
    };

    // Kept in the weapon preferences.
    static bool IsFriendlyFireEnabled();
    static void SetFriendlyFireEnabled(bool enabled);

    Side left;
    Side right;
    InventoryType currentInventoryType = InventoryType::None;
    bool isBattleEmulatorActive = false;

    std::optional<float> aiStepLength;
    std::optional<float> aiAngleSpread;
    std::optional<float> aiAngleSpreadExclude;
    std::optional<float> aiStrengthSpread;
    std::optional<float> aiPointSelectionAccuracy;
    std::optional<float> aiWeaponBoxWeight;
    std::optional<float> aiPointAimWeight;
    std::optional<float> aiMineWeight;
    std::optional<float> aiAffectWeight;
    std::optional<float> aiBonusBoxWeight;
    std::optional<float> aiDamagedTankWeight;
    std::optional<float> aiDistancePriorityWeight;
    std::optional<float> aiNearEnemyDistanceWeight;
    std::optional<float> aiMinTankWorldDistance;
    std::optional<MoveType> moveType;

    // An id that its storage does not hold counts as no override.
    std::string colorSchemeId;
    std::string preAssembledTerrainId;
    std::optional<engine::Vec2> destructibleTerrainOffset;
    std::optional<int> terrainAnimalMaxCount;
    std::optional<int> noSpawnExtent;
    std::optional<engine::Color> backgroundColor;
    WatchedSwitch enableBackground{true};
    WatchedSwitch enableUiAffectsVfx{true};

    // The panel sets these, but nothing in the game acts on them.
    WatchedSwitch enableTerrainAffectsVfx{true};
    WatchedSwitch showPresetsInfo{false};
    std::optional<float> cameraZoom;
    std::optional<bool> isExitButtonEnabled;
    std::optional<float> playerWinRate;
    std::optional<int> playerWinStreak;
    std::optional<int> playerLoseStreak;
    bool isAdsDisabled = false;
    std::optional<framework::AdActionResultType> rvButtonResultOverride;
};

OverrideDevContentProperties& DevOverrides();

}  // namespace game::overrides
