/*
 * Runs the garage's fleet: which ships exist, which are unlocked, what they carry, and how cards,
 * coins, experience and books raise them. Lasting state is in the player's preferences and the
 * equipment service, so the methods read it afresh and write changes straight back. Levels are
 * read through GetLevel, which brings a stored level into the ship's range. Unlocking sets the
 * level and then hands out the default equipment, and a later validation mends ships that lack
 * theirs. Books turn into experience, and experience into levels when an upgrade is asked for.
 */
#include "game/meta/garage/tanks_services.h"

#include <algorithm>
#include <iterator>

#include "engine/core/enum.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/util/collections.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/tank_economy_settings.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

using framework::Contains;
namespace CachedServices = services::CachedServices;

// The least level of an owned ship; a level below it means that the ship is locked.
constexpr int MinTankLevel = 1;
// At this promotion there is no next step: the price methods stop here rather than ask the
// settings for promotion 8.
constexpr int MaxTankPromotion = 7;

// Gives the live preferences, so a change made through the reference is a change to the player's
// stored data.
TankPrefs& Tanks() {
    return CachedServices::PlayerPrefs()->Tank();
}

std::string CannotLoadWeapons(const std::string& tankId) {
    return "Can not load installed weapons for tank (id: " + tankId + ")";
}

}  // namespace

void TanksStorage::Describe(engine::Schema<TanksStorage>& schema) {
    schema.Field("defaultSelectedTankId", &TanksStorage::defaultSelectedTankId)
        .Field("debugTankIds", &TanksStorage::debugTankIds)
        .Field("configs", &TanksStorage::configs);
}

void TanksService::Describe(engine::Schema<TanksService>& schema) {
    schema.Field("tanksStorage", &TanksService::tanksStorage)
        .Field("tankSkinsStorage", &TanksService::tankSkinsStorage)
        .Field("tankUiSkinsStorage", &TanksService::tankUiSkinsStorage)
        .Field("captainUiSkinsStorage", &TanksService::captainUiSkinsStorage);
}

void TanksService::InitializeService(framework::IServiceContainer& /*container*/, OnComplete onComplete,
                                     OnError /*onError*/) {
    // A ship that was fitted out was owned. One whose stored level is lost, as when it could not be read, is
    // owned again at the least level, rather than shown and sailed as a locked ship, which has no power.
    for (const auto& config : tanksStorage.configs) {
        if (GetLevel(config->Id()) < MinTankLevel && Tanks().IsTankDefaultEquipped(config->Id())) {
            Tanks().SetTankLevel(config->Id(), MinTankLevel);
        }
    }
    // Comes after the levels are restored, so a current ship that has just got its level back
    // counts as unlocked and stays current.
    const std::string current = CurrentPlayerVehicleId();
    // Validity is tested first because IsTankUnlocked throws for an unknown id. The default ship
    // is accepted even while locked, as it could only be replaced by itself.
    if (!IsTankValid(current) ||
        (current != tanksStorage.defaultSelectedTankId && !IsTankUnlocked(current))) {
        // The setter validates too, so the default id must itself be in the catalogue, or the
        // start-up throws here.
        SetCurrentPlayerVehicleId(tanksStorage.defaultSelectedTankId);
    }
    onComplete();
}

const services::AssetLink& TanksService::GetSkinTemplateReference(const std::string& skinId) const {
    return tankSkinsStorage.TakeAssetLink(skinId);
}

const services::AssetLink& TanksService::GetUiSkinTemplateReference(const std::string& skinId) const {
    return tankUiSkinsStorage.TakeAssetLink(skinId);
}

const services::AssetLink& TanksService::GetCaptainUiSkinTemplateReference(const std::string& skinId) const {
    return captainUiSkinsStorage.TakeAssetLink(skinId);
}

std::vector<std::string> TanksService::GetAllVehicleIds(bool exceptDebug) const {
    std::vector<std::string> ids;
    std::ranges::transform(GetAllTankConfigs(exceptDebug), std::back_inserter(ids),
                           [](const auto& config) { return config->Id(); });
    return ids;
}

engine::Asset<meta::VehicleConfig> TanksService::GetConfig(const std::string& id) const {
    return GetTankConfig(id);
}

std::vector<engine::Asset<meta::VehicleConfig>> TanksService::GetAllConfigs(bool exceptDebug) const {
    const auto tanks = GetAllTankConfigs(exceptDebug);
    return {tanks.begin(), tanks.end()};
}

std::string TanksService::GetCurrentSkinId(const std::string& vehicleId) const {
    ValidateTankId(vehicleId);
    // The ship's first skin is handed over as the fallback, or an empty text when its definition
    // lists none.
    const auto& skins = GetTankConfig(vehicleId)->AvailableSkinIds();
    return Tanks().GetTankCurrentSkinId(vehicleId, skins.empty() ? "" : skins.front());
}

