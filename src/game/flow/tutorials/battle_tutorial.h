#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "game/battle/level/common_level_content_controller.h"
#include "game/battle/vehicles/vehicle_contracts.h"
#include "game/battle/vehicles/vehicle_enums.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/battle/weapons/motion/motion.h"
#include "game/services/sequencer/sequencer_state.h"
#include "game/services/updater_service.h"
#include "game/tutorials/tutorial_errors.h"

namespace engine {
class ParticleSystem;
}

namespace game::vehicles {
class BaseAimTrajectory;
class BaseWeaponsInventory;
class VehicleController;
}  // namespace game::vehicles

namespace game::objects {
class BonusBoxManager;
}

namespace game::level {
class VehicleEntity;
}

namespace game::services {
class FlowSequencer;
class IUiManager;
}  // namespace game::services

namespace game::tutorials {

class ITutorialService;
class TutorialGameEvents;
struct GameTutorialPartConfig;
struct TutorialGameConfig;
class TutorialGameManager;
class TutorialUiElementBase;

// A trajectory view that the tutorial colours: right while the aim lies in the tolerance box, wrong
// otherwise.
class TutorialAimTrajectory final : public engine::Component {
public:
    static void Describe(engine::Schema<TutorialAimTrajectory>& schema);

    vehicles::BaseAimTrajectory& AimTrajectory() const { return *aimTrajectory; }
    bool IsCorrectTrajectory() const { return isCorrectTrajectory; }
    void SetCorrect(bool value);
    // Colours it without playing the effects.
    void ColourWrong();
    void Highlight();
    void StopHighlight();

private:
    engine::Ref<vehicles::BaseAimTrajectory> aimTrajectory;
    std::vector<engine::Ref<engine::ParticleSystem>> highlightEffects;
    engine::Gradient rightGradient;
    engine::Gradient wrongGradient;
    bool isCorrectTrajectory = false;
};

// The aim that the tutorial asks for, drawn from the vehicle's own place.
class TutorialAimSource final : public vehicles::IAimSource {
public:
    TutorialAimSource(engine::Vec2 aimVector, engine::Vec2 aimPositionCorrection,
                      engine::SceneObject& transform, vehicles::VehicleDirection direction);

    engine::Vec2 AimVector() const override { return aimVector; }
    void SetAimVector(engine::Vec2 value) override { aimVector = value; }
    engine::Vec3 AimStartPoint() const override;
    engine::SceneObject& SceneTransform() const override { return *transform; }
    vehicles::VehicleDirection Direction() const override { return direction; }
    void UpdateAim(engine::Vec2) override {}

private:
    engine::Vec2 aimVector;
    engine::Vec2 aimPositionCorrection;
    engine::Ref<engine::SceneObject> transform;
    vehicles::VehicleDirection direction;
};

// On the player's tutorial ship: it lets the ship sail only forward while the move step runs, and shows the
// reference arc that the aim step asks the player to match.
class TutorialTankController final : public engine::Component, public vehicles::IMoveDirectionDelegate {
public:
    // The reference arc drawn for one kind of trajectory view.
    struct TrajectoryByType {
        static void Describe(engine::Schema<TrajectoryByType>& schema);
        weapons::TrajectoryViewType type = weapons::TrajectoryViewType::None;
        engine::Ref<TutorialAimTrajectory> trajectory;
    };

    static void Describe(engine::Schema<TutorialTankController>& schema);

    // Returns the aim source that the player moves: the vehicle itself. Throws TutorialTankException when no
    // tutorial trajectory matches the selected weapon.
    vehicles::IAimSource& SetupTutorialAim(vehicles::IAimSource& tutorialAimSource);
    void DeinitializeTutorialAim();
    void HighlightReferenceTrajectory();
    bool IsCorrectTrajectory() const;
    void SetCorrectTrajectory(bool value);
    bool IsDirectionEnabled(float direction) override { return direction > 0; }
    vehicles::VehicleController& VehicleController() const { return *vehicleController; }

private:
    engine::Ref<vehicles::VehicleController> vehicleController;
    engine::Ref<TutorialAimTrajectory> referenceAimTrajectory;
    std::vector<TrajectoryByType> tutorialAimTrajectories;
    engine::Ref<TutorialAimTrajectory> currentTrajectory;
};

// What every step of the tutorial battle shares: its part of the record and the controls it shows, hides
// and highlights. A step whose part is missing or not shown closes inside its entry.
class TutorialGameFlowStateBase : public services::SequencerState {
public:
    // What the steps work with. The battle's level and the tutorial service own it all, and outlive the
    // steps.
    struct Dependencies {
        ITutorialService* tutorialService = nullptr;
        level::TeamManager* teamManager = nullptr;
        TutorialGameManager* tutorialGameManager = nullptr;
        const TutorialGameConfig* tutorialGameConfig = nullptr;
        TutorialGameEvents* tutorialGameEvents = nullptr;
        arena::LevelFlowEvents* levelFlowEvents = nullptr;
        objects::BonusBoxManager* bonusBoxManager = nullptr;  // The level's; it drops the move step's box.
    };

    static constexpr auto TutorialHintPopup = "Tutorial_Hint_Popup";

    void Initialize(const Dependencies& dependencies);
    bool ShouldShow() const;
    void OnEnter() override;
    void OnExit() override;
    virtual void Deinitialize() {}

protected:
    void Close() { CloseState(); }
    // The work of a shown step, after the common entry.
    virtual void EnterShown() {}
    // Its own clean-up, also for a step that was not shown.
    virtual void ExitOwn() {}
    const GameTutorialPartConfig* Part() const { return partConfig; }
    vehicles::VehicleController* ActingVehicle() const;

