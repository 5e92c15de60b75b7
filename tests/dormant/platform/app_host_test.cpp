/*
 * Checks the application host from its parts up to a full run. Listeners and plug-ins write into a
 * shared journal, so order is checked by comparing lists of words. A builder collects plug-ins and
 * handlers, Build makes the host, and RunAsync configures and runs the plug-ins before the
 * handlers hear launch and resume; pause has no effect before that. Only one host can be current,
 * so quitting must clear AppHost::Instance. The step queue and the disposable holder are checked
 * alone.
 */
#include <string>
#include <vector>

#include "dormant/platform/app_host/app_host.h"
#include "engine/scene/scene_object.h"
#include "framework/errors.h"
#include "platform/native/native_plugins.h"
#include "support/engine_test.h"

namespace platform {
namespace {

// Writes what it hears, under its name, into a shared journal.
class Listener final : public IAppLifecycleHandler {
public:
    // Keeps a reference to the journal, so the journal must outlive the listener.
    Listener(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}

    void OnAppLaunch() override { journal.push_back(name + ".launch"); }
    void OnAppResume() override { journal.push_back(name + ".resume"); }
    void OnAppPause() override {
        journal.push_back(name + ".pause");
        // Runs after the entry is written, so a handler that removes itself here is still in the
        // journal.
        if (onPause) {
            onPause();
        }
    }
    void OnAppQuit() override {
        // Written before the throw, so a failing handler still counts as told.
        journal.push_back(name + ".quit");
        if (failOnQuit) {
            throw std::runtime_error(name + " failed");
        }
    }

    std::string name;
    std::vector<std::string>& journal;
    engine::Action<> onPause;
    bool failOnQuit = false;
};

TEST(AppLifecycleDispatchers, WalkByLayerAndOrderAndDeferChangesToTheWalksEnd) {
    std::vector<std::string> journal;
    Listener a5("app5", journal), internal("internal", journal), aMinus5("app-5", journal),
        post("post", journal), late("late", journal);
    AppLifecycleDispatcher dispatcher;
    dispatcher.Add(&a5, AppHostLayer::Application, 5);
    dispatcher.Add(&internal, AppHostLayer::Internal, 0);
    dispatcher.Add(&aMinus5, AppHostLayer::Application, -5);
    // The layer is compared before the order: -1000 here still comes after the 0 in Internal.
    dispatcher.Add(&post, AppHostLayer::PostInternal, -1000);
    dispatcher.Add(&a5, AppHostLayer::Internal, -9);  // One descriptor per handler.
    // The second Add for app5 neither makes a fifth entry nor moves the first one; app5 is still
    // last in the walk below.
    EXPECT_EQ(dispatcher.Count(), 4);

    dispatcher.EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    EXPECT_EQ(journal,
              (std::vector<std::string>{"internal.launch", "post.launch", "app-5.launch", "app5.launch"}));

    // One removes itself and adds another while the walk runs.
    journal.clear();
    post.onPause = [&] {
        dispatcher.Remove(&post);
        dispatcher.Add(&late);
        EXPECT_EQ(dispatcher.Count(), 4);
    };
    dispatcher.EnumerateBackward([](IAppLifecycleHandler& handler) { handler.OnAppPause(); });
    // Internal is still told although post removed itself just before it, and late, added in
    // mid-walk, is not.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"app5.pause", "app-5.pause", "post.pause", "internal.pause"}));
    EXPECT_FALSE(dispatcher.Contains(&post));
    EXPECT_TRUE(dispatcher.Contains(&late));

    journal.clear();
    a5.failOnQuit = true;
    std::vector<std::exception_ptr> errors;
    dispatcher.EnumerateBackwardSafely([](IAppLifecycleHandler& handler) { handler.OnAppQuit(); }, errors);
    // The handler app5 goes first on the way back and throws, yet the other three are still told;
    // its error is collected instead of ending the walk.
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(AppLifecycleDispatchers, AFailingWalkKeepsLaterChangesDeferred) {
    std::vector<std::string> journal;
    Listener first("first", journal), second("second", journal);
    first.failOnQuit = true;
    AppLifecycleDispatcher dispatcher;
    dispatcher.Add(&first);
    EXPECT_THROW(dispatcher.EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppQuit(); }),
                 std::runtime_error);
    // The throw left the walk open, so this Add is held back and the count stays 1 until a later
    // walk reaches its end.
    dispatcher.Add(&second);
    EXPECT_EQ(dispatcher.Count(), 1);
    first.failOnQuit = false;
    dispatcher.EnumerateForward([](IAppLifecycleHandler&) {});
    EXPECT_EQ(dispatcher.Count(), 2);
}

// A plug-in that notes when it is configured and run.
template <int Id>
class NotingPlugin final : public IAppHostPlugin {
public:
    // The builder takes one plug-in per type, so Id makes each of them a type of its own.
    NotingPlugin(AppHostLayer layer, std::vector<std::string>& journal) : layer(layer), journal(journal) {}

