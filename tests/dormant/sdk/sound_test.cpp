/*
 * Drives the SoundDecorator and its SoundManager in a running engine, from the play call to the
 * recorded mix. The fixture registers the component types, spawns a decorator from JSON and starts
 * its service; a test then keeps the wrappers that Play returns and steps frames so that sounds
 * can load, fade and finish. Results are read from the wrappers, the list of active sounds, the
 * pool and the collected log. Mutes and pauses carry a reason, and much of the testing is about
 * how those reasons combine with the sound and music switches.
 */
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "dormant/dormant_types.h"
#include "dormant/sdk/sound/sound_manager.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "framework/contracts/kit_events.h"
#include "framework/framework_types.h"
#include "framework/services.h"
#include "platform/statistics_manager.h"
#include "sdk/sdk_types.h"
#include "support/engine_test.h"

namespace sdk::sound {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int Rate = 44100;

// Makes a 440 Hz sine in memory, so that a test can pick the name and length itself. Five seconds
// are 5 * 44100 = 220500 samples, with a peak at about a quarter of the 16-bit range.
engine::Asset<engine::AudioClip> Tone(const std::string& name, double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / Rate));
    }
    return {engine::AudioClip::FromSamples(name, 1, Rate, std::move(samples))};
}

// Makes a new config on each call, so changing one does not affect another sound.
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
    // The types must be registered before a spawn, which finds components by the names in the
    // JSON.
    KitSound() {
        framework::RegisterFrameworkTypes(engine::Types());
        RegisterSdkTypes(engine::Types());
        dormant::RegisterDormantTypes(engine::Types());
        GetEngine().OnLog.Add(this,
                              [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }

    // Spawns the decorator and starts its service in one go. A test that needs a sound from before
    // the start-up has to do the two steps itself.
    SoundDecorator& Start(int maxSoundsCount = 10, bool silence = true) {
        // The values are spliced in as bare JSON, so the flag has to be written as the word true
        // or false.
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
    // Recording starts before the sound does, so the mix taken six frames later holds its
    // beginning.
    engine::Audio().StartRecording();
    SoundDecorator& sounds = Start();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sounds.IsSoundEnabled());  // No statistics manager: both switches come up on.
    EXPECT_TRUE(sounds.IsMusicEnabled());
    std::vector<std::string> finished;
    const auto wrapper = sounds.Play("click", engine::Vec3(0), [&](ISoundManager::Wrapper done) {
        // The source still has its clip when the callback runs, so the name can be read here.
        finished.push_back(done->Source().Clip()->Name());
    });
    ASSERT_TRUE(wrapper);
    Step(6);
    const std::vector<float> mix = engine::Audio().TakeRecording();
    float loudest = 0;
    for (const float sample : mix) {
        loudest = std::max(loudest, std::abs(sample));
    }
    EXPECT_GT(loudest, 0.01f);

    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }, 5));
    EXPECT_THAT(finished, ElementsAre("sounds/ui/click_1"));
    EXPECT_THAT(sounds.Manager().ActiveSounds(), IsEmpty());
    EXPECT_FALSE(wrapper->IsObjectActive());
    // A finished sound is no longer active, so there is nothing to stop and the call returns
    // false.
    EXPECT_FALSE(sounds.Stop(wrapper));
    // The pool holds as many wrappers as the cap of 10, although a single sound was played.
    EXPECT_EQ(sounds.Manager().Pool().Wrappers().size(), 10u);
}

