/*
 * Animates a ship's experience bar from the value before a reward to the value after it, level by
 * level. ShipExperienceProgressPanel turns its settings into a shared
 * ShipProgressPanelFlowSettings, and ShipProgressPanelFlow runs a sequencer whose states read and
 * change that one object. PresentState moves the experience, UpgradeState raises the level, and
 * the transition predicates compare both with the targets to choose the next state. Drawing,
 * animation triggers and sounds go through ShipProgressPanelController, which must be initialized
 * before a flow runs. Destroying a flow stops it.
 */
#include "gui/menus/ship_experience_progress_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "gui/helpers/gui_helper.h"

namespace gui::menus {

using game::services::SequencerState;

void ProgressSoundsPlayer::Describe(engine::Schema<ProgressSoundsPlayer>& schema) {
    schema.Field("progressSounds", &ProgressSoundsPlayer::progressSounds);
}

void ProgressSoundsPlayer::Initialize() {
    SoundConfigsPlayer::Initialize();
    // The entries come from the described field and need the ids in ProgressSoundsIds, which the
    // controller uses to start and stop them.
    SetSoundsDictionary(progressSounds);
}

void UpgradeEffect::Describe(engine::Schema<UpgradeEffect>& schema) {
    schema.Field("anchor", &UpgradeEffect::anchor).Field("effectTemplate", &UpgradeEffect::effectTemplate);
}

void ShipProgressPanelController::Describe(engine::Schema<ShipProgressPanelController>& schema) {
    schema.Field("animator", &ShipProgressPanelController::animator)
        .Field("shipLevelLabel", &ShipProgressPanelController::shipLevelLabel)
        .Field("maxExperienceLabel", &ShipProgressPanelController::maxExperienceLabel)
        .Field("progressBarSlider", &ShipProgressPanelController::progressBarSlider)
        .Field("progressBarLabel", &ShipProgressPanelController::progressBarLabel)
        .Field("progressBarFillDelay", &ShipProgressPanelController::progressBarFillDelay)
        .Field("progressBarFillDuration", &ShipProgressPanelController::progressBarFillDuration)
        .Field("progressSoundsPlayer", &ShipProgressPanelController::progressSoundsPlayer)
        .Field("hasUpgradeEffect", &ShipProgressPanelController::hasUpgradeEffect)
        .Field("upgradeEffects", &ShipProgressPanelController::upgradeEffects);
}

// Runs again on each panel refresh. Hiding the label clears what an earlier top-level ship left
// on, and the particle manager has to be given anew because OnHidden drops it.
void ShipProgressPanelController::Initialize(engine::Ref<game::media::IParticleSystemsManager> particles) {
    particleSystemsManager = particles;
    helpers::SetActiveIfPresent(maxExperienceLabel, false);
    if (progressSoundsPlayer) {
        progressSoundsPlayer->Initialize();
    }
}

// The labels may already be gone when a flow is stopped by the screen's destruction.
void ShipProgressPanelController::ConfigureLevel(int level) {
    if (shipLevelLabel) {
        shipLevelLabel->SetText(std::to_string(level));
    }
}

// Both values are totals: 150 of 600 sets the slider to 0.25 and the text to "150/600". A
// threshold of zero or less shows a full bar and avoids the division. The casts matter, since an
// integer division would give 0 for any value below the threshold.
void ShipProgressPanelController::ConfigureExperience(int currentExperience, int nextLevelExperience) {
    if (progressBarSlider) {
        progressBarSlider->SetValueWithoutNotify(nextLevelExperience > 0
                                                     ? static_cast<float>(currentExperience) /
                                                           static_cast<float>(nextLevelExperience)
                                                     : 1.0f);
    }
    if (progressBarLabel) {
        progressBarLabel->SetText(
            engine::Format(ExperienceProgressBarFormat, currentExperience, nextLevelExperience));
    }
}

void ShipProgressPanelController::SetMaxLevelExperience() {
    helpers::SetActiveIfPresent(maxExperienceLabel, true);
}

void ShipProgressPanelController::SetExperienceVisible(bool visible) {
    if (progressBarSlider) {
        progressBarSlider->Object().SetActive(visible);
    }
}

void ShipProgressPanelController::PlayFill() {
    // Without an animator the fill is silent too. StopFill has the same check, so the sound's
    // start and stop stay paired.
    if (!animator) {
        return;
    }
    // Clears a trigger that has not been consumed yet, so the animation starts from one fresh
    // request.
    animator->ResetTrigger("action");
    animator->SetTrigger("action");
    if (progressSoundsPlayer) {
        progressSoundsPlayer->StartSound(ProgressSoundsIds::FillSound);
    }
}

void ShipProgressPanelController::StopFill() {
    if (!animator) {
        return;
    }
    animator->SetBool("action", false);
    if (progressSoundsPlayer) {
        progressSoundsPlayer->StopSound(ProgressSoundsIds::FillSound);
    }
}

void ShipProgressPanelController::PlayUpgrade() {
    if (animator) {
        animator->ResetTrigger("upgrade");
        animator->SetTrigger("upgrade");
    }
    // The flag covers the sound as well as the bursts: when false, only the animator trigger above
    // is fired; when true with an empty list, the sound still plays.
    if (!hasUpgradeEffect) {
        return;
    }
    for (const UpgradeEffect& effect : upgradeEffects) {
        // An effect without an anchor is skipped on its own, and the others still play.
        if (particleSystemsManager && effect.anchor) {
            particleSystemsManager->Spawn(effect.effectTemplate, &effect.anchor->Object());
        }
    }
    // Once for the level-up, not once for each effect: a panel with no bursts still sounds its level-up,
    // and one with several does not play the sound over itself.
    if (progressSoundsPlayer) {
        progressSoundsPlayer->PlaySound(ProgressSoundsIds::UpgradeSound);
    }
}

void ShipProgressPanelController::OnHidden() {
    // A screen can be hidden in the middle of a fill, before StopFill has ended the fill sound.
    if (progressSoundsPlayer) {
        progressSoundsPlayer->StopAllSounds();
    }
    particleSystemsManager = {};
}

namespace {

// What every step of the fill reads and moves on: the flow's settings, shared with the other steps.
class ProgressState : public SequencerState {
public:
    explicit ProgressState(std::shared_ptr<ShipProgressPanelFlowSettings> settings)
        : settings(std::move(settings)) {}

protected:
    // Returns a mutable reference from a const method on purpose of the design: the states pass
    // progress to each other through this object. What one state writes, the next state and the
    // predicates read.
    ShipProgressPanelFlowSettings& Settings() const { return *settings; }
    // False once the panel is gone: a flow stopped by its panel's destruction finishes without drawing.
    bool HasController() const { return static_cast<bool>(settings->controller); }
    // Needs a living controller. Callbacks that can run during teardown ask HasController first.
    ShipProgressPanelController& Controller() const { return *settings->controller; }

private:
    std::shared_ptr<ShipProgressPanelFlowSettings> settings;
};

// Shows the level and the experience where the fill stands now, or the full bar at the top level.
class PrepareState final : public ProgressState {
public:
    using ProgressState::ProgressState;