    Dependencies deps;

private:
    void ShowControls();
    void HighlightSelected();
    void HideAll(const std::vector<std::string>& aliases, bool stopAtUnregistered);
    void ShowAllControls();
    void HideAllControls();
    // Shows the step's animated hint under `alias`; its close ends the hint.
    void TryShowAnimatedPopup(const std::string& alias);
    void OnPopupClosed();
    void OnUiElementRegistered(const std::string& alias, TutorialUiElementBase& element);

    const GameTutorialPartConfig* partConfig = nullptr;
    bool wasShown = false;
};

// Waits for the player's first turn of the tutorial battle.
class WaitPlayerActionStartState final : public services::SequencerState {
public:
    void Initialize(arena::LevelFlowEvents& levelFlowEvents) { flowEvents = &levelFlowEvents; }
    void OnEnter() override;
    void OnExit() override;

private:
    void OnPlayerActionStarted(level::VehicleEntity* entity);
    void Close();

    arena::LevelFlowEvents* flowEvents = nullptr;  // The level's, which outlives the tutorial's flow.
};

// Drops a weapon box beside the player's ship, lets the ship sail only forward, and closes once the box's
// weapons are picked up.
class MoveState final : public TutorialGameFlowStateBase {
protected:
    void EnterShown() override;
    void ExitOwn() override;

private:
    engine::Ref<vehicles::VehicleController> vehicle;
};

// Closes once the player selects a weapon.
class SelectWeaponState final : public TutorialGameFlowStateBase {
protected:
    void EnterShown() override;
    void ExitOwn() override;

private:
    engine::Ref<vehicles::VehicleController> vehicle;
};

// Lets the player fire only while the aim matches the record's, and then fires exactly that aim.
class AimState final : public TutorialGameFlowStateBase, public services::IUpdatable {
public:
    void CustomUpdate(float deltaTime) override;

protected:
    void EnterShown() override;
    void ExitOwn() override;

private:
    void SetCorrect(bool value);

    engine::Ref<TutorialTankController> ownTutorialTankController;
    std::vector<engine::Ref<vehicles::VehicleController>> tutorialTankControllers;
    std::unique_ptr<TutorialAimSource> referenceAimsSource;
    bool isAimSetUp = false;
    bool isCorrectTrajectory = false;
};

// Waits for the shell to fly a while, pauses the game and asks for the tap that sets the weapon off.
class ActivateWeaponState final : public TutorialGameFlowStateBase {
protected:
    void EnterShown() override;
    void ExitOwn() override;

private:
    void OnDelayPassed();
    void OnTouchEnded();

    bool isActivated = false;
    bool isPaused = false;
};

// Rests until the level ends; after every completed shot the computer's whole column sinks.
class ForceCompleteTutorialState final : public services::SequencerState {
public:
    void Initialize(arena::LevelFlowEvents& levelFlowEvents, level::TeamManager& teams);
    void OnEnter() override;
    void OnExit() override;

private:
    void OnShootCompleted();

    arena::LevelFlowEvents* flowEvents = nullptr;
    level::TeamManager* teamManager = nullptr;
};

// Where the steps end: it does nothing until the level goes.
class IdleState final : public services::SequencerState {};

// The step machine "Tutorial Battle Flow": wait for the player's turn, move, pick the box's weapon, aim, set
// the weapon off, and end the battle.
class TutorialGameFlowBuilder {
public:
    TutorialGameFlowStateBase::Dependencies dependencies;

    void Build();
    void Run();
    void Deinitialize();

private:
    // Shared: it keeps itself alive while it runs.
    std::shared_ptr<services::FlowSequencer> sequencer;
    std::vector<TutorialGameFlowStateBase*> steps;
};

// Bends a tutorial battle so that the player cannot lose it, and runs its steps.
class TutorialGameManager final : public engine::Component, public vehicles::IDamageModifier {
public:
    static constexpr auto SettingsButtonAlias = "InGameSettingsButton";
    static constexpr const char* AllTutorialControls[] = {"AimJoystick", "MoveJoystick", "WeaponSlots",
                                                          "BoxWeaponSlots"};

    static void Describe(engine::Schema<TutorialGameManager>& schema);

    void Initialize(arena::LevelFlowEvents& levelFlowEvents, ITutorialService& tutorialService,
                    objects::BonusBoxManager* bonusBoxManager);
    void Deinitialize();
    weapons::DamageData ModifyDamage(const weapons::DamageData& damageData) override;

private:
    void OnUiElementRegistered(const std::string& alias, TutorialUiElementBase& element);
    void OnFirstShootCompleted();

    engine::Ref<level::TeamManager> teamManager;
    const TutorialGameConfig* tutorialGameConfig =
        nullptr;  // The service's, which lives as long as the game.
    TutorialGameEvents* tutorialGameEvents = nullptr;
    arena::LevelFlowEvents* levelFlowEvents = nullptr;
    ITutorialService* service = nullptr;
    std::unique_ptr<TutorialGameFlowBuilder> tutorialGameFlowBuilder;
    bool isDamageModifiedOnce = false;
};

// A common battle that also runs the tutorial, on a colour scheme of its own.
class TutorialLevelContentController final : public level::CommonLevelContentController {
public:
    static void Describe(engine::Schema<TutorialLevelContentController>& schema);

    void Initialize(arena::LevelFlowEvents& levelFlowEvents, engine::SceneObject& levelRoot,
                    const level::BaseLevelInitData& levelInitData) override;
    void Deinitialize() override;

protected:
    void LoadColorScheme(const std::string& colorSchemeId) override;

private:
    engine::Ref<TutorialGameManager> tutorialManager;
    std::string colorSchemeId;
};

}  // namespace game::tutorials
