/*
 * Checks that NxIndependentSound plays a file from a copy in the data folder by way of the native
 * plugin interface. The fixture installs a recorder that keeps the native calls in order, and a
 * log handler that collects error lines. A test plays by file name, then compares both lists, and
 * in one case the bytes of the copy, with what it expects.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dormant/sdk/sound/independent_sound.h"
#include "engine/core/log.h"
#include "platform/native/native_plugins.h"
#include "platform/native/thread_dispatcher.h"
#include "support/engine_test.h"

namespace sdk::sound {
namespace {

// The native side: records each call as "Method arg".
class RecordingPlugins final : public platform::INativePlugins {
public:
    std::vector<std::string> calls;

    bool HasClass(const std::string& javaClass) const override {
        return javaClass == "com.nimbrel.NxIndependentSound.NxIndependentSound";
    }
    platform::NativeValue CallStatic(const std::string&, const std::string& method,
                                     const platform::NativeArgs& args) override {
        // The first argument has to be a string, since std::get throws on another type. Further
        // arguments are dropped from the record.
        calls.push_back(args.empty() ? method : method + " " + std::get<std::string>(args.front()));
        return {};
    }
};

class IndependentSound : public support::EngineTest {
protected:
    IndependentSound() {
        platform::ThreadDispatcher::Initialize();
        platform::InstallNativePlugins(plugins);
        GetEngine().OnLog.Add(this, [this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    }

    // Reads raw bytes, so the comparison is exact. A missing copy gives an empty string.
    std::string Copy() const {
        std::ifstream file(DataFolder() / "beep.wav", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::shared_ptr<RecordingPlugins> plugins = std::make_shared<RecordingPlugins>();
    std::vector<std::string> errors;
};

TEST_F(IndependentSound, PlaysACopyNamedAfterTheBareFileAndCopiesItOnce) {
    WriteContent("beep.wav", "first");
    const std::string target = (DataFolder() / "beep.wav").string();
    EXPECT_EQ(NxIndependentSound::GetFileNameWithExtension("alerts/beep.ogg"), "beep.wav");

    NxIndependentSound::PlaySound("alerts/beep.ogg");
    // Changing the source between the two plays exposes a repeated copy, because the data folder
    // would then hold "second".
    WriteContent("beep.wav", "second");
    NxIndependentSound::PlaySound("beep");
    EXPECT_EQ(plugins->calls, (std::vector<std::string>{"Stop", "Play " + target, "Stop", "Play " + target}));
    EXPECT_EQ(Copy(), "first");
    EXPECT_TRUE(errors.empty());
}

TEST_F(IndependentSound, AMissingFileLogsAndPlaysNothingButStopsWhatPlayed) {
    NxIndependentSound::PlaySound("missing.wav");
    // The lone Stop shows that the running sound is stopped even when the lookup fails.
    EXPECT_EQ(plugins->calls, (std::vector<std::string>{"Stop"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), testing::HasSubstr("missing.wav"));
}

}  // namespace
}  // namespace sdk::sound
