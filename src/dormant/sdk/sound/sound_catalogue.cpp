/*
 * Binds categories, items and sub-items to their data fields, links them together and picks the
 * clip that an item plays next. SoundsCategory::Initialize hands each item its category, and the
 * item then sets its sub-items' back pointers and running sums, which the random pick reads.
 * Initialize therefore has to run before a random pick. The links are plain pointers into the
 * vectors, so the lists must not grow or move afterwards. Parent categories are looked up later,
 * on the first call that asks for them.
 */
#include "dormant/sdk/sound/sound_catalogue.h"

#include <cmath>

#include "dormant/sdk/sound/sound_objects.h"
#include "engine/assets/assets.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"

namespace sdk::sound {

// Twelve semitones double the factor: 12 gives 2, 0 gives 1 and -12 gives 0.5.
float SoundUtility::TransformPitch(float pitchSemiTones) {
    return std::pow(2.0f, pitchSemiTones / 12);
}

void SoundSubItem::Describe(engine::Schema<SoundSubItem>& schema) {
    schema.Field("clip", &SoundSubItem::clip)
        .Field("clipref", &SoundSubItem::clipref)
        .Field("Probability", &SoundSubItem::Probability)
        .Field("Volume", &SoundSubItem::Volume)
        .Field("PitchShift", &SoundSubItem::PitchShift)
        .Field("Pan2D", &SoundSubItem::Pan2D)
        .Field("Delay", &SoundSubItem::Delay)
        .Field("RandomPitch", &SoundSubItem::RandomPitch)
        .Field("RandomVolume", &SoundSubItem::RandomVolume)
        .Field("RandomDelay", &SoundSubItem::RandomDelay)
        .Field("FadeIn", &SoundSubItem::FadeIn)
        .Field("FadeOut", &SoundSubItem::FadeOut)
        .Field("RandomStartPosition", &SoundSubItem::RandomStartPosition)
        .Field("AndroidIsStreaming", &SoundSubItem::AndroidIsStreaming);
}

// A directly assigned clip wins over clipref when both are set.
SoundClipType SoundSubItem::SubItemType() const {
    if (clip) {
        return SoundClipType::Clip;
    }
    return clipref.empty() ? SoundClipType::Unknown : SoundClipType::StreamingClip;
}

float SoundSubItem::GetPitch() const {
    float pitch = SoundUtility::TransformPitch(PitchShift);
    // Semitones add while their factors multiply, so a PitchShift of 12 with a draw of -12 ends at
    // 2 * 0.5 = 1.
    if (RandomPitch != 0) {
        pitch *= SoundUtility::TransformPitch(engine::CosmeticRandom().Range(-RandomPitch, RandomPitch));
    }
    return pitch;
}

// lastPlayedTime, lastChosen and the category are runtime state and stay out of the schema.
void SoundItem::Describe(engine::Schema<SoundItem>& schema) {
    schema.Field("Name", &SoundItem::Name)
        .Field("Loop", &SoundItem::Loop)
        .Field("DestroyOnLoad", &SoundItem::DestroyOnLoad)
        .Field("Volume", &SoundItem::Volume)
        .Field("SubItemPickMode", &SoundItem::SubItemPickMode)
        .Field("MaxInstanceCount", &SoundItem::MaxInstanceCount)
        .Field("SkipWhenExeeded", &SoundItem::SkipWhenExeeded)
        .Field("Delay", &SoundItem::Delay)
        .Field("OverlapTime", &SoundItem::OverlapTime)
        .Field("MinTimeBetweenPlays", &SoundItem::MinTimeBetweenPlays)
        .Field("overrideAudioSourceSettings", &SoundItem::overrideAudioSourceSettings)
        .Field("audioSource_MinDistance", &SoundItem::audioSource_MinDistance)
        .Field("audioSource_MaxDistance", &SoundItem::audioSource_MaxDistance)
        .Field("delayBetweenSubItemsInSequence", &SoundItem::delayBetweenSubItemsInSequence)
        .Field("SoundSettingsOverride", &SoundItem::SoundSettingsOverride)
        .Field("subItems", &SoundItem::subItems);
}

void SoundItem::Initialize(SoundsCategory* owner) {
    category = owner;
    float sum = 0;
    // The total has to be known before the second pass can divide by it. Probabilities 1, 1 and 2
    // give running sums 0.25, 0.5 and 1.
    for (SoundSubItem& subItem : subItems) {
        subItem.Item = this;
        sum += subItem.Probability;
    }
    float running = 0;
    for (SoundSubItem& subItem : subItems) {
        running += subItem.Probability / sum;
        subItem._summedProbability = running;
    }
}

int SoundItem::ChooseNextSubItem(int length) {
    // With lastChosen at -1 this starts at 0; with a length of 3, index 2 wraps back to 0.
    return lastChosen + 1 < length ? lastChosen + 1 : 0;
}

int SoundItem::ChooseRandomSubitem(bool allowSameElementTwiceInRow) {
    const int count = static_cast<int>(subItems.size());
    float share = 0;
    float top = 1;
    // To exclude the last pick, its share is cut out of the range and the sums after it move down
    // by that share. With sums 0.25, 0.5, 1 and last pick 1, the share is 0.25 and draws run to
    // 0.75: below 0.25 picks index 0, the rest picks index 2.
    if (!allowSameElementTwiceInRow && lastChosen >= 0) {
        const float last = subItems[lastChosen]._summedProbability;
        share = lastChosen == 0 ? last : last - subItems[lastChosen - 1]._summedProbability;
        top = 1 - share;
    }
    const float draw = engine::CosmeticRandom().Range(0.0f, top);
    if (count < 2) {
        return 0;
    }
    for (int index = 0; index < count - 1; ++index) {
        const float summed = subItems[index]._summedProbability;
        // Without repeats the last pick is passed over unless its running sum is already 1, which
        // means that the entries after it add no share.
        if (allowSameElementTwiceInRow) {
            if (draw < summed) {
                return index;
            }
        } else if ((summed == 1 || index != lastChosen) && draw < summed - (index > lastChosen ? share : 0)) {
            return index;
        }
    }
    // The last entry is not tested in the loop: it takes each draw left over, also when rounding
    // leaves the final sum slightly below 1.
    return count - 1;
}

std::vector<SoundSubItem*> SoundItem::ChooseSubItems(SoundPickSubItemMode pickMode) {
    const int count = static_cast<int>(subItems.size());
    if (count == 0) {
        return {};
    }
    int chosen = 0;
    // A single sub-item is chosen whatever the mode, even Disabled.
    if (count > 1) {
        switch (pickMode) {
            case SoundPickSubItemMode::Disabled:
                return {};
            case SoundPickSubItemMode::Random:
                chosen = ChooseRandomSubitem(true);
                break;
            case SoundPickSubItemMode::RandomNotSameTwice:
                chosen = ChooseRandomSubitem(false);
                break;
            // Both modes advance by one entry per call.
            case SoundPickSubItemMode::Sequence:
            case SoundPickSubItemMode::Simultaneously:
                chosen = ChooseNextSubItem(count);
                break;
        }
    }
    // The next sequence step and the no-repeat pick start from this index, so it is stored for
    // each mode that yields a sub-item. The early returns leave it unchanged.
    lastChosen = chosen;
    return {&subItems[chosen]};
}

void SoundsCategory::Describe(engine::Schema<SoundsCategory>& schema) {
    schema.Field("Name", &SoundsCategory::Name)
        .Field("volume", &SoundsCategory::volume)
        .Field("parentCategoryName", &SoundsCategory::parentCategoryName)
        .Field("SoundSettingsOverride", &SoundsCategory::SoundSettingsOverride)
        .Field("AudioItems", &SoundsCategory::AudioItems);
}

void SoundsCategory::Initialize(std::vector<SoundsCategory>* owner) {
    catalogue = owner;
    for (SoundItem& item : AudioItems) {
        item.Initialize(this);
    }
}

// A found parent is cached; a name that matches nothing is searched for again on the next call and
// gives null.
SoundsCategory* SoundsCategory::ParentCategory() {
    if (parentCategoryName.empty()) {
        return nullptr;
    }
    if (!parentCategory && !catalogue) {
        engine::LogWarning("_audioController == null");  // Not initialized by a manager yet.
        return nullptr;
    }
    if (!parentCategory) {
        // With duplicate names the first category in the list wins.
        for (SoundsCategory& candidate : *catalogue) {
            if (candidate.Name == parentCategoryName) {
                parentCategory = &candidate;
                break;
            }
        }
    }
    return parentCategory;
}

// Reads only the cached pointer, so a parent counts once ParentCategory() has found it, and the
// same holds at each level above. Volumes 0.5 and 0.8 then give 0.4. The chain of parents must not
// loop, or the recursion would not end.
float SoundsCategory::VolumeTotal() const {
    return parentCategory ? volume * parentCategory->VolumeTotal() : volume;
}

}  // namespace sdk::sound
