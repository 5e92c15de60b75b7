/*
 * Plays generated tones and a piece of music through the mixer without a device, then measures the
 * recorded mix. Steps drive the sound at 60 a second, so positions and lengths can be worked out
 * exactly. Tests that listen must start the recording first; they then compare the strength of a
 * single frequency before and after a change.
 */
#include <cmath>
#include <numbers>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "support/engine_test.h"

namespace engine {
namespace {

constexpr int Rate = 44100;
constexpr int Left = 0;
constexpr int Right = 1;

// Makes a mono sine of 16-bit samples. The default amplitude of 0.25 leaves headroom in the mix.
Asset<AudioClip> Tone(double hertz, double seconds, double amplitude = 0.25) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2 * std::numbers::pi * hertz * static_cast<double>(i) / Rate;
        samples[i] = static_cast<std::int16_t>(32767 * amplitude * std::sin(phase));
    }
    return {AudioClip::FromSamples("tone", 1, Rate, std::move(samples))};
}

// The amplitude of one frequency in one channel of a recording.
double LevelAt(const std::vector<float>& mix, double hertz, int channel = Left) {
    // The mix holds two interleaved floats a frame, left then right.
    const std::size_t frames = mix.size() / 2;
    double inPhase = 0;
    double across = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * hertz * static_cast<double>(i) / Rate;
        inPhase += mix[2 * i + channel] * std::cos(phase);
        across += mix[2 * i + channel] * std::sin(phase);
    }
    // Matching against both cosine and sine finds the tone whatever its phase. Over whole cycles
    // each sum reaches at most half the amplitude times the frames, hence the factor of 2.
    return 2 * std::hypot(inPhase, across) / static_cast<double>(frames);
}

class AudioTest : public support::EngineTest {
protected:
    static AudioSource& Play(Asset<AudioClip> clip, bool loop = false) {
        auto& source = SceneObject::Create("Source").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.Settings().loop = loop;
        source.Play();
        return source;
    }

    // Lets the latest changes settle first.
    std::vector<float> Listen(int steps = 12) {
        Step(3);
        // Throws away what was recorded while settling, so that the result holds just the steps
        // that follow. The default of 12 steps gives 0.2 s, or 100 whole cycles at 500 Hz.
        Audio().TakeRecording();
        Step(steps);
        return Audio().TakeRecording();
    }
};

TEST_F(AudioTest, AdvancesInRealTimeWithoutADeviceAndFinishes) {
    // Neither a stopped game clock nor muting may hold up the sound: 30 steps still move it by 0.5
    // s.
    Time().SetScale(0);
    AudioSource& source = Play(Tone(440, 1));
    source.SetMuted(true);
    Step(30);
    ASSERT_FALSE(Audio().HasDevice());
    EXPECT_NEAR(source.Position(), 0.5, 1e-4);

    source.Pause();
    Step(60);
    EXPECT_NEAR(source.Position(), 0.5, 1e-4);

    source.Unpause();
    source.Settings().pitch = 2;
    // At double pitch the remaining 0.5 s lasts 0.25 s, or 15 steps: it still plays after 14 and
    // has finished after 16.
    Step(14);
    EXPECT_TRUE(source.IsPlaying());
    Step(2);
    EXPECT_TRUE(source.HasFinished());
    EXPECT_EQ(source.Position(), 0);
}

TEST_F(AudioTest, MixFollowsVolumePitchPanDistanceMuteAndPause) {
    Audio().StartRecording();
    AudioSource& source = Play(Tone(500, 1), true);
    const std::vector<float> plain = Listen();
    const double full = LevelAt(plain, 500);
    ASSERT_GT(full, 0.1);
    EXPECT_NEAR(LevelAt(plain, 500, Right), full, 0.005);

    source.Settings().volume = 0.5f;
    source.Settings().pitch = 2;
    // Double pitch turns the 500 Hz tone into 1000 Hz, so that is where the halved level must be
    // sought.
    EXPECT_NEAR(LevelAt(Listen(), 1000), full / 2, 0.005);

    // Assigning the settings as a whole also puts volume and pitch back to their defaults.
    source.Settings() = {.loop = true, .stereoPan = -1};
    const std::vector<float> panned = Listen();
    EXPECT_GT(LevelAt(panned, 500, Left), 3 * LevelAt(panned, 500, Right));

    source.Settings() = {.loop = true, .spatialBlend = 1, .minDistance = 10};
    source.Object().SetPosition(Vec2(0, 40));
    // At four times the minimum distance the level is 10 / 40, a quarter.
    EXPECT_NEAR(LevelAt(Listen(), 500), full / 4, 0.005);

    source.Settings() = {.loop = true};
    source.SetMuted(true);
    EXPECT_LT(LevelAt(Listen(), 500), 1e-4);
    // Unmuted before the pause, so that the second silence can come from the pause alone.
    source.SetMuted(false);
    source.Pause();
    EXPECT_LT(LevelAt(Listen(), 500), 1e-4);
    source.Unpause();
    EXPECT_NEAR(LevelAt(Listen(), 500), full, 0.005);
    source.Object().Destroy();
    EXPECT_LT(LevelAt(Listen(), 500), 1e-4);
}

