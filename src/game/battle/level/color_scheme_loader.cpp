/*
 * Keeps one colour scheme loaded through an asset link until Unload. LoadById and LoadRandom both
 * ask the developer override first, and each path ends in Load, which sets the link, the id and
 * the scheme together.
 */
#include "engine/core/random.h"
#include "game/battle/level/color_scheme.h"
#include "game/overrides/override_dev_content_properties.h"

namespace game::level {

const ColorSchemeConfig& ColorSchemesStorage::GetConfig(LevelType levelType) const {
    for (const engine::Asset<ColorSchemeConfig>& config : configs) {
        if (config->levelType == levelType) {
            return *config;
        }
    }
    throw content::ConfigNotFoundException(engine::detail::KeyText(levelType), "ColorSchemesStorage");
}

void ColorSchemeLoader::LoadById(const std::string& colorSchemeId) {
    if (!TryLoadOverride()) {
        Load(colorSchemeId);
    }
}

void ColorSchemeLoader::LoadRandom(const std::string& exceptColorSchemeId) {
    if (TryLoadOverride()) {
        return;
    }
    std::vector<std::string> ids = colorSchemeStorage->Keys();
    if (!exceptColorSchemeId.empty()) {
        // With "a" and "b" stored and "a" excluded, the draw is from "b" alone. If "a" is the sole
        // id, the list ends up empty and the call throws before an index is drawn.
        std::erase(ids, exceptColorSchemeId);
    }
    if (ids.empty()) {
        throw content::AssetReferenceNotFoundException(exceptColorSchemeId);
    }
    Load(ids[engine::Random().Range(0, static_cast<int>(ids.size()))]);
}

bool ColorSchemeLoader::TryLoadOverride() {
    const std::string& overrideId = overrides::DevOverrides().colorSchemeId;
    // An override id that the storage does not know counts as no override, so the caller goes on
    // with its own choice.
    if (overrideId.empty() || !colorSchemeStorage->TryGetAssetLink(overrideId)) {
        return false;
    }
    Load(overrideId);
    return true;
}

void ColorSchemeLoader::Load(const std::string& id) {
    colorSchemeLink = colorSchemeStorage->TakeAssetLink(id);
    currentColorSchemeId = id;
    currentColorScheme = colorSchemeLink.GetAsset<ColorScheme>();
}

void ColorSchemeLoader::Unload() {
    if (colorSchemeLink) {
        colorSchemeLink.Dispose();
    }
    colorSchemeLink = {};
    currentColorScheme = {};
    currentColorSchemeId.clear();
}

}  // namespace game::level
