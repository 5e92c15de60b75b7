/*
 * Runs the sound checkers over small JSON files written into the test's content and compares the
 * faults gathered in a ContentReport. CheckSounds reads the catalogue, while CheckAnnouncerIds
 * sets the weapon files against the announcer's own list. The matcher ignores the order of the
 * faults but wants exactly that set, so an extra fault fails a test just as a lost one does.
 */
#include "tools/content_check/sound_check.h"

#include "support/game/game_test.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

using testing::UnorderedElementsAre;

class SoundCheckTest : public support::GameTest {};

TEST_F(SoundCheckTest, NamesEachSettingOutsideItsBounds) {
    // The folder's priority of 300 reaches click_2, which names none, and is reported under that
    // sound. click_1 overrides it with 256, the upper bound itself, and stays silent. The empty
    // entry gives one fault about the sound as a whole and none about the priority.
    WriteContent("sounds/catalogue.json", R"({ "ui": {
        "folder": "sounds/ui", "settings": { "priority": 300 },
        "sounds": {
            "click_1": { "priority": 256, "volume": 1, "pitch": -3, "spread": 360 },
            "click_2": { "volume": 1.5, "soundType": "None" },
            "nothing_here": {} } } })");

    ContentReport report;
    CheckSounds(report);

    EXPECT_THAT(
        report.Faults(),
        UnorderedElementsAre("sounds/catalogue.json: ui/click_2.priority: 300 is outside 0 to 256",
                             "sounds/catalogue.json: ui/click_2.volume: 1.5 is outside 0 to 1",
                             "sounds/catalogue.json: ui/click_2.soundType: a sound must be Common or Music",
                             testing::StartsWith("sounds/catalogue.json: ui/nothing_here: ")));
}

TEST_F(SoundCheckTest, NamesAnAnnouncerIdThatTheListLacks) {
    WriteContent("weapons/test_flare.json", R"({ "components": [
        { "type": "WeaponAudioAnnouncer", "announcerSoundType": "FireMisile" },
        { "type": "WeaponAudioAnnouncer", "announcerSoundType": "FireMissile" } ] })");
    // "Mis" leaves the battle's own "Miss" unlisted. "FireMissile" is here, so only the first
    // weapon component is at fault, hence index 0.
    WriteContent("levels/audio_announcer.json", R"({ "components": [ { "type": "AudioAnnouncer", "sounds": [
        { "soundId": "Hit", "configs": [] }, { "soundId": "Mis", "configs": [] },
        { "soundId": "NoFuel", "configs": [] }, { "soundId": "DamageBell", "configs": [] },
        { "soundId": "FireMissile", "configs": [] }, { "soundId": "FireMissiles", "configs": [] },
        { "soundId": "FireShells", "configs": [] } ] } ] })");

    ContentReport report;
    CheckAnnouncerIds(report);

    EXPECT_THAT(report.Faults(),
                UnorderedElementsAre(
                    "levels/audio_announcer.json: sounds: the battle asks for \"Miss\", which is not listed",
                    "weapons/test_flare.json: components[0].announcerSoundType: the announcer has no sound "
                    "\"FireMisile\""));
}

}  // namespace
}  // namespace tools
