/*
 * Keeps small health bars over ships and maps damage numbers onto the screen. HpInfoOverlayLayer
 * picks the presentation entry for its level type, then creates overlays from LevelFlowEvents
 * callbacks and moves them in CustomUpdate. Each overlay refreshes its width from vehicle damage
 * events, while a kill just marks it, leaving the teardown to the layer's next update.
 * DamageNumbersLayer is independent of the bars: on every layout phase while shown, it fits its
 * world object to the main camera. Initialize on the layer has to come before OnShow, which uses
 * the events stored there.
 */
#include "gui/battle/hp_info_overlay.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/ui/ui_exception.h"

namespace gui::battle {

using game::level::VehicleEntity;

void HpInfoOverlay::Describe(engine::Schema<HpInfoOverlay>& schema) {
    schema.Field("hpBar", &HpInfoOverlay::hpBar)
        .Field("tankPositionOffset", &HpInfoOverlay::tankPositionOffset);
}

void HpInfoOverlay::Initialize(const HpInfoOverlaySettings& overlaySettings, engine::Color barColor,
                               game::vehicles::VehicleController& source, engine::RectTransform& parent) {
    settings = overlaySettings;
    healthInfoSource = source;
    rectangle = *Object().GetComponent<engine::RectTransform>();
    parentRectangle = parent;
    // The template's width counts as full health, so it has to be read before the first RefreshHp
    // call overwrites it.
    originalBarSize = hpBar->Object().GetComponent<engine::RectTransform>()->Width();
    hpBar->SetColor(barColor);
    game::vehicles::VehicleEvents& events = source.ReadOnlyVehicleEvents();
    // Both handlers capture this and are registered under it as the key, so Deinitialize has to
    // run before the overlay object is destroyed.
    events.OnVehicleDamaged.Add(this, [this](const auto&) { RefreshHp(); });
    events.OnVehicleKilled.Add(this, [this](auto&) { isMarkedForDestroy = true; });
    RefreshHp();
    UpdatePosition();
}

void HpInfoOverlay::Deinitialize() {
    engine::KillTweens(this);
    // The ship may already be gone, in which case there are no events left to unsubscribe from.
    if (healthInfoSource) {
        healthInfoSource->ReadOnlyVehicleEvents().OnVehicleDamaged.RemoveAll(this);
        healthInfoSource->ReadOnlyVehicleEvents().OnVehicleKilled.RemoveAll(this);
    }
}

// Dereferences healthInfoSource without a check, so CustomUpdate tests IsMarkedForDestroy, which
// also covers a vanished ship, before calling this.
void HpInfoOverlay::UpdatePosition() {
    const engine::Vec2 screen =
        settings.levelMainCamera->WorldToScreenPoint(engine::Vec2(healthInfoSource->Object().Position()));
    // The offset is added after the conversion to the parent's space, so the gap above the ship
    // stays the same in layout units whatever the camera's zoom. With the default offset, a ship
    // at local (40, -60) puts its bar at (40, 115).
    rectangle->SetAnchoredPosition(parentRectangle->ScreenToLocal(screen) + tankPositionOffset);
}

void HpInfoOverlay::RefreshHp() {
    const int maxHealth = healthInfoSource->MaxHealthPoints();
    // A maximum of zero gives an empty bar instead of a division by zero. Otherwise 30 of 120
    // points is 0.25, which makes a 200-unit bar 50 wide. The clamp below keeps the width between
    // zero and the original for health outside its range.
    const float share =
        maxHealth > 0 ? static_cast<float>(healthInfoSource->HealthPoints()) / static_cast<float>(maxHealth)
                      : 0;
    hpBar->Object().GetComponent<engine::RectTransform>()->SetSize(
        engine::Horizontal, originalBarSize * std::clamp(share, 0.f, 1.f));
}

void TeamPresentationSettings::Describe(engine::Schema<TeamPresentationSettings>& schema) {
    schema.Field("team", &TeamPresentationSettings::team)
        .Field("hpBarColor", &TeamPresentationSettings::hpBarColor)
        .Field("minTeamSizeToShow", &TeamPresentationSettings::minTeamSizeToShow);
}

void LevelPresentationSettings::Describe(engine::Schema<LevelPresentationSettings>& schema) {
    schema.Field("levelType", &LevelPresentationSettings::levelType)
        .Field("teamSettings", &LevelPresentationSettings::teamSettings);
}

const TeamPresentationSettings& LevelPresentationSettings::GetTeamSettings(game::TeamType team) const {
    for (const TeamPresentationSettings& settings : teamSettings) {
        if (settings.team == team) {
            return settings;
        }
    }
    throw std::out_of_range("No presentation settings for a team of this level type");
}

void HpInfoOverlayLayer::Describe(engine::Schema<HpInfoOverlayLayer>& schema) {
    schema.Field("hpInfoOverlayTemplate", &HpInfoOverlayLayer::hpInfoOverlayTemplate)
        .Field("levelPresentationSettings", &HpInfoOverlayLayer::levelPresentationSettings);
}

void HpInfoOverlayLayer::Initialize(game::arena::LevelFlowEvents& events, game::level::TeamManager& teams,
                                    game::LevelType levelType, const HpInfoOverlaySettings& settings) {
    levelFlowEvents = events;
    teamManager = teams;
    hpOverlaySettings = settings;
    // Stays null when no entry matches the level type, and CreateOverlays then makes no bars at
    // all.
    currentPresentationSettings = nullptr;
    for (const LevelPresentationSettings& entry : levelPresentationSettings) {
        if (entry.levelType == levelType) {
            // Points into levelPresentationSettings, so that vector must not be resized or
            // replaced while the layer is in use. The first match wins if a level type is listed
            // twice.
            currentPresentationSettings = &entry;
            break;
        }
    }
}

void HpInfoOverlayLayer::OnShow() {
    levelFlowEvents->OnVehiclesSpawned.Add(this, &HpInfoOverlayLayer::HandleVehiclesSpawned);
    // The first action of the battle: every ship stands in its place by then.
    levelFlowEvents->OnPlayerActionStarted.Add(this, [this](VehicleEntity*) {
        levelFlowEvents->OnPlayerActionStarted.RemoveAll(this);
        CreateOverlays(teamManager->LeftTeamEntities(), game::TeamType::Left);
        CreateOverlays(teamManager->RightTeamEntities(), game::TeamType::Right);
    });
    game::services::CachedServices::Updater()->Register(this);
    isRegistered = true;
}

void HpInfoOverlayLayer::OnHidden() {
    // The flag keeps Unregister paired with a Register, so hiding a layer that was never shown, or
    // hiding it twice, does no harm here.
    if (isRegistered) {
        game::services::CachedServices::Updater()->Unregister(this);
        isRegistered = false;
    }
    if (levelFlowEvents) {
        levelFlowEvents->OnVehiclesSpawned.RemoveAll(this);
        levelFlowEvents->OnPlayerActionStarted.RemoveAll(this);
    }
    for (auto& overlay : vehicleHpInfoOverlays) {
        if (overlay) {
            // Unsubscribes before Destroy, so that no vehicle event can reach an overlay that is
            // going away.
            overlay->Deinitialize();
            overlay->Object().Destroy();
        }
    }
    vehicleHpInfoOverlays.clear();
}

void HpInfoOverlayLayer::CustomUpdate(float /*deltaTime*/) {
    // Walks backwards so that erasing an entry doesn't disturb those still to be visited.
    for (auto overlay = vehicleHpInfoOverlays.rbegin(); overlay != vehicleHpInfoOverlays.rend();) {
        if (!*overlay || (*overlay)->IsMarkedForDestroy()) {
            if (*overlay) {
                (*overlay)->Deinitialize();
                (*overlay)->Object().Destroy();
            }
            // A reverse iterator's base lies one past its element, hence the step before base().
            // With entries 0, 1 and 2, removing entry 1 returns an iterator to old entry 2, and
            // the reverse iterator built from it refers to entry 0, the next to visit.
            overlay = decltype(overlay)(vehicleHpInfoOverlays.erase(std::next(overlay).base()));
        } else {
            (*overlay)->UpdatePosition();
            ++overlay;
        }
    }
}

void HpInfoOverlayLayer::HandleVehiclesSpawned(const std::vector<VehicleEntity*>& entities) {
    std::vector<VehicleEntity*> left;
    std::vector<VehicleEntity*> right;
    for (VehicleEntity* entity : entities) {
        if (std::ranges::find(teamManager->LeftTeamEntities(), entity) !=
            teamManager->LeftTeamEntities().end()) {
            left.push_back(entity);
        } else if (std::ranges::find(teamManager->RightTeamEntities(), entity) !=
                   teamManager->RightTeamEntities().end()) {
            right.push_back(entity);
        } else {
            // Thrown while the ships are still being sorted, so an unknown entity stops the whole
            // batch before any bar is created for it.
            throw game::services::UiException("Left and right teams do not contain entity '" +
                                              entity->GetVehicleCreationData().id + "'");
        }
    }
    CreateOverlays(left, game::TeamType::Left);
    CreateOverlays(right, game::TeamType::Right);
}

void HpInfoOverlayLayer::CreateOverlays(const std::vector<VehicleEntity*>& entities, game::TeamType team) {
    if (!currentPresentationSettings) {
        return;
    }
    // Throws std::out_of_range if the level's entry lacks this team, even when entities is empty,
    // so an entry needs to list both sides.
    const TeamPresentationSettings& settings = currentPresentationSettings->GetTeamSettings(team);
    // Negative sizes need their own test, since no count is below them. With a minimum of 2, a
    // list of one ship gets no bars and a list of two gets them both.
    if (settings.minTeamSizeToShow < 0 || static_cast<int>(entities.size()) < settings.minTeamSizeToShow) {
        return;
    }
    auto& rect = *Object().GetComponent<engine::RectTransform>();
    for (VehicleEntity* entity : entities) {
        engine::Ref<HpInfoOverlay> overlay =
            game::services::ObjectCreator::CreateObject(hpInfoOverlayTemplate, &Object());
        overlay->Initialize(hpOverlaySettings, settings.hpBarColor, entity->Controller(), rect);
        vehicleHpInfoOverlays.push_back(overlay);
    }
}

void DamageNumbersLayer::Describe(engine::Schema<DamageNumbersLayer>& schema) {
    schema.Field("world", &DamageNumbersLayer::world);
}

void DamageNumbersLayer::OnShow() {
    // Places world once before numbers are directed to it, without waiting for the next layout
    // phase.
    FollowCamera();
    game::arena::FloatingNumbersLayer::Hold(*world);
    engine::Engine::Current().On(engine::Phase::Layout).Add(this, &DamageNumbersLayer::FollowCamera);
}

void DamageNumbersLayer::OnHidden() {
    engine::Engine::Current().On(engine::Phase::Layout).RemoveAll(this);
    game::arena::FloatingNumbersLayer::Release(*world);
}

void DamageNumbersLayer::FollowCamera() {
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera) {
        return;
    }
    // Two points of the battle's world a hundred units apart on each axis, as this screen shows them.
    constexpr float Span = 100;
    const auto& rect = *Object().GetComponent<engine::RectTransform>();
    const engine::Vec2 origin = rect.ScreenToLocal(camera->WorldToScreenPoint(engine::Vec2(0, 0)));
    const engine::Vec2 corner = rect.ScreenToLocal(camera->WorldToScreenPoint(engine::Vec2(Span, Span)));
    world->SetLocalPosition(origin);
    // Scale is the local distance covered by one world unit. If the origin maps to (10, 20) and
    // the corner to (210, 220), the scale is 2, so a number at world (50, 50) lands at (110, 120).
    world->SetLocalScale((corner - origin) / Span);
}

}  // namespace gui::battle
