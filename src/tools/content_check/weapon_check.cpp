/*
 * Loads the weapon and artifact content and reports what does not hold together. CheckWeapons
 * loads each definition and hands its first stage to CheckStage, which tests the stage's prototype
 * and then follows, depth first, the templates that ChildrenOf finds in it. A failed test throws
 * inside ContentReport::Try, which files it under the definition's path or the stage's id and lets
 * the rest go on. One set of visited stages serves the whole run, so shared stages are not
 * repeated and cycles end.
 */
#include "tools/content_check/weapon_check.h"

#include <fmt/format.h>

#include <set>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/describe.h"
#include "engine/scene/template.h"
#include "game/battle/weapons/activators/timer_activators.h"
#include "game/battle/weapons/collision/bounds_checker.h"
#include "game/battle/weapons/motion/spline_motions.h"
#include "game/battle/weapons/spawning/spawn_algorithms.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/content/configs/artifacts.h"
#include "game/content/settings/weapon_settings.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

using game::weapons::Weapon;

constexpr auto Definitions = "weapons/definitions";
constexpr auto Settings = "settings/balance/weapon_settings";
constexpr auto ArtifactDefinitions = "weapons/artifacts";

// The stages that this one may create, by whatever spawns them.
std::vector<engine::Template<Weapon>> ChildrenOf(const engine::SceneObject& stage) {
    std::vector<engine::Template<Weapon>> children;
    for (engine::Component* component :
         stage.GetComponentsInChildren<engine::Component>(engine::Inactive::Include)) {
        // The field is looked up by name on components of whatever class, so a new spawner is
        // followed without a change here if its template field has this name and this exact type.
        if (const engine::BoundField field = component->FindField("subWeaponTemplate");
            field && field.Holds<engine::Template<Weapon>>()) {
            children.push_back(field.Get<engine::Template<Weapon>>());
        }
        // Fragments keep their templates inside a list, which the lookup by field name does not
        // reach.
        if (const auto* fragments = dynamic_cast<const game::weapons::FragmentsSpawnAlgorithm*>(component)) {
            for (const game::weapons::WeaponFragment& fragment : fragments->Fragments()) {
                children.push_back(fragment.weaponTemplate);
            }
        }
    }
    return children;
}

// A stage whose only motion holds still and ends its use at its launch needs no way out.
bool EndsAtLaunch(const Weapon& weapon) {
    const auto& motions = weapon.MotionComponents();
    // all_of is true for an empty list, so without the first test a weapon with no motion would
    // count as ending at its launch.
    return !motions.empty() && std::ranges::all_of(motions, [](const auto* motion) {
        return dynamic_cast<const game::weapons::DummyMotion*>(motion) ||
               dynamic_cast<const game::weapons::TeleportMotion*>(motion);
    });
}

void CheckStage(ContentReport& report, const game::content::WeaponSettingsContainer& settings,
                const engine::Template<Weapon>& stage, bool isFirst, bool underMine,
                std::set<std::string>& seen) {
    // An empty template ends the walk. The key keeps the two contexts apart because their rules
    // differ: stage "a" is checked as "a" under an awaited weapon and once more as "a/mine" under
    // a delayed-action one. It is inserted before the recursion, so a stage that leads back to
    // itself stops here.
    if (!stage || !seen.insert(stage.Id() + (underMine ? "/mine" : "")).second) {
        return;
    }
    // Set inside the lambda but needed after it, to tell the children what they come from.
    bool isMine = false;
    const bool checked = report.Try(stage.Id(), [&] {
        const Weapon& weapon = stage.Prototype();
        const engine::SceneObject& object = weapon.Object();
        weapon.ValidateExternalSettingsInfo();
        if (!settings.Configs().Find(weapon.ExternalSettingsId())) {
            throw std::runtime_error(
                fmt::format("the weapon settings have no entry \"{}\"", weapon.ExternalSettingsId()));
        }
        isMine = weapon.IsDelayedActionWeapon();
        if (isFirst && isMine) {
            throw std::runtime_error("a first stage must be awaited, not a delayed-action weapon");
        }
        if (underMine && !isMine) {
            throw std::runtime_error("what a delayed-action weapon leaves must be delayed-action too");
        }
        const bool needsWayOut = !isMine && !EndsAtLaunch(weapon);
        if (needsWayOut &&
            (!object.GetComponentInChildren<game::weapons::BoundsChecker>(engine::Inactive::Include) ||
             !object.GetComponentInChildren<game::weapons::TimerActivator>(engine::Inactive::Include))) {
            throw std::runtime_error("an awaited stage needs a BoundsChecker and a TimerActivator to end by");
        }
    });
    // A failed stage ends its branch: its children are not visited through it.
    if (!checked) {
        return;
    }
    for (const engine::Template<Weapon>& child : ChildrenOf(stage.PrototypeObject())) {
        // Along a branch the flag can only turn on. A first stage passes false to the mine it
        // drops; the mine passes true to its fragments, and they pass true on.
        CheckStage(report, settings, child, false, underMine || isMine, seen);
    }
}

}  // namespace

void CheckWeapons(ContentReport& report) {
    // Loaded outside Try, so an exception here ends the whole check instead of being filed under
    // one weapon.
    const auto settings = engine::LoadAsset<game::content::WeaponSettingsContainer>(Settings);
    std::set<std::string> seen;
    for (const std::string& path : engine::ListContent(Definitions, ".json")) {
        if (path.ends_with("_assets") || path.ends_with("_icon")) {
            continue;
        }
        report.Try(path, [&] {
            const auto definition = engine::LoadAsset<game::content::WeaponConfig>(path);
            const auto assets = definition->assetsLink.GetAsset<game::weapons::WeaponAssets>();
            // The result is not used: the call is there so that interface assets that fail to load
            // are reported too.
            definition->guiAssetsLink.GetAsset<game::content::WeaponGuiAssets>();
            CheckStage(report, *settings, assets->gameplayWeaponTemplate, true, false, seen);
        });
    }
}

void CheckArtifacts(ContentReport& report) {
    for (const std::string& path : engine::ListContent(ArtifactDefinitions, ".json")) {
        if (path.ends_with("_icon")) {
            continue;
        }
        report.Try(path, [&] {
            engine::LoadAsset<game::content::ArtifactConfig>(path)
                ->guiAssetsLink.GetAsset<game::content::ArtifactGuiAssets>();
        });
    }
}

}  // namespace tools
