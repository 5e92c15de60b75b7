#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int VoiceCount = 64;
// Two seconds of a stream are queued, which carries the music over the loading of a level.
constexpr int StreamBufferCount = 12;
constexpr int StreamBufferFrames = 8192;

void Upload(ALuint buffer, const AudioClip& clip, std::span<const std::int16_t> samples) {
    alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), clip.Frequency());
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    return Adopt(alcOpenDevice(nullptr), {});
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
    return Adopt(alcLoopbackOpenDeviceSOFT(nullptr),
                 {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                  ALC_FREQUENCY, LoopbackFrequency});
}

std::unique_ptr<AudioDevice> AudioDevice::Adopt(ALCdevice* device, std::vector<int> attributes) {
    if (!device) {
        return nullptr;
    }
    // The limiter keeps a broadside from clipping; headphone simulation would only colour a flat mix.
    attributes.insert(attributes.end(), {ALC_MONO_SOURCES, VoiceCount, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE,
                                         ALC_HRTF_SOFT, ALC_FALSE, 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    alDistanceModel(AL_NONE);
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context));
}

AudioDevice::~AudioDevice() {
    for (const auto& [clip, buffer] : buffers) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void AudioDevice::SetSuspended(bool suspended) {
    suspended ? alcDevicePauseSOFT(device) : alcDeviceResumeSOFT(device);
}

void AudioDevice::Render(std::span<float> stereo) {
    alcRenderSamplesSOFT(device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (const auto found = buffers.find(clip); found != buffers.end()) {
        return found->second;
    }
    std::erase_if(buffers, [](const auto& entry) {
        if (entry.first.expired()) {
            alDeleteBuffers(1, &entry.second);
        }
        return entry.first.expired();
    });

    const std::vector<std::int16_t> samples = clip->Decode();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    Upload(buffer, *clip, samples);
    return buffers[clip] = buffer;
}

std::unique_ptr<Voice> Voice::Start(AudioDevice& device, std::shared_ptr<const AudioClip> clip,
                                    double startSeconds) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) {
        return nullptr;
    }
    std::unique_ptr<Voice> voice(new Voice(source, clip));
    const auto startFrame = static_cast<int>(startSeconds * clip->Frequency());
    if (clip->IsStreamed()) {
        voice->stream.emplace(*clip).Seek(startFrame);
        voice->streamBuffers.resize(StreamBufferCount);
        alGenBuffers(StreamBufferCount, voice->streamBuffers.data());
        voice->idleBuffers = voice->streamBuffers;
    } else {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(device.BufferFor(clip)));
        alSourcei(source, AL_SAMPLE_OFFSET, startFrame);
    }
    return voice;
}

Voice::~Voice() {
    alSourceStop(source);
    alDeleteSources(1, &source);
    alDeleteBuffers(static_cast<ALsizei>(streamBuffers.size()), streamBuffers.data());
}

void Voice::Update(const Controls& controls) {
    alSourcef(source, AL_GAIN, controls.gain);
    alSourcef(source, AL_PITCH, controls.pitch);
    Pan(controls.pan);

    // Asked before feeding: a stream that ran dry unnoticed would otherwise replay its spent buffers.
    const int state = Query(AL_SOURCE_STATE);
    if (stream) {
        FeedStream(controls.loop);
    } else {
        alSourcei(source, AL_LOOPING, controls.loop);
    }

    const bool hasMore = state != AL_STOPPED || (stream ? Query(AL_BUFFERS_QUEUED) > 0 : controls.loop);
    if (controls.paused) {
        alSourcePause(source);
    } else if (state != AL_PLAYING && hasMore) {
        alSourcePlay(source);
    }
}

bool Voice::IsSounding() const {
    return Query(AL_SOURCE_STATE) == AL_PLAYING;
}

// The two speakers stand 30 degrees to either side; a stereo clip's channels close up towards one of them.
void Voice::Pan(float pan) {
    constexpr float SpeakerAngle = std::numbers::pi_v<float> / 6;
    if (clip->Channels() == 1) {
        alSource3f(source, AL_POSITION, std::sin(pan * SpeakerAngle), 0, -std::cos(pan * SpeakerAngle));
    } else {
        const std::array angles = {SpeakerAngle * std::min(1 - 2 * pan, 1.0f),
                                   -SpeakerAngle * std::min(1 + 2 * pan, 1.0f)};
        alSourcefv(source, AL_STEREO_ANGLES, angles.data());
    }
}

void Voice::FeedStream(bool loop) {
    for (int spent = Query(AL_BUFFERS_PROCESSED); spent > 0; --spent) {
        alSourceUnqueueBuffers(source, 1, &idleBuffers.emplace_back());
    }
    while (!idleBuffers.empty()) {
        std::array<std::int16_t, 2 * StreamBufferFrames> storage;
        const std::span samples = std::span(storage).first(StreamBufferFrames * clip->Channels());
        std::size_t count = stream->Read(samples);
        if (loop && count < samples.size()) {
            stream->Seek(0);
            count += stream->Read(samples.subspan(count));
        }
        if (count == 0) {
            return;
        }
        Upload(idleBuffers.back(), *clip, samples.first(count));
        alSourceQueueBuffers(source, 1, &idleBuffers.back());
        idleBuffers.pop_back();
    }
}

int Voice::Query(int parameter) const {
    ALint value = 0;
    alGetSourcei(source, parameter, &value);
    return value;
}

}  // namespace engine
