#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "dormant/sdk/sound/sound_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "engine/scene/component.h"

// The sound objects of the kit's older sound system: pooled players that hold a sound's parameters, fade,
// count pause sources, chain overlapping replays and give themselves back to the pool when finished.
namespace sdk::sound {

// A linear fade of a volume factor between 0 and 1.
struct SoundFader {
    bool IsFading() const { return Elapsed < fadeDuration; }
    float Fade() const;
    // Both start from the current factor while fading; otherwise from silence (in) or full volume (out).
    void FadeIn(float time);
    void FadeOut(float time);
    void Reset();

    float fadeDuration = 0;  // Seconds.
    float initialValue = 1;
    float targetValue = 1;
    float Elapsed = 0;  // Seconds.
};

// One playing sound on its scene object: its source's settings, and its fades and pauses.
class SoundObject : public engine::Component {
public:
    using StopCallback = engine::Action<>;

    static void Describe(engine::Schema<SoundObject>& schema);

    // The live sound objects, in the order they were made.
    static const std::vector<SoundObject*>& Registered();
    // Parameters copied one by one; the loop flag is not.
    static void CopyParameters(const SoundObject& source, SoundObject& target);

    bool Mute() const { return mute; }
    void SetMute(bool value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    float Volume() const { return volume; }
    void SetVolume(float value);
    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float value);
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    float Pan() const { return pan; }
    void SetPan(float value);
    float SpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float value);
    float Spread() const { return spread; }
    void SetSpread(float value);
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float value);
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value);
    bool OverrideZAxis() const { return overrideZAxis; }
    void SetOverrideZAxis(bool value);
    float ZAxisPosition() const { return zAxisPosition; }
    void SetZAxisPosition(float value);
    SoundSubItem* SubItem() const { return subItem; }
    void SetSubItem(SoundSubItem* value);
    bool IsPaused() const { return isPaused; }
    void SetIsPaused(bool value);
    bool IsPlaying() const { return isPlaying; }
    bool IsStopped() const { return isStopped; }
    float PlayingTime() const { return playingTime; }
    float PlayingDuration() const { return playingDuration; }
    void SetPlayingDuration(float value) { playingDuration = value; }  // Seconds; 0 is unlimited.
    float StartPlayingTime() const { return startPlayingTime; }
    bool IsDirty() const { return isDirty; }
    bool IsMusic() const { return isMusic; }
    void SetIsMusic(bool value) { isMusic = value; }
    const StopCallback& Callback() const { return onStopCallback; }
    void SetCallback(StopCallback value) { onStopCallback = std::move(value); }
    const SoundFader& Fader() const { return fader; }
    // The item's name, or empty without a sub-item.
    std::string SoundID() const;
    float TotalVolume() const { return volume * masterVolume * fader.Fade(); }

    // After `delay` seconds of real time, from the start, fading in over `fadeIn` seconds. Nothing happens
    // while the object is inactive.
    virtual void Play(float delay, float fadeIn);
    // A sound stays paused while any source is recorded; the player resumes once the last one is released
    // and the fade-in has run.
    void Pause(bool pause, const std::string& pauseSource, float fadeTime);
    void Pause() { SetIsPaused(true); }
    // Fades out first when asked, unless paused or inactive.
    virtual void Stop(float fadeOut);
    virtual void ApplySettings(const SoundObject& source) { CopyParameters(source, *this); }
    // Back to the pool.
    virtual void DestroyAudioObject();
    virtual bool IsFinish();
    // The item's category or one of its ancestors bears the name.
    bool DoesBelongToCategory(const std::string& categoryName) const;

