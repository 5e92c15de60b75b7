/*
 * Drives a streaming clip buffer through loading, failure and eviction, and checks that a static
 * sound bridge passes its reports on to listeners. Requests go through the fixture's lazily made
 * component, and the answers gather in one list in the order they arrive. Loads finish during
 * stepped frames, so the tests look at the buffer both before and after Step. The bridge test uses
 * static events and leaves the buffer alone.
 */
#include <string>
#include <vector>

#include "dormant/sdk/sound/streaming_audio_buffer.h"
#include "engine/core/log.h"
#include "support/engine_test.h"

namespace sdk::sound {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ClipBuffer : public support::EngineTest {
protected:
    // The component is made on first use, so a test can write settings content before the buffer
    // exists.
    StreamingAudioBuffer& Buffer() {
        if (!buffer) {
            buffer = &engine::SceneObject::Create("Sounds").AddComponent<StreamingAudioBuffer>();
        }
        return *buffer;
    }

    // Records the clip's name, or "none".
    StreamingAudioBuffer::OnFinish Note() {
        // The callback captures the fixture, so the fixture has to outlive the loads it is passed
        // to.
        return [this](engine::Asset<engine::AudioClip> clip) {
            answers.push_back(clip ? clip->Name() : "none");
        };
    }

    std::vector<std::string> answers;
    engine::Ref<StreamingAudioBuffer> buffer;
};

TEST_F(ClipBuffer, AnswersEveryRequestWhenTheLoadEndsAndLaterOnesAtOnce) {
    // The answers below name the clip "sounds/ui/click_1": both the lead-in up to the streaming
    // folder and the ".ogg" extension drop out of the path.
    const std::string path =
        "/data/app/" + StreamingAudioBuffer::StreamingAssetsFolder() + "/sounds/ui/click_1.ogg";
    Buffer().LoadClip("click", path, false, Note());
    // A second request for a key still loading joins the first: "click" is listed once, yet both
    // callbacks are answered.
    Buffer().LoadClip("click", path, false, Note());
    EXPECT_THAT(Buffer().LoadingClips(), ElementsAre("click"));
    EXPECT_THAT(answers, IsEmpty());
    Step(2);
    EXPECT_THAT(answers, ElementsAre("sounds/ui/click_1", "sounds/ui/click_1"));
    EXPECT_THAT(Buffer().LoadingClips(), IsEmpty());
    Buffer().LoadClip("click", path, false, Note());
    // No Step comes between the request and this check, so a cached clip has to answer inside
    // LoadClip itself.
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_GT(Buffer().CurrentBufferSize(), 0);
    EXPECT_TRUE(Buffer().StreamingAssetsPath().starts_with("file://"));
}

TEST_F(ClipBuffer, AFailedLoadCachesNothingAndAnswersWithNoClip) {
    Buffer().LoadClip("gone", "sounds/ui/no_such_clip.ogg", false, Note());
    Buffer().LoadClip("gone", "sounds/ui/no_such_clip.ogg", false, Note());
    Step(2);
    EXPECT_THAT(answers, ElementsAre("none", "none"));
    EXPECT_THAT(Buffer().LoadingClips(), IsEmpty());
    EXPECT_TRUE(Buffer().CachedClips().empty());
    EXPECT_EQ(Buffer().CurrentBufferSize(), 0);
    EXPECT_EQ(TakeErrors().size(), 0u);                                      // Logged, not thrown.
    Buffer().LoadClip("gone", "sounds/ui/no_such_clip.ogg", false, Note());  // Tried again.
    EXPECT_THAT(Buffer().LoadingClips(), ElementsAre("gone"));
}

TEST_F(ClipBuffer, OverTheBudgetItLetsGoOfClipsThatNoSoundUses) {
    // Must come before the first Buffer() call, so that the tiny budget is in place when the
    // component is created.
    WriteContent("settings/nx_sounds_settings.json",
                 R"({ "maxBufferSize": 0.000001, "clipsSizeToUnload": 0.000001, "delayToUnloadClip": 0.5 })");
    // Marks "back" as in use by its cache key, which is what shields it from eviction.
    Buffer().SetClipsInUse([] { return std::vector<std::string>{"back"}; });
    Buffer().LoadClip("back", "sounds/ui/back", false, Note());
    Step(2);
    // The size with "back" alone is the baseline that the buffer must return to once "tick" is
    // gone.
    const float inUse = Buffer().CurrentBufferSize();
    EXPECT_TRUE(Buffer().CachedClips().Contains("back"));  // Kept, though the budget stays exceeded.
    Buffer().LoadClip("tick", "sounds/ui/tick", false, Note());
    Step(2);
    EXPECT_THAT(answers, ElementsAre("sounds/ui/back", "sounds/ui/tick"));
    EXPECT_FALSE(Buffer().CachedClips().Contains("tick"));
    EXPECT_TRUE(Buffer().CachedClips().Contains("back"));
    EXPECT_FLOAT_EQ(Buffer().CurrentBufferSize(), inUse);
    EXPECT_FALSE(Buffer().IsBufferUnloadingAssets());
}

TEST_F(ClipBuffer, TheNativeBridgeReportsStopsAndErrors) {
    std::vector<std::string> reports;
    NxSoundManager::OnStoppedSound().Add(this,
                                         [&](const std::string& uid) { reports.push_back("stop " + uid); });
    NxSoundManager::OnErrorSound().Add(this,
                                       [&](const std::string& text) { reports.push_back("error " + text); });
    // Relies on nothing having started the static manager earlier in the same process; the
    // PlaySound call below is what initializes it.
    EXPECT_FALSE(NxSoundManager::IsInitialized());
    NxSoundManager::PlaySound("beep.wav");
    EXPECT_TRUE(NxSoundManager::IsInitialized());
    NxSoundManager::ReportStopped("beep__1");
    NxSoundManager::ReportError("no voice left");
    EXPECT_THAT(reports, ElementsAre("stop beep__1", "error no voice left"));
}

}  // namespace
}  // namespace sdk::sound
