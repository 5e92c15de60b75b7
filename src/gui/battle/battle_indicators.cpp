/*
 * Drives the battle's health bars, fuel bar and x-ray outlines from team and turn events; only the
 * fuel is also read frame by frame, while a move is on. Initialize hands over the team or event
 * source that later subscriptions need, so it comes before OnShow. The fuel bar and the x-ray
 * outlines each follow one acting team, taken from the turn events, and let go of it when the
 * player's action completes. A health bar stays with one team from Initialize until OnHidden.
 */
#include "gui/battle/battle_indicators.h"

#include "engine/animation/tween.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_presentation_settings.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"

namespace gui::battle {

namespace {

// Lights outlines while the team's x-ray is on: `setAlpha` gets 1 or 0, first for the x-ray as it is now.
template <class SetAlpha>
void FollowXRay(game::level::Team& team, engine::Owner& subscription, SetAlpha setAlpha) {
    game::level::TeamEvents& events = team.Events();
    // Each handler keeps its own copy of setAlpha, so whatever that captures must live until
    // ForgetXRay is called with the same owner.
    events.OnXRayActivate.Add(&subscription, [setAlpha](game::level::Team&) { setAlpha(1); });
    events.OnXRayDeactivate.Add(&subscription, [setAlpha](game::level::Team&) { setAlpha(0); });
    // Without this, a team whose x-ray was already on before the subscription would stay unlit
    // until its next activation.
    setAlpha(team.XRayController().IsActive() ? 1 : 0);
}

// Undoes FollowXRay for that owner but leaves the alpha at its last value.
void ForgetXRay(game::level::Team& team, engine::Owner& subscription) {
    game::level::TeamEvents& events = team.Events();
    events.OnXRayActivate.RemoveAll(&subscription);
    events.OnXRayDeactivate.RemoveAll(&subscription);
}

}  // namespace

void HealthBar::Describe(engine::Schema<HealthBar>& schema) {
    schema.Field("barFillItems", &HealthBar::barFillItems)
        .Field("level", &HealthBar::level)
        .Field("shipName", &HealthBar::shipName)
        .Field("shipIcon", &HealthBar::shipIcon)
        .Field("parentRectangle", &HealthBar::parentRectangle)
        .Field("outlineAlphaGroup", &HealthBar::outlineAlphaGroup)
        .Field("decreaseDuration", &HealthBar::decreaseDuration)
        .Field("decreaseDelay", &HealthBar::decreaseDelay)
        .Field("shakeDuration", &HealthBar::shakeDuration)
        .Field("shakeStrength", &HealthBar::shakeStrength)
        .Field("vibrato", &HealthBar::vibrato)
        .Field("randomness", &HealthBar::randomness);
}

int HealthBar::LitSegments(int health, int maxHealth, int segmentCount) {
    // The cast comes before the division: in integers 950 / 1000 would already be 0. A maximum of
    // zero or less gives a share of 0 and is not divided by.
    const double share = maxHealth > 0 ? static_cast<double>(health) / maxHealth * segmentCount : 0;
    // Rounds down, so a segment counts only when full: with 10 segments and a maximum of 1000,
    // health 950 gives 9.5 and lights 9, while 50 gives 0.5 and is raised to 1. The result isn't
    // clamped: health above the maximum gives more than segmentCount and negative health a
    // negative number, which Refresh, comparing indices with it, shows as all lit and none lit.
    if (health < 1) {
        return engine::FloorToInt(share);
    }
    return share < 1 ? 1 : engine::FloorToInt(share);
}

// Binds the bar to its team and draws every segment lit whatever the team's health; the segments
// take their real state from the first Refresh on.
void HealthBar::Initialize(const std::string& shipNameKey, int vehicleLevel, game::level::Team& team,
                           const engine::Function<game::services::AssetLink()>& getShipCardAssets) {
    if (shipIcon && getShipCardAssets) {
        shipIcon->Initialize({getShipCardAssets});
    }
    healthInfoProvider = team;
    outlineAlphaGroup->SetAlpha(0);
    currentHealthPoints = team.HealthPoints();
    // An empty key leaves the label with the term it already has.
    if (!shipNameKey.empty()) {
        shipName->SetTerm(shipNameKey);
    }
    level->SetText(engine::FormatInteger(vehicleLevel));
    for (const auto& segment : barFillItems) {
        segment->SetAlpha(1);
    }
}

void HealthBar::OnShow() {
    if (!healthInfoProvider) {
        return;
    }
    healthInfoProvider->OnHealthChanged.Add(this, &HealthBar::Refresh);
    healthInfoProvider->OnMaxHealthChanged.Add(this, [this] {
        currentHealthPoints = healthInfoProvider->HealthPoints();
        Refresh();
    });
}

// Lets go of the team after unsubscribing, since the events are reached through it. OnShow does
// nothing afterwards until Initialize has bound a team again.
void HealthBar::OnHidden() {
    engine::KillTweens(this);
    if (healthInfoProvider) {
        healthInfoProvider->OnHealthChanged.RemoveAll(this);
        healthInfoProvider->OnMaxHealthChanged.RemoveAll(this);
    }
    currentHealthPoints = 0;
    healthInfoProvider = nullptr;
}

void HealthBar::Refresh() {
    // Finishes the animation of an earlier hit first, so that two sequences don't drive the same
    // segments and outline at once.
    engine::CompleteTweens(this);
    // Refresh is reached only through events of the team that OnShow subscribed to, so an empty
    // reference here is an error and not a state to skip.
    if (!healthInfoProvider) {
        throw InGameScreenException("The health info you are trying to inflict is null");
    }
    currentHealthPoints = healthInfoProvider->HealthPoints();
    const int lit = LitSegments(currentHealthPoints, healthInfoProvider->MaxHealthPoints(),
                                static_cast<int>(barFillItems.size()));
    engine::Sequence sequence(this);
    sequence.SetId(this);
    sequence.AppendCallback({this, [this] { outlineAlphaGroup->SetAlpha(1); }});
    engine::Shake shake{.duration = shakeDuration,
                        .strength = engine::Vec2(shakeStrength),
                        .vibrato = vibrato,
                        .randomness = randomness};
    sequence.Join(engine::TweenShake(this, parentRectangle->Object(), shake));
    // Every segment gets a target, not just those that changed, so healing relights segments by
    // the same path that damage dims them. With 9 lit of 10, indices 0 to 8 fade to 1 and index 9
    // to 0.
    for (std::size_t i = 0; i < barFillItems.size(); ++i) {
        sequence.Join(engine::TweenFade(this, *barFillItems[i], static_cast<int>(i) < lit ? 1.f : 0.f,
                                        decreaseDuration));
    }
    sequence.AppendInterval(decreaseDelay);
    sequence.Join(engine::TweenFade(this, *outlineAlphaGroup, 0, decreaseDuration));
}

void HpBarController::Describe(engine::Schema<HpBarController>& schema) {
    schema.Field("leftHpBar", &HpBarController::leftHpBar).Field("rightHpBar", &HpBarController::rightHpBar);
}

// Names and levels are read once, here; the card getters are passed on uncalled, for each bar to
// give to its icon loader if it has one. The settings must hold a team manager.
void HpBarController::Initialize(const HpBarSettings& settings) {
    game::level::TeamManager& teams = *settings.teamManager;
    leftHpBar->Initialize(settings.getLeftVehicleNameKey(), settings.getLeftVehicleLevel(), teams.LeftTeam(),
                          settings.getLeftShipCardAssets);
    rightHpBar->Initialize(settings.getRightVehicleNameKey(), settings.getRightVehicleLevel(),
                           teams.RightTeam(), settings.getRightShipCardAssets);
}

void FuelBarController::Describe(engine::Schema<FuelBarController>& schema) {
    schema.Field("fuelBar", &FuelBarController::fuelBar)
        .Field("outlineAlphaGroup", &FuelBarController::outlineAlphaGroup)
        .Field("refuelSound", &FuelBarController::refuelSound)
        .Field("refuelSoundMinRise", &FuelBarController::refuelSoundMinRise);
}

void FuelBarController::Initialize(game::arena::LevelFlowEvents& events) {
    levelFlowEvents = events;
    SetBarShown(false);
    isRefreshingAvailable = false;
    // A negative share means nothing has been shown yet, which keeps the first Refresh silent.
    // Starting from 0 would make a full tank look like a refill.
    shownFuelShare = -1;
    outlineAlphaGroup->SetAlpha(0);
}

void FuelBarController::OnShow() {
    levelFlowEvents->OnPlayerActionCompleted.Add(this, [this] { SetActingTeam(nullptr); });
    levelFlowEvents->OnTurnStarted.Add(this, [this](game::level::Team& team) {
        SetActingTeam(&team);
        // Frame updates start with the turn, without waiting for OnMoveStarted, and go on until
        // the move finishes.
        if (team.PresentationSettings()->isControlsVisible) {
            StartRefreshing();
        }
    });
}

void FuelBarController::OnHidden() {
    if (levelFlowEvents) {
        levelFlowEvents->OnPlayerActionCompleted.RemoveAll(this);
        levelFlowEvents->OnTurnStarted.RemoveAll(this);
    }
    SetActingTeam(nullptr);
    engine::KillTweens(this);
}

// Moves the bar from one team to another. What is tied to the old team is undone before actingTeam
// changes, because its events are reached through that reference. A team that hides its controls
// still becomes the acting team, but the bar stays hidden and unsubscribed.
void FuelBarController::SetActingTeam(game::level::Team* team) {
    // A repeated call with the same team keeps the running subscriptions and doesn't hide and
    // rebuild the bar.
    if (team == actingTeam.Get()) {
        return;
    }
    if (actingTeam) {
        game::level::TeamEvents& events = actingTeam->Events();
        events.OnMoveStarted.RemoveAll(&teamSubscription);
        events.OnMoveFinished.RemoveAll(&teamSubscription);
        events.OnFuelRefreshRequested.RemoveAll(&teamSubscription);
        ForgetXRay(*actingTeam, teamSubscription);
    }
    if (isRegistered) {
        game::services::CachedServices::Updater()->Unregister(this);
        isRegistered = false;
    }
    SetBarShown(false);
    actingTeam = team;
    if (!team || !team->PresentationSettings()->isControlsVisible) {
        return;
    }
    game::services::CachedServices::Updater()->Register(this);
    isRegistered = true;
    game::level::TeamEvents& events = team->Events();
    events.OnMoveStarted.Add(&teamSubscription, [this](game::level::Team&) { StartRefreshing(); });
    events.OnMoveFinished.Add(&teamSubscription,
                              [this](game::level::Team&) { isRefreshingAvailable = false; });
    events.OnFuelRefreshRequested.Add(&teamSubscription, [this](game::level::Team&) { Refresh(); });
    FollowXRay(*team, teamSubscription, [this](float alpha) { outlineAlphaGroup->SetAlpha(alpha); });
    SetBarShown(true);
    // Draws the fuel at once, since CustomUpdate reads it only while isRefreshingAvailable is set.
    Refresh();
}

void FuelBarController::SetBarShown(bool value) {
    fuelBar->Object().SetActive(value);
}

void FuelBarController::StartRefreshing() {
    engine::CompleteTweens(this);
    isRefreshingAvailable = true;
}

// Runs for as long as a team with controls is acting, but reads the fuel only during a move; at
// other times changes come through OnFuelRefreshRequested.
void FuelBarController::CustomUpdate(float /*deltaTime*/) {
    if (isRefreshingAvailable) {
        Refresh();
    }
}

void FuelBarController::Refresh() {
    if (!actingTeam) {
        return;
    }
    game::level::TeamFuelController& fuel = actingTeam->FuelController();
    const float share = fuel.MaxFuelAmount() > 0 ? fuel.CurrentFuelAmount() / fuel.MaxFuelAmount() : 0;
    // Compares with the share drawn last, so a rise sounds only if it comes between two refreshes:
    // at the default 0.1 a jump from 0.2 to 0.5 plays, while a climb of 0.02 a frame doesn't.
    // Spending fuel gives a negative difference and stays silent.
    if (shownFuelShare >= 0 && share - shownFuelShare >= refuelSoundMinRise && refuelSound) {
        game::media::PlayIfPresent(refuelSound);
    }
    // Outlives a change of team, and a team without controls never gets this far. A side that
    // ended its turn at 0.3 and comes back at 0.8, with no other shown team between, is therefore
    // heard refilling.
    shownFuelShare = share;
    fuelBar->SetValue(share);
}

void XRayIndicatorController::Describe(engine::Schema<XRayIndicatorController>& schema) {
    schema.Field("outlineAlphaGroups", &XRayIndicatorController::outlineAlphaGroups);
}

// Subscribes right away, as this controller has no show step; Deinitialize is its counterpart.
void XRayIndicatorController::Initialize(game::arena::LevelFlowEvents& events) {
    levelFlowEvents = events;
    events.OnPlayerActionCompleted.Add(this, [this] { SetActingTeam(nullptr); });
    events.OnTurnStarted.Add(this, [this](game::level::Team& team) { SetActingTeam(&team); });
    SetAlpha(0);
}

void XRayIndicatorController::Deinitialize() {
    if (levelFlowEvents) {
        levelFlowEvents->OnPlayerActionCompleted.RemoveAll(this);
        levelFlowEvents->OnTurnStarted.RemoveAll(this);
    }
    SetActingTeam(nullptr);
    // With the reference cleared, a second call finds no events to unsubscribe from.
    levelFlowEvents = nullptr;
}

void XRayIndicatorController::SetActingTeam(game::level::Team* team) {
    if (team == actingTeam.Get()) {
        return;
    }
    if (actingTeam) {
        ForgetXRay(*actingTeam, teamSubscription);
    }
    actingTeam = team;
    if (!team || !team->PresentationSettings()->isControlsVisible) {
        return;
    }
    // FollowXRay writes an alpha immediately, so a team whose x-ray is off darkens outlines left
    // lit during an earlier turn.
    FollowXRay(*team, teamSubscription, [this](float alpha) { SetAlpha(alpha); });
}

void XRayIndicatorController::SetAlpha(float alpha) {
    for (const auto& group : outlineAlphaGroups) {
        if (group) {
            group->SetAlpha(alpha);
        }
    }
}

}  // namespace gui::battle
