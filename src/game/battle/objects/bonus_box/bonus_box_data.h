#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/objects/bonus_box/bonus_box_events.h"
#include "game/battle/objects/bonus_box/bonus_effects.h"
#include "game/content/settings/bonus_box_spawn_data.h"
#include "game/enums.h"
#include "game/services/asset_link.h"
#include "game/services/util/min_max.h"

namespace game::content {
class BonusBoxGeneralSettingsContainer;
}

namespace game::overrides {
struct BonusBoxDebugData;
}

namespace game::meta {
class IWeaponsService;
}

namespace game::weapons {
class IShooter;
struct WeaponData;
}  // namespace game::weapons

namespace game::vehicles {
class InventoryWeapon;
class VehicleDamageReceiver;
}  // namespace game::vehicles

namespace game::objects {

class BonusBox;

// A share of the vehicle's maximum health.
struct HealsBoxData final : IBonusEffectData {
    services::MinMaxFloat value{0.2f, 0.3f};

    static void Describe(engine::Schema<HealsBoxData>& schema);
    std::string Id() const override { return BonusEffectIds::HealBonus; }
    float Multiplier() const override;
};

// No box carries this; vehicle parts may accept its id.
struct DamageBoxData final : IBonusEffectData {
    services::MinMaxFloat value{0, 0};

    std::string Id() const override { return BonusEffectIds::DamageBonus; }
    float Multiplier() const override;
};

// An amount of coins or gems.
struct ResourcesBoxData {
    CurrencyType currencyType = CurrencyType::Soft;
    int value = 0;

    static void Describe(engine::Schema<ResourcesBoxData>& schema);
};

// Sits on a vehicle and passes the effects of boxes to the parts of it that accept them. The vehicle prepares
// it as it is prepared itself.
class BonusEffectComponentsImplementor final : public engine::Component {
public:
    static void Describe(engine::Schema<BonusEffectComponentsImplementor>& schema);

    void Prepare();
    void ActivateBooster(const IBonusEffectData& settings, weapons::IShooter* boosterActivator);
    void DeactivateBooster(const IBonusEffectData& settings);

private:
    std::vector<engine::Ref<engine::Component>> bonusEffectActivatorComponents;
    std::vector<engine::Ref<engine::Component>> bonusEffectDeactivatorComponents;
    // Null where an entry is no damage receiver, the one part of a vehicle that takes boosters.
    std::vector<vehicles::VehicleDamageReceiver*> bonusEffectActivators;
    std::vector<vehicles::VehicleDamageReceiver*> bonusEffectDeactivators;
};

// The rig's skin for one kind of box.
struct BonusBoxSkinInfo {
    BonusBoxType boxType = BonusBoxType::None;
    std::string skinName;
    static void Describe(engine::Schema<BonusBoxSkinInfo>& schema);
};

// What boxes may hold, and how each kind looks.
struct BonusBoxGeneralConfig {
    std::vector<BonusBoxSkinInfo> skinSettings;
    std::vector<HealsBoxData> healBoxes;
    std::vector<std::string> weaponBoxes;
    std::vector<ResourcesBoxData> resourceBoxes;

    static void Describe(engine::Schema<BonusBoxGeneralConfig>& schema);

    // Throws BonusBoxException for a kind without a skin.
    const std::string& GetBonusBoxSkinName(BonusBoxType boxType) const;
};

// One requested box. The manager makes it before any box exists and keys the range it blocks by it; the box
// and its states, made on the request, hold it too. The share is real: the manager lets go when the box
// reports itself destroyed, while the box and its states still hold it, and OnCollect hands listeners a
// share of it.
class BonusBoxData : public std::enable_shared_from_this<BonusBoxData> {
public:
    BonusBoxData(BonusBoxEvents& events, engine::Vec2 position, engine::Template<BonusBox> boxTemplate,
                 std::string skinName);
    virtual ~BonusBoxData() = default;

    virtual BonusBoxType BoxType() const { return BonusBoxType::None; }
    // Raises the kind's collected event on the hub.
    virtual void OnCollect(vehicles::VehicleController& collector) = 0;

