#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/vehicles/inventory/inventory_weapon.h"
#include "game/meta/garage/vehicle_config.h"

namespace game::weapons {
class Weapon;
}

namespace game::vehicles {

// Slots are shared with the battle screen's cells, which keep the slot that they show.
using InventoryWeapons = std::vector<std::shared_ptr<InventoryWeapon>>;

// The numbers that every inventory shares.
namespace InventoryConstants = meta::InventoryConstants;

// The weapons that a vehicle brought from the garage (its common weapons), those it picked up from supply
// boxes, and the one selected for the next shot. Failures are VehicleInventoryExceptions.
class BaseWeaponsInventory : public engine::Component {
public:
    // On every selection, even of the same weapon or of none.
    engine::Event<BaseWeaponsInventory&> OnWeaponSelected;
    engine::Event<BaseWeaponsInventory&> OnRefreshed;
    engine::Event<const InventoryWeapons&> OnBoxWeaponsAdded;
    engine::Event<const InventoryWeapons&> OnBoxWeaponsRemoved;

    void Initialize(InventoryWeapons weapons);
    // At the end of its team's turn.
    virtual void Refresh() = 0;

    const InventoryWeapons& AllWeapons() const { return allWeapons; }
    const InventoryWeapons& CurrentCommonWeapons() const { return commonWeapons; }
    const InventoryWeapons& CurrentBoxWeapons() const { return boxWeapons; }
    // The list in which the last selection was looked for.
    const InventoryWeapons& CurrentInventory() const { return *currentInventory; }
    // Those that can fire now, the common ones first.
    InventoryWeapons CurrentAvailableWeapons() const;

    const std::shared_ptr<InventoryWeapon>& SelectedInventoryWeapon() const { return selected; }
    // Empty when nothing is selected.
    const engine::Template<weapons::Weapon>& SelectedWeaponTemplate() const { return selectedTemplate; }
    // The selected template's weapon; null when nothing is selected.
    const weapons::Weapon* SelectedWeapon() const;
    int SelectedWeaponLevel() const;
    WeaponRarity SelectedWeaponRarity() const;
    std::optional<float> SelectedWeaponDamageMultiplier() const;

    // The weapon may be another vehicle's. Without a match these clear the selection, and then throw.
    // SelectWeapon looks among the entries of the weapon's own kind, box or common, before the others.
    void SelectWeapon(const InventoryWeapon* weapon);
    void SelectCommonWeapon(const InventoryWeapon* weapon);
    void SelectBoxWeapon(const InventoryWeapon* weapon);
    // The first available one.
    void SelectCurrentWeapon();
    void SelectNextWeaponRandom();

    void AddBoxWeapons(const InventoryWeapons& weapons);
    void RemoveBoxWeapons(const InventoryWeapons& weapons);

    // For the developer panel: the last available weapon, a random common or box one, and a box copy of a
    // random weapon of the vehicle's.
    void SelectNextWeaponLast();
    void SelectCurrent();
    void SelectBox();
    void AddBoxWeapons();

protected:
    virtual void ConfigureWeapons();
    bool IsBoxWeaponSelected() const;
    void EraseBoxWeapons(const InventoryWeapons& weapons);
    // With nothing ready to fire, lets the turns pass until the nearest common weapon is ready.
    void SkipWaitWhenNothingIsReady();

private:
    std::shared_ptr<InventoryWeapon> SelectFrom(const InventoryWeapons& list, const InventoryWeapon* weapon);
    // Throws VehicleInventoryException, naming the list, when it lacks the weapon; the selection is then
    // none.
    void SelectOnlyFrom(const InventoryWeapons& list, std::string_view listName,
                        const InventoryWeapon* weapon);
    void Select(std::shared_ptr<InventoryWeapon> match);

    InventoryWeapons allWeapons;
    InventoryWeapons commonWeapons;
    InventoryWeapons boxWeapons;
    const InventoryWeapons* currentInventory = &commonWeapons;
    std::shared_ptr<InventoryWeapon> selected;  // An entry of one of the lists, or none.
    engine::Template<weapons::Weapon> selectedTemplate;
};

// Every common weapon can fire in every turn.
class StaticInventory final : public BaseWeaponsInventory {
public:
    static void Describe(engine::Schema<StaticInventory>& schema);
    void Refresh() override;
};

// A common weapon waits some turns before its first use, and some more after each.
class CooldownInventory final : public BaseWeaponsInventory {
public:
    static void Describe(engine::Schema<CooldownInventory>& schema);
    void Refresh() override;

private:
    void ConfigureWeapons() override;
};

// A vehicle's template carries one inventory of each kind; its configuration chooses.
class WeaponsInventoriesContainer final : public engine::Component {
public:
    // One entry of the template.
    struct WeaponsInventoryByType {
        InventoryType type = InventoryType::None;
        engine::Ref<BaseWeaponsInventory> inventory;

        static void Describe(engine::Schema<WeaponsInventoryByType>& schema);
    };

    static void Describe(engine::Schema<WeaponsInventoriesContainer>& schema);

    // Of two with one type, the later.
    // The last of that type, or null.
    BaseWeaponsInventory* TryGetInventoryByType(InventoryType type) const;
    BaseWeaponsInventory& GetInventoryByType(InventoryType type) const;

private:
    std::vector<WeaponsInventoryByType> inventories;
};

}  // namespace game::vehicles
