/*
 * Feeds network states to the reachability code from two sources, a plug-in callback and a
 * settings file, and checks which of them are announced as changes. The plug-in answers a direct
 * query with its status and hands the test the callback through which later states are pushed. In
 * both tests the first state is read without an announcement.
 */
#include "platform/reachability.h"

#include <fstream>

#include "platform/native/java_callback.h"
#include "platform/native/thread_dispatcher.h"
#include "support/engine_test.h"

namespace platform {
namespace {

// The reachability plug-in: it keeps the callback that it is given and answers with a set state.
class ReachabilityPlugin final : public INativePlugins {
public:
    int status = 2;
    NativeCallbackObject callback;

    bool HasClass(const std::string& javaClass) const override {
        return javaClass == "com.nimbrel.NxNetworkReachability.NxNetworkReachability";
    }
    // The init call must carry the callback as its first argument, or at() throws. Other methods
    // are answered with the current status.
    NativeValue CallStatic(const std::string&, const std::string& method, const NativeArgs& args) override {
        if (method == ReachabilityAndroid::MethodInit) {
            callback = std::get<NativeCallbackObject>(args.at(0));
            return {};
        }
        return status;
    }
};

class ReachabilityTest : public support::EngineTest {
protected:
    ReachabilityTest() {
        ThreadDispatcher::Initialize();
        InstallNativePlugins(plugin);
    }

    std::shared_ptr<ReachabilityPlugin> plugin = std::make_shared<ReachabilityPlugin>();
};

TEST_F(ReachabilityTest, AnnouncesEachChangeOnceAndNotTheFirstState) {
    // Set before the handler is asked for, since the plug-in would otherwise answer 2, which reads
    // as Wi-Fi.
    plugin->status = 1;
    std::vector<NetworkStatus> heard;
    ReachabilityHandler& handler = ReachabilityHandler::Instance();
    handler.NetworkReachabilityStatusChanged.Add(this,
                                                 [&](NetworkStatus status) { heard.push_back(status); });
    EXPECT_EQ(handler.GetNetworkStatus(), NetworkStatus::ReachableViaWwan);

    // The state is already 1, so the first call is no change and stays silent; 0 and 2 then give
    // the two announcements.
    plugin->callback->OnCallback({1});
    plugin->callback->OnCallback({0});
    plugin->callback->OnCallback({2});

    EXPECT_EQ(heard, (std::vector{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWiFi}));
    EXPECT_EQ(handler.GetNetworkStatus(), NetworkStatus::ReachableViaWiFi);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(ReachabilityTest, TheEngineSourceReadsTheHostSettings) {
    std::filesystem::create_directories(DataFolder());
    // Written before the source is built, so that its first reading already finds status 1.
    std::ofstream(DataFolder() / "host.json") << R"({ "networkStatus": 1 })";
    std::vector<NetworkStatus> heard;
    ReachabilityEditor source([&](NetworkStatus status) { heard.push_back(status); });

    RunFor(3);

    EXPECT_EQ(source.GetNetworkStatus(), NetworkStatus::ReachableViaWwan);
    EXPECT_TRUE(heard.empty());  // The first state is not a change.
}

}  // namespace
}  // namespace platform
