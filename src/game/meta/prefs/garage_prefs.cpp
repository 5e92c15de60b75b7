/*
 * Stores the player's garage: tanks, weapons, equipment, experience books and the marks for new
 * tanks. Each class is a thin layer over framework::CustomPlayerPrefs that builds a key, usually
 * from a root and an id, and checks values before writing them. Counters are changed by reading
 * the stored number, computing the new one and writing it back, with no lock around the steps.
 * Lists are read and replaced as a whole. Broken rules throw PlayerPrefsException before the
 * write, so the stored value stays as it was.
 */
#include "game/meta/prefs/garage_prefs.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "framework/custom_player_prefs.h"
#include "framework/util/collections.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/prefs/player_prefs_keys.h"

namespace game::meta {
namespace {

using Prefs = framework::CustomPlayerPrefs;

// The lowest level that may be written. It limits the setters only; the getters return what is
// stored without checking it.
constexpr int MinTankLevel = 1;
constexpr int MinWeaponLevel = 1;

std::string Key(std::string_view root) {
    return PlayerPrefsHelper::GetFinalKey(root);
}
// Adds an id to the root so that each tank, ship or card type has a value of its own under the
// same root.
std::string Key(std::string_view root, std::string_view id) {
    return PlayerPrefsHelper::GetFinalKey(root, id);
}

}  // namespace

// Takes the upper limits for experience and promotion as they are given. The experience limit must
// not be negative, because std::clamp needs its upper bound to be no less than its lower bound of
// 0.
TankPrefs::TankPrefs(int maxTankExperience, int maxTankPromotion)
    : maxTankExperience(maxTankExperience), maxTankPromotion(maxTankPromotion) {}

// The caller supplies the fallback id, so this class needs no knowledge of which tank a new player
// starts with.
std::string TankPrefs::GetCurrentTankId(std::string_view defaultId) const {
    return Prefs::GetString(Key(PlayerPrefsKeys::CurrentTankId), defaultId);
}

void TankPrefs::SetCurrentTankId(std::string_view tankId) {
    Prefs::SetString(Key(PlayerPrefsKeys::CurrentTankId), tankId);
}

// The chosen skin is kept per tank, so switching tanks does not lose the choice made for another
// one.
std::string TankPrefs::GetTankCurrentSkinId(std::string_view tankId, std::string_view defaultSkinId) const {
    return Prefs::GetString(Key(PlayerPrefsKeys::TankCurrentSkin, tankId), defaultSkinId);
}

void TankPrefs::SetTankCurrentSkinId(std::string_view tankId, std::string_view skinId) {
    Prefs::SetString(Key(PlayerPrefsKeys::TankCurrentSkin, tankId), skinId);
}

int TankPrefs::GetTankLevel(std::string_view tankId) const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::TankLevel, tankId));
}

// Checks the lower bound only. No maximum is known here, so the caller has to stop at the last
// level.
void TankPrefs::SetTankLevel(std::string_view tankId, int tankLevel) {
    if (tankLevel < MinTankLevel) {
        throw PlayerPrefsException(
            engine::Format("Tank level ({0}) cannot be less than min tank level ({1}). Id: {2}", tankLevel,
                           MinTankLevel, tankId));
    }
    Prefs::SetInt(Key(PlayerPrefsKeys::TankLevel, tankId), tankLevel);
}

// Goes through SetTankLevel(), so the minimum applies here too: a stored 0 becomes 1 and is
// accepted. Setting a level directly does not run the callback.
void TankPrefs::IncreaseTankLevel(std::string_view tankId) {
    SetTankLevel(tankId, GetTankLevel(tankId) + 1);
    // The callback is optional. It runs after the write, so it can already read the new level.
    if (onLevelIncreased) {
        onLevelIncreased();
    }
}

int TankPrefs::GetTankCardsCount(std::string_view tankId) const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::TankCards, tankId));
}

void TankPrefs::AddTankCards(std::string_view tankId, int count) {
    // The total stops at the largest int instead of wrapping to a negative count.
    Prefs::SetInt(Key(PlayerPrefsKeys::TankCards, tankId),
                  engine::SaturatingAdd(GetTankCardsCount(tankId), count));
}

void TankPrefs::ReduceTankCards(std::string_view tankId, int count) {
    const int cards = GetTankCardsCount(tankId);
    // Spending every card is allowed: 5 reduced by 5 stores 0, while 5 reduced by 7 throws and
    // leaves 5.
    if (cards - count < 0) {
        throw PlayerPrefsException(
            engine::Format("Tank cards (was {0}, reduced by {1}) cannot become less than zero. Id: {2}",
                           cards, count, tankId));
    }
    Prefs::SetInt(Key(PlayerPrefsKeys::TankCards, tankId), cards - count);
}