    AppHostLayer Layer() const override { return layer; }
    void Setup(IAppHostBuilder&) override { journal.push_back("setup" + std::to_string(Id)); }
    engine::Task<> ConfigureAsync(IAppHost&) override {
        journal.push_back("configure" + std::to_string(Id));
        // An empty task counts as finished, which is why the whole run below is done by the time
        // RunAsync returns.
        return {};
    }
    engine::Task<> RunAsync(IAppHost&) override {
        journal.push_back("run" + std::to_string(Id));
        return {};
    }

private:
    AppHostLayer layer;
    std::vector<std::string>& journal;
};

// The native side of a device host, which only has to return.
class HostNative final : public INativePlugins {
public:
    bool HasClass(const std::string& javaClass) const override {
        return javaClass == CommonAppHostAndroid::AppHostClass;
    }
    NativeValue CallStatic(const std::string& javaClass, const std::string& method,
                           const NativeArgs&) override {
        calls.push_back(javaClass + "." + method);
        return {};
    }
    std::vector<std::string> calls;
};

class AppHosts : public support::EngineTest {
protected:
    AppHosts() { InstallNativePlugins(native); }
    // The installed plug-ins live outside the fixture, so they are taken out again before the next
    // test.
    ~AppHosts() override { InstallNativePlugins(nullptr); }

