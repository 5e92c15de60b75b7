#pragma once

#include "script.h"

#include <string>
#include <vector>

namespace pipeline::audio {

struct Note {
    double start = 0;   // Seconds.
    double length = 0;  // Seconds.
    int key = 0;
    int velocity = 0;
};

// One player of the band, with everything that it plays in the piece.
struct Voice {
    int program = 0;  // General MIDI, counted from 0.
    bool isDrums = false;
    double level = 0;  // Loudness while playing, in decibels against the other voices.
    double pan = 0;    // -1 is left.
    double reverb = 0;
    double legato = 0;  // The share of its written length that a note is held.
    std::vector<Note> notes;
};

struct Score {
    double length = 0;    // Seconds, without the ring of the last notes.
    double loudness = 0;  // LUFS.
    bool isLoop = false;
    std::vector<Voice> voices;
};

// Writes out the notes of a score, checking that every bar is full. docs/sound.md describes the notation.
Score Arrange(const std::vector<Block>& blocks);

}  // namespace pipeline::audio