    void OnEnter() override {
        ProgressState::OnEnter();
        ShipProgressPanelFlowSettings& flow = Settings();
        Controller().ConfigureLevel(flow.currentShipLevel);
        // Without a threshold function there is no bar to draw. Such a flow must also start with
        // its experience at the target, because PresentState calls the function without testing
        // it.
        Controller().SetExperienceVisible(static_cast<bool>(flow.getExperienceByLevel));
        // The threshold function is asked only for levels below maxShipLevel, both here and in
        // PresentState.
        if (!flow.getExperienceByLevel) {
            // Only the level is shown.
        } else if (flow.currentShipLevel < flow.maxShipLevel) {
            Controller().ConfigureExperience(flow.currentExperience,
                                             flow.getExperienceByLevel(flow.currentShipLevel));
        } else {
            Controller().SetMaxLevelExperience();
        }
        // Closing hands over to the transitions, so everything this state has to draw comes before
        // it.
        CloseState();
    }
};

// Fills the bar, after its delay, up to the next level's threshold or the target, whichever comes first.
class PresentState final : public ProgressState {
public:
    using ProgressState::ProgressState;

    void OnEnter() override {
        ProgressState::OnEnter();
        ShipProgressPanelFlowSettings& flow = Settings();
        const int next = flow.getExperienceByLevel(flow.currentShipLevel);
        // Going from 500 to 900 with thresholds 600 and 1000 takes two fills. The first has
        // min(900, 600) = 600 and runs from 500 to 600; after the level-up the second has min(900,
        // 1000) = 900 and runs from 600 to 900.
        const int target = std::min(flow.targetExperience, next);
        // Copied because the tween overwrites currentExperience at each step; reading the start
        // from there would make the steps add up.
        const int from = flow.currentExperience;
        // The sequence is tagged with this state, which is how OnExit finds it. With the default
        // delay of 0.3 and duration of 0.8 seconds, one fill takes 1.1 seconds.
        engine::Sequence(this)
            .AppendInterval(Controller().ProgressBarFillDelay())
            .AppendCallback([this] {
                if (HasController()) {
                    Controller().PlayFill();
                }
            })
            .Append(engine::TweenProgress(
                this, Controller().ProgressBarFillDuration(),
                [this, from, target, next](float t) {
                    // From 500 to 600, t = 0.25 gives 525. The value is stored even when the panel
                    // is gone, because the transitions and FinalState depend on it and not on what
                    // was drawn.
                    Settings().currentExperience = static_cast<int>(
                        std::lround(static_cast<float>(from) + static_cast<float>(target - from) * t));
                    if (HasController()) {
                        Controller().ConfigureExperience(Settings().currentExperience, next);
                    }
                }))
            .AppendCallback([this] {
                if (HasController()) {
                    Controller().StopFill();
                }
            })
            .OnComplete([this] {
                // A fill that ends by itself closes the state; one that OnExit completes is
                // already leaving and must not close it again.
                if (!isExiting) {
                    CloseState();
                }
            })
            .SetId(this);
    }

