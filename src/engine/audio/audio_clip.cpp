#include "engine/audio/audio_clip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/assets/content.h"
#include "engine/core/global.h"

namespace engine {
namespace {

constexpr double LongestUnstreamedSeconds = 8;

// What the header of each clip said, by its name: a battle loads its sounds again after the one before let
// them go, and opening a decoder to learn them costs more than reading the file.
struct ClipFacts {
    std::size_t oggSize = 0;
    int channels = 0;
    int frequency = 0;
    int frameCount = 0;
};

struct ClipFactsByName {
    std::map<std::string, ClipFacts, std::less<>> facts;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    clip->ogg = ReadFile(BakedPath(clip->name + ".ogg")).value_or("");
    if (clip->ogg.empty()) {
        throw ContentError("There is no audio clip \"" + clip->name + "\"");
    }

    ClipFacts& facts = Global<ClipFactsByName>().facts[clip->name];
    if (facts.oggSize != clip->ogg.size()) {
        const ClipReader reader(*clip);
        const stb_vorbis_info info = stb_vorbis_get_info(reader.decoder);
        const int frameCount = static_cast<int>(stb_vorbis_stream_length_in_samples(reader.decoder));
        if (frameCount <= 0) {
            throw ContentError("The audio clip \"" + clip->name + "\" is empty");
        }
        facts = {clip->ogg.size(), std::min(info.channels, 2), static_cast<int>(info.sample_rate),
                 frameCount};
    }
    clip->channels = facts.channels;
    clip->frequency = facts.frequency;
    clip->frameCount = facts.frameCount;
    if (clip->IsStreamed()) {
        clip->file = BakedPath(clip->name + ".ogg");
        std::string().swap(clip->ogg);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<std::int16_t> samples) {
    if (channels < 1 || channels > 2 || frequency <= 0 || samples.empty() || samples.size() % channels != 0) {
        throw std::invalid_argument("The audio clip \"" + name + "\" needs whole mono or stereo frames");
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = frequency;
    clip->frameCount = static_cast<int>(samples.size()) / channels;
    clip->samples = std::move(samples);
    return clip;
}

bool AudioClip::IsStreamed() const {
    return Length() > LongestUnstreamedSeconds;
}

std::vector<std::int16_t> AudioClip::Decode() const {
    std::vector<std::int16_t> decoded(static_cast<std::size_t>(frameCount) * channels);
    decoded.resize(ClipReader(*this).Read(decoded));
    return decoded;
}

ClipReader::ClipReader(const AudioClip& clip) : clip(clip) {
    if (!clip.file.empty()) {
        streamedOgg = ReadFile(clip.file).value_or("");
        if (streamedOgg.empty()) {
            throw ContentError("The audio clip \"" + clip.name + "\" cannot be read any more");
        }
    }
    const std::string& ogg = clip.file.empty() ? clip.ogg : streamedOgg;
    if (ogg.empty()) {
        return;
    }
    decoder = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(ogg.data()),
                                     static_cast<int>(ogg.size()), nullptr, nullptr);
    if (!decoder) {
        throw ContentError("The audio clip \"" + clip.name + "\" is not Ogg Vorbis");
    }
}

ClipReader::~ClipReader() {
    stb_vorbis_close(decoder);
}

void ClipReader::Seek(int frame) {
    frame = std::clamp(frame, 0, clip.frameCount - 1);
    if (!decoder) {
        cursor = static_cast<std::size_t>(frame) * clip.channels;
    } else if (frame == 0) {
        stb_vorbis_seek_start(decoder);
    } else {
        stb_vorbis_seek(decoder, frame);
    }
}

std::size_t ClipReader::Read(std::span<std::int16_t> target) {
    if (decoder) {
        const int frames = stb_vorbis_get_samples_short_interleaved(decoder, clip.channels, target.data(),
                                                                    static_cast<int>(target.size()));
        return static_cast<std::size_t>(frames) * clip.channels;
    }
    const std::size_t count = std::min(target.size(), clip.samples.size() - cursor);
    std::copy_n(clip.samples.data() + cursor, count, target.data());
    cursor += count;
    return count;
}

}  // namespace engine
