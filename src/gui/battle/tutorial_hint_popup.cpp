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
    const ITutorialHintPopupSettings& settings = ItemSettings();
    hintLabel->SetText(settings.LocalizationService().GetTextForKey(settings.LocalizationKey()));
}

}  // namespace gui::battle
