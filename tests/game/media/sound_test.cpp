/*
 * Follows sounds through the manager from start to finish, with fades, mutes, pauses and eviction,
 * and then the players and music built on it. MakeSound supplies silent clips, so that length and
 * priority alone decide the outcome. Start notes each finish in the fixture's list, and AudibleIds
 * reads the manager's active sounds; tests let time run and compare the two. The last test records
 * the real mix and measures its loudness.
 */
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "framework/services.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/media_test.h"
#include "game/media/sound_players.h"

namespace game::media {
namespace {

using engine::Asset;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Builds a config whose clip has one channel at 1000 samples a second, so 0.002 seconds makes two
// samples. When sounds must give way, a lower priority number goes first.
std::shared_ptr<SoundConfig> MakeSound(std::string id, double seconds = 1, int priority = 128) {
    auto config = std::make_shared<SoundConfig>();
    config->id = std::move(id);
    config->priority = priority;
    config->clip = {engine::AudioClip::FromSamples("silence", 1, 1000,
                                                   std::vector<std::int16_t>(std::lround(seconds * 1000)))};
    return config;
}

class Sound : public MediaTest {
protected:
    SoundHandle Start(std::shared_ptr<SoundConfig> config) {
        // The handle still leads to its player while the callback runs, so the id can be read
        // there.
        return Sounds().Play({config},
                             [this](SoundHandle sound) { finished.push_back(sound.Get()->ConfigId()); });
    }

    // Lists unmuted sounds in the order of the active list. Paused ones are not filtered out.
    static std::vector<std::string> AudibleIds() {
        std::vector<std::string> ids;
        for (const SoundHandle& sound : ActiveSounds()) {
            if (!sound.Get()->IsMuted()) {
                ids.push_back(sound.Get()->ConfigId());
            }
        }
        return ids;
    }

    std::vector<std::string> finished;
};

TEST_F(Sound, EverySoundFinishesOnceHoweverItEnds) {
    Start(MakeSound("blip", 0.002));  // Over before any tick can see it play.
    Start(MakeSound("long", 0.5));
    const SoundHandle stopped = Start(MakeSound("stopped"));
    const auto looping = MakeSound("loop", 0.1);
    looping->loop = true;
    Start(looping);

    // Only the first Stop succeeds. It does not call back at once: the finish is reported on a
    // later tick, so the list is still empty below.
    EXPECT_TRUE(Sounds().Stop(stopped));
    EXPECT_FALSE(Sounds().Stop(stopped));
    EXPECT_THAT(finished, IsEmpty());
    RunFor(2);
    // The loop is only 0.1 s long but is still going after 2 s, so its name is missing.
    EXPECT_THAT(finished, ElementsAre("stopped", "blip", "long"));

    // The active list empties at once, while the loop's callback waits for the next tick.
    Sounds().StopAll();
    EXPECT_THAT(ActiveSounds(), IsEmpty());
    Step();
    EXPECT_THAT(finished, ElementsAre("stopped", "blip", "long", "loop"));
}

TEST_F(Sound, FinishCallbackMayStopPlayAndThrow) {
    // Declared before the first sound because its callback captures the handle by reference; it is
    // filled in below, before any tick can run that callback.
    SoundHandle twin;
    Sounds().Play({MakeSound("first", 0.1)}, [&](SoundHandle) {
        // Both sounds last 0.1 s, so the twin is stopped just as it is due to end by itself. It
        // must still finish only once.
        Sounds().Stop(twin);
        Start(MakeSound("next"));
        throw std::runtime_error("careless listener");
    });
    twin = Start(MakeSound("twin", 0.1));
    RunFor(0.5);
    EXPECT_THAT(finished, ElementsAre("twin"));
    EXPECT_THAT(AudibleIds(), ElementsAre("next"));
    // The exception is logged as one error and does not keep the manager from serving the other
    // sounds.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Sound, QuickRestartCutsTheEarlierPlayAndALaterOneDoesNot) {
    const auto shot = MakeSound("shot");
    Start(shot);
    // 11 ticks are about 0.18 s, close enough for the new play to replace the old one. The 13
    // ticks below are about 0.22 s, and there both plays go on.
    Step(11);
    Start(shot);
    EXPECT_EQ(ActiveSounds().size(), 1u);

    // Lets the one-second shot end, so that the next count starts from nothing.
    RunFor(2);
    Start(shot);
    Step(13);
    Start(shot);
    EXPECT_EQ(ActiveSounds().size(), 2u);
}

TEST_F(Sound, CapEvictsTheLowestPriorityThenTheFurthestThenTheNewest) {
    Start(MakeSound("old", 9, 50));
    // Puts "old" 10 ticks further into its clip than the two others of priority 50.
    Step(10);
    Start(MakeSound("equal", 9, 50));
    Start(MakeSound("equal but newer", 9, 50));
    Start(MakeSound("lowest", 9, 10));
    const auto fill = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Each has its own id and config, so none counts as a quick restart, and 9 s is too
            // long for any to end by itself here.
            Start(MakeSound(std::to_string(i) + " of " + std::to_string(count), 9));
        }
        Step();
    };
    // 4 + 20 makes 24, which just fits.
    fill(20);
    EXPECT_THAT(finished, IsEmpty());
    fill(3);
    // Three too many cost three sounds: the one of priority 10, then the furthest of priority 50,
    // then the newer of the two that are equally far.
    EXPECT_THAT(finished, ElementsAre("lowest", "old", "equal but newer"));
    EXPECT_EQ(ActiveSounds().size(), 24u);
}

