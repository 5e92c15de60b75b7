#pragma once

#include <memory>
#include <optional>

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_settings.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSystem;
class Voice;

// Plays one clip at a time. Its position advances with the steps in real time, whatever the time scale, muted
// or not, with a device or without; the device only follows it. Changes are heard at the end of the step.
// Disabling the source stops it.
class AudioSource final : public Component {
public:
    static void Describe(Schema<AudioSource>& schema);

    AudioSource();
    ~AudioSource() override;

    const Asset<AudioClip>& Clip() const { return clip; }
    // Stops what was playing.
    void SetClip(Asset<AudioClip> value);
    AudioSettings& Settings() { return settings; }
    const AudioSettings& Settings() const { return settings; }
    bool IsMuted() const { return muted; }
    void SetMuted(bool value) { muted = value; }

    // From the beginning. Does nothing without a clip, or while the source is not active and enabled.
    void Play();
    void Pause();
    void Unpause();
    void Stop();

    bool IsPlaying() const { return state == State::Playing; }
    bool IsPaused() const { return state == State::Paused; }
    // Whether the last Play has run to the end of its clip.
    bool HasFinished() const { return state == State::Finished; }
    // Seconds into the clip; back at 0 once stopped or finished.
    double Position() const { return position; }
    void SetPosition(double seconds);

private:
    friend class AudioSystem;

    enum class State { Stopped, Playing, Paused, Finished };

    // What the source's place in the world does to its sound.
    struct Perspective {
        float gain = 1;
        float pan = 0;
        float pitch = 1;
    };

    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

    void Step(AudioSystem& system, float seconds);
    Perspective HeardFrom(Vec2 listener, float seconds);

    Asset<AudioClip> clip;
    AudioSettings settings;
    bool muted = false;
    bool playOnEnable = false;

    State state = State::Stopped;
    double position = 0;
    std::optional<float> lastDistance;  // From the listener, a step ago.
    std::unique_ptr<Voice> voice;
};

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
