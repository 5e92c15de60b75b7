/*
 * Carries single sounds from their play to their return to the pool. A play starts at once or
 * after a delay; the per-frame update then advances the delay or the fade, rebuilds the master
 * volume and counts time, and the late step starts overlapping replays and hands finished objects
 * back. Parameter setters store a changed value, mark the object dirty and call a hook.
 * Source-driven objects write such a value to their audio source in the hook, while native ones
 * send their dirty state over the bridge in the late update.
 */
#include "dormant/sdk/sound/sound_objects.h"

#include <algorithm>

#include "dormant/sdk/sound/sounds_manager.h"
#include "dormant/sdk/sound/streaming_audio_buffer.h"
#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "framework/pools/pool_manager.h"
#include "framework/util/path_utils.h"

namespace sdk::sound {
namespace {

// The component registry of the sound objects, for as long as the engine runs.
struct LiveSoundObjects {
    std::vector<SoundObject*> objects;
};

std::vector<SoundObject*>& Live() {
    return engine::Global<LiveSoundObjects>().objects;
}

// Stores a differing value, marks the object dirty and applies it.
template <class T, class Apply>
void Change(T& field, T value, bool& dirty, Apply apply) {
    if (field != value) {
        field = value;
        dirty = true;
        apply();
    }
}

// Starts from the current factor while fading, and otherwise from the other end.
void FadeTo(SoundFader& fader, float target, float time) {
    // The factor must be read before the target, duration and elapsed time are overwritten,
    // because Fade() is computed from them. A fade-out that cuts a 2 second fade-in at 0.5 seconds
    // starts at 0.25; with no fade running it starts at 1 - 0 = 1.
    fader.initialValue = fader.IsFading() ? fader.Fade() : 1 - target;
    fader.targetValue = target;
    fader.fadeDuration = time;
    fader.Elapsed = 0;
}

}  // namespace

float SoundFader::Fade() const {
    // A duration of zero or less yields the target without dividing by it. The clamp is needed
    // because the interpolation is unbounded once Elapsed passes the duration.
    return engine::Clamp01(fadeDuration <= 0
                               ? targetValue
                               : engine::LerpUnclamped(initialValue, targetValue, Elapsed / fadeDuration));
}

void SoundFader::FadeIn(float time) {
    FadeTo(*this, 1, time);
}

void SoundFader::FadeOut(float time) {
    FadeTo(*this, 0, time);
}

void SoundFader::Reset() {
    *this = SoundFader();
}

void SoundObject::Describe(engine::Schema<SoundObject>& schema) {
    schema.Field("mute", &SoundObject::mute)
        .Field("loop", &SoundObject::loop)
        .Field("priority", &SoundObject::priority)
        .Field("volume", &SoundObject::volume)
        .Field("pitch", &SoundObject::pitch)
        .Field("pan", &SoundObject::pan)
        .Field("spatialBlend", &SoundObject::spatialBlend)
        .Field("spread", &SoundObject::spread)
        .Field("minDistance", &SoundObject::minDistance)
        .Field("maxDistance", &SoundObject::maxDistance)
        .Field("overrideZAxis", &SoundObject::overrideZAxis)
        .Field("zAxisPosition", &SoundObject::zAxisPosition)
        .Field("playingDuration", &SoundObject::playingDuration);
}

const std::vector<SoundObject*>& SoundObject::Registered() {
    return Live();
}

void SoundObject::CopyParameters(const SoundObject& source, SoundObject& target) {
    target.SetMute(source.mute);
    target.SetVolume(source.volume);
    target.SetPitch(source.pitch);
    target.SetPan(source.pan);
    target.SetSpatialBlend(source.spatialBlend);
    target.SetSpread(source.spread);
    target.SetMinDistance(source.minDistance);
    target.SetMaxDistance(source.maxDistance);
    target.SetOverrideZAxis(source.overrideZAxis);
    target.SetZAxisPosition(source.zAxisPosition);
    target.priority = source.priority;
    target.masterVolume = source.masterVolume;
}

void SoundObject::OnCreated() {
    Live().push_back(this);
}

void SoundObject::OnDestroyed() {
    Stop(0);
    std::erase(Live(), this);
}

void SoundObject::OnDisabled() {
    Stop(0);
    DestroyAudioObject();
}

void SoundObject::SetMute(bool value) {
    Change(mute, value, isDirty, [this] { ApplyMuteChange(); });
}
void SoundObject::SetLoop(bool value) {
    Change(loop, value, isDirty, [this] { ApplyLoopChange(); });
}
void SoundObject::SetVolume(float value) {
    Change(volume, value, isDirty, [this] { ApplyVolumeChange(); });
}
void SoundObject::SetMasterVolume(float value) {
    Change(masterVolume, value, isDirty, [this] { ApplyVolumeChange(); });
}
void SoundObject::SetPitch(float value) {
    Change(pitch, value, isDirty, [this] { ApplyPitchChange(); });
}
void SoundObject::SetPan(float value) {
    Change(pan, value, isDirty, [this] { ApplyPanChange(); });
}
void SoundObject::SetSpatialBlend(float value) {
    Change(spatialBlend, value, isDirty, [this] { ApplySpatialBlendChange(); });
}
void SoundObject::SetSpread(float value) {
    Change(spread, value, isDirty, [this] { ApplySpreadChange(); });
}
void SoundObject::SetMinDistance(float value) {
    Change(minDistance, value, isDirty, [this] { ApplyMinDistanceChange(); });
}
void SoundObject::SetMaxDistance(float value) {
    Change(maxDistance, value, isDirty, [this] { ApplyMaxDistanceChange(); });
}
void SoundObject::SetOverrideZAxis(bool value) {
    Change(overrideZAxis, value, isDirty, [this] { ApplyOverrideZAxisChange(); });
}
void SoundObject::SetZAxisPosition(float value) {
    Change(zAxisPosition, value, isDirty, [this] { ApplyZAxisPositionChange(); });
}

void SoundObject::SetSubItem(SoundSubItem* value) {
    // The old value is not compared, so setting the same sub-item again still runs the hook, which
    // puts back a clip that StopSound cleared from the source.
    subItem = value;
    ApplySubItem();
}

void SoundObject::SetIsPaused(bool value) {
    if (isPaused != value) {
        isPaused = value;
        ApplyPause();
    }
}

std::string SoundObject::SoundID() const {
    return subItem && subItem->Item ? subItem->Item->Name : std::string();
}

void SoundObject::StopRoutines() {
    delayedPlay = false;
    fading = false;
}

void SoundObject::Play(float delay, float fadeIn) {
    StopRoutines();
    if (!Object().IsActiveInHierarchy()) {
        return;
    }
    if (delay > 0) {
        delayedPlay = true;
        delayLeft = delay;
        delayedFadeIn = fadeIn;
        return;
    }
    StartPlaying(fadeIn);
}

void SoundObject::StartPlaying(float fadeIn) {
    playingTime = 0;
    isPlaying = true;
    isPaused = false;
    isStopped = false;
    pauseSources.clear();
    // The reset makes FadeIn begin at 0 instead of going on from an earlier fade. Both calls must
    // precede OnPlay, where a native sound hands TotalVolume() to the bridge.
    fader.Reset();
    fader.FadeIn(fadeIn);
    OnPlay();
    StartFade(fadeIn, FadeEnd::None);
}

// Runs the first tick at once, so the starting factor is applied within this call. The end action
// comes later: a fade of 0 seconds is marked over on the next frame with a positive scaled delta,
// and its end runs on the frame after.
void SoundObject::StartFade(float time, FadeEnd end) {
    fading = true;
    fadeOver = false;
    fadeTime = std::max(0.0f, time);
    fadeElapsed = 0;
    fadeEnd = end;
    FadeTick();
}

void SoundObject::FadeTick() {
    if (fadeOver) {
        // A frame after the fade passed its time.
        fading = false;
        RunFadeEnd(fadeEnd);
        return;
    }
    if (fadeElapsed <= fadeTime) {
        fader.Elapsed = fadeElapsed;
        isDirty = true;
        ApplyVolumeChange();
    } else {
        fadeOver = true;
    }
}

void SoundObject::RunFadeEnd(FadeEnd end) {
    switch (end) {
        case FadeEnd::None:
            break;
        case FadeEnd::Pause:
            SetIsPaused(true);
            break;
        case FadeEnd::Resume:
            SetIsPaused(false);
            break;
        case FadeEnd::StopSound:
            StopSound();
            break;
    }
}

void SoundObject::Pause(bool pause, const std::string& pauseSource, float fadeTime) {
    if (isStopped) {
        return;
    }
    // The source is recorded at once, but the pause itself waits for the fade-out. Pausing twice
    // from one source needs a single release.
    if (pause) {
        StopRoutines();
        fader.FadeOut(fadeTime);
        pauseSources.insert(pauseSource);
        StartFade(fadeTime, FadeEnd::Pause);
        return;
    }
    // Releasing an unknown source does nothing, and neither does a release while others remain.
    // With "menu" and "ad" recorded, releasing "menu" keeps the pause and releasing "ad" starts
    // the resume.
    if (!pauseSources.erase(pauseSource) || !pauseSources.empty()) {
        return;
    }
    StopRoutines();
    fader.FadeIn(fadeTime);
    StartFade(fadeTime, FadeEnd::Resume);
}

void SoundObject::Stop(float fadeOut) {
    if (isStopped) {
        return;
    }
    // Set before any fade-out has run, so that meanwhile further stops and pauses are ignored and
    // LateStep starts no second replay.
    isStopped = true;
    StopRoutines();
    fader.FadeOut(fadeOut);
    if (fadeOut > 0 && Object().IsActiveInHierarchy() && !isPaused) {
        StartFade(fadeOut, FadeEnd::StopSound);
    } else {
        StopSound();
    }
}

void SoundObject::StopSound() {
    playingTime = 0;
    isPaused = false;
    isPlaying = false;
    pauseSources.clear();
    scheduledNextItem = false;
}

void SoundObject::DestroyAudioObject() {
    StopRoutines();
    if (returning) {
        return;  // Giving the object back disables it, which lands here again.
    }
    returning = true;
    framework::PoolManager::Instance().DefaultPool().Restore(Object());
    returning = false;
}

// A paused object does not count as finished even when isPlaying is false, so LateStep does not
// hand it back to the pool.
bool SoundObject::IsFinish() {
    return !isPlaying && !isPaused;
}

bool SoundObject::DoesBelongToCategory(const std::string& categoryName) const {
    if (!subItem || !subItem->Item) {
        return false;
    }
    for (SoundsCategory* category = subItem->Item->Category(); category;
         category = category->ParentCategory()) {
        if (category->Name == categoryName) {
            return true;
        }
    }
    return false;
}

void SoundObject::Update(float) {
    BaseUpdate();
}

void SoundObject::BaseUpdate() {
    const float realDelta = engine::Time().RealDelta();
    // Delays run on real time and fades on scaled time, so a halted game clock holds fades but not
    // delays. A delay of 0.05 seconds at 0.02 seconds a frame falls to 0.03, 0.01 and -0.01 and
    // starts on the third frame, whose time is not added to the new fade.
    if (delayedPlay) {
        delayLeft -= realDelta;
        if (delayLeft <= 0) {
            delayedPlay = false;
            StartPlaying(delayedFadeIn);
        }
    } else if (fading) {
        fadeElapsed += engine::Time().Delta();
        FadeTick();
    }
    // This check has to follow the fade step, because the fade-in of a resume runs while the
    // object is still paused. Paused time enters neither time counter.
    if (!isPlaying || isPaused) {
        return;
    }
    if (subItem && subItem->Item && SoundsManager::HasFoundInstance()) {
        const SoundItem& item = *subItem->Item;
        // Rebuilt on each playing frame, so volume changes in the manager, item or category reach
        // running sounds. Factors of 0.8, 0.5 and 0.5 give 0.2; without a category the result is
        // 0.4.
        float target = SoundsManager::Instance()->Volume() * item.Volume;
        if (item.Category()) {
            target *= item.Category()->VolumeTotal();
        }
        SetMasterVolume(target);
    }
    playingTime += realDelta;
    totalPlayingTime += realDelta;
    if (playingDuration > 0 && playingDuration < totalPlayingTime) {
        DestroyAudioObject();
    }
}

void SoundObject::LateUpdate(float) {
    LateStep();
}

void SoundObject::LateStep() {
    // Past the overlap time the same item is started anew while this object fades out. With an
    // OverlapTime of 10 and a FadeOut of 2, the replay starts just after 10 seconds and both sound
    // for about 2 seconds.
    if (subItem && subItem->Item && subItem->Item->OverlapTime > 0 && !isStopped &&
        playingTime > subItem->Item->OverlapTime && !scheduledNextItem) {
        scheduledNextItem = true;
        const std::string id = SoundID();
        if (isMusic) {
            SoundsManager::PlayMusic(id);
        } else {
            SoundsManager::Play(id, Object().Position(), Object().Parent(), 1);
        }
        Stop(subItem->FadeOut);
    }
    // A reused object can still have isPlaying false from its last stop while it waits for a
    // delayed start, and must not be given back then.
    if (!delayedPlay && IsFinish()) {
        DestroyAudioObject();
    }
    // Cleared last, since the native LateUpdate reads the flag before it calls this step.
    isDirty = false;
}

void SingleSoundObject::Describe(engine::Schema<SingleSoundObject>& schema) {
    schema.Base<SoundObject>();
    schema.Field("source", &SingleSoundObject::source);
}

engine::AudioSource& SingleSoundObject::Source() {
    if (!source) {
        source = GetComponent<engine::AudioSource>();
        if (!source) {
            source = &Object().AddComponent<engine::AudioSource>();
        }
    }
    return *source;
}

void SingleSoundObject::ApplySubItem() {
    Source().SetClip(subItem ? subItem->clip : nullptr);
}

void SingleSoundObject::ApplyPause() {
    if (isPaused) {
        Source().Pause();
    } else {
        Source().Unpause();
    }
}

void SingleSoundObject::ApplyMuteChange() {
    Source().SetMuted(mute);
}
void SingleSoundObject::ApplyLoopChange() {
    Source().Settings().loop = loop;
}
void SingleSoundObject::ApplyPriorityChange() {
    Source().Settings().priority = priority;
}
void SingleSoundObject::ApplyVolumeChange() {
    Source().Settings().volume = TotalVolume();
}
void SingleSoundObject::ApplyPitchChange() {
    Source().Settings().pitch = pitch;
}
void SingleSoundObject::ApplyPanChange() {
    Source().Settings().stereoPan = pan;
}
void SingleSoundObject::ApplySpatialBlendChange() {
    Source().Settings().spatialBlend = spatialBlend;
}
void SingleSoundObject::ApplySpreadChange() {
    // The cast drops the fraction, so 59.9 becomes 59.
    Source().Settings().spread = static_cast<int>(spread);
}
void SingleSoundObject::ApplyMinDistanceChange() {
    Source().Settings().minDistance = minDistance;
}
void SingleSoundObject::ApplyMaxDistanceChange() {
    Source().Settings().maxDistance = maxDistance;
}

void SingleSoundObject::OnPlay() {
    Source().Play();
}

// Checks the field instead of calling Source(), so stopping an object that has no source does not
// add one.
void SingleSoundObject::StopSound() {
    if (source) {
        source->SetClip(nullptr);
        source->Stop();
    }
    SoundObject::StopSound();
}

void SingleSoundObject::Update(float) {
    // A source that was never started is not yet playing, but the object is until its first stop.
    if (source && !isStopped && (source->IsPlaying() || source->HasFinished())) {
        isPlaying = source->IsPlaying();
    }
    BaseUpdate();
}

void StreamingSoundObject::Describe(engine::Schema<StreamingSoundObject>& schema) {
    schema.Base<SingleSoundObject>();
}

// The paused mark keeps IsFinish false and holds the time count while the clip loads; StartPlaying
// clears it. The base Play runs only once the clip has arrived, so the delay counts from the end
// of loading.
void StreamingSoundObject::Play(float delay, float fadeIn) {
    waitForLoading = true;
    isPaused = true;
    isStopped = false;
    if (!subItem) {
        return;
    }
    const int play = ++plays;
    const std::string name = subItem->clipref;
    engine::Ref<StreamingSoundObject> self = this;
    SoundsManager::Instance()->Buffer().LoadClip(
        name, name, subItem->AndroidIsStreaming,
        [self, play, name, delay, fadeIn](engine::Asset<engine::AudioClip> clip) {
            // Drops the clip when the object is gone or was played again: after two plays the
            // counter is 2, and the first callback, which holds 1, returns here.
            if (!self || self->plays != play) {
                return;
            }
            if (!clip) {
                engine::LogWarning("Loaded audio clip is null. Name : " + name);
                return;
            }
            self->waitForLoading = false;
            // The clip must be set before the start, which plays the source. The qualified call
            // reaches the base version; an unqualified one would enter this override and load
            // again.
            self->Source().SetClip(std::move(clip));
            self->SoundObject::Play(delay, fadeIn);
        });
}

// This is more than a query: each call that finds the sound finished also runs the stop callback.
// LateStep gives the object back right after a true result.
bool StreamingSoundObject::IsFinish() {
    if (!isPlaying && !isPaused) {
        if (onStopCallback) {
            onStopCallback();
        }
        return true;
    }
    return false;
}

namespace {

// The native sounds of the whole run, by unique id, and the counter their ids take their numbers from.
struct NativeSounds : engine::Owner {
    std::unordered_map<std::string, NativeSoundObject*> playingSounds;
    int globalCounter = 0;
    bool listening = false;  // To the bridge's reports of ended sounds, from the first native sound on.
};

}  // namespace

void NativeSoundObject::Describe(engine::Schema<NativeSoundObject>& schema) {
    schema.Base<SoundObject>();
}

const std::unordered_map<std::string, NativeSoundObject*>& NativeSoundObject::PlayingSounds() {
    return engine::Global<NativeSounds>().playingSounds;
}

void NativeSoundObject::OnCreated() {
    SoundObject::OnCreated();
    NativeSounds& sounds = engine::Global<NativeSounds>();
    if (!sounds.listening) {
        NxSoundManager::OnStoppedSound().RemoveAll(&sounds);
        NxSoundManager::OnStoppedSound().Add(&sounds, [](const std::string& uid) { NxCallback(uid); });
        sounds.listening = true;
    }
}

std::string NativeSoundObject::FilePath() const {
    return subItem ? framework::PathUtils::GetDataRoot() + "/" + subItem->clipref : std::string();
}

engine::Vec3 NativeSoundObject::NativePosition() const {
    engine::Vec3 position = Object().Position();
    if (overrideZAxis) {
        position.z = zAxisPosition;
    }
    return position;
}

void NativeSoundObject::OnPlay() {
    NativeSounds& sounds = engine::Global<NativeSounds>();
    // The counter rises with each play, so two plays of one clip get different ids: "shot" with
    // the counter at 6 becomes "shot__7".
    uniqueID = (subItem ? subItem->clipref : std::string()) + "__" + engine::ToText(++sounds.globalCounter);
    NxSoundManager::PlaySound(uniqueID, FilePath(), TotalVolume(), pitch, loop, NativePosition(), minDistance,
                              maxDistance, 0);
    if (!sounds.playingSounds.emplace(uniqueID, this).second) {
        engine::LogWarning("register Native Sound Object twice : " + Object().Name());
    }
}

void NativeSoundObject::ApplyPause() {
    NxSoundManager::PauseSound(uniqueID, isPaused);
}

// Once the id is unregistered, a late end report for it finds no entry in NxCallback and is
// ignored.
void NativeSoundObject::StopSound() {
    SoundObject::StopSound();
    NxSoundManager::StopSound(uniqueID);
    Unregister();
}

void NativeSoundObject::OnDestroyed() {
    SoundObject::OnDestroyed();
    Unregister();  // Also when a fade-out was still under way, which had not reached the stop.
}

void NativeSoundObject::Unregister() {
    if (NativeSounds* sounds = engine::FindGlobal<NativeSounds>()) {
        const auto found = sounds->playingSounds.find(uniqueID);
        // The comparison with this object keeps it from erasing an entry that belongs to another
        // one.
        if (found != sounds->playingSounds.end() && found->second == this) {
            sounds->playingSounds.erase(found);
        }
    }
}

void NativeSoundObject::LateUpdate(float) {
    const engine::Vec3 position = Object().Position();
    if (position != lastPosition) {
        lastPosition = position;
        isDirty = true;
    }
    // The value hooks are not overridden here, so the dirty flag carries changes from setters,
    // fade ticks and movement, and one update covers them all. It must be sent before LateStep
    // clears the flag.
    if (isDirty) {
        NxSoundManager::UpdateSound(uniqueID, TotalVolume(), pitch, loop, NativePosition(), minDistance,
                                    maxDistance, 0);
    }
    LateStep();
}

void NativeSoundObject::NxCallback(const std::string& uid) {
    const auto& playing = PlayingSounds();
    const auto found = playing.find(uid);
    if (found == playing.end()) {
        return;
    }
    NativeSoundObject& sound = *found->second;
    // Nothing more is needed to end the sound: unless it is paused, the next LateStep finds it
    // finished and hands it back.
    sound.isPlaying = false;
    if (sound.onStopCallback) {
        sound.onStopCallback();
    }
}

void RegisterSoundObjectTypes(engine::TypeRegistry& types) {
    types.Add<SoundObject>("SoundObject");
    types.Add<NativeSoundObject>("NativeSoundObject");
    types.Add<SoundsSettings>("SoundsSettings");
    types.Add<SingleSoundObject>("SingleSoundObject");
    types.Add<StreamingSoundObject>("StreamingSoundObject");
    types.Add<SoundsManager>("SoundsManager");
}

}  // namespace sdk::sound
