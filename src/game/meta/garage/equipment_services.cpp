/*
 * Every owned or equipped copy is read from EquipmentPrefs as a whole list, changed in memory and
 * written back whole. EquipmentService holds the plain reads and additions, and filters weapons
 * and artifacts through Usable on the way out. The merge service checks a request against that
 * filtered view, rewrites the owned list, then repairs the equipped list of each ship. The upgrade
 * service takes coins first and then writes the raised copy over the owned record and the equipped
 * ones. None of the three keeps state here, so a change is visible to the others as soon as it is
 * written to the prefs.
 */
#include "game/meta/garage/equipment_services.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <set>

#include "framework/util/collections.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/vehicle_config.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

using framework::Contains;
namespace CachedServices = services::CachedServices;

// Fetched anew at each use and returned by reference, so the setters called on it act on the
// player's own record and not on a copy.
EquipmentPrefs& Prefs() {
    return CachedServices::PlayerPrefs()->GetEquipmentPrefs();
}

// The empty id is turned away before the catalogue is asked. The three checks below follow the
// same pattern, each with its own catalogue question.
void ValidateWeaponId(const std::string& id) {
    if (id.empty() || !CachedServices::Weapons()->IsWeaponValid(id)) {
        throw EquipmentServiceException("Given weapon id is invalid");
    }
}

void ValidateArtifactId(const std::string& id) {
    if (id.empty() || !CachedServices::ArtifactsService()->IsArtifactValid(id)) {
        throw EquipmentServiceException("Given artifact id is invalid");
    }
}

void ValidateSkinId(const std::string& id) {
    if (id.empty() || !CachedServices::Tanks()->IsSkinValid(id)) {
        throw EquipmentServiceException("Given skin id is invalid");
    }
}

void ValidateShipId(const std::string& id) {
    if (id.empty() || !CachedServices::Tanks()->IsValid(id)) {
        throw EquipmentServiceException("Given ship id is invalid");
    }
}

template <class T>
void ValidateCollection(const std::vector<T>& items) {
    if (items.empty()) {
        throw EquipmentServiceException("Given collection is null or empty");
    }
}

// A stored copy that is none of the game's, or at a level or rarity that its tables lack, could be neither
// shown nor sailed: it is read as if it were not there.
std::vector<WeaponEquipmentData> Usable(std::vector<WeaponEquipmentData> weapons) {
    // The catalogue is fetched once for the whole pass and kept in the lambda. Only the list
    // passed by value shrinks; the prefs keep the dropped records until some caller stores the
    // filtered list.
    std::erase_if(weapons, [catalogue = CachedServices::Weapons()](const WeaponEquipmentData& weapon) {
        return !catalogue->IsCopyUsable(weapon);
    });
    return weapons;
}

std::vector<ArtifactEquipmentData> Usable(std::vector<ArtifactEquipmentData> artifacts) {
    std::erase_if(artifacts,
                  [catalogue = CachedServices::ArtifactsService()](const ArtifactEquipmentData& item) {
                      return !catalogue->IsCopyUsable(item);
                  });
    return artifacts;
}

template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more) {
    // The two arguments must be different vectors: inserting a vector's own range into itself is
    // undefined.
    list.insert(list.end(), more.begin(), more.end());
}

// A copy given twice would count twice: merging it once would remove it once and refund it twice.
template <class T>
bool HasRepeatedCopy(const std::vector<T>& items) {
    // Copies are told apart by UniqId, so two copies of the same item and rarity are no repeat,
    // while the same copy listed twice is.
    std::set<std::string> seen;
    for (const T& item : items) {
        if (!seen.insert(item.UniqId()).second) {
            return true;
        }
    }
    return false;
}

