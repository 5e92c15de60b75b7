/*
 * Gives the game its texts and languages from the engine's global localization table, and turns a
 * missing key or language into an exception. The service holds no texts or current language of its
 * own, so a change made directly in the table shows here at once, though without
 * OnLanguageChanged. The switcher at the end is a client of the service: it steps through the
 * languages by calling ChangeLanguage.
 */
#include "game/media/localization_service.h"

#include <algorithm>

#include "engine/assets/localization_table.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "game/services/cached_services.h"

namespace game::media {

void LocalizationService::Describe(engine::Schema<LocalizationService>& schema) {
    schema.Field("resetLanguageAfterExitingPlayMode", &LocalizationService::resetLanguageAfterExitingPlayMode)
        .Field("targetLanguageAfterExitingPlayMode",
               &LocalizationService::targetLanguageAfterExitingPlayMode);
}

void LocalizationService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    Initialize();
    onComplete();
}

void LocalizationService::Initialize() {
    // The call is made for its effect alone: asking for the global table gets it ready, and the
    // result is not needed.
    engine::Localization();
}

const std::vector<std::string>& LocalizationService::AvailableLanguages() const {
    return engine::Localization().Languages();
}

const std::string& LocalizationService::CurrentLanguage() const {
    return engine::Localization().CurrentLanguage();
}

void LocalizationService::ChangeLanguage(std::string_view language) {
    if (std::ranges::count(AvailableLanguages(), language) == 0) {
        throw LocalizationException(engine::Format(
            "Language {0} doesn't exist or was disabled in the localization table's settings", language));
    }
    // Choosing the current language again raises no event. Otherwise the event follows the change,
    // so listeners that ask for texts already get the new language.
    if (language != CurrentLanguage()) {
        engine::Localization().SetCurrentLanguage(language);
        OnLanguageChanged.Raise();
    }
}

std::string LocalizationService::GetTextForKey(std::string_view key) const {
    std::optional<std::string> text = engine::Localization().Translate(key);
    if (!text) {
        throw LocalizationException(engine::Format("Localization key {0} doesn't exist", key));
    }
    // The move is needed to avoid a copy, as *text is not itself a local variable that would be
    // moved on return.
    return std::move(*text);
}

std::string LocalizationService::GetTextForKey(std::string_view key,
                                               const std::vector<std::string>& parameters) const {
    const std::vector<engine::FormatArgument> arguments(parameters.begin(), parameters.end());
    // The lookup throws for a missing key before anything is formatted. A text "{0} of {1}" with
    // the parameters "3" and "10" gives "3 of 10".
    return engine::FormatList(GetTextForKey(key), arguments);
}

void LocalizationService::OnApplicationQuit() {
    if (!resetLanguageAfterExitingPlayMode) {
        return;
    }
    if (targetLanguageAfterExitingPlayMode.empty()) {
        throw LocalizationException("Please set target language to reset to in Localization Service");
    }
    engine::Localization().SetCurrentLanguage(targetLanguageAfterExitingPlayMode);
}

void LocalizationLanguageSwitcher::Describe(engine::Schema<LocalizationLanguageSwitcher>& schema) {
    schema.Action("SwitchLanguage", &LocalizationLanguageSwitcher::SwitchLanguage);
}

void LocalizationLanguageSwitcher::SwitchLanguage() {
    if (!localizationService) {
        localizationService = services::CachedServices::Localization();
        availableLanguages = localizationService->AvailableLanguages();
        // If the current language is not in the list, find returns the end and the index equals
        // the size. The check below then throws, on this call and on later ones, because the
        // lookup is not repeated.
        currentIndex = std::ranges::find(availableLanguages, localizationService->CurrentLanguage()) -
                       availableLanguages.begin();
    }
    // Also catches an empty list, where 0 >= 0 holds, before the remainder below would divide by
    // zero.
    if (currentIndex >= availableLanguages.size()) {
        throw LocalizationException(
            "The current language was not found among the available languages. Please enable it in the "
            "localization table's settings");
    }
    // Wraps round at the end: with three languages, index 2 is followed by 0.
    currentIndex = (currentIndex + 1) % availableLanguages.size();
    localizationService->ChangeLanguage(availableLanguages[currentIndex]);
}

}  // namespace game::media
