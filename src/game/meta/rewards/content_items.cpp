/*
 * Implements how the kinds of content item name themselves, find their icon and grant themselves.
 * Items hold authored ids and text keys, and look up the rest through the cached services when
 * asked, so the answers follow the current configs and language. ApplyPrize passes the grant on to
 * the part that keeps it: currency, book and ship prefs, the equipment service, or the reward
 * inside a chest. Most kinds keep no state between calls; the weapon group is the exception, as it
 * holds its random pick until that pick is granted.
 */
#include "game/meta/rewards/content_items.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "framework/util/collections.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/assets_loader.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/content/storages.h"
#include "game/media/localization_service.h"
#include "game/media/sound_config.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/garage/vehicle_config.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

namespace CachedServices = services::CachedServices;

// Without parameters the text is fetched by its key alone, so the overload that fills in
// parameters is used only when there is something to fill in.
std::string Localize(const std::string& key, const std::vector<std::string>& parameters = {}) {
    const auto localization = CachedServices::Localization();
    return parameters.empty() ? localization->GetTextForKey(key)
                              : localization->GetTextForKey(key, parameters);
}

std::string Describing(const IContentItem& item) {
    return item.Name();
}

}  // namespace

// Each string names an authored field and is bound to a member. The two are independent, so a
// member can be renamed without touching the string that the content uses.
void CurrencyItem::Describe(engine::Schema<CurrencyItem>& schema) {
    schema.Field("iconAssetLink", &CurrencyItem::iconAssetLink)
        .Field("rewardFormatLocalizationKey", &CurrencyItem::rewardFormatLocalizationKey)
        .Field("nameLocalizationKey", &CurrencyItem::nameLocalizationKey)
        .Field("soundConfig", &CurrencyItem::soundConfig);
}

std::string CurrencyItem::Name() const {
    return Localize(nameLocalizationKey);
}

// Any type other than Hard is paid into the soft balance, so a new currency type needs a branch of
// its own here.
void CurrencyItem::ApplyPrize(int count, analytics::EventSourceTypes eventSource) {
    auto prefs = CachedServices::PlayerPrefs();
    // Both sides are cast to the shared base because the conditional operator needs one common
    // type for two different prefs classes.
    CurrencyPrefs& balance = GetCurrencyType() == CurrencyType::Hard
                                 ? static_cast<CurrencyPrefs&>(prefs->HardCurrency())
                                 : static_cast<CurrencyPrefs&>(prefs->SoftCurrency());
    balance.AddCurrency(count, eventSource, true);
}

std::string CurrencyItem::GetFormattedRewardString(int count) const {
    // The text receives the currency as "1" for hard and "0" for soft, ahead of the amount, so one
    // localized format can serve both. Changing these values or their order means changing the
    // localized texts too.
    const std::string currency = GetCurrencyType() == CurrencyType::Hard ? "1" : "0";
    return Localize(rewardFormatLocalizationKey, {currency, engine::FormatInteger(count)});
}

// Asks for the skin currently set for the ship, so the answer can change while the item stays the
// same.
std::string TankContentItem::TankSkinId() const {
    return CachedServices::Tanks()->GetCurrentSkinId(tankId);
}

// The name, icon and rarity below all come through this lookup, so a ship's item carries nothing
// but the id and cannot disagree with the garage.
engine::Asset<meta::TankConfig> TankContentItem::Config() const {
    return CachedServices::Tanks()->GetTankConfig(tankId);
}

std::string TankContentItem::Name() const {
    return Localize(Config()->NameLocalizationKey());
}

// The link belongs to the ship's config, not to this item.
const services::AssetLink& TankContentItem::IconAssetLink() const {
    return Config()->ShipCardAssets();
}

TankRarity TankContentItem::Rarity() const {
    return Config()->Rarity();
}

void TankUnlockItem::Describe(engine::Schema<TankUnlockItem>& schema) {
    schema.Field("tankId", &TankUnlockItem::tankId)
        .Field("formattedRewardLocalizationKey", &TankUnlockItem::formattedRewardLocalizationKey)
        .Field("soundConfig", &TankUnlockItem::soundConfig);
}