// In each ship's equipped list the merged copy takes the place of the first consumed one, and the other
// consumed copies go, so that no ship keeps a copy that is no longer owned.
template <class T, class Get, class Set>
void ReplaceConsumedInEquipped(const std::vector<T>& consumed, const T& merged, Get getEquipped,
                               Set setEquipped) {
    // With A, B and C consumed and M merged, a ship that carries A, X, B ends with M, X: A gives
    // its place to M, X stays and B is dropped. A rewritten list therefore holds at least the
    // merged copy and is never empty.
    for (const std::string& shipId : CachedServices::Tanks()->GetAllVehicleIds(false)) {
        std::vector<T> equipped = getEquipped(shipId);
        std::vector<T> rewritten;
        bool isReplaced = false;
        for (const T& item : equipped) {
            if (!Contains(consumed, item)) {
                rewritten.push_back(item);
            } else if (!isReplaced) {
                rewritten.push_back(merged);
                isReplaced = true;
            }
        }
        // Ships that carried none of the consumed copies are left unwritten.
        if (rewritten.size() != equipped.size() || isReplaced) {
            setEquipped(rewritten, shipId);
        }
    }
}

}  // namespace

std::vector<WeaponEquipmentData> EquipmentService::GetAllWeapons() const {
    return Usable(Prefs().GetAllWeapons());
}

// The weapons are one common pool, not split by ship, so a ship's share is found by matching each
// copy's item id against the ids in the ship's config. The same copy can turn up for several
// ships.
std::vector<WeaponEquipmentData> EquipmentService::GetAllWeaponsShip(const std::string& shipId) const {
    const auto weaponIds = CachedServices::Tanks()->GetTankConfig(shipId)->WeaponIds();
    std::vector<WeaponEquipmentData> weapons;
    std::ranges::copy_if(GetAllWeapons(), std::back_inserter(weapons),
                         [&](const WeaponEquipmentData& weapon) { return Contains(weaponIds, weapon.Id()); });
    return weapons;
}

void EquipmentService::AddWeapon(const WeaponEquipmentData& weapon) {
    ValidateWeaponId(weapon.Id());
    // The list comes through the filtered getter, so the store below also drops any stored record
    // that Usable rejects. The merge relies on the fresh read here: it stores its shortened list
    // first and then calls this method.
    auto weapons = GetAllWeapons();
    weapons.push_back(weapon);
    Prefs().SetAllWeapons(weapons);
}

// The batch is appended in its given order and stored with a single write.
void EquipmentService::AddWeapons(const std::vector<WeaponEquipmentData>& weapons) {
    ValidateCollection(weapons);
    auto all = GetAllWeapons();
    Append(all, weapons);
    Prefs().SetAllWeapons(all);
}

// Filtered like the owned list, so the result can be shorter than what the prefs hold for the
// ship. Code that rewrites equipped lists below reads the prefs directly instead.
std::vector<WeaponEquipmentData> EquipmentService::GetEquippedWeapons(const std::string& shipId) const {
    ValidateShipId(shipId);
    return Usable(Prefs().GetEquippedWeapons(shipId));
}

void EquipmentService::EquipWeapons(const std::vector<WeaponEquipmentData>& weapons,
                                    const std::string& shipId) {
    // As an empty list throws, a ship cannot be stripped of all its weapons through this method.
    ValidateCollection(weapons);
    ValidateShipId(shipId);
    Prefs().EquipWeapons(weapons, shipId);
}

std::vector<ArtifactEquipmentData> EquipmentService::GetAllArtifacts() const {
    return Usable(Prefs().GetAllArtifacts());
}

void EquipmentService::AddArtifact(const ArtifactEquipmentData& artifact) {
    ValidateArtifactId(artifact.Id());
    auto artifacts = GetAllArtifacts();
    artifacts.push_back(artifact);
    Prefs().SetAllArtifacts(artifacts);
}

// Same course as AddWeapons: read the filtered list, append, store once.
void EquipmentService::AddArtifacts(const std::vector<ArtifactEquipmentData>& artifacts) {
    ValidateCollection(artifacts);
    auto all = GetAllArtifacts();
    Append(all, artifacts);
    Prefs().SetAllArtifacts(all);
}

std::vector<ArtifactEquipmentData> EquipmentService::GetEquippedArtifacts(const std::string& shipId) const {
    ValidateShipId(shipId);
    return Usable(Prefs().GetEquippedArtifacts(shipId));
}

void EquipmentService::EquipArtifacts(const std::vector<ArtifactEquipmentData>& artifacts,
                                      const std::string& shipId) {
    // An empty list throws here too, so this call cannot clear a ship's artifacts.
    ValidateCollection(artifacts);
    ValidateShipId(shipId);
    Prefs().EquipArtifacts(artifacts, shipId);
}

