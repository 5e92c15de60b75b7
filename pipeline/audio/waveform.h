#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace pipeline::audio {

constexpr int SampleRate = 44100;
constexpr double Tau = 2 * std::numbers::pi;

using Samples = std::vector<float>;

// A finished or half-finished sound: one channel or two of equal length.
struct Waveform {
    std::vector<Samples> channels;
    bool isLoop = false;

    size_t Length() const { return channels.front().size(); }
};

size_t ToSamples(double seconds);
double FromDecibels(double decibels);

// Repeatable chance: the standard distributions differ from one library to the next.
class Dice {
public:
    explicit Dice(uint64_t seed) : engine(seed) {}

    double Unit() { return static_cast<double>(engine() >> 11) * 0x1p-53; }
    double Signed() { return 2 * Unit() - 1; }

private:
    std::mt19937_64 engine;
};

// A two-pole state-variable filter, which stays stable while its cut-off sweeps.
class Filter {
public:
    struct Output {
        double low, band, high;
    };
    static constexpr double FlatQ = std::numbers::sqrt2 / 2;

    Filter() = default;
    explicit Filter(double hertz, double q = FlatQ) { Tune(hertz, q); }

    void Tune(double hertz, double q);
    Output Process(double input);

private:
    double gain = 0;
    double damping = 0;
    double bandState = 0;
    double lowState = 0;
};

// Adds `source` into `target` from sample `offset`, lengthening `target` when needed.
void MixInto(Samples& target, const Samples& source, size_t offset = 0, double gain = 1);
void NormalizePeak(Samples& samples);
void AddEcho(Samples& samples, double delaySeconds, double feedback);
void AddReverb(Samples& samples, double wetness, double tailSeconds);

// Cuts the waveform to `length` and lays what rang on beyond it over the beginning, so it repeats seamlessly.
void FoldIntoLoop(Waveform& waveform, size_t length);
// Drops the inaudible end of a one-shot and fades what is left to zero.
void TrimTail(Waveform& waveform);
// Runs a process that has a memory. A loop is fed its own end first, so the process leaves no seam.
void ProcessAround(Waveform& waveform, const std::function<void(Waveform&)>& process);

// Both in LUFS, as played through two speakers. The average passes over rests.
double PeakLoudness(const Waveform& waveform);
double AverageLoudness(const Waveform& waveform);

void Amplify(Waveform& waveform, double decibels);
// Ducks the peaks far enough below full scale that the encoder's overshoot cannot clip.
void Limit(Waveform& waveform);

void EncodeOgg(const Waveform& waveform, const std::filesystem::path& file);

}  // namespace pipeline::audio