// Lets a reward pool drop the ship only while the player does not have it. ApplyPrize treats a
// refused unlock as an error, so this should be asked before the item is drawn.
bool TankUnlockItem::IsAvailable() const {
    return !CachedServices::Tanks()->IsTankUnlocked(tankId);
}

// Unlocks first and touches the prefs afterwards, so a refused unlock throws before any mark or
// matchmaking mode is written.
void TankUnlockItem::ApplyPrize(analytics::EventSourceTypes /*eventSource*/) {
    if (tankId.empty()) {
        throw ContentException(engine::Format("Tank Id not set for {0}", Describing(*this)));
    }
    const auto tanks = CachedServices::Tanks();
    if (!tanks->TryUnlockTank(tankId)) {
        throw ContentException("Can not unlock tank (id: " + tankId + ")");
    }
    auto prefs = CachedServices::PlayerPrefs();
    // The default ship is not presented as new and does not switch the matchmaking mode; the early
    // return skips both steps below.
    if (tankId == tanks->DefaultId()) {
        prefs->TankSelectionScreen().UnmarkTankAsNew(tanks->DefaultId());
        return;
    }
    prefs->TankSelectionScreen().MarkTankAsNew(tankId);
    // Follows the unlock of any ship but the default one and gives matchmaking the id of that
    // ship.
    prefs->GetMatchmakingPrefs().UnlockTankMode().ApplyMode(tankId);
}

std::string TankUnlockItem::GetFormattedRewardString() const {
    return Localize(formattedRewardLocalizationKey, {Name()});
}

void WeaponCardItem::Describe(engine::Schema<WeaponCardItem>& schema) {
    schema.Field("weaponId", &WeaponCardItem::weaponId)
        .Field("weaponRarity", &WeaponCardItem::weaponRarity)
        .Field("nameLocalizationKey", &WeaponCardItem::nameLocalizationKey)
        .Field("soundConfig", &WeaponCardItem::soundConfig);
}

std::string WeaponCardItem::Name() const {
    return Localize(nameLocalizationKey);
}

engine::Asset<content::WeaponConfig> WeaponCardItem::WeaponsConfig() const {
    return services::CachedServices::Weapons()->GetConfig(weaponId);
}

// A card carries no weapon level, so the damage type is read from the weapon's level 1 settings.
content::DamageType WeaponCardItem::GetDamageType() const {
    return services::CachedServices::ExternalGameSettingsService()
        ->GetWeaponsUpgradeSettingsContainer()
        .GetConfigsByWeaponId(weaponId)
        .GetConfigByWeaponLevel(1)
        .GetDamageType();
}

// Cards of this kind change no balance: the call leaves a log line and returns, so a reward that
// lists them can still be applied as a whole.
void WeaponCardItem::ApplyPrize(int count, analytics::EventSourceTypes /*eventSource*/) {
    engine::LogInfo(engine::Format("{0} weapon cards of {1} grant nothing", count, weaponId));
}

void WeaponUnlockItem::Describe(engine::Schema<WeaponUnlockItem>& schema) {
    schema.Field("weaponId", &WeaponUnlockItem::weaponId)
        .Field("weaponRarity", &WeaponUnlockItem::weaponRarity)
        .Field("defaultWeaponLevel", &WeaponUnlockItem::defaultWeaponLevel)
        .Field("nameLocalizationKey", &WeaponUnlockItem::nameLocalizationKey)
        .Field("soundConfig", &WeaponUnlockItem::soundConfig);
}

std::string WeaponUnlockItem::Name() const {
    return Localize(nameLocalizationKey);
}

// The icon comes from the weapon's config, while the name uses the item's own text key.
const services::AssetLink& WeaponUnlockItem::IconAssetLink() const {
    return CachedServices::Weapons()->GetConfig(weaponId)->guiAssetsLink;
}

// Builds the weapon copy from the authored id, level and rarity, then hands it on to be added. The
// event source is passed along but not used.
void WeaponUnlockItem::ApplyPrize(analytics::EventSourceTypes eventSource) {
    ApplyPrizeInternal(eventSource, EquipmentDataFactory::CreateWeaponEquipmentData(
                                        weaponId, defaultWeaponLevel, weaponRarity));
}

