/*
 * Checks the sound catalogue and the announcer's ids, in two independent passes. CheckSounds loads
 * each catalogue entry and compares its numbers with fixed bounds. CheckAnnouncerIds gathers the
 * ids that the announcer template lists, then looks up in that set both the ids fixed in code and
 * those found by a recursive walk through the content JSON.
 */
#include "tools/content_check/sound_check.h"

#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/content.h"
#include "engine/core/text.h"
#include "game/battle/level/audio/audio_announcer.h"
#include "game/media/sound_config.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

using game::media::SoundConfig;

// The bounds within which a sound is authored; outside them the sound manager's choices (which sound gives
// way to a new one) and the mix stop meaning what the catalogue intends.
void CheckSettings(ContentReport& report, const std::string& subject, const SoundConfig& config) {
    // The casts are there because braces reject an integer variable narrowing to double.
    const struct {
        const char* name;
        double value, min, max;
    } ranges[] = {
        {"priority", static_cast<double>(config.priority), 0, 256},
        {"volume", config.volume, 0, 1},
        {"pitch", config.pitch, -3, 3},
        {"stereoPan", config.stereoPan, -1, 1},
        {"spatialBlend", config.spatialBlend, 0, 1},
        {"dopplerLevel", config.dopplerLevel, 0, 5},
        {"spread", static_cast<double>(config.spread), 0, 360},
    };
    for (const auto& [name, value, min, max] : ranges) {
        // Both bounds are allowed: a volume of 1 passes, while 1.5 is reported.
        if (value < min || value > max) {
            report.Add(engine::Format("{0}.{1}: {2} is outside {3} to {4}", subject, name, value, min, max));
        }
    }
    if (config.soundType == game::media::SoundType::None) {
        report.Add(subject + ".soundType: a sound must be Common or Music");
    }
}

constexpr auto AnnouncerTemplate = "levels/audio_announcer";

// A component without a "type" is skipped, but a missing "components", "sounds" or "soundId" key
// throws. Returning a partial set instead would make valid ids look unlisted.
std::set<std::string> AnnouncerIds() {
    std::set<std::string> ids;
    for (const engine::Json& component : engine::ContentJson(AnnouncerTemplate).at("components")) {
        if (component.value("type", "") == "AudioAnnouncer") {
            for (const engine::Json& sound : component.at("sounds")) {
                ids.insert(sound.at("soundId").get<std::string>());
            }
        }
    }
    return ids;
}

// Calls `found` with the place of every "announcerSoundType" in the file and the id that it names.
void FindAnnouncedIds(const engine::Json& json, const std::string& place,
                      const std::function<void(const std::string&, const std::string&)>& found) {
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            // The place grows with each level: {"a": [{"announcerSoundType": "x"}]} yields
            // "a[0].announcerSoundType" with "x". At the root the place is empty, so no leading
            // dot is added.
            const std::string inner = place.empty() ? key : place + "." + key;
            if (key == "announcerSoundType" && value.is_string()) {
                found(inner, value.get<std::string>());
            }
            // Recursion also enters the value just matched; strings and numbers fall through both
            // branches and end it.
            FindAnnouncedIds(value, inner, found);
        }
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            FindAnnouncedIds(json[i], fmt::format("{}[{}]", place, i), found);
        }
    }
}

}  // namespace

void CheckAnnouncerIds(ContentReport& report) {
    const std::set<std::string> ids = AnnouncerIds();
    const std::string list = std::string(AnnouncerTemplate) + ".json";
    using Ids = game::level::AudioAnnouncerSoundIds;
    // These ids come from constants in code, so the scan of the JSON files below cannot be relied
    // on to meet them.
    for (const char* id : {Ids::Hit, Ids::Miss, Ids::NoFuel, Ids::DamageBell}) {
        if (!ids.contains(id)) {
            report.Add(fmt::format("{}: sounds: the battle asks for \"{}\", which is not listed", list, id));
        }
    }
    for (const std::string& path : engine::ListContent("", ".json")) {
        if (path.starts_with("texts/")) {
            continue;
        }
        const std::string file = path + ".json";
        // Read as a file, so that the check for files that nothing loads still sees it as unread.
        report.Try(file, [&] {
            // Parsing happens inside the Try of this file, so one malformed document does not keep
            // the rest from being scanned.
            FindAnnouncedIds(
                engine::ParseJson(engine::ReadContentFile(file), file), "",
                [&](const std::string& place, const std::string& id) {
                    if (!ids.contains(id)) {
                        report.Add(fmt::format("{}: {}: the announcer has no sound \"{}\"", file, place, id));
                    }
                });
        });
    }
}

void CheckSounds(ContentReport& report) {
    for (const std::string& id : SoundConfig::AllIds()) {
        const std::string subject = "sounds/catalogue.json: " + id;
        // The loaded asset is a temporary that lives until the full expression ends, so the
        // reference passed to CheckSettings stays valid throughout the call.
        report.Try(subject, [&] { CheckSettings(report, subject, *engine::LoadAsset<SoundConfig>(id)); });
    }
}

}  // namespace tools