    std::shared_ptr<HostNative> native = std::make_shared<HostNative>();
    std::vector<std::string> journal;
};

TEST_F(AppHosts, RunPluginsLayerByLayerThenLaunchAndResume) {
    CommonAppHostBuilder builder;
    builder.AddPlugin(std::make_shared<NotingPlugin<1>>(AppHostLayer::Application, journal));
    builder.AddPlugin(std::make_shared<NotingPlugin<2>>(AppHostLayer::Internal, journal));
    builder.AddPlugin(std::make_shared<NotingPlugin<3>>(AppHostLayer::PostInternal, journal));
    builder.AddPlugin(std::make_shared<NotingPlugin<4>>(AppHostLayer::Internal, journal));
    // The type counts, not the object: a second NotingPlugin<4> is refused even as a new instance.
    EXPECT_THROW(builder.AddPlugin(std::make_shared<NotingPlugin<4>>(AppHostLayer::Internal, journal)),
                 std::logic_error);
    EXPECT_FALSE(builder.GetPlugin<NotingPlugin<5>>());
    Listener listener("handler", journal);
    builder.AddAppLifecycleHandler(&listener);
    builder.SetServiceContainer(std::make_shared<framework::ServiceContainer>());

    std::shared_ptr<IAppHost> host = builder.Build();
    EXPECT_THROW(builder.SetServiceContainer(std::make_shared<framework::ServiceContainer>()),
                 std::logic_error);
    auto& common = dynamic_cast<CommonAppHost&>(*host);
    int launches = 0;
    common.AppLaunch.Add(this, [&] { ++launches; });
    common.ProcessAppPause();  // Not launched yet: nothing.

    // Drops the setup entries, so that the list below starts with the run.
    journal.clear();
    const engine::Task<> run = host->RunAsync();
    ASSERT_TRUE(run.IsDone());
    // Each layer is configured completely, then run completely, before the next begins. Internal
    // comes first with 2 and 4 in the order they were added, then 3, then 1; the handler hears
    // launch only after the last plug-in has run.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"configure2", "configure4", "run2", "run4", "configure3", "run3",
                                        "configure1", "run1", "handler.launch", "handler.resume"}));
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(AppHost::Instance(), host.get());
    EXPECT_EQ(native->calls, std::vector<std::string>{"org.corvane.foundation.apphost.AppHost.run"});
    EXPECT_EQ(host->ServiceContainer().GetService<IAppHost>().Get(), host.get());

    // A second host cannot run while this one is current.
    {
        CommonAppHostBuilder other;
        const engine::Task<> second = other.Build()->RunAsync();
        // The refusal comes as a faulted task, not as a throw, and the same error is also reported
        // where TakeErrors finds it.
        EXPECT_EQ(second.Status(), engine::TaskStatus::Faulted);
    }
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Another application host is already active.")));

    journal.clear();
    common.ProcessAppResume();  // Already resumed: nothing.
    common.ProcessAppPause();
    common.ProcessAppResume();
    EXPECT_EQ(journal, (std::vector<std::string>{"handler.pause", "handler.resume"}));

    // Destroying the host's object pauses and quits once, and the host is no longer current.
    journal.clear();
    ASSERT_TRUE(common.Behaviour());
    common.Behaviour()->Object().Destroy();
    Step();
    // The destroy has already brought about the quit, so this call must add nothing to the
    // journal.
    common.ProcessAppQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"handler.pause", "handler.quit"}));
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(AppHosts, QuitTellsEveryHandlerAndThenRaisesTheirErrorsTogether) {
    CommonAppHostBuilder builder;
    Listener first("first", journal), second("second", journal);
    first.failOnQuit = second.failOnQuit = true;
    builder.AddAppLifecycleHandler(&first).AddAppLifecycleHandler(&second);
    std::shared_ptr<IAppHost> host;
    ASSERT_TRUE(BuildAndRunAsync(builder, host).IsDone());
    auto& common = dynamic_cast<CommonAppHost&>(*host);
    try {
        common.ProcessAppQuit();
        ADD_FAILURE() << "no error";
    } catch (const framework::MultipleErrors& error) {
        // Two errors prove that the second handler was told although the first had failed.
        EXPECT_EQ(error.errors.size(), 2u);
    }
    EXPECT_FALSE(common.IsLaunched());
    // The host gives up its place even when handlers fail, so their errors do not leave it
    // current.
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST(ConfigurationQueues, ConsumeTheirStepsAndStopAtAFailure) {
    ConfigurationQueue<std::vector<int>*> queue;
    std::vector<int> seen;
    EXPECT_TRUE(queue.Process(&seen).IsDone());
    queue.Add(engine::Action<std::vector<int>*>([](std::vector<int>* values) { values->push_back(1); }));
    queue.Add(ConfigurationQueue<std::vector<int>*>::Step(
        [](std::vector<int>*) -> engine::Task<> { throw std::runtime_error("broken"); }));
    queue.Add(engine::Action<std::vector<int>*>([](std::vector<int>* values) { values->push_back(3); }));
    // The exception ends up in the task, and the failed step is already gone from the queue: of
    // three steps one is left. The next Process goes on with 3 and does not repeat 1.
    EXPECT_EQ(queue.Process(&seen).Status(), engine::TaskStatus::Faulted);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_TRUE(queue.Process(&seen).IsDone());
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

TEST(CompositeDisposables, DisposeWhatTheyHoldOnceAndRefuseUseAfterwards) {
    // Has a Dispose method but no base class, which is enough for Add to take it.
    struct Counted final {
        int& count;
        explicit Counted(int& count) : count(count) {}
        void Dispose() { ++count; }
    };
    int count = 0;
    CompositeDisposable disposables;
    auto item = std::make_shared<Counted>(count);
    disposables.Add(item);
    // Null is ignored, so two of the three additions are counted.
    disposables.Add(nullptr);
    disposables.Add(std::make_shared<Counted>(count));
    EXPECT_EQ(disposables.Count(), 2);
    disposables.Dispose();
    // The second Dispose finds nothing to do: two items give a count of 2, not 4.
    disposables.Dispose();
    EXPECT_EQ(count, 2);
    const auto disposed =
        testing::ThrowsMessage<std::logic_error>("Cannot access a disposed object: 'CompositeDisposable'.");
    // Dispose may be repeated, but Add and Contains throw from now on.
    EXPECT_THAT([&] { disposables.Add(item); }, disposed);
    EXPECT_THAT([&] { (void)disposables.Contains(item); }, disposed);
}

}  // namespace
}  // namespace platform
