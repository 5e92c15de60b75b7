#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/upgrade/upgrade_screen.h"
#include "gui/menus/upgrade/upgrade_status.h"
#include "gui/popups/merge_panels.h"
#include "gui/popups/upgrade_merge_popup.h"

namespace gui::menus {
namespace {

namespace EquipmentDataFactory = game::meta::EquipmentDataFactory;

class UpgradeScreenTest : public MenuTest {
protected:
    static constexpr auto Ship = "sloop";

    std::shared_ptr<UpgradeScreenSettings> MakeSettings() {
        auto settings = UpgradeSettingsFor(Ship);
        settings->onSelected = [this] { ++picks; };
        return settings;
    }

    EquipmentPanel& Equipment() const { return *Part("Right/Equipment").GetComponent<EquipmentPanel>(); }
    UpgradePanel& Inventory() const { return *Part("Bottom/Inventory").GetComponent<UpgradePanel>(); }

    static bool IsSelected(const EquipmentSlot& slot) {
        return slot.Object().GetComponent<engine::Animator>()->GetBool(EquipmentSlot::SelectedParameter);
    }

    void Tap(const EquipmentSlot& slot) { Play("tap Upgrade_Screen/" + PathBelowScreen(slot.Object())); }

    std::string PathBelowScreen(const engine::SceneObject& object) const {
        std::string path;
        for (const engine::SceneObject* at = &object; at && at != &shown->Object(); at = at->Parent()) {
            path = path.empty() ? at->Name() : at->Name() + "/" + path;
        }
        return path;
    }

    int picks = 0;
};

// The sloop at level 2 carries three guns and its relic; the fourth gun slot opens at level 5 and the second
// relic slot at level 8. Every text fits from 4:3 to 21:9.
TEST_F(UpgradeScreenTest, ShowsTheShipsEquipmentWithItsLockedSlots) {
    Services::PlayerPrefs()->SoftCurrency().AddCurrency(9999999, game::analytics::EventSourceTypes::None,
                                                        true);
    ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());
    const auto& weapons = Equipment().CreatedWeapons();
    ASSERT_EQ(weapons.size(), 4u);
    const auto equipped = Services::EquipmentService()->GetEquippedWeapons(Ship);
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        EXPECT_EQ(weapons[i].item.has_value(), i < equipped.size()) << i;
        EXPECT_EQ(weapons[i].slot->IsLocked(), i == 3) << i;
    }
    EXPECT_TRUE(Equipment().CreatedSkin().item.has_value());
    EXPECT_TRUE(IsSelected(*weapons[0].slot));
    EXPECT_EQ(Inventory().CurrentPanelType(), game::EquipmentType::Weapons);
    EXPECT_EQ(Inventory().CreatedWeapons().size(),
              Services::EquipmentService()->GetAllWeaponsShip(Ship).size());
    ExpectTextsFit("upgrade_screen");
}

// A locked slot shows its level for a while and is no selection; another kind of slot lists its kind.
TEST_F(UpgradeScreenTest, ALockedSlotHintsAndAnotherKindIsListed) {
    ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());
    EquipmentSlot& locked = *Equipment().CreatedWeapons()[3].slot;
    Tap(locked);
    EXPECT_TRUE(locked.IsHintVisible());
    EXPECT_NE(Equipment().CurrentSelectedSlot(), &locked);
    const engine::SceneObject* level = locked.Object().Find("Hint/Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetComponent<engine::Text>()->GetText(), "5");
    Step(120);
    EXPECT_FALSE(locked.IsHintVisible());
    Tap(*Equipment().CreatedArtifacts()[0].slot);
    EXPECT_EQ(Inventory().CurrentPanelType(), game::EquipmentType::Artifacts);
    EXPECT_EQ(Inventory().CreatedArtifacts().size(), Services::EquipmentService()->GetAllArtifacts().size());
    Tap(*Equipment().CreatedSkin().slot);
    EXPECT_EQ(Inventory().CurrentPanelType(), game::EquipmentType::Skin);
    EXPECT_FALSE(Part("Bottom/Inventory/Merge").IsActiveSelf());
}

