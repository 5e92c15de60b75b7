#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_item.h"
#include "game/services/updater_service.h"
#include "game/services/util/min_max.h"

namespace engine {
class Button;
class Camera;
class Image;
class RectTransform;
class Slider;
struct Sprite;
class Text;
}  // namespace engine

namespace game::level {
class RandomInsanityData;
}

namespace game::meta {
class ITanksService;
class IWeaponsService;
class UpdatableTimer;
}  // namespace game::meta

namespace game::media {
class ILocalizationService;
}  // namespace game::media

namespace game::meta {
class TankConfig;
}

namespace gui::random_insanity {

class RandomInsanityWeaponSelectionFlowController;

// clang-format off
// A draft screen or flow set up wrongly: too few slots, a missing timer, a choice without its cells.
struct RandomInsanityScreenException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// What the draft screen drafts from and whom it tells it is done; the drafting state fills it.
struct RandomInsanityWeaponSelectionScreenSettings {
    // The sequence's draft, shared with it and the flows, which pick from it.
    std::shared_ptr<game::level::RandomInsanityData> randomInsanityData;
    engine::Action<> onClose;
    engine::Ref<game::meta::IWeaponsService> weaponsService;
    engine::Ref<game::meta::ITanksService> tanksService;
    engine::Ref<game::media::ILocalizationService> localizationService;  // Without it, names are the keys.
    engine::Ref<game::services::IUpdaterService> updaterService;
    engine::Ref<game::media::IParticleSystemsManager> particleSystemsManager;
    engine::Ref<engine::Camera> uiCamera;
};

// One weapon of the pool: its icon, the icon of the ship that carries it (or of a supply box) and its name.
class RandomInsanityWeaponCell final : public engine::Component {
public:
    static constexpr float AnimationSeconds = 0.25F;

    static void Describe(engine::Schema<RandomInsanityWeaponCell>& schema);

    engine::Event<RandomInsanityWeaponCell&> OnSelected;

    const std::string& WeaponId() const { return weaponId; }
    const engine::Asset<engine::Sprite>& Icon() const { return iconSprite; }

    void SetData(std::string weaponId, engine::Asset<engine::Sprite> iconSprite,
                 engine::Asset<engine::Sprite> sourceSprite, const std::string& nameString);
    void SetInteractable(bool value);
    // Grows in; shrinks away; pops and fades as it is taken. The last two end its interactivity.
    void PlayShow();
    void PlayHide();
    void PlayChoose();
    // Between these, a tap raises OnSelected.
    void OnShow();
    void OnHidden();
    engine::Vec2 WeaponImageWorldPosition() const;

private:
    void HandleClick();

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> sourceIcon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Button> button;
    std::string weaponId;
    engine::Asset<engine::Sprite> iconSprite;
};

// Where one pick of a selection lands: the player's with its icon, the computer's hidden.
class RandomInsanitySelectedSlot final : public engine::Component {
public:
    static void Describe(engine::Schema<RandomInsanitySelectedSlot>& schema);

    void SetPlayerSelected(const engine::Asset<engine::Sprite>& icon);
    void SetEnemySelected();

private:
    void Pop();

    engine::Ref<engine::Image> weaponIcon;
    engine::Ref<engine::SceneObject> enemyMark;  // Shown for the computer's pick, in place of its weapon.
};

// The slots that the draft's picks land in, two lists for each side, and the anchor that cells wait under
// until they are shown.
class RandomInsanitySelectedSlotsContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<RandomInsanitySelectedSlotsContainer>& schema);

    engine::SceneObject& HiddenAnchor() const { return *hiddenAnchor; }
    // The slot of the selection, counting from 1. Throw RandomInsanityScreenException past the lists.
    RandomInsanitySelectedSlot& GetPlayerLeftSelectedSlot(int selectionCount) const;
    RandomInsanitySelectedSlot& GetPlayerRightSelectedSlot(int selectionCount) const;
    RandomInsanitySelectedSlot& GetEnemyLeftSelectedSlot(int selectionCount) const;
    RandomInsanitySelectedSlot& GetEnemyRightSelectedSlot(int selectionCount) const;

