/*
 * Chooses the colour scheme and holds it until Unload. LoadById and LoadRandom ask TryLoadOverride
 * first and make their own choice only when it returns false. Either way the chosen id ends in
 * Load, which replaces the link, the id and the scheme.
 */
#include "engine/core/random.h"
#include "game/battle/arena/color_scheme.h"
#include "game/overrides/override_dev_content_properties.h"

namespace game::arena {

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
    const std::vector<std::string> all = colorSchemeStorage->Keys();
    if (all.empty()) {
        throw content::StorageException("There are no colour schemes to choose from.");
    }
    std::vector<std::string> ids = all;
    std::erase(ids, exceptColorSchemeId);
    // A location that has a single scheme keeps it.
    if (ids.empty()) {
        ids = all;
    }
    // After the fallback above, ids has at least one entry, so the range is not empty; with one
    // entry the index is 0.
    Load(ids[engine::Random().Range(0, static_cast<int>(ids.size()))]);
}

bool ColorSchemeLoader::TryLoadOverride() {
    const std::string& overrideId = overrides::DevOverrides().colorSchemeId;
    // Probing first keeps a foreign id from TakeAssetLink, which throws for it. One override can
    // thus stay set across level types and act only where its scheme exists.
    if (overrideId.empty() || !colorSchemeStorage->TryGetAssetLink(overrideId)) {
        return false;
    }
    Load(overrideId);
    return true;
}

void ColorSchemeLoader::Load(const std::string& id) {
    colorSchemeLink = colorSchemeStorage->TakeAssetLink(id);
    currentColorSchemeId = id;
    // Read from the link just taken, so the link must be assigned first.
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

}  // namespace game::arena
