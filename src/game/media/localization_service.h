#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/media/media_errors.h"

namespace game::media {

// Text keys that the code names itself.
namespace StaticLocalizationKeys {
inline constexpr auto MessageUITermsPrivacyError = "UI/Message_Popup/Terms_Privacy_Error";
inline constexpr std::array AllConstantValues = {MessageUITermsPrivacyError};
}  // namespace StaticLocalizationKeys

// The names by which a text embeds the currencies' icons.
namespace TextSpriteIds {
inline constexpr auto SoftCurrency = "0";
inline constexpr auto HardCurrency = "1";
inline constexpr std::array AllConstantValues = {SoftCurrency, HardCurrency};
}  // namespace TextSpriteIds

// Content writes "-" for a text that is not to be shown.
constexpr bool IsEmptyLocalizationKey(std::string_view key) {
    return key.empty() || key == "-";
}

// The game's way to the texts of content/texts/. A missing key or language is a LocalizationException, never
// an empty text.
class ILocalizationService {
public:
    engine::Event<> OnLanguageChanged;

    virtual ~ILocalizationService() = default;
    virtual const std::vector<std::string>& AvailableLanguages() const = 0;
    virtual const std::string& CurrentLanguage() const = 0;
    virtual void ChangeLanguage(std::string_view language) = 0;

    virtual std::string GetTextForKey(std::string_view key) const = 0;
    // Fills "{0}", "{1}" and so on.
    virtual std::string GetTextForKey(std::string_view key,
                                      const std::vector<std::string>& parameters) const = 0;
};

// The game's ILocalizationService, made by the start-up queue from a template; the copy's object owns it.
class LocalizationService final : public engine::Component,
                                  public ILocalizationService,
                                  public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<ILocalizationService> InitQueue{1};

    static void Describe(engine::Schema<LocalizationService>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    // Reads the texts, if nobody has yet.
    void Initialize();

    const std::vector<std::string>& AvailableLanguages() const override;
    const std::string& CurrentLanguage() const override;
    void ChangeLanguage(std::string_view language) override;
    std::string GetTextForKey(std::string_view key) const override;
    std::string GetTextForKey(std::string_view key,
                              const std::vector<std::string>& parameters) const override;

private:
    void OnApplicationQuit() override;

    // At quit the current language is set to the target, without a check and without OnLanguageChanged; an
    // empty target then throws LocalizationException.
    bool resetLanguageAfterExitingPlayMode = true;
    std::string targetLanguageAfterExitingPlayMode;
};

// Steps through the languages, for a button. It takes their list, and its place in it, on first use.
class LocalizationLanguageSwitcher final : public engine::Component {
public:
    static void Describe(engine::Schema<LocalizationLanguageSwitcher>& schema);

    void SwitchLanguage();

private:
    engine::Ref<ILocalizationService> localizationService;
    std::vector<std::string> availableLanguages;
    std::size_t currentIndex = 0;  // Past the end when the current language was not found.
};

}  // namespace game::media