private:
    static RandomInsanitySelectedSlot& GetSlot(
        const std::vector<engine::Ref<RandomInsanitySelectedSlot>>& slots, int selectionCount);

    engine::Ref<engine::SceneObject> hiddenAnchor;
    std::vector<engine::Ref<RandomInsanitySelectedSlot>> playerLeftSelectedSlots;
    std::vector<engine::Ref<RandomInsanitySelectedSlot>> playerRightSelectedSlots;
    std::vector<engine::Ref<RandomInsanitySelectedSlot>> enemyLeftSelectedSlots;
    std::vector<engine::Ref<RandomInsanitySelectedSlot>> enemyRightSelectedSlots;
};

// A weapon's icon on its way from a cell to a slot.
class RandomInsanityFlyingCell final : public engine::Component {
public:
    static void Describe(engine::Schema<RandomInsanityFlyingCell>& schema);

    engine::Event<RandomInsanityFlyingCell&> OnFlyingAnimationComplete;

    void Initialize(engine::Asset<engine::Sprite> weaponSprite, engine::Vec2 startPosition,
                    engine::Vec2 endAnchoredPosition,
                    game::media::IParticleSystemsManager* particleSystemsManager);
    void PlayFlyAnimation(engine::Action<> onAnimationCompleteCallback);
    void SpawnEffect();
    void DestroyCell();

private:
    void HandleComplete();

    engine::Ref<engine::Image> weaponIcon;
    engine::Ref<engine::SceneObject> effectRoot;
    engine::Template<game::media::ParticleSystemWrapper> effectPrefab;
    float flightSeconds = 0.45F;  // Seconds of game time.
    engine::Vec2 startPosition;
    engine::Vec2 endPosition;
    engine::Action<> onAnimationCompleteCallback;
    game::media::IParticleSystemsManager* particleSystemsManager =
        nullptr;  // A service; none plays no effect.
    game::media::EffectHandle createdEffect;
};

// Flies each pick from its cell to its slot and destroys the flight when it lands. It owns the flights
// under way; Clear ends them all.
class RandomInsanityFlyingCellsController final : public engine::Component {
public:
    static void Describe(engine::Schema<RandomInsanityFlyingCellsController>& schema);

    void Initialize(engine::Camera& uiCamera, game::media::IParticleSystemsManager* particleSystemsManager);
    RandomInsanityFlyingCell& PlayFlyAnimation(const RandomInsanityWeaponCell& weaponCell,
                                               const RandomInsanitySelectedSlot& selectedSlot,
                                               engine::Action<> onAnimationCompleteCallback);
    // Every flight still under way ends without its callback.
    void Clear();

private:
    engine::Vec2 ToRootPoint(engine::Vec2 world) const;

    engine::Template<RandomInsanityFlyingCell> flyingCellPrefab;
    engine::Ref<engine::RectTransform> flyingCellsRoot;
    std::vector<engine::Ref<RandomInsanityFlyingCell>> createdFlyingCells;
    engine::Ref<engine::Camera> uiCamera;
    game::media::IParticleSystemsManager* particleSystemsManager =
        nullptr;  // A service; none plays no effect.
};

// The draft's countdown, a wall-clock timer that stops itself through the updater.
class RandomInsanitySelectionTimerController final : public engine::Owner {
public:
    static constexpr auto SelectionTimerId = "random_insanity_selection_timer";

    RandomInsanitySelectionTimerController();
    ~RandomInsanitySelectionTimerController() override;

    engine::Event<> OnExpired;

    const std::shared_ptr<game::meta::UpdatableTimer>& SelectionTimer() const { return selectionTimer; }
    void Initialize(int seconds);
    void Deinitialize();
    bool IsExpired() const { return expired; }

private:
    std::shared_ptr<game::meta::UpdatableTimer> selectionTimer;  // Shared with the timer's presenter.
    bool expired = false;
};

