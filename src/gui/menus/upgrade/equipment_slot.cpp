#include "gui/menus/upgrade/equipment_slot.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/core/enum.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/object_creator.h"
#include "gui/helpers/gui_helper.h"

namespace gui::menus {

using game::EquipmentType;
using game::services::ObjectCreator;
namespace PoolHolder = game::services::PoolHolder;

void EquipmentSlot::Describe(engine::Schema<EquipmentSlot>& schema) {
    schema.Field("icon", &EquipmentSlot::icon)
        .Field("plusIcon", &EquipmentSlot::plusIcon)
        .Field("levelObject", &EquipmentSlot::levelObject)
        .Field("levelLabel", &EquipmentSlot::levelLabel)
        .Field("hintObject", &EquipmentSlot::hintObject)
        .Field("hintText", &EquipmentSlot::hintText)
        .Field("hintDuration", &EquipmentSlot::hintDuration)
        .Field("upgradeNotification", &EquipmentSlot::upgradeNotification)
        .Field("animator", &EquipmentSlot::animator)
        .Field("button", &EquipmentSlot::button);
}

void EquipmentSlot::OnCreated() {
    if (const auto* rect = Object().GetComponent<engine::RectTransform>()) {
        placement = Placement{rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->SizeDelta()};
    }
}

void EquipmentSlot::RestorePlacement() {
    auto* rect = Object().GetComponent<engine::RectTransform>();
    if (!rect || !placement) {
        return;
    }
    rect->SetAnchorMin(placement->anchorMin);
    rect->SetAnchorMax(placement->anchorMax);
    rect->SetPivot(placement->pivot);
    rect->SetSizeDelta(placement->sizeDelta);
    rect->SetAnchoredPosition({0, 0});
}

void EquipmentSlot::Configure(const EquipmentSlotSettings& settings, EquipmentType slotType) {
    RestorePlacement();
    slotSettings = settings;
    type = slotType;
    if (animator) {
        animator->SetKeepStateWhileInactive(true);
    }
    PlayAnimation(LockedParameter, settings.isLocked);
    ConfigureLevel();
    ConfigureIcon();
    SetUpgradeNotification(settings.hasUpgrade);
}

void EquipmentSlot::ConfigureLevel() {
    const bool shown = !slotSettings->isLocked && slotSettings->currentLevel.has_value();
    helpers::SetActiveIfPresent(levelObject, shown);
    if (shown && levelLabel) {
        levelLabel->SetText(std::to_string(*slotSettings->currentLevel));
    }
}

void EquipmentSlot::ConfigureIcon() {
    const bool hasIcon = static_cast<bool>(slotSettings->icon);
    if (icon) {
        icon->Object().SetActive(hasIcon);
        icon->SetSprite(slotSettings->icon);
    }
    helpers::SetActiveIfPresent(plusIcon, !hasIcon && !slotSettings->isLocked);
    PlayAnimation(EmptyParameter, !hasIcon);
}

void EquipmentSlot::OnShow() {
    button->OnClick.RemoveAll(this);
    button->OnClick.Add(this, &EquipmentSlot::Button_OnClicked);
}

void EquipmentSlot::Button_OnClicked() {
    if (OnClicked.HasHandlers()) {
        OnClicked.Raise(*this);
    }
}

void EquipmentSlot::OnHidden() {
    if (button) {
        button->OnClick.RemoveAll(this);
    }
    KillTween();
    ResetSlot();
}

void EquipmentSlot::ResetSlot() {
    PlayAnimation(LockedParameter, false);
    PlayAnimation(LockedMergeParameter, false);
    PlayAnimation(SelectedParameter, false);
    PlayAnimation(SelectedMergeParameter, false);
    if (icon) {
        icon->SetSprite({});
    }
    helpers::SetActiveIfPresent(levelObject, false);
    helpers::SetActiveIfPresent(hintObject, false);
    helpers::SetActiveIfPresent(upgradeNotification, false);
    if (hintText) {
        hintText->SetText({});
    }
    slotSettings.reset();
    type = EquipmentType::None;
}

void EquipmentSlot::RefreshLevel(int newLevel) {
    if (levelLabel) {
        levelLabel->SetText(std::to_string(newLevel));
    }
}

void EquipmentSlot::RefreshUpgrade(bool hasUpgrade) {
    SetUpgradeNotification(hasUpgrade);
}

void EquipmentSlot::SetUpgradeNotification(bool value) {
    helpers::SetActiveIfPresent(upgradeNotification, value);
}

void EquipmentSlot::ShowHint() {
    if (!hintObject) {
        return;
    }
    if (slotSettings && slotSettings->isLocked && slotSettings->unlockLevel) {
        hintObject->SetActive(true);
        if (hintText) {
            hintText->SetText(std::to_string(*slotSettings->unlockLevel));
        }
        HideHint(hintDuration);
    } else {
        hintObject->SetActive(false);
    }
}

void EquipmentSlot::HideHint(float duration) {
    KillTween();
    engine::DelayedCall(this, duration,
                        {this,
                         [this] {
                             helpers::SetActiveIfPresent(hintObject, false);
                             if (hintText) {
                                 hintText->SetText({});
                             }
                         }})
        .SetRealTime()
        .SetId(this);
}

bool EquipmentSlot::IsHintVisible() const {
    return hintObject && hintObject->IsActiveSelf();
}

void EquipmentSlot::KillTween() {
    engine::KillTweens(this);
}

void EquipmentSlot::PlayAnimation(std::string_view parameter, bool value) {
    if (animator) {
        animator->SetBool(parameter, value);
    }
}

bool EquipmentSlot::IsLocked() const {
    if (!slotSettings) {
        throw UpgradeScreenException("The slot has no settings");
    }
    return slotSettings->isLocked;
}

EquipmentSlotSettings EquipmentSlotFactory::CreateSlotSettings(bool isLocked, std::optional<int> unlockLevel,
                                                               std::optional<int> currentLevel,
                                                               bool hasUpgrade,
                                                               engine::Asset<engine::Sprite> icon) {
    return {.isLocked = isLocked,
            .unlockLevel = unlockLevel,
            .currentLevel = currentLevel,
            .hasUpgrade = hasUpgrade,
            .icon = std::move(icon)};
}

engine::Ref<EquipmentSlot> EquipmentSlotFactory::CreateSlot(const EquipmentSlotSettings& slotSettings,
                                                            engine::SceneObject& root,
                                                            const engine::Template<EquipmentSlot>& slot,
                                                            EquipmentType type) {
    engine::Ref<EquipmentSlot> created = ObjectCreator::CreateObject(slot, &root, PoolHolder::UpgradePool());
    if (!created) {
        throw UpgradeScreenException("The slot template has no EquipmentSlot");
    }
    created->Configure(slotSettings, type);
    created->OnShow();
    return created;
}

WeaponSlotPair EquipmentSlotFactory::CreateWeaponSlot(
    engine::SceneObject& root, const engine::Template<EquipmentSlot>& slot,
    const std::optional<game::meta::WeaponEquipmentData>& weapon, bool isLocked,
    std::optional<int> unlockLevel, bool hasUpgrade, engine::Asset<engine::Sprite> weaponIcon) {
    const std::optional<int> level = weapon ? std::optional(weapon->WeaponLevel()) : std::nullopt;
    auto settings = CreateSlotSettings(isLocked, unlockLevel, level, hasUpgrade, std::move(weaponIcon));
    return {weapon, CreateSlot(settings, root, slot, EquipmentType::Weapons)};
}

ArtifactSlotPair EquipmentSlotFactory::CreateArtifactSlot(
    engine::SceneObject& root, const engine::Template<EquipmentSlot>& slot,
    const std::optional<game::meta::ArtifactEquipmentData>& artifact, bool isLocked,
    std::optional<int> unlockLevel, engine::Asset<engine::Sprite> artifactIcon) {
    auto settings = CreateSlotSettings(isLocked, unlockLevel, std::nullopt, false, std::move(artifactIcon));
    return {artifact, CreateSlot(settings, root, slot, EquipmentType::Artifacts)};
}

SkinSlotPair EquipmentSlotFactory::CreateSkinSlot(engine::SceneObject& root,
                                                  const engine::Template<EquipmentSlot>& slot,
                                                  const game::meta::SkinEquipmentData& skin,
                                                  engine::Asset<engine::Sprite> skinIcon) {
    auto settings = CreateSlotSettings(false, std::nullopt, std::nullopt, false, std::move(skinIcon));
    return {skin, CreateSlot(settings, root, slot, EquipmentType::Skin)};
}

void EquipmentSlotFactory::DestroySlot(EquipmentSlot& slot) {
    slot.OnHidden();
    ObjectCreator::DestroyObject(slot.Object(), PoolHolder::UpgradePool());
}

void SlotByRarity::Describe(engine::Schema<SlotByRarity>& schema) {
    schema.Field("rarity", &SlotByRarity::rarity).Field("slotTemplate", &SlotByRarity::slotTemplate);
}

void EquipmentSlotTemplatesContainer::Describe(engine::Schema<EquipmentSlotTemplatesContainer>& schema) {
    schema.Field("defaultSlotTemplate", &EquipmentSlotTemplatesContainer::defaultSlotTemplate)
        .Field("slots", &EquipmentSlotTemplatesContainer::slots);
}

const engine::Template<EquipmentSlot>& EquipmentSlotTemplatesContainer::GetTemplateByRarity(
    std::optional<game::WeaponRarity> rarity) const {
    if (!rarity) {
        return defaultSlotTemplate;
    }
    const auto found = std::ranges::find(slots, *rarity, &SlotByRarity::rarity);
    if (found == slots.end()) {
        throw UpgradeScreenException("There is no slot template for rarity " + engine::EnumName(*rarity));
    }
    return found->slotTemplate;
}

void LockedSlotByIndex::Describe(engine::Schema<LockedSlotByIndex>& schema) {
    schema.Field("index", &LockedSlotByIndex::index).Field("unlockLevel", &LockedSlotByIndex::unlockLevel);
}

void EquipmentSlotsHelper::Describe(engine::Schema<EquipmentSlotsHelper>& schema) {
    schema.Field("weaponsContainers", &EquipmentSlotsHelper::weaponsContainers)
        .Field("artifactsContainers", &EquipmentSlotsHelper::artifactsContainers)
        .Field("skinContainer", &EquipmentSlotsHelper::skinContainer)
        .Field("lockedWeaponSlots", &EquipmentSlotsHelper::lockedWeaponSlots)
        .Field("lockedArtifactSlots", &EquipmentSlotsHelper::lockedArtifactSlots);
}

namespace {

std::pair<bool, std::optional<int>> IsSlotLocked(const std::vector<LockedSlotByIndex>& locks, int index,
                                                 int shipLevel) {
    const auto found = std::ranges::find(locks, index, &LockedSlotByIndex::index);
    if (found == locks.end()) {
        return {false, std::nullopt};
    }
    return {shipLevel < found->unlockLevel, found->unlockLevel};
}

}  // namespace

std::pair<bool, std::optional<int>> EquipmentSlotsHelper::IsWeaponSlotLocked(int index, int shipLevel) const {
    return IsSlotLocked(lockedWeaponSlots, index, shipLevel);
}

std::pair<bool, std::optional<int>> EquipmentSlotsHelper::IsArtifactSlotLocked(int index,
                                                                               int shipLevel) const {
    return IsSlotLocked(lockedArtifactSlots, index, shipLevel);
}

}  // namespace gui::menus