// The colours list is titled with the ship's name and "Colours", and keeps that title when a colour is
// tapped: a tap only chooses it in the list.
TEST_F(UpgradeScreenTest, TappingAColourKeepsTheListsTitle) {
    ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());
    Tap(*Equipment().CreatedSkin().slot);
    ASSERT_EQ(Inventory().CurrentPanelType(), game::EquipmentType::Skin);
    const auto shownBadges = [this] {
        std::vector<std::string> shown;
        for (const engine::SceneObject* badge : Part("Bottom/Inventory/Title/Rarity").Children()) {
            if (badge->IsActiveSelf()) {
                shown.push_back(badge->Find("Label")->GetComponent<engine::Text>()->GetText());
            }
        }
        return shown;
    };
    EXPECT_EQ(shownBadges(), std::vector<std::string>{"Colours"});
    const auto& skins = Inventory().CreatedSkins();
    ASSERT_EQ(skins.size(), 2u);
    // Both colours' slots have one name, so the second is pressed directly.
    skins[1].slot->Object().GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_TRUE(IsSelected(*skins[1].slot));
    EXPECT_EQ(Part("Bottom/Inventory/Title/Name").GetComponent<engine::Text>()->GetText(), "Sloop");
    EXPECT_EQ(shownBadges(), std::vector<std::string>{"Colours"});
}

// A slot given back to the pool is another panel's next slot: the list that gave it back must not keep it
// as its selection, or its next selection would take the mark off the other panel's slot.
TEST_F(UpgradeScreenTest, AListForgetsTheSelectedSlotItGaveBack) {
    game::meta::EquipmentPrefs& prefs = Services::PlayerPrefs()->GetEquipmentPrefs();
    prefs.EquipArtifacts({}, Ship);
    prefs.SetAllArtifacts({});
    ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());
    ASSERT_NE(Inventory().CurrentSelectedSlot(), nullptr);
    Tap(*Equipment().CreatedArtifacts()[0].slot);
    EXPECT_TRUE(Inventory().CreatedArtifacts().empty());
    EXPECT_EQ(Inventory().CurrentSelectedSlot(), nullptr);
    // The equipment panel takes the pooled slots again when it fills a gun slot; its new slot keeps its mark
    // when the list selects again.
    Tap(*Equipment().CreatedWeapons()[0].slot);
    Equipment().EquipWeapon(Services::EquipmentService()->GetAllWeaponsShip(Ship).front());
    Step(2);
    EXPECT_TRUE(IsSelected(*Equipment().CurrentSelectedSlot()));
    Tap(*Inventory().CreatedWeapons().back().slot);
    Play(
        "wait-for Upgrade_Weapon_Popup 10\ntap Upgrade_Weapon_Popup/Panel/CloseButton\nwait-gone "
        "Upgrade_Weapon_Popup 10");
    EXPECT_TRUE(IsSelected(*Equipment().CurrentSelectedSlot()));
}

// Filling the third slot while the second is empty stores the new gun right after the first: the stored list
// has no gaps. The pick button then follows what the ship carries.
TEST_F(UpgradeScreenTest, EquippingCompactsTheStoredListAndUnlocksThePick) {
    auto equipment = Services::EquipmentService();
    const auto owned = equipment->GetAllWeaponsShip(Ship);
    ASSERT_GE(owned.size(), 3u);
    equipment->EquipWeapons({owned[0]}, Ship);
    ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());
    Tap(*Equipment().CreatedWeapons()[2].slot);
    Equipment().SetPickButtonAvailable(false);
    Equipment().EquipWeapon(owned[2]);
    const auto stored = equipment->GetEquippedWeapons(Ship);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1], owned[2]);
    EXPECT_TRUE(Part("Right/Equipment/Pick").GetComponent<engine::Button>()->IsInteractable());
    Play("tap Upgrade_Screen/Right/Equipment/Pick");
    EXPECT_EQ(picks, 1);
    HideScreen("Upgrade_Screen");
    ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());
    EXPECT_EQ(Equipment().CreatedWeapons()[1].item, owned[2]);
    EXPECT_FALSE(Equipment().CreatedWeapons()[2].item.has_value());
}

TEST_F(UpgradeScreenTest, AShipWithoutASkinIsRefused) {
    auto settings = MakeSettings();
    settings->SetShipId("tug");  // Locked: it wears no skin.
    try {
        Services::UiManager()->Show<UpgradeScreen>("Upgrade_Screen", settings);
        ADD_FAILURE() << "shown";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("There is no equipped skin"), std::string::npos)
            << error.what();
    }
}

// The info panel's progress record carries the ship's effects, so an experience panel can play its level-ups.
TEST_F(UpgradeScreenTest, TheInfoPanelsProgressHasTheShipsEffects) {
    auto settings = MakeSettings();
    UpgradeShipSettings& ship = settings->shipSettings;
    ship.particleSystemsManager = Services::ParticleSystemsManager();
    ASSERT_TRUE(ship.particleSystemsManager);
    const ShipProgressPanelSettings& progress = ship.GetShipInfoPanelSettings().progressPanelSettings;
    EXPECT_EQ(progress.particleSystemsManager.Get(), ship.particleSystemsManager.Get());
    EXPECT_EQ(progress.getTankRewardExperience(), 0);
    EXPECT_EQ(progress.getTankLevel(), Services::Tanks()->GetLevel(Ship));
}

