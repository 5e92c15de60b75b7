/*
 * Registers, under fixed names, the garage's service components, the kinds of content item and the
 * kind of vehicle config. Each call ties a C++ type to a string, so the name and the class can
 * change independently, but whatever refers to a type by its name depends on the string staying
 * the same.
 */
#include "game/meta/meta_types.h"

#include "engine/core/describe.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/catalogue_services.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/game_services.h"
#include "game/meta/garage/power_services.h"
#include "game/meta/garage/tanks_services.h"
#include "game/meta/garage/vehicle_config.h"
#include "game/meta/progression/progression_services.h"
#include "game/meta/rewards/ad_views_chest_service.h"
#include "game/meta/rewards/content_services.h"

namespace game::meta {

void RegisterMetaTypes(engine::TypeRegistry& types) {
    types.Add<ChargesService>("ChargesService")
        .Add<TanksService>("TanksService")
        .Add<TanksUpgradeService>("TanksUpgradeService")
        .Add<WeaponsService>("WeaponsService")
        .Add<ArtifactsService>("ArtifactsService")
        .Add<PowerService>("PowerService")
        .Add<ExperienceBonusService>("ExperienceBonusService")
        .Add<GameService>("GameService")
        .Add<ProgressionService>("ProgressionService")
        .Add<ContentService>("ContentService")
        .Add<ChestService>("ChestService")
        .Add<AdViewsChestService>("AdViewsChestService");
    // Unlike the services above, these are registered against a base type: each name stands for
    // one concrete kind of ContentItem.
    types.AddKind<ContentItem, SoftCurrencyItem>("SoftCurrencyItem")
        .AddKind<ContentItem, HardCurrencyItem>("HardCurrencyItem")
        .AddKind<ContentItem, TankCardItem>("TankCardItem")
        .AddKind<ContentItem, TankUnlockItem>("TankUnlockItem")
        .AddKind<ContentItem, WeaponCardItem>("WeaponCardItem")
        .AddKind<ContentItem, WeaponUnlockItem>("WeaponUnlockItem")
        .AddKind<ContentItem, WeaponRarityGroupUnlockItem>("WeaponRarityGroupUnlockItem")
        .AddKind<ContentItem, ArtifactUnlockItem>("ArtifactUnlockItem")
        .AddKind<ContentItem, ExperienceBookItem>("ExperienceBookItem")
        .AddKind<ContentItem, ChestItem>("ChestItem")
        .AddKind<ContentItem, LockAdsItem>("LockAdsItem");
    // VehicleConfig has pure virtual methods and cannot be created itself; TankConfig is the
    // concrete class registered to stand for it.
    types.AddKind<VehicleConfig, TankConfig>("TankConfig");
}

}  // namespace game::meta
