/*
 * Shows upgrade marks and, one at a time, short status texts over an upgrade item. A status
 * request is turned into localized text, put into a label created from the template, and then left
 * to the label's animation. When the animator leaves the text state, the news passes from the
 * state behaviour through the label to the controller, which destroys the label and can take the
 * next request. Hiding the item ends a running status early through the same teardown.
 */
#include "gui/menus/upgrade/upgrade_status.h"

#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "game/media/localization_service.h"
#include "game/services/object_creator.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/upgrade/equipment_slot.h"

namespace gui::menus {

void UpgradeNotification::Describe(engine::Schema<UpgradeNotification>& schema) {
    schema.Field("notification", &UpgradeNotification::notification);
}

void UpgradeNotification::SetActive(bool value) {
    helpers::SetActiveIfPresent(notification, value);
}

void UpgradeNotificationController::Describe(engine::Schema<UpgradeNotificationController>& schema) {
    schema.Field("tankUpgradeNotification", &UpgradeNotificationController::tankUpgradeNotification)
        .Field("weaponUpgradeNotification", &UpgradeNotificationController::weaponUpgradeNotification);
}

void UpgradeNotificationController::RefreshContent(bool hasTankUpgrade, bool hasWeaponUpgrade) {
    tankUpgradeNotification->SetActive(hasTankUpgrade);
    weaponUpgradeNotification->SetActive(hasWeaponUpgrade);
}

void UpgradeNotificationController::OnHidden() {
    RefreshContent(false, false);
}

void StatusLabel::Describe(engine::Schema<StatusLabel>& schema) {
    schema.Field("labelText", &StatusLabel::labelText).Field("animator", &StatusLabel::animator);
}

// A found behaviour is kept, but a null result is not remembered, so each call without one asks
// the animator again.
UpgradeStatusLabelStateMachineBehaviour* StatusLabel::LabelBehaviour() {
    if (!labelBehaviour && animator) {
        labelBehaviour = animator->GetBehaviour<UpgradeStatusLabelStateMachineBehaviour>();
    }
    return labelBehaviour;
}

void StatusLabel::Initialize(const std::string& text) {
    labelText->SetText(text);
    if (auto* behaviour = LabelBehaviour()) {
        behaviour->OnLabelHidden.Add(this, &StatusLabel::HandleLabelHidden);
    }
}

void StatusLabel::HandleLabelHidden() {
    if (labelBehaviour) {
        labelBehaviour->OnLabelHidden.RemoveAll(this);
    }
    // Raised last because the controller's handler destroys this label's object; no member may be
    // touched after it.
    OnLabelHidden.Raise();
}

void StatusLabel::OnHidden() {
    labelText->SetText({});
    if (labelBehaviour) {
        labelBehaviour->OnLabelHidden.RemoveAll(this);
    }
    // Forgotten so that a later Initialize looks the behaviour up afresh.
    labelBehaviour = nullptr;
}

void UpgradeStatusController::Describe(engine::Schema<UpgradeStatusController>& schema) {
    schema.Field("statusTemplate", &UpgradeStatusController::statusTemplate)
        .Field("labelRoot", &UpgradeStatusController::labelRoot)
        .Field("notEnoughTankCardsKey", &UpgradeStatusController::notEnoughTankCardsKey)
        .Field("notEnoughCoinsKey", &UpgradeStatusController::notEnoughCoinsKey)
        .Field("tankReachedMaxLevel", &UpgradeStatusController::tankReachedMaxLevel)
        .Field("notEnoughExperience", &UpgradeStatusController::notEnoughExperience)
        .Field("promotionReachedMaxLevel", &UpgradeStatusController::promotionReachedMaxLevel)
        .Field("tankIsLocked", &UpgradeStatusController::tankIsLocked);
}

void UpgradeStatusController::ShowStatus(const std::string& key) {
    // Checked before the text lookup, so a dropped request does not throw even if its key has no
    // text.
    if (currentStatusLabel) {
        return;
    }
    // Without a service the text is empty, so a request before Initialize or after OnHidden throws
    // the same exception as a key without text.
    const std::string text = localizationService ? localizationService->GetTextForKey(key) : std::string();
    if (text.empty()) {
        throw UpgradeScreenException("Can not get text for localization key " + key);
    }
    CreateLabel(text);
}

void UpgradeStatusController::CreateLabel(const std::string& text) {
    currentStatusLabel = game::services::ObjectCreator::CreateObject(statusTemplate, labelRoot.Get());
    currentStatusLabel->Initialize(text);
    currentStatusLabel->OnLabelHidden.Add(this, &UpgradeStatusController::DestroyLabel);
}

void UpgradeStatusController::DestroyLabel() {
    if (!currentStatusLabel) {
        return;
    }
    StatusLabel& label = *currentStatusLabel;
    // Cleared before the teardown, so the controller already counts as free; the reference taken
    // above still reaches the label until its object is destroyed.
    currentStatusLabel = nullptr;
    label.OnLabelHidden.RemoveAll(this);
    label.OnHidden();
    game::services::ObjectCreator::DestroyObject(label.Object());
}

void UpgradeStatusController::OnHidden() {
    DestroyLabel();
    localizationService = nullptr;
}

}  // namespace gui::menus