// Shows the time left as "m:ss" and as a bar that empties.
class RandomInsanitySelectionTimerPresenter final : public engine::Component,
                                                    public game::services::IUpdatable {
public:
    static void Describe(engine::Schema<RandomInsanitySelectionTimerPresenter>& schema);

    void Initialize(game::services::IUpdaterService& updaterService,
                    std::shared_ptr<game::meta::UpdatableTimer> selectionTimer);
    void OnShown();
    void OnHidden();
    void CustomUpdate(float deltaTime) override;
    static std::string FormatRemaining(int totalSeconds);

private:
    engine::Ref<engine::Text> timerLabel;
    engine::Ref<engine::Slider> timerBar;
    game::services::IUpdaterService* updaterService = nullptr;   // A service, which outlives the screen.
    std::shared_ptr<game::meta::UpdatableTimer> selectionTimer;  // Owned with the selection controller.
    bool isRegistered = false;
};

// "Random_Insanity_Weapon_Selection_Screen": selection by selection the player takes one of two weapons for
// the own ship and gives the other to the opponent, while the computer does the same, unseen, with a pair of
// its own. When the countdown runs out, what is left is drafted at random.
class RandomInsanityWeaponSelectionScreen final
    : public game::services::UiItem<RandomInsanityWeaponSelectionScreenSettings> {
public:
    static void Describe(engine::Schema<RandomInsanityWeaponSelectionScreen>& schema);

    RandomInsanityWeaponSelectionScreen();
    ~RandomInsanityWeaponSelectionScreen() override;

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<RandomInsanityWeaponSelectionScreenSettings>& settings) override;

    // For tests and tools: the cell of a weapon of the pool, and the flows.
    RandomInsanityWeaponCell* TryGetCell(const std::string& weaponId) const;
    RandomInsanityWeaponSelectionFlowController* FlowController() const { return flowController.get(); }
    RandomInsanitySelectionTimerController* TimerController() const { return timerController.get(); }

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    // The weapons' icons, in the pool's order; their names go to weaponNames.
    std::vector<engine::Asset<engine::Sprite>> LoadWeaponAssets(const std::vector<std::string>& pool);
    // A weapon's source: the first garage ship that carries it, else a supply box.
    engine::Asset<engine::Sprite> SourceIconOf(
        const std::vector<engine::Asset<game::meta::TankConfig>>& tanks, const std::string& weaponId);
    // Throws RandomInsanityScreenException for a weapon that the pool offers twice.
    void CreateCells(const std::vector<std::string>& pool,
                     const std::vector<engine::Asset<engine::Sprite>>& icons);
    void StartCountdown();
    // Builds and starts both sides' flows; the first pair of cells shows at once.
    void StartDraft();
    void HandleTimerExpired();
    void HandleComplete();

    engine::Ref<engine::RectTransform> selectableCellAnchorA;
    engine::Ref<engine::RectTransform> selectableCellAnchorB;
    engine::Ref<RandomInsanitySelectionTimerPresenter> timerPresenter;
    engine::Template<RandomInsanityWeaponCell> selectableCellPrefab;
    engine::Ref<RandomInsanitySelectedSlotsContainer> slotsContainer;
    engine::Ref<RandomInsanityFlyingCellsController> flyingCellsController;
    engine::Asset<engine::Sprite> boxSprite;
    int selectionDuration = 30;                                     // Seconds.
    float completeSelectionDelay = 0.6F;                            // Seconds.
    game::services::MinMaxFloat aiSelectionDelayRange{0.6F, 1.4F};  // Seconds.

    // The screen's own copies of the links it loads through, one per weapon of the pool and one per weapon
    // that a ship carries, so that hiding lets go of what it loaded and the catalogues keep nothing.
    std::vector<game::services::AssetLink> weaponGuiAssetsReferences;
    std::map<std::string, game::services::AssetLink> weaponTankAssetsReferences;
    std::map<std::string, engine::Ref<RandomInsanityWeaponCell>> createdWeaponCells;
    std::vector<std::string> weaponNames;
    std::unique_ptr<RandomInsanitySelectionTimerController> timerController;
    std::unique_ptr<RandomInsanityWeaponSelectionFlowController> flowController;
};

}  // namespace gui::random_insanity
