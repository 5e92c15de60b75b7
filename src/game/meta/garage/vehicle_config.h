#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/schema_fwd.h"
#include "game/enums.h"
#include "game/meta/garage/power_service.h"
#include "game/services/asset_link.h"

namespace game::content {
class ExternalTankConfig;
class ExternalVehicleConfig;
}  // namespace game::content

namespace game::vehicles {
class IAiBehaviour;
struct AiBehaviourParameters;
}  // namespace game::vehicles

namespace game::meta {

namespace InventoryConstants {
inline constexpr int CooldownInventoryDefaultCount = 5;  // The cells that the battle screen has.
}  // namespace InventoryConstants

// A weapon of a vehicle model, by its id.
struct VehicleWeaponInfo {
    std::string id;

    static void Describe(engine::Schema<VehicleWeaponInfo>& schema);
};

// A weapon of a ship model, with what it takes to open it in the garage.
struct TankWeaponInfo : VehicleWeaponInfo {
    int tankLevelForUpgrade = 0;
    int tankCrownForUpgrade = 0;
    int cardsForUpgrade = 0;
    std::string weaponCardType;
    int coinsCountToWeaponUpgrade = 0;
    bool useWhenUnlock = false;  // Equipped when the ship is unlocked.

    static void Describe(engine::Schema<TankWeaponInfo>& schema);

    bool ValidateWeaponCardType() const { return weaponCardType.find(' ') != std::string::npos; }
};

// A vehicle model: what the content authors, joined with the numbers of the settings documents. A record
// in content, shared by every vehicle of the model.
class VehicleConfig {
public:
    virtual ~VehicleConfig() = default;

    static void Describe(engine::Schema<VehicleConfig>& schema);

    const std::string& Id() const { return id; }
    const std::string& Key() const { return id; }
    const std::string& NameLocalizationKey() const { return nameLocalizationKey; }
    const std::vector<std::string>& AvailableSkinIds() const { return availableSkinIds; }
    std::vector<std::string> WeaponIds() const;
    const std::vector<std::string>& Artifacts() const { return artifacts; }
    const std::vector<TankWeaponInfo>& Weapons() const { return weapons; }

    // Speeds are world units a second; fuel is seconds of sailing times the reduction ratio.
    virtual float Speed() const = 0;
    virtual float MaxFuelAmount() const = 0;
    virtual float FuelReductionRatio() const = 0;
    virtual TankType GetTankType() const = 0;
    virtual VehicleType GetVehicleType() const = 0;
    virtual TankRarity Rarity() const = 0;
    virtual int MinLevel() const { return 1; }
    virtual int MaxLevel() const = 0;
    // Throws VehicleDataException for a wrong configured type; a developer override wins when it fits.
    virtual game::InventoryType GetInventoryType() const = 0;
    virtual std::shared_ptr<vehicles::IAiBehaviour> GetAiBehaviour(
        const vehicles::AiBehaviourParameters& parameters) const = 0;
    virtual const content::ExternalVehicleConfig& ExternalConfig() const = 0;
    // The link to the pictures of the model's card, for the screens before and during a battle; none for a
    // kind without a card.
    virtual std::optional<services::AssetLink> CardAssetLink() const { return std::nullopt; }
    int GetHealthPoints(const VehicleUpgradeData& upgradeData) const;
    bool IsWrongInventoryType(game::InventoryType type) const;

protected:
    std::string id;
    std::string nameLocalizationKey;
    std::vector<std::string> availableSkinIds;
    std::vector<TankWeaponInfo> weapons;
    std::vector<std::string> artifacts;
    bool useDevSettings = false;
};

// What a ship's config reads from its entry in the settings documents, the same for a garage ship and a
// custom one. Each finds its entry its own way on every read: the settings service owns the entries and may
// parse them again, so a config keeps no pointer into them.
template <class Base>
class TankConfigBase : public Base {
public:
    virtual const content::ExternalTankConfig& ExternalTankConfig() const = 0;
    const content::ExternalVehicleConfig& ExternalConfig() const override;
    float Speed() const override;
    float MaxFuelAmount() const override;
    float FuelReductionRatio() const override;
    TankType GetTankType() const override;
    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    TankRarity Rarity() const override;
    int MaxLevel() const override;
    // Health by level and armour, for the power of a team.
    float ArmorMultiplier() const;
    std::vector<int> Health() const;
    // The entry at the level minus one, clamped to the list.
    int GetHealthForLevel(int level) const;
    game::InventoryType GetInventoryType() const override;

protected:
    game::InventoryType inventoryType = game::InventoryType::Cooldown;
};

// A ship of the garage.
class TankConfig final : public TankConfigBase<VehicleConfig> {
public:
    static void Describe(engine::Schema<TankConfig>& schema);

    const services::AssetLink& ShipDamageStatesAssetLink() const { return shipDamageStatesAssetLink; }
    const services::AssetLink& ShipCardAssets() const { return shipCardAssetLink; }
    const services::AssetLink& ShipSelectionIconAssetLink() const { return shipSelectionIconAssetLink; }
    const services::AssetLink& ShipUpgradeAssetLink() const { return shipUpgradeAssetLink; }
    const services::AssetLink& GraveAssetLink() const { return shipGraveAssetLink; }
    const services::AssetLink& CaptainIconAssetLink() const { return captainIconAssetLink; }

    const content::ExternalTankConfig& ExternalTankConfig() const override;
    std::optional<services::AssetLink> CardAssetLink() const override { return shipCardAssetLink; }
    int MinRankForAvailability() const;
    bool IsWrongInventory() const { return IsWrongInventoryType(inventoryType); }
    std::vector<std::string> DefaultWeaponIds() const;
    // A new tank behaviour, made by the battle (TankAiBehaviours); std::logic_error while none can be made.
    std::shared_ptr<vehicles::IAiBehaviour> GetAiBehaviour(
        const vehicles::AiBehaviourParameters& parameters) const override;
    const TankWeaponInfo* GetWeaponInfoById(const std::string& weaponId) const;

private:
    services::AssetLink shipDamageStatesAssetLink;  // A TankDamageStatesAssets.
    services::AssetLink shipCardAssetLink;          // A TankCardAssets.
    services::AssetLink shipSelectionIconAssetLink;
    services::AssetLink shipUpgradeAssetLink;
    services::AssetLink shipGraveAssetLink;
    services::AssetLink captainIconAssetLink;
};

extern template class TankConfigBase<VehicleConfig>;

// How the battle makes the computer's behaviour for a ship of the garage. The behaviours stand with the
// battle, whose vehicles' room sets this as it registers its types; a garage ship's config asks it.
struct TankAiBehaviourMaker {
    engine::Function<std::shared_ptr<vehicles::IAiBehaviour>(const vehicles::AiBehaviourParameters&)> make;
};

TankAiBehaviourMaker& TankAiBehaviours();

}  // namespace game::meta
