#include "tools/content_check/sound_check.h"

#include "game/media/sound_config.h"
#include "tools/content_check/content_check.h"

namespace tools {

void CheckSounds(ContentReport& report) {
    using game::media::SoundConfig;
    for (const std::string& id : SoundConfig::AllIds()) {
        report.Try("sounds/catalogue.json: " + id, [&] { engine::LoadAsset<SoundConfig>(id); });
    }
}

}  // namespace tools
