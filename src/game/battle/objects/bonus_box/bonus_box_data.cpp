/*
 * Decides what supply boxes hold and turns a collected box into the event for its kind of
 * contents. The drop helpers roll a percent chance and pick from the configured lists; the chosen
 * contents go into a record that takes its skin from the same configuration and holds the hub it
 * will report to. Weapon contents are loaded once, before the first drop, and handed out as shared
 * records until they are released. On the receiving side, effects pass through lists of damage
 * receivers that have to be prepared before they carry anything.
 */
#include "game/battle/objects/bonus_box/bonus_box_data.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/objects/bonus_box/bonus_box.h"
#include "game/battle/vehicles/inventory/inventory_weapon.h"
#include "game/battle/vehicles/vehicle_damage_receiver.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/bonus_box_settings.h"
#include "game/meta/garage/weapons_service.h"
#include "game/overrides/cheat_events.h"
#include "game/services/cached_services.h"

namespace game::objects {

void HealsBoxData::Describe(engine::Schema<HealsBoxData>& schema) {
    schema.Field("value", &HealsBoxData::value);
}

// Rolls anew on each call, so a caller that needs one share for several ships has to keep the
// result: with the default bounds one call may give 0.21 and the next 0.28.
float HealsBoxData::Multiplier() const {
    return engine::Random().Range(value.MinValue(), value.MaxValue());
}

float DamageBoxData::Multiplier() const {
    return engine::Random().Range(value.MinValue(), value.MaxValue());
}

void ResourcesBoxData::Describe(engine::Schema<ResourcesBoxData>& schema) {
    schema.Field("currencyType", &ResourcesBoxData::currencyType).Field("value", &ResourcesBoxData::value);
}

void BonusEffectComponentsImplementor::Describe(engine::Schema<BonusEffectComponentsImplementor>& schema) {
    schema
        .Field("bonusEffectActivatorComponents",
               &BonusEffectComponentsImplementor::bonusEffectActivatorComponents)
        .Field("bonusEffectDeactivatorComponents",
               &BonusEffectComponentsImplementor::bonusEffectDeactivatorComponents);
}

// Both lists are cleared first, so preparing twice replaces the receivers instead of doubling each
// effect. The component lists are read only here: until the first call nothing is passed on, and a
// later change to them counts from the next call.
void BonusEffectComponentsImplementor::Prepare() {
    bonusEffectActivators.clear();
    for (const engine::Ref<engine::Component>& component : bonusEffectActivatorComponents) {
        bonusEffectActivators.push_back(dynamic_cast<vehicles::VehicleDamageReceiver*>(component.Get()));
    }
    bonusEffectDeactivators.clear();
    for (const engine::Ref<engine::Component>& component : bonusEffectDeactivatorComponents) {
        bonusEffectDeactivators.push_back(dynamic_cast<vehicles::VehicleDamageReceiver*>(component.Get()));
    }
}

void BonusEffectComponentsImplementor::ActivateBooster(const IBonusEffectData& settings,
                                                       weapons::IShooter* boosterActivator) {
    for (vehicles::VehicleDamageReceiver* activator : bonusEffectActivators) {
        if (activator) {
            activator->ActivateBonusEffect(settings, boosterActivator);
        }
    }
}

// Goes by its own list, so a receiver named only among the activators is not told that the effect
// ended.
void BonusEffectComponentsImplementor::DeactivateBooster(const IBonusEffectData& settings) {
    for (vehicles::VehicleDamageReceiver* deactivator : bonusEffectDeactivators) {
        if (deactivator) {
            deactivator->DeactivateBooster(settings);
        }
    }
}

void BonusBoxSkinInfo::Describe(engine::Schema<BonusBoxSkinInfo>& schema) {
    schema.Field("boxType", &BonusBoxSkinInfo::boxType).Field("skinName", &BonusBoxSkinInfo::skinName);
}

void BonusBoxGeneralConfig::Describe(engine::Schema<BonusBoxGeneralConfig>& schema) {
    schema.Field("skinSettings", &BonusBoxGeneralConfig::skinSettings)
        .Field("healBoxes", &BonusBoxGeneralConfig::healBoxes)
        .Field("weaponBoxes", &BonusBoxGeneralConfig::weaponBoxes)
        .Field("resourceBoxes", &BonusBoxGeneralConfig::resourceBoxes);
}

// The first entry of a kind wins, so a duplicate further down has no effect. The result refers to
// the string inside the configuration, which has to stay in place while the caller uses it.
const std::string& BonusBoxGeneralConfig::GetBonusBoxSkinName(BonusBoxType boxType) const {
    for (const BonusBoxSkinInfo& skin : skinSettings) {
        if (skin.boxType == boxType) {
            return skin.skinName;
        }
    }
    throw content::BonusBoxException(
        engine::Format("Can't find for bonus box type {0} skin settings", engine::EnumName(boxType)));
}

BonusBoxData::BonusBoxData(BonusBoxEvents& hub, engine::Vec2 at, engine::Template<BonusBox> box,
                           std::string skin)
    : events(&hub), position(at), boxTemplate(std::move(box)), skinName(std::move(skin)) {}

// The skin is looked up before the base is built, so a kind without a skin throws here and no
// record comes into being. The name is copied into the record.
HealsBonusBoxData::HealsBonusBoxData(BonusBoxEvents& hub, engine::Vec2 at, engine::Template<BonusBox> box,
                                     const BonusBoxGeneralConfig& config, HealsBoxData contents)
    : BonusBoxData(hub, at, std::move(box), config.GetBonusBoxSkinName(BonusBoxType::Heals)),
      healsPercent(contents) {}

void HealsBonusBoxData::OnCollect(vehicles::VehicleController& collector) {
    if (events) {
        // shared_from_this needs the record to be owned by a shared_ptr already and throws
        // std::bad_weak_ptr otherwise. It yields the base type, hence the cast, and listeners get
        // a share of this same record, not a copy.
        events->CollectHealsBonusBox(std::static_pointer_cast<HealsBonusBoxData>(shared_from_this()),
                                     collector);
    }
}

WeaponBonusBoxData::WeaponBonusBoxData(BonusBoxEvents& hub, engine::Vec2 at, engine::Template<BonusBox> box,
                                       const BonusBoxGeneralConfig& config,
                                       std::shared_ptr<weapons::WeaponData> contents)
    : BonusBoxData(hub, at, std::move(box), config.GetBonusBoxSkinName(BonusBoxType::Weapon)),
      weapon(std::move(contents)) {}

void WeaponBonusBoxData::OnCollect(vehicles::VehicleController& collector) {
    if (events) {
        events->CollectWeaponBonusBox(std::static_pointer_cast<WeaponBonusBoxData>(shared_from_this()),
                                      collector);
    }
}

ResourceBonusBoxData::ResourceBonusBoxData(BonusBoxEvents& hub, engine::Vec2 at,
                                           engine::Template<BonusBox> box,
                                           const BonusBoxGeneralConfig& config, ResourcesBoxData contents)
    : BonusBoxData(hub, at, std::move(box), config.GetBonusBoxSkinName(BonusBoxType::Resources)),
      resources(contents) {}

// The collector goes along unfiltered: its side is not looked at here, so that choice is left to
// the listeners.
void ResourceBonusBoxData::OnCollect(vehicles::VehicleController& collector) {
    if (events) {
        events->SendResourceBonusBoxCollected(
            std::static_pointer_cast<ResourceBonusBoxData>(shared_from_this()), collector);
    }
}

// Equality passes, so a weight of 100 succeeds on every roll and a negative one on none; with 25,
// a roll of 25 passes and 25.1 does not.
bool PassesDropChance(int weight) {
    return engine::Random().Range(0.f, 100.f) <= static_cast<float>(weight);
}

std::optional<HealsBoxData> BonusBoxHealsDropHelper::GetNextDrop() const {
    // The chance is rolled first, so a random number is drawn even when there is nothing to drop.
    // The empty list is ruled out before Index has to pick from it.
    if (!PassesDropChance(generalSettings.BoxHealsDropWeight()) || generalConfig.healBoxes.empty()) {
        return std::nullopt;
    }
    return generalConfig.healBoxes[engine::Random().Index(generalConfig.healBoxes)];
}

std::optional<ResourcesBoxData> BonusBoxResourceDropHelper::GetNextDrop(
    const overrides::BonusBoxDebugData* debugData) const {
    if (generalConfig.resourceBoxes.empty()) {
        return std::nullopt;
    }
    // A debug record asking for another kind suppresses this drop outright; one asking for
    // Resources skips the chance, so even a weight of 0 gives a box.
    if (debugData) {
        if (debugData->bonusBoxType != BonusBoxType::Resources) {
            return std::nullopt;
        }
    } else if (!PassesDropChance(generalSettings.BoxResourcesDropWeight())) {
        return std::nullopt;
    }
    return generalConfig.resourceBoxes[engine::Random().Index(generalConfig.resourceBoxes)];
}

BonusBoxWeaponDropHelper::BonusBoxWeaponDropHelper(const BonusBoxGeneralConfig& config,
                                                   const content::BonusBoxGeneralSettingsContainer& settings,
                                                   meta::IWeaponsService& weaponsService)
    : generalConfig(config), generalSettings(settings) {
    const std::vector<engine::Asset<content::WeaponConfig>> configs =
        weaponsService.GetConfigs(config.weaponBoxes);
    // The links are all stored before an asset is asked for, so one index names the same weapon in
    // configs, gameplayLinks and interfaceLinks.
    for (const engine::Asset<content::WeaponConfig>& weaponConfig : configs) {
        gameplayLinks.push_back(weaponConfig->assetsLink);
        interfaceLinks.push_back(weaponConfig->guiAssetsLink);
    }
    auto& external = *services::CachedServices::ExternalGameSettingsService();
    for (std::size_t index = 0; index < configs.size(); ++index) {
        engine::Asset<weapons::WeaponAssets> assets = gameplayLinks[index].GetAsset<weapons::WeaponAssets>();
        engine::Asset<content::WeaponGuiAssets> guiAssets =
            interfaceLinks[index].GetAsset<content::WeaponGuiAssets>();
        // The settings are put on the template's prototype, not on a spawned weapon, so this is
        // done once per configured weapon and not per drop.
        weapons::Weapon& weapon =
            assets->gameplayWeaponTemplate.PrototypeObject().RequireComponent<weapons::Weapon>();
        weapon.ValidateExternalSettingsInfo();
        const auto& weaponSettings =
            external.GetWeaponSettings(weapon.ExternalSettingsId(), weapon.UseDevExternalSettings());
        weapon.Prepare();
        weapon.SetExternalSettings(weaponSettings);
        auto data = std::make_shared<weapons::WeaponData>();
        data->config = configs[index];
        data->assets = assets;
        data->guiAssets = guiAssets;
        data->rarity = configs[index]->Rarity();
        // GetNextDrop looks records up by the ids in weaponBoxes, so those have to match the ids
        // used as keys here. An id that turns up twice keeps the later record.
        loadedWeaponsData[configs[index]->id] = std::move(data);
    }
}

BonusBoxWeaponDropHelper::~BonusBoxWeaponDropHelper() = default;

std::shared_ptr<weapons::WeaponData> BonusBoxWeaponDropHelper::GetNextDrop(
    const std::vector<std::shared_ptr<vehicles::InventoryWeapon>>& teamAvailableWeapons) const {
    // Weapons are compared by id: with a, b and c in weaponBoxes and b available to the team, the
    // pick is between a and c. Null entries in the team's list match nothing.
    std::vector<std::string> candidates;
    for (const std::string& id : generalConfig.weaponBoxes) {
        const bool available = std::ranges::any_of(
            teamAvailableWeapons, [&](const auto& weapon) { return weapon && weapon->Id() == id; });
        if (!available) {
            candidates.push_back(id);
        }
    }
    if (!PassesDropChance(generalSettings.BoxWeaponsDropWeight()) || candidates.empty()) {
        return nullptr;
    }
    // Box weapons are handed out at level 1 and as Epic, whatever rarity the constructor took from
    // the configuration.
    return GetWeaponForId(candidates[engine::Random().Index(candidates)], 1, WeaponRarity::Epic);
}

// Writes into the shared record instead of a copy, so the level and rarity set here also show
// wherever this weapon's record is already held, and the last caller's values stand.
std::shared_ptr<weapons::WeaponData> BonusBoxWeaponDropHelper::GetWeaponForId(const std::string& weaponId,
                                                                              int level,
                                                                              WeaponRarity rarity) const {
    const std::shared_ptr<weapons::WeaponData>& data = loadedWeaponsData.at(weaponId);
    data->currentLevel = level;
    data->rarity = rarity;
    return data;
}

// Lets go of this helper's shares only; a record still held elsewhere lives on. The map has no ids
// left afterwards, so GetWeaponForId throws for each one and no more weapon drops may be drawn.
void BonusBoxWeaponDropHelper::ReleaseWeapons() {
    gameplayLinks.clear();
    interfaceLinks.clear();
    loadedWeaponsData.clear();
}

}  // namespace game::objects