// A total over all tanks under one key. IncreaseTankLevel() does not raise it, so the code that
// performs an upgrade has to call both.
void TankPrefs::IncreaseAllTanksUpgradeCount() {
    Prefs::SetInt(Key(PlayerPrefsKeys::TanksUpgradeCount), GetAllTanksUpgradeCount() + 1);
}

int TankPrefs::GetAllTanksUpgradeCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::TanksUpgradeCount));
}

int TankPrefs::GetTankExperience(std::string_view tankId) const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::TankExperience, tankId));
}

void TankPrefs::AddTankExperience(std::string_view tankId, int experience) {
    if (experience < 0) {
        throw PlayerPrefsException(engine::Format("Invalid experience to add: {0}", experience));
    }
    // Added in long long, because the sum of two ints could overflow before it is limited.
    const long long sum = static_cast<long long>(GetTankExperience(tankId)) + experience;
    // Experience past the limit is dropped, not carried over: with a limit of 1000, a stored 950
    // plus 100 makes 1050 and 1000 is stored. Neither level nor promotion changes here.
    Prefs::SetInt(Key(PlayerPrefsKeys::TankExperience, tankId),
                  static_cast<int>(std::clamp<long long>(sum, 0, maxTankExperience)));
}

int TankPrefs::GetTankPromotion(std::string_view tankId) const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::TankPromotion, tankId));
}

void TankPrefs::SetTankPromotion(std::string_view tankId, int tankPromotion) {
    // Both ends are valid: with a maximum of 5, the values 0 to 5 are accepted, while -1 and 6
    // throw.
    if (tankPromotion < 0 || tankPromotion > maxTankPromotion) {
        throw PlayerPrefsException(
            engine::Format("Tank promotion ({0}) is invalid. Tank id: {1}", tankPromotion, tankId));
    }
    Prefs::SetInt(Key(PlayerPrefsKeys::TankPromotion, tankId), tankPromotion);
}

void TankPrefs::IncreaseTankPromotion(std::string_view tankId) {
    // At the maximum this throws, so nothing is written and the callback below does not run.
    // Callers should make sure that a further promotion exists.
    SetTankPromotion(tankId, GetTankPromotion(tankId) + 1);
    if (onPromotionIncreased) {
        onPromotionIncreased();
    }
}

bool TankPrefs::IsTankDefaultEquipped(std::string_view tankId) const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::TankEquipped, tankId));
}

// One-way within this class: the mark that the default equipment was given can be set but not
// taken back.
void TankPrefs::SetTankDefaultEquipped(std::string_view tankId) {
    Prefs::SetBool(Key(PlayerPrefsKeys::TankEquipped, tankId), true);
}

// Adds the tank at the end, so tanks come out in the order in which they were unlocked. A tank
// already waiting keeps its place and nothing is written.
void TankPrefs::QueueUnlockedTank(std::string_view tankId) {
    auto queue = Prefs::GetObjectValue<std::vector<std::string>>(Key(PlayerPrefsKeys::UnlockedTanks));
    if (!framework::Contains(queue, tankId)) {
        queue.emplace_back(tankId);
        Prefs::SetObjectValue(Key(PlayerPrefsKeys::UnlockedTanks), queue);
    }
}

void TankPrefs::UnqueueUnlockedTank(std::string_view tankId) {
    auto queue = Prefs::GetObjectValue<std::vector<std::string>>(Key(PlayerPrefsKeys::UnlockedTanks));
    // Searches the whole queue, so a tank can leave before its turn. Erasing one match is enough,
    // since QueueUnlockedTank() adds no duplicates.
    if (const auto found = std::ranges::find(queue, tankId); found != queue.end()) {
        queue.erase(found);
    }
    // Writes the list even when it has become empty, so the key remains after the last tank has
    // left.
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::UnlockedTanks), queue);
}

// Looks at the front tank without removing it. Repeated calls give the same tank until
// UnqueueUnlockedTank() is called for it.
std::optional<std::string> TankPrefs::TryGetNextQueuedUnlockedTank() const {
    const std::string key = Key(PlayerPrefsKeys::UnlockedTanks);
    if (!Prefs::HasKey(key)) {
        return std::nullopt;
    }
    const auto queue = Prefs::GetObjectValue<std::vector<std::string>>(key);
    // An existing key does not mean that a tank is waiting, and front() on an empty vector would
    // be undefined behaviour.
    if (queue.empty()) {
        return std::nullopt;
    }
    return queue.front();
}

