#pragma once

#include <memory>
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
struct ITutorialHintPopupSettings {
    virtual const std::string& LocalizationKey() const = 0;
    virtual game::media::ILocalizationService& LocalizationService() const = 0;
};

// Created empty and filled by the caller.
struct TutorialHintPopupSettings final : ITutorialHintPopupSettings {
    const std::string& LocalizationKey() const override { return localizationKey; }
    game::media::ILocalizationService& LocalizationService() const override { return *localizationService; }
    void SetLocalizationKey(std::string value) { localizationKey = std::move(value); }
    void SetLocalizationService(game::media::ILocalizationService& value) { localizationService = &value; }

private:
    std::string localizationKey;
    game::media::ILocalizationService* localizationService =
        nullptr;  // A service: lives as long as the game.
};

// One line of translated advice over the battle while a tutorial step runs. It has no buttons and reports
// nothing; it stays until its alias is hidden.
class TutorialHintPopup final : public game::services::UiItem<ITutorialHintPopupSettings> {
public:
    static void Describe(engine::Schema<TutorialHintPopup>& schema);

protected:
    void OnShow() override;

private:
    engine::Ref<engine::Text> hintLabel;
};

}  // namespace gui::battle
