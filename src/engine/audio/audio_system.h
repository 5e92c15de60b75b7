#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/owner.h"

namespace engine {

class AudioDevice;
class AudioSource;
class Voice;

// Advances the playing sources once a step and sends them to the speakers. A headless run, or a machine with
// no sound device, behaves the same in silence. Everything holds still while the application is in the
// background.
class AudioSystem final : public Owner {
public:
    AudioSystem();
    ~AudioSystem() override;

    bool HasDevice() const { return device != nullptr; }

    float GroupVolume(std::string_view group) const;
    void SetGroupVolume(const std::string& group, float volume) { groupVolumes[group] = volume; }
    Vec2 ListenerPosition() const { return listenerPosition; }
    void SetListenerPosition(Vec2 value) { listenerPosition = value; }

    // From now on the mix is recorded, one step's worth each step, in place of being played.
    void StartRecording();
    // What has been recorded since the last call: 44,100 frames a second, left and right interleaved.
    std::vector<float> TakeRecording();

private:
    friend class AudioSource;

    void Track(AudioSource& source);
    void Step();
    void Record(double seconds);
    void OnPauseChanged(bool paused);
    void CloseDevice();

    std::unique_ptr<AudioDevice> device;
    std::vector<Ref<AudioSource>> sources;                // Playing or paused, or so until lately.
    std::vector<std::unique_ptr<Voice>> lingeringVoices;  // Playing the last of a clip that has finished.
    OrderedMap<std::string, float> groupVolumes;
    Vec2 listenerPosition{0};

    bool isRecording = false;
    std::vector<float> recording;
    double unrecordedFrames = 0;
};

AudioSystem& Audio();

}  // namespace engine