std::vector<std::string> TankPrefs::GetTankInstalledWeapons(std::string_view tankId) const {
    return Prefs::GetObjectValue<std::vector<std::string>>(
        Key(PlayerPrefsKeys::TankInstalledWeapons, tankId));
}

// Replaces the tank's earlier list entirely. To add one weapon, read the list with
// GetTankInstalledWeapons(), extend it and pass all of it back.
void TankPrefs::SetTankInstalledWeapons(std::string_view tankId,
                                        const std::vector<std::string>& availableWeapons) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::TankInstalledWeapons, tankId), availableWeapons);
}

// Uses the bare key name instead of Key(), and the setter does the same; the two must stay alike
// or the setting would not be read back.
bool WeaponPrefs::IsFriendlyFireEnabled() const {
    return Prefs::GetBool(PlayerPrefsKeys::WeaponsEnableFriendlyFire);
}

void WeaponPrefs::SetFriendlyFireEnabled(bool value) {
    Prefs::SetBool(PlayerPrefsKeys::WeaponsEnableFriendlyFire, value);
}

// A weapon has a separate level on each tank, because both ids form the key: tank "a" and weapon
// "b" give the id "a_b". SetWeaponLevel() builds the same text, so a change of the separator or
// the order must be made in both and would leave stored levels behind.
int WeaponPrefs::GetWeaponLevel(std::string_view tankId, std::string_view weaponId) const {
    return Prefs::GetInt(
        Key(PlayerPrefsKeys::WeaponLevel, std::string(tankId) + "_" + std::string(weaponId)));
}

void WeaponPrefs::SetWeaponLevel(std::string_view tankId, std::string_view weaponId, int weaponLevel) {
    if (weaponLevel < MinWeaponLevel) {
        throw PlayerPrefsException(
            engine::Format("Weapon level ({0}) cannot be less than min weapon level ({1}). Id: {2}",
                           weaponLevel, MinWeaponLevel, weaponId));
    }
    Prefs::SetInt(Key(PlayerPrefsKeys::WeaponLevel, std::string(tankId) + "_" + std::string(weaponId)),
                  weaponLevel);
}

// Raises the level on this tank alone. It neither takes cards nor raises the count of all weapon
// upgrades; those are separate calls.
void WeaponPrefs::IncreaseWeaponLevel(std::string_view tankId, std::string_view weaponId) {
    SetWeaponLevel(tankId, weaponId, GetWeaponLevel(tankId, weaponId) + 1);
}

// Cards are counted by card type and not by tank, so all tanks draw on the same stock.
int WeaponPrefs::GetCardsCount(std::string_view weaponCardType) const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::WeaponCards, weaponCardType));
}

void WeaponPrefs::AddWeaponCards(std::string_view weaponCardType, int amount,
                                 analytics::EventSourceTypes /*eventSource*/) {
    Prefs::SetInt(Key(PlayerPrefsKeys::WeaponCards, weaponCardType),
                  engine::SaturatingAdd(GetCardsCount(weaponCardType), amount));
}

void WeaponPrefs::ReduceWeaponCards(std::string_view weaponCardType, int amount) {
    const int cards = GetCardsCount(weaponCardType);
    // Tested before the write, so a reduction that is too large leaves the stock whole: 4 reduced
    // by 6 throws and 4 remain.
    if (cards - amount < 0) {
        throw PlayerPrefsException(
            engine::Format("Weapon cards (was {0}, reduced by {1}) cannot become less than zero. Id: {2}",
                           cards, amount, weaponCardType));
    }
    Prefs::SetInt(Key(PlayerPrefsKeys::WeaponCards, weaponCardType), cards - amount);
}

void WeaponPrefs::IncreaseAllWeaponsUpgradeCount() {
    Prefs::SetInt(Key(PlayerPrefsKeys::WeaponsUpgradeCount), GetAllWeaponsUpgradeCount() + 1);
}

int WeaponPrefs::GetAllWeaponsUpgradeCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::WeaponsUpgradeCount));
}

// The list of all weapons is shared by all ships, while the equipped ones are kept per ship. The
// lists are stored independently, so changing one does not update the other.
std::vector<WeaponEquipmentData> EquipmentPrefs::GetAllWeapons() const {
    return Prefs::GetObjectValue<std::vector<WeaponEquipmentData>>(Key(PlayerPrefsKeys::AllWeapons));
}

void EquipmentPrefs::SetAllWeapons(const std::vector<WeaponEquipmentData>& weapons) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::AllWeapons), weapons);
}

