#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/level/team/vehicle_initialization_data.h"
#include "game/battle/level/team/vehicle_presentation_settings.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/vehicles/ai/ai_behaviour.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/motion/arc_motion.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/meta/garage/power_service.h"
#include "support/game/game_test.h"

namespace game::vehicles {

// A ship model with fixed numbers, so that a test needs no settings documents.
class TestShipConfig final : public meta::VehicleConfig {
public:
    explicit TestShipConfig(int weaponCount) {
        id = "test_ship";
        for (int i = 0; i < weaponCount; ++i) {
            meta::TankWeaponInfo info;
            info.id = "test_gun_" + std::to_string(i);
            weapons.push_back(info);
        }
    }

    float Speed() const override { return 8; }
    float MaxFuelAmount() const override { return 100; }
    float FuelReductionRatio() const override { return 50; }
    TankType GetTankType() const override { return TankType::Medium; }
    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    TankRarity Rarity() const override { return TankRarity::Common; }
    int MaxLevel() const override { return 10; }
    game::InventoryType GetInventoryType() const override { return game::InventoryType::Static; }
    std::shared_ptr<IAiBehaviour> GetAiBehaviour(const AiBehaviourParameters& parameters) const override {
        return CreateTankAiBehaviour(parameters);
    }
    const content::ExternalVehicleConfig& ExternalConfig() const override {
        throw std::logic_error("a test ship has no settings documents");
    }
};

class TestShipData final : public VehicleData {
    bool Accepts(const meta::VehicleConfig&) const override { return true; }
};

// A level 1 ship of that health.
inline meta::VehicleUpgradeData FixedHealth(int health) {
    return meta::TankUpgradeData{.currentTankLevel = 1, .baseHealth = health};
}

// Ships of the game's own templates on a battlefield of the game's own, with the settings documents, set up
// as a battle sets them up, with the updater ticking. Their guns are arcs of a test weapon as fast and heavy
// as the deck gun: 170 units a second at full power, gravity 100.
class ShipTest : public support::GameTest {
protected:
    static constexpr float FrameTime = 1 / 60.0f;

    // On the battlefield of that template.
    explicit ShipTest(const std::string& field = "terrain/fields/open_sea");
    ~ShipTest() override;

    // A prepared and initialized ship of `health` points at that share of the surface line.
    TankController& MakeShip(float startPosition, VehicleDirection direction = VehicleDirection::Right,
                             int health = 100, level::TeamFuelController* fuel = nullptr, int teamId = 0);
    void Frames(int count);

    arena::LevelFlowEvents flowEvents;
    terrain::TerrainEvents terrainEvents;
    arena::FeedbackEvents feedbackEvents;
    level::VehiclePresentationSettings presentation;
    level::TeamFuelController fuel;
    engine::Ref<arena::AnchorsContainer> anchors;
    engine::Ref<terrain::TerrainController> terrain;
    engine::Ref<engine::SceneObject> levelRoot;
    engine::Template<weapons::Weapon> gun;
    std::shared_ptr<VehicleCommonData> commonData;
    std::vector<engine::Ref<TankController>> ships;
};

}  // namespace game::vehicles
