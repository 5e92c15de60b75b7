/*
 * Plays the weapon merge popup from choosing copies to the merged result, over the game's own
 * services. Taps on the list's slots feed the choice, which the presenter shows and which decides
 * whether Merge and Cancel can be pressed. A merge is reported through the settings callback at
 * once, while the list catches up only after the presentation, so the tests check the data and the
 * screen at different moments.
 */
#include "gui/popups/upgrade_merge_popup.h"

#include <memory>

#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "game/meta/equipment_data.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/weapons_service.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/merge_panels.h"
#include "gui/popups/upgrade_popups.h"

namespace gui::popups {
namespace {

using game::WeaponRarity;
using game::meta::WeaponEquipmentData;
namespace Services = game::services::CachedServices;

// The merge popup over the real game, for the sloop, which owns three rare hailstorms besides its guns.
class MergePopup : public menus::MenuTest {
protected:
    // The copies are added before the popup is shown, so its list has them from the start. They
    // share id and rarity, and only UniqId tells them apart.
    void SetUp() override {
        for (int copy = 0; copy < 3; ++copy) {
            rare.push_back(game::meta::EquipmentDataFactory::CreateWeaponEquipmentData("hailstorm", 1,
                                                                                       WeaponRarity::Rare));
        }
        Services::EquipmentService()->AddWeapons(rare);
        auto settings = std::make_shared<UpgradeMergePopupSettings>();
        settings->targetEquipmentType = game::EquipmentType::Weapons;
        settings->notValidatedShipId = "sloop";
        settings->onCloseRequested = [this] { ++closes; };
        // Results and merged copies are gathered apart: one merge of three leaves one entry in
        // results and adds 3 to mergedCount.
        settings->onWeaponsMerged = [this](const WeaponEquipmentData& result,
                                           const std::vector<WeaponEquipmentData>& merged) {
            results.push_back(result);
            mergedCount += static_cast<int>(merged.size());
        };
        settings->weaponsService = Services::Weapons();
        settings->equipmentService = Services::EquipmentService();
        settings->artifactsService = Services::ArtifactsService();
        settings->equipmentMergeService = Services::MergeService();
        settings->particleSystemsManager = Services::ParticleSystemsManager();
        popup = ShowScreen<UpgradeMergePopup>("Upgrade_Merge_Popup", settings);
        ASSERT_TRUE(popup);
        // Both are plain pointers into the popup's objects, good only while the popup lives; no
        // test uses them after hiding it.
        list = Part("Panel/Content/List").GetComponent<MergeSelectPanel>();
        presenter = Part("Panel/Content/Presenter").GetComponent<MergePresenterPanel>();
    }

    // The list's slot of a copy; the slot reports its button's taps.
    engine::Button& SlotOf(const WeaponEquipmentData& weapon) const {
        // Matched by UniqId, since the weapon id would find the first of three equal copies. A
        // missing slot throws, so the test fails with the id in the message and no null button is
        // tapped.
        for (const auto& [item, slot] : list->CreatedWeapons()) {
            if (item->UniqId() == weapon.UniqId()) {
                return *slot->Object().GetComponent<engine::Button>();
            }
        }
        throw std::runtime_error("No slot for " + weapon.UniqId());
    }
    bool IsListed(const std::string& uniqId) const {
        return std::ranges::any_of(list->CreatedWeapons(),
                                   [&](const auto& pair) { return pair.item->UniqId() == uniqId; });
    }
    // The button is looked up on each call, so the answer is its state at that moment.
    bool CanMerge() { return Part("Panel/Content/Merge").GetComponent<engine::Button>()->IsInteractable(); }
    bool CanCancel() { return Part("Panel/Content/Cancel").GetComponent<engine::Button>()->IsInteractable(); }

