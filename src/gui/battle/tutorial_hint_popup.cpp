/*
 * Fills the hint label each time the popup is shown, translating the key from its settings through
 * the localization service, which therefore has to be set before the first showing.
 */
#include "gui/battle/tutorial_hint_popup.h"

#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "game/media/localization_service.h"

namespace gui::battle {

void TutorialHintPopup::Describe(engine::Schema<TutorialHintPopup>& schema) {
    schema.Base<game::services::UiBaseItem>().Field("hintLabel", &TutorialHintPopup::hintLabel);
}

void TutorialHintPopup::OnShow() {
    UiItem::OnShow();
    const TutorialHintPopupSettings& settings = ItemSettings();
    hintLabel->SetText(settings.localizationService->GetTextForKey(settings.localizationKey));
}

}  // namespace gui::battle
