/*
 * Writes out a parsed score as notes with times in seconds, grouped by voice. The arranger reads
 * the blocks once from top to bottom: the heading sets the time grid, voices and named material
 * are collected, and each section plays its parts over a harmony and moves the starting point on.
 * Whatever a section uses must therefore stand above it. Positions are counted in steps until Play
 * turns them into seconds, and each mistake is reported through the line that holds it.
 */
#include "score.h"

#include "waveform.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace pipeline::audio {
namespace {

// Key numbers of General MIDI's percussion set, where a key picks an instrument and not a pitch.
const std::map<std::string, int, std::less<>> DrumKeys = {
    {"kick", 36},       {"rim", 37},     {"snare", 38},     {"clap", 39},     {"low_tom", 41},
    {"hat", 42},        {"mid_tom", 45}, {"open_hat", 46},  {"high_tom", 48}, {"crash", 49},
    {"tambourine", 54}, {"block", 76},   {"low_block", 77}, {"triangle", 81}, {"shaker", 82},
};

// Semitones from the root to the third, the fifth and the seventh (or, in a triad, the octave).
const std::map<std::string, std::array<int, 3>, std::less<>> ChordKinds = {
    {"", {4, 7, 12}},   {"m", {3, 7, 12}},   {"7", {4, 7, 10}},
    {"m7", {3, 7, 10}}, {"sus", {5, 7, 12}}, {"dim", {3, 6, 12}},
};

// The root is a pitch class counted from C. It can be -1 for Cb or 12 for B#, which AtOrAbove
// brings into range.
struct Chord {
    int root = 0;
    std::array<int, 3> intervals{};
};

// A note, chord or rest as written: "D5:3" lasts three steps and "D5" one.
struct Event {
    // Points into the caller's blocks, for error messages, so the blocks must outlive the event.
    const Line* line;
    std::string text;
    // Counted from the start of the passage, not of the section.
    double step;
    double length;
};

// The bars of a phrase, a figure or a harmony, laid end to end.
struct Passage {
    std::vector<Event> events;
    double steps = 0;
};

// The lowest key of this pitch class that is not below the floor: class 0 above 55 gives 60. The
// remainder of a negative number is negative in C++, hence the added 12.
int AtOrAbove(int pitchClass, int floor) {
    return floor + ((pitchClass - floor) % 12 + 12) % 12;
}

Chord ParseChord(const Event& event) {
    std::string_view text = event.text;
    // Takes the root and its sharp or flat off the front of the text, so the lookup below sees
    // only the kind: "F#m7" leaves "m7" and "Bb" leaves nothing, which is the major triad.
    const auto root = TakePitchClass(text);
    const auto kind = ChordKinds.find(text);
    if (!root || kind == ChordKinds.end()) {
        event.line->Fail(fmt::format("'{}' is not a chord", event.text));
    }
    return {*root, kind->second};
}

// In a figure "c" is the whole chord, packed into the octave above `floor`; 1, 3, 5, 7 and 8 are its degrees
// from a root in that octave, moved an octave up by an apostrophe or down by a comma.
std::vector<int> ChordKeys(const Event& event, const Chord& chord, int floor) {
    // Each tone is placed on its own, so the chord may come out inverted: C major above 55 gives
    // 60, 64 and 55.
    if (event.text == "c") {
        std::vector<int> keys = {AtOrAbove(chord.root, floor)};
        for (const int interval : chord.intervals) {
            // The octave of a triad would only double the root.
            if (interval != 12) {
                keys.push_back(AtOrAbove(chord.root + interval, floor));
            }
        }
        return keys;
    }
    // In step with the digits searched below. In a triad "7" and "8" both give the octave.
    const std::array offsets = {0, chord.intervals[0], chord.intervals[1], chord.intervals[2], 12};
    const size_t degree = std::string_view("13578").find(event.text[0]);
    if (degree == std::string_view::npos) {
        event.line->Fail(fmt::format("'{}' is not a degree of a chord", event.text));
    }
    // The two tests yield 1 or 0, so an apostrophe adds an octave and a comma takes one off. For C
    // major above 55, "5'" is 60 + 7 + 12 = 79.
    const int octaves = event.text.ends_with('\'') - event.text.ends_with(',');
    return {AtOrAbove(chord.root, floor) + offsets[degree] + 12 * octaves};
}

// Made for a single score: the sections build on state left by earlier lines, and the result is
// moved out at the end.
class Arranger {
public:
    Score Arrange(const std::vector<Block>& blocks) {
        for (const Block& block : blocks) {
            const std::string& kind = block.head.Word(0);
            // stepsInBar stays 0 until the heading is read, so this one comparison refuses both a
            // second heading and any other block before the first.
            if ((kind == "loop" || kind == "jingle") == (stepsInBar > 0)) {
                block.head.Fail("a score has one 'loop' or 'jingle' line, at the top");
            } else if (kind == "loop" || kind == "jingle") {
                ReadHeading(block.head);
            } else if (kind == "voice" || kind == "drums") {
                ReadVoice(block.head);
            } else if (kind == "section") {
                PlaySection(block);
            } else if (kind != "phrase" && kind != "figure" && kind != "harmony" && kind != "beat") {
                // Phrases, figures, harmonies and beats share one set of names. Only pointers to
                // the caller's blocks are kept, and the material is read when a section plays it.
                block.head.Fail(fmt::format("unknown heading '{}'", kind));
            } else if (!material.emplace(block.head.Word(1), &block).second) {
                block.head.Fail(fmt::format("the name '{}' is taken", block.head.Word(1)));
            }
        }
        score.length = sectionStart * stepSeconds;
        // The voices leave in order of name, with notes in the order they were played, which need
        // not be the order of time.
        for (auto& [name, voice] : voices) {
            score.voices.push_back(std::move(voice));
        }
        return std::move(score);
    }

private:
    void ReadHeading(const Line& line) {
        line.AllowOnly({"tempo", "beats", "steps", "loudness"});
        stepsInBeat = line.Number("steps", 2);
        stepsInBar = stepsInBeat * line.Number("beats", 4);
        // With the defaults, 60 / 120 / 2 makes a step a quarter of a second, and a bar of 8 steps
        // lasts two.
        stepSeconds = 60 / line.Number("tempo", 120) / stepsInBeat;
        score.isLoop = line.Word(0) == "loop";
        score.loudness = line.Number("loudness", -18);
    }