// Skins are stored under each ship and returned as stored, without the Usable filter that weapons
// and artifacts pass through.
std::vector<SkinEquipmentData> EquipmentService::GetAllSkins(const std::string& shipId) const {
    ValidateShipId(shipId);
    return Prefs().GetAllSkins(shipId);
}

void EquipmentService::AddSkin(const SkinEquipmentData& skin, const std::string& shipId) {
    ValidateSkinId(skin.Id());
    ValidateShipId(shipId);
    // Both ids have been checked by now, so a bad one throws before the ship's list is read or
    // written.
    auto skins = Prefs().GetAllSkins(shipId);
    skins.push_back(skin);
    Prefs().SetAllSkins(skins, shipId);
}

void EquipmentService::AddSkins(const std::vector<SkinEquipmentData>& skins, const std::string& shipId) {
    ValidateCollection(skins);
    ValidateShipId(shipId);
    auto all = Prefs().GetAllSkins(shipId);
    Append(all, skins);
    Prefs().SetAllSkins(all, shipId);
}

std::optional<SkinEquipmentData> EquipmentService::GetEquippedSkin(const std::string& shipId) const {
    ValidateShipId(shipId);
    return Prefs().GetEquippedSkin(shipId);
}

void EquipmentService::EquipSkin(const SkinEquipmentData& skin, const std::string& shipId) {
    ValidateSkinId(skin.Id());
    ValidateShipId(shipId);
    Prefs().EquipSkin(skin, shipId);
}

// The size test comes first, so an empty list returns false before front() is read below. Nothing
// is changed here, which lets a screen ask freely before it offers the merge.
bool EquipmentMergeService::IsWeaponsMergeAvailable(const std::vector<WeaponEquipmentData>& weapons) const {
    if (static_cast<int>(weapons.size()) < RequiredEquipmentCount() || HasRepeatedCopy(weapons)) {
        return false;
    }
    const auto owned = CachedServices::EquipmentService()->GetAllWeapons();
    const WeaponEquipmentData& model = weapons.front();
    const auto catalogue = CachedServices::Weapons();
    return std::ranges::all_of(weapons, [&](const WeaponEquipmentData& weapon) {
        // Ownership is tested first. The owned list has passed Usable, so the catalogue is asked
        // about the highest rarity only for copies that it recognises.
        return Contains(owned, weapon) &&
               !catalogue->IsMaxRarityReached(weapon.Id(), weapon.GetWeaponRarity()) &&
               weapon.Id() == model.Id() && weapon.GetWeaponRarity() == model.GetWeaponRarity();
    });
}

bool EquipmentMergeService::IsArtifactsMergeAvailable(
    const std::vector<ArtifactEquipmentData>& artifacts) const {
    if (static_cast<int>(artifacts.size()) < RequiredEquipmentCount() || HasRepeatedCopy(artifacts)) {
        return false;
    }
    // Contains compares against the filtered list, so a stored artifact that the catalogue finds
    // unusable counts as not owned and cannot be merged.
    const auto owned = CachedServices::EquipmentService()->GetAllArtifacts();
    const ArtifactEquipmentData& model = artifacts.front();
    const auto catalogue = CachedServices::ArtifactsService();
    return std::ranges::all_of(artifacts, [&](const ArtifactEquipmentData& artifact) {
        return Contains(owned, artifact) &&
               !catalogue->IsMaxRarityReached(artifact.Id(), artifact.ArtifactRarity()) &&
               artifact.Id() == model.Id() && artifact.ArtifactRarity() == model.ArtifactRarity();
    });
}

