/*
 * Turns a request for a catalogue item into started sound objects, and gathers those objects again
 * to stop, pause or list them. The static calls go through Instance(). Play checks the mute flag,
 * the item's interval and its instance limit, PlayItemOnce asks the item for its sub-items, and
 * PlaySubItem takes an object from the pool, sets it up and starts it. The calls that stop or
 * pause by name, category or all at once work on the list from GetPlayingAudioObjects, while the
 * music calls work on the single currentMusic slot. Update must run for the intervals to work,
 * since it moves the clock that stamps each play.
 */
#include "dormant/sdk/sound/sounds_manager.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "framework/pools/pool_manager.h"

namespace sdk::sound {
namespace {

// The direction sounds without a place are put in, from the listener.
constexpr engine::Vec3 Forward{0, 0, 1};
// Goes along with both the pause and the resume, so that the two carry the same source, apart from
// the one SetDisableAudio uses.
constexpr const char* ApplicationPauseSource = "ApplicationPause";

void Missing(const std::string& audioID) {
    engine::LogWarning("Audio item with name '" + audioID + "' does not exist");
}

}  // namespace

// The strings are the names the data uses, which need not match the member's spelling:
// "AudioCategories" fills audioCategories.
void SoundsManager::Describe(engine::Schema<SoundsManager>& schema) {
    schema.Field("AudioListenerReference", &SoundsManager::AudioListenerReference)
        .Field("AudioCategories", &SoundsManager::audioCategories)
        .Field("SoundSettings", &SoundsManager::SoundSettings)
        .Field("SimpleSoundTemplate", &SoundsManager::SimpleSoundTemplate)
        .Field("NativeSoundTemplate", &SoundsManager::NativeSoundTemplate)
        .Field("StreamingSoundTemplate", &SoundsManager::StreamingSoundTemplate)
        .Field("Persistent", &SoundsManager::Persistent)
        .Field("UnloadAudioClipsOnDestroy", &SoundsManager::UnloadAudioClipsOnDestroy)
        .Field("UsePooledAudioObjects", &SoundsManager::UsePooledAudioObjects)
        .Field("PlayWithZeroVolume", &SoundsManager::PlayWithZeroVolume)
        .Field("mainVolume", &SoundsManager::mainVolume);
}

// The buffer's unload pass calls this function to learn which clips must stay. Buffer() adds the
// component if the object has none, so the callback has a place to go from the start.
void SoundsManager::OnCreated() {
    SingletonComponent::OnCreated();
    Buffer().SetClipsInUse([this] { return GetUsedAudioClipNames(); });
}

// StopAllSounds finds the manager through Instance(), so it runs ahead of the base class's own
// teardown.
void SoundsManager::OnDestroyed() {
    StopAllSounds(0);
    SingletonComponent::OnDestroyed();
}

void SoundsManager::OnApplicationPause(bool paused) {
    PauseAllSounds(paused, ApplicationPauseSource);
}

void SoundsManager::Update(float) {
    const engine::Vec3 listener = GetCurrentAudioListener();
    // The native side hears of the listener only when it has moved. The remembered position starts
    // at the origin, so a listener resting there is not reported until its first move.
    if (listener != listenerLastPosition) {
        NxSoundManager::SetListenerPosition(listener);
        listenerLastPosition = listener;
    }
    // The first update turns -1 into 0 and adds nothing; later ones add real time, not the
    // deltaTime argument. With steps of 0.02 the clock reads -1, 0, 0.02, 0.04.
    systemTime = systemTime < 0 ? 0 : systemTime + engine::Time().RealDelta();
}

// Looks for a buffer on the manager's own object and adds one if there is none, then keeps the
// reference for later calls.
StreamingAudioBuffer& SoundsManager::Buffer() {
    if (!streamingAudioBuffer) {
        streamingAudioBuffer = GetComponent<StreamingAudioBuffer>();
        if (!streamingAudioBuffer) {
            streamingAudioBuffer = &Object().AddComponent<StreamingAudioBuffer>();
        }
    }
    return *streamingAudioBuffer;
}

engine::Vec3 SoundsManager::GetCurrentAudioListener() const {
    if (AudioListenerReference) {
        return AudioListenerReference->Position();
    }
    // The engine's listener is flat, so its depth is taken as 0.
    const engine::Vec2 position = engine::Audio().ListenerPosition();
    return {position.x, position.y, 0};
}

// Rebuilds the name index from the categories. The index holds plain pointers into each category's
// AudioItems, which stay good only while those vectors are not resized; building it anew before
// each lookup lets it follow changes to the catalogue.
void SoundsManager::ValidateCatalogue() {
    for (SoundsCategory& category : audioCategories) {
        category.Initialize(&audioCategories);
    }
    items.clear();
    for (SoundsCategory& category : audioCategories) {
        for (SoundItem& item : category.AudioItems) {
            // On a duplicate name the first item stays and the later one is logged and cannot be
            // reached by name. With "click" in categories "UI" and then "Game", the UI item plays
            // and the warning reads "click Game".
            if (!items.emplace(item.Name, &item).second) {
                engine::LogWarning(item.Name + " " + category.Name);
            }
        }
    }
}

// Costs a walk over the whole catalogue per call, because the index is rebuilt first. Null for an
// unknown name.
SoundItem* SoundsManager::GetAudioItem(const std::string& audioID) {
    ValidateCatalogue();
    const auto found = items.find(audioID);
    return found == items.end() ? nullptr : found->second;
}

SoundsCategory* SoundsManager::GetCategory(const std::string& name) {
    const auto found = std::ranges::find(audioCategories, name, &SoundsCategory::Name);
    return found == audioCategories.end() ? nullptr : &*found;
}

// Setting the same value again does nothing, so sounds get one pause per switch to disabled and
// one resume per switch back. While the flag is set, Play starts nothing, so no new sound escapes
// the pause.
void SoundsManager::SetDisableAudio(bool value) {
    if (value != audioDisabled) {
        PauseAllSounds(value, DisableAudioSource);
        audioDisabled = value;
    }
}

void SoundsManager::SetVolume(float value) {
    if (value == mainVolume) {
        return;
    }
    mainVolume = value;
    for (SoundObject* sound : GetPlayingAudioObjects("", true)) {
        sound->SetMasterVolume(value);
    }
}

engine::Ref<SoundObject> SoundsManager::Play(const std::string& audioID) {
    SoundsManager& self = *Instance();
    return Play(audioID, 1, self.GetCurrentAudioListener() + Forward, nullptr);
}

engine::Ref<SoundObject> SoundsManager::Play(const std::string& audioID, engine::SceneObject& parentObj) {
    return Play(audioID, 1, parentObj.Position(), &parentObj);
}

engine::Ref<SoundObject> SoundsManager::Play(const std::string& audioID, engine::Vec3 pos) {
    return Play(audioID, 1, pos, nullptr);
}

engine::Ref<SoundObject> SoundsManager::Play(const std::string& audioID, engine::Vec3 worldPosition,
                                             engine::SceneObject* parentObj, float volume) {
    return Play(audioID, volume, worldPosition, parentObj);
}

// The checks run from cheapest to dearest, and a refusal returns null without touching the item's
// time stamp.
engine::Ref<SoundObject> SoundsManager::Play(const std::string& audioID, float, engine::Vec3 worldPosition,
                                             engine::SceneObject* parentObj, bool,
                                             SoundObject* useExistingAudioObject, OnLoaded onLoaded) {
    SoundsManager& self = *Instance();
    if (self.audioDisabled) {
        return nullptr;
    }
    SoundItem* item = self.GetAudioItem(audioID);
    if (!item) {
        Missing(audioID);
        return nullptr;
    }
    // A stamp of 0 or less does not count as an earlier play. With MinTimeBetweenPlays at 0.5 and
    // a last play at 10, a request at 10.3 is dropped and one at 10.5 goes through.
    if (item->lastPlayedTime > 0 && self.systemTime < item->lastPlayedTime + item->MinTimeBetweenPlays) {
        return nullptr;
    }
    // Zero or less means no limit. Paused sounds are left out of the count, so they take up no
    // place.
    if (item->MaxInstanceCount > 0) {
        const std::vector<SoundObject*> playing = self.GetPlayingAudioObjects(audioID, false);
        if (static_cast<int>(playing.size()) >= item->MaxInstanceCount) {
            if (item->SkipWhenExeeded) {
                return nullptr;
            }
            // The list cannot be empty here, since its size has reached a limit above 0, so
            // min_element has an element to give. With a limit of 3 and starts at 4, 7 and 9, the
            // sound from 4 makes room.
            SoundObject* oldest = *std::ranges::min_element(
                playing, {}, [](const SoundObject* sound) { return sound->StartPlayingTime(); });
            oldest->Stop(oldest->SubItem() ? oldest->SubItem()->FadeOut : 0);
        }
    }
    // One call to PlayItemOnce here and one for each further sub-item in the task: three sub-items
    // make 1 + 2 calls. The caller gets only the first sound; the existing object, if given,
    // serves that first call alone.
    if (item->SubItemPickMode == SoundPickSubItemMode::Simultaneously) {
        item->ResetLastChosen();
        engine::Ref<SoundObject> first =
            self.PlayItemOnce(*item, worldPosition, parentObj, useExistingAudioObject, onLoaded);
        self.PlayRemainingSubItems(item, worldPosition, parentObj, parentObj != nullptr, onLoaded);
        return first;
    }
    return self.PlayItemOnce(*item, worldPosition, parentObj, useExistingAudioObject, onLoaded);
}

// Runs on after Play has returned, so it owns its copies of the position and the callback. The
// position stays that of the request, even if the parent moves during the waits.
engine::Task<> SoundsManager::PlayRemainingSubItems(SoundItem* item, engine::Vec3 position,
                                                    engine::Ref<engine::SceneObject> parent, bool hadParent,
                                                    OnLoaded onLoaded) {
    for (std::size_t index = 1; index < item->subItems.size(); ++index) {
        // A negative delay skips the wait altogether, while 0 still goes through WaitSeconds.
        if (item->delayBetweenSubItemsInSequence >= 0) {
            co_await engine::WaitSeconds(item->delayBetweenSubItemsInSequence);
        }
        // An empty parent can mean that none was asked for or that it has gone during a wait;
        // hadParent tells the two apart. In the second case the remaining sub-items are not
        // played.
        if (!hadParent || parent) {
            PlayItemOnce(*item, position, parent.Get(), nullptr, onLoaded);
        }
    }
}

engine::Ref<SoundObject> SoundsManager::PlayItemOnce(SoundItem& item, engine::Vec3 position,
                                                     engine::SceneObject* parent, SoundObject* existing,
                                                     const OnLoaded& onLoaded) {
    const std::vector<SoundSubItem*> chosen = item.ChooseSubItems(item.SubItemPickMode);
    if (chosen.empty()) {
        return nullptr;
    }
    // Stamped once a sub-item has been chosen, even if PlaySubItem then starts nothing. An empty
    // choice leaves the old stamp, so it does not hold back the next request.
    item.lastPlayedTime = systemTime;
    engine::Ref<SoundObject> last;
    for (SoundSubItem* subItem : chosen) {
        last = PlaySubItem(*item.Category(), item, *subItem, position, parent, existing, onLoaded);
    }
    // The result belongs to the last chosen sub-item alone, and is null if that one did not start.
    return last;
}

// The template and the volume are checked before the pool is asked, so a sound refused for either
// takes no object out of it.
engine::Ref<SoundObject> SoundsManager::PlaySubItem(SoundsCategory& category, SoundItem& item,
                                                    SoundSubItem& subItem, engine::Vec3 position,
                                                    engine::SceneObject* parent, SoundObject* existing,
                                                    const OnLoaded& onLoaded) {
    const engine::TemplateBase* source = nullptr;
    switch (subItem.SubItemType()) {
        case SoundClipType::Clip:
            source = &SimpleSoundTemplate;
            break;
        case SoundClipType::StreamingClip:
            source = &StreamingSoundTemplate;
            break;
        case SoundClipType::Native:
            source = &NativeSoundTemplate;
            break;
        case SoundClipType::Unknown:
            break;
    }
    // Catches both an Unknown type, which leaves the source null, and a template left unset in the
    // scene.
    if (!source || !*source) {
        engine::LogWarning("No sound template for " + category.Name + " / " + item.Name + " (" +
                           engine::EnumName(subItem.SubItemType()) + "): " + subItem.clipref);
        return nullptr;
    }
    // With Volume 0.8 and RandomVolume 0.3 the draw lies between 0.5 and 1.1 and is cut to 1 at
    // the top. Without a random part the authored volume is used as it is, unclamped.
    float volume = subItem.Volume;
    if (subItem.RandomVolume != 0) {
        volume = engine::Clamp01(volume +
                                 engine::CosmeticRandom().Range(-subItem.RandomVolume, subItem.RandomVolume));
    }
    // The sub-item's own volume stays out of the master, and the sound receives the two
    // separately. A main volume of 1, a category total of 0.5 and an item volume of 0.8 give a
    // master of 0.4.
    const float master = mainVolume * category.VolumeTotal() * item.Volume;
    if (!PlayWithZeroVolume && volume * master <= 0) {
        return nullptr;
    }
    SoundObject* sound = existing;
    // An existing object keeps its parent, position and active state; only one fresh from the pool
    // is placed.
    if (!sound) {
        engine::SceneObject* object =
            framework::PoolManager::Instance().DefaultPool().TakeSceneObject(*source);
        sound = object ? object->GetComponent<SoundObject>() : nullptr;
        if (!sound) {
            return nullptr;
        }
        // Without a parent the sound hangs under the manager's object. Activation comes last, so
        // that the object is already in place when it wakes.
        object->SetParent(parent ? parent : &Object());
        object->SetPosition(position);
        object->SetActive(true);
    }
    sound->Object().SetName("SoundObject:" + subItem.clipref);
    sound->SetSubItem(&subItem);
    // The shared parameter set goes on first, so that the item's distances and the values below
    // override it.
    if (const SoundObject* parameters = ParameterSetFor(category, item)) {
        sound->ApplySettings(*parameters);
    }
    if (item.overrideAudioSourceSettings) {
        sound->SetMinDistance(item.audioSource_MinDistance);
        sound->SetMaxDistance(item.audioSource_MaxDistance);
    }
    sound->SetVolume(volume);
    sound->SetMasterVolume(master);
    sound->SetLoop(item.Loop == SoundLoopMode::LoopSubitem);
    sound->SetPan(subItem.Pan2D);
    sound->SetPitch(subItem.GetPitch());
    sound->SetIsMusic(false);
    // The authored delays add up: 0.2 from the sub-item, 0.5 from the item and a RandomDelay of
    // 0.3 give a start 0.7 to 1.0 seconds from now.
    float delay = subItem.Delay + item.Delay;
    if (subItem.RandomDelay > 0) {
        delay += engine::CosmeticRandom().Range(0.0f, subItem.RandomDelay);
    }
    sound->Play(delay, subItem.FadeIn);
    // Turned into a Ref before the callback runs, since the callback is free to end the sound and
    // a bare pointer could not show that.
    engine::Ref<SoundObject> played = sound;
    if (onLoaded) {
        onLoaded(*sound);
    }
    return played;
}

// Makes one copy per template and shares it between all items that resolve to that template.
SoundObject* SoundsManager::ParameterSetFor(const SoundsCategory& category, const SoundItem& item) {
    const engine::Template<SoundObject>& chosen = item.SoundSettingsOverride ? item.SoundSettingsOverride
                                                  : category.SoundSettingsOverride
                                                      ? category.SoundSettingsOverride
                                                      : SoundSettings;
    if (!chosen) {
        return nullptr;
    }
    // A new id gets an empty entry here, which the check below treats like a copy that has gone:
    // both lead to a new copy.
    engine::Ref<SoundObject>& copy = parameterSets[chosen.Id()];
    if (!copy) {
        engine::SceneObject& settings = chosen.InstantiateObject({&Object()});
        // Kept inactive, so that GetPlayingAudioObjects passes over it although it is a
        // SoundObject too.
        settings.SetActive(false);
        copy = settings.GetComponent<SoundObject>();
    }
    return copy.Get();
}

// Music that is playing fades out by its own sub-item's time while the new one starts. The slot
// takes whatever Play returns, so if the new item is refused, the old music is stopped all the
// same and the slot is empty.
engine::Ref<SoundObject> SoundsManager::PlayMusic(const std::string& audioID, float, float, float) {
    SoundsManager& self = *Instance();
    if (self.currentMusic && self.currentMusic->IsPlaying()) {
        self.currentMusic->Stop(self.currentMusic->SubItem() ? self.currentMusic->SubItem()->FadeOut : 0);
    }
    self.currentMusic = Play(audioID, 1, self.GetCurrentAudioListener() + Forward, nullptr);
    if (self.currentMusic) {
        // Must follow Play, because PlaySubItem marks each sound it starts as not music.
        self.currentMusic->SetIsMusic(true);
    }
    return self.currentMusic;
}

// The slot is emptied at once, even while the sound is still fading out, so a second call returns
// false.
bool SoundsManager::StopMusic(float fadeOut) {
    SoundsManager& self = *Instance();
    if (!self.currentMusic) {
        return false;
    }
    self.currentMusic->Stop(fadeOut);
    self.currentMusic = nullptr;
    return true;
}

// The slot keeps the sound, which is how UnpauseMusic finds it again.
bool SoundsManager::PauseMusic(float fadeOut) {
    SoundsManager& self = *Instance();
    if (!self.currentMusic) {
        return false;
    }
    self.currentMusic->Pause(true, "", fadeOut);
    return true;
}

bool SoundsManager::UnpauseMusic(float) {
    SoundsManager& self = *Instance();
    if (!self.currentMusic || !self.currentMusic->IsPaused()) {
        return false;
    }
    self.currentMusic->Pause(false, "", 0);
    return true;
}

bool SoundsManager::IsMusicPaused() {
    const engine::Ref<SoundObject> music = Instance()->currentMusic;
    return music && music->IsPaused();
}

engine::Ref<SoundObject> SoundsManager::GetCurrentMusic() {
    return Instance()->currentMusic;
}

// False both for an unknown name, which is also logged, and for an item with nothing playing.
// Paused sounds are not in the list and stay paused.
bool SoundsManager::Stop(const std::string& audioID, float fadeOut) {
    SoundsManager& self = *Instance();
    if (!self.GetAudioItem(audioID)) {
        Missing(audioID);
        return false;
    }
    const std::vector<SoundObject*> playing = self.GetPlayingAudioObjects(audioID, false);
    for (SoundObject* sound : playing) {
        sound->Stop(fadeOut);
    }
    return !playing.empty();
}

bool SoundsManager::Stop(const std::string& audioID, const engine::SceneObject* parentTransform,
                         float fadeOut) {
    const std::vector<SoundObject*> playing = Instance()->GetPlayingAudioObjects(audioID, false);
    for (SoundObject* sound : playing) {
        // Compares the direct parent only. Pooled sounds played without a parent sit under the
        // manager's object, so it is that object, not null, that matches them.
        if (sound->Object().Parent() == parentTransform) {
            sound->Stop(fadeOut);
        }
    }
    return !playing.empty();
}

void SoundsManager::StopAllSounds(float fadeOut) {
    for (SoundObject* sound : Instance()->GetPlayingAudioObjects("", true)) {
        sound->Stop(fadeOut);
    }
}

// Paused sounds are asked for as well; without them a resume would find nothing to resume.
void SoundsManager::PauseAllSounds(bool isPaused, const std::string& pauseSource) {
    for (SoundObject* sound : Instance()->GetPlayingAudioObjects("", true)) {
        sound->Pause(isPaused, pauseSource, 0);
    }
}

// Takes only sounds that are running, so one already paused does not receive this source too.
void SoundsManager::PauseCategory(const std::string& categoryName, const std::string& pauseSource) {
    for (SoundObject* sound : Instance()->GetPlayingAudioObjects("", false)) {
        if (sound->DoesBelongToCategory(categoryName)) {
            sound->Pause(true, pauseSource, 0);
        }
    }
}

bool SoundsManager::IsPlaying(const std::string& audioID) {
    return !Instance()->GetPlayingAudioObjects(audioID, false).empty();
}

// Writes the category's field and tells no playing sound from here; PlaySubItem asks for the
// category's total when a sound starts.
void SoundsManager::SetCategoryVolume(const std::string& name, float volume) {
    if (SoundsCategory* category = Instance()->GetCategory(name)) {
        category->volume = volume;
    } else {
        engine::LogWarning("No audio category with name " + name);
    }
}

float SoundsManager::GetCategoryVolume(const std::string& name) {
    if (const SoundsCategory* category = Instance()->GetCategory(name)) {
        return category->volume;
    }
    // An unknown category gives 0 just as a silent one does; the warning tells them apart.
    engine::LogWarning("No audio category with name " + name);
    return 0;
}

// Scans all registered sound objects. The list is returned as a copy, so a caller can stop sounds
// in a loop even if that leads to another call here, which refills matchesList.
std::vector<SoundObject*> SoundsManager::GetPlayingAudioObjects(const std::string& soundID,
                                                                bool includePausedAudio) {
    matchesList.clear();
    for (SoundObject* sound : SoundObject::Registered()) {
        // The parameter set and idle pooled copies are never playing; neither is a stopped sound fading out.
        if (!sound->Object().IsActiveInHierarchy() || !sound->SubItem()) {
            continue;
        }
        // A paused sound counts only when asked for, whatever IsPlaying says about it; a running
        // one counts either way.
        const bool counts =
            (sound->IsPlaying() && !sound->IsPaused()) || (includePausedAudio && sound->IsPaused());
        if (counts && (soundID.empty() || sound->SoundID() == soundID)) {
            matchesList.push_back(sound);
        }
    }
    return matchesList;
}

// Names the streaming clips that the buffer must not unload. Paused sounds are included, as they
// need their clip again on resuming. The same name can appear twice when two sounds share a clip.
// The reference is to a member that the next call overwrites.
const std::vector<std::string>& SoundsManager::GetUsedAudioClipNames() {
    matchesListString.clear();
    for (SoundObject* sound : GetPlayingAudioObjects("", true)) {
        // The sub-item needs no null check, because GetPlayingAudioObjects leaves out sounds
        // without one.
        if (sound->SubItem()->SubItemType() == SoundClipType::StreamingClip) {
            matchesListString.push_back(sound->SubItem()->clipref);
        }
    }
    return matchesListString;
}

}  // namespace sdk::sound
