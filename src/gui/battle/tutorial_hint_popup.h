#pragma once

#include <string>

#include "game/services/ui/ui_item.h"

namespace engine {
class Text;
}

namespace game::media {
class ILocalizationService;
}

namespace gui::battle {

// What the tutorial hint shows: a text key and the service that translates it.
struct TutorialHintPopupSettings {
    std::string localizationKey;
    // A service: lives as long as the game.
    game::media::ILocalizationService* localizationService = nullptr;
};

// One line of translated advice over the battle while a tutorial step runs. It has no buttons and reports
// nothing; it stays until its alias is hidden.
class TutorialHintPopup final : public game::services::UiItem<TutorialHintPopupSettings> {
public:
    static void Describe(engine::Schema<TutorialHintPopup>& schema);

protected:
    void OnShow() override;

private:
    engine::Ref<engine::Text> hintLabel;
};

}  // namespace gui::battle