protected:
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnCreated() override;
    void Update(float deltaTime) override;
    void LateUpdate(float deltaTime) override;

    virtual void ApplySubItem() {}
    virtual void ApplyPause() {}
    virtual void ApplyMuteChange() {}
    virtual void ApplyLoopChange() {}
    virtual void ApplyPriorityChange() {}
    virtual void ApplyVolumeChange() {}
    virtual void ApplyPitchChange() {}
    virtual void ApplyPanChange() {}
    virtual void ApplySpatialBlendChange() {}
    virtual void ApplySpreadChange() {}
    virtual void ApplyMinDistanceChange() {}
    virtual void ApplyMaxDistanceChange() {}
    virtual void ApplyOverrideZAxisChange() {}
    virtual void ApplyZAxisPositionChange() {}
    virtual void OnPlay() {}
    virtual void StopSound();
    // The late per-frame step of the base.
    void LateStep();
    void BaseUpdate();

    // Plays at once, after any delay has passed.
    void StartPlaying(float fadeIn);
    void StopRoutines();

    bool mute = false;
    bool loop = false;
    int priority = 128;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    float spatialBlend = 0;
    float spread = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool overrideZAxis = false;
    float zAxisPosition = 0;
    SoundSubItem* subItem = nullptr;
    bool isDirty = false;
    float masterVolume = 1;
    float startPlayingTime = 0;
    bool isPaused = false;
    bool isPlaying = true;  // Until the first stop.
    bool isStopped = false;
    float playingTime = 0;  // Seconds since the play, in real time.
    bool scheduledNextItem = false;
    float totalPlayingTime = 0;
    float playingDuration = 0;
    std::set<std::string> pauseSources;
    SoundFader fader;
    StopCallback onStopCallback;
    bool isMusic = false;

private:
    enum class FadeEnd { None, Pause, Resume, StopSound };

    void StartFade(float time, FadeEnd end);
    void FadeTick();
    void RunFadeEnd(FadeEnd end);

    // The running routines: a delayed play and a fade, which stopping the routines drops.
    bool delayedPlay = false;
    float delayLeft = 0;  // Real seconds.
    float delayedFadeIn = 0;
    bool fading = false;
    bool fadeOver = false;  // The fade has run; its end comes a frame later.
    float fadeTime = 0;
    float fadeElapsed = 0;  // Scaled seconds.
    FadeEnd fadeEnd = FadeEnd::None;
    bool returning = false;
};

// Drives one engine audio source on its object.
class SingleSoundObject : public SoundObject {
public:
    static void Describe(engine::Schema<SingleSoundObject>& schema);

    engine::AudioSource& Source();

protected:
    void ApplySubItem() override;
    void ApplyPause() override;
    void ApplyMuteChange() override;
    void ApplyLoopChange() override;
    void ApplyPriorityChange() override;
    void ApplyVolumeChange() override;
    void ApplyPitchChange() override;
    void ApplyPanChange() override;
    void ApplySpatialBlendChange() override;
    void ApplySpreadChange() override;
    void ApplyMinDistanceChange() override;
    void ApplyMaxDistanceChange() override;
    void OnPlay() override;
    void StopSound() override;
    void Update(float deltaTime) override;

    engine::Ref<engine::AudioSource> source;
};

// Loads its clip through the manager's streaming buffer before it plays, and stays paused meanwhile.
class StreamingSoundObject final : public SingleSoundObject {
public:
    static void Describe(engine::Schema<StreamingSoundObject>& schema);

    void Play(float delay, float fadeIn) override;
    bool IsFinish() override;

private:
    bool waitForLoading = false;
    int plays = 0;  // So that a clip that arrives late does not start a newer play.
};

// Drives a sound of the native sound engine through the bridge, which addresses it by a unique id and reports
// its end. No sub-item kind leads to it: the catalogue never makes a native sub-item.
class NativeSoundObject final : public SoundObject {
public:
    static void Describe(engine::Schema<NativeSoundObject>& schema);

    // The clip's link followed by "__" and a number counted over every native sound; empty before the play.
    const std::string& UniqueID() const { return uniqueID; }
    // The native sounds by id, from their play until their stop.
    static const std::unordered_map<std::string, NativeSoundObject*>& PlayingSounds();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void ApplyPause() override;
    void OnPlay() override;
    void StopSound() override;
    void LateUpdate(float deltaTime) override;

private:
    static void NxCallback(const std::string& uid);
    void Unregister();
    // Where the native engine places it: the object's position, with its depth replaced when asked.
    engine::Vec3 NativePosition() const;
    std::string FilePath() const;

    std::string uniqueID;
    engine::Vec3 lastPosition{0};
};

// The empty settings component of the older sound system, kept so that scenes that carry it still load.
class SoundsSettings final : public engine::Component {
public:
    static void Describe(engine::Schema<SoundsSettings>&) {}
};

void RegisterSoundObjectTypes(engine::TypeRegistry& types);

}  // namespace sdk::sound