    void ReadVoice(const Line& line) {
        line.AllowOnly({"program", "level", "pan", "reverb", "legato"});
        voices[line.Word(1)] = {.program = static_cast<int>(line.Number("program", 0)),
                                .isDrums = line.Word(0) == "drums",
                                .level = line.Number("level", 0),
                                .pan = line.Number("pan", 0),
                                .reverb = line.Number("reverb", 0.4),
                                .legato = line.Number("legato", 0.92),
                                .notes = {}};
    }

    const Block& Material(const Line& user) const {
        const auto found = material.find(user.Word(1));
        if (found == material.end()) {
            user.Fail(fmt::format("nothing above is named '{}'", user.Word(1)));
        }
        return *found->second;
    }

    // Chords need no lengths: those of one bar share it equally.
    Passage ReadPassage(const Block& block) const {
        const bool isHarmony = block.head.Word(0) == "harmony";
        Passage passage;
        for (const Line& line : block.body) {
            for (auto word = line.words.begin(); word != line.words.end();) {
                // A bar ends at the next "|" or at the end of the line, so it cannot run on into
                // the next line.
                const auto barEnd = std::find(word, line.words.end(), "|");
                // Two chords in a bar of 8 steps get 4 each. The share counts every chord in the
                // bar, so "Am:6 F" comes to 6 + 4 and is refused; F needs a length as well.
                const double plainLength = isHarmony ? stepsInBar / static_cast<double>(barEnd - word) : 1;
                double filled = 0;
                for (; word != barEnd; ++word) {
                    const auto halves = Split(*word, ':');
                    const double length = halves.size() > 1 ? line.ParseNumber(halves[1]) : plainLength;
                    passage.events.push_back({&line, halves[0], passage.steps + filled, length});
                    filled += length;
                }
                // Moved on before the check, so that the message counts bars from 1, across all
                // lines of the block.
                passage.steps += stepsInBar;
                // The tolerance is for shares such as 8 / 3, whose sum may miss the whole bar by a
                // rounding error.
                if (std::abs(filled - stepsInBar) > 1e-6) {
                    line.Fail(fmt::format("bar {} has {} steps, not {}", passage.steps / stepsInBar, filled,
                                          stepsInBar));
                }
                // Steps over the "|" unless the line is finished. A "|" at the very end therefore
                // opens no empty bar.
                word += word != line.words.end();
            }
        }
        // Also guards the callers: PlayPassage moves on by the passage's length and would never
        // finish if that were 0.
        if (passage.events.empty()) {
            block.head.Fail("there are no bars");
        }
        return passage;
    }

    void PlaySection(const Block& section) {
        // Set before any part is played, because StepsOf takes the section's length from it and
        // FigureKeys its chords.
        harmony = ReadPassage(Material(section.head));
        for (const Line& part : section.body) {
            part.AllowOnly({"velocity", "octave", "floor", "from", "to"});
            // Play looks the voice up with at() and relies on this check for a message that names
            // the line.
            if (!voices.contains(part.Word(0))) {
                part.Fail(fmt::format("unknown voice '{}'", part.Word(0)));
            }
            const Block& block = Material(part);
            if (block.head.Word(0) == "beat") {
                PlayBeat(part, block);
            } else {
                PlayPassage(part, block);
            }
        }
        // Only after the last part, since all parts of a section start together. The harmony alone
        // decides how long the section is.
        sectionStart += harmony.steps;
    }

    // A part covers the bars `from` to `to` of its section, repeating its material as often as that takes.
    std::pair<double, double> StepsOf(const Line& part) const {
        // Bars count from 1 and both ends are included: from=3 to=4 with 8 steps in a bar gives
        // steps 16 to 32, the latter excluded.
        return {(part.Number("from", 1) - 1) * stepsInBar,
                part.Number("to", harmony.steps / stepsInBar) * stepsInBar};
    }

