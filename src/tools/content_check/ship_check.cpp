/*
 * Loads ship content and records in a ContentReport whatever does not resolve. CheckShips walks
 * the ship folder and sends each path to a helper for garage ships, custom ships or skins, then
 * tries the computer opponent's configs. Each of these runs inside its own report.Try, which ties
 * a failure to the path being checked.
 */
#include "tools/content_check/ship_check.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/scene/template.h"
#include "game/battle/level/matchmaking/matchmaking_config.h"
#include "game/battle/level/random_insanity/random_insanity_mode_config.h"
#include "game/battle/vehicles/ai/ai_config.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/skin/vehicle_skin.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

constexpr auto ShipsFolder = "ships";
constexpr auto AiConfigs = "ships/ai/ai_configs";
constexpr auto AiAimConfig = "ships/ai/aim_config";
constexpr auto AiMoveConfig = "ships/ai/move_config";
constexpr auto MatchmakingConfig = "levels/matchmaking_config";
constexpr auto RandomInsanityConfig = "levels/random_insanity_mode_config";

template <class T>
void CheckLink(ContentReport& report, const game::services::AssetLink& link, const std::string& subject) {
    // An unset link is passed over, so a picture that a ship leaves out is not reported here; only
    // a link that is set has to load as T.
    if (link) {
        report.Try(subject, [&] { link.GetAsset<T>(); });
    }
}

void CheckSkin(ContentReport& report, const std::string& path) {
    report.Try(path, [&] {
        // Looking for the component on the prototype builds the template, so a broken template and
        // one without a skin both surface under this path.
        if (!engine::Template<>(path).PrototypeObject().GetComponent<game::vehicles::VehicleSkinBase>()) {
            throw std::runtime_error("it has no vehicle skin");
        }
    });
}

void CheckGarageShip(ContentReport& report, const std::string& path) {
    // The config loads outside any Try of this function, so a failure ends the check of this ship
    // and reaches the Try in CheckShips. The links below each have their own Try.
    const auto config = engine::LoadAsset<game::meta::TankConfig>(path);
    CheckLink<game::vehicles::TankDamageStatesAssets>(report, config->ShipDamageStatesAssetLink(), path);
    CheckLink<game::vehicles::TankCardAssets>(report, config->ShipCardAssets(), path);
    CheckLink<game::vehicles::ShipSelectionIconAssets>(report, config->ShipSelectionIconAssetLink(), path);
    CheckLink<game::vehicles::TankUpgradeAssets>(report, config->ShipUpgradeAssetLink(), path);
    CheckLink<game::vehicles::VehicleGraveAssets>(report, config->GraveAssetLink(), path);
    CheckLink<game::vehicles::CaptainIconAssets>(report, config->CaptainIconAssetLink(), path);
    if (config->Weapons().size() > 5) {
        report.Add(fmt::format("{}.json: a ship carries at most five weapons", path));
    }
}

void CheckCustomShip(ContentReport& report, const std::string& path) {
    const auto config = engine::LoadAsset<game::vehicles::CustomVehicleConfig>(path);
    if (!config->ControllerTemplate()) {
        report.Add(fmt::format("{}.json: it names no controller template", path));
    }
    CheckLink<game::vehicles::TankCardAssets>(report, config->CardAssets(), path);
    // The cast gives null for custom vehicles of other kinds, which have no grave link to check
    // here.
    if (const auto* tank = dynamic_cast<const game::vehicles::CustomTankConfig*>(config.Get())) {
        CheckLink<game::vehicles::VehicleGraveAssets>(report, tank->GraveAssetLink(), path);
    }
}

}  // namespace

void CheckShips(ContentReport& report) {
    for (const std::string& path : engine::ListContent(ShipsFolder, ".json")) {
        // Listed paths carry no extension, and the slash matters: "ships/ai/aim_config" ends in
        // "_config", so it is not taken for a ship.
        if (path.ends_with("/config")) {
            report.Try(path, [&] {
                // The raw JSON is examined before loading because the "kind" key decides which
                // config type the file must be loaded as.
                if (engine::ContentJson(path).contains("kind")) {
                    CheckCustomShip(report, path);
                } else {
                    CheckGarageShip(report, path);
                }
            });
        } else if (path.find("/skin_") != std::string::npos) {
            CheckSkin(report, path);
        }
    }
    // Every difficulty that the common battles' matchmaking or the random insanity mode can give the
    // computer.
    report.Try(AiConfigs, [&] {
        const auto configs = engine::LoadAsset<game::vehicles::AiConfigs>(AiConfigs);
        const auto common = engine::LoadAsset<game::level::MatchmakingConfig>(MatchmakingConfig);
        const auto insanity = engine::LoadAsset<game::level::RandomInsanityModeConfig>(RandomInsanityConfig);
        for (const game::services::MinMaxInt& range : {common->aiLevelRange, insanity->aiDifficultyRange}) {
            // Both ends are included: a range of 2 to 4 tries 2, 3 and 4. The inner Try gives each
            // difficulty its own result.
            for (int difficulty = range.MinValue(); difficulty <= range.MaxValue(); ++difficulty) {
                report.Try(AiConfigs, [&] { configs->GetConfig(difficulty); });
            }
        }
    });
    report.Try(AiAimConfig,
               [&] { engine::LoadAsset<game::vehicles::AiAimConfig>(AiAimConfig)->GetAimConfig(0); });
    report.Try(AiMoveConfig,
               [&] { engine::LoadAsset<game::vehicles::AiMoveConfig>(AiMoveConfig)->GetMoveConfig(0); });
}

}  // namespace tools