    engine::Vec2 Position() const { return position; }
    const engine::Template<BonusBox>& Template() const { return boxTemplate; }
    const std::string& SkinName() const { return skinName; }
    // The box's animated bone, which the camera follows; set by the box.
    engine::SceneObject* BoxTransform() const { return boxTransform.Get(); }
    void SetBoxTransform(engine::SceneObject* transform) { boxTransform = transform; }

protected:
    engine::Ref<BonusBoxEvents> events;

private:
    engine::Vec2 position;
    engine::Template<BonusBox> boxTemplate;
    std::string skinName;
    engine::Ref<engine::SceneObject> boxTransform;
};

// A box that heals every living ship of the player's side, whoever collects it.
class HealsBonusBoxData final : public BonusBoxData {
public:
    HealsBonusBoxData(BonusBoxEvents& events, engine::Vec2 position, engine::Template<BonusBox> boxTemplate,
                      const BonusBoxGeneralConfig& config, HealsBoxData contents);
    BonusBoxType BoxType() const override { return BonusBoxType::Heals; }
    void OnCollect(vehicles::VehicleController& collector) override;

    HealsBoxData healsPercent;
};

// A box that gives its weapon to each living ship of the collector's side that holds no box weapon yet.
class WeaponBonusBoxData final : public BonusBoxData {
public:
    WeaponBonusBoxData(BonusBoxEvents& events, engine::Vec2 position, engine::Template<BonusBox> boxTemplate,
                       const BonusBoxGeneralConfig& config, std::shared_ptr<weapons::WeaponData> contents);
    BonusBoxType BoxType() const override { return BonusBoxType::Weapon; }
    void OnCollect(vehicles::VehicleController& collector) override;

    std::shared_ptr<weapons::WeaponData> weapon;  // Shared with every box and inventory weapon of its id.
};

// A box of coins or gems, which count for the player only when the player's side collects it.
class ResourceBonusBoxData final : public BonusBoxData {
public:
    ResourceBonusBoxData(BonusBoxEvents& events, engine::Vec2 position,
                         engine::Template<BonusBox> boxTemplate, const BonusBoxGeneralConfig& config,
                         ResourcesBoxData contents);
    BonusBoxType BoxType() const override { return BonusBoxType::Resources; }
    void OnCollect(vehicles::VehicleController& collector) override;

    ResourcesBoxData resources;
};

// The chance rolls and picks of each kind of contents. Chances are percents from the settings document.
class BonusBoxHealsDropHelper {
public:
    BonusBoxHealsDropHelper(const BonusBoxGeneralConfig& config,
                            const content::BonusBoxGeneralSettingsContainer& settings)
        : generalConfig(config), generalSettings(settings) {}
    std::optional<HealsBoxData> GetNextDrop() const;

private:
    const BonusBoxGeneralConfig& generalConfig;
    const content::BonusBoxGeneralSettingsContainer& generalSettings;
};

// Rolls for a box of coins or gems and picks one of the configured boxes; the developer's debug record,
// when there is one, replaces the roll.
class BonusBoxResourceDropHelper {
public:
    BonusBoxResourceDropHelper(const BonusBoxGeneralConfig& config,
                               const content::BonusBoxGeneralSettingsContainer& settings)
        : generalConfig(config), generalSettings(settings) {}
    std::optional<ResourcesBoxData> GetNextDrop(const overrides::BonusBoxDebugData* debugData) const;

private:
    const BonusBoxGeneralConfig& generalConfig;
    const content::BonusBoxGeneralSettingsContainer& generalSettings;
};

// Loads every weapon that a box may hold once, when the battle is assembled, so that no drop waits for it.
class BonusBoxWeaponDropHelper {
public:
    BonusBoxWeaponDropHelper(const BonusBoxGeneralConfig& config,
                             const content::BonusBoxGeneralSettingsContainer& settings,
                             meta::IWeaponsService& weaponsService);
    ~BonusBoxWeaponDropHelper();

    // Leaves out the weapons the acting vehicle can fire now.
    std::shared_ptr<weapons::WeaponData> GetNextDrop(
        const std::vector<std::shared_ptr<vehicles::InventoryWeapon>>& teamAvailableWeapons) const;
    // Throws std::out_of_range for a weapon no box holds.
    std::shared_ptr<weapons::WeaponData> GetWeaponForId(const std::string& weaponId, int level,
                                                        WeaponRarity rarity) const;
    void ReleaseWeapons();

private:
    const BonusBoxGeneralConfig& generalConfig;
    const content::BonusBoxGeneralSettingsContainer& generalSettings;
    std::vector<services::AssetLink> gameplayLinks;
    std::vector<services::AssetLink> interfaceLinks;
    // By weapon id, shared with every box and inventory weapon of that id.
    std::map<std::string, std::shared_ptr<weapons::WeaponData>> loadedWeaponsData;
};

// Whether a roll in [0, 100] passes a percent chance.
bool PassesDropChance(int weight);

}  // namespace game::objects
