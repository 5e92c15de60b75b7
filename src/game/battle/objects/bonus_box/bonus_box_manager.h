#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/ordered_map.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/objects/bonus_box/bonus_box_data.h"
#include "game/media/sound_config.h"
#include "game/services/util/min_max.h"

namespace game::content {
class BonusBoxSpawnSettingsContainer;
}

namespace game::level {
class TeamManager;
class VehicleEntity;
}  // namespace game::level

namespace game::terrain {
struct TerrainBoundsHolder;
}

namespace game::objects {

// One team's countdown to its next drop, in its own turns.
class BonusBoxDropIntervalHelper {
public:
    explicit BonusBoxDropIntervalHelper(const content::BonusBoxGeneralSettingsContainer& settings);

    bool IsReadyToDrop() const { return turnsLeftForDrop < 1; }
    void PassTurn() { --turnsLeftForDrop; }
    void GenerateNextTurnInterval();
    int TurnsLeftForDrop() const { return turnsLeftForDrop; }

private:
    const content::BonusBoxGeneralSettingsContainer& settings;
    int turnsLeftForDrop = 0;
};

// Decides, at the start of each turn, whether supply boxes drop beside the acting team, of which kinds and
// where; requests them on the hub, keeps the stretch of x each one blocks until it is destroyed, and hands
// out what a collected box held.
class BonusBoxManager final : public engine::Component {
public:
    // How far below the acting column's right-most ship a box starts, in world units; the water carries it
    // up.
    static constexpr float SpawnDepth = 30;

    static void Describe(engine::Schema<BonusBoxManager>& schema);

    BonusBoxManager();
    ~BonusBoxManager() override;

    void Initialize(const terrain::TerrainBoundsHolder& boundsHolder, BonusBoxEvents& events,
                    const content::BonusBoxGeneralSettingsContainer& generalSettings,
                    const content::BonusBoxSpawnSettingsContainer& spawnSettings,
                    level::TeamManager& teamManager);
    void Deinitialize();

    // The turn's drop. The boxes reach the field through the hub, so there is nothing to hand back or wait
    // for.
    void TryCreateBonusBoxes() { TryCreate(nullptr); }
    void SpawnCustomWeaponBonusBox(float x, float y, const std::string& weaponId, int level,
                                   WeaponRarity rarity);
    void SpawnDebugBox(const overrides::BonusBoxDebugData& debugData);
    void SpawnBoxFromEditor();

    // The stretch of the field each box on it keeps free of others, in the order the boxes were made.
    const engine::OrderedMap<std::shared_ptr<BonusBoxData>, services::MinMaxFloat>& SpawnedBoxPositions()
        const {
        return spawnedBoxPositions;
    }
    BonusBoxEvents* Events() const { return bonusBoxEvents.Get(); }
    const engine::Template<BonusBox>& BonusBoxTemplate() const { return bonusBoxTemplate; }

private:
    // The developer's request, when there is one, drops its one box whatever the countdown.
    void TryCreate(const overrides::BonusBoxDebugData* debugData);
    // Counts the acting side's turns down to its next drop; a drop turn starts the next count.
    bool IsDropTurn(int boxesOnField);
    // The box of the next drop at the place: coins or gems, else heals, else a weapon that the acting vehicle
    // lacks; null when none comes up.
    std::shared_ptr<BonusBoxData> NextBoxData(engine::Vec2 position,
                                              const overrides::BonusBoxDebugData* debugData,
                                              const level::VehicleEntity* acting) const;
    content::BonusBoxSpawnHelperData BuildSpawnHelperData() const;
    // The x of the nearest ground beside `from` (a ship's place) in the water between the ships' height and
    // the bottom of a box started below them; 0 when there is none.
    float CastToTerrain(engine::Vec2 from, float directionX) const;
    bool IsPositionFree(float x, float halfWidth) const;
    void Block(const std::shared_ptr<BonusBoxData>& data);
    float TemplateHalfWidth() const;

    void OnHealBonusBoxCollected(const std::shared_ptr<HealsBonusBoxData>& data,
                                 vehicles::VehicleController& collector);
    void OnWeaponBonusBoxCollected(const std::shared_ptr<WeaponBonusBoxData>& data,
                                   vehicles::VehicleController& collector);
    void OnResourceBonusBoxCollected(const std::shared_ptr<ResourceBonusBoxData>& data,
                                     vehicles::VehicleController& collector);
    void OnBonusBoxDestroyed(const std::shared_ptr<BonusBoxData>& data);
    static void PlaySound(const engine::Asset<media::SoundConfig>& sound);
    void OnBoxSpawnRequested(const overrides::BonusBoxDebugData& debugData) { SpawnDebugBox(debugData); }

    engine::Template<BonusBox> bonusBoxTemplate;
    engine::Asset<BonusBoxGeneralConfig> generalConfig;
    bool useAllTankFilter = true;
    // What the player hears of a box's gift, over the box's own collect sound: once for a heal that reached
    // a ship, and for the coins or gems of a resource box the player's side took.
    engine::Asset<media::SoundConfig> healSound;
    engine::Asset<media::SoundConfig> coinsSound;
    engine::Asset<media::SoundConfig> gemsSound;

    engine::Bounds motionBounds;
    engine::Ref<BonusBoxEvents> bonusBoxEvents;
    const content::BonusBoxGeneralSettingsContainer* generalSettings = nullptr;
    const content::BonusBoxSpawnSettingsContainer* spawnSettings = nullptr;
    engine::Ref<level::TeamManager> teamManager;

    std::unique_ptr<BonusBoxDropIntervalHelper> teamADropIntervalHelper;
    std::unique_ptr<BonusBoxDropIntervalHelper> teamBDropIntervalHelper;
    std::unique_ptr<content::BonusBoxTargetTankOffsetHelper> offsetHelper;
    std::unique_ptr<BonusBoxWeaponDropHelper> weaponDropHelper;
    std::unique_ptr<BonusBoxHealsDropHelper> healsDropHelper;
    std::unique_ptr<BonusBoxResourceDropHelper> resourceDropHelper;
    // Holds a share of each box's record from its request until the box reports itself destroyed.
    engine::OrderedMap<std::shared_ptr<BonusBoxData>, services::MinMaxFloat> spawnedBoxPositions;
    engine::ContactFilter terrainFilter;
};

}  // namespace game::objects