TEST_F(KitSound, CutsTheNewestCuttableSoundAtTheGlobalAndPerKeyLimits) {
    SoundDecorator& sounds = Start(3);
    std::vector<ISoundManager::Wrapper> played;
    std::vector<std::string> finished;
    const auto note = [&](ISoundManager::Wrapper done) { finished.push_back(done->Source().Clip()->Name()); };
    for (const char* name : {"a", "b", "c", "d"}) {
        played.push_back(sounds.Play(Tone(name, 5), engine::Vec3(0), note));
    }
    Step();
    // With a cap of 3, starting "d" cuts "c", the newest of those playing, while "a" and "b" go
    // on.
    EXPECT_THAT(finished, ElementsAre("c"));
    EXPECT_EQ(sounds.Manager().ActiveSounds(), (std::vector<WrapperRef>{played[0], played[1], played[3]}));

    // Sounds that may not be cut are never cut, so the count grows past the cap and the pool grows.
    sounds.StopAll();
    Step();
    // Cleared after the step, so that callbacks from the sounds just stopped do not count below.
    finished.clear();
    for (int index = 0; index < 5; ++index) {
        auto config = engine::LoadRecord<SoundConfig>("kit_sound/keep");
        config->Initialize(Tone("keep", 5));
        sounds.Play(Shared(config), engine::Vec3(0), note);
    }
    Step();
    EXPECT_THAT(finished, IsEmpty());
    // All five play at once despite the cap of 3, and the pool has grown from 3 wrappers to 5 to
    // hold them.
    EXPECT_EQ(sounds.Manager().ActiveSounds().size(), 5u);
    EXPECT_EQ(sounds.Manager().Pool().Wrappers().size(), 5u);

    // A key with a limit of 2: a third start cuts the newer of the two.
    sounds.StopAll();
    Step();
    finished.clear();
    // The 2 is the limit for this key, which applies although the global cap of 3 is not reached.
    sounds.AddSound("horn", Tone("horn", 5), 2, false);
    const auto first = sounds.Play("horn", engine::Vec3(0), note);
    const auto second = sounds.Play("horn", engine::Vec3(0), note);
    sounds.Play("horn", engine::Vec3(0), note);
    Step();
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(sounds.Manager().ActiveSounds().size(), 2u);
    // The third start plays on a wrapper of its own, so the one just cut is not handed out again
    // in the same call.
    EXPECT_EQ(std::ranges::count(sounds.Manager().ActiveSounds(), second), 0);
}

