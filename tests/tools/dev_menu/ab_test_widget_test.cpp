/*
 * Drives the A/B test widget inside the real menu, with a fake service behind it, and checks which
 * preferences survive a group change or a reset. A tap reaches both the service, which records the
 * call and updates its group key, and the model's callbacks, which wipe the store. Service,
 * callbacks and tests share the static CustomPlayerPrefs, so a value written before the wipe is
 * lost and one written after it stays. The fixture registers the service and fills the store
 * before it adds the widget.
 */
#include <nlohmann/json.hpp>

#include "engine/core/owner.h"
#include "framework/contracts/ab_tests.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "support/game/game_test.h"
#include "tools/cheat_panel/tabs.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/special_widgets.h"
#include "tools/dev_menu/widget_models.h"

namespace tools::dev_menu {
namespace {

constexpr auto GroupKey = "test_ab_group";
constexpr auto TestUrlKey = "test_url_toggle_state";

// Keeps what it is told in the preferences, as the real service does.
class FakeAbTests final : public framework::IAbTestService, public engine::Owner {
public:
    framework::AbTestManifestModel manifest;
    std::vector<std::string> calls;

    // The manifest holds only "a" and "b"; the third group that the dropdown offers, "hardcoded",
    // comes from GetDefaultGroupName.
    FakeAbTests() {
        manifest.abTest = framework::AbTestDataModel{
            .data = std::make_shared<const engine::Json>(
                engine::Json{{"a", {{"distributionPercent", 50}}}, {"b", {{"distributionPercent", 50}}}})};
    }

    bool IsReady() const override { return true; }
    const framework::AbTestsData& TestsData() const override { return data; }
    void SetTestsData(framework::AbTestsData) override {}
    bool ShouldUseTestUrl() const override { return framework::CustomPlayerPrefs::GetBool(TestUrlKey); }
    void SetShouldUseTestUrl(bool value) override {
        framework::CustomPlayerPrefs::SetBool(TestUrlKey, value);
    }
    // Points into this object, so the manifest is valid as long as the service lives.
    const framework::AbTestManifestModel* RemoteManifestModel() const override { return &manifest; }
    std::string GetDefaultGroupName() const override { return "hardcoded"; }
    std::string CurrentGroupName() const override {
        return framework::CustomPlayerPrefs::GetString(GroupKey);
    }
    std::shared_ptr<framework::IAbTestData> FindTestData(std::type_index) const override { return nullptr; }
    // The tag "v1" is handed out only while a group is stored. Once the group key is deleted the
    // result has no manifest data, so a caller that needs the tag has to load it before the store
    // is wiped.
    framework::AbTestServiceData LoadServiceData() override {
        framework::AbTestServiceData stored;
        if (framework::CustomPlayerPrefs::HasKey(GroupKey)) {
            stored.manifestData = engine::Json{{"AbTestGroupName", CurrentGroupName()}, {"ETag", "v1"}};
        }
        return stored;
    }
    void SetManifest(const framework::AbTestManifestModel&, const std::string& groupName,
                     std::shared_ptr<const engine::Json> groupData, const std::string& eTag) override {
        // Puts group, presence of data and tag into one string, so a single comparison checks all
        // three: group "a" with its data and tag "v1" gives "a with data v1".
        calls.push_back(groupName + (groupData ? " with data" : "") + " " + eTag);
        framework::CustomPlayerPrefs::SetString(GroupKey, groupName);
    }
    void ResetAbTestData() override {
        calls.push_back("reset");
        framework::CustomPlayerPrefs::DeleteKey(GroupKey);
    }

private:
    framework::AbTestsData data;
};

class AbTestWidget : public support::GameTest {
protected:
    AbTestWidget() : service(std::make_shared<FakeAbTests>()) {
        framework::Services::CreateServiceSingleton<framework::IAbTestService, FakeAbTests>(service);
        // "c" is neither in the manifest nor the default, so a test that sees it knows that it
        // came from the store.
        framework::CustomPlayerPrefs::SetString(GroupKey, "c");
        framework::CustomPlayerPrefs::SetBool(TestUrlKey, true);
        // Stands for the preferences that have nothing to do with A/B tests and must go with the
        // wipe.
        framework::CustomPlayerPrefs::SetInt("coins", 100);
        auto widget = std::make_shared<AbTestModel>();
        // As the cheat panel's page does: it deletes every preference.
        widget->onGroupChanged = [this] {
            changes.push_back("group");
            cheat_panel::AbTestTab::OnAbConfigChanged();
        };
        // Has its own word in the list, so a test can tell a reset from a group change although
        // both wipe the store alike.
        widget->onReset = [this] {
            changes.push_back("reset");
            cheat_panel::AbTestTab::OnAbConfigChanged();
        };
        DevContent::Instance().Tabs().AddTab(TabIcon::Cross);
        DevContent::Instance().SetActive(true);
        DevContent::Instance().AddWidget(widget, -1);
        Step(2);
    }

    std::shared_ptr<FakeAbTests> service;
    std::vector<std::string> changes;
};

TEST_F(AbTestWidget, OffersTheManifestsGroupsAndShowsTheStoredOne) {
    // The closed dropdown must show the stored "c" first; the tap then opens the list, and the
    // dump returns the text on screen for the search below.
    const std::string listed =
        Play("expect widget_1/Groups/Dropdown \"c\"\ntap widget_1/Groups/Dropdown\ndump");
    for (const char* group : {"\"hardcoded\"", "\"a\"", "\"b\""}) {
        EXPECT_NE(listed.find(group), std::string::npos) << group;
    }
    // Opening the list is not a choice: neither the service nor the page may hear of it.
    EXPECT_TRUE(service->calls.empty());
    EXPECT_TRUE(changes.empty());
}

// The store is cleared, and the page told, before the group and the switch are written: both are there for
// the restart that the message asks for.
TEST_F(AbTestWidget, AGroupChangeClearsTheStoreButKeepsTheGroupAndTheSwitch) {
    Play(
        "tap widget_1/Groups/Dropdown\ntap \"a\"\nwait-for \"Перезапустите приложение, чтобы изменения "
        "вступили в силу\"\ntap \"OK\"");
    // "with data" shows that the group's part of the manifest was passed along, and "v1" that the
    // stored tag was read while the old group key still existed.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"a with data v1"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"group"}));
    // The coins prove that the wipe took place; without this check, the two kept values below
    // would also pass if nothing had been cleared.
    EXPECT_FALSE(framework::CustomPlayerPrefs::HasKey("coins"));
    EXPECT_EQ(framework::CustomPlayerPrefs::GetString(GroupKey), "a");
    EXPECT_TRUE(framework::CustomPlayerPrefs::GetBool(TestUrlKey));
}

TEST_F(AbTestWidget, AResetClearsTheStoreButKeepsTheSwitch) {
    Play("tap widget_1/Reset/Button\ntap \"OK\"");
    // A reset goes through ResetAbTestData alone; a call to SetManifest would add a second entry
    // and store a group again.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"reset"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"reset"}));
    EXPECT_FALSE(framework::CustomPlayerPrefs::HasKey("coins"));
    // The wipe deletes the switch too, so it can only be true here if it was written again
    // afterwards.
    EXPECT_TRUE(framework::CustomPlayerPrefs::GetBool(TestUrlKey));
}

}  // namespace
}  // namespace tools::dev_menu
