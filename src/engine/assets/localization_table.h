#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

// The game's texts by term. Each folder of content/texts/ is a language, and its JSON files together are
// that language's texts. Nested objects spell a term's parts: {"UI": {"Play": "Go!"}} defines "UI/Play".
// The chosen language is not remembered between runs.
class LocalizationTable {
public:
    // The language at the start, whose texts also stand in for any that another language lacks.
    static constexpr std::string_view SourceLanguage = "English";

    using Texts = std::map<std::string, std::string, std::less<>>;

    Event<> OnLanguageChanged;

    LocalizationTable();

    // The source language first, then by name.
    const std::vector<std::string>& Languages() const { return languages; }
    const std::string& CurrentLanguage() const { return currentLanguage; }
    // A language that the table does not have is ignored.
    void SetCurrentLanguage(std::string_view language);

    // Nothing for an unknown term; an empty text is a translation like any other.
    std::optional<std::string> Translate(std::string_view term) const;
    bool HasTerm(std::string_view term) const { return Translate(term).has_value(); }
    // What is wrong with the files: each fault was skipped while reading.
    const std::vector<std::string>& Faults() const { return faults; }

private:
    void ReadLanguage(const std::string& language, const std::vector<std::string>& files);

    std::map<std::string, Texts, std::less<>> textsByLanguage;
    std::vector<std::string> languages;
    std::string currentLanguage{SourceLanguage};
    std::vector<std::string> faults;
};

LocalizationTable& Localization();

}  // namespace engine
