#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/services/ui/ui_lifecycle_followers.h"
#include "game/services/updater_service.h"
#include "gui/battle/in_game_screen_settings.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game::vehicles {
class VehicleController;
}

namespace gui::battle {

// A small health bar that follows one ship on the battlefield, and goes when the ship sinks.
class HpInfoOverlay final : public engine::Component {
public:
    static void Describe(engine::Schema<HpInfoOverlay>& schema);

    void Initialize(const HpInfoOverlaySettings& settings, engine::Color barColor,
                    game::vehicles::VehicleController& source, engine::RectTransform& parent);
    void Deinitialize();
    void UpdatePosition();
    void RefreshHp();
    bool IsMarkedForDestroy() const { return isMarkedForDestroy || !healthInfoSource; }

private:
    engine::Ref<engine::Image> hpBar;
    engine::Vec2 tankPositionOffset{0, 175};  // Layout units above the ship.

    HpInfoOverlaySettings settings;
    engine::Ref<game::vehicles::VehicleController> healthInfoSource;
    engine::Ref<engine::RectTransform> rectangle;
    engine::Ref<engine::RectTransform> parentRectangle;
    float originalBarSize = 0;  // The full bar's width, in layout units.
    bool isMarkedForDestroy = false;
};

// Whether one team's ships carry their own bars, and in what colour: only a team at least that large does.
struct TeamPresentationSettings {
    static void Describe(engine::Schema<TeamPresentationSettings>& schema);

    game::TeamType team = game::TeamType::None;
    engine::Color hpBarColor{1, 1, 1, 1};
    int minTeamSizeToShow = 1;  // A negative size never shows.
};

// The teams' bars of one level type; the layer's list holds one entry per level type that shows them.
struct LevelPresentationSettings {
    static void Describe(engine::Schema<LevelPresentationSettings>& schema);

    // Throws std::out_of_range for a team that the entry does not list.
    const TeamPresentationSettings& GetTeamSettings(game::TeamType team) const;

    game::LevelType levelType = game::LevelType::None;
    std::vector<TeamPresentationSettings> teamSettings;
};

// The ships' own health bars, for the level types that show them.
class HpInfoOverlayLayer final : public engine::Component,
                                 public game::services::IUiShowable,
                                 public game::services::IUiHiddenable,
                                 public game::services::IUpdatable {
public:
    static void Describe(engine::Schema<HpInfoOverlayLayer>& schema);

    void Initialize(game::arena::LevelFlowEvents& events, game::level::TeamManager& teams,
                    game::LevelType levelType, const HpInfoOverlaySettings& settings);
    void OnShow() override;
    void OnHidden() override;
    void CustomUpdate(float deltaTime) override;

private:
    void CreateOverlays(const std::vector<game::level::VehicleEntity*>& entities, game::TeamType team);
    void HandleVehiclesSpawned(const std::vector<game::level::VehicleEntity*>& entities);

    engine::Template<HpInfoOverlay> hpInfoOverlayTemplate;
    std::vector<LevelPresentationSettings> levelPresentationSettings;

    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<game::level::TeamManager> teamManager;
    HpInfoOverlaySettings hpOverlaySettings;
    std::vector<engine::Ref<HpInfoOverlay>> vehicleHpInfoOverlays;
    const LevelPresentationSettings* currentPresentationSettings = nullptr;  // An entry of this component's.
    bool isRegistered = false;
};

// The ships' damage numbers, drawn over their bars and the praise banners that stand before it in the screen.
// While the screen shows, the battle puts its numbers under `world`, which this keeps in step with the
// battle's main camera once the cameras have moved each step: its own space is the battle's world, so that
// a number stands where it would in the level.
class DamageNumbersLayer final : public engine::Component,
                                 public game::services::IUiShowable,
                                 public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<DamageNumbersLayer>& schema);

    void OnShow() override;
    void OnHidden() override;

private:
    void FollowCamera();

    engine::Ref<engine::SceneObject> world;
};

}  // namespace gui::battle
