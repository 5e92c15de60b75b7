/*
 * Loads the parts of each battlefield in the terrain catalogue and records what fails in a
 * ContentReport. For each terrain config it finds the colour schemes of the same level type, then
 * looks up each terrain id in the storages of both. The lookups are split over several Try calls,
 * so one missing part does not hide the others.
 */
#include "tools/content_check/battlefield_check.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/scene/template.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/level/backdrop/parallax_manager.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_managers.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

constexpr auto Catalogue = "terrain/catalogue";
constexpr auto ColorSchemes = "terrain/color_schemes";

void CheckScheme(ContentReport& report, const game::arena::ColorScheme& scheme, const std::string& subject) {
    // This runs inside a Try of the caller but has its own, so a failure is recorded here and the
    // caller still goes on to the scheme's title. The left test keeps an empty template from being
    // asked for its prototype.
    report.Try(subject, [&] {
        if (!scheme.backgroundTemplate ||
            !scheme.backgroundTemplate.PrototypeObject().GetComponent<game::level::ParallaxManager>()) {
            throw std::runtime_error("its backdrop has no ParallaxManager");
        }
    });
}

}  // namespace

void CheckBattlefields(ContentReport& report) {
    // These two loads stand outside any Try of this function, so a failure ends the whole check
    // and is reported by CheckContent.
    const auto terrains = engine::LoadAsset<game::terrain::TerrainsStorage>(Catalogue);
    const auto schemes = engine::LoadAsset<game::arena::ColorSchemesStorage>(ColorSchemes);
    for (const auto& config : terrains->Configs()) {
        const game::terrain::TerrainConfig& terrain = *config;
        // Stays null if the lookup throws; that one fault then stands for the level type, and the
        // scheme checks of its ids are skipped.
        const game::arena::ColorSchemeConfig* schemeConfig = nullptr;
        report.Try(ColorSchemes, [&] { schemeConfig = schemes->GetConfig(terrain.levelType).Get(); });
        for (const std::string& id : terrain.terrainsStorage.Keys()) {
            const std::string subject = fmt::format("{}: \"{}\"", Catalogue, id);
            report.Try(subject, [&] {
                terrain.terrainsStorage.TakeAssetLink(id).GetAsset<game::terrain::TerrainController>();
            });
            report.Try(subject, [&] {
                terrain.terrainTitlesStorage.TakeAssetLink(id).GetAsset<engine::SceneObject>();
            });
            report.Try(subject, [&] {
                terrain.terrainBackgroundsStorage.TakeAssetLink(id).GetAsset<game::level::ParallaxManager>();
            });
            if (schemeConfig) {
                report.Try(subject, [&] {
                    const auto scheme = schemeConfig->colorSchemesStorage.TakeAssetLink(id)
                                            .GetAsset<game::arena::ColorScheme>();
                    CheckScheme(report, *scheme, subject);
                    schemeConfig->colorSchemesTitlesStorage.TakeAssetLink(id).GetAsset<engine::SceneObject>();
                });
            }
        }
    }
}

}  // namespace tools
