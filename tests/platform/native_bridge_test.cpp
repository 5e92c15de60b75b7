/*
 * Drives the Java bridge against a recorder installed as the native side, so a test can read which
 * static calls went out and with which arguments. Callbacks travel inside those arguments: a test
 * takes one out of the recorded call and invokes OnCallback on it, as the native side would. Work
 * that is deferred to the dispatcher shows up only after the engine has been stepped.
 */
#include <string>
#include <vector>

#include "platform/native/java_callback.h"
#include "platform/native/java_singleton.h"
#include "platform/native/nx_activity.h"
#include "support/engine_test.h"

namespace platform {
namespace {

struct Call {
    std::string javaClass;
    std::string method;
    NativeArgs args;
};

// Plays the native side: it has every class and records what it is asked.
class RecordingPlugins final : public INativePlugins {
public:
    std::vector<Call> calls;
    // Empty by default, so every class is found until a test lists a name here.
    std::vector<std::string> missingClasses;

    bool HasClass(const std::string& javaClass) const override {
        return std::ranges::find(missingClasses, javaClass) == missingClasses.end();
    }
    NativeValue CallStatic(const std::string& javaClass, const std::string& method,
                           const NativeArgs& args) override {
        calls.push_back({javaClass, method, args});
        // "Answer" is the one method with a result, an int, which lets a test ask for a fitting
        // and an unfitting type.
        return method == "Answer" ? NativeValue(42) : NativeValue();
    }
};

// Registration goes by template argument, so one empty type per naming case keeps the registered
// names apart.
class NeverRegistered {};
class RegisteredAlone {};
class RegisteredWithPackage {};

class NativeBridge : public support::EngineTest {
protected:
    // The default initializer of plugins runs before this body, so a live recorder is installed.
    // The fixture keeps its own shared pointer to read the calls afterwards.
    NativeBridge() {
        ThreadDispatcher::Initialize();
        InstallNativePlugins(plugins);
    }

    std::shared_ptr<RecordingPlugins> plugins = std::make_shared<RecordingPlugins>();
};

TEST_F(NativeBridge, NamesClassesAfterTheTypeOrWhatWasRegistered) {
    NxAndroidJavaSingletone<RegisteredAlone>::RegisterClassName("X");
    NxAndroidJavaSingletone<RegisteredWithPackage>::RegisterClassName("X", "p");
    // An unregistered type gives its own name as both package and class. One registered name is
    // likewise used twice, while a second argument replaces the package part, giving "p.X" instead
    // of "X.X".
    EXPECT_EQ(NxAndroidJavaSingletone<NeverRegistered>::Instance(),
              "com.nimbrel.NeverRegistered.NeverRegistered");
    EXPECT_EQ(NxAndroidJavaSingletone<RegisteredAlone>::Instance(), "com.nimbrel.X.X");
    EXPECT_EQ(NxAndroidJavaSingletone<RegisteredWithPackage>::Instance(), "com.nimbrel.p.X");
}

TEST_F(NativeBridge, AFailedLookUpIsTriedAgainAndResultsMustFit) {
    // The class is absent for the first call and present for the second, so a failed look-up must
    // not be remembered.
    plugins->missingClasses = {"com.nimbrel.NeverRegistered.NeverRegistered"};
    EXPECT_THROW(NxAndroidJavaSingletone<NeverRegistered>::CallStatic("Answer"), NativeCallException);
    plugins->missingClasses.clear();
    EXPECT_EQ(NxAndroidJavaSingletone<NeverRegistered>::CallStatic<int>("Answer"), 42);
    // The recorder answers the int 42, which C++ would turn into true by itself; the bridge has to
    // refuse it instead.
    EXPECT_THROW(NxAndroidJavaSingletone<NeverRegistered>::CallStatic<bool>("Answer"), NativeCallException);
}

TEST_F(NativeBridge, CallbacksRunAtOnceOrDeferredAndRefuseAnotherShape) {
    std::vector<std::string> heard;
    const NativeCallbackObject now = NxAndroidJavaCallback::ProxyCallback(engine::Action<std::string, int>(
        [&](std::string text, int number) { heard.push_back(text + std::to_string(number)); }));
    // The extra 0 makes the callback deferred: after OnCallback the list still holds only "a1",
    // and "later" joins it once the engine has stepped.
    const NativeCallbackObject later =
        NxAndroidJavaCallback::ProxyCallback(engine::Action<>([&] { heard.push_back("later"); }), 0);

    now->OnCallback({std::string("a"), 1});
    later->OnCallback({});
    EXPECT_EQ(heard, std::vector<std::string>{"a1"});
    Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "later"}));
    // Arguments must match in type at each position and in number: first the two are swapped, then
    // the int is left out.
    EXPECT_THROW(now->OnCallback({1, std::string("a")}), NativeCallException);
    EXPECT_THROW(now->OnCallback({std::string("a")}), NativeCallException);
}

