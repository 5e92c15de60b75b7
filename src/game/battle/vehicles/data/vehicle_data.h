#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "engine/scene/template.h"
#include "game/battle/vehicles/vehicle_enums.h"
#include "game/content/configs/artifacts.h"
#include "game/meta/garage/power_service.h"

namespace game::terrain {
class MotionResolver;
class WaterArea;
}  // namespace game::terrain

namespace game::weapons {
struct WeaponData;
}  // namespace game::weapons

namespace game::meta {
class TankConfig;
class VehicleConfig;
}  // namespace game::meta

namespace game::vehicles {

class CustomTankConfig;

// The battlefield as every vehicle of one battle needs it.
struct VehicleCommonData {
    engine::Bounds motionBounds;
    engine::Ref<engine::SceneObject> levelRoot;  // Vehicles and their effects live under it.
    engine::Ref<terrain::WaterArea> waterArea;
    engine::Ref<terrain::MotionResolver> motionResolver;
    // In the world: the terrain's two start markers.
    engine::Vec3 leftTeamStartPosition{0};
    engine::Vec3 rightTeamStartPosition{0};
};

// Everything about one vehicle of a battle that is settled before it sails. A loader fills it, the actor adds
// the upgrades, and the entity and the controller then share it.
class VehicleData {
public:
    std::string id;
    std::string skinId;
    float startPosition = 0;  // A share of the surface line's length.
    VehicleDirection direction = VehicleDirection::Right;
    std::shared_ptr<const VehicleCommonData> commonData;  // The team manager's, shared by every vehicle.
    engine::Template<> skinTemplate;
    std::vector<std::shared_ptr<weapons::WeaponData>> weapons;  // Shared with the inventory's slots.
    std::vector<content::ArtifactData> artifacts;
    std::optional<meta::VehicleUpgradeData> upgradeData;
    std::optional<float> presetArmorMultiplier;
    std::optional<float> presetHealthMultiplier;

    virtual ~VehicleData() = default;

    const meta::VehicleConfig& Config() const;
    // Throws VehicleDataException for none, or one of another kind of vehicle.
    void SetConfig(std::shared_ptr<const meta::VehicleConfig> value);

    int MaxHealthPoints() const;
    float ArmorMultiplier() const { return presetArmorMultiplier.value_or(0); }
    void SetMultipliers(std::optional<float> healthMultiplier, std::optional<float> armorMultiplier);

private:
    virtual bool Accepts(const meta::VehicleConfig& candidate) const = 0;

    std::shared_ptr<const meta::VehicleConfig>
        config;  // A content asset, shared by every vehicle of the model.
};

// A garage ship's data; it accepts only a garage ship's definition.
class TankData final : public VehicleData {
public:
    // The definition as a garage ship's; throws VehicleDataException while none is set.
    const meta::TankConfig& TankConfig() const;

private:
    bool Accepts(const meta::VehicleConfig& candidate) const override;
};

// A random insanity ship's data; it accepts only a custom ship's definition.
class CustomTankData final : public VehicleData {
public:
    // The definition as a custom ship's; throws VehicleDataException while none is set.
    const vehicles::CustomTankConfig& CustomTankConfig() const;

private:
    bool Accepts(const meta::VehicleConfig& candidate) const override;
};

}  // namespace game::vehicles