// The merge button first explains merging, once per player; then the merge popup opens. Three copies of the
// equipped gun merge into one that takes the gun's slot and the end of the list, and the stored equipment
// follows.
TEST_F(UpgradeScreenTest, AMergeReplacesTheCopiesInBothPanels) {
    auto equipment = Services::EquipmentService();
    const WeaponEquipmentData equipped = equipment->GetEquippedWeapons(Ship).front();
    std::vector<WeaponEquipmentData> copies{equipped};
    for (int copy = 0; copy < 2; ++copy) {
        copies.push_back(
            EquipmentDataFactory::CreateWeaponEquipmentData(equipped.Id(), 1, equipped.GetWeaponRarity()));
    }
    equipment->AddWeapons({copies[1], copies[2]});
    ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());
    Play(
        "tap Upgrade_Screen/Bottom/Inventory/Merge\nwait-for Tutorial_Merge_Popup 10\n"
        "tap Tutorial_Merge_Popup/Panel/Content/Continue\nwait-for Upgrade_Merge_Popup 10");
    EXPECT_TRUE(Services::PlayerPrefs()->Tutorial().WasUpgradeMergeHintShown());
    engine::SceneObject* popup = shown->Object().Parent()->Find("Upgrade_Merge_Popup");
    ASSERT_NE(popup, nullptr);
    auto* select = popup->Find("Panel/Content/List")->GetComponent<popups::MergeSelectPanel>();
    for (const WeaponEquipmentData& copy : copies) {
        for (const auto& [item, slot] : select->CreatedWeapons()) {
            if (item->UniqId() == copy.UniqId()) {
                slot->Object().GetComponent<engine::Button>()->OnClick.Raise();
            }
        }
    }
    Play("tap Upgrade_Merge_Popup/Panel/Content/Merge");
    const auto stored = equipment->GetEquippedWeapons(Ship).front();
    EXPECT_EQ(stored.Id(), equipped.Id());
    EXPECT_NE(stored.UniqId(), equipped.UniqId());
    EXPECT_EQ(Equipment().CreatedWeapons()[0].item, stored);
    EXPECT_EQ(Equipment().CurrentSelectedSlot(), Equipment().CreatedWeapons()[0].slot.Get());
    EXPECT_EQ(Inventory().CreatedWeapons().back().item, stored);
    for (const WeaponEquipmentData& copy : copies) {
        EXPECT_TRUE(std::ranges::none_of(Inventory().CreatedWeapons(),
                                         [&](const WeaponSlotPair& pair) { return pair.item == copy; }));
    }
    Play("wait 3\ntap Upgrade_Merge_Popup/Panel/CloseButton\nwait-gone Upgrade_Merge_Popup 10");
    Play("tap Upgrade_Screen/Bottom/Inventory/Merge\nwait-for Upgrade_Merge_Popup 10");  // No hint again.
}

// Two of the merged copies sat on the ship: the merged copy takes the first one's slot and the other slot
// empties, so the ship carries nothing the player no longer owns.
TEST_F(UpgradeScreenTest, AMergeEmptiesTheSlotsOfTheOtherMergedCopies) {
    auto equipment = Services::EquipmentService();
    auto equipped = equipment->GetEquippedWeapons(Ship);
    ASSERT_GE(equipped.size(), 2u);
    std::vector<WeaponEquipmentData> copies{equipped[0]};
    for (int copy = 0; copy < 2; ++copy) {
        copies.push_back(EquipmentDataFactory::CreateWeaponEquipmentData(equipped[0].Id(), 1,
                                                                         equipped[0].GetWeaponRarity()));
    }
    equipment->AddWeapons({copies[1], copies[2]});
    equipped[1] = copies[1];
    equipment->EquipWeapons(equipped, Ship);
    ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());

    std::optional<WeaponEquipmentData> merged;
    ASSERT_TRUE(Services::MergeService()->TryMergeWeapons(copies, merged));
    Equipment().HandleWeaponsMerge(copies, *merged);
    EXPECT_EQ(Equipment().CreatedWeapons()[0].item, merged);
    EXPECT_FALSE(Equipment().CreatedWeapons()[1].item);
    const auto owned = equipment->GetAllWeapons();
    for (const WeaponEquipmentData& weapon : equipment->GetEquippedWeapons(Ship)) {
        EXPECT_NE(std::ranges::find(owned, weapon), owned.end()) << weapon.Id() << " is no longer owned";
    }
}