std::string TanksService::GetRandomSkinId(const std::string& vehicleId) const {
    const auto& skins = GetTankConfig(vehicleId)->AvailableSkinIds();
    // An empty list is answered with an empty text, since there is nothing to draw an index from.
    return skins.empty() ? std::string() : skins[engine::Random().Index(skins)];
}

bool TanksService::IsSkinValid(const std::string& skinId) const {
    // Uses the lookup that can answer with null, so an unknown skin is reported as false.
    return tankSkinsStorage.TryGetAssetLink(skinId) != nullptr;
}

int TanksService::GetLevel(const std::string& vehicleId) const {
    const int stored = Tanks().GetTankLevel(vehicleId);
    // A save edited by hand or from an older balance may hold a level the ship cannot have; it is read as
    // the nearest valid one (0, locked, up to the ship's maximum) and left stored as it is. An unknown id
    // is not validated here, so its stored value is passed on.
    const auto config = std::ranges::find(tanksStorage.configs, vehicleId, &meta::VehicleConfig::Id);
    // For a ship with a maximum of 10, a stored 15 reads as 10 and a stored -2 as 0.
    return config == tanksStorage.configs.end() ? stored : std::clamp(stored, 0, (*config)->MaxLevel());
}

std::string TanksService::CurrentPlayerVehicleId() const {
    return Tanks().GetCurrentTankId(tanksStorage.defaultSelectedTankId);
}

void TanksService::SetCurrentPlayerVehicleId(const std::string& value) {
    // Throws before anything is stored, so the current ship stays as it was. A locked ship passes
    // this check; whoever needs an unlocked one must test for that first.
    ValidateTankId(value);
    Tanks().SetCurrentTankId(value);
}

engine::Asset<meta::TankConfig> TanksService::GetTankConfig(const std::string& tankId) const {
    const auto config = std::ranges::find(tanksStorage.configs, tankId, &meta::VehicleConfig::Id);
    // An unknown id gives a different exception here than in ValidateTankId, which matters to a
    // caller that catches one of them.
    if (config == tanksStorage.configs.end()) {
        throw content::ConfigNotFoundException(tankId, "TanksStorage");
    }
    return *config;
}

// The loop runs over the ids and not over the definitions, so erasing a definition does not
// disturb it. An id without a definition is passed over. As the id list is emptied, asking for
// ships with or without the debug ones gives the same answer afterwards.
void TanksStorage::ExcludeDebugTanks() {
    for (const std::string& id : debugTankIds) {
        const auto found =
            std::ranges::find_if(configs, [&](const auto& config) { return config->Id() == id; });
        if (found != configs.end()) {
            configs.erase(found);
        }
    }
    debugTankIds.clear();
    framework::CustomDebug::Log("=== Debug tanks was successfully excluded ===");
}

std::vector<engine::Asset<meta::TankConfig>> TanksService::GetAllTankConfigs(bool exceptDebug) const {
    std::vector<engine::Asset<meta::TankConfig>> configs;
    // The definitions keep the storage's order, which the id, unlocked and locked lists built on
    // this one inherit.
    std::ranges::copy_if(tanksStorage.configs, std::back_inserter(configs), [&](const auto& config) {
        return !exceptDebug || !Contains(tanksStorage.debugTankIds, config->Id());
    });
    return configs;
}

std::vector<std::string> TanksService::GetAllUnlockedTankIds(bool exceptDebug) const {
    std::vector<std::string> ids;
    // The ids come from the catalogue itself, so the validation inside IsTankUnlocked does not
    // throw for them.
    std::ranges::copy_if(GetAllVehicleIds(exceptDebug), std::back_inserter(ids),
                         [this](const std::string& id) { return IsTankUnlocked(id); });
    return ids;
}

std::vector<engine::Asset<meta::TankConfig>> TanksService::GetAllUnlockedTankConfigs(bool exceptDebug) const {
    std::vector<engine::Asset<meta::TankConfig>> configs;
    std::ranges::copy_if(GetAllTankConfigs(exceptDebug), std::back_inserter(configs),
                         [this](const auto& config) { return IsTankUnlocked(config->Id()); });
    return configs;
}

std::vector<engine::Asset<meta::TankConfig>> TanksService::GetAllLockedTankConfigs(bool exceptDebug) const {
    std::vector<engine::Asset<meta::TankConfig>> configs;
    for (const auto& config : GetAllTankConfigs(exceptDebug)) {
        ValidateTankId(config->Id());
        // The counterpart of IsTankUnlocked: levels are whole numbers, so below 1 here and above 0
        // there split the fleet without overlap.
        if (GetLevel(config->Id()) < MinTankLevel) {
            configs.push_back(config);
        }
    }
    return configs;
}