    // The remaining steps run at once, but the completion enters no further state.
    void OnExit() override {
        // Must be set before CompleteTweens, which can run the completion callback inside the
        // call.
        isExiting = true;
        engine::CompleteTweens(this);
        engine::KillTweens(this);
        // The same state object is entered again for the next level. If the flag stayed set, that
        // fill would end without closing the state and the flow would stop there.
        isExiting = false;
        ProgressState::OnExit();
    }

private:
    bool isExiting = false;
};

// The threshold is reached: the level rises, with its animation.
class UpgradeState final : public ProgressState {
public:
    using ProgressState::ProgressState;

    void OnEnter() override {
        ProgressState::OnEnter();
        // The experience is not reset, because thresholds are totals: after reaching 600 with the
        // next threshold at 1000, PrepareState draws the bar at 0.6 and not empty. The level must
        // rise before CloseState, since PrepareState reads it.
        ++Settings().currentShipLevel;
        Controller().PlayUpgrade();
        CloseState();
    }
};

// The fill has reached its target. Throws ShipInfoProgressFlowException if the level or the experience
// fell short of it.
class FinalState final : public ProgressState {
public:
    using ProgressState::ProgressState;

    void OnEnter() override {
        ProgressState::OnEnter();
        const ShipProgressPanelFlowSettings& flow = Settings();
        // The level must match exactly, but at the top level the experience may stay short. With a
        // last threshold of 4000 and a target of 5000, the fill stops at 4000, the level reaches
        // the maximum, and the flow still counts as complete.
        const bool completed =
            flow.currentShipLevel == flow.targetShipLevel &&
            (flow.currentExperience >= flow.targetExperience || flow.currentShipLevel >= flow.maxShipLevel);
        if (!completed) {
            throw ShipInfoProgressFlowException("Experience flow completed unsuccessfully");
        }
        engine::LogInfo("Result Screen : present experience flow completed");
    }
};

}  // namespace

// Owners can therefore end a running fill just by resetting their pointer to the flow.
ShipProgressPanelFlow::~ShipProgressPanelFlow() {
    Stop();
}

void ShipProgressPanelFlow::BuildAndRun() {
    sequencer = game::services::FlowSequencer::Create(SequencerAlias);
    sequencer->SetLoggingEnabled(false);
    auto& prepare = sequencer->CreateState<PrepareState>("ship_info_progress_prepare_state", flowSettings);
    auto& present = sequencer->CreateState<PresentState>("ship_info_progress_present_state", flowSettings);
    auto& upgrade = sequencer->CreateState<UpgradeState>("ship_info_progress_upgrade_state", flowSettings);
    auto& final = sequencer->CreateState<FinalState>("ship_info_progress_final_state", flowSettings);
    // The predicates hold the shared settings and not the flow object, so they stay valid if the
    // sequencer outlives the flow.
    const std::shared_ptr<ShipProgressPanelFlowSettings> flow = flowSettings;
    // At the top level this is false even with experience left over, which is what ends the loop
    // there.
    const auto rewardToPresent = [flow] {
        return flow->currentExperience < flow->targetExperience &&
               flow->currentShipLevel < flow->maxShipLevel;
    };
    // Reaching the threshold exactly counts: a target of 600 with a threshold of 600 raises the
    // level, provided targetShipLevel is higher. The level is compared first, so a flow already at
    // its target level does not ask for a threshold.
    const auto levelUpToPresent = [flow] {
        return flow->currentShipLevel != flow->targetShipLevel &&
               flow->targetExperience >= flow->getExperienceByLevel(flow->currentShipLevel);
    };
    // The plain transition to final is the fallback when the predicate is false. A reward that
    // crosses one threshold runs prepare, present, upgrade, prepare, present, final; no reward
    // runs prepare, final.
    prepare.GoesTo(present, game::services::Predicate(rewardToPresent)).GoesTo(final);
    present.GoesTo(upgrade, game::services::Predicate(levelUpToPresent)).GoesTo(final);
    upgrade.GoesTo(prepare);
    sequencer->SetEntryState(prepare);
    sequencer->Run();
}

void ShipProgressPanelFlow::Stop() {
    if (sequencer) {
        // Moving the pointer out first leaves the member empty while exit handlers run, so a
        // nested Stop does nothing, and the local keeps the sequencer alive until its own Stop
        // returns.
        const auto stopped = std::move(sequencer);
        stopped->Stop();
    }
}

void ShipExperienceProgressPanel::Describe(engine::Schema<ShipExperienceProgressPanel>& schema) {
    schema.Field("shipNameLabel", &ShipExperienceProgressPanel::shipNameLabel)
        .Field("shipProgressPanelController", &ShipExperienceProgressPanel::shipProgressPanelController);
}

// The experience already includes the reward: a total of 900 with a reward of 400 fills from 500
// to 900. A reward larger than the total starts at 0. getTankLevel and getVehicleConfig are
// required, while the tested functions may be empty.
std::unique_ptr<ShipProgressPanelFlow> ShipExperienceProgressPanel::MakeFlow() const {
    auto flow = std::make_shared<ShipProgressPanelFlowSettings>();
    const int reward = settings.getTankRewardExperience ? settings.getTankRewardExperience() : 0;
    const int experience = settings.getTankExperience ? settings.getTankExperience() : 0;
    flow->currentExperience = std::max(experience - reward, 0);
    // This must be the level that belongs to the starting experience, because UpgradeState counts
    // up from it and FinalState demands that the count ends on targetShipLevel.
    flow->currentShipLevel = settings.getTankLevel();
    flow->targetExperience = experience;
    // Without the lookup the target is the starting level, so the flow fills the bar but raises no
    // level.
    flow->targetShipLevel = settings.getTankLevelByExperience ? settings.getTankLevelByExperience(experience)
                                                              : flow->currentShipLevel;
    flow->maxShipLevel = settings.getVehicleConfig().MaxLevel();
    flow->getExperienceByLevel = settings.getTankExperienceByLevel;
    flow->controller = shipProgressPanelController;
    return std::make_unique<ShipProgressPanelFlow>(std::move(flow));
}

void ShipExperienceProgressPanel::Initialize(const ShipProgressPanelSettings& panelSettings) {
    // The base call comes first because the lines below read the inherited settings. The flow is
    // built here but does not run until Configure.
    BaseShipProgressPanel::Initialize(panelSettings);
    shipProgressPanelController->Initialize(settings.particleSystemsManager);
    shipProgressPanelFlow = MakeFlow();
}

void ShipExperienceProgressPanel::Configure() {
    BaseShipProgressPanel::Configure();
    // OnHidden drops the flow, so a panel configured again after hiding gets a new one with a
    // fresh fill. A flow that has already finished keeps its end values and would only draw them.
    if (!shipProgressPanelFlow) {
        shipProgressPanelFlow = MakeFlow();
    }
    shipProgressPanelFlow->BuildAndRun();
}

void ShipExperienceProgressPanel::Refresh(const ShipProgressPanelSettings& panelSettings) {
    BaseShipProgressPanel::Refresh(panelSettings);
    // Ends the old fill before the controller is set up again, since its remaining steps still
    // draw the old ship's values.
    shipProgressPanelFlow.reset();
    shipProgressPanelController->Initialize(settings.particleSystemsManager);
    shipProgressPanelFlow = MakeFlow();
    shipProgressPanelFlow->BuildAndRun();
}

void ShipExperienceProgressPanel::OnHidden() {
    shipProgressPanelController->OnHidden();
    shipProgressPanelFlow.reset();
    BaseShipProgressPanel::OnHidden();
}

// tankRarity has no setter: it comes from the described field, stays None otherwise, and is not
// changed by SetInfo.
void TankInfoElement::Describe(engine::Schema<TankInfoElement>& schema) {
    schema.Field("tankRarity", &TankInfoElement::tankRarity)
        .Field("typedIcon", &TankInfoElement::typedIcon)
        .Field("tankName", &TankInfoElement::tankName);
}

void TankInfoElement::SetActive(bool value) {
    Object().SetActive(value);
}

// Needs both references set. The name is shown exactly as passed, with no translation done here.
void TankInfoElement::SetInfo(const engine::Asset<engine::Sprite>& icon,
                              const std::string& tankLocalizationName) {
    typedIcon->SetSprite(icon);
    tankName->SetText(tankLocalizationName);
}

}  // namespace gui::menus
