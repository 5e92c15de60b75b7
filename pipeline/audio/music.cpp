/*
 * Turns a score file into a job that renders the finished mix and, for a loop, a second version as
 * heard through a small radio. Each voice is written as a MIDI file of its own, played by
 * fluidsynth into raw floats and read back as a stereo stem. The stems are scaled and summed, and
 * the mix is folded or trimmed before its loudness is measured and set. The score is read and
 * arranged while planning, so mistakes in it surface before any synthesizer runs.
 */
#include "job.h"
#include "score.h"
#include "system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace pipeline::audio {
namespace {

constexpr double RingSeconds = 3;     // How long the last notes and the room go on sounding.
constexpr int TicksInBeat = 1000;     // At MIDI's default tempo a beat is half a second.
constexpr double RadioQuieterBy = 4;  // Decibels.

// Only the low eight bits of each value survive, and ToMidi relies on that to split larger
// numbers: 1000 >> 8 gives 3 and 1000 itself gives 0xe8, together the two bytes of 1000.
std::string Bytes(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

// MIDI's form for delta times: seven bits a byte, highest first, with the top bit set on all but
// the last. 1000 becomes 0x87 0x68, since 7 * 128 + 104 = 1000.
std::string VariableLength(int value) {
    std::string bytes = Bytes({value & 0x7f});
    while ((value >>= 7) > 0) {
        bytes.insert(0, Bytes({0x80 | (value & 0x7f)}));
    }
    return bytes;
}

std::string ToMidi(const Voice& voice, double seconds) {
    // General MIDI keeps channel 9, counted from 0, for percussion. The controllers set below are
    // 10 for pan, where -1, 0 and 1 become 1, 64 and 127, and 91 for the reverb send.
    const int channel = voice.isDrums ? 9 : 0;
    std::vector<std::pair<double, std::string>> events = {
        {0, Bytes({0xc0 | channel, voice.program})},
        {0, Bytes({0xb0 | channel, 10, static_cast<int>(64 + 63 * voice.pan)})},
        {0, Bytes({0xb0 | channel, 91, static_cast<int>(127 * voice.reverb)})},
        {seconds + RingSeconds, Bytes({0xff, 0x2f, 0})},
    };
    for (const Note& note : voice.notes) {
        events.emplace_back(note.start, Bytes({0x90 | channel, note.key, note.velocity}));
        // Released early enough never to cut off the next note of the same key.
        events.emplace_back(note.start + note.length - 0.01, Bytes({0x80 | channel, note.key, 0}));
    }
    // Delta times need the events in order of time. At equal times the bytes decide, so a release
    // (0x80) goes before a strike (0x90).
    std::ranges::sort(events);

    std::string track;
    int lastTick = 0;
    for (const auto& [time, message] : events) {
        // Two beats a second make 1.5 s tick 3000. Differences are taken between rounded absolute
        // ticks, so rounding errors do not add up over a long piece.
        const int tick = static_cast<int>(time * 2 * TicksInBeat);
        track += VariableLength(tick - std::exchange(lastTick, tick)) + message;
    }
    const int size = static_cast<int>(track.size());
    return "MThd" + Bytes({0, 0, 0, 6, 0, 0, 0, 1, TicksInBeat >> 8, TicksInBeat}) + "MTrk" +
           Bytes({size >> 24, size >> 16, size >> 8, size}) + track;
}

Waveform RenderVoice(const Voice& voice, double seconds, const std::filesystem::path& soundfont) {
    const ScratchFolder scratch;
    WriteFile(scratch.File("voice.mid"), ToMidi(voice, seconds));
    Run({"fluidsynth", "-niq", "--chorus=0", "--gain=0.5", fmt::format("--sample-rate={}", SampleRate),
         "-osynth.dynamic-sample-loading=1", "-osynth.lock-memory=0", "-osynth.reverb.room-size=0.6",
         "-osynth.reverb.damp=0.35", "-osynth.reverb.width=0.9", "-osynth.reverb.level=0.6",
         "--audio-file-type=raw", "--audio-file-format=float", "--fast-render=" + scratch.File("voice.f32"),
         soundfont, scratch.File("voice.mid")});

    const Samples interleaved = ReadSamples(scratch.File("voice.f32"));
    Waveform stem{{{}, {}}};
    // The raw file alternates left and right samples, so even indices go to channel 0.
    for (size_t i = 0; i < interleaved.size(); ++i) {
        stem.channels[i % 2].push_back(interleaved[i]);
    }
    return stem;
}

// Each voice is rendered alone and set to its written level, so the balance does not depend on how loudly
// the soundfont's instruments happen to have been recorded.
Waveform RenderMix(const Score& score, const std::filesystem::path& soundfont) {
    Waveform mix{{{}, {}}};
    for (const Voice& voice : score.voices) {
        const Waveform stem = RenderVoice(voice, score.length, soundfont);
        // A voice with level -6 whose stem measures -20 is raised by 14 dB.
        const double gain = FromDecibels(voice.level - AverageLoudness(stem));
        MixInto(mix.channels[0], stem.channels[0], 0, gain);
        MixInto(mix.channels[1], stem.channels[1], 0, gain);
    }
    if (score.isLoop) {
        FoldIntoLoop(mix, ToSamples(score.length));
    } else {
        TrimTail(mix);
    }
    // Measured after the folding or trimming, so that the loudness is that of the finished clip.
    // The limiter follows because this gain can raise peaks.
    Amplify(mix, score.loudness - AverageLoudness(mix));
    Limit(mix);
    return mix;
}

// The same performance through a small wireless set: one speaker, no bass, no treble and a warm valve.
Waveform ThroughRadio(const Waveform& music, double loudness) {
    Waveform radio{{music.channels[0]}, music.isLoop};
    MixInto(radio.channels[0], music.channels[1]);
    ProcessAround(radio, [](Waveform& padded) {
        Filter cone(320, 1.1);
        Filter cabinet(260);
        Filter tuner(2600, 1.3);
        Filter cloth(3400);
        for (float& sample : padded.channels[0]) {
            // The bass is taken out before tanh so that it does not drive the valve, and the
            // low-pass filters come after it to soften the overtones it adds. The incoming level
            // decides how strongly the sound is bent; the loudness is matched only later.
            const double valve = std::tanh(2 * cabinet.Process(cone.Process(sample).high).high);
            sample = static_cast<float>(cloth.Process(tuner.Process(valve).low).low);
        }
    });
    Amplify(radio, loudness - AverageLoudness(radio));
    Limit(radio);
    return radio;
}

}  // namespace

Job PlanMusic(const std::filesystem::path& scoreFile, const std::filesystem::path& soundfont) {
    const std::vector<Block> blocks = ReadScript(scoreFile);
    const Score score = Arrange(blocks);

    Job job;
    // Build pairs names with waveforms by index, so this list and the one that render returns must
    // agree in length and order. Both add the radio version under the same condition.
    job.clips = {"music/" + scoreFile.stem().string()};
    if (score.isLoop) {
        job.clips.push_back(job.clips[0] + "_radio");
    }
    // The soundfont enters the key by name and size, so its folder does not matter and its
    // contents need not be hashed.
    job.essence =
        fmt::format("{} {}\n", soundfont.filename().string(), std::filesystem::file_size(soundfont));
    for (const Block& block : blocks) {
        job.essence += block.Essence();
    }
    // Captured by copy, because render runs on a worker after this function has returned.
    job.render = [score, soundfont] {
        std::vector versions = {RenderMix(score, soundfont)};
        if (score.isLoop) {
            versions.push_back(ThroughRadio(versions[0], score.loudness - RadioQuieterBy));
        }
        return versions;
    };
    return job;
}

}  // namespace pipeline::audio
