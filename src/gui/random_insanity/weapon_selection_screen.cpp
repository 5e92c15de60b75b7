/*
 * Builds a timed weapon draft on one screen and takes it down again. The pool of weapon ids
 * becomes a map of cells, and the flow controller works on that map by reference, together with
 * the slots, the anchors and the flying icons. Picks reach the slots as icons flying in the local
 * space of a common root. A countdown runs beside the draft, and its expiry asks the flow
 * controller to finish. The controller's completion call ends in the settings' `onClose`.
 * Initialize must come before OnShow, and OnHidden stops the flows before it gives up the cells
 * they refer to.
 */
#include "gui/random_insanity/weapon_selection_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/level/random_insanity/random_insanity_data.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/configs/weapon_config.h"
#include "game/media/localization_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/timers/timer.h"
#include "game/services/object_creator.h"
#include "gui/helpers/gui_helper.h"
#include "gui/random_insanity/weapon_selection_flows.h"

namespace gui::random_insanity {

// The strings are separate from the member names, so renaming a member leaves the schema's name as
// it was until the string is changed too.
void RandomInsanityWeaponCell::Describe(engine::Schema<RandomInsanityWeaponCell>& schema) {
    schema.Field("icon", &RandomInsanityWeaponCell::icon)
        .Field("sourceIcon", &RandomInsanityWeaponCell::sourceIcon)
        .Field("nameText", &RandomInsanityWeaponCell::nameText)
        .Field("button", &RandomInsanityWeaponCell::button);
}

void RandomInsanityWeaponCell::SetData(std::string id, engine::Asset<engine::Sprite> iconAsset,
                                       engine::Asset<engine::Sprite> sourceSprite,
                                       const std::string& nameString) {
    weaponId = std::move(id);
    iconSprite = std::move(iconAsset);
    icon->SetSprite(iconSprite);
    // The sprite is tested before the next line moves it away; after the move the test would no
    // longer tell whether there was one. A cell without a source sprite hides that icon.
    sourceIcon->Object().SetActive(static_cast<bool>(sourceSprite));
    sourceIcon->SetSprite(std::move(sourceSprite));
    nameText->SetText(nameString);
}

void RandomInsanityWeaponCell::SetInteractable(bool value) {
    button->SetInteractable(value);
}

// Kills the running tween first, because a PlayChoose still under way would go on shrinking the
// cell and then deactivate it. The scale is set to zero at once so that the cell does not flash at
// its old size before the first step. OutBack carries the progress a little past 1 before it
// settles there, which gives the cell a slight swell. Clicks are not turned on here; that takes a
// SetInteractable call.
void RandomInsanityWeaponCell::PlayShow() {
    engine::KillTweens(this);
    Object().SetActive(true);
    Object().SetLocalScale({0, 0});
    engine::TweenProgress(this, AnimationSeconds, {this, [this](float t) { Object().SetLocalScale({t, t}); }})
        .SetEase(engine::Ease::OutBack)
        .SetId(this);
}

// Hides at once, with no animation. The scale stays as the killed tween left it, which does no
// harm to a later PlayShow, since that starts from zero.
void RandomInsanityWeaponCell::PlayHide() {
    SetInteractable(false);
    engine::KillTweens(this);
    Object().SetActive(false);
}

// The chosen cell shrinks away: at t = 0.25 its scale is 0.75, at t = 1 it is 0 and the object is
// switched off. Clicks are refused from the start, so a second tap during the animation does not
// pick again. The cell is left at scale 0, which the screen's OnHidden puts back to 1 before
// pooling it.
void RandomInsanityWeaponCell::PlayChoose() {
    SetInteractable(false);
    engine::KillTweens(this);
    engine::TweenProgress(this, AnimationSeconds,
                          {this,
                           [this](float t) {
                               const float scale = 1 - t;
                               Object().SetLocalScale({scale, scale});
                           }})
        .OnComplete({this, [this] { Object().SetActive(false); }})
        .SetId(this);
}

// Paired with OnHidden: cells are pooled and shown again, and without the removal there a later
// show would add a second handler, so one click would raise OnSelected twice.
void RandomInsanityWeaponCell::OnShow() {
    button->OnClick.Add(this, &RandomInsanityWeaponCell::HandleClick);
}

void RandomInsanityWeaponCell::OnHidden() {
    button->OnClick.RemoveAll(this);
}

void RandomInsanityWeaponCell::HandleClick() {
    OnSelected.Raise(*this);
}

// Takes the icon's place rather than the cell's, so that a flight starts exactly where the
// weapon's picture is seen.
engine::Vec2 RandomInsanityWeaponCell::WeaponImageWorldPosition() const {
    return icon->Object().Position2();
}

void RandomInsanitySelectedSlot::Describe(engine::Schema<RandomInsanitySelectedSlot>& schema) {
    schema.Field("weaponIcon", &RandomInsanitySelectedSlot::weaponIcon)
        .Field("enemyMark", &RandomInsanitySelectedSlot::enemyMark);
}

void RandomInsanitySelectedSlot::SetPlayerSelected(const engine::Asset<engine::Sprite>& icon) {
    weaponIcon->SetSprite(icon);
    weaponIcon->Object().SetActive(true);
    Pop();
}

// Turns on a mark and sets no icon, so the slot shows that the enemy has picked but not which
// weapon.
void RandomInsanitySelectedSlot::SetEnemySelected() {
    helpers::SetActiveIfPresent(enemyMark, true);
    Pop();
}

// A half sine wave takes the scale from 1 to 1.25 at t = 0.5 and back to 1 at the end. The scale
// is computed afresh from t, not multiplied onto the current one, so a pop that interrupts another
// does not add up.
void RandomInsanitySelectedSlot::Pop() {
    engine::KillTweens(this);
    engine::TweenProgress(this, 0.3F,
                          {this,
                           [this](float t) {
                               const float scale = 1 + 0.25F * std::sin(t * engine::Pi);
                               Object().SetLocalScale({scale, scale});
                           }})
        .SetId(this);
}

void RandomInsanitySelectedSlotsContainer::Describe(
    engine::Schema<RandomInsanitySelectedSlotsContainer>& schema) {
    using C = RandomInsanitySelectedSlotsContainer;
    schema.Field("hiddenAnchor", &C::hiddenAnchor)
        .Field("playerLeftSelectedSlots", &C::playerLeftSelectedSlots)
        .Field("playerRightSelectedSlots", &C::playerRightSelectedSlots)
        .Field("enemyLeftSelectedSlots", &C::enemyLeftSelectedSlots)
        .Field("enemyRightSelectedSlots", &C::enemyRightSelectedSlots);
}

// Selections count from one, the list from zero: selection 1 gives slot 0. With three slots,
// selection 4 gives index 3 and throws by selection; selection 0 gives index -1 and throws by
// index, as does an entry left empty.
RandomInsanitySelectedSlot& RandomInsanitySelectedSlotsContainer::GetSlot(
    const std::vector<engine::Ref<RandomInsanitySelectedSlot>>& slots, int selectionCount) {
    const int index = selectionCount - 1;
    // The cast keeps the comparison signed. Against the unsigned size, -1 would turn into a huge
    // number and be reported as too many selections.
    if (index >= static_cast<int>(slots.size())) {
        throw RandomInsanityScreenException("Has no slots by selection " + std::to_string(selectionCount));
    }
    if (index < 0 || !slots[index]) {
        throw RandomInsanityScreenException("Has no slots by index " + std::to_string(index));
    }
    return *slots[index];
}

RandomInsanitySelectedSlot& RandomInsanitySelectedSlotsContainer::GetPlayerLeftSelectedSlot(int count) const {
    return GetSlot(playerLeftSelectedSlots, count);
}

RandomInsanitySelectedSlot& RandomInsanitySelectedSlotsContainer::GetPlayerRightSelectedSlot(
    int count) const {
    return GetSlot(playerRightSelectedSlots, count);
}

RandomInsanitySelectedSlot& RandomInsanitySelectedSlotsContainer::GetEnemyLeftSelectedSlot(int count) const {
    return GetSlot(enemyLeftSelectedSlots, count);
}

RandomInsanitySelectedSlot& RandomInsanitySelectedSlotsContainer::GetEnemyRightSelectedSlot(int count) const {
    return GetSlot(enemyRightSelectedSlots, count);
}

void RandomInsanityFlyingCell::Describe(engine::Schema<RandomInsanityFlyingCell>& schema) {
    schema.Field("weaponIcon", &RandomInsanityFlyingCell::weaponIcon)
        .Field("effectRoot", &RandomInsanityFlyingCell::effectRoot)
        .Field("effectPrefab", &RandomInsanityFlyingCell::effectPrefab)
        .Field("flightSeconds", &RandomInsanityFlyingCell::flightSeconds);
}

// Both points must be in the local space of the cell's parent, as the controller's ToRootPoint
// gives them, not in world space. The particle manager may be null; the cell then flies without an
// effect.
void RandomInsanityFlyingCell::Initialize(engine::Asset<engine::Sprite> weaponSprite, engine::Vec2 start,
                                          engine::Vec2 endAnchoredPosition,
                                          game::media::IParticleSystemsManager* particles) {
    weaponIcon->SetSprite(std::move(weaponSprite));
    startPosition = start;
    endPosition = endAnchoredPosition;
    particleSystemsManager = particles;
    Object().GetComponent<engine::RectTransform>()->SetAnchoredPosition(startPosition);
}

void RandomInsanityFlyingCell::PlayFlyAnimation(engine::Action<> callback) {
    onAnimationCompleteCallback = std::move(callback);
    engine::RectTransform* rect = Object().GetComponent<engine::RectTransform>();
    // An arc over the straight line, the icon shrinking a little as it lands.
    engine::TweenProgress(this, flightSeconds,
                          {this,
                           [this, rect](float t) {
                               // From (0, 0) to (200, 100), halfway gives (100, 50) on the line,
                               // raised by 120 to (100, 170), at scale 0.85. The sine is zero at
                               // both ends, so the flight starts and lands exactly on its points,
                               // at scale 0.7 on landing.
                               const engine::Vec2 line = engine::LerpUnclamped(startPosition, endPosition, t);
                               rect->SetAnchoredPosition({line.x, line.y + 120 * std::sin(t * engine::Pi)});
                               const float scale = 1 - 0.3F * t;
                               Object().SetLocalScale({scale, scale});
                           }})
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete({this, [this] { HandleComplete(); }})
        .SetId(this);
}

// The callback runs before the event, because the controller's listener destroys the cell. Whoever
// asked for the flight therefore hears of the landing while the cell still stands.
void RandomInsanityFlyingCell::HandleComplete() {
    // Taken out of the member first, so that it runs at most once and stays alive while it runs,
    // even if the call leads to DestroyCell, which empties the member.
    engine::Action<> callback = std::move(onAnimationCompleteCallback);
    onAnimationCompleteCallback = {};
    if (callback) {
        callback();
    }
    OnFlyingAnimationComplete.Raise(*this);
}

void RandomInsanityFlyingCell::SpawnEffect() {
    if (particleSystemsManager && effectPrefab) {
        // Without an effect root the effect hangs on the cell itself. The handle is kept for
        // DestroyCell, which has the manager kill the effect.
        createdEffect =
            particleSystemsManager->Spawn(effectPrefab, effectRoot ? effectRoot.Get() : &Object());
    }
}

// Ends the cell at any stage of its flight. The callback is dropped without being run, so a flight
// cut short does not report a landing, and OnFlyingAnimationComplete is not raised either.
void RandomInsanityFlyingCell::DestroyCell() {
    engine::KillTweens(this);
    onAnimationCompleteCallback = {};
    if (particleSystemsManager && createdEffect) {
        particleSystemsManager->Kill(createdEffect);
    }
    Object().Destroy();
}

void RandomInsanityFlyingCellsController::Describe(
    engine::Schema<RandomInsanityFlyingCellsController>& schema) {
    schema.Field("flyingCellPrefab", &RandomInsanityFlyingCellsController::flyingCellPrefab)
        .Field("flyingCellsRoot", &RandomInsanityFlyingCellsController::flyingCellsRoot);
}

void RandomInsanityFlyingCellsController::Initialize(engine::Camera& camera,
                                                     game::media::IParticleSystemsManager* particles) {
    uiCamera = camera;
    particleSystemsManager = particles;
    createdFlyingCells.clear();
}

// Goes from world to screen through the UI camera, then from screen into the root's local space,
// so that cells and slots under different parents can be compared. It needs the camera, so it
// works only between Initialize and Clear.
engine::Vec2 RandomInsanityFlyingCellsController::ToRootPoint(engine::Vec2 world) const {
    return flyingCellsRoot->ScreenToLocal(uiCamera->WorldToScreenPoint(world));
}

// Sends a copy of the weapon's icon from the cell to the slot. The controller keeps track of the
// flying cell and destroys it on landing or in Clear, so a caller must not hold on to the returned
// reference beyond that.
RandomInsanityFlyingCell& RandomInsanityFlyingCellsController::PlayFlyAnimation(
    const RandomInsanityWeaponCell& weaponCell, const RandomInsanitySelectedSlot& selectedSlot,
    engine::Action<> onAnimationCompleteCallback) {
    const engine::Vec2 start = ToRootPoint(weaponCell.WeaponImageWorldPosition());
    const engine::Vec2 end = ToRootPoint(selectedSlot.Object().Position2());
    RandomInsanityFlyingCell& cell = flyingCellPrefab.Instantiate(&flyingCellsRoot->Object());
    cell.OnFlyingAnimationComplete.Add(this, [this](RandomInsanityFlyingCell& done) {
        // Taken off the list before it is destroyed, so that a later Clear does not destroy it a
        // second time.
        std::erase_if(createdFlyingCells, [&](const auto& ref) { return ref.Get() == &done; });
        done.DestroyCell();
    });
    cell.Initialize(weaponCell.Icon(), start, end, particleSystemsManager);
    // Listed before the flight starts, so that the completion listener finds an entry to remove
    // however soon the flight ends.
    createdFlyingCells.emplace_back(cell);
    cell.PlayFlyAnimation(std::move(onAnimationCompleteCallback));
    return cell;
}

// Cuts short the flights still under way. DestroyCell raises no completion event, so the listener
// that erases from this list does not run during the loop, which would otherwise invalidate it.
void RandomInsanityFlyingCellsController::Clear() {
    for (const auto& cell : createdFlyingCells) {
        if (cell) {
            cell->DestroyCell();
        }
    }
    createdFlyingCells.clear();
    uiCamera = {};
    particleSystemsManager = nullptr;
}

// The timer is shared because the presenter holds it as well; it stays valid there after this
// controller is gone.
RandomInsanitySelectionTimerController::RandomInsanitySelectionTimerController()
    : selectionTimer(std::make_shared<game::meta::UpdatableTimer>(SelectionTimerId)) {}

RandomInsanitySelectionTimerController::~RandomInsanitySelectionTimerController() {
    Deinitialize();
}

// Can be called again to restart the countdown. The old handler is removed before Stop, so nothing
// raised while stopping can count as an expiry of the new run.
void RandomInsanitySelectionTimerController::Initialize(int seconds) {
    selectionTimer->OnEnded.RemoveAll(this);
    selectionTimer->Stop();
    selectionTimer->StartSeconds(seconds);
    expired = false;
    selectionTimer->OnEnded.Add(this, [this] {
        // Set before the event is raised and kept afterwards, so that one who subscribes too late
        // to hear the event can still learn of it from the flag.
        expired = true;
        OnExpired.Raise();
    });
}

// Must stand being called twice: the screen calls it on hiding, and the destructor calls it again
// right after.
void RandomInsanitySelectionTimerController::Deinitialize() {
    selectionTimer->OnEnded.RemoveAll(this);
    selectionTimer->Stop();
}

void RandomInsanitySelectionTimerPresenter::Describe(
    engine::Schema<RandomInsanitySelectionTimerPresenter>& schema) {
    schema.Field("timerLabel", &RandomInsanitySelectionTimerPresenter::timerLabel)
        .Field("timerBar", &RandomInsanitySelectionTimerPresenter::timerBar);
}

void RandomInsanitySelectionTimerPresenter::Initialize(game::services::IUpdaterService& updater,
                                                       std::shared_ptr<game::meta::UpdatableTimer> timer) {
    updaterService = &updater;
    selectionTimer = std::move(timer);
}

// The flag keeps a repeated show from registering twice. The direct update fills in the label and
// bar at once instead of leaving old values until the updater's next call; it throws if Initialize
// has not given a timer.
void RandomInsanitySelectionTimerPresenter::OnShown() {
    if (updaterService && !isRegistered) {
        updaterService->Register(this);
        isRegistered = true;
    }
    CustomUpdate(0);
}

void RandomInsanitySelectionTimerPresenter::OnHidden() {
    if (updaterService && isRegistered) {
        updaterService->Unregister(this);
        isRegistered = false;
    }
}

// Negative input counts as zero. 65 seconds give "1:05", 5 give "0:05", and 3725 give 62 minutes,
// shown as "2:05".
std::string RandomInsanitySelectionTimerPresenter::FormatRemaining(int totalSeconds) {
    const int seconds = std::max(totalSeconds, 0);
    const int rest = seconds % 60;
    // Minutes within the hour: the hours are not shown.
    return std::to_string(seconds / 60 % 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void RandomInsanitySelectionTimerPresenter::CustomUpdate(float /*deltaTime*/) {
    if (!selectionTimer) {
        throw RandomInsanityScreenException("Timer is null");
    }
    // Once the timer has stopped, the label and bar keep what was last written to them.
    if (!selectionTimer->IsTimerWorking()) {
        return;
    }
    const double remaining = selectionTimer->RemainingTime().TotalSeconds();
    // Rounded up, so 0.2 seconds left still reads "0:01" and a running countdown does not show
    // "0:00" early; 59.4 seconds read "1:00".
    timerLabel->SetText(FormatRemaining(engine::CeilToInt(remaining)));
    timerBar->SetValueWithoutNotify(selectionTimer->RemainingTimePercentage());
}

void RandomInsanityWeaponSelectionScreen::Describe(
    engine::Schema<RandomInsanityWeaponSelectionScreen>& schema) {
    using S = RandomInsanityWeaponSelectionScreen;
    schema.Base<game::services::UiBaseItem>()
        .Field("selectableCellAnchorA", &S::selectableCellAnchorA)
        .Field("selectableCellAnchorB", &S::selectableCellAnchorB)
        .Field("timerPresenter", &S::timerPresenter)
        .Field("selectableCellPrefab", &S::selectableCellPrefab)
        .Field("slotsContainer", &S::slotsContainer)
        .Field("flyingCellsController", &S::flyingCellsController)
        .Field("boxSprite", &S::boxSprite)
        .Field("selectionDuration", &S::selectionDuration)
        .Field("completeSelectionDelay", &S::completeSelectionDelay)
        .Field("aiSelectionDelayRange", &S::aiSelectionDelayRange);
}

// Defined here, where the flow controller's type is complete, since a unique_ptr can destroy only
// a complete type.
RandomInsanityWeaponSelectionScreen::RandomInsanityWeaponSelectionScreen() = default;
RandomInsanityWeaponSelectionScreen::~RandomInsanityWeaponSelectionScreen() = default;

// The order matters. The base stores the settings that ItemSettings reads, the flows look weapons
// up among the cells, and a pick may start a flight, which needs the camera. The countdown and the
// drafts start here, not when the screen is shown.
void RandomInsanityWeaponSelectionScreen::Initialize(
    const std::string& itemAlias,
    const std::shared_ptr<RandomInsanityWeaponSelectionScreenSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    const std::vector<std::string>& pool = ItemSettings().randomInsanityData->AvailableWeapons();
    CreateCells(pool, LoadWeaponAssets(pool));
    flyingCellsController->Initialize(*ItemSettings().uiCamera, ItemSettings().particleSystemsManager.Get());
    StartCountdown();
    StartDraft();
}

// Returns the icons and fills `weaponNames` in the order of the configs. CreateCells matches both
// to the pool by index, so GetConfigs has to give one config for each id, in the pool's order.
std::vector<engine::Asset<engine::Sprite>> RandomInsanityWeaponSelectionScreen::LoadWeaponAssets(
    const std::vector<std::string>& pool) {
    const RandomInsanityWeaponSelectionScreenSettings& use = ItemSettings();
    std::vector<engine::Asset<engine::Sprite>> icons;
    weaponNames.clear();
    weaponGuiAssetsReferences.clear();
    for (const auto& config : use.weaponsService->GetConfigs(pool)) {
        // The reference is used only within this turn of the loop, before the next emplace_back
        // can move the stored links.
        const game::services::AssetLink& link = weaponGuiAssetsReferences.emplace_back(config->guiAssetsLink);
        icons.push_back(link.GetAsset<game::content::WeaponGuiAssets>()->weaponIcon);
        const game::media::ILocalizationService* localization = use.localizationService.Get();
        // Without a localization service the key itself serves as the name.
        weaponNames.push_back(localization ? localization->GetTextForKey(config->nameLocalizationKey)
                                           : config->nameLocalizationKey);
    }
    return icons;
}

// The first tank in the list that carries the weapon gives its icon; a weapon that no tank carries
// gets the box sprite. The link is stored under the weapon's id, so two weapons of the same tank
// have an entry each.
engine::Asset<engine::Sprite> RandomInsanityWeaponSelectionScreen::SourceIconOf(
    const std::vector<engine::Asset<game::meta::TankConfig>>& tanks, const std::string& weaponId) {
    for (const auto& tank : tanks) {
        const auto ids = tank->WeaponIds();
        if (std::ranges::find(ids, weaponId) != ids.end()) {
            const auto& link =
                weaponTankAssetsReferences.insert_or_assign(weaponId, tank->ShipCardAssets()).first;
            return link->second.GetAsset<game::vehicles::TankCardAssets>()->tankIcon;
        }
    }
    return boxSprite;
}

// Takes a cell from the shared menu pool for each weapon and parks it, inactive, under the hidden
// anchor until a flow has use for it. The map by weapon id is how flows and TryGetCell find it
// afterwards.
void RandomInsanityWeaponSelectionScreen::CreateCells(
    const std::vector<std::string>& pool, const std::vector<engine::Asset<engine::Sprite>>& icons) {
    const auto tanks = ItemSettings().tanksService->GetAllTankConfigs(true);
    weaponTankAssetsReferences.clear();
    createdWeaponCells.clear();
    framework::Pool* menuPool = game::services::PoolHolder::MainMenuPool();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        RandomInsanityWeaponCell* cell = menuPool->TakeObject(selectableCellPrefab);
        cell->Object().SetParent(&slotsContainer->HiddenAnchor(), engine::Keep::Local);
        cell->Object().SetLocalPosition({0, 0});
        cell->Object().SetActive(false);
        cell->SetData(pool[i], icons[i], SourceIconOf(tanks, pool[i]), weaponNames[i]);
        // The map holds one cell per id, so a weapon listed twice would leave its second cell out
        // of reach; emplace refuses it and the screen throws.
        if (!createdWeaponCells.emplace(pool[i], *cell).second) {
            throw RandomInsanityScreenException("The pool offers " + pool[i] + " twice");
        }
    }
}

// The presenter gets the very timer that the controller runs, so the time shown and the expiry
// cannot drift apart. This has to happen before OnShow, where the presenter throws without a
// timer.
void RandomInsanityWeaponSelectionScreen::StartCountdown() {
    timerController = std::make_unique<RandomInsanitySelectionTimerController>();
    timerController->Initialize(selectionDuration);
    timerPresenter->Initialize(*ItemSettings().updaterService, timerController->SelectionTimer());
}

// The settings refer to the screen's own map, anchors and slots instead of copying them. The cells
// must therefore stay in the map until the flow controller is gone, as OnHidden sees to.
void RandomInsanityWeaponSelectionScreen::StartDraft() {
    flowController = std::make_unique<RandomInsanityWeaponSelectionFlowController>(
        std::make_unique<RandomInsanityWeaponSelectionFlowControllerSettings>(
            RandomInsanityWeaponSelectionFlowControllerSettings{
                .completeCallback = {this, [this] { HandleComplete(); }},
                .selectableCellAnchorA = *selectableCellAnchorA,
                .selectableCellAnchorB = *selectableCellAnchorB,
                .slotsContainer = *slotsContainer,
                .flyingCellsController = *flyingCellsController,
                .createdWeaponCells = createdWeaponCells,
                .randomInsanityData = ItemSettings().randomInsanityData,
                .aiSelectionDelayRange = aiSelectionDelayRange,
                .completeSelectionDelay = completeSelectionDelay,
            }));
    flowController->Initialize();
}

// Gives null for a weapon outside the pool instead of throwing.
RandomInsanityWeaponCell* RandomInsanityWeaponSelectionScreen::TryGetCell(const std::string& weaponId) const {
    const auto cell = createdWeaponCells.find(weaponId);
    return cell == createdWeaponCells.end() ? nullptr : cell->second.Get();
}

void RandomInsanityWeaponSelectionScreen::OnShow() {
    UiItem::OnShow();
    timerPresenter->OnShown();
    if (timerController) {
        // An expiry before this line was raised with no listener here, and it is not raised again,
        // hence the look at the flag below.
        timerController->OnExpired.Add(this, &RandomInsanityWeaponSelectionScreen::HandleTimerExpired);
        // The countdown may run out between the screen's making and its showing.
        if (timerController->IsExpired()) {
            HandleTimerExpired();
        }
    }
}

// Does not close the screen itself; the close comes through the completion callback given in
// StartDraft. The check covers a screen whose flows are already gone.
void RandomInsanityWeaponSelectionScreen::HandleTimerExpired() {
    if (flowController) {
        flowController->Complete();
    }
}

// With no `onClose` set, a finished draft changes nothing here and the screen stays up until it is
// hidden by other means.
void RandomInsanityWeaponSelectionScreen::HandleComplete() {
    if (const auto& onClose = ItemSettings().onClose) {
        onClose();
    }
}

// Takes down in dependency order. The expiry listener goes first, so the timer cannot ask the
// flows to complete during the teardown; then the flows, which refer to the cells; then the
// presenter, before its timer stops. The cells are returned after that.
void RandomInsanityWeaponSelectionScreen::OnHidden() {
    if (timerController) {
        timerController->OnExpired.RemoveAll(this);
    }
    if (flowController) {
        flowController->Deinitialize();
        flowController.reset();
    }
    timerPresenter->OnHidden();
    if (timerController) {
        timerController->Deinitialize();
        timerController.reset();
    }
    framework::Pool* pool = game::services::PoolHolder::MainMenuPool();
    for (auto& [id, cell] : createdWeaponCells) {
        if (cell) {
            // The tween is killed before the scale is reset, or its next step would overwrite it.
            // The reset itself matters because the pool is shared and a chosen cell is left at
            // scale 0, which CreateCells does not correct.
            engine::KillTweens(cell.Get());
            cell->Object().SetLocalScale({1, 1});
            pool->Restore(*cell);
        }
    }
    // Emptied at once, so that TryGetCell does not hand out cells that are back in the pool.
    createdWeaponCells.clear();
    flyingCellsController->Clear();
    weaponGuiAssetsReferences.clear();
    weaponTankAssetsReferences.clear();
    weaponNames.clear();
    UiItem::OnHidden();
}

}  // namespace gui::random_insanity
