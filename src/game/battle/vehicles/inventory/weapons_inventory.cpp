/*
 * Keeps a vehicle's weapons and decides which one fires next. Initialize clones the given weapons
 * into the common list, and supply boxes add to a second list; a selection looks a weapon up there
 * by id and index, stores the match with its template and raises OnWeaponSelected. Refresh drops a
 * used box weapon, and in the cooldown inventory it also moves the counts on before it picks
 * again. Indices are renewed when a list changes, because lookups throw on a slot without one. A
 * container finds the inventory for a type.
 */
#include "game/battle/vehicles/inventory/weapons_inventory.h"

#include <algorithm>
#include <climits>

#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_data.h"

namespace game::vehicles {

namespace {

// The index is half of the key that SelectFrom matches on, so this has to run after a list
// changes. Removing the first of three slots turns the indices 1 and 2 into 0 and 1.
void CacheIndices(InventoryWeapons& list) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[i]) {
            list[i]->CacheIndex(i);
        }
    }
}

// Indices and cooldowns are set on the clones, so the slots in allWeapons get neither from this
// inventory. Entries must not be null, as each one is dereferenced.
InventoryWeapons CloneAll(const InventoryWeapons& weapons) {
    InventoryWeapons clones;
    clones.reserve(weapons.size());
    for (const auto& weapon : weapons) {
        clones.push_back(weapon->Clone());
    }
    return clones;
}

// Null for an empty list. The caller holds the entry across a selection, which may drop the list's last
// owner.
std::shared_ptr<InventoryWeapon> RandomEntry(const InventoryWeapons& list) {
    return list.empty() ? nullptr : list[engine::Random().Range(0, static_cast<int>(list.size()))];
}

bool Holds(const InventoryWeapons& list, const InventoryWeapon* weapon) {
    return std::ranges::any_of(list, [weapon](const auto& entry) { return entry.get() == weapon; });
}

}  // namespace

void BaseWeaponsInventory::Initialize(InventoryWeapons weapons) {
    allWeapons = std::move(weapons);
    if (allWeapons.empty()) {
        throw VehicleInventoryException("Weapons list is null or empty");
    }
    // Virtual: the cooldown inventory adds its counts here, which must be done before the first
    // selection asks what is ready.
    ConfigureWeapons();
    if (CurrentInventory().empty()) {
        throw VehicleInventoryException("Inventory weapons data is null or empty");
    }
    SelectCurrentWeapon();
}

void BaseWeaponsInventory::ConfigureWeapons() {
    commonWeapons = CloneAll(allWeapons);
    currentInventory = &commonWeapons;
    CacheIndices(commonWeapons);
}

InventoryWeapons BaseWeaponsInventory::CurrentAvailableWeapons() const {
    InventoryWeapons available;
    // Callers rely on this order: front() is the ready common weapon with the lowest index, if one
    // is ready, and back() is the box weapon added last, if a ready one is held.
    for (const InventoryWeapons* list : {&commonWeapons, &boxWeapons}) {
        for (const auto& weapon : *list) {
            if (weapon && weapon->IsAvailableToUse()) {
                available.push_back(weapon);
            }
        }
    }
    return available;
}

const weapons::Weapon* BaseWeaponsInventory::SelectedWeapon() const {
    return selectedTemplate ? &selectedTemplate.Prototype() : nullptr;
}

int BaseWeaponsInventory::SelectedWeaponLevel() const {
    return selected ? selected->Data()->currentLevel : INT_MIN;
}

WeaponRarity BaseWeaponsInventory::SelectedWeaponRarity() const {
    return selected ? selected->Data()->rarity : WeaponRarity::Common;
}

std::optional<float> BaseWeaponsInventory::SelectedWeaponDamageMultiplier() const {
    return selected ? selected->Data()->damageMultiplier : std::nullopt;
}

std::shared_ptr<InventoryWeapon> BaseWeaponsInventory::SelectFrom(const InventoryWeapons& list,
                                                                  const InventoryWeapon* weapon) {
    currentInventory = &list;
    if (!weapon) {
        return nullptr;
    }
    for (const auto& entry : list) {
        if (!entry) {
            continue;
        }
        if (!entry->CachedIndex() || !weapon->CachedIndex()) {
            throw VehicleInventoryException("Index is not cached");
        }
        // Matching by id and index instead of by address lets another vehicle's slot stand for
        // this one's. Two slots with the same id, at 0 and 2, stay distinct.
        if (entry->Id() == weapon->Id() && *entry->CachedIndex() == *weapon->CachedIndex()) {
            return entry;
        }
    }
    return nullptr;
}