// No ship of this game is a progression ship: the table stays empty.
std::map<std::string, int> TanksService::GetAllProgressionTankLevels(bool /*exceptDebug*/) const {
    return {};
}
bool TanksService::IsProgressionTank(const std::string& /*tankId*/) const {
    return false;
}
std::optional<int> TanksService::GetProgressionTankLevel(bool /*exceptDebug*/,
                                                         const std::string& /*tankId*/) const {
    return std::nullopt;
}

std::vector<std::string> TanksService::GetInstalledWeaponsIds(const std::string& tankId) const {
    auto installed = Tanks().GetTankInstalledWeapons(tankId);
    // The defaults stand in for an empty stored list as a whole; the two are not merged. With a
    // stored list the definition is not looked up, so an unknown id is noticed only when nothing
    // is stored for it.
    if (installed.empty()) {
        installed = GetTankConfig(tankId)->DefaultWeaponIds();
    }
    if (installed.empty()) {
        throw TanksServiceException(CannotLoadWeapons(tankId));
    }
    return installed;
}

// Stores the list as given, without comparing it with the ship's definition; ValidateTankWeapon
// does that for a single weapon. Storing an empty list makes GetInstalledWeaponsIds answer with
// the defaults again.
void TanksService::SetInstalledWeaponsIds(const std::string& tankId,
                                          const std::vector<std::string>& weapons) {
    Tanks().SetTankInstalledWeapons(tankId, weapons);
}

std::vector<std::string> TanksService::GetAllWeaponsIds(const std::string& tankId) const {
    auto ids = GetTankConfig(tankId)->WeaponIds();
    if (ids.empty()) {
        throw TanksServiceException(CannotLoadWeapons(tankId));
    }
    return ids;
}

// GetLevel lets an unknown id through, but the lookup of the definition throws for it.
bool TanksService::IsMaxLevelReached(const std::string& tankId) const {
    return GetLevel(tankId) >= GetTankConfig(tankId)->MaxLevel();
}

int TanksService::GetTankPromotion(const std::string& tankId) const {
    return Tanks().GetTankPromotion(tankId);
}

bool TanksService::IsMaxPromotionReached(const std::string& tankId) const {
    return GetTankPromotion(tankId) >= MaxTankPromotion;
}

// An unknown id throws and does not read as locked, so a caller unsure of the id must ask
// IsTankValid first.
bool TanksService::IsTankUnlocked(const std::string& tankId) const {
    ValidateTankId(tankId);
    return GetLevel(tankId) > 0;
}

bool TanksService::TryUnlockTank(const std::string& tankId) {
    ValidateTankId(tankId);
    if (GetLevel(tankId) > 0) {
        return false;
    }
    // The level goes in before the equipment. Should fitting out fail, the ship is unlocked
    // without the equipped flag, which ValidateUnlockedTanksEquipment takes as the sign to fit it
    // out later.
    Tanks().SetTankLevel(tankId, MinTankLevel);
    EquipDefaults(*GetTankConfig(tankId));
    return true;
}

void TanksService::UnlockAllTanks() {
    for (const auto& config : tanksStorage.configs) {
        ValidateTankId(config->Id());
        // The level is tested first because TryUnlockTank also answers false for a ship that is
        // unlocked already, and that must not count as a failure here.
        if (GetLevel(config->Id()) <= 0 && !TryUnlockTank(config->Id())) {
            throw TanksServiceException("Can not unlock tank (id: " + config->Id() + ")");
        }
    }
}

bool TanksService::IsTankValid(const std::string& tankId) const {
    // Looks through the full catalogue, so debug ships are valid until they are excluded.
    return Contains(GetAllVehicleIds(false), tankId);
}

void TanksService::ValidateTankId(const std::string& tankId) const {
    if (!IsTankValid(tankId)) {
        throw TanksServiceException("Tanks storage is not contain tank " + tankId + ".");
    }
}

std::vector<std::string> TanksService::GetAllUnlockedWeaponsIds() const {
    std::vector<std::string> ids;
    for (const auto& config : tanksStorage.configs) {
        if (GetLevel(config->Id()) <= 0) {
            continue;
        }
        for (const std::string& weaponId : config->WeaponIds()) {
            // Ships are visited in storage order: one with weapons A, B followed by one with B, C
            // gives A, B, C.
            if (!Contains(ids, weaponId)) {
                ids.push_back(weaponId);
            }
        }
    }
    return ids;
}