TEST_F(NativeBridge, APopupPutsEachButtonInTheSlotOfItsIndex) {
    using Index = NxAndroidButtonOnPopup::ButtonIndex;
    int pressed = 0;
    // Two buttons claim the positive slot and the later one wins, index 5 has no slot and is
    // dropped, and nothing fills the third. The labels therefore become "second", "no" and an
    // empty string.
    NxActivity::ShowPopup("Title", "Message", true,
                          {{"first", [&] { pressed = 1; }, Index::Positive},
                           {"second", [&] { pressed = 2; }, Index::Positive},
                           {"stray", [&] { pressed = 5; }, static_cast<Index>(5)},
                           {"no", {}, Index::Negative}},
                          false);
    ASSERT_EQ(plugins->calls.size(), 1U);
    const Call& call = plugins->calls[0];
    EXPECT_EQ(call.method, "NxActivityShowPopup");
    ASSERT_EQ(call.args.size(), 8U);
    EXPECT_EQ(std::get<std::vector<std::string>>(call.args[3]),
              (std::vector<std::string>{"second", "no", ""}));
    // Arguments 4 to 6 hold the callbacks in the same slot order as the labels, and the unfilled
    // third slot carries no callback object.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(call.args[6]));
    std::get<NativeCallbackObject>(call.args[4])->OnCallback({});
    // "no" was given an empty action, so pressing it must do nothing and leave pressed at 2.
    std::get<NativeCallbackObject>(call.args[5])->OnCallback({});
    EXPECT_EQ(pressed, 2);
}

TEST_F(NativeBridge, GoingToTheBackgroundIsToldAtOnceAndComingBackInTheNextTick) {
    std::vector<bool> heard;
    engine::Owner first;
    engine::Owner second;
    NxApplicationStateRegister::AddOnApplicationEnteredBackground(
        &first, [&](bool value) { heard.push_back(value); });
    NxApplicationStateRegister::AddOnApplicationEnteredBackground(
        &second, [&](bool value) { heard.push_back(value); });
    // Two listeners share one native registration; a second one would report every change twice.
    ASSERT_EQ(std::ranges::count(plugins->calls, std::string("NxActivitySetCallbackChangeVisibleState"),
                                 &Call::method),
              1);
    const NativeCallbackObject visibility = std::get<NativeCallbackObject>(plugins->calls[0].args[0]);

    // The native side reports visibility while listeners hear whether the app is in the
    // background, so false arrives as true. Coming back is held until the engine steps, which is
    // why the count is still 2 right after the second call.
    visibility->OnCallback({false});
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    visibility->OnCallback({true});
    EXPECT_EQ(heard.size(), 2U);
    Step(2);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false, false}));
}

TEST_F(NativeBridge, SystemPopupsNeedTheirManagerAndRunAStoredActionOnce) {
    // Has to run before Initialize, as it checks the refusal without a manager. The single
    // recorded call further down also shows that this attempt reached nothing native.
    EXPECT_THROW(NxSystemPopupManager::ShowPopupWithoutButtons("a", "b"), std::logic_error);
    NxSystemPopupManager::Initialize();
    NxSystemPopupManager::ShowPopupWithoutButtons(std::nullopt, "x");
    ASSERT_EQ(plugins->calls.size(), 1U);
    EXPECT_EQ(std::get<std::string>(plugins->calls[0].args[0]), "");

    int runs = 0;
    const std::string key = NxSystemPopupManager::CheckCallback([&] { ++runs; });
    EXPECT_EQ(key.size(), 36U);
    EXPECT_EQ(NxSystemPopupManager::CheckCallback({}), "");
    // An unknown key is ignored, and a known one is used up by its first call, so the repeated key
    // leaves runs at 1.
    NxSystemPopupManager::PopUpManagerCallback("unknown");
    NxSystemPopupManager::PopUpManagerCallback(key);
    NxSystemPopupManager::PopUpManagerCallback(key);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace platform