void WeaponUnlockItem::ApplyPrizeInternal(analytics::EventSourceTypes /*eventSource*/,
                                          const WeaponEquipmentData& weaponData) {
    CachedServices::EquipmentService()->AddWeapon(weaponData);
}

// The current pick, randomWeapons, is left out because it is run-time state and not authored
// content.
void WeaponRarityGroupUnlockItem::Describe(engine::Schema<WeaponRarityGroupUnlockItem>& schema) {
    schema.Field("weapons", &WeaponRarityGroupUnlockItem::weapons)
        .Field("weaponRarity", &WeaponRarityGroupUnlockItem::weaponRarity)
        .Field("defaultWeaponLevel", &WeaponRarityGroupUnlockItem::defaultWeaponLevel);
}

// Keeps the group's weapons that the player's unlocked ships can carry. The list is built anew at
// each call, so unlocking a ship can widen it. Empty entries are skipped, and the result may be
// empty.
std::vector<std::shared_ptr<WeaponUnlockItem>> WeaponRarityGroupUnlockItem::Candidates() const {
    const auto carried = CachedServices::Tanks()->GetAllUnlockedWeaponsIds();
    std::vector<std::shared_ptr<WeaponUnlockItem>> candidates;
    std::ranges::copy_if(weapons, std::back_inserter(candidates), [&](const auto& weapon) {
        return weapon && framework::Contains(carried, weapon->WeaponId());
    });
    return candidates;
}

// A pick already held counts as available without looking at the ships again, because Pick would
// return that one anyway.
bool WeaponRarityGroupUnlockItem::IsItemAvailable() const {
    return randomWeapons || !Candidates().empty();
}

// Draws once and then repeats the answer, so the weapon shown to the player is the weapon granted.
// The pick belongs to the item, and rewards that share the item share the pick too. Throws when no
// candidate exists, so ask IsItemAvailable first.
const WeaponUnlockItem& WeaponRarityGroupUnlockItem::Pick() const {
    if (!randomWeapons) {
        const auto candidates = Candidates();
        if (candidates.empty()) {
            throw ContentException("None of the weapons of the group can be carried by the player's ships");
        }
        // The candidates are known to be non-empty here, so there is an index to draw.
        randomWeapons = candidates[engine::Random().Index(candidates)];
    }
    return *randomWeapons;
}

// Takes just the weapon id from the pick; level and rarity are the group's own, even if the picked
// item is authored with others.
void WeaponRarityGroupUnlockItem::ApplyPrize(analytics::EventSourceTypes eventSource) {
    ApplyPrizeInternal(eventSource, EquipmentDataFactory::CreateWeaponEquipmentData(
                                        Pick().WeaponId(), defaultWeaponLevel, weaponRarity));
}

void WeaponRarityGroupUnlockItem::ApplyPrizeInternal(analytics::EventSourceTypes /*eventSource*/,
                                                     const WeaponEquipmentData& weaponData) {
    CachedServices::EquipmentService()->AddWeapon(weaponData);
    // Cleared after the weapon is added, so if adding throws, the pick stays for another attempt.
    randomWeapons.reset();  // The next question makes the next pick.
}

void ArtifactUnlockItem::Describe(engine::Schema<ArtifactUnlockItem>& schema) {
    schema.Field("artifactId", &ArtifactUnlockItem::artifactId)
        .Field("artifactRarity", &ArtifactUnlockItem::artifactRarity)
        .Field("nameLocalizationKey", &ArtifactUnlockItem::nameLocalizationKey)
        .Field("soundConfig", &ArtifactUnlockItem::soundConfig);
}

std::string ArtifactUnlockItem::Name() const {
    return Localize(nameLocalizationKey);
}

const services::AssetLink& ArtifactUnlockItem::IconAssetLink() const {
    return CachedServices::ArtifactsService()->GetConfig(artifactId)->guiAssetsLink;
}

