#include "tools/content_check/sound_check.h"

#include "engine/core/text.h"
#include "game/media/sound_config.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

using game::media::SoundConfig;

// The bounds within which a sound is authored; outside them the sound manager's choices (which sound gives
// way to a new one) and the mix stop meaning what the catalogue intends.
void CheckSettings(ContentReport& report, const std::string& subject, const SoundConfig& config) {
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
        if (value < min || value > max) {
            report.Add(engine::Format("{0}.{1}: {2} is outside {3} to {4}", subject, name, value, min, max));
        }
    }
    if (config.soundType == game::media::SoundType::None) {
        report.Add(subject + ".soundType: a sound must be Common or Music");
    }
}

}  // namespace

void CheckSounds(ContentReport& report) {
    for (const std::string& id : SoundConfig::AllIds()) {
        const std::string subject = "sounds/catalogue.json: " + id;
        report.Try(subject, [&] { CheckSettings(report, subject, *engine::LoadAsset<SoundConfig>(id)); });
    }
}

}  // namespace tools
