#pragma once

#include <AL/alc.h>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The OpenAL output. Only the audio system and its sources use this header.
class AudioDevice {
public:
    static constexpr int LoopbackFrequency = 44100;

    // Both give null when there is no such device.
    static std::unique_ptr<AudioDevice> OpenSpeakers();
    static std::unique_ptr<AudioDevice> OpenLoopback();

    AudioDevice(const AudioDevice&) = delete;
    ~AudioDevice();

    void SetSuspended(bool suspended);
    // Of a loopback device: mixes the next frames, interleaved.
    void Render(std::span<float> stereo);

    // A short clip is decoded and uploaded once, and kept until nobody holds the clip.
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

private:
    AudioDevice(ALCdevice* device, ALCcontext* context) : device(device), context(context) {}

    static std::unique_ptr<AudioDevice> Adopt(ALCdevice* device, std::vector<int> attributes);

    ALCdevice* device;
    ALCcontext* context;
    std::map<std::weak_ptr<const AudioClip>, unsigned, std::owner_less<>> buffers;
};

// One clip sounding on the device, from its creation to its destruction. It must not outlive the device.
class Voice {
public:
    struct Controls {
        float gain = 1;
        float pitch = 1;
        float pan = 0;
        bool loop = false;
        bool paused = false;
    };

    // Null when the device has no voice left.
    static std::unique_ptr<Voice> Start(AudioDevice& device, std::shared_ptr<const AudioClip> clip,
                                        double startSeconds);

    Voice(const Voice&) = delete;
    ~Voice();

    // Called every step, which also keeps a stream fed. Nothing sounds before the first call.
    void Update(const Controls& controls);
    bool IsSounding() const;

private:
    Voice(unsigned source, std::shared_ptr<const AudioClip> clip) : source(source), clip(std::move(clip)) {}

    void Pan(float pan);
    void FeedStream(bool loop);
    int Query(int parameter) const;

    unsigned source;
    std::shared_ptr<const AudioClip> clip;
    std::optional<ClipReader> stream;
    std::vector<unsigned> streamBuffers;
    std::vector<unsigned> idleBuffers;  // Those of streamBuffers that are not queued.
};

}  // namespace engine