bool EquipmentMergeService::TryMergeWeapons(const std::vector<WeaponEquipmentData>& weapons,
                                            std::optional<WeaponEquipmentData>& result) {
    // Cleared before the check, so that a refused merge never leaves an earlier result in the
    // caller's variable.
    result.reset();
    if (!IsWeaponsMergeAvailable(weapons)) {
        return false;
    }
    const WeaponEquipmentData& model = weapons.front();
    const WeaponRarity maxRarity = CachedServices::Weapons()->GetConfig(model.Id())->MaxRarity();
    // The new copy is made at the old rarity and level 1, then raised by one step. The check above
    // has already shown that the item has a rarity above this one.
    WeaponEquipmentData merged =
        EquipmentDataFactory::CreateWeaponEquipmentData(model.Id(), 1, model.GetWeaponRarity());
    merged.IncreaseRarity(maxRarity);

    // The merged copy starts again at level 1, so the coins put into all consumed copies are added
    // up here. For copies at levels 3, 1 and 2 that is the first two prices, nothing, and the
    // first price.
    int refund = 0;
    const auto upgrades = CachedServices::WeaponsUpgrade();
    for (const WeaponEquipmentData& weapon : weapons) {
        refund += upgrades->GetCoinsCountSpentOnUpgradeWeapon(weapon);
    }

    EquipmentPrefs& prefs = Prefs();
    auto owned = prefs.GetAllWeapons();
    // The consumed copies must be gone from the prefs before AddWeapon runs, because it reads the
    // owned list again and appends to it. Stored the other way round, this shortened list would
    // overwrite the new copy.
    std::erase_if(owned, [&](const WeaponEquipmentData& weapon) { return Contains(weapons, weapon); });
    prefs.SetAllWeapons(owned);
    CachedServices::EquipmentService()->AddWeapon(merged);
    // Done after the owned list is final, so that the equipped lists refer to the new copy only
    // once it is owned. The lists are read and written through the prefs directly, without the
    // usability filter.
    ReplaceConsumedInEquipped(
        weapons, merged, [&](const std::string& shipId) { return prefs.GetEquippedWeapons(shipId); },
        [&](const std::vector<WeaponEquipmentData>& list, const std::string& shipId) {
            prefs.EquipWeapons(list, shipId);
        });
    // Paid last, when the inventory is already stored.
    CachedServices::PlayerPrefs()->SoftCurrency().AddCurrency(
        refund, analytics::EventSourceTypes::MergeWeapons, true);
    result = merged;
    return true;
}

// The same steps as for weapons, except that artifacts are created without a level, so there are
// no upgrade coins to add up or give back.
bool EquipmentMergeService::TryMergeArtifacts(const std::vector<ArtifactEquipmentData>& artifacts,
                                              std::optional<ArtifactEquipmentData>& result) {
    result.reset();
    if (!IsArtifactsMergeAvailable(artifacts)) {
        return false;
    }
    const ArtifactEquipmentData& model = artifacts.front();
    const WeaponRarity maxRarity = CachedServices::ArtifactsService()->GetConfig(model.Id())->MaxRarity();
    ArtifactEquipmentData merged =
        EquipmentDataFactory::CreateArtifactEquipmentData(model.Id(), model.ArtifactRarity());
    merged.IncreaseRarity(maxRarity);

    EquipmentPrefs& prefs = Prefs();
    auto owned = prefs.GetAllArtifacts();
    std::erase_if(owned,
                  [&](const ArtifactEquipmentData& artifact) { return Contains(artifacts, artifact); });
    // Stored before AddArtifact, which reads the list again; otherwise the consumed copies would
    // still be in it.
    prefs.SetAllArtifacts(owned);
    CachedServices::EquipmentService()->AddArtifact(merged);
    ReplaceConsumedInEquipped(
        artifacts, merged, [&](const std::string& shipId) { return prefs.GetEquippedArtifacts(shipId); },
        [&](const std::vector<ArtifactEquipmentData>& list, const std::string& shipId) {
            prefs.EquipArtifacts(list, shipId);
        });
    result = merged;
    return true;
}

namespace {

// Prices are looked up by weapon id first and by rarity afterwards, so two weapons of equal rarity
// can cost different amounts.
const content::WeaponUpgradeCostConfigByRarity& CostsOf(const std::string& weaponId) {
    return CachedServices::ExternalGameSettingsService()->GetWeaponUpgradeCostContainer().GetConfigById(
        weaponId);
}

}  // namespace

bool WeaponsUpgradeService::IsAvailableToUpgrade(const WeaponEquipmentData& weapon) const {
    // The level cap is tested before the price, so no price is asked for a weapon that cannot rise
    // any further at its rarity.
    if (CachedServices::Weapons()->IsMaxLevelReached(weapon.GetWeaponRarity(), weapon.WeaponLevel())) {
        return false;
    }
    return CachedServices::PlayerPrefs()->SoftCurrency().IsEnoughCurrency(GetCoinsCountToLevelUp(weapon),
                                                                          false);
}

