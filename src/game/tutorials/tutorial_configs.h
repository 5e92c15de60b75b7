#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/schema_fwd.h"
#include "game/tutorials/tutorial_errors.h"

namespace game::tutorials {

// The aliases of the battle tutorial's steps.
namespace TutorialGameFlowStateNames {
inline constexpr auto MoveState = "move";
inline constexpr auto ActivateWeaponState = "activate_weapon";
inline constexpr auto AimState = "aim";
inline constexpr auto SelectWeaponState = "select_weapon";
}  // namespace TutorialGameFlowStateNames

// The clips of the pointing hand.
namespace TutorialHandAnimationType {
inline constexpr auto None = "none";
inline constexpr auto Swipe = "swipe";
inline constexpr auto Tap = "tap";
inline constexpr auto Aim = "tutorial_shoot_power_angle";
inline constexpr auto Move = "tutorial_tank_move_updated";
}  // namespace TutorialHandAnimationType

// How one step of a tutorial battle is shown. A step that the record leaves out, or does not show, passes.
struct GameTutorialPartConfig {
    static void Describe(engine::Schema<GameTutorialPartConfig>& schema);

    std::string stateId;
    std::string handAnimation = TutorialHandAnimationType::None;
    engine::Vec2 handPositionCorrection{};  // Layout units from the highlighted element.
    bool shouldShow = false;
    bool shouldLock = false;
    std::string hintAnimationPopup;   // A close-only popup shown before the step's controls; empty for none.
    std::string hintLocalizationKey;  // The hint popup's text; empty for none.
    std::vector<std::string> hiddenControls;
    std::string selectedControl;
};

// One tutorial battle: what the player must do, and how the battle bends so that he cannot lose it.
struct TutorialGameConfig {
    static void Describe(engine::Schema<TutorialGameConfig>& schema);

    int battleIndex = 0;  // The counted battles before this one.
    bool hideMenuButton = false;
    // The fraction (0 to 1) of the first opponent's maximum health that each of the player's hits deals.
    float damageOverridePercent = 0;
    // For the damage modifiers of either side, which nothing creates.
    int firstDamageOverridePercent = 0;
    int minPlayerHealthPoints = 0;
    // How far each component of the player's aim vector may lie from `aimVector` and still count as aimed,
    // in the aim vector's units, where a length of 1 is full power.
    float aimXAxisTolerance = 0;
    float aimYAxisTolerance = 0;
    std::string boxWeaponId;
    int boxWeaponLevel = 0;
    engine::Vec3 boxSpawnPositionOffset{};    // World units from the acting ship.
    engine::Vec2 aimVector{};                 // The aim to match; its length is the share of full power.
    engine::Vec2 aimPositionCorrection{};     // World units added to where that aim is drawn from.
    float delayBeforeWeaponActivate = 1.59f;  // Seconds of game time.
    // Added to each side's start place, as a share of the surface line's length.
    float playerStartPositionOffset = 0;
    float enemyStartPositionOffset = 0;
    float tutorialShotForceOverride = 0.7f;  // The share of full power at which the computer fires.
    std::string tutorialFirstShotWeapon;
    std::vector<GameTutorialPartConfig> parts;

    // The first part for that step, or none.
    const GameTutorialPartConfig* FindPart(const std::string& stateId) const;
};

// When the tutorial battles end and what they skip, counted in battles (see TutorialService).
struct TutorialGameConfigs {
    static void Describe(engine::Schema<TutorialGameConfigs>& schema);

    int tutorialGamesCount = 2;
    int gamesCountWithoutResult = 1;
    int continuousGamesCount = 2;
    int unskippableGamesCount = 2;
    std::vector<TutorialGameConfig> configs;
};

// The pointing hand of a screen tutorial's step: none without an animation.
struct HandSettings {
    static void Describe(engine::Schema<HandSettings>& schema);

    bool ShowHand() const {
        return !handAnimation.empty() && handAnimation != TutorialHandAnimationType::None;
    }

    std::string handAnimation;
    engine::Vec2 position{};
    bool isFlippedHorizontally = false;
};

// The text of a screen tutorial's step: none without a key, or with "-".
struct TextSettings {
    static void Describe(engine::Schema<TextSettings>& schema);

    bool ShowText() const { return !localizationKey.empty() && localizationKey != "-"; }

    std::string localizationKey;
    engine::Vec2 position{};
    float width = 500;  // Layout units.
};

// One step of a screen tutorial: the element it points at, and the hand and text beside it.
struct UiTutorialPartConfig {
    static void Describe(engine::Schema<UiTutorialPartConfig>& schema);

    std::string id;
    std::string uiElementAlias;
    bool shouldLock = false;
    bool isImportant = true;
    bool isInstantiating = false;
    HandSettings handSettings;
    TextSettings textSettings;
};

// A named screen tutorial: its steps, remembered as completed one by one.
struct UiTutorialSequenceConfig {
    static void Describe(engine::Schema<UiTutorialSequenceConfig>& schema);

    // The ids of the parts that must be completed for the sequence to count as complete, in list order.
    std::vector<std::string> ImportantPartIds() const;
    // Throws UiTutorialException.
    const UiTutorialPartConfig& GetPartById(const std::string& partId) const;

    std::string id;
    int isEnabledAfterBattle = 0;  // The first battle number that may show it.
    std::vector<UiTutorialPartConfig> parts;
};

// Every screen tutorial, by id; the tutorial service holds it as an asset.
struct UiTutorialsStorage {
    static void Describe(engine::Schema<UiTutorialsStorage>& schema);

    // The first sequence of the id. Throws UiTutorialException for an unknown id.
    const UiTutorialSequenceConfig& Get(const std::string& sequenceId) const;
    // Throws UiTutorialException when there is none.
    const UiTutorialSequenceConfig& LastConfig() const;

    std::vector<UiTutorialSequenceConfig> configs;
};

}  // namespace game::tutorials