namespace tutorials = game::tutorials;

// Hears what a screen tells its tutorial.
class RecordingTutorial final : public tutorials::IUiTutorialController {
public:
    bool NoTutorialsLeft() const override { return false; }
    void ReportTrigger(const std::string& alias) override { triggers.push_back(alias); }
    void HideActiveTutorial() override {}
    void ResetActiveHighlight() override {}
    void SetInstantiateSettings(const std::string& partId,
                                tutorials::TutorialInstantiateSettings settings) override {
        placed[partId] = settings.parent.Get();
    }
    void OnShow() override { ++shows; }

    std::vector<std::string> triggers;
    std::map<std::string, engine::SceneObject*> placed;
    int shows = 0;
};

// A pending tutorial points at the first empty open gun slot and the last listed gun, and hears the taps on
// slots and on the pick button; without an empty open slot the screen cannot host it.
TEST_F(UpgradeScreenTest, APendingTutorialIsPlacedAndHearsTheTaps) {
    auto equipment = Services::EquipmentService();
    equipment->EquipWeapons({equipment->GetEquippedWeapons(Ship).front()}, Ship);
    auto tutorial = std::make_shared<RecordingTutorial>();
    auto settings = MakeSettings();
    settings->tutorialSettings = std::make_shared<tutorials::TutorialSettings>();
    settings->tutorialSettings->tutorialController = tutorial;
    ShowScreen<UpgradeScreen>("Upgrade_Screen", settings);
    EXPECT_EQ(tutorial->shows, 1);
    EXPECT_EQ(tutorial->placed[tutorials::UiTutorialPartIds::UpgradesSelectSlot],
              &Equipment().CreatedWeapons()[1].slot->Object());
    EXPECT_EQ(tutorial->placed[tutorials::UiTutorialPartIds::UpgradesSelectWeapon],
              &Inventory().CreatedWeapons().back().slot->Object());
    Tap(*Equipment().CreatedWeapons()[1].slot);
    Play("tap Upgrade_Screen/Right/Equipment/Pick");
    EXPECT_EQ(tutorial->triggers,
              (std::vector<std::string>{tutorials::UiTutorialElementAliases::UpgradeScreenSelectSlot,
                                        tutorials::UiTutorialElementAliases::UpgradeScreenPickShip}));
    HideScreen("Upgrade_Screen");
    equipment->EquipWeapons(equipment->GetAllWeaponsShip(Ship), Ship);
    try {
        Services::UiManager()->Show<UpgradeScreen>("Upgrade_Screen", settings);
        ADD_FAILURE() << "shown";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Tutorial slot not found"), std::string::npos)
            << error.what();
    }
}

// One status at a time: a second request while the first shows is dropped; once the first has played, the
// next shows; hiding the screen takes a shown status away at once.
TEST_F(UpgradeScreenTest, StatusesShowOneAtATime) {
    ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());
    UpgradeStatusController& statuses = *Part("Status").GetComponent<UpgradeStatusController>();
    statuses.Initialize(Services::Localization());
    statuses.ShowNotEnoughCoinsLabel();
    statuses.ShowTankIsLockedLabel();
    ASSERT_NE(statuses.CurrentStatusLabel(), nullptr);
    EXPECT_EQ(Part("Status").Children().size(), 1u);
    EXPECT_EQ(statuses.CurrentStatusLabel()->Object().Find("Text")->GetComponent<engine::Text>()->GetText(),
              "Not enough coins");
    EXPECT_TRUE(RunUntil([&] { return statuses.CurrentStatusLabel() == nullptr; }, 5));
    statuses.ShowMaxLevelReachedLabel();
    ASSERT_NE(statuses.CurrentStatusLabel(), nullptr);
    engine::Ref<StatusLabel> shownLabel = statuses.CurrentStatusLabel();
    HideScreen("Upgrade_Screen");
    EXPECT_FALSE(shownLabel);
}

// Back asks for a second press in a toast, which leaves the fitting out in sight at every size: the ship's
// name and health, the captions and slots of its guns, relics and colours, the list and its buttons.
TEST_F(UpgradeScreenTest, TheToastOfAFirstBackPressLeavesTheFittingOutInSight) {
    for (const auto size : ToastSizes) {
        ResizeTo(size);
        ShowScreen<UpgradeScreen>("Upgrade_Screen", MakeSettings());
        const SeenPast seen = ExpectTheExitToastLeavesTheScreenInSight();
        EXPECT_GE(seen.texts, 15) << size.first;
        EXPECT_GE(seen.touchables, 12) << size.first;
        HideScreen("Upgrade_Screen");
    }
}

}  // namespace
}  // namespace gui::menus
