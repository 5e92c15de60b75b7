/*
 * Drives the sound service through its decorator and checks what reaches the loopback device,
 * which sound is cut at a limit, and how switches, blocks, mutes and pauses combine. Start spawns
 * the decorator; Play hands out a wrapper from the manager's pool, which stays among the active
 * sounds until it finishes, is stopped or is cut. Most clips are generated tones whose names tell
 * them apart when the finish callback notes them, and those notes are checked once the engine has
 * stepped.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "framework/contracts/kit_events.h"
#include "framework/framework_types.h"
#include "framework/services.h"
#include "sdk/sdk_types.h"
#include "sdk/sound/sound_errors.h"
#include "sdk/sound/sound_manager.h"
#include "support/engine_test.h"

namespace sdk::sound {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int Rate = 44100;

// A mono 440 Hz sine of the given length: 5 seconds are 220500 samples. The peak of 8000 is about
// a quarter of the 16-bit range, which is audible and leaves room for mixing several.
engine::Asset<engine::AudioClip> Tone(const std::string& name, double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / Rate));
    }
    return {engine::AudioClip::FromSamples(name, 1, Rate, std::move(samples))};
}

std::shared_ptr<SoundConfig> ConfigOf(engine::Asset<engine::AudioClip> clip,
                                      SoundType type = SoundType::Common, bool loop = false) {
    auto config = std::make_shared<SoundConfig>();
    config->Initialize(std::move(clip));
    config->SetTypeOfSound(type);
    config->SetLoop(loop);
    return config;
}

class KitSound : public support::EngineTest {
protected:
    // The types are registered before Start spawns from JSON, which names its component by type.
    KitSound() {
        framework::RegisterFrameworkTypes(engine::Types());
        RegisterSdkTypes(engine::Types());
        GetEngine().OnLog.Add(this,
                              [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }

    // The cap on sounds is also the number of wrappers the pool starts with. Initialization
    // completes within the call, so the decorator can be used at once.
    SoundDecorator& Start(int maxSoundsCount = 10, bool silence = true) {
        auto& decorator = Spawn(R"({"components": [{"type": "SoundDecorator",
            "sourceWrapperTemplate": "system/kit_sound_source", "maxSoundsCount": )" +
                                std::to_string(maxSoundsCount) + R"(, "silenceNoSoundExceptions": )" +
                                (silence ? "true" : "false") + "}]}")
                              .RequireComponent<SoundDecorator>();
        decorator.InitializeService(framework::Services::Container(), [this] { ++completions; }, nullptr);
        return decorator;
    }

    static ISoundManager::Config Shared(const std::shared_ptr<SoundConfig>& config) { return {config}; }

    std::vector<std::string> log;
    int completions = 0;
};

TEST_F(KitSound, IsHeardThroughTheLoopbackDeviceAndReleasesFinishedSounds) {
    // Recording begins before the sound does, so that the mix taken below covers its start.
    engine::Audio().StartRecording();
    SoundDecorator& sounds = Start();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sounds.IsSoundEnabled());  // No statistics manager: both switches come up on.
    EXPECT_TRUE(sounds.IsMusicEnabled());
    std::vector<std::string> finished;
    const auto wrapper = sounds.Play("click", engine::Vec3(0), [&](ISoundManager::Wrapper done) {
        finished.push_back(done->Source().Clip()->Name());
    });
    ASSERT_TRUE(wrapper);
    Step(6);
    const std::vector<float> mix = engine::Audio().TakeRecording();
    float loudest = 0;
    for (const float sample : mix) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent mix would give 0. The low threshold asks only whether something is heard, not how
    // loud it is.
    EXPECT_GT(loudest, 0.01f);

    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }, 5));
    EXPECT_THAT(finished, ElementsAre("sounds/ui/click_1"));
    EXPECT_THAT(sounds.Manager().ActiveSounds(), IsEmpty());
    // The handle outlives its sound: the wrapper is inactive, stopping it reports false, and it is
    // back in the pool, which still has its 10.
    EXPECT_FALSE(wrapper->IsObjectActive());
    EXPECT_FALSE(sounds.Stop(wrapper));
    EXPECT_EQ(sounds.Manager().Pool().Wrappers().size(), 10u);
}

TEST_F(KitSound, CutsTheNewestCuttableSoundAtTheGlobalAndPerKeyLimits) {
    SoundDecorator& sounds = Start(3);
    std::vector<ISoundManager::Wrapper> played;
    std::vector<std::string> finished;
    const auto note = [&](ISoundManager::Wrapper done) { finished.push_back(done->Source().Clip()->Name()); };
    // With a cap of 3, a, b and c fill it. Starting d cuts c, the newest of those already playing,
    // and not the oldest or d itself, which leaves a, b and d.
    for (const char* name : {"a", "b", "c", "d"}) {
        played.push_back(sounds.Play(Tone(name, 5), engine::Vec3(0), note));
    }
    Step();
    EXPECT_THAT(finished, ElementsAre("c"));
    EXPECT_EQ(sounds.Manager().ActiveSounds(), (std::vector<WrapperRef>{played[0], played[1], played[3]}));

    // Sounds that may not be cut are never cut, so the count grows past the cap and the pool grows.
    sounds.StopAll();
    Step();
    // Drops whatever StopAll reported, so that the list holds only what happens from here on.
    finished.clear();
    for (int index = 0; index < 5; ++index) {
        auto config = engine::LoadRecord<SoundConfig>("kit_sound/keep");
        config->Initialize(Tone("keep", 5));
        sounds.Play(Shared(config), engine::Vec3(0), note);
    }
    Step();
    EXPECT_THAT(finished, IsEmpty());
    EXPECT_EQ(sounds.Manager().ActiveSounds().size(), 5u);
    // The pool began with 3 wrappers and made two more for the sounds that could not take the
    // place of another.
    EXPECT_EQ(sounds.Manager().Pool().Wrappers().size(), 5u);

    // A key with a limit of 2: a third start cuts the newer of the two.
    sounds.StopAll();
    Step();
    finished.clear();
    // Two horns stay below the global cap of 3, so the cut that follows is due to the key's own
    // limit.
    sounds.AddSound("horn", Tone("horn", 5), 2, false);
    const auto first = sounds.Play("horn", engine::Vec3(0), note);
    const auto second = sounds.Play("horn", engine::Vec3(0), note);
    sounds.Play("horn", engine::Vec3(0), note);
    Step();
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(sounds.Manager().ActiveSounds().size(), 2u);
    EXPECT_EQ(std::ranges::count(sounds.Manager().ActiveSounds(), second), 0);
}

TEST_F(KitSound, SwitchesBlocksAndReasonsDecideWhatIsHeard) {
    SoundDecorator& sounds = Start();
    // At 30 seconds the effect cannot end by itself during the test, and the music loops, so a
    // change in the checks below comes from the calls alone.
    const auto effect = sounds.Play(Shared(ConfigOf(Tone("effect", 30))), engine::Vec3(0), nullptr);
    const auto music =
        sounds.Play(Shared(ConfigOf(Tone("music", 30), SoundType::Music, true)), engine::Vec3(0), nullptr);
    const auto muted = [&] { return std::vector<bool>{effect->IsMuted(), music->IsMuted()}; };

    sounds.ToggleSoundAvailability(false);
    // This switch covers effects only; the music plays on.
    EXPECT_EQ(muted(), (std::vector<bool>{true, false}));
    sounds.SetIsSoundEnabled(true);

    // An ad asks for silence through the kit's events.
    framework::EventDispatcher::Dispatch(framework::ChangeSoundStateEvent(true, "AdvertisingManager"));
    EXPECT_EQ(muted(), (std::vector<bool>{true, true}));
    // While blocked, the getter reports off although the stored switch is still on, as the checks
    // after the block show.
    EXPECT_FALSE(sounds.IsSoundEnabled());
    // Lifting the global mute while blocked keeps both stored switches.
    sounds.SetIsMutedGlobally(false);
    framework::EventDispatcher::Dispatch(framework::ChangeSoundStateEvent(false, "AdvertisingManager"));
    EXPECT_TRUE(sounds.IsSoundEnabled());
    EXPECT_TRUE(sounds.IsMusicEnabled());
    EXPECT_EQ(muted(), (std::vector<bool>{false, false}));

    // Blocked while the music switch is off: the reason goes on unblocking, the music stays silent until its
    // switch is on again, and then it is heard.
    sounds.SetIsMusicEnabled(false);
    sounds.SetBlocked(true, "pause");
    sounds.SetBlocked(false, "pause");
    EXPECT_EQ(muted(), (std::vector<bool>{false, true}));
    // With the block's reason gone, it is the music switch alone that keeps the music muted.
    EXPECT_THAT(music->MutedReasons(), IsEmpty());
    sounds.SetIsMusicEnabled(true);
    EXPECT_EQ(muted(), (std::vector<bool>{false, false}));

    // Every reason must be lifted; an empty one lifts none.
    sounds.Mute(effect, "a");
    sounds.Mute(effect, "b");
    // Reasons are a set, not a count: "b" is given twice, yet a single Unmute of "b" lifts it.
    sounds.Mute(effect, "b");
    sounds.Unmute(effect, "a");
    sounds.Unmute(effect, "");
    EXPECT_TRUE(effect->IsMuted());
    sounds.Unmute(effect, "b");
    EXPECT_FALSE(effect->IsMuted());
    sounds.PauseAll("menu");
    sounds.UnpauseAll("");
    EXPECT_FALSE(effect->IsPlaying());
    sounds.UnpauseAll("menu");
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(KitSound, AReusedWrapperStartsWithoutTheLastSoundsReasons) {
    // A cap of 1 gives a pool of one wrapper, so the second sound has to reuse the first one's.
    SoundDecorator& sounds = Start(1);
    const auto first = sounds.Play(Tone("first", 5), engine::Vec3(0), nullptr);
    sounds.Mute(first, "dialogue");
    sounds.Pause(first, "menu");
    // Stopped with both reasons still in force; they must not pass to the next sound.
    sounds.Stop(first);
    Step();
    const auto second = sounds.Play(Tone("second", 5), engine::Vec3(0), nullptr);
    // Without this check a fresh wrapper, which has no reasons anyway, would pass everything
    // below.
    ASSERT_EQ(second, first);  // The pool's only copy.
    EXPECT_THAT(second->MutedReasons(), IsEmpty());
    EXPECT_THAT(second->PausedReasons(), IsEmpty());
    EXPECT_FALSE(second->IsMuted());
    EXPECT_TRUE(second->IsPlaying());
    // Lifting a reason that belonged to the last sound leaves the new one playing.
    sounds.Unpause(second, "menu");
    EXPECT_TRUE(second->IsPlaying());
}

}  // namespace
}  // namespace sdk::sound
