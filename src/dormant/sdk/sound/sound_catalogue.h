#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/enum.h"
#include "engine/core/schema_fwd.h"
#include "engine/scene/template.h"

// The catalogue of the kit's older sound system: categories hold items, which are played by name and pick one
// of their sub-items, each a clip with its own variations.
namespace sdk::sound {

enum class SoundLoopMode { DoNotLoop = 0, LoopSubitem = 1, LoopSequence = 2 };
BOOST_DESCRIBE_ENUM(SoundLoopMode, DoNotLoop, LoopSubitem, LoopSequence)

enum class SoundPickSubItemMode {
    Disabled = 0,
    Random = 1,
    RandomNotSameTwice = 2,
    Sequence = 3,
    Simultaneously = 4
};
BOOST_DESCRIBE_ENUM(SoundPickSubItemMode, Disabled, Random, RandomNotSameTwice, Sequence, Simultaneously)

enum class SoundClipType { Unknown = 0, Clip = 1, StreamingClip = 2, Native = 3 };
BOOST_DESCRIBE_ENUM(SoundClipType, Unknown, Clip, StreamingClip, Native)

class SoundItem;
class SoundsCategory;
class SoundObject;

// Conversions for the sound settings.
struct SoundUtility {
    static float TransformPitch(float pitchSemiTones);
};

// One clip of a sound, with its own share, volume, pitch and timing.
struct SoundSubItem {
    static void Describe(engine::Schema<SoundSubItem>& schema);

    SoundClipType SubItemType() const;
    // With a random part when RandomPitch is not 0.
    float GetPitch() const;

    engine::Asset<engine::AudioClip> clip;
    std::string clipref;  // A clip among the shipped content, loaded on demand.
    float Probability = 1;
    float Volume = 1;
    float PitchShift = 0;  // Semitones.
    float Pan2D = 0;
    float Delay = 0;        // Seconds.
    float RandomPitch = 0;  // Semitones.
    float RandomVolume = 0;
    float RandomDelay = 0;  // Seconds.
    float FadeIn = 0;       // Seconds.
    float FadeOut = 0;      // Seconds.
    bool RandomStartPosition = false;
    bool AndroidIsStreaming = false;  // Stream the clip rather than decode it whole.
    SoundItem* Item = nullptr;
    float _summedProbability = 0;  // The running sum of the normalized probabilities.
};

// One named sound of a category: how its clips are picked, how often and how many at once it plays.
class SoundItem {
public:
    static constexpr float MIN_TIME_BETWEEN_PLAY_CALLS = 0.05f;

    static void Describe(engine::Schema<SoundItem>& schema);

    void Initialize(SoundsCategory* owner);
    // One sub-item, or none when there are none or the mode is Disabled with two or more.
    std::vector<SoundSubItem*> ChooseSubItems(SoundPickSubItemMode pickMode);
    int ChooseNextSubItem(int length);
    int ChooseRandomSubitem(bool allowSameElementTwiceInRow);
    void ResetLastChosen() { lastChosen = -1; }
    // Clips stay loaded while the catalogue lives: there is nothing to unload.
    void UnloadAudioClip() {}
    SoundsCategory* Category() const { return category; }

    std::string Name;
    SoundLoopMode Loop = SoundLoopMode::DoNotLoop;
    bool DestroyOnLoad = true;
    float Volume = 1;
    SoundPickSubItemMode SubItemPickMode = SoundPickSubItemMode::RandomNotSameTwice;
    int MaxInstanceCount = 0;  // 0: no limit.
    bool SkipWhenExeeded = false;
    float Delay = 0;        // Seconds.
    float OverlapTime = 0;  // Seconds; above 0 chains the next play.
    float MinTimeBetweenPlays = MIN_TIME_BETWEEN_PLAY_CALLS;
    bool overrideAudioSourceSettings = false;
    float audioSource_MinDistance = 1;
    float audioSource_MaxDistance = 500;
    float delayBetweenSubItemsInSequence = -1;  // -1: none.
    // A parameter set that replaces the category's and the manager's for this item's sounds.
    engine::Template<SoundObject> SoundSettingsOverride;
    std::vector<SoundSubItem> subItems;
    double lastPlayedTime = -1;

private:
    int lastChosen = -1;
    SoundsCategory* category = nullptr;
};

// A named group of sounds with a volume, which it takes from its parent category as well.
class SoundsCategory {
public:
    static void Describe(engine::Schema<SoundsCategory>& schema);

    // `catalogue` is the list the category belongs to, where its parent is looked up by name.
    void Initialize(std::vector<SoundsCategory>* catalogue);
    SoundsCategory* ParentCategory();
    // Its own volume times its resolved ancestors'.
    float VolumeTotal() const;

    std::string Name;
    float volume = 1;
    std::string parentCategoryName;
    // A parameter set that replaces the manager's for the sounds of this category's items.
    engine::Template<SoundObject> SoundSettingsOverride;
    std::vector<SoundItem> AudioItems;

private:
    std::vector<SoundsCategory>* catalogue = nullptr;
    SoundsCategory* parentCategory = nullptr;
};

}  // namespace sdk::sound
