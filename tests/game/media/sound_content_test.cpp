/*
 * Checks the sound content itself: each catalogued clip is decoded and measured for level and for
 * a clean end or loop seam, the baked folders are compared with the catalogue, and the two
 * versions of each music piece must match in length. Samples are 16 bit, with the channels of a
 * frame side by side.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "game/media/sound_config.h"
#include "support/engine_test.h"

namespace game::media {
namespace {

using SoundContent = support::EngineTest;

// A click is a sample that its two predecessors do not lead one to expect. `index` wraps round the loop.
int Surprise(const std::vector<std::int16_t>& samples, int channels, int index) {
    // Adding the size first lets frame be negative: in a stereo clip, frame -1 reads index size -
    // 2. Only the first channel is looked at.
    const auto at = [&](int frame) { return samples[(samples.size() + frame * channels) % samples.size()]; };
    // A steady slope of 100, 200, 300 gives 0, while 100, 200, 900 gives 900 - 400 + 100 = 600.
    return std::abs(at(index) - 2 * at(index - 1) + at(index - 2));
}

TEST_F(SoundContent, EverySoundIsAudibleUnclippedAndEndsCleanly) {
    for (const std::string& id : SoundConfig::AllIds()) {
        SCOPED_TRACE(id);
        const auto config = engine::LoadAsset<SoundConfig>(id);
        const std::vector<std::int16_t> samples = config->clip->Decode();
        const int channels = config->clip->Channels();
        ASSERT_EQ(std::ssize(samples), config->clip->FrameCount() * channels);

        int peak = 0;
        for (const std::int16_t *sample = samples.data(), *end = sample + samples.size(); sample < end;
             ++sample) {
            // The negation is done in int, so -32768 counts as 32768 and fails the upper limit.
            peak = *sample > peak ? *sample : -*sample > peak ? -*sample : peak;
        }
        EXPECT_THAT(peak, testing::AllOf(testing::Gt(1000), testing::Lt(32000)));

        if (config->loop) {
            int ordinary = 100;  // 50 dB below full scale.
            // Frames 0 and 1 are left out because their predecessors lie across the seam; they are
            // what gets judged. The floor of 100 lets a quiet loop have a seam of up to 150.
            for (int frame = 2; frame < 400; ++frame) {
                ordinary = std::max(
                    {ordinary, Surprise(samples, channels, frame), Surprise(samples, channels, -frame)});
            }
            EXPECT_LT(std::max(Surprise(samples, channels, 0), Surprise(samples, channels, 1)),
                      1.5 * ordinary);
        } else {
            // A clip cut off far from zero would end in a click.
            EXPECT_LT(std::abs(samples.back()), 100);
        }
    }
}

TEST_F(SoundContent, CatalogueNamesEveryRenderedClip) {
    std::set<std::filesystem::path> catalogued;
    for (const std::string& id : SoundConfig::AllIds()) {
        catalogued.insert(engine::BakedPath(engine::LoadAsset<SoundConfig>(id)->clip->Name() + ".ogg"));
    }
    for (const char* folder : {"sounds", "music"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::BakedPath(folder))) {
            // Paths are compared as written, so both sides must be built with BakedPath. The
            // iterator also yields folders, which have no entry.
            EXPECT_TRUE(entry.is_directory() || catalogued.contains(entry.path())) << entry.path();
        }
    }
    EXPECT_THROW(engine::LoadAsset<SoundConfig>("ui/nothing"), engine::ContentError);
    EXPECT_THROW(engine::LoadAsset<SoundConfig>("nothing"), engine::ContentError);
}

TEST_F(SoundContent, BothVersionsOfAPieceStayInStep) {
    for (const std::string piece : {"music/main_menu", "music/in_game"}) {
        const auto normal = engine::LoadAsset<SoundConfig>(piece)->clip;
        EXPECT_GE(normal->Length(), 90);
        // The versions play side by side, and a difference in length would grow with every loop.
        EXPECT_EQ(normal->FrameCount(), engine::LoadAsset<SoundConfig>(piece + "_radio")->clip->FrameCount());
    }
}

}  // namespace
}  // namespace game::media
