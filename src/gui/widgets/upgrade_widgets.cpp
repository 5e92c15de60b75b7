/*
 * Drives the widgets of the upgrade screen: gun cells with rarity borders, a row of lit elements,
 * a card progress bar and an animated button. A panel hands each gun's configuration to a cell,
 * which takes its icon from an asset link and picks the border. Cells and the progress bar share
 * one life cycle: a load takes a link and a sprite, a second load without an unload throws, and
 * unloading drops both. The progress bar leaves the choice of sprite to its subclass, and its
 * counts are set separately through Refresh.
 */
#include "gui/widgets/upgrade_widgets.h"

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/garage/weapons_service.h"
#include "gui/widgets/button_feedback.h"
#include "gui/widgets/upgrade_errors.h"

namespace gui::widgets {

void RarityBorder::Describe(engine::Schema<RarityBorder>& schema) {
    schema.Field("rarity", &RarityBorder::rarity).Field("borderObject", &RarityBorder::borderObject);
}

void WeaponCell::Describe(engine::Schema<WeaponCell>& schema) {
    schema.Field("icon", &WeaponCell::icon)
        .Field("borders", &WeaponCell::borders)
        .Field("showBorder", &WeaponCell::showBorder);
}

void WeaponCell::Initialize(const game::content::WeaponConfig& config) {
    LoadContent(config.guiAssetsLink);
    // A cell with the border switched off leaves its border objects as they were.
    if (showBorder) {
        ShowBorder(config.Rarity());
    }
}

void WeaponCell::LoadContent(const game::services::AssetLink& iconLink) {
    iconAssetLink = iconLink;
    if (!iconAssetLink) {
        throw UpgradeScreenException("Given icon link is null");
    }
    if (loadedSprite) {
        throw UpgradeScreenException("Weapon icon has already loaded");
    }
    loadedSprite = iconAssetLink.GetAsset<game::content::WeaponGuiAssets>()->weaponIcon;
    icon->SetSprite(loadedSprite);
}

void WeaponCell::ShowBorder(game::WeaponRarity rarity) {
    for (const RarityBorder& border : borders) {
        // Every entry is switched on or off, so the previous rarity's border disappears; a rarity
        // without an entry leaves no border shown.
        border.borderObject->SetActive(border.rarity == rarity);
    }
}

void WeaponCell::UnloadContent() {
    iconAssetLink.Dispose();
    // Clearing the sprite along with the link is what lets LoadContent accept the next icon.
    iconAssetLink = {};
    loadedSprite = {};
}

bool WeaponCell::IsActive() const {
    return Object().IsActiveSelf();
}

void WeaponCell::SetActive(bool value) {
    Object().SetActive(value);
}

void WeaponsPanel::Describe(engine::Schema<WeaponsPanel>& schema) {
    schema.Field("weaponCells", &WeaponsPanel::weaponCells);
}

// Reads the guns from the ship's definition and their configurations from the weapons service. The
// settings' getPreviewWeaponsInfo and getWeaponConfig are used by WeaponsInfoPanel instead.
void WeaponsPanel::Initialize(const WeaponsPanelSettings& settings) {
    weaponsPanelSettings = settings;
    weaponsService = settings.weaponsService;
    tankConfig = settings.getTankConfig();
    const std::vector<std::string> weaponIds = tankConfig->WeaponIds();
    for (std::size_t i = 0; i < weaponCells.size(); ++i) {
        WeaponCell& cell = *weaponCells[i];
        // Cells are reused between ships, so each is emptied first; otherwise LoadContent would
        // throw on one that still holds a sprite. Cells about to be hidden are emptied too and
        // keep no link.
        cell.UnloadContent();
        // With 4 cells and 2 guns, cells 0 and 1 are shown and filled while 2 and 3 are hidden.
        // Guns beyond the last cell are left out.
        cell.SetActive(i < weaponIds.size());
        if (i < weaponIds.size()) {
            cell.Initialize(*weaponsService->GetConfig(weaponIds[i]));
        }
    }
}

void WeaponsPanel::Deinitialize() {
    for (const engine::Ref<WeaponCell>& cell : weaponCells) {
        cell->UnloadContent();
    }
}

bool WeaponsPanel::IsActive() const {
    return Object().IsActiveSelf();
}

void WeaponsPanel::SetActive(bool value) {
    Object().SetActive(value);
}

void DiscreteValueIndicator::Describe(engine::Schema<DiscreteValueIndicator>& schema) {
    schema.Field("elements", &DiscreteValueIndicator::elements)
        .Field("displayedValue", &DiscreteValueIndicator::displayedValue);
}

void DiscreteValueIndicator::SetDisplayedValue(int value) {
    displayedValue = value;
    // The check comes before the loop, so a value that is too large leaves the row lit as it was.
    if (value > static_cast<int>(elements.size())) {
        throw UpgradeScreenException("Indicator value is greater then number of elements");
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A value of 3 lights elements 0, 1 and 2; 0 or less lights none. The index is compared as
        // a signed number, since a negative value turned unsigned would light the whole row.
        elements[i]->SetActive(static_cast<int>(i) < value);
    }
}

bool DiscreteValueIndicator::IsActive() const {
    return Object().IsActiveSelf();
}

void DiscreteValueIndicator::SetActive(bool value) {
    Object().SetActive(value);
}

void UpgradeProgressBar::Describe(engine::Schema<UpgradeProgressBar>& schema) {
    schema.Field("currentCardCountLabels", &UpgradeProgressBar::currentCardCountLabels)
        .Field("cardCountToUpgradeLabels", &UpgradeProgressBar::cardCountToUpgradeLabels)
        .Field("progressBar", &UpgradeProgressBar::progressBar)
        .Field("filledProgressBar", &UpgradeProgressBar::filledProgressBar)
        .Field("maxLevelReachedBar", &UpgradeProgressBar::maxLevelReachedBar)
        .Field("cardIcon", &UpgradeProgressBar::cardIcon);
}

void UpgradeProgressBar::Initialize(const game::services::AssetLink& iconLink) {
    cardIconLink = iconLink;
    if (!cardIconLink) {
        throw UpgradeScreenException("Link is null");
    }
    // Deinitialize has to run before another icon can be given.
    if (loadedIcon) {
        throw UpgradeScreenException("Icon is already loaded");
    }
    loadedIcon = GetSpriteAsset(cardIconLink);
    cardIcon->SetSprite(loadedIcon);
}

void UpgradeProgressBar::Deinitialize() {
    cardIconLink.Dispose();
    cardIconLink = {};
    loadedIcon = {};
}

// Shows exactly one of three looks: the partial bar, the filled bar or the top-level bar. Labels
// and fill are updated only when there is a target.
void UpgradeProgressBar::Refresh(int currentCardsCount, std::optional<int> cardsCountToUpgrade) {
    if (!cardsCountToUpgrade) {
        progressBar->Object().SetActive(false);
        filledProgressBar->SetActive(false);
        maxLevelReachedBar->SetActive(true);
        return;
    }
    const int target = *cardsCountToUpgrade;
    progressBar->Object().SetActive(currentCardsCount < target);
    // Reaching the target exactly already counts as filled: 10 of 10 shows this look, 9 of 10 the
    // partial bar.
    filledProgressBar->SetActive(currentCardsCount >= target);
    maxLevelReachedBar->SetActive(false);
    for (const engine::Ref<engine::Text>& label : currentCardCountLabels) {
        label->SetText(std::to_string(currentCardsCount));
    }
    for (const engine::Ref<engine::Text>& label : cardCountToUpgradeLabels) {
        label->SetText(std::to_string(target));
    }
    // Holding 3 cards of 12 gives 0.25, and a surplus is cut to 1. A target of 0 counts as full,
    // which avoids dividing by zero.
    const float share =
        target == 0 ? 1.0f
                    : engine::Clamp01(static_cast<float>(currentCardsCount) / static_cast<float>(target));
    // Only the horizontal anchor moves; the vertical one is written back unchanged.
    progressBar->SetAnchorMax({share, progressBar->AnchorMax().y});
}

void TankUpgradeProgressBar::Describe(engine::Schema<TankUpgradeProgressBar>& schema) {
    // The subclass has no fields of its own, but without this its schema would lack those of the
    // base.
    schema.Base<UpgradeProgressBar>();
}

engine::Asset<engine::Sprite> TankUpgradeProgressBar::GetSpriteAsset(
    const game::services::AssetLink& assetLink) {
    // Called from the base's Initialize once the link is known not to be null; the link has to
    // lead to a ship's upgrade assets.
    return assetLink.GetAsset<game::vehicles::TankUpgradeAssets>()->fullTankCard;
}

void AnimatableButton::Describe(engine::Schema<AnimatableButton>& schema) {
    schema.Field("button", &AnimatableButton::button)
        .Field("animator", &AnimatableButton::animator)
        .Field("buttonStateFeedbackPlayer", &AnimatableButton::buttonStateFeedbackPlayer);
}

void AnimatableButton::AddListener(engine::Component& owner, engine::Action<> listener) const {
    // The owner is the key of the subscription, so RemoveListener needs the same component to find
    // it.
    button->OnClick.Add(&owner, [listener = std::move(listener)] { listener(); });
}

void AnimatableButton::RemoveListener(const engine::Component& owner) const {
    button->OnClick.RemoveAll(&owner);
}

// Passes the state on to the feedback player and the animator, skipping whichever is not set.
// Unlike the SetActive of the widgets above, it does not switch a scene object on or off itself.
void AnimatableButton::SetActive(bool value) const {
    if (buttonStateFeedbackPlayer) {
        buttonStateFeedbackPlayer->SetActive(value);
    }
    if (animator) {
        animator->SetBool(ActiveParameter, value);
    }
}

}  // namespace gui::widgets
