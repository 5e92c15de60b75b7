/*
 * Tests the data side of the sound catalogue without playing anything: how an item chooses among
 * its sub-items, and how a category combines its volume with its parent's. Items and categories
 * are built by hand and must be initialised before use, since that step sets the summed
 * probabilities and gives a category the list its parent is looked up in.
 */
#include <set>
#include <string>
#include <vector>

#include "dormant/sdk/sound/sound_catalogue.h"
#include "engine/core/log.h"
#include "support/engine_test.h"

namespace sdk::sound {
namespace {

class SoundCatalogue : public support::EngineTest {};

SoundItem ItemWith(std::vector<float> probabilities) {
    SoundItem item;
    for (const float probability : probabilities) {
        item.subItems.push_back({.Probability = probability});
    }
    // Comes after the last sub-item is added, because the summed probabilities are shares of the
    // complete total.
    item.Initialize(nullptr);
    return item;
}

// Turns the first chosen sub-item into its index by its distance from the start of the list; -1
// means that nothing was chosen.
int IndexOf(SoundItem& item, SoundPickSubItemMode mode) {
    const std::vector<SoundSubItem*> chosen = item.ChooseSubItems(mode);
    return chosen.empty() ? -1 : static_cast<int>(chosen.front() - item.subItems.data());
}

TEST_F(SoundCatalogue, WeightedDrawsNeverRepeatWhenAskedNotTo) {
    SoundItem item = ItemWith({1, 1, 2});
    std::vector<float> summed;
    for (const SoundSubItem& subItem : item.subItems) {
        summed.push_back(subItem._summedProbability);
        EXPECT_EQ(subItem.Item, &item);
    }
    // The weights total 4, so the running sums are 1/4, 2/4 and 4/4. A float holds these exactly,
    // which allows a plain comparison.
    EXPECT_EQ(summed, (std::vector<float>{0.25f, 0.5f, 1}));

    std::set<int> seen;
    int last = -1;
    for (int draw = 0; draw < 300; ++draw) {
        const int index = IndexOf(item, SoundPickSubItemMode::RandomNotSameTwice);
        // As last starts at -1, a first draw that chose nothing would fail here too.
        EXPECT_NE(index, last) << "draw " << draw;
        seen.insert(index);
        last = index;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(SoundCatalogue, ModesPickInSequenceOrNotAtAllAndASingleSubItemAlways) {
    SoundItem item = ItemWith({1, 1, 1});
    std::vector<int> picks;
    for (int pick = 0; pick < 4; ++pick) {
        picks.push_back(IndexOf(item, SoundPickSubItemMode::Sequence));
    }
    // After the last of three sub-items the sequence wraps round to the first.
    EXPECT_EQ(picks, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(IndexOf(item, SoundPickSubItemMode::Disabled), -1);
    SoundItem single = ItemWith({3});
    EXPECT_EQ(IndexOf(single, SoundPickSubItemMode::Disabled), 0);
    SoundItem empty = ItemWith({});
    EXPECT_EQ(IndexOf(empty, SoundPickSubItemMode::Random), -1);
}

TEST_F(SoundCatalogue, CategoriesMultiplyTheirResolvedParentsVolumes) {
    std::vector<SoundsCategory> catalogue(3);
    std::vector<std::string> log;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    catalogue[0].Name = "all";
    catalogue[0].volume = 0.5f;
    catalogue[1].Name = "effects";
    catalogue[1].volume = 0.5f;
    catalogue[1].parentCategoryName = "all";
    catalogue[2].Name = "orphan";
    catalogue[2].parentCategoryName = "nowhere";
    // Without a manager, a parent cannot be looked up.
    EXPECT_EQ(catalogue[1].ParentCategory(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"_audioController == null"});
    for (SoundsCategory& category : catalogue) {
        // The categories keep to this list and their parents point into it, so it must not be
        // resized afterwards.
        category.Initialize(&catalogue);
    }
    EXPECT_EQ(catalogue[1].VolumeTotal(), 0.5f);  // Until the parent is resolved.
    EXPECT_EQ(catalogue[1].ParentCategory(), &catalogue[0]);
    // Asking for the parent above resolved it, and the total is now 0.5 * 0.5.
    EXPECT_EQ(catalogue[1].VolumeTotal(), 0.25f);
    EXPECT_EQ(catalogue[2].ParentCategory(), nullptr);
    EXPECT_EQ(catalogue[0].ParentCategory(), nullptr);
    // Twelve semitones make one octave, which doubles the pitch.
    EXPECT_FLOAT_EQ(SoundSubItem{.PitchShift = 12}.GetPitch(), 2);
}

}  // namespace
}  // namespace sdk::sound