void TanksService::ValidateTankWeapon(const std::string& tankId, const std::string& weaponId) const {
    // Compares with the weapons that the definition allows, not with those installed now.
    if (!Contains(GetTankConfig(tankId)->WeaponIds(), weaponId)) {
        throw TanksServiceException("Tank " + tankId + " doesn't contain weapon " + weaponId + ".");
    }
}

void TanksService::ValidateUnlockedTanksEquipment() {
    // Done first, so that the equipment given out below joins lists from which the unusable
    // records are gone.
    DropUnusableCopies();
    for (const auto& config : GetAllUnlockedTankConfigs(false)) {
        if (GetLevel(config->Id()) <= 0) {
            continue;
        }
        // The flag decides how much is given: a ship never fitted out gets the full default set,
        // while one that was gets back just the skin or weapons it lacks.
        if (!Tanks().IsTankDefaultEquipped(config->Id())) {
            EquipDefaults(*config);
        } else {
            MendLostEquipment(*config);
        }
    }
}

// The equipment service reads a stored copy that the game cannot use as if it were not there; the stored
// lists lose it here, so that it is told once and gone at the next commit.
void TanksService::DropUnusableCopies() {
    const auto equipment = CachedServices::EquipmentService();
    EquipmentPrefs& prefs = CachedServices::PlayerPrefs()->GetEquipmentPrefs();
    bool dropped = false;
    // The service returns the usable records, so a difference in number shows that some were left
    // out: 12 stored and 11 usable means one is dropped. Equal numbers leave the stored list
    // untouched.
    if (auto usable = equipment->GetAllWeapons(); usable.size() != prefs.GetAllWeapons().size()) {
        prefs.SetAllWeapons(usable);
        dropped = true;
    }
    if (auto usable = equipment->GetAllArtifacts(); usable.size() != prefs.GetAllArtifacts().size()) {
        prefs.SetAllArtifacts(usable);
        dropped = true;
    }
    // What a ship carries is stored apart from what the player owns, so a bad record has to be
    // taken out of both. Debug ships are covered as well.
    for (const std::string& shipId : GetAllVehicleIds(false)) {
        if (auto usable = equipment->GetEquippedWeapons(shipId);
            usable.size() != prefs.GetEquippedWeapons(shipId).size()) {
            prefs.EquipWeapons(usable, shipId);
            dropped = true;
        }
        if (auto usable = equipment->GetEquippedArtifacts(shipId);
            usable.size() != prefs.GetEquippedArtifacts(shipId).size()) {
            prefs.EquipArtifacts(usable, shipId);
            dropped = true;
        }
    }
    // One message covers however many lists were shortened.
    if (dropped) {
        engine::LogError(
            "The saved weapons or artifacts include copies that are none of the game's, or at a level or "
            "rarity that it lacks; they count as absent.");
    }
}

// A ship that was equipped and has lost its equipped skin or weapons, as when the stored ones could not be
// read, or whose stored skin is none of the game's, could be neither shown nor sailed. It wears the first
// skin of the game's that the player owns for it again, and carries one owned copy of each of its default
// weapons that no other ship carries.
void TanksService::MendLostEquipment(const meta::TankConfig& config) {
    const auto equipment = CachedServices::EquipmentService();
    const std::string& tankId = config.Id();
    if (const auto worn = equipment->GetEquippedSkin(tankId); !worn || !IsSkinValid(worn->Id())) {
        const auto owned = equipment->GetAllSkins(tankId);
        const auto valid = std::ranges::find_if(
            owned, [&](const SkinEquipmentData& skin) { return IsSkinValid(skin.Id()); });
        // Without a valid owned skin the ship is left as it is; no skin is created here.
        if (valid != owned.end()) {
            equipment->EquipSkin(*valid, tankId);
        }
    }
    // One carried weapon is enough to leave the ship alone: a partly filled ship may be the
    // player's choice and is not topped up.
    if (!equipment->GetEquippedWeapons(tankId).empty()) {
        return;
    }
    // Holds the unique ids of copies that are spoken for, at first those on the other unlocked
    // ships. Without it one copy could end up on two ships.
    std::vector<std::string> taken;
    for (const auto& other : GetAllUnlockedTankConfigs(false)) {
        if (other->Id() != tankId) {
            for (const WeaponEquipmentData& weapon : equipment->GetEquippedWeapons(other->Id())) {
                taken.push_back(weapon.UniqId());
            }
        }
    }
    std::vector<WeaponEquipmentData> weapons;
    const std::vector<WeaponEquipmentData> owned = equipment->GetAllWeaponsShip(tankId);
    for (const std::string& weaponId : config.DefaultWeaponIds()) {
        const auto copy = std::ranges::find_if(owned, [&](const WeaponEquipmentData& weapon) {
            // The id names the kind of weapon, the unique id the single copy, so another copy of a
            // kind in use elsewhere can still be chosen.
            return weapon.Id() == weaponId && !Contains(taken, weapon.UniqId());
        });
        if (copy != owned.end()) {
            weapons.push_back(*copy);
            // Marked at once, so that a default list naming a weapon twice gets two copies. With
            // copies 1, 2 and 3 owned and 1 on another ship, it takes 2 and then 3.
            taken.push_back(copy->UniqId());
        }
    }
    // Reached with an empty list when no default weapon had a free copy. If some were found, the
    // ship sails with those and no new ones are made.
    if (weapons.empty()) {
        // Owning no usable copy of them, it is given new ones, as when it was first fitted out, so that every
        // turn offers a weapon.
        if (const auto weaponIds = config.DefaultWeaponIds(); !weaponIds.empty()) {
            const auto catalogue = CachedServices::Weapons();
            // New copies start at level 1, with the rarity that the weapon's definition gives.
            weapons = EquipmentDataFactory::CreateWeaponsEquipmentData(
                weaponIds, [] { return 1; },
                [&](const std::string& id) { return catalogue->GetConfig(id)->Rarity(); });
            equipment->AddWeapons(weapons);
        }
    }
    // Still empty when the definition names no default weapons; the carried list is then not
    // overwritten.
    if (!weapons.empty()) {
        equipment->EquipWeapons(weapons, tankId);
    }
}

