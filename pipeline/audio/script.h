#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pipeline::audio {

// One line of a recipe or a score: plain words, then options written name=value. A word in double quotes may
// hold blanks, and a '#' that starts a word starts a comment.
struct Line {
    std::string place;  // "file:line", for error messages.
    bool isIndented = false;
    std::vector<std::string> words;
    std::map<std::string, std::string, std::less<>> options;

    [[noreturn]] void Fail(std::string_view problem) const;
    void AllowOnly(std::initializer_list<std::string_view> optionNames) const;

    const std::string& Word(size_t index) const;
    std::optional<std::string> Text(std::string_view option) const;
    double Number(std::string_view option, double fallback) const;
    // An option written "a:b"; two zeros when absent.
    std::pair<double, double> Pair(std::string_view option) const;
    double ParseNumber(std::string_view text) const;

    // The line without its layout and comment, so that editing those renders nothing again.
    std::string Essence() const;
};

// An unindented line with the indented lines below it.
struct Block {
    Line head;
    std::vector<Line> body;

    std::string Essence() const;
};

std::vector<Block> ReadScript(const std::filesystem::path& file);

std::vector<std::string> Split(std::string_view text, char separator);

// The MIDI key of a note such as "C4" (60), "F#5" or "Bb2".
std::optional<int> ParseNote(std::string_view name);

// Takes a note letter and its accidental off the front of `text`; C is 0.
std::optional<int> TakePitchClass(std::string_view& text);

}  // namespace pipeline::audio
