/*
 * Shapes sounds held as float samples: it mixes, adds echo and reverb, folds a loop or trims a
 * one-shot, measures loudness, limits peaks and encodes the result. Filters carry state from
 * sample to sample, so every channel or effect gets a fresh one. Trimming and limiting go by the
 * loudest channel at each instant and treat all channels alike, which keeps the stereo balance.
 * Encoding is left to sox and oggenc, fed through a scratch folder.
 */
#include "waveform.h"

#include "system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace pipeline::audio {
namespace {

constexpr double LimiterCeiling = 0.71;  // -3 dBFS.

float Peak(const Waveform& waveform, size_t index) {
    float peak = 0;
    for (const Samples& channel : waveform.channels) {
        peak = std::max(peak, std::abs(channel[index]));
    }
    return peak;
}

// The ear-weighted power of 400 ms windows, 100 ms apart (after ITU-R BS.1770).
std::vector<double> WindowPowers(const Waveform& waveform) {
    constexpr size_t Hop = SampleRate / 10;
    constexpr size_t HopsInWindow = 4;
    const double shelf = FromDecibels(4);
    // A mono sound comes out of both speakers, so its power counts twice; with two channels the
    // factor is 1.
    const double speakersPerChannel = 2.0 / static_cast<double>(waveform.channels.size());

    // The spare hops take the incomplete last one and otherwise stay zero, so even a short sound
    // fills one window: 1000 samples give 0 + 4 hops.
    std::vector<double> hops(waveform.Length() / Hop + HopsInWindow);
    for (const Samples& channel : waveform.channels) {
        Filter head(1682);
        Filter rumble(38, 0.5);
        for (size_t i = 0; i < channel.size(); ++i) {
            const auto [low, band, high] = head.Process(channel[i]);
            // Weighted like this, the three bands form a high shelf: lows pass unchanged and the
            // top rises by 4 dB, about 1.58 in amplitude. The second filter then takes away the
            // rumble.
            const double weighted = rumble.Process(low + std::sqrt(shelf) * band + shelf * high).high;
            hops[i / Hop] += weighted * weighted * speakersPerChannel;
        }
    }
    std::vector<double> windows;
    for (auto first = hops.begin(); hops.end() - first >= std::ptrdiff_t{HopsInWindow}; ++first) {
        windows.push_back(std::accumulate(first, first + HopsInWindow, 0.0) / (Hop * HopsInWindow));
    }
    return windows;
}

double ToLufs(double power) {
    // Negated so that NaN is refused along with silence, whose logarithm would be minus infinity.
    if (!(power > 1e-12)) {
        throw std::runtime_error("the sound is silent");
    }
    return -0.691 + 10 * std::log10(power);
}

double MeanAbove(const std::vector<double>& powers, double gate) {
    double sum = 0;
    int count = 0;
    for (const double power : powers) {
        if (power > gate) {
            sum += power;
            ++count;
        }
    }
    // Zero when no window passes the gate, which ToLufs then reports as silence.
    return count > 0 ? sum / count : 0;
}

}  // namespace

size_t ToSamples(double seconds) {
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * SampleRate));
}

double FromDecibels(double decibels) {
    // Amplitude, not power: -20 dB is 0.1 and -60 dB is 0.001.
    return std::pow(10, decibels / 20);
}

void Filter::Tune(double hertz, double q) {
    // The clamp keeps the tangent away from its pole at half the sample rate; the highest cut-off
    // is 19845 Hz.
    gain = std::tan(std::numbers::pi * std::clamp(hertz, 10.0, 0.45 * SampleRate) / SampleRate);
    damping = 1 / q;
}

Filter::Output Filter::Process(double input) {
    // `high` depends on the band and low of this same sample. The division solves that loop
    // directly, so the feedback needs no delay of one sample.
    const double high = (input - (damping + gain) * bandState - lowState) / (1 + gain * (damping + gain));
    const double band = gain * high + bandState;
    const double low = gain * band + lowState;
    bandState = gain * high + band;
    lowState = gain * band + low;
    // With the band scaled by the damping, the three outputs add up to the input.
    return {low, band * damping, high};
}

