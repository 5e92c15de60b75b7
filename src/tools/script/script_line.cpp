/*
 * Splits a script line into words when it is built and then hands them out through a cursor. Word
 * alone moves that cursor; Number, Amount and Rest go through it, and Finish rejects what was left
 * unread. Quote turns text back into the form TakeQuoted reads.
 */
#include "tools/script/script_line.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/text.h"

namespace tools {
namespace {

constexpr double LargestNumber = 1e9;

// `line` starts after the opening quote, and is left after the closing one.
std::string TakeQuoted(std::string_view& line) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            line.remove_prefix(i + 1);
            return text;
        }
        // The character after a backslash is taken as it stands, except n, so \" does not end the
        // word.
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            text += line[i] == 'n' ? '\n' : line[i];
        } else {
            text += line[i];
        }
    }
    throw ScriptError("a quote is not closed");
}

}  // namespace

ScriptLine::ScriptLine(std::string_view line) {
    while (true) {
        // For a line with only blanks left the search gives npos; the minimum cuts it to the
        // length, the most remove_prefix allows.
        line.remove_prefix(std::min(line.find_first_not_of(engine::WhiteSpace), line.size()));
        if (line.empty() || line.front() == '#') {
            return;
        }
        if (line.front() == '"') {
            line.remove_prefix(1);
            words.push_back({TakeQuoted(line), true});
        } else {
            words.push_back({std::string(line.substr(0, line.find_first_of(engine::WhiteSpace)))});
            line.remove_prefix(words.back().text.size());
        }
    }
}

ScriptWord ScriptLine::Word(std::string_view name) {
    if (AtEnd()) {
        throw ScriptError(fmt::format("{} is missing", name));
    }
    return words[next++];
}

double ScriptLine::Number(std::string_view name) {
    const std::string text = Word(name).text;
    const double number = engine::ParseDouble(text).value_or(NAN);
    // Negated so that NaN, which stands for unreadable text, fails as well; so do infinities.
    if (!(std::abs(number) <= LargestNumber)) {
        throw ScriptError(fmt::format("{} must be a number, not {}", name, Quote(text)));
    }
    return number;
}

double ScriptLine::Amount(std::string_view name) {
    const double number = Number(name);
    if (number < 0) {
        throw ScriptError(fmt::format("{} must not be negative", name));
    }
    return number;
}

std::string ScriptLine::Rest(std::string_view name) {
    std::string text = Word(name).text;
    while (!AtEnd()) {
        text += ' ' + Word(name).text;
    }
    return text;
}

void ScriptLine::Finish() const {
    if (!AtEnd()) {
        throw ScriptError(fmt::format("unexpected {}", Quote(words[next].text)));
    }
}

std::string Quote(std::string_view text) {
    using engine::Replace;
    // Backslashes go first, or the ones added for quotes and line breaks would be doubled.
    return '"' + Replace(Replace(Replace(text, "\\", "\\\\"), "\"", "\\\""), "\n", "\\n") + '"';
}

}  // namespace tools
