#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct stb_vorbis;

namespace engine {

// A recording, mono or stereo. One loaded from the pipeline's output stays compressed until it is played; a
// long one is read from its file again each time it starts, so that a piece of music takes memory only while
// it plays.
class AudioClip {
public:
    // `path` is "sounds/..." or "music/...", without the extension.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Stereo samples are interleaved, left first.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<std::int16_t> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    // A frame is one sample of each channel.
    int FrameCount() const { return frameCount; }
    double Length() const { return static_cast<double>(frameCount) / frequency; }  // Seconds.
    // A long clip is decoded piece by piece while it plays.
    bool IsStreamed() const;

    std::vector<std::int16_t> Decode() const;

private:
    friend class ClipReader;

    std::string name;
    int channels = 1;
    int frequency = 1;
    int frameCount = 0;
    std::filesystem::path file;         // A streamed clip's, or
    std::string ogg;                    // a short clip's file as it is, or
    std::vector<std::int16_t> samples;  // the sound.
};

// A cursor through a clip's samples. It must not outlive the clip.
class ClipReader {
public:
    explicit ClipReader(const AudioClip& clip);
    ClipReader(const ClipReader&) = delete;
    ~ClipReader();

    void Seek(int frame);
    // Returns the number of samples written, which falls short only at the end of the clip.
    std::size_t Read(std::span<std::int16_t> target);

private:
    friend class AudioClip;

    const AudioClip& clip;
    std::string streamedOgg;  // What a streamed clip's file holds, while it is read.
    stb_vorbis* decoder = nullptr;
    std::size_t cursor = 0;  // Into an uncompressed clip.
};

}  // namespace engine
