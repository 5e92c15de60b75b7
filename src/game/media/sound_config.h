#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_settings.h"
#include "game/media/media_errors.h"

namespace engine {
class AudioClip;
}

namespace game::media {

// Which of the player's two switches mutes a sound.
enum class SoundType { None, Common, Music };
BOOST_DESCRIBE_ENUM(SoundType, None, Common, Music)

// One sound of the catalogue (content/sounds/catalogue.json): a clip and how to play it. A field of type
// Asset<SoundConfig> is written as the sound's id, "ui/click_1"; docs/sound.md lists them.
struct SoundConfig : engine::AudioSettings {
    static std::shared_ptr<SoundConfig> Load(std::string_view id);
    static std::vector<std::string> AllIds();
    static void Describe(engine::Schema<SoundConfig>& schema);

    std::string id;
    engine::Asset<engine::AudioClip> clip;
    SoundType soundType = SoundType::Common;
};

using SoundConfigs = std::vector<engine::Asset<SoundConfig>>;

// Empty for an empty list. The draw leaves the game's own random stream alone.
engine::Asset<SoundConfig> RandomSound(const SoundConfigs& configs);

}  // namespace game::media