TEST_F(Sound, StaleHandleLeavesThePlayersNextSoundAlone) {
    const SoundHandle stale = Start(MakeSound("old", 0.05));
    const AudioSourceWrapper* player = stale.Get();
    bool faded = false;
    // The fade takes 0.5 s but the sound only 0.05 s, so the fade is still running when the player
    // is given its next sound.
    Sounds().StopSoundWithFade(stale, 0.5f, [&] { faded = true; });
    RunFor(0.2);

    const SoundHandle fresh = Start(MakeSound("new", 2));
    // Without reuse of the same player, the checks on the stale handle would prove nothing.
    ASSERT_EQ(fresh.Get(), player);
    EXPECT_FALSE(Sounds().Stop(stale));
    Sounds().Mute(stale, "x");
    Sounds().Pause(stale, "x");
    RunFor(0.5);
    // The fade still reports its end although its sound is long gone, and it has not touched the
    // new sound's volume.
    EXPECT_TRUE(faded);
    EXPECT_EQ(fresh.Volume(), 1);
    EXPECT_THAT(AudibleIds(), ElementsAre("new"));
    // 0.5 s of 2 s is 0.25, so the stale Pause has not held the new sound up either.
    EXPECT_NEAR(fresh.Get()->NormalizedTime(), 0.25, 0.01);
}

TEST_F(Sound, FadesRunWhileGameTimeStandsStill) {
    engine::Time().SetScale(0);
    int callbacks = 0;
    const SoundHandle sound =
        Sounds().PlaySoundWithFade({MakeSound("wind", 9)}, 0.8f, 1, [&](SoundHandle) { ++callbacks; });
    RunFor(0.5);
    // Halfway to 0.8 would be 0.4 on a straight line; the wide range leaves the shape of the fade
    // open.
    EXPECT_THAT(sound.Volume(), testing::AllOf(testing::Gt(0.2f), testing::Lt(0.75f)));
    RunFor(0.6);
    EXPECT_FLOAT_EQ(sound.Volume(), 0.8f);
    // The callback has fired once by the end of the fade-in, and fires again by the time the
    // fade-out has ended the sound.
    EXPECT_EQ(callbacks, 1);

    Sounds().StopSoundWithFade(sound, 0.5f);
    Sounds().StopSoundWithFade({}, 0.1f, [] { ADD_FAILURE() << "There was nothing to fade"; });
    RunFor(0.6);
    EXPECT_FALSE(sound.IsValid());
    EXPECT_EQ(callbacks, 2);
}