// Unlike a weapon, an artifact is created without a level: its id and rarity are enough.
void ArtifactUnlockItem::ApplyPrize(analytics::EventSourceTypes /*eventSource*/) {
    CachedServices::EquipmentService()->AddArtifact(
        EquipmentDataFactory::CreateArtifactEquipmentData(artifactId, artifactRarity));
}

void ExperienceBookItem::Describe(engine::Schema<ExperienceBookItem>& schema) {
    schema.Field("iconAssetLink", &ExperienceBookItem::iconAssetLink)
        .Field("rewardFormatLocalizationKey", &ExperienceBookItem::rewardFormatLocalizationKey)
        .Field("nameLocalizationKey", &ExperienceBookItem::nameLocalizationKey)
        .Field("bookType", &ExperienceBookItem::bookType)
        .Field("soundConfig", &ExperienceBookItem::soundConfig);
}

std::string ExperienceBookItem::Name() const {
    return Localize(nameLocalizationKey);
}

// Books are counted by type, so two items with the same bookType add to the same stock.
void ExperienceBookItem::ApplyPrize(int count, analytics::EventSourceTypes /*eventSource*/) {
    CachedServices::PlayerPrefs()->GetExperienceBookPrefs().AddBooks(bookType, count);
}

std::string ExperienceBookItem::GetFormattedRewardString(int count) const {
    // The name comes first and the amount second. Currency passes its selector first instead, so
    // the two kinds cannot share a text format.
    return Localize(rewardFormatLocalizationKey, {Name(), engine::FormatInteger(count)});
}

void ChestItem::Describe(engine::Schema<ChestItem>& schema) {
    schema.Field("chestId", &ChestItem::chestId)
        .Field("nameLocalizationKey", &ChestItem::nameLocalizationKey)
        .Field("soundConfig", &ChestItem::soundConfig);
}

std::string ChestItem::Name() const {
    return Localize(nameLocalizationKey);
}

const services::AssetLink& ChestItem::IconAssetLink() const {
    // The chest's look is found by chestId in the chest service, which throws for an id it does
    // not know.
    return CachedServices::ChestService()->GetData(chestId).chestUiIconAsset;
}

// The contents come from the caller as an already generated reward; the chest item adds nothing to
// them and passes the event source through to its prizes.
void ChestItem::ApplyPrize(Reward& reward, analytics::EventSourceTypes eventSource) {
    reward.ApplyPrizes(eventSource);
}

void LockAdsItem::Describe(engine::Schema<LockAdsItem>& schema) {
    schema.Field("nameLocalizationKey", &LockAdsItem::nameLocalizationKey)
        .Field("assetLink", &LockAdsItem::assetLink)
        .Field("soundConfig", &LockAdsItem::soundConfig);
}

std::string LockAdsItem::Name() const {
    return Localize(nameLocalizationKey);
}

void LockAdsItem::ApplyPrize(analytics::EventSourceTypes /*eventSource*/) {
    engine::LogInfo("Ads was disabled");
}

void ContentItemAssets::Describe(engine::Schema<ContentItemAssets>& schema) {
    schema.Field("icon", &ContentItemAssets::icon);
}

// Adds no fields of its own; the icon is described once in the base. The same holds for the two
// asset kinds that follow.
void CurrencyAssets::Describe(engine::Schema<CurrencyAssets>& schema) {
    schema.Base<ContentItemAssets>();
}

void ExperienceBookAssets::Describe(engine::Schema<ExperienceBookAssets>& schema) {
    schema.Base<ContentItemAssets>();
}

void LockAdsAssets::Describe(engine::Schema<LockAdsAssets>& schema) {
    schema.Base<ContentItemAssets>();
}

// Ships and weapons have separate card tables, so changing the cost of one leaves the other as it
// is.
void UpgradeConfig::Describe(engine::Schema<UpgradeConfig>& schema) {
    schema.Field("CardsToLevelUpTank", &UpgradeConfig::CardsToLevelUpTank)
        .Field("CardsToLevelUpWeapon", &UpgradeConfig::CardsToLevelUpWeapon);
}

}  // namespace game::meta