void BaseWeaponsInventory::Select(std::shared_ptr<InventoryWeapon> match) {
    selected = std::move(match);
    // Both fields change before the event, so a listener sees a slot and a template that agree.
    selectedTemplate =
        selected ? selected->Data()->assets->gameplayWeaponTemplate : engine::Template<weapons::Weapon>();
    OnWeaponSelected.Raise(*this);
}

// A box weapon and a common one may have the same id at the same index: a supply box may hold a weapon that
// the ship carries but cannot fire yet. Each is looked for among its own kind first, so that a box weapon
// never selects a common slot that is still cooling down.
void BaseWeaponsInventory::SelectWeapon(const InventoryWeapon* weapon) {
    const bool isBox = weapon && weapon->IsBox();
    std::shared_ptr<InventoryWeapon> match = SelectFrom(isBox ? boxWeapons : commonWeapons, weapon);
    if (!match) {
        match = SelectFrom(isBox ? commonWeapons : boxWeapons, weapon);
    }
    if (!match) {
        // The selection is cleared, and listeners are told, before the throw. The message still
        // reads the weapon afterwards, so the caller must keep it alive past the old selection.
        Select(nullptr);
        throw VehicleInventoryException(engine::Format("Inventory does not contain selected weapon ({0})",
                                                       weapon ? weapon->ToString() : std::string()));
    }
    Select(std::move(match));
}

void BaseWeaponsInventory::SelectOnlyFrom(const InventoryWeapons& list, std::string_view missing,
                                          const InventoryWeapon* weapon) {
    std::shared_ptr<InventoryWeapon> match = SelectFrom(list, weapon);
    // Taken before the move, which leaves match null.
    const bool found = match != nullptr;
    Select(std::move(match));
    if (!found) {
        throw VehicleInventoryException(engine::Format(missing, weapon ? weapon->ToString() : std::string()));
    }
}

void BaseWeaponsInventory::SelectCommonWeapon(const InventoryWeapon* weapon) {
    SelectOnlyFrom(commonWeapons, "Common inventory does not contain selected weapon ({0})", weapon);
}

void BaseWeaponsInventory::SelectBoxWeapon(const InventoryWeapon* weapon) {
    SelectOnlyFrom(boxWeapons, "Box inventory does not contain selected weapon ({0})", weapon);
}

void BaseWeaponsInventory::SelectCurrentWeapon() {
    SkipWaitWhenNothingIsReady();
    const InventoryWeapons available = CurrentAvailableWeapons();
    // Hold the entry across the call: the selection may drop the list's last owner.
    const std::shared_ptr<InventoryWeapon> first = available.empty() ? nullptr : available.front();
    SelectWeapon(first.get());
}

void BaseWeaponsInventory::SelectNextWeaponRandom() {
    SkipWaitWhenNothingIsReady();
    const InventoryWeapons available = CurrentAvailableWeapons();
    SelectWeapon(RandomEntry(available).get());
}

void BaseWeaponsInventory::SelectNextWeaponLast() {
    const InventoryWeapons available = CurrentAvailableWeapons();
    const std::shared_ptr<InventoryWeapon> last = available.empty() ? nullptr : available.back();
    SelectWeapon(last.get());
}

void BaseWeaponsInventory::SelectCurrent() {
    SelectCommonWeapon(RandomEntry(commonWeapons).get());
}

void BaseWeaponsInventory::SelectBox() {
    SelectBoxWeapon(RandomEntry(boxWeapons).get());
}

void BaseWeaponsInventory::AddBoxWeapons() {
    if (const std::shared_ptr<InventoryWeapon> source = RandomEntry(allWeapons)) {
        // Marked as a box weapon and given no cooldown, so it is ready at once. It shares the data
        // of its source, and with it the level and the rarity.
        AddBoxWeapons({std::make_shared<InventoryWeapon>(source->Data(), true, GameMode::Common)});
    }
}

void BaseWeaponsInventory::AddBoxWeapons(const InventoryWeapons& weapons) {
    boxWeapons.insert(boxWeapons.end(), weapons.begin(), weapons.end());
    CacheIndices(boxWeapons);
    OnBoxWeaponsAdded.Raise(weapons);
}

void BaseWeaponsInventory::EraseBoxWeapons(const InventoryWeapons& weapons) {
    // Compares addresses, not ids, so another box weapon with the same id stays.
    std::erase_if(boxWeapons, [&](const auto& entry) { return Holds(weapons, entry.get()); });
    CacheIndices(boxWeapons);
}

void BaseWeaponsInventory::RemoveBoxWeapons(const InventoryWeapons& weapons) {
    EraseBoxWeapons(weapons);
    OnBoxWeaponsRemoved.Raise(weapons);
}