bool WeaponsUpgradeService::TryUpgradeWeapon(const WeaponEquipmentData& weapon,
                                             const std::string& /*shipId*/) {
    if (!IsAvailableToUpgrade(weapon)) {
        return false;
    }
    const auto catalogue = CachedServices::Weapons();
    // This is the catalogue's own check, not the helper at the top. It runs before any coins are
    // taken.
    catalogue->ValidateWeaponId(weapon.Id());
    WeaponEquipmentData raised = weapon;
    raised.IncreaseLevel(catalogue->GetMaxLevel(weapon.GetWeaponRarity()));
    // The price is asked for the copy as it was, not for the raised one, so the amount taken is
    // the amount that IsAvailableToUpgrade compared with the purse.
    CachedServices::PlayerPrefs()->SoftCurrency().TakeCurrency(GetCoinsCountToLevelUp(weapon));

    EquipmentPrefs& prefs = Prefs();
    auto owned = prefs.GetAllWeapons();
    // The old record is searched for with the already raised copy. This works only while equality
    // of two copies ignores their level.
    if (const auto found = std::ranges::find(owned, raised); found != owned.end()) {
        *found = raised;
        prefs.SetAllWeapons(owned);
    }
    // Every ship that carries this copy, not only the one named, so that no stale level is left to be
    // upgraded again over the owned record.
    for (const std::string& shipId : CachedServices::Tanks()->GetAllVehicleIds(false)) {
        auto equipped = prefs.GetEquippedWeapons(shipId);
        if (const auto found = std::ranges::find(equipped, raised); found != equipped.end()) {
            *found = raised;
            prefs.EquipWeapons(equipped, shipId);
        }
    }
    // Reported once the records are written, with the level reached and not the one left.
    analytics::DataObject data;
    data.Add("shell_id", raised.Id());
    data.Add("shell_lvl", raised.WeaponLevel());
    analytics::SendAnalyticsEvent("upgrade_shell", data);
    return true;
}

// The price table is chosen by level, not by the weapon's own rarity: the first of Common, Rare
// and Epic whose highest level is not below the current one, else Legendary. If those caps were 5,
// 10 and 15, level 7 would be priced by Rare and level 16 by Legendary. The array must stay in
// rising order for this to hold.
int WeaponsUpgradeService::GetCoinsCountToLevelUp(const WeaponEquipmentData& weapon) const {
    const auto& costs = CostsOf(weapon.Id());
    const int level = weapon.WeaponLevel();
    const auto catalogue = CachedServices::Weapons();
    const std::array lists{WeaponRarity::Common, WeaponRarity::Rare, WeaponRarity::Epic};
    const auto list = std::ranges::find_if(
        lists, [&](WeaponRarity rarity) { return level <= catalogue->GetMaxLevel(rarity); });
    return costs.GetConfigByRarity(list == lists.end() ? WeaponRarity::Legendary : *list)
        .GetUpgradePrice(level);
}

// A weapon at level 4 has taken three steps, so the first three prices are summed. Level 1 or
// lower gives 0, and a level beyond the list stops at its end: with two prices, level 9 still sums
// two.
int WeaponsUpgradeService::GetCoinsCountSpentOnUpgradeWeapon(const WeaponEquipmentData& weapon) const {
    const std::vector<int> prices = CostsOf(weapon.Id()).GetAllCostsForLevels();
    const int steps = std::clamp(weapon.WeaponLevel() - 1, 0, static_cast<int>(prices.size()));
    int spent = 0;
    for (int i = 0; i < steps; ++i) {
        spent += prices[i];
    }
    return spent;
}

// Keeps the order and length of the input and carries over only the id and level; an empty input
// gives an empty result.
std::vector<WeaponProgressData> WeaponsUpgradeService::GetWeaponsProgressData(
    const std::vector<WeaponEquipmentData>& weapons) const {
    std::vector<WeaponProgressData> progress;
    std::ranges::transform(weapons, std::back_inserter(progress), [](const WeaponEquipmentData& weapon) {
        return WeaponProgressData{weapon.Id(), weapon.WeaponLevel()};
    });
    return progress;
}

}  // namespace game::meta
