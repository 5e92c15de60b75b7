/*
 * Owns the device and the list of sources to advance, and runs once in each audio phase unless the
 * engine is paused. A step first advances the sources, then drops the lingering voices that have
 * gone quiet, and when recording renders the same stretch of time into a buffer. Without a device
 * the sources are still stepped, so they finish on time.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/engine.h"

namespace engine {

AudioSystem::AudioSystem() {
    Engine& engine = Engine::Current();
    if (!engine.Options().headless) {
        device = AudioDevice::OpenSpeakers();
        if (!device) {
            LogWarning("There is no sound device; the game will be silent.");
        }
    }
    engine.On(Phase::Audio).Add(this, &AudioSystem::Step);
    engine.OnPauseChanged.Add(this, &AudioSystem::OnPauseChanged);
}

AudioSystem::~AudioSystem() {
    CloseDevice();
}

float AudioSystem::GroupVolume(std::string_view group) const {
    const float* volume = groupVolumes.Find(group);
    return volume ? *volume : 1;
}

void AudioSystem::StartRecording() {
    // Sources lose their voices here but keep their positions, so the next step carries them on in
    // the new device.
    CloseDevice();
    device = AudioDevice::OpenLoopback();
    isRecording = HasDevice();
    if (!isRecording) {
        throw std::runtime_error("The audio loopback device could not be opened");
    }
}

std::vector<float> AudioSystem::TakeRecording() {
    return std::exchange(recording, {});
}

void AudioSystem::Track(AudioSource& source) {
    // Replaying a source that is still listed must not add it twice, or it would advance twice a
    // step.
    if (std::ranges::none_of(sources, [&](const Ref<AudioSource>& known) { return known == &source; })) {
        sources.emplace_back(source);
    }
}

void AudioSystem::Step() {
    if (Engine::Current().IsPaused()) {
        return;
    }
    const float seconds = Time().RealDelta();
    std::erase_if(sources, [&](const Ref<AudioSource>& source) {
        // Judged before stepping, so a source that finishes in this step leaves the list in the
        // next one.
        const bool isSounding = source && (source->IsPlaying() || source->IsPaused());
        if (isSounding) {
            source->Step(*this, seconds);
        }
        return !isSounding;
    });
    std::erase_if(lingeringVoices, [](const auto& voice) { return !voice->IsSounding(); });
    if (isRecording) {
        Record(seconds);
    }
}

void AudioSystem::Record(double seconds) {
    // A step of 0.0125 seconds is about 551.25 frames: 551 are rendered and the fraction is
    // carried over, so the recording does not drift from real time.
    unrecordedFrames += seconds * AudioDevice::LoopbackFrequency;
    const auto frames = static_cast<std::size_t>(unrecordedFrames);
    unrecordedFrames -= static_cast<double>(frames);
    recording.resize(recording.size() + 2 * frames);
    device->Render(std::span(recording).last(2 * frames));
}

void AudioSystem::OnPauseChanged(bool paused) {
    // A loopback device is left alone, as it mixes only when Render asks it to.
    if (device && !isRecording) {
        device->SetSuspended(paused);
    }
}

void AudioSystem::CloseDevice() {
    // Voices must not outlive their device, so those of the sources and the lingering ones go
    // first.
    for (const Ref<AudioSource>& source : sources) {
        if (source) {
            source->voice.reset();
        }
    }
    lingeringVoices.clear();
    device.reset();
}

AudioSystem& Audio() {
    return Global<AudioSystem>();
}

}  // namespace engine
