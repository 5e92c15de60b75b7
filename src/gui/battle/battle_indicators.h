#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/media/sound_config.h"
#include "game/services/ui/ui_lifecycle_followers.h"
#include "game/services/updater_service.h"
#include "gui/battle/in_game_screen_settings.h"
#include "gui/battle/prematch_screen.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game::level {
class Team;
}

namespace gui::battle {

// clang-format off
struct InGameScreenException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// One side's health at the top of the screen, in segments, under its ship's name and level. A hit dims
// the segments it took, shakes the bar and flashes its outline.
class HealthBar final : public engine::Component,
                        public game::services::IUiShowable,
                        public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<HealthBar>& schema);

    // Without card pictures the portrait keeps the template's picture.
    void Initialize(const std::string& shipNameKey, int vehicleLevel, game::level::Team& team,
                    const engine::Function<game::services::AssetLink()>& getShipCardAssets = {});
    void OnShow() override;
    void OnHidden() override;
    int CurrentHealthPoints() const { return currentHealthPoints; }
    // How many of `segmentCount` segments that health lights. A team afloat keeps one.
    static int LitSegments(int health, int maxHealth, int segmentCount);

private:
    void Refresh();

    std::vector<engine::Ref<engine::CanvasGroup>> barFillItems;  // Left to right.
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> shipName;
    engine::Ref<UiShipIconLoader> shipIcon;  // Optional: the portrait's ship.
    engine::Ref<engine::RectTransform> parentRectangle;
    engine::Ref<engine::CanvasGroup> outlineAlphaGroup;
    float decreaseDuration = 0.25f;  // Seconds.
    float decreaseDelay = 0.3f;      // Seconds.
    float shakeDuration = 0.3f;      // Seconds.
    float shakeStrength = 12;        // Layout units.
    int vibrato = 20;                // Swings a second.
    float randomness = 90;           // Degrees.

    engine::Ref<game::level::Team> healthInfoProvider;  // The level may go before the screen has hidden.
    int currentHealthPoints = 0;
};

// The two sides' health bars; it hands each bar its team and the name, level and portrait to show.
class HpBarController final : public engine::Component {
public:
    static void Describe(engine::Schema<HpBarController>& schema);

    void Initialize(const HpBarSettings& settings);

private:
    engine::Ref<HealthBar> leftHpBar;
    engine::Ref<HealthBar> rightHpBar;
};

// The acting team's fuel, while it is a team that shows controls.
class FuelBarController final : public engine::Component,
                                public game::services::IUiShowable,
                                public game::services::IUiHiddenable,
                                public game::services::IUpdatable {
public:
    static void Describe(engine::Schema<FuelBarController>& schema);

    void Initialize(game::arena::LevelFlowEvents& levelFlowEvents);
    void OnShow() override;
    void OnHidden() override;
    void CustomUpdate(float deltaTime) override;
    void SetActingTeam(game::level::Team* team);

private:
    void SetBarShown(bool value);
    void StartRefreshing();
    void Refresh();

    engine::Ref<engine::Slider> fuelBar;
    engine::Ref<engine::CanvasGroup> outlineAlphaGroup;
    // Glugs when the tank shows a refill: the turn's top-up, not the trickle a hit earns.
    engine::Asset<game::media::SoundConfig> refuelSound;
    float refuelSoundMinRise = 0.1f;  // Share of a full tank.

    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    float shownFuelShare = -1;  // What the bar showed last; below 0 before the battle's first showing.
    engine::Ref<game::level::Team> actingTeam;  // The level may go before the screen has hidden.
    bool isRefreshingAvailable = false;  // While the acting team moves: the bar follows the fuel each frame.
    bool isRegistered = false;
    engine::Owner teamSubscription;
};

// The inventory panel's outlines, lit while the acting team's x-ray is on. A team that shows no controls
// leaves them as they were.
class XRayIndicatorController final : public engine::Component {
public:
    static void Describe(engine::Schema<XRayIndicatorController>& schema);

    void Initialize(game::arena::LevelFlowEvents& levelFlowEvents);
    void Deinitialize();
    void SetActingTeam(game::level::Team* team);
    const engine::Ref<game::level::Team>& ActingTeam() const { return actingTeam; }

private:
    void SetAlpha(float alpha);

    std::vector<engine::Ref<engine::CanvasGroup>> outlineAlphaGroups;

    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<game::level::Team> actingTeam;  // The level may go before the panel does.
    engine::Owner teamSubscription;
};

}  // namespace gui::battle