TEST_F(KitSound, SwitchesBlocksAndReasonsDecideWhatIsHeard) {
    SoundDecorator& sounds = Start();
    const auto effect = sounds.Play(Shared(ConfigOf(Tone("effect", 30))), engine::Vec3(0), nullptr);
    const auto music =
        sounds.Play(Shared(ConfigOf(Tone("music", 30), SoundType::Music, true)), engine::Vec3(0), nullptr);
    // Reads both wrappers afresh, the effect first, so that one comparison also shows that the
    // other type was left alone.
    const auto muted = [&] { return std::vector<bool>{effect->IsMuted(), music->IsMuted()}; };

    sounds.ToggleSoundAvailability(false);
    // The sound switch silences common sounds and leaves the music alone.
    EXPECT_EQ(muted(), (std::vector<bool>{true, false}));
    sounds.SetIsSoundEnabled(true);

    // An ad asks for silence through the kit's events.
    framework::EventDispatcher::Dispatch(framework::ChangeSoundStateEvent(true, "AdvertisingManager"));
    EXPECT_EQ(muted(), (std::vector<bool>{true, true}));
    // A block makes the switch read as off without changing the stored value, which shows again
    // once the block is lifted.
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
    // A mute that comes from a switch is not recorded as a reason, which is why the music can be
    // muted with an empty list.
    EXPECT_THAT(music->MutedReasons(), IsEmpty());
    sounds.SetIsMusicEnabled(true);
    EXPECT_EQ(muted(), (std::vector<bool>{false, false}));

    // Every reason must be lifted; an empty one lifts none.
    sounds.Mute(effect, "a");
    sounds.Mute(effect, "b");
    // Reasons are not counted: "b" is given twice, yet lifting it once below is enough.
    sounds.Mute(effect, "b");
    sounds.Unmute(effect, "a");
    sounds.Unmute(effect, "");
    EXPECT_TRUE(effect->IsMuted());
    sounds.Unmute(effect, "b");
    EXPECT_FALSE(effect->IsMuted());
    sounds.PauseAll("menu");
    // An empty reason does not lift a pause either.
    sounds.UnpauseAll("");
    EXPECT_FALSE(effect->IsPlaying());
    sounds.UnpauseAll("menu");
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(KitSound, AReusedWrapperStartsWithoutTheLastSoundsReasons) {
    // A cap of 1 gives the pool a single wrapper, so the second sound has to reuse the first
    // one's.
    SoundDecorator& sounds = Start(1);
    const auto first = sounds.Play(Tone("first", 5), engine::Vec3(0), nullptr);
    sounds.Mute(first, "dialogue");
    sounds.Pause(first, "menu");
    sounds.Stop(first);
    Step();
    const auto second = sounds.Play(Tone("second", 5), engine::Vec3(0), nullptr);
    ASSERT_EQ(second, first);  // The pool's only copy.
    EXPECT_THAT(second->MutedReasons(), IsEmpty());
    EXPECT_THAT(second->PausedReasons(), IsEmpty());
    EXPECT_FALSE(second->IsMuted());
    EXPECT_TRUE(second->IsPlaying());
    // The new sound was not paused for "menu", so lifting that reason changes nothing.
    sounds.Unpause(second, "menu");
    EXPECT_TRUE(second->IsPlaying());
}

TEST_F(KitSound, ConfigsTakeUnmaskedSettingsFromTheirTemplate) {
    const auto own = engine::LoadRecord<SoundConfig>("kit_sound/quiet");
    const auto templated = engine::LoadRecord<SoundConfig>("kit_sound/templated");
    EXPECT_EQ(own->Volume(), 0.25f);  // No template: its own values, whatever the mask.
    EXPECT_EQ(templated->Volume(), 0.75f);
    EXPECT_EQ(templated->Pitch(), 2);
    EXPECT_TRUE(templated->Loop());
    templated->SetPitch(1.5f);
    // A value set on the config itself replaces the template's for that setting alone: the pitch
    // goes from 2 to 1.5 while the loop still reads true.
    EXPECT_EQ(templated->Pitch(), 1.5f);
    EXPECT_TRUE(templated->Loop());

    SoundConfigsHolder holder;
    holder.Add("a", {own});
    holder.Add("a", {templated});
    // A second config under a key that is taken is ignored, and the first stays.
    EXPECT_EQ(holder.PresetSoundConfigs().At("a").Get(), own.get());
    EXPECT_TRUE(holder.IsEveryEntryValid() == false);  // Neither has a clip nor a reference.
}

TEST_F(KitSound, KeysResolveInTheMainTableFirstThenInTheLentOnesInOrder) {
    SoundDecorator& sounds = Start();
    const auto lent = engine::LoadAsset<InterchangeableSoundConfigsHolder>("kit_sound/lent");
    const auto lentToo = engine::LoadAsset<InterchangeableSoundConfigsHolder>("kit_sound/lent_too");
    // The order of these calls matters, because the table added first is searched first.
    sounds.AddDictionary(lent);
    sounds.AddDictionary(lentToo);
    // Adding the same table again changes nothing and leaves a line in the log.
    sounds.AddDictionary(lent);
    EXPECT_THAT(log, testing::Contains(HasSubstr("SoundManager already contains dictionary kit_sound/lent")));
    // Plays the key and gives the name of the clip it led to. An unknown key gives a null wrapper,
    // as exceptions are silenced here, and is reported as "nothing".
    const auto clipOf = [&](const std::string& key) {
        const auto wrapper = sounds.Play(key, engine::Vec3(0), nullptr);
        return wrapper ? wrapper->Source().Clip()->Name() : std::string("nothing");
    };
    EXPECT_EQ(clipOf("click"), "sounds/ui/click_1");
    EXPECT_EQ(clipOf("gull"), "sounds/objects/gulls");
    // Asks about the main table alone, although "gull" has just played from a lent one.
    EXPECT_FALSE(sounds.ContainsSound("gull"));
    sounds.RemoveDictionary(lent);
    // Both lent tables hold this key, so removing the first uncovers the second one's clip.
    EXPECT_EQ(clipOf("gull"), "sounds/ui/tick");

    // A key that only a lent table holds is added to the main table by AddSoundAndPlay, and plays that.
    EXPECT_EQ(sounds.AddSoundAndPlay("coin", engine::LoadAsset<engine::AudioClip>("sounds/ui/back"), nullptr)
                  ->Source()
                  .Clip()
                  ->Name(),
              "sounds/ui/back");
    EXPECT_TRUE(sounds.ContainsSound("coin"));
    sounds.AddSound("coin", Tone("other", 1), 1, false);  // Taken: neither the config nor a limit changes.
    EXPECT_EQ(clipOf("coin"), "sounds/ui/back");
    EXPECT_EQ(clipOf("nowhere"), "nothing");
    // With exceptions silenced, a missing key leaves no trace in the log either.
    EXPECT_THAT(log, testing::Not(testing::Contains(HasSubstr("nowhere"))));
}

TEST_F(KitSound, MissingSoundsFailOnlyWhenNotSilenced) {
    SoundDecorator& sounds = Start(10, false);
    EXPECT_THAT([&] { sounds.Play("nowhere", engine::Vec3(0), nullptr); },
                testing::ThrowsMessage<std::out_of_range>("Sound with key nowhere not found"));
    // A config without a clip or a reference may be added; it is refused when it is played.
    sounds.AddSound("empty", Shared(std::make_shared<SoundConfig>()), false);
    EXPECT_THAT([&] { sounds.Play("empty", engine::Vec3(0), nullptr); },
                testing::ThrowsMessage<std::logic_error>("SoundConfig with key empty has no sound"));
    // A config played directly has no key to name, so the message is a different one.
    EXPECT_THAT([&] { sounds.Play(Shared(std::make_shared<SoundConfig>()), engine::Vec3(0), nullptr); },
                testing::ThrowsMessage<std::logic_error>("SoundConfig is invalid"));
    // The constructor itself throws, so no manager can exist without a template.
    EXPECT_THAT([] { SoundManager(nullptr, 10, true); },
                testing::ThrowsMessage<std::logic_error>("audioSourceWrapperTemplate cannot be null"));
}

TEST_F(KitSound, FadesMoveByWholeStepsWhileTheSoundPlays) {
    SoundDecorator& sounds = Start();
    const auto rising = sounds.PlayWithFade(Tone("rise", 30), 1, 1, nullptr);
    EXPECT_EQ(rising->Volume(), 0);
    RunFor(0.5);
    // The volume moves once a frame, so halfway through a one-second fade it is near 0.5 but need
    // not be exactly that.
    EXPECT_NEAR(rising->Volume(), 0.5f, 0.1f);
    sounds.Pause(rising, "menu");
    const float held = rising->Volume();
    RunFor(0.3);
    // A paused sound does not fade, so the volume is compared exactly.
    EXPECT_EQ(rising->Volume(), held);
    sounds.Unpause(rising, "menu");
    // With the 0.5 s before the pause this makes 1.2 s of playing, enough to finish the one-second
    // fade.
    RunFor(0.7);
    EXPECT_NEAR(rising->Volume(), 1, 0.02f);

    int fadedOut = 0;
    // A duration of 0 is refused with a log line: the sound plays on and the callback is not
    // called, so the count is still 1 after the next fade.
    sounds.StopWithFade(rising, 0, [&] { ++fadedOut; });
    EXPECT_THAT(log, testing::Contains("Fade Duration cannot be less or equal to 0"));
    sounds.StopWithFade(rising, 0.5f, [&] { ++fadedOut; });
    RunFor(0.7);
    EXPECT_EQ(fadedOut, 1);
    EXPECT_THAT(sounds.Manager().ActiveSounds(), IsEmpty());

    const auto silent = sounds.Play(Tone("silent", 30), engine::Vec3(0), nullptr);
    silent->SetVolume(0);
    sounds.StopWithFade(silent, 1, [&] { ++fadedOut; });
    EXPECT_EQ(fadedOut, 2);  // Already there: at once.
    Step();
    EXPECT_THAT(sounds.Manager().ActiveSounds(), IsEmpty());
    // A null wrapper is logged and otherwise ignored.
    sounds.StopWithFade(nullptr, 1, nullptr);
    EXPECT_THAT(log, testing::Contains("StopSoundWithFade error. Wrapper is null"));
}

TEST_F(KitSound, AReferencedClipLoadsOnDemandAndAWrongOneYieldsNothing) {
    SoundDecorator& sounds = Start();
    const auto config = engine::LoadRecord<SoundConfig>("kit_sound/referenced");
    bool called = false;
    // Play returns a wrapper at once although the clip is not loaded yet, so a wrapper in hand
    // does not mean that the sound can be heard.
    const auto wrapper =
        sounds.Play(Shared(config), engine::Vec3(0), [&](ISoundManager::Wrapper) { called = true; });
    EXPECT_FALSE(wrapper->IsPlaying());  // The load ends in the next step.
    ASSERT_TRUE(RunUntil([&] { return wrapper->IsPlaying(); }, 1));
    // The finished callback arrives for a loaded clip in the same way as for a direct one.
    ASSERT_TRUE(RunUntil([&] { return called; }, 5));
    Step();

    const auto wrong = engine::LoadRecord<SoundConfig>("kit_sound/wrong_reference");
    // The reference leads to an asset of another type. The caller still gets a wrapper, and the
    // failure shows in the log and in a sound that does not start.
    const auto silent = sounds.Play(Shared(wrong), engine::Vec3(0), nullptr);
    Step(3);
    EXPECT_FALSE(silent->IsPlaying());
    EXPECT_THAT(log, testing::Contains(HasSubstr("asset reference kit_sound/quiet is not an audio clip")));
}

TEST_F(KitSound, TakesItsSwitchesFromTheKitsStatisticsAndMutesWhatStartedBefore) {
    const auto statistics = std::make_shared<platform::StatisticsManager>();
    // Set and registered before the service starts, because the start-up reads its switches from
    // there.
    statistics->SetIsMusicEnabled(false);
    framework::Services::CreateServiceSingleton<framework::IStatisticsManager, platform::StatisticsManager>(
        statistics);
    // Spawned by hand and not with Start, so that a sound can be played before the service is
    // initialised.
    auto& decorator = Spawn(R"({"components": [{"type": "SoundDecorator",
        "sourceWrapperTemplate": "system/kit_sound_source"}]})")
                          .RequireComponent<SoundDecorator>();
    const auto early = decorator.Play("click", engine::Vec3(0), nullptr);
    EXPECT_TRUE(early->IsMuted());  // Both switches are off until the start-up.
    decorator.InitializeService(framework::Services::Container(), [this] { ++completions; }, nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(decorator.IsSoundEnabled());
    EXPECT_FALSE(decorator.IsMusicEnabled());
    // The start-up applies the switches to sounds that are already playing: this one is a common
    // sound, so it is heard again.
    EXPECT_FALSE(early->IsMuted());
    const auto music =
        decorator.Play(Shared(ConfigOf(Tone("music", 5), SoundType::Music)), engine::Vec3(0), nullptr);
    // The music switch came up off from the statistics, so music that starts later is muted from
    // its first moment.
    EXPECT_TRUE(music->IsMuted());
}

}  // namespace
}  // namespace sdk::sound