    void PlayPassage(const Line& part, const Block& block) {
        const Passage passage = ReadPassage(block);
        const bool isFigure = block.head.Word(0) == "figure";
        const int shift = 12 * static_cast<int>(part.Number("octave", 0));
        const auto [first, end] = StepsOf(part);
        // The last repetition may be cut short: events that would start at or after the end are
        // dropped, but one that starts before it keeps its full length.
        for (double start = first; start < end; start += passage.steps) {
            for (const Event& event : passage.events) {
                const double step = start + event.step;
                if (event.text == "." || step >= end) {
                    continue;
                }
                const bool isOnBeat = std::fmod(step, stepsInBeat) == 0;
                // Looked up anew for each event and repetition, so that a figure follows the
                // chords beneath it.
                for (const int key : isFigure ? FigureKeys(part, event, step) : PhraseKeys(event)) {
                    Play(part, key + shift, step, event.length, isOnBeat ? 1 : 0.9);
                }
            }
        }
    }

    // A plus sign stacks notes: "C4+E4" gives 60 and 64.
    static std::vector<int> PhraseKeys(const Event& event) {
        std::vector<int> keys;
        for (const std::string& name : Split(event.text, '+')) {
            const auto key = ParseNote(name);
            if (!key) {
                event.line->Fail(fmt::format("'{}' is not a note", name));
            }
            keys.push_back(*key);
        }
        return keys;
    }

    std::vector<int> FigureKeys(const Line& part, const Event& event, double step) const {
        // A missing floor becomes an empty name, which is no note, so it gets the same message as
        // a malformed one.
        const auto floor = ParseNote(part.Text("floor").value_or(""));
        if (!floor) {
            part.Fail("a figure needs its lowest note, as in floor=G3");
        }
        // The chords lie in order of time, so the first match from the back is the latest to have
        // begun. A chord that starts on this very step already counts.
        const auto current = std::find_if(harmony.events.rbegin(), harmony.events.rend(),
                                          [&](const Event& chord) { return chord.step <= step; });
        return ChordKeys(event, ParseChord(*current), *floor);
    }

    // Each line is a drum and one mark a step: X is accented, x plain, o soft, r a roll and a dot silent.
    void PlayBeat(const Line& part, const Block& beat) {
        const auto [first, end] = StepsOf(part);
        for (const Line& lane : beat.body) {
            const auto drum = DrumKeys.find(lane.Word(0));
            std::string marks;
            // The marks of all words are joined, so spaces may be used to group them.
            for (size_t i = 1; i < lane.words.size(); ++i) {
                marks += lane.words[i];
            }
            // An empty lane needs its own test: it would pass as zero whole bars, and the
            // remainder by its size below would divide by zero.
            if (drum == DrumKeys.end() || marks.empty() ||
                marks.find_first_not_of("Xxor.") != std::string::npos ||
                std::fmod(marks.size(), stepsInBar) != 0) {
                lane.Fail("expected a drum and whole bars of X, x, o, r and dots");
            }
            for (double step = first; step < end; ++step) {
                // Counted from the part's first step, so the pattern begins at its first mark in
                // whichever bar the part enters, and a short lane repeats.
                const char mark = marks[static_cast<size_t>(step - first) % marks.size()];
                if (mark != '.') {
                    Play(part, drum->second, step, 0.4, mark == 'X' ? 1.2 : mark == 'x' ? 1 : 0.7);
                }
                // The second stroke of a roll falls half a step later. The first is held for at
                // most 0.4 of a step before legato is applied, which leaves room for it.
                if (mark == 'r') {
                    Play(part, drum->second, step + 0.5, 0.4, 0.75);
                }
            }
        }
    }

    // No player is exact: each note comes a little late and a little off its strength.
    void Play(const Line& part, int key, double step, double steps, double stress) {
        Voice& voice = voices.at(part.Word(0));
        // With velocity 90, a stress of 0.9 gives 81 and 1.2 gives 108, before the random part.
        const double velocity = part.Number("velocity", 90) * stress + 4 * dice.Signed();
        // The delay is added to the exact time of the step, so lateness never builds up from note
        // to note.
        voice.notes.push_back({.start = (sectionStart + step) * stepSeconds + 0.002 + 0.008 * dice.Unit(),
                               .length = steps * stepSeconds * voice.legato,
                               .key = key,
                               .velocity = std::clamp(static_cast<int>(velocity), 1, 127)});
    }

    Score score;
    std::map<std::string, Voice> voices;
    std::map<std::string, const Block*> material;
    Passage harmony;          // Of the section being played.
    double sectionStart = 0;  // Steps.
    double stepsInBeat = 0;
    double stepsInBar = 0;
    double stepSeconds = 0;
    // The fixed seed gives the same notes on each run. Draws are made in playing order, so an
    // added note shifts the small variations of those after it.
    Dice dice{1};
};

}  // namespace

Score Arrange(const std::vector<Block>& blocks) {
    return Arranger().Arrange(blocks);
}

}  // namespace pipeline::audio