// The garage lets a ship carry only weapons that wait, which would leave it a turn with nothing to fire (at
// its first turn, or after it fired each in turn) and stop the battle. Such a ship instead waits no longer
// than its nearest weapon: every count goes down together until that one is ready.
void BaseWeaponsInventory::SkipWaitWhenNothingIsReady() {
    // A slot without a count is always ready, so holding one such box weapon leaves the waits as
    // they are.
    if (!CurrentAvailableWeapons().empty()) {
        return;
    }
    std::optional<int> wait;
    for (const auto& weapon : commonWeapons) {
        if (weapon->Cooldown()) {
            wait = std::min(wait.value_or(INT_MAX), weapon->CurrentCooldown());
        }
    }
    for (const auto& weapon : commonWeapons) {
        // Counts of 3, 5 and 4 become 0, 2 and 1, which keeps their differences. An empty optional
        // is never greater than 0, so *wait is read only when it holds a value.
        if (weapon->Cooldown() && wait > 0) {
            weapon->ReduceCooldown(*wait);
        }
    }
}

bool BaseWeaponsInventory::IsBoxWeaponSelected() const {
    return selected && Holds(boxWeapons, selected.get());
}

void StaticInventory::Refresh() {
    if (CurrentBoxWeapons().empty() || !IsBoxWeaponSelected()) {
        return;
    }
    // Until SelectNextWeaponRandom runs, the selection still owns the erased slot, and listeners
    // of OnRefreshed see it as the selected one.
    EraseBoxWeapons({SelectedInventoryWeapon()});
    OnRefreshed.Raise(*this);
    SelectNextWeaponRandom();
}

void CooldownInventory::ConfigureWeapons() {
    BaseWeaponsInventory::ConfigureWeapons();
    for (const auto& weapon : CurrentCommonWeapons()) {
        // The clones exist only after the base call, and each count begins at its start cooldown.
        weapon->EnableCooldown();
    }
}

void CooldownInventory::Refresh() {
    if (!CurrentBoxWeapons().empty() && IsBoxWeaponSelected()) {
        RemoveBoxWeapons({SelectedInventoryWeapon()});
    }
    for (const auto& weapon : CurrentCommonWeapons()) {
        // Lowered before the reset below, so that the weapon just fired gets its full wait. With
        // counts of 0 (fired, shot cooldown 3) and 2, the turn ends at 3 and 1; the other order
        // would give 2 and 1.
        weapon->TryReduceCooldown();
    }
    const std::shared_ptr<InventoryWeapon> selectedWeapon = SelectedInventoryWeapon();
    if (selectedWeapon && !selectedWeapon->IsBox()) {
        // Throws if the count is still above 0 after the reduction; a weapon selected while ready
        // has none left.
        selectedWeapon->ResetCooldown();
    }
    SkipWaitWhenNothingIsReady();
    OnRefreshed.Raise(*this);
    // A common weapon that is ready again, through a shot cooldown of 0 or the skip above, stays
    // selected and raises no new OnWeaponSelected. A box weapon without a count still reads as
    // ready, so it needs a test of its own.
    if (!selectedWeapon || !selectedWeapon->IsAvailableToUse() || selectedWeapon->IsBox()) {
        SelectCurrentWeapon();
    }
}

void StaticInventory::Describe(engine::Schema<StaticInventory>&) {}
void CooldownInventory::Describe(engine::Schema<CooldownInventory>&) {}

void WeaponsInventoriesContainer::WeaponsInventoryByType::Describe(
    engine::Schema<WeaponsInventoryByType>& schema) {
    schema.Field("type", &WeaponsInventoryByType::type)
        .Field("inventory", &WeaponsInventoryByType::inventory);
}

void WeaponsInventoriesContainer::Describe(engine::Schema<WeaponsInventoriesContainer>& schema) {
    schema.Field("inventories", &WeaponsInventoriesContainer::inventories);
}

BaseWeaponsInventory* WeaponsInventoriesContainer::TryGetInventoryByType(InventoryType type) const {
    BaseWeaponsInventory* found = nullptr;
    for (const WeaponsInventoryByType& entry : inventories) {
        if (entry.type == type) {
            found = entry.inventory.Get();
        }
    }
    return found;
}

BaseWeaponsInventory& WeaponsInventoriesContainer::GetInventoryByType(InventoryType type) const {
    BaseWeaponsInventory* found = TryGetInventoryByType(type);
    if (!found) {
        throw VehicleInventoryException(
            engine::Format("There is no inventory with type : {0}", engine::EnumName(type)));
    }
    return *found;
}

}  // namespace game::vehicles