// Every record gets a new unique id, so equipping twice would give a second copy of each item: the flag is
// what prevents that.
void TanksService::EquipDefaults(const meta::TankConfig& config) {
    const auto equipment = CachedServices::EquipmentService();
    const std::string& tankId = config.Id();
    if (const auto weaponIds = config.DefaultWeaponIds(); !weaponIds.empty()) {
        const auto weapons = CachedServices::Weapons();
        const auto records = EquipmentDataFactory::CreateWeaponsEquipmentData(
            weaponIds, [] { return 1; },
            [&](const std::string& id) { return weapons->GetConfig(id)->Rarity(); });
        // The same records are added and then equipped, so their unique ids match. Creating them a
        // second time for the equipping would put copies on the ship that are not among the owned
        // ones.
        equipment->AddWeapons(records);
        equipment->EquipWeapons(records, tankId);
    }
    if (!config.Artifacts().empty()) {
        const auto artifacts = CachedServices::ArtifactsService();
        const auto records = EquipmentDataFactory::CreateArtifactsEquipmentData(
            config.Artifacts(), [&](const std::string& id) { return artifacts->GetConfig(id)->Rarity(); });
        equipment->AddArtifacts(records);
        equipment->EquipArtifacts(records, tankId);
    }
    if (!config.AvailableSkinIds().empty()) {
        const auto records = EquipmentDataFactory::CreateSkinsEquipmentData(config.AvailableSkinIds());
        // The player receives the ship's full list of skins, and the ship wears the first of them.
        equipment->AddSkins(records, tankId);
        equipment->EquipSkin(records.front(), tankId);
    }
    // Set last, so a failure above leaves the flag unset and the next validation fits the ship out
    // again.
    Tanks().SetTankDefaultEquipped(tankId);
}

const content::TankUnlockConfigs& TanksService::GetUnlockConfig(const std::string& tankId) const {
    return CachedServices::ExternalGameSettingsService()->GetTanksUnlockContainer().GetConfigsByTankId(
        tankId);
}

bool TanksService::IsReadyToUnlock(const std::string& tankId) const {
    const content::TankUnlockConfigs& rule = GetUnlockConfig(tankId);
    // A ship that names no blocking ship is not opened this way, so GetUnlockedTank leaves it out.
    if (rule.BlockTankId().empty()) {
        return false;
    }
    ValidateTankId(rule.BlockTankId());
    // The test above 0 matters when the required level is 0, which a locked blocking ship would
    // otherwise meet. With a required level of 3, level 2 is not enough and level 3 is.
    return GetLevel(rule.BlockTankId()) > 0 && GetLevel(rule.BlockTankId()) >= rule.BlockTankLevel();
}

// Reports which ships could be opened and changes nothing; they stay locked until TryUnlockTank is
// called.
std::vector<std::string> TanksService::GetUnlockedTank() const {
    std::vector<std::string> ready;
    for (const std::string& id : GetAllVehicleIds(false)) {
        ValidateTankId(id);
        if (GetLevel(id) < MinTankLevel && IsReadyToUnlock(id)) {
            ready.push_back(id);
        }
    }
    return ready;
}

void ExperienceByBookType::Describe(engine::Schema<ExperienceByBookType>& schema) {
    schema.Field("bookType", &ExperienceByBookType::bookType)
        .Field("experience", &ExperienceByBookType::experience);
}

