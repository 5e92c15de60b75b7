#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// clang-format off
// A script is malformed, or the game did not do what it expected.
struct ScriptError : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// One word of a line, and whether it was written in quotes: as a target, a quoted word is a visible text.
struct ScriptWord {
    std::string text;
    bool isQuoted = false;
};

// The words of one line, read from left to right. Blanks separate words and a word that starts with # starts
// a comment; inside double quotes \", \\ and \n are escapes. Every complaint is a ScriptError.
class ScriptLine {
public:
    explicit ScriptLine(std::string_view line);

    bool AtEnd() const { return next == words.size(); }
    // `name` is what the documentation calls the argument.
    ScriptWord Word(std::string_view name);
    double Number(std::string_view name);
    // A number that is not negative.
    double Amount(std::string_view name);
    // All the remaining words, joined by single blanks.
    std::string Rest(std::string_view name);
    void Finish() const;

private:
    std::vector<ScriptWord> words;
    std::size_t next = 0;
};

// The text as a script would write it.
std::string Quote(std::string_view text);

}  // namespace tools
