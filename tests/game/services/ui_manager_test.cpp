/*
 * Takes one screen, found by the alias Probe_Screen, through show, shown, hide and hidden by way
 * of the UI manager. The fixture writes two JSON documents, a screen that carries a phase journal
 * and a manager that knows this screen, and then starts the manager service from them. The tests
 * compare two records: the callbacks given to Show and Hide, and the static journal that the
 * component on the screen fills. Phases come over several frames, so the tests run the engine
 * until the awaited callback has come.
 */
#include <string>
#include <vector>

#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "framework/startup/initialization_queue.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/ui/ui_exception.h"
#include "game/services/ui/ui_item.h"
#include "game/services/ui/ui_manager.h"
#include "support/game/game_test.h"

namespace {

using game::services::IUiManager;
using game::services::UiItem;

// Writes down the phases of the screen it is part of.
class PhaseJournal final : public engine::Component,
                           public game::services::IUiShowable,
                           public game::services::IUiShownable,
                           public game::services::IUiHideable,
                           public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<PhaseJournal>&) {}
    void OnShow() override { Entries().push_back("show"); }
    void OnShown() override { Entries().push_back("shown"); }
    void OnHide() override { Entries().push_back("hide"); }
    void OnHidden() override { Entries().push_back("hidden"); }

    // Static, since the component goes away with its screen while the tests read the phases
    // afterwards. The list outlives each test as well, so the fixture clears it.
    static std::vector<std::string>& Entries() {
        static std::vector<std::string> entries;
        return entries;
    }
};

// An item that no template holds: its own settings type, and never made.
struct RudderSettings {
    int degrees = 0;
};
// Differs from the probe screen's UiItem in its settings type, which is what the refusal test
// needs.
class RudderPopup final : public UiItem<RudderSettings> {};

class Screens : public support::GameTest {
protected:
    Screens() {
        // The type and both documents have to be in place before the service starts: the screen
        // names the type, and the manager names the screen.
        engine::Types().Add<PhaseJournal>("PhaseJournal");
        PhaseJournal::Entries().clear();
        WriteContent("screens/probe_screen.json", R"({
            "extends": "ui/kit/screen",
            "components": [{ "type": "UiItem" }, { "type": "PhaseJournal" }]
        })");
        WriteContent("services/probe_ui_manager.json", R"({
            "extends": "services/ui_manager",
            "set": { "UiItemManager": { "itemTemplates": [{ "key": "Probe_Screen", "resource": "screens/probe_screen" }] } }
        })");
        bool started = false;
        framework::InitializationQueue::Instance()
            .AddService<game::services::UiManager>(engine::Template<>("services/probe_ui_manager"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        EXPECT_TRUE(RunUntil([&] { return started; }, 5));
    }

    static IUiManager& Manager() { return *game::services::CachedServices::UiManager(); }
};

TEST_F(Screens, ShowAndHideThroughTheirAnimationsAndAreDestroyedAfterwards) {
    std::vector<std::string> callbacks;
    const engine::Ref<UiItem<>> screen = Manager().Show<UiItem<>>(
        "Probe_Screen", {}, [&] { callbacks.push_back("show"); }, [&] { callbacks.push_back("shown"); });
    ASSERT_TRUE(screen);
    // The alias is taken from the first Show on, before its callbacks have been waited for, so a
    // second Show throws.
    EXPECT_THROW(Manager().Show<UiItem<>>("Probe_Screen"), game::services::UiException);

    ASSERT_TRUE(RunUntil([&] { return callbacks.size() == 2; }, 2));
    Manager().Hide(
        "Probe_Screen", [&] { callbacks.push_back("hide"); }, [&] { callbacks.push_back("hidden"); });
    ASSERT_TRUE(RunUntil([&] { return callbacks.size() == 4; }, 2));
    Step();

    EXPECT_EQ(callbacks, (std::vector<std::string>{"show", "shown", "hide", "hidden"}));
    EXPECT_EQ(PhaseJournal::Entries(), (std::vector<std::string>{"show", "shown", "hide", "hidden"}));
    // The reference turns empty once the screen is destroyed, and hiding an alias that is no
    // longer shown does not throw.
    EXPECT_FALSE(screen);
    EXPECT_NO_THROW(Manager().Hide("Probe_Screen"));
}

TEST_F(Screens, ASecondShowBeforeThePhasesRunTellsTheFollowersOnce) {
    std::vector<std::string> shown;
    const engine::Ref<UiItem<>> screen = Manager().Show<UiItem<>>("Probe_Screen");
    ASSERT_TRUE(screen);
    // Goes to the item itself, as the manager would throw for an alias already shown.
    screen->Show({}, [&] { shown.push_back("later"); });
    ASSERT_TRUE(RunUntil([&] { return !shown.empty(); }, 2));
    // Leaves time for a second "shown" to turn up before the count is taken.
    RunFor(0.5);

    EXPECT_EQ(shown, std::vector<std::string>{"later"});
    EXPECT_EQ(std::ranges::count(PhaseJournal::Entries(), "shown"), 1);
}

TEST_F(Screens, AFlowShowsAScreenAndHidesItOnceItIsShown) {
    const auto flow = game::services::FlowSequencer::Create("Screen Flow");
    game::services::SequencerState& showing = flow->CreateState("show_state");
    game::services::SequencerState& hiding = flow->CreateState("hide_state");
    game::services::SequencerState& final = flow->CreateState("final_state");
    showing.GoesTo(hiding);
    hiding.GoesTo(final);
    engine::Ref<UiItem<>> screen;
    showing.OnEnterEvent.Add(this, [&] {
        // The state closes itself from the shown callback, so the flow waits out the animation;
        // the hiding state does the same with hidden.
        screen = Manager().Show<UiItem<>>("Probe_Screen", {}, {}, [&] { showing.CloseState(); });
    });
    hiding.OnEnterEvent.Add(this, [&] { Manager().Hide("Probe_Screen", {}, [&] { hiding.CloseState(); }); });
    flow->SetEntryState(showing);
    flow->Run();
    // Run enters the first state before it returns, so the screen exists already while the flow
    // still waits in showing.
    ASSERT_TRUE(screen);
    EXPECT_EQ(flow->CurrentState(), &showing);

    ASSERT_TRUE(RunUntil([&] { return flow->CurrentState() == &final; }, 3));
    Step();
    EXPECT_EQ(PhaseJournal::Entries(), (std::vector<std::string>{"show", "shown", "hide", "hidden"}));
    EXPECT_FALSE(screen);
}

TEST_F(Screens, AnAliasWhoseItemIsOfAnotherTypeIsRefusedAndLeavesNothingBehind) {
    try {
        Manager().Show<RudderPopup>("Probe_Screen", std::make_shared<RudderSettings>());
        // Reached when Show does not throw; without this line the test would then pass.
        ADD_FAILURE() << "shown";
    } catch (const game::services::UiException& error) {
        EXPECT_STREQ(error.what(), "Argument types mismatching (Ui Item: \"Probe_Screen\").");
    }
    EXPECT_TRUE(PhaseJournal::Entries().empty());
    // The alias is still free: had the refused Show kept its item, this one would throw.
    EXPECT_TRUE(Manager().Show<UiItem<>>("Probe_Screen"));
}

TEST_F(Screens, AnUnknownAliasIsRefused) {
    EXPECT_THROW(Manager().Show<UiItem<>>("Kraken_Screen"), game::services::UiException);
}

}  // namespace