TEST_F(AudioTest, PlaysFortyVoicesAtOnceAndGetsThemBack) {
    Audio().StartRecording();
    for (int round = 0; round < 3; ++round) {
        for (int voice = 0; voice < 40; ++voice) {
            // Forty voices at 0.02 add up to at most 0.8, below full scale. Their pitches lie 50
            // Hz apart, which is 10 whole cycles in the 0.2 s heard, so neighbours cancel out when
            // one is measured.
            Play(Tone(200 + 50 * voice, 0.3, 0.02));
        }
        const std::vector<float> mix = Listen();
        for (int voice = 0; voice < 40; voice += 13) {
            EXPECT_GT(LevelAt(mix, 200 + 50 * voice), 0.008) << "round " << round << ", voice " << voice;
        }
        // Listening took 15 steps and these make 21, past the 18 that a tone of 0.3 s lasts. The
        // voices have thus ended before the next round needs them.
        Step(6);
    }
}

TEST_F(AudioTest, StreamLoopsWithoutAGapAndEndsWhenItDoesNotLoop) {
    Audio().StartRecording();
    // Nine seconds of 500 Hz are 4500 whole cycles, so the end of the tone joins its start
    // smoothly.
    const Asset<AudioClip> clip = Tone(500, 9);
    ASSERT_TRUE(clip->IsStreamed());
    AudioSource& source = Play(clip, true);
    const double steady = LevelAt(Listen(), 500);
    ASSERT_GT(steady, 0.1);

    // A gap or a skip at the seam would put the second half out of phase with the first.
    RunFor(8.25);
    // The first listening took 0.25 s and the run 8.25 s. After 3 steps to settle, this records
    // from 8.55 s for one second, across the seam at 9 s, and ends near 0.55 s.
    EXPECT_NEAR(LevelAt(Listen(60), 500), steady, steady / 200);
    EXPECT_LT(source.Position(), 1);

    source.Settings().loop = false;
    source.SetPosition(8.5);
    EXPECT_NEAR(LevelAt(Listen(), 500), steady, 0.005);
    // Listening moved the source from 8.5 to 8.75 s, so 0.3 s more passes the end at 9 s.
    RunFor(0.3);
    EXPECT_TRUE(source.HasFinished());
    EXPECT_LT(LevelAt(Listen(), 500), 1e-4);
}

// A piece of music holds its file only while it plays, so it is read again when it starts.
TEST_F(AudioTest, AStreamedClipIsReadFromItsFileWhenItPlays) {
    Audio().StartRecording();
    const Asset<AudioClip> piece = LoadAsset<AudioClip>("music/in_game");
    ASSERT_TRUE(piece->IsStreamed());
    const std::vector<std::int16_t> start = [&] {
        ClipReader reader(*piece);
        reader.Seek(Rate * 10);
        std::vector<std::int16_t> samples(Rate);
        // Cuts the buffer to what was really read, so that a short read fails the size check
        // below.
        samples.resize(reader.Read(samples));
        return samples;
    }();
    ASSERT_EQ(start.size(), std::size_t(Rate));
    EXPECT_GT(std::ranges::max(start), 1000);

    AudioSource& source = Play(piece);
    source.SetPosition(10);
    const std::vector<float> heard = Listen();
    // The same floor as for the samples above: 1000 of 32767 is about 0.03.
    EXPECT_GT(std::ranges::max(heard), 0.03f);
}

TEST_F(AudioTest, RefusesAMissingClip) {
    EXPECT_THROW(LoadAsset<AudioClip>("sounds/nothing"), ContentError);
}

}  // namespace
}  // namespace engine