std::vector<WeaponEquipmentData> EquipmentPrefs::GetEquippedWeapons(std::string_view shipId) const {
    return Prefs::GetObjectValue<std::vector<WeaponEquipmentData>>(
        Key(PlayerPrefsKeys::EquippedWeapons, shipId));
}

// Replaces the ship's whole set, and an empty vector takes everything off. Whether the weapons
// appear in GetAllWeapons() is not checked here.
void EquipmentPrefs::EquipWeapons(const std::vector<WeaponEquipmentData>& weapons, std::string_view shipId) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::EquippedWeapons, shipId), weapons);
}

std::vector<ArtifactEquipmentData> EquipmentPrefs::GetAllArtifacts() const {
    return Prefs::GetObjectValue<std::vector<ArtifactEquipmentData>>(Key(PlayerPrefsKeys::AllArtifacts));
}

void EquipmentPrefs::SetAllArtifacts(const std::vector<ArtifactEquipmentData>& artifacts) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::AllArtifacts), artifacts);
}

// Artifacts follow the same split as weapons: one common list of all, and one equipped list per
// ship.
std::vector<ArtifactEquipmentData> EquipmentPrefs::GetEquippedArtifacts(std::string_view shipId) const {
    return Prefs::GetObjectValue<std::vector<ArtifactEquipmentData>>(
        Key(PlayerPrefsKeys::EquippedArtifacts, shipId));
}

void EquipmentPrefs::EquipArtifacts(const std::vector<ArtifactEquipmentData>& artifacts,
                                    std::string_view shipId) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::EquippedArtifacts, shipId), artifacts);
}

// Unlike weapons and artifacts, the full list of skins is also kept per ship.
std::vector<SkinEquipmentData> EquipmentPrefs::GetAllSkins(std::string_view shipId) const {
    return Prefs::GetObjectValue<std::vector<SkinEquipmentData>>(Key(PlayerPrefsKeys::AllSkins, shipId));
}

void EquipmentPrefs::SetAllSkins(const std::vector<SkinEquipmentData>& skins, std::string_view shipId) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::AllSkins, shipId), skins);
}

// The result is optional because a ship may have no equipped skin, so callers must check it before
// use.
std::optional<SkinEquipmentData> EquipmentPrefs::GetEquippedSkin(std::string_view shipId) const {
    return Prefs::GetObjectValue<std::optional<SkinEquipmentData>>(
        Key(PlayerPrefsKeys::EquippedSkin, shipId));
}

void EquipmentPrefs::EquipSkin(const SkinEquipmentData& skin, std::string_view shipId) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::EquippedSkin, shipId), skin);
}

namespace {

// Builds the key from the enumerator's name and not its number. Reordering the enum keeps the
// counts, while renaming an enumerator would leave its stored count behind.
std::string BooksKey(ExperienceBookType bookType) {
    return Key(PlayerPrefsKeys::ExperienceBookCount, engine::EnumName(bookType));
}

}  // namespace

void ExperienceBookPrefs::AddBooks(ExperienceBookType bookType, int count) {
    // Zero is refused as well as a negative count, so the smallest addition is 1.
    if (count <= 0) {
        throw PlayerPrefsException(engine::Format("Can't add negative experience books. Count: {0}", count));
    }
    Prefs::SetInt(BooksKey(bookType), engine::SaturatingAdd(GetBooksCount(bookType), count));
}

int ExperienceBookPrefs::GetBooksCount(ExperienceBookType bookType) const {
    return Prefs::GetInt(BooksKey(bookType));
}

void ExperienceBookPrefs::TakeBooks(ExperienceBookType bookType, int count) {
    const int balance = GetBooksCount(bookType);
    // Taking the whole balance is allowed: 3 of 3 leaves 0, while 4 of 3 throws and the balance
    // stays at 3.
    if (balance < count) {
        throw PlayerPrefsException(engine::Format(
            "Can't take more books than on balance. Taking: {0}, balance: {1}", count, balance));
    }
    Prefs::SetInt(BooksKey(bookType), balance - count);
}

void TankSelectionScreenPrefs::MarkTankAsNew(std::string_view tankId) {
    Prefs::SetBool(Key(PlayerPrefsKeys::NewTankMark, tankId), true);
}

void TankSelectionScreenPrefs::UnmarkTankAsNew(std::string_view tankId) {
    // Stores false instead of deleting the key, so the key stays in place after the mark is
    // removed. Unmarking a tank that was never marked is harmless.
    Prefs::SetBool(Key(PlayerPrefsKeys::NewTankMark, tankId), false);
}

bool TankSelectionScreenPrefs::IsTankMarkedAsNew(std::string_view tankId) const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::NewTankMark, tankId));
}

}  // namespace game::meta