void ExperienceBookConfig::Describe(engine::Schema<ExperienceBookConfig>& schema) {
    schema.Field("booksExperienceBonusList", &ExperienceBookConfig::booksExperienceBonusList);
}

int ExperienceBookConfig::GetExperienceBonus(ExperienceBookType bookType) const {
    // The lookup table is made from the list on the first call and then kept, so later changes to
    // the list are not seen.
    if (!booksExperienceBonusDictionary) {
        auto& dictionary = booksExperienceBonusDictionary.emplace();
        for (const ExperienceByBookType& entry : booksExperienceBonusList) {
            // The first entry for a book type wins: Rare with 50 followed by Rare with 80 gives
            // 50.
            dictionary.try_emplace(entry.bookType, entry.experience);
        }
    }
    const auto entry = booksExperienceBonusDictionary->find(bookType);
    if (entry == booksExperienceBonusDictionary->end()) {
        throw VehicleUpgradeException(
            engine::Format("Experience bonus for book {0} wasn't set", engine::EnumName(bookType)));
    }
    return entry->second;
}

void TanksUpgradeService::Describe(engine::Schema<TanksUpgradeService>& schema) {
    schema.Field("experienceBookConfig", &TanksUpgradeService::experienceBookConfig);
}

namespace {

const content::IExternalGameSettingsService& Settings() {
    return *CachedServices::ExternalGameSettingsService();
}

// Serves gains and losses alike: the event id tells them apart, and the count is not negated for a
// loss.
void SendCardsEvent(const char* eventId, analytics::EventSourceTypes eventSource, int count) {
    analytics::DataObject data;
    data.Add(analytics::EventParamIds::ValuesSource, std::string(analytics::EventSourceText(eventSource)));
    data.Add(analytics::EventParamIds::ValuesType, std::string(analytics::UserCurrencyTypes::TankCards));
    data.Add(analytics::EventParamIds::ValuesCount, count);
    analytics::SendAnalyticsEvent(eventId, data);
}

}  // namespace

// The settings hold running totals: the row of a level is the whole experience needed to leave it,
// not the amount to earn since the last level. The methods below compare it with the ship's total,
// which an upgrade does not reduce.
int TanksUpgradeService::ExperienceOfLevel(int level) const {
    return Settings().GetTankUpgradeExperienceContainer().GetConfigByLevel(level).Experience();
}

bool TanksUpgradeService::CanBeUnlockedWithCards(const std::string& tankId) const {
    const auto tanks = CachedServices::Tanks();
    return !tanks->IsProgressionTank(tankId) && !tanks->IsTankUnlocked(tankId);
}

// Tells whether the ship could rise if the player's books were all spent on it. It takes no books,
// and it does not look at coins, so TryUpgradeTankLevel may still refuse.
bool TanksUpgradeService::IsUpgradePossible(const std::string& tankId) const {
    const auto tanks = CachedServices::Tanks();
    if (!tanks->IsTankUnlocked(tankId) || tanks->IsMaxLevelReached(tankId)) {
        return false;
    }
    // Summed in a wider type, since a large number of books times their bonus could exceed an int.
    long long total = GetTankExperience(tankId);
    const ExperienceBookPrefs& books = CachedServices::PlayerPrefs()->GetExperienceBookPrefs();
    for (const auto type :
         {ExperienceBookType::Rare, ExperienceBookType::Epic, ExperienceBookType::Legendary}) {
        // A negative stored count is taken as 0. With 40 experience and two books of 50 the sum is
        // 140, enough for a level that asks for 100.
        total +=
            static_cast<long long>(std::max(books.GetBooksCount(type), 0)) * GetExperienceBookBonus(type);
    }
    return total >= GetTankExperienceToLevelUp(tankId);
}

void TanksUpgradeService::AddTankCards(const std::string& tankId, int count,
                                       analytics::EventSourceTypes eventSource) {
    CachedServices::Tanks()->ValidateTankId(tankId);
    // Both checks stand before the change, so a refused call neither alters the cards nor sends an
    // event. A count of 0 is accepted and is still reported.
    if (count < 0) {
        throw TanksUpgradeServiceException(
            engine::Format("Can't add negative count ({0}) Id: {1}", count, tankId));
    }
    Tanks().AddTankCards(tankId, count);
    SendCardsEvent(analytics::AnalyticsEvents::ValuesReceive, eventSource, count);
}

// Takes a positive count to remove and does not compare it with the cards owned; GetTankCardsCount
// gives the number to compare with.
void TanksUpgradeService::ReduceTankCards(const std::string& tankId, int count,
                                          analytics::EventSourceTypes eventSource) {
    CachedServices::Tanks()->ValidateTankId(tankId);
    if (count < 0) {
        throw TanksUpgradeServiceException(
            engine::Format("Can't reduce negative count ({0}) from Id: {1}", count, tankId));
    }
    Tanks().ReduceTankCards(tankId, count);
    SendCardsEvent(analytics::AnalyticsEvents::ValuesSpend, eventSource, count);
}

