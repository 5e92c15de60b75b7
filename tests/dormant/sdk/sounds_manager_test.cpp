/*
 * Exercises the static calls of SoundsManager, the sound objects they return, native sounds
 * addressed by id, and the arithmetic of SoundFader. A test spawns a manager from a JSON
 * catalogue, plays items by name and steps frames, since category volumes, pauses, clip loads and
 * the return to the pool take effect on later frames. The static calls work on the spawned
 * manager, so it has to exist before a sound is played. One test splices further settings into the
 * catalogue text before spawning it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "dormant/dormant_types.h"
#include "dormant/sdk/sound/obsolete_sound_manager.h"
#include "dormant/sdk/sound/sounds_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "framework/framework_types.h"
#include "framework/pools/pool_manager.h"
#include "sdk/sdk_types.h"
#include "support/engine_test.h"

namespace sdk::sound {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Two categories, the second under the first; "click" and "tick" play a shipped clip directly, "far" loads it
// on demand, "horn" allows two at once.
constexpr std::string_view Catalogue = R"({"components": [{"type": "SoundsManager",
    "SimpleSoundTemplate": "system/older_sound_simple",
    "StreamingSoundTemplate": "system/older_sound_streaming",
    "AudioCategories": [
        {"Name": "all", "volume": 0.5, "AudioItems": [
            {"Name": "click", "subItems": [{"clip": "sounds/ui/click_1"}]},
            {"Name": "far", "subItems": [{"clipref": "sounds/ui/click_2"}]}]},
        {"Name": "effects", "parentCategoryName": "all", "AudioItems": [
            {"Name": "tick", "MinTimeBetweenPlays": 0, "subItems": [{"clip": "sounds/ui/click_1", "FadeOut": 0.5}]},
            {"Name": "horn", "MaxInstanceCount": 2, "MinTimeBetweenPlays": 0, "Loop": "LoopSubitem",
             "subItems": [{"clip": "sounds/ui/click_1", "FadeOut": 0.2}]}]}]}]})";

// The peak of the mix regardless of sign; an empty mix gives 0.
float Loudest(const std::vector<float>& mix) {
    float loudest = 0;
    for (const float sample : mix) {
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

class OlderSounds : public support::EngineTest {
protected:
    OlderSounds() {
        // Registered before the spawn, which looks the component types up by the names in the
        // catalogue.
        framework::RegisterFrameworkTypes(engine::Types());
        RegisterSdkTypes(engine::Types());
        dormant::RegisterDormantTypes(engine::Types());
        GetEngine().OnLog.Add(this,
                              [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }

    SoundsManager& Start() {
        auto& manager = Spawn(Catalogue).RequireComponent<SoundsManager>();
        Step(2);  // The clock starts at 0 on the first frame, and a play at 0 sets no interval.
        return manager;
    }

    std::vector<std::string> log;
};

TEST_F(OlderSounds, PlaysDirectAndStreamedClipsThroughTheLoopbackDeviceAndRecyclesThem) {
    SoundsManager& manager = Start();
    engine::Audio().StartRecording();
    const engine::Ref<SoundObject> click = SoundsManager::Play("click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->Object().Name(), "SoundObject:");
    // The item's category "all" has the volume 0.5, and nothing else lowers it.
    EXPECT_FLOAT_EQ(click->MasterVolume(), 0.5f);
    Step(6);
    EXPECT_GT(Loudest(engine::Audio().TakeRecording()), 0.005f);
    EXPECT_TRUE(SoundsManager::IsPlaying("click"));
    ASSERT_TRUE(RunUntil([&] { return !SoundsManager::IsPlaying("click"); }, 5));
    Step();
    EXPECT_FALSE(click->Object().IsActiveInHierarchy());  // Back in the pool.

    // A streamed clip waits paused for its load, then plays; its name is reported as in use.
    engine::Audio().StartRecording();
    const engine::Ref<SoundObject> far = SoundsManager::Play("far");
    ASSERT_TRUE(far);
    EXPECT_TRUE(far->IsPaused());
    // Both are asked because a sound that waits for its clip is held as paused, and the two states
    // are reported separately.
    ASSERT_TRUE(RunUntil([&] { return far->IsPlaying() && !far->IsPaused(); }, 2));
    EXPECT_EQ(manager.GetUsedAudioClipNames(), std::vector<std::string>{"sounds/ui/click_2"});
    Step(6);
    EXPECT_GT(Loudest(engine::Audio().TakeRecording()), 0.005f);
}

TEST_F(OlderSounds, IntervalsLimitsAndMissingNamesDecideWhatPlays) {
    Start();
    EXPECT_TRUE(SoundsManager::Play("click"));
    EXPECT_FALSE(SoundsManager::Play("click"));  // Within 0.05 s of system time.
    // An unknown name is logged and gives a null reference; it does not throw.
    EXPECT_FALSE(SoundsManager::Play("nothing"));
    EXPECT_FALSE(SoundsManager::Stop("nothing"));
    EXPECT_THAT(log, Contains(HasSubstr("Audio item with name 'nothing' does not exist")));

    // At the limit of two the first found fades out and the third plays.
    const engine::Ref<SoundObject> first = SoundsManager::Play("horn");
    const engine::Ref<SoundObject> second = SoundsManager::Play("horn");
    const engine::Ref<SoundObject> third = SoundsManager::Play("horn");
    ASSERT_TRUE(first && second && third);
    // A sound counts as stopped as soon as its fade-out begins, but it goes on playing until the
    // fade is over.
    EXPECT_TRUE(first->IsStopped());
    EXPECT_FALSE(second->IsStopped());
    EXPECT_TRUE(third->Loop());
    ASSERT_TRUE(RunUntil([&] { return !first->IsPlaying(); }, 1));  // After its 0.2 s fade.
    EXPECT_EQ(SoundsManager::Instance()->GetPlayingAudioObjects("horn", false).size(), 2u);

    // Without a fade both remaining instances end inside the call, so no step is needed before the
    // next check.
    EXPECT_TRUE(SoundsManager::Stop("horn", 0));
    EXPECT_FALSE(SoundsManager::IsPlaying("horn"));
}

TEST_F(OlderSounds, CategoryVolumesPausesAndTheMusicSlot) {
    SoundsManager& manager = Start();
    SoundsManager::SetCategoryVolume("none", 0.1f);
    EXPECT_THAT(log, Contains(HasSubstr("No audio category with name none")));
    // An unknown category reads as volume 0, so this value does not tell it from one that is
    // silenced.
    EXPECT_EQ(SoundsManager::GetCategoryVolume("none"), 0);

    // A sound follows its category's volume at the next frame.
    const engine::Ref<SoundObject> click = SoundsManager::Play("click");
    const engine::Ref<SoundObject> tick = SoundsManager::Play("tick");
    ASSERT_TRUE(click && tick);
    SoundsManager::SetCategoryVolume("all", 0.25f);
    Step();
    EXPECT_FLOAT_EQ(click->MasterVolume(), 0.25f);
    // Its own category has the volume 1, and the parent's 0.25 does not count until the parent is
    // resolved.
    EXPECT_FLOAT_EQ(tick->MasterVolume(), 1);  // Its parent is not looked up yet.

    // Pausing a category reaches its descendants, which resolves their parents.
    SoundsManager::PauseCategory("all", "menu");
    // A pause is not complete when the call returns, so some frames run first.
    Step(3);
    EXPECT_TRUE(click->IsPaused());
    EXPECT_TRUE(tick->IsPaused());
    // While audio is disabled, Play returns a null reference even for a known item.
    manager.SetDisableAudio(true);
    EXPECT_FALSE(SoundsManager::Play("tick"));
    manager.SetDisableAudio(false);
    // Gives the same reason as the pause above; a pause is lifted by its own reason.
    SoundsManager::PauseAllSounds(false, "menu");
    Step(3);
    EXPECT_FALSE(tick->IsPaused());
    // With the parent resolved the total is 1 * 0.25.
    EXPECT_FLOAT_EQ(tick->MasterVolume(), 0.25f);

    // The music slot: a second track replaces the first, which fades out with its sub-item's fade.
    const engine::Ref<SoundObject> music = SoundsManager::PlayMusic("horn");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->IsMusic());
    const engine::Ref<SoundObject> next = SoundsManager::PlayMusic("horn");
    // Two instances are within the limit of "horn", so it is the music slot and not the limit that
    // ends the first.
    EXPECT_TRUE(music->IsStopped());
    EXPECT_EQ(SoundsManager::GetCurrentMusic(), next);
    EXPECT_TRUE(SoundsManager::PauseMusic(0));
    Step(3);
    EXPECT_TRUE(SoundsManager::IsMusicPaused());
    EXPECT_TRUE(SoundsManager::UnpauseMusic(1));
    // Stopping empties the slot at once, which is why the second stop and the unpause that follow
    // return false.
    EXPECT_TRUE(SoundsManager::StopMusic(0));
    EXPECT_FALSE(SoundsManager::StopMusic(0));
    EXPECT_FALSE(SoundsManager::UnpauseMusic(0));
}

TEST_F(OlderSounds, ItemsAndCategoriesOverrideTheParameterSetAndEveryPlayReportsItsObject) {
    // The three parameter files differ in their spread alone, so the spread of a playing sound
    // tells which file it took: 10, 20 or 30.
    for (const auto& [name, spread] : {std::pair{"manager", 10}, {"category", 20}, {"item", 30}}) {
        WriteContent(std::string("sounds/parameters_") + name + ".json",
                     R"({"components": [{"type": "SoundObject", "minDistance": 3, "spread": )" +
                         std::to_string(spread) + "}]}");
    }
    std::string catalogue(Catalogue);
    // The text goes in before the first match of the key. The key has to be present, since
    // inserting at npos throws.
    catalogue.insert(catalogue.find(R"("AudioCategories")"),
                     R"("SoundSettings": "sounds/parameters_manager", )");
    // This key occurs in "effects" alone, so the override covers "tick" and "horn" but not
    // "click".
    catalogue.insert(catalogue.find(R"("parentCategoryName")"),
                     R"("SoundSettingsOverride": "sounds/parameters_category", )");
    // This key occurs in "horn" alone, whose own override then wins over that of its category.
    catalogue.insert(catalogue.find(R"("MaxInstanceCount")"),
                     R"("SoundSettingsOverride": "sounds/parameters_item", )");
    Spawn(catalogue);
    Step(2);

    std::vector<std::string> loaded;
    const auto play = [&](const char* id) {
        return SoundsManager::Play(id, 1, engine::Vec3(0), nullptr, false, nullptr,
                                   [&](SoundObject& sound) { loaded.push_back(sound.SoundID()); });
    };
    const engine::Ref<SoundObject> click = play("click");
    const engine::Ref<SoundObject> tick = play("tick");
    const engine::Ref<SoundObject> horn = play("horn");
    ASSERT_TRUE(click && tick && horn);
    // No frame has run since the plays, so the callback was made within each call.
    EXPECT_EQ(loaded, (std::vector<std::string>{"click", "tick", "horn"}));
    EXPECT_EQ((std::vector<float>{click->Spread(), tick->Spread(), horn->Spread()}),
              (std::vector<float>{10, 20, 30}));
    EXPECT_FLOAT_EQ(horn->MinDistance(), 3);
    EXPECT_FALSE(play("nothing"));
    EXPECT_EQ(loaded.size(), 3u);  // Nothing played, nothing reported.
}

TEST_F(OlderSounds, NativeSoundsAreAddressedByUniqueIdsAndEndWhenTheBridgeSaysSo) {
    Start();
    EXPECT_TRUE(NativeSoundObject::PlayingSounds().empty());  // Asked before any native sound exists.
    // The native sounds are given a pointer to this item's sub-item, so the item has to stay in
    // place while they play.
    SoundItem item;
    item.Name = "buoy";
    item.subItems.push_back({.clipref = "sounds/objects/buoy"});
    item.Initialize(nullptr);
    const engine::Template<NativeSoundObject> native("system/older_sound_native");
    const auto play = [&] {
        engine::SceneObject* object =
            framework::PoolManager::Instance().DefaultPool().TakeSceneObject(native);
        object->SetActive(true);
        auto& sound = object->RequireComponent<NativeSoundObject>();
        sound.SetSubItem(&item.subItems.front());
        sound.Play(0, 0);
        return engine::Ref<NativeSoundObject>(&sound);
    };
    const engine::Ref<NativeSoundObject> first = play();
    const engine::Ref<NativeSoundObject> second = play();
    // The clip reference with a running number keeps two plays of the same clip apart, so that the
    // bridge can name one of them.
    EXPECT_EQ(first->UniqueID(), "sounds/objects/buoy__1");
    EXPECT_EQ(second->UniqueID(), "sounds/objects/buoy__2");
    EXPECT_EQ(NativeSoundObject::PlayingSounds().size(), 2u);
    int stops = 0;
    first->SetCallback([&] { ++stops; });

    NxSoundManager::ReportStopped("sounds/objects/buoy__1");
    // The callback runs inside the report, while the object goes back to the pool in the next
    // step.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    Step();
    EXPECT_FALSE(first->Object().IsActiveInHierarchy());  // Finished, so given up.
    EXPECT_EQ(NativeSoundObject::PlayingSounds().count("sounds/objects/buoy__1"), 0u);
    NxSoundManager::ReportStopped("sounds/objects/buoy__1");  // No longer registered: nothing.
    EXPECT_EQ(stops, 1);
    second->Stop(0);
    // Stopping without a fade takes the sound out of the table at once, without a report or a
    // step.
    EXPECT_TRUE(NativeSoundObject::PlayingSounds().empty());
}

TEST_F(OlderSounds, TheObsoleteManagerOnlyHoldsItsTables) {
    auto& holder = Spawn(R"({"components": [{"type": "ObsoleteSoundManager",
        "presetSoundConfigs": {"keep": "kit_sound/keep"}, "audioSourceWrapperTemplate": "system/kit_sound_source"}]})")
                       .RequireComponent<obsolete::SoundManager>();
    EXPECT_EQ(holder.PresetSoundConfigs().size(), 1u);
    EXPECT_TRUE(holder.PresetSoundConfigs().Find("keep"));
    // The catalogue text gives no count, so this is the default.
    EXPECT_EQ(holder.MaxSoundsCount(), 10);
    EXPECT_TRUE(holder.SoundConfigs().empty());
    EXPECT_TRUE(holder.SoundLimiter().empty());
}

TEST(SoundFader, StartsFromTheCurrentFactorWhileFading) {
    SoundFader fader;
    fader.FadeIn(2);
    // Elapsed time is set by hand in place of a clock: 1 s of a 2 s fade-in gives the factor 0.5.
    fader.Elapsed = 1;
    EXPECT_FLOAT_EQ(fader.Fade(), 0.5f);
    fader.FadeOut(1);
    // The fade-out begins at 0.5 and not at full volume, so turning round in the middle of a fade
    // makes no jump.
    EXPECT_FLOAT_EQ(fader.Fade(), 0.5f);
    fader.Elapsed = 1;
    EXPECT_FLOAT_EQ(fader.Fade(), 0);
    fader.FadeOut(0);  // Not fading: from full volume, and a zero duration is its target at once.
    EXPECT_FLOAT_EQ(fader.Fade(), 0);
}

TEST_F(OlderSounds, PauseSourcesStopsAndInactiveObjects) {
    Start();
    const engine::Ref<SoundObject> tick = SoundsManager::Play("tick");
    ASSERT_TRUE(tick);
    tick->Pause(true, "a", 0);
    tick->Pause(true, "b", 0);
    // Lifting "a" leaves "b" in force, so the sound stays paused.
    tick->Pause(false, "a", 0);
    tick->Pause(false, "x", 0);  // Never recorded: nothing.
    Step(3);
    EXPECT_TRUE(tick->IsPaused());
    tick->Pause(false, "b", 0);
    EXPECT_TRUE(tick->IsPaused());  // Only once the fade-in has run.
    Step(3);
    EXPECT_FALSE(tick->IsPaused());

    // A paused sound stops at once, whatever the fade.
    tick->Pause(true, "a", 0);
    Step(3);
    tick->Stop(1);
    // No step has run, so the one-second fade was not used.
    EXPECT_FALSE(tick->IsPlaying());

    // Setting a value again does not apply it; an inactive object does not play.
    const engine::Ref<SoundObject> other = SoundsManager::Play("tick");
    ASSERT_TRUE(other);
    auto& source = other->Object().RequireComponent<engine::AudioSource>();
    // Changes the source behind the object's back. The value survives only if setting the same
    // volume again is skipped.
    source.Settings().volume = 0.9f;
    other->SetVolume(other->Volume());
    EXPECT_FLOAT_EQ(source.Settings().volume, 0.9f);
    other->Stop(0);
    other->Object().SetActive(false);
    // The call is ignored without an error, and the source stays silent.
    other->Play(0, 0);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace sdk::sound