TEST_F(Sound, StaysMutedOrPausedUntilEveryReasonIsLifted) {
    const SoundHandle sound = Start(MakeSound("a"));
    Sounds().Mute(sound, "dialogue");
    // Reasons form a set, not a count: the single Unmute below lifts both calls.
    Sounds().Mute(sound, "dialogue");
    const auto kit = framework::Services::GetService<sdk::sound::ISoundManager>();
    // Blocked through the kit's interface and unblocked through the game's, which shows that both
    // act on the same state.
    kit->SetBlocked(true, "Tutorial");
    Start(MakeSound("b"));
    EXPECT_THAT(AudibleIds(), IsEmpty());
    EXPECT_FALSE(Sounds().IsSoundEnabled());
    Sounds().SetBlocked(false, "Tutorial");
    // "b" was started during the block and is released with it, while "a" is still held by
    // "dialogue".
    EXPECT_THAT(AudibleIds(), ElementsAre("b"));
    Sounds().Unmute(sound, "dialogue");
    EXPECT_THAT(AudibleIds(), ElementsAre("a", "b"));

    Sounds().SetIsMutedGlobally(true);
    Start(MakeSound("c"));
    // The global mute silences the sounds already active, but not one started after it.
    EXPECT_THAT(AudibleIds(), ElementsAre("c"));

    Sounds().PauseAll("menu");
    Sounds().UnpauseAll("");
    // The sounds last 1 s each, so 2 s without a finish shows that "menu" still holds them.
    RunFor(2);
    EXPECT_THAT(finished, IsEmpty());
    Sounds().UnpauseAll("menu");
    RunFor(2);
    EXPECT_THAT(finished, ElementsAre("a", "b", "c"));
    EXPECT_THAT([&] { kit->Stop({}); },
                ThrowsMessage<SoundException>("Stop is not implemented. Use SoundManager"));

    // The kit manager's inner operations are refused under their own names.
    auto& dummy = dynamic_cast<DummySoundManager&>(*kit);
    const std::pair<std::function<void()>, std::string> inner[] = {
        {[&] { dummy.InstantiateSound("a", {}, {}); }, "InstantiateSound"},
        {[&] { dummy.Play("a", DummySoundManager::Callback{}); }, "Play"},
        {[&] { dummy.Play(DummySoundManager::Wrapper{}); }, "Play"},
        {[&] { dummy.PlaySoundWithFade({}, 1, 0.5f, {}); }, "PlaySoundWithFade"},
        {[&] { dummy.StopSoundWithFade({}, 0.5f, {}); }, "StopSoundWithFade"},
    };
    for (const auto& [call, name] : inner) {
        EXPECT_THAT(call, ThrowsMessage<SoundException>(name + " is not implemented. Use SoundManager"));
    }
}

TEST_F(Sound, RefusesIncompleteConfigs) {
    const auto clipless = MakeSound("a");
    clipless->clip = nullptr;
    const auto typeless = MakeSound("b");
    typeless->soundType = SoundType::None;
    EXPECT_THAT([&] { Start(nullptr); }, ThrowsMessage<SoundException>("Can't play null sound config"));
    EXPECT_THAT([&] { Start(clipless); }, ThrowsMessage<SoundException>("Sound config a has no clip"));
    EXPECT_THAT([&] { Start(typeless); },
                ThrowsMessage<SoundException>("Sound config b has unset type of sound"));
    // A refused config is turned down before anything enters the active list.
    EXPECT_THAT(ActiveSounds(), IsEmpty());
}

// Screens and props play through the manager when there is one, and stay silent where there is none (a
// preview, a tool) rather than throw.
TEST_F(Sound, PlaysOnlyWhereThereIsAManager) {
    EXPECT_TRUE(PlayIfPresent({MakeSound("a")}).IsValid());
    EXPECT_THAT(AudibleIds(), ElementsAre("a"));
    EXPECT_THAT([] { PlayIfPresent(nullptr); },
                ThrowsMessage<SoundException>("Can't play null sound config"));

    // After this no sound manager exists, and the rest of the test runs without one.
    Restart();
    EXPECT_FALSE(services::CachedServices::SoundManager());
    EXPECT_TRUE(PlayIfPresent({MakeSound("b")}).IsEmpty());
    // The using-declaration makes the setter callable from the test.
    struct Chest final : SoundConfigsPlayer {
        using SoundConfigsPlayer::SetSoundsDictionary;
    };
    auto& object = Spawn(R"({"components": [{"type": "SoundPlayer", "config": "ui/click_1"},
                                            {"type": "RandomSoundPlayer", "configs": ["ui/click_1"]}]})");
    auto& chest = object.AddComponent<Chest>();
    chest.Initialize();
    // The dictionary is set directly, so the component needs no content of its own beyond the
    // catalogued sound.
    chest.SetSoundsDictionary(engine::FromJsonText<std::vector<SoundEntry>>(
        R"([{"id": "Show", "soundConfigs": ["chests/show"]}])"));
    EXPECT_NO_THROW({
        object.RequireComponent<SoundPlayer>().PlaySound();
        object.RequireComponent<SoundPlayer>().StopSound();
        object.RequireComponent<RandomSoundPlayer>().PlaySound();
        EXPECT_TRUE(chest.PlaySound("Show").IsEmpty());
        chest.StartSound("Show");
        chest.StopSound("Show");
        chest.StartSound("Show");
        chest.Deinitialize();
    });
}

