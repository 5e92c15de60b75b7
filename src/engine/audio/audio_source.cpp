/*
 * Moves a clip's position on by the length of each step and keeps a device voice in line with it.
 * Play hands the source to the audio system, which then calls Step once a step for as long as the
 * source is playing or paused. Step works out what distance and movement do to the sound, starts a
 * voice if there is none, updates it and advances the position. The position decides when the clip
 * ends, so a voice can be dropped in mid-clip and the next playing step starts another from there.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr float LowestPitch = 0.01f;
constexpr float HighestPitch = 3;
constexpr float SpeedOfSound = 343;  // Units a second.

// At distance 4 with the default range of 1 to 500, Logarithmic gives 1 / 4 = 0.25 and Linear 496
// / 499, about 0.99. At the far end Linear reaches 0, while Logarithmic stays at near / far. The
// lower limit on near keeps the division away from zero.
float Attenuation(const AudioSettings& settings, float distance) {
    const float near = std::max(settings.minDistance, 0.001f);
    const float far = std::max(settings.maxDistance, near + 0.001f);
    distance = std::clamp(distance, near, far);
    return settings.rolloffMode == RolloffMode::Linear ? (far - distance) / (far - near) : near / distance;
}

}  // namespace

void AudioSettings::Describe(Schema<AudioSettings>& schema) {
    schema.Field("outputGroup", &AudioSettings::outputGroup)
        .Field("loop", &AudioSettings::loop)
        .Field("priority", &AudioSettings::priority)
        .Field("volume", &AudioSettings::volume)
        .Field("pitch", &AudioSettings::pitch)
        .Field("stereoPan", &AudioSettings::stereoPan)
        .Field("spatialBlend", &AudioSettings::spatialBlend)
        .Field("dopplerLevel", &AudioSettings::dopplerLevel)
        .Field("spread", &AudioSettings::spread)
        .Field("rolloffMode", &AudioSettings::rolloffMode)
        .Field("minDistance", &AudioSettings::minDistance)
        .Field("maxDistance", &AudioSettings::maxDistance);
}

void AudioSource::Describe(Schema<AudioSource>& schema) {
    schema.Field("clip", &AudioSource::clip)
        .Field("settings", &AudioSource::settings)
        .Property("muted", &AudioSource::IsMuted, &AudioSource::SetMuted)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Action("Play", &AudioSource::Play)
        .Action("Pause", &AudioSource::Pause)
        .Action("Unpause", &AudioSource::Unpause)
        .Action("Stop", &AudioSource::Stop);
}

// Defined here because destroying the voice needs the complete Voice type, which the header only
// declares.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(Asset<AudioClip> value) {
    Stop();
    clip = std::move(value);
}

void AudioSource::Play() {
    Stop();
    if (clip && IsActiveAndEnabled()) {
        state = State::Playing;
        Audio().Track(*this);
    }
}

void AudioSource::Pause() {
    if (IsPlaying()) {
        state = State::Paused;
    }
}

void AudioSource::Unpause() {
    if (IsPaused()) {
        state = State::Playing;
    }
}

void AudioSource::Stop() {
    state = State::Stopped;
    position = 0;
    lastDistance.reset();
    voice.reset();
}

// Dropping the voice makes the next playing step start one at the new place; a paused source gets
// it only after Unpause.
void AudioSource::SetPosition(double seconds) {
    position = std::clamp(seconds, 0.0, clip ? clip->Length() : 0.0);
    voice.reset();
}

void AudioSource::OnEnabled() {
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::Step(AudioSystem& system, float seconds) {
    // Also worked out while paused, so that lastDistance stays current and resuming brings no
    // sudden Doppler shift.
    const Perspective perspective = HeardFrom(system.ListenerPosition(), seconds);
    const float pitch = std::clamp(settings.pitch * perspective.pitch, LowestPitch, HighestPitch);

    if (IsPlaying() && !voice && system.device) {
        voice = Voice::Start(*system.device, clip.Shared(), position);
    }
    if (voice) {
        const float gain = settings.volume * perspective.gain * system.GroupVolume(settings.outputGroup);
        voice->Update({.gain = muted ? 0 : std::clamp(gain, 0.0f, 1.0f),
                       .pitch = pitch,
                       .pan = std::clamp(settings.stereoPan + perspective.pan, -1.0f, 1.0f),
                       .loop = settings.loop,
                       .paused = IsPaused()});
    }
    // The voice has already been told to pause; returning here holds the position too.
    if (IsPaused()) {
        return;
    }

    position += static_cast<double>(seconds) * pitch;
    if (settings.loop) {
        // The remainder keeps the overshoot: in a 2 second clip, 2.03 becomes 0.03.
        position = std::fmod(position, clip->Length());
    } else if (position >= clip->Length()) {
        // Steps that catch up run ahead of the device, which must still be allowed to finish a short sound.
        if (voice && !clip->IsStreamed()) {
            // Must come before Stop, which would destroy the voice. A streamed clip is left out
            // because its voice needs further Update calls to stay fed, and a lingering voice gets
            // none.
            system.lingeringVoices.push_back(std::move(voice));
        }
        Stop();
        // Set after Stop, which leaves the state at Stopped.
        state = State::Finished;
    }
}

AudioSource::Perspective AudioSource::HeardFrom(Vec2 listener, float seconds) {
    const float blend = std::min(settings.spatialBlend, 1.0f);
    if (blend <= 0) {
        return {};
    }
    const Vec2 offset = Object().Position2() - listener;
    const float distance = std::hypot(offset.x, offset.y);
    // The first step after a Stop has no earlier distance, so it counts as standing still.
    const float recession = seconds > 0 ? (distance - lastDistance.value_or(distance)) / seconds : 0;
    lastDistance = distance;

    // Within minDistance the divisor stops shrinking, so the pan slides to the centre instead of
    // flipping as the source passes the listener.
    const float side = offset.x / std::max({distance, settings.minDistance, 0.001f});
    // Moving away at 34.3 units a second, with blend and dopplerLevel at 1, gives a pitch of 1 /
    // 1.1, about 0.91. The floor of 0.1 keeps the divisor positive for very fast approaches.
    return {.gain = std::lerp(1.0f, Attenuation(settings, distance), blend),
            .pan = blend * side * (1 - static_cast<float>(settings.spread) / 180),
            .pitch = 1 / std::max(1 + blend * settings.dopplerLevel * recession / SpeedOfSound, 0.1f)};
}

void RegisterAudioTypes(TypeRegistry& types) {
    types.Add<AudioSource>("AudioSource");
}

}  // namespace engine
