/*
 * Reads the line-based notation that recipes and scores share into blocks, each an unindented
 * heading with the indented lines below it. A line holds plain words and name=value options, whose
 * meaning is left to the callers. They fetch them through checked accessors, which end in Fail
 * when something is missing or malformed, so that an error names the file and line it came from.
 * The splitting and note-name helpers at the end serve the same callers.
 */
#include "script.h"

#include "system.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace pipeline::audio {
namespace {

Line ParseLine(const std::string& text, std::string place) {
    Line line;
    // Set first, because Fail needs it should an option be repeated below.
    line.place = std::move(place);
    // Taken from the raw text, as the stream skips leading spaces. Only a space counts as
    // indentation, not a tab.
    line.isIndented = text.starts_with(' ');
    std::istringstream stream(text);
    // A word that begins with # ends the line as a comment, while one inside a word is kept, as in
    // "F#m". Double quotes hold a word with spaces together.
    for (std::string word; stream >> std::quoted(word) && !word.starts_with('#');) {
        // Only the first equals sign divides, so a value may contain more of them.
        const size_t equals = word.find('=');
        if (equals == std::string::npos) {
            line.words.push_back(word);
        } else if (!line.options.emplace(word.substr(0, equals), word.substr(equals + 1)).second) {
            line.Fail(fmt::format("option '{}' is given twice", word.substr(0, equals)));
        }
    }
    return line;
}

}  // namespace

void Line::Fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}: {}", place, problem));
}

void Line::AllowOnly(std::initializer_list<std::string_view> optionNames) const {
    for (const auto& [name, value] : options) {
        if (std::ranges::find(optionNames, name) == optionNames.end()) {
            Fail(fmt::format("unknown option '{}'", name));
        }
    }
}

const std::string& Line::Word(size_t index) const {
    if (index >= words.size()) {
        Fail("the line ends too early");
    }
    return words[index];
}

std::optional<std::string> Line::Text(std::string_view option) const {
    const auto found = options.find(option);
    return found == options.end() ? std::nullopt : std::optional(found->second);
}

double Line::Number(std::string_view option, double fallback) const {
    const auto text = Text(option);
    return text ? ParseNumber(*text) : fallback;
}

// A missing option gives two zeros, which RenderSound takes as an effect that is switched off.
std::pair<double, double> Line::Pair(std::string_view option) const {
    const auto halves = Split(Text(option).value_or("0:0"), ':');
    if (halves.size() != 2) {
        Fail(fmt::format("option '{}' takes two numbers, as in 6:0.5", option));
    }
    return {ParseNumber(halves[0]), ParseNumber(halves[1])};
}

// The whole text must be a number: "6dB" and an empty text both fail. from_chars ignores the
// locale, so the decimal sign is a point on every machine.
double Line::ParseNumber(std::string_view text) const {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Fail(fmt::format("'{}' is not a number", text));
    }
    return value;
}

// Built from the parsed parts and without the place, so changing comments or spacing, or moving a
// line down the file, does not by itself cause a new rendering.
std::string Line::Essence() const {
    std::string essence;
    for (const std::string& word : words) {
        essence += word + ' ';
    }
    for (const auto& [name, value] : options) {
        essence += fmt::format("{}={} ", name, value);
    }
    return essence + '\n';
}

std::string Block::Essence() const {
    std::string essence = head.Essence();
    for (const Line& line : body) {
        essence += ' ' + line.Essence();
    }
    return essence;
}

std::vector<Block> ReadScript(const std::filesystem::path& file) {
    std::vector<Block> blocks;
    int number = 0;
    for (const std::string& text : Split(ReadFile(file), '\n')) {
        Line line = ParseLine(text, fmt::format("{}:{}", file.string(), ++number));
        // Tested before the indentation, so an indented comment may stand above the first heading.
        // Skipped lines have already been counted, which keeps the numbers in messages right.
        if (line.words.empty() && line.options.empty()) {
            continue;
        }
        if (!line.isIndented) {
            blocks.push_back({std::move(line), {}});
        } else if (blocks.empty()) {
            line.Fail("an indented line needs a heading above it");
        } else {
            blocks.back().body.push_back(std::move(line));
        }
    }
    return blocks;
}

// Empty pieces are kept: "a:" gives two and an empty text gives one. ReadScript needs this to
// count blank lines.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::optional<int> TakePitchClass(std::string_view& text) {
    // The position of a letter is its distance from C in semitones, with dots for the black keys:
    // D is 2 and G is 7.
    constexpr std::string_view Keyboard = "C.D.EF.G.A.B";
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return std::nullopt;
    }
    int pitch = static_cast<int>(Keyboard.find(text[0]));
    // The caller's view is shortened only once a letter has matched; on failure it is left as it
    // was.
    text.remove_prefix(1);
    if (text.starts_with('#') || text.starts_with('b')) {
        pitch += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    return pitch;
}

std::optional<int> ParseNote(std::string_view name) {
    const auto pitch = TakePitchClass(name);
    if (!pitch || name.size() != 1 || name[0] < '0' || name[0] > '8') {
        return std::nullopt;
    }
    // MIDI counts C4 as 60, hence the extra octave: 0 + 12 * (4 + 1). An accidental may cross the
    // octave, so B#4 is 72, the same key as C5.
    return *pitch + 12 * (name[0] - '0' + 1);
}

}  // namespace pipeline::audio