TEST_F(Sound, PlayersPlayOnceUntilStopped) {
    struct Chest final : SoundConfigsPlayer {
        using SoundConfigsPlayer::SetSoundsDictionary;
    };
    auto& object = Spawn(R"({"components": [{"type": "SoundPlayer", "config": "ui/click_1"}]})");
    auto& single = object.RequireComponent<SoundPlayer>();
    auto& chest = object.AddComponent<Chest>();
    chest.Initialize();
    chest.SetSoundsDictionary(engine::FromJsonText<std::vector<SoundEntry>>(
        R"([{"id": "Show", "soundConfigs": ["chests/show"]}])"));
    const auto playBoth = [&] {
        single.PlaySound();
        chest.StartSound("Show");
    };

    playBoth();
    EXPECT_THAT(AudibleIds(), ElementsAre("ui/click_1", "chests/show"));
    // Both clips are over by now, yet playing again does nothing: a player stays spent until it is
    // stopped, not until its sound ends.
    RunFor(2);
    playBoth();
    EXPECT_THAT(AudibleIds(), IsEmpty());

    single.StopSound();
    chest.StopSound("Show");
    playBoth();
    // Deinitialize silences the chest's own sound and leaves the other player's alone.
    chest.Deinitialize();
    EXPECT_THAT(AudibleIds(), ElementsAre("ui/click_1"));
    EXPECT_THAT([&] { chest.StartSound("Open"); },
                ThrowsMessage<SoundException>("Sound with key Open was not set in SoundConfigsPlayer"));
}

TEST_F(Sound, MusicSwitchesVersionsWithoutRestarting) {
    const auto music = services::CachedServices::MusicManager();
    music->ChangeMusicTrack(MusicIds::MainMenu);
    music->SwitchToNormalVersion();
    // A copy, since the manager's list changes. It holds the handles before the track is asked for
    // again; equal handles afterwards mean that nothing was restarted.
    const std::vector<SoundHandle> versions = ActiveSounds();
    RunFor(1);
    music->ChangeMusicTrack(MusicIds::MainMenu);
    EXPECT_EQ(ActiveSounds(), versions);
    EXPECT_THAT(AudibleIds(), ElementsAre("music/main_menu"));

    Start(MakeSound("effect"));
    Sounds().SetIsMusicEnabled(false);
    // Switching while music is off stays silent but is remembered: the radio version is the one
    // heard once music is back on.
    music->SwitchToRadioVersion();
    EXPECT_THAT(AudibleIds(), ElementsAre("effect"));
    Sounds().SetIsMusicEnabled(true);
    // Sound and music have separate switches, so this mutes "effect" and leaves the music playing.
    Sounds().SetIsSoundEnabled(false);
    EXPECT_THAT(AudibleIds(), ElementsAre("music/main_menu_radio"));

    EXPECT_THAT([&] { music->ChangeMusicTrack("polka"); },
                ThrowsMessage<MusicException>("Couldn't find music with id polka"));
    // The unknown id throws, but the former track has fallen silent all the same; "effect" is
    // still muted by the switch above.
    EXPECT_THAT(AudibleIds(), IsEmpty());
}

TEST_F(Sound, BroadsideStandsWellAboveTheMusicAndDoesNotClip) {
    float peak = 0;
    // Returns the mean power of the recording in decibels, where a constant 1 gives 0 and a
    // constant 0.1 gives -20. The peak is kept outside, so it covers both measurements.
    const auto recordedDecibels = [&] {
        const std::vector<float> mix = engine::Audio().TakeRecording();
        double energy = 0;
        for (const float sample : mix) {
            energy += sample * sample;
            peak = std::max(peak, std::abs(sample));
        }
        return 10 * std::log10(energy / static_cast<double>(mix.size()));
    };
    engine::Audio().StartRecording();
    services::CachedServices::MusicManager()->ChangeMusicTrack(MusicIds::InGame);
    services::CachedServices::MusicManager()->SwitchToNormalVersion();
    RunFor(12);
    const double music = recordedDecibels();

    // Fifteen starts within half a second, over the music that is still playing.
    for (int ship = 0; ship < 5; ++ship) {
        for (const char* id : {"weapons/deck_gun_blast", "ships/damage_1", "announcer/damage_bell"}) {
            Sounds().Play(engine::LoadAsset<SoundConfig>(id));
        }
        RunFor(0.1);
    }
    // Guards the next check, which very faint music would make too easy to pass. 8 dB is about 6.3
    // times the power.
    EXPECT_GT(music, -36);
    EXPECT_GT(recordedDecibels(), music + 8);
    // Samples are floats with full scale at 1, so a higher peak would clip.
    EXPECT_LE(peak, 1);
}

}  // namespace
}  // namespace game::media