void MixInto(Samples& target, const Samples& source, size_t offset, double gain) {
    target.resize(std::max(target.size(), offset + source.size()));
    for (size_t i = 0; i < source.size(); ++i) {
        target[offset + i] += static_cast<float>(source[i] * gain);
    }
}

void NormalizePeak(Samples& samples) {
    // The tiny starting value keeps an all-zero sound from being divided by zero.
    float peak = 1e-9f;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    for (float& sample : samples) {
        sample /= peak;
    }
}

void AddEcho(Samples& samples, double delaySeconds, double feedback) {
    constexpr size_t Repeats = 8;
    const size_t delay = ToSamples(delaySeconds);
    samples.resize(samples.size() + Repeats * delay);
    Filter distance(3000);
    for (size_t i = delay; i < samples.size(); ++i) {
        // The sample read back already holds earlier echoes, so repeats feed repeats. At feedback
        // 0.5, low tones return at about 0.5, 0.25 and 0.125, and the treble fades faster because
        // it is filtered again each time.
        samples[i] += static_cast<float>(feedback * distance.Process(samples[i - delay]).low);
    }
}

// Eight delay lines of unrelated lengths, each feeding all the others and losing its treble on the way.
void AddReverb(Samples& samples, double wetness, double tailSeconds) {
    constexpr std::array<size_t, 8> Lengths = {1021, 1361, 1637, 1949, 2311, 2693, 3089, 3571};
    constexpr double Brightness = 0.6;
    struct DelayLine {
        std::vector<double> memory;
        double loss = 0;
        double output = 0;
    };
    std::vector<DelayLine> lines;
    for (const size_t length : Lengths) {
        const double seconds = static_cast<double>(length) / SampleRate;
        // Longer lines lose more per pass, so all of them fall by 60 dB in `tailSeconds`. For a
        // tail of 2 s, the 1021-sample line lasts 0.023 s and keeps about 0.92 per pass.
        lines.push_back({std::vector<double>(length), FromDecibels(-60 * seconds / tailSeconds)});
    }

    Filter mud(180);
    samples.resize(samples.size() + ToSamples(tailSeconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double input = mud.Process(samples[i]).high;
        double sum = 0;
        for (DelayLine& line : lines) {
            // Reads the slot that the loop below overwrites, so the value is exactly one line
            // length old. Moving only part of the way towards it is a low-pass, with `output` as
            // its memory.
            line.output += Brightness * (line.loss * line.memory[i % line.memory.size()] - line.output);
            sum += line.output;
        }
        double sign = 1;
        double wet = 0;
        for (DelayLine& line : lines) {
            // Taking a quarter of the sum from every line is a reflection, which spreads the sound
            // among the lines without adding energy. It needs the outputs of all eight, hence the
            // two loops.
            line.memory[i % line.memory.size()] = sign * input + line.output - 2 * sum / Lengths.size();
            // The sign matches the one the input went in with, so the first arrivals of all lines
            // add up.
            wet += sign * line.output;
            sign = -sign;
        }
        samples[i] += static_cast<float>(wetness * wet / std::sqrt(Lengths.size()));
    }
}

void FoldIntoLoop(Waveform& waveform, size_t length) {
    for (Samples& channel : waveform.channels) {
        for (size_t i = length; i < channel.size(); ++i) {
            // The modulo wraps a tail longer than the loop several times: with length 100, sample
            // 250 lands on 50. `length` must not be zero.
            channel[i % length] += channel[i];
        }
        channel.resize(length);
    }
    waveform.isLoop = true;
}

void TrimTail(Waveform& waveform) {
    float loudest = 0;
    for (size_t i = 0; i < waveform.Length(); ++i) {
        loudest = std::max(loudest, Peak(waveform, i));
    }
    const double floor = loudest * FromDecibels(-50);
    size_t length = waveform.Length();
    // The floor is 50 dB below the sound's own peak, about 0.003 for a peak of 1. At least one
    // sample stays, and an all-zero sound keeps its length because nothing is below a floor of
    // zero.
    while (length > 1 && Peak(waveform, length - 1) < floor) {
        --length;
    }
    const size_t fade = std::min(ToSamples(0.05), length / 4);
    for (Samples& channel : waveform.channels) {
        channel.resize(length);
        for (size_t i = 0; i < fade; ++i) {
            // `i` counts back from the end, so the very last sample becomes zero.
            channel[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
}

void ProcessAround(Waveform& waveform, const std::function<void(Waveform&)>& process) {
    const auto length = static_cast<std::ptrdiff_t>(waveform.Length());
    // One second on either side, or the whole loop if it is shorter. A one-shot gets no margin and
    // passes through as it is.
    const std::ptrdiff_t margin = waveform.isLoop ? std::min<std::ptrdiff_t>(length, SampleRate) : 0;
    for (Samples& channel : waveform.channels) {
        Samples padded(channel.end() - margin, channel.end());
        padded.insert(padded.end(), channel.begin(), channel.end());
        padded.insert(padded.end(), channel.begin(), channel.begin() + margin);
        channel = std::move(padded);
    }
    process(waveform);
    for (Samples& channel : waveform.channels) {
        // The middle is cut out by position, so `process` must not shift or shorten the sound.
        channel = Samples(channel.begin() + margin, channel.begin() + margin + length);
    }
}

double PeakLoudness(const Waveform& waveform) {
    return ToLufs(std::ranges::max(WindowPowers(waveform)));
}

double AverageLoudness(const Waveform& waveform) {
    const std::vector<double> powers = WindowPowers(waveform);
    // The inner mean skips near-silence; a tenth of it, 10 dB lower, becomes the gate. Powers 0.1,
    // 0.1 and 0.001 give a gate near 0.0067 and an average of 0.1.
    return ToLufs(MeanAbove(powers, MeanAbove(powers, 1e-9) / 10));
}

void Amplify(Waveform& waveform, double decibels) {
    const auto gain = static_cast<float>(FromDecibels(decibels));
    for (Samples& channel : waveform.channels) {
        for (float& sample : channel) {
            sample *= gain;
        }
    }
}

void Limit(Waveform& waveform) {
    ProcessAround(waveform, [](Waveform& padded) {
        constexpr double Release = 1 / (0.04 * SampleRate);
        constexpr double LookAhead = 1 / (0.002 * SampleRate);
        std::vector<double> gains(padded.Length());
        double gain = 1;
        for (size_t i = 0; i < gains.size(); ++i) {
            // Running forward, the gain drops at once to what the peak needs and recovers over
            // about 40 ms. A peak of 1.42 needs 0.5; quiet samples ask for more than 1, and the
            // first term holds the gain at 1 or less.
            gain = std::min(gain + (1 - gain) * Release, LimiterCeiling / std::max(Peak(padded, i), 1e-6f));
            gains[i] = gain;
        }
        for (size_t i = gains.size(); i-- > 0;) {
            // Running backward, each dip spreads into the samples before it over about 2 ms, so
            // the gain is already falling when the peak arrives. The minimum with `gains[i]` keeps
            // the ceiling.
            gain = std::min(gain + (1 - gain) * LookAhead, gains[i]);
            for (Samples& channel : padded.channels) {
                channel[i] *= static_cast<float>(gain);
            }
        }
    });
}

void EncodeOgg(const Waveform& waveform, const std::filesystem::path& file) {
    Samples interleaved;
    for (size_t i = 0; i < waveform.Length(); ++i) {
        for (const Samples& channel : waveform.channels) {
            interleaved.push_back(channel[i]);
        }
    }
    const ScratchFolder scratch;
    WriteSamples(scratch.File("mix.f32"), interleaved);
    // Raw samples have no header, so sox must be told the rate and channel count. -R makes its
    // dither repeatable, and the fixed serial below does the same for the Ogg stream, so equal
    // input can give equal files.
    Run({"sox", "-R", "-r", std::to_string(SampleRate), "-c", std::to_string(waveform.channels.size()),
         scratch.File("mix.f32"), "-b", "16", scratch.File("mix.wav")});
    Run({"oggenc", "--quiet", "--quality", "5", "--serial", "1", "--output", file, scratch.File("mix.wav")});
}

}  // namespace pipeline::audio
