#include "engine/assets/localization_table.h"

#include <fmt/format.h>

#include "engine/assets/content.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine {
namespace {

template <class Visitor>
void ForEachTerm(const Reader& group, const std::string& prefix, const Visitor& visit) {
    for (std::size_t i = 0, count = group.MemberCount(); i < count; ++i) {
        const Reader member = group.MemberAt(i);
        const std::string term = prefix + std::string(member.Key());
        if (member.IsObject()) {
            ForEachTerm(member, term + "/", visit);
        } else {
            visit(term, member);
        }
    }
}

}  // namespace

LocalizationTable::LocalizationTable() {
    std::map<std::string, std::vector<std::string>> filesByLanguage;
    for (const std::string& path : ListContent("texts", ".json")) {
        const std::vector<std::string> parts = Split(path, '/');
        if (parts.size() < 3) {
            faults.push_back(fmt::format("{}.json: belongs in a language's folder", path));
        } else {
            filesByLanguage[parts[1]].push_back(path);
        }
    }

    ReadLanguage(currentLanguage, filesByLanguage[currentLanguage]);
    filesByLanguage.erase(currentLanguage);
    for (const auto& [language, files] : filesByLanguage) {
        ReadLanguage(language, files);
    }
    for (const std::string& fault : faults) {
        LogWarning(fault);
    }
}

void LocalizationTable::ReadLanguage(const std::string& language, const std::vector<std::string>& files) {
    languages.push_back(language);
    Texts& texts = textsByLanguage[language];
    const Texts& sourceTexts = textsByLanguage.find(SourceLanguage)->second;
    std::map<std::string, std::string> fileByTerm;

    for (const std::string& path : files) {
        const std::string file = path + ".json";
        const auto add = [&](const std::string& term, const Reader& text) {
            if (!text.IsText()) {
                faults.push_back(fmt::format("{}: expected a text", text.Place()));
            } else if (const auto [first, isNew] = fileByTerm.emplace(term, file); !isNew) {
                faults.push_back(
                    fmt::format("{}: \"{}\" is already in {}", text.Place(), term, first->second));
            } else if (language != SourceLanguage && !sourceTexts.contains(term)) {
                faults.push_back(
                    fmt::format("{}: \"{}\" has no {} text", text.Place(), term, SourceLanguage));
            } else {
                texts.emplace(term, text.Text());
            }
        };
        try {
            const Json document = ParseJson(ReadContentFile(file), file);
            const ReadContext context{file};
            ForEachTerm(Reader(document, context), "", add);
        } catch (const JsonError& error) {
            faults.emplace_back(error.what());
        }
    }
}

void LocalizationTable::SetCurrentLanguage(std::string_view language) {
    if (language != currentLanguage && textsByLanguage.contains(language)) {
        currentLanguage = language;
        OnLanguageChanged.Raise();
    }
}

std::optional<std::string> LocalizationTable::Translate(std::string_view term) const {
    for (const std::string_view language : {std::string_view(currentLanguage), SourceLanguage}) {
        const Texts& texts = textsByLanguage.find(language)->second;
        if (const auto found = texts.find(term); found != texts.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

LocalizationTable& Localization() {
    return Global<LocalizationTable>();
}

}  // namespace engine
