/*
 * Builds sound configs from the JSON catalogue, where sounds are grouped and an id is the group's
 * key, a slash and the sound's key. Load layers the group's settings and the sound's own entry
 * into one config, AllIds lists the ids in the form that Load takes, and RandomSound picks one
 * config from a list.
 */
#include "game/media/sound_config.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"

namespace game::media {
namespace {

constexpr std::string_view CataloguePath = "sounds/catalogue";
constexpr engine::ReadContext CatalogueContext{"sounds/catalogue.json"};

}  // namespace

std::shared_ptr<SoundConfig> SoundConfig::Load(std::string_view id) {
    // "ui/click_1" splits at index 2 into the group "ui" and the name "click_1". Without a slash,
    // find gives npos and npos + 1 wraps to 0, so the whole id serves as both group and name.
    const std::size_t slash = id.find('/');
    const std::string name(id.substr(slash + 1));
    const engine::Reader catalogue(engine::ContentJson(CataloguePath), CatalogueContext);
    const auto group = catalogue.Find(id.substr(0, slash));
    const auto sounds = group ? group->Find("sounds") : std::nullopt;
    const auto entry = sounds ? sounds->Find(name) : std::nullopt;
    if (!entry) {
        throw engine::ContentError("There is no sound \"" + std::string(id) + "\" in the catalogue");
    }

    auto config = std::make_shared<SoundConfig>();
    config->id = id;
    // The group's shared settings are read first, so that values in the sound's own entry are
    // written over them.
    engine::ReadValue(group->Member("settings"), *config);
    engine::ReadValue(*entry, *config);
    // A sound that names no clip takes the one called after it in the group's folder.
    if (!config->clip) {
        config->clip = engine::LoadAsset<engine::AudioClip>(group->Member("folder").Text() + "/" + name);
    }
    return config;
}

std::vector<std::string> SoundConfig::AllIds() {
    std::vector<std::string> ids;
    const engine::Reader catalogue(engine::ContentJson(CataloguePath), CatalogueContext);
    for (std::size_t i = 0; i < catalogue.MemberCount(); ++i) {
        const engine::Reader group = catalogue.MemberAt(i);
        const engine::Reader sounds = group.Member("sounds");
        for (std::size_t j = 0; j < sounds.MemberCount(); ++j) {
            ids.push_back(std::string(group.Key()) + "/" + std::string(sounds.MemberAt(j).Key()));
        }
    }
    return ids;
}

void SoundConfig::Describe(engine::Schema<SoundConfig>& schema) {
    schema.Base<engine::AudioSettings>()
        .Field("clip", &SoundConfig::clip)
        .Field("soundType", &SoundConfig::soundType);
}

engine::Asset<SoundConfig> RandomSound(const SoundConfigs& configs) {
    // The empty list is handled before the draw, as there is no index to choose from it.
    return configs.empty() ? nullptr : configs[engine::CosmeticRandom().Index(configs)];
}

}  // namespace game::media