    std::vector<WeaponEquipmentData> rare;
    std::vector<WeaponEquipmentData> results;
    int mergedCount = 0;
    int closes = 0;
    engine::Ref<UpgradeMergePopup> popup;
    MergeSelectPanel* list = nullptr;
    MergePresenterPanel* presenter = nullptr;
};

TEST_F(MergePopup, ThreeEqualCopiesBecomeOneOfTheNextRarity) {
    EXPECT_FALSE(CanMerge());
    EXPECT_FALSE(CanCancel());
    // One copy is enough to have something to cancel, but Merge stays off until the third is
    // chosen.
    SlotOf(rare[0]).OnClick.Raise();
    EXPECT_TRUE(CanCancel());
    EXPECT_FALSE(CanMerge());
    SlotOf(rare[1]).OnClick.Raise();
    SlotOf(rare[2]).OnClick.Raise();
    EXPECT_TRUE(CanMerge());
    ExpectTextsFit("MergePopup");
    engine::Global<engine::Screen>().Resize(1280, 720);
    Play("wait 0.5\n" + support::ShotLine("MergePopup_selected.png") + "\ntap Upgrade_Merge_Popup/Merge");

    // Told at once, and merged in the player's data.
    ASSERT_EQ(results.size(), 1u);
    // The weapon keeps its id and moves up one rarity, Rare to Epic, and all three copies are
    // reported as used.
    EXPECT_EQ(results[0].Id(), "hailstorm");
    EXPECT_EQ(results[0].GetWeaponRarity(), WeaponRarity::Epic);
    EXPECT_EQ(mergedCount, 3);
    EXPECT_FALSE(Part("Panel/Content/Message").IsActiveSelf());
    // The presentation is running now, and both buttons are off so that it cannot be cut into by
    // another merge or a cancel.
    EXPECT_FALSE(CanMerge());
    EXPECT_FALSE(CanCancel());
    Play("wait 1.4\n" + support::ShotLine("MergePopup_result.png"));
    EXPECT_TRUE(IsListed(rare[0].UniqId()));  // Still there while the result shows.

    Play("wait 2");
    // By now the presentation is over and the list has been brought up to date: the three copies
    // are gone and the result stands last.
    for (const auto& copy : rare) {
        EXPECT_FALSE(IsListed(copy.UniqId()));
    }
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(list->CreatedWeapons().empty());
    EXPECT_EQ(list->CreatedWeapons().back().item->UniqId(), results[0].UniqId());
    EXPECT_EQ(list->SelectedCount(), 0);
    // With nothing chosen the presenter gives an empty optional, not an empty list.
    EXPECT_FALSE(presenter->SelectedWeapons().has_value());
    EXPECT_FALSE(CanMerge());
    EXPECT_FALSE(CanCancel());
}

// A copy already chosen, or one that cannot join the choice, counts for nothing.
TEST_F(MergePopup, MarkedSlotsTakeNoTaps) {
    // A second listener on the list's own event, so the count shows which taps the list passed on
    // and not only what ended up selected.
    int clicks = 0;
    list->OnWeaponSlotClicked.Add(this, [&](const WeaponEquipmentData&) { ++clicks; });
    // Three taps on one slot leave one copy selected; a slot already chosen neither toggles off
    // nor counts again.
    SlotOf(rare[0]).OnClick.Raise();
    SlotOf(rare[0]).OnClick.Raise();
    SlotOf(rare[0]).OnClick.Raise();
    EXPECT_EQ(list->SelectedCount(), 1);
    // Any weapon that is not a hailstorm will do, here one of the sloop's own guns: with a
    // hailstorm chosen it cannot join.
    const auto other = std::ranges::find_if(list->CreatedWeapons(),
                                            [](const auto& pair) { return pair.item->Id() != "hailstorm"; });
    ASSERT_NE(other, list->CreatedWeapons().end());
    other->slot->Object().GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(list->SelectedCount(), 1);
    // Five slots' worth of work is not needed to see it: four taps were made, three on the copy
    // and one on the other weapon, and only the first came through.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presenter->SelectedWeapons()->size(), 1u);
    EXPECT_FALSE(CanMerge());

    // The presenter has an anchor for each copy and one for the result, and no more.
    for (int shown = 1; shown < 4; ++shown) {
        // Called on the presenter directly, past the list, so the same copy can be placed
        // repeatedly. The tap above took one anchor and these three calls fill the rest, 1 + 3 =
        // 4, so the next call must throw.
        presenter->CreateWeapon(rare[0]);
    }
    EXPECT_THROW(presenter->CreateWeapon(rare[0]), UpgradePopupException);

    // Cleared, any copy may be chosen again.
    Play("tap Upgrade_Merge_Popup/Cancel");
    EXPECT_EQ(list->SelectedCount(), 0);
    EXPECT_FALSE(presenter->SelectedWeapons().has_value());
    // The weapon refused before is accepted now: what may join depends on the current choice, and
    // that is empty again.
    other->slot->Object().GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(list->SelectedCount(), 1);
}

// Hidden during the effects or the pause, the popup lets its presentation go; the merge itself stands.
TEST_F(MergePopup, HidingDuringThePresentationEndsItQuietly) {
    for (const auto& copy : rare) {
        SlotOf(copy).OnClick.Raise();
    }
    // The wait ends inside the presentation: the first test still finds the old copies listed 1.4
    // after its merge.
    Play("tap Upgrade_Merge_Popup/Merge\nwait 1.5");
    ASSERT_EQ(results.size(), 1u);
    Play("tap Upgrade_Merge_Popup/CloseButton");
    // The close button only reports the request; the popup stays until HideScreen takes it down.
    EXPECT_EQ(closes, 1);
    HideScreen("Upgrade_Merge_Popup");
    // Long enough for the rest of the presentation to have played out, so a step still pending
    // after the hide would show itself here.
    Play("wait 2");
    // Asked of the equipment service, since the popup and its list are gone: the merged weapon
    // must be owned even though its presentation never finished.
    const auto owned = Services::EquipmentService()->GetAllWeapons();
    EXPECT_TRUE(std::ranges::any_of(
        owned, [&](const auto& weapon) { return weapon.UniqId() == results[0].UniqId(); }));
}

}  // namespace
}  // namespace gui::popups