int TanksUpgradeService::GetTankCardsCount(const std::string& tankId) const {
    CachedServices::Tanks()->ValidateTankId(tankId);
    return Tanks().GetTankCardsCount(tankId);
}

int TanksUpgradeService::GetCoinsCountToLevelUp(const std::string& tankId, int finalLevel) const {
    const auto& prices = Settings().GetTanksUpgradeContainer().GetConfigsByTankId(tankId);
    int coins = 0;
    // A level's price is paid on leaving it, so the final level's own row is not counted. From
    // level 2 to 4, with rows of 100 and 150 for levels 2 and 3, the sum is 250. A final level at
    // or below the current one costs 0.
    for (int level = CachedServices::Tanks()->GetLevel(tankId); level < finalLevel; ++level) {
        coins += prices.GetConfigByLevel(level).CoinsCount();
    }
    return coins;
}

int TanksUpgradeService::GetCardsCountToUnlock(const std::string& tankId) const {
    return Settings().GetTanksUpgradeContainer().GetConfigsByTankId(tankId).GetUnlockConfig().CardsCount();
}

std::vector<TankProgressData> TanksUpgradeService::GetTanksProgressData(
    const std::vector<std::string>& tankIds) const {
    std::vector<TankProgressData> progress;
    const auto equipment = CachedServices::EquipmentService();
    const auto weapons = CachedServices::WeaponsUpgrade();
    // Gives one record per id in the order asked, repeated ids included. An unknown id throws, and
    // the records gathered so far are lost with it.
    for (const std::string& id : tankIds) {
        progress.push_back({id, CachedServices::Tanks()->GetLevel(id),
                            weapons->GetWeaponsProgressData(equipment->GetEquippedWeapons(id)),
                            GetTankCardsCount(id)});
    }
    return progress;
}

void TanksUpgradeService::AddTankExperience(const std::string& tankId, int amount) {
    CachedServices::Tanks()->ValidateTankId(tankId);
    if (amount < 0) {
        throw TanksUpgradeServiceException(
            engine::Format("Can't add negative amount ({0}) Id: {1}", amount, tankId));
    }
    // Adds to the total alone; the level stays as it is until TryUpgradeTankLevel is called.
    Tanks().AddTankExperience(tankId, amount);
}

bool TanksUpgradeService::TryUpgradeTankLevel(const std::string& tankId, bool withCoins) {
    const auto tanks = CachedServices::Tanks();
    // The maximum level is ruled out before the experience is compared, because at that level
    // there is no next one to look up.
    if (!tanks->IsTankUnlocked(tankId) || tanks->IsMaxLevelReached(tankId) ||
        GetTankExperience(tankId) < GetTankExperienceToLevelUp(tankId)) {
        return false;
    }
    const int current = tanks->GetLevel(tankId);
    // The ship may rise several levels in one call, as far as its experience reaches. The
    // experience itself is not used up.
    const int final = GetLevelByExperience(tankId, GetTankExperience(tankId));
    if (final == current) {
        return false;
    }
    if (withCoins) {
        const int coins = GetCoinsCountToLevelUp(tankId, final);
        auto& soft = CachedServices::PlayerPrefs()->SoftCurrency();
        // The price covers the whole climb. A player who can pay for part of it gets no level and
        // loses no coins.
        if (!soft.IsEnoughCurrency(coins, false)) {
            return false;
        }
        soft.TakeCurrency(coins);
    }
    // Raised step by step so that each level reached sends its own event: from 2 to 4 there is one
    // for 3 and one for 4. The level is read after the increase, so the event carries the new one.
    for (int level = current; level < final; ++level) {
        tanks->ValidateTankId(tankId);
        Tanks().IncreaseTankLevel(tankId);
        analytics::DataObject data;
        data.Add("tank_id", tankId);
        data.Add("tank_lvl", tanks->GetLevel(tankId));
        analytics::SendAnalyticsEvent("upgrade_tank", data);
    }
    return true;
}

void TanksUpgradeService::UseBooks(const std::string& tankId, ExperienceBookType type, int count) {
    ExperienceBookPrefs& books = CachedServices::PlayerPrefs()->GetExperienceBookPrefs();
    if (count < 0 || books.GetBooksCount(type) < count) {
        throw TanksUpgradeServiceException("Invalid using books count");
    }
    // Worked out before the books are taken, since a type without a configured bonus throws here
    // and the books must then still be there. Three books of 50 give 150.
    const int experience = count * GetExperienceBookBonus(type);
    books.TakeBooks(type, count);
    AddTankExperience(tankId, experience);
}

