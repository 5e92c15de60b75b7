#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_setup.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/inventory/inventory_weapon.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/meta/equipment_data.h"
#include "game/meta/garage/equipment_service.h"
#include "game/services/cached_services.h"
#include "gui/battle/weapons_inventory_panel.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/upgrade/equipment_panels.h"
#include "support/game/game_test.h"

namespace gui::battle {
namespace {

namespace CachedServices = game::services::CachedServices;

// What the player fits out in the harbour is what the next battle offers.
class LoadoutTest : public support::GameTest {
protected:
    LoadoutTest() {
        app::StartGame();
        Play(menus::TutorialBattles());
    }

    static game::vehicles::VehicleController& PlayerShip() {
        return CachedServices::LevelManager()
            ->CurrentLevel()
            ->GetTeamManager()
            .LeftTeamEntity()
            ->Controller();
    }
};

// How the player puts a new gun into the highlighted slot: through the panel itself, through the gun's popup
// from the list, or through the popup of a spare copy (the player owns two of that gun).
enum class EquipWay { Panel, Popup, SpareCopy };

class LoadoutWayTest : public LoadoutTest, public testing::WithParamInterface<EquipWay> {};

// The upgrade screen opens on the first gun slot, the always-ready Deck Gun's; a new gun equipped there takes
// its place, so the ship sails with guns that all wait. Its first turn still offers one ready to fire, and
// the row shows it unlocked, however the gun was equipped.
TEST_P(LoadoutWayTest, AShipWithoutItsDeckGunIsOfferedAGunOnItsFirstTurn) {
    namespace Factory = game::meta::EquipmentDataFactory;
    const auto barnacle = Factory::CreateWeaponEquipmentData("barnacle", 1, game::WeaponRarity::Rare);
    CachedServices::EquipmentService()->AddWeapon(barnacle);
    auto chosen = barnacle;
    if (GetParam() == EquipWay::SpareCopy) {
        chosen = Factory::CreateWeaponEquipmentData("barnacle", 2, game::WeaponRarity::Rare);
        CachedServices::EquipmentService()->AddWeapon(chosen);
    }
    Play("wait-for Main_Screen 60\ntap Main_Screen/Bottom/Customize\nwait-for Upgrade_Screen 30");
    auto* panel = engine::GetScene().FindComponent<menus::EquipmentPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetSelectedWeapon()->Id(), "deck_gun");
    if (GetParam() == EquipWay::Panel) {
        panel->EquipWeapon(chosen);
    } else {
        const auto& listed = engine::GetScene().FindComponent<menus::UpgradePanel>()->CreatedWeapons();
        const auto cell = std::ranges::find_if(listed, [&](const auto& pair) { return pair.item == chosen; });
        ASSERT_NE(cell, listed.end());
        cell->slot->Object().GetComponent<engine::Button>()->OnClick.Raise();
        Play(
            "wait-for Upgrade_Weapon_Popup 10\ntap Upgrade_Weapon_Popup/Panel/Content/Equip\n"
            "tap Upgrade_Weapon_Popup/Panel/CloseButton\nwait-gone Upgrade_Weapon_Popup 10");
    }
    const auto equipped = CachedServices::EquipmentService()->GetEquippedWeapons("sloop");
    ASSERT_TRUE(std::ranges::none_of(equipped, [](const auto& gun) { return gun.Id() == "deck_gun"; }));
    ASSERT_EQ(equipped.front(), chosen);

    Play(
        "tap Upgrade_Screen/Top/Back\nwait-for Main_Screen 30\ntap \"Battle!\"\nwait-for In_Game_Screen 120");
    ASSERT_TRUE(RunUntil([] { return PlayerShip().IsActing(); }, 60)) << "the player's turn never came";
    const auto selected = PlayerShip().WeaponsInventory().SelectedInventoryWeapon();
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->IsAvailableToUse()) << selected->ToString();
    Play("wait-for In_Game_Screen/Bottom/Weapons/weapons_panel/Row/Current/weapon_cell 30\nwait 1");
    int ready = 0;
    for (auto* cell : engine::GetScene().FindComponents<CooldownCell>()) {
        ready += cell->Object().IsActiveInHierarchy() && cell->Weapon() && cell->Weapon()->IsAvailableToUse();
    }
    EXPECT_GE(ready, 1);
}

std::string WayName(const testing::TestParamInfo<EquipWay>& info) {
    switch (info.param) {
        case EquipWay::Panel:
            return "Panel";
        case EquipWay::Popup:
            return "Popup";
        case EquipWay::SpareCopy:
            return "SpareCopy";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Ways, LoadoutWayTest,
                         testing::Values(EquipWay::Panel, EquipWay::Popup, EquipWay::SpareCopy), WayName);

}  // namespace
}  // namespace gui::battle