int TanksUpgradeService::GetTankExperience(const std::string& tankId) const {
    CachedServices::Tanks()->ValidateTankId(tankId);
    return Tanks().GetTankExperience(tankId);
}

int TanksUpgradeService::GetTankLevelStartExperience(const std::string& tankId) const {
    const int level = CachedServices::Tanks()->GetLevel(tankId);
    return level <= 2 ? 0 : ExperienceOfLevel(level - 1);
}

int TanksUpgradeService::GetExperienceBookBonus(ExperienceBookType bookType) const {
    return experienceBookConfig.GetExperienceBonus(bookType);
}

int TanksUpgradeService::GetTankExperienceToLevelUp(const std::string& tankId) const {
    // A locked ship reads as level 0 and is treated as level 1, so it shows what its first upgrade
    // will need.
    return ExperienceOfLevel(std::max(CachedServices::Tanks()->GetLevel(tankId), MinTankLevel));
}

int TanksUpgradeService::GetTankExperienceByLevel(const std::string& shipId, int level) const {
    // The top level is refused because nothing follows it: with a maximum of 10, levels 1 to 9 are
    // accepted.
    if (level <= 0 || level >= CachedServices::Tanks()->GetTankConfig(shipId)->MaxLevel()) {
        throw TanksUpgradeServiceException(
            engine::Format("Can not get upgrade experience config for level {0}", level));
    }
    return ExperienceOfLevel(level);
}

int TanksUpgradeService::GetLevelByExperience(const std::string& tankId, int experience) const {
    const auto tanks = CachedServices::Tanks();
    // A locked ship would start the walk below at level 0, so it is answered with the least level
    // whatever the experience.
    if (!tanks->IsTankUnlocked(tankId)) {
        return MinTankLevel;
    }
    const int maxLevel = tanks->GetTankConfig(tankId)->MaxLevel();
    for (int level = tanks->GetLevel(tankId); level < maxLevel; ++level) {
        // Climbs from the current level while the total covers the row, and an exact match is
        // enough. With rows of 100 for level 1, 250 for level 2 and 500 for level 3, 260
        // experience takes a ship from level 1 to 3. The result is not below the current level,
        // even with too little experience for it.
        if (ExperienceOfLevel(level) > experience) {
            return level;
        }
    }
    return maxLevel;
}

bool TanksUpgradeService::TryPromoteTank(const std::string& tankId) {
    const int coins = GetCoinsCountToPromote(tankId);
    const auto cards = GetCardsCountToPromote(tankId);
    // The missing card price marks the highest promotion. The coin price cannot serve for this, as
    // it is then 0, like that of a free step.
    if (!cards) {
        return false;
    }
    auto& soft = CachedServices::PlayerPrefs()->SoftCurrency();
    // Both balances are checked before either is touched, so a refusal costs the player nothing.
    if (!soft.IsEnoughCurrency(coins, false) || Tanks().GetTankCardsCount(tankId) < *cards) {
        return false;
    }
    Tanks().ReduceTankCards(tankId, *cards);
    soft.TakeCurrency(coins);
    Tanks().IncreaseTankPromotion(tankId);
    analytics::DataObject data;
    data.Add("tank_id", tankId);
    // Read after the increase, so the event names the promotion just reached.
    data.Add("promotion_lvl", Tanks().GetTankPromotion(tankId));
    analytics::SendAnalyticsEvent("promote_tank", data);
    return true;
}

int TanksUpgradeService::GetCoinsCountToPromote(const std::string& tankId) const {
    const int promotion = CachedServices::Tanks()->GetTankPromotion(tankId);
    if (promotion >= MaxTankPromotion) {
        return 0;
    }
    // Rows are keyed by the promotion to be reached, unlike upgrade prices, which are keyed by the
    // level being left. Promotion 0 reads row 1 and promotion 6 reads row 7.
    return Settings()
        .GetPromotionContainer()
        .GetConfigsByTankId(tankId)
        .GetConfigByLevel(promotion + 1)
        .CoinsCount();
}

std::optional<int> TanksUpgradeService::GetCardsCountToPromote(const std::string& tankId) const {
    const int promotion = CachedServices::Tanks()->GetTankPromotion(tankId);
    if (promotion >= MaxTankPromotion) {
        // No value means that there is no further promotion, which differs from a promotion that
        // costs 0 cards.
        return std::nullopt;
    }
    return Settings()
        .GetPromotionContainer()
        .GetConfigsByTankId(tankId)
        .GetConfigByLevel(promotion + 1)
        .CardsCount();
}

}  // namespace game::meta
