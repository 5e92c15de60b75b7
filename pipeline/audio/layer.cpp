/*
 * Turns one line of a recipe into the samples of one layer of a sound. The line's first word picks
 * the source: a wave, a struck body, noise, crackle or speech. LayerRenderer fixes the length,
 * generates the raw sound and then filters, shapes, levels and fades it in place, in one shared
 * buffer. Options that may move during the layer are read as a Curve, which spans the buffer's
 * length at the time it is made, so the buffer must have its size before a curve is built.
 */
#include "layer.h"

#include "system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace pipeline::audio {
namespace {

constexpr double LoopOverlap = 0.25;  // Seconds over which a steady layer's end blends into its beginning.

// A positive value that moves during a layer, written "900>200@0.1>80": from 900 to 200 in the first tenth of
// a second, then to 80 at the end. Points without a time are spread evenly. Note names stand for their hertz.
class Curve {
public:
    Curve(const Line& line, const std::string& text, double scale, double seconds, double stretch) {
        const auto pieces = Split(text, '>');
        // Three points leave two gaps, so over 1 second "900>200>80" puts them at 0, 0.5 and 1.
        // The maximum keeps a single point from dividing by zero.
        const double spacing = seconds / static_cast<double>(std::max<size_t>(pieces.size() - 1, 1));
        for (const std::string& piece : pieces) {
            const auto halves = Split(piece, '@');
            const auto key = ParseNote(halves[0]);
            // Key 69 is 440 hertz and each 12 keys double it, so key 81 gives 880.
            const double value = key ? 440 * std::exp2((*key - 69) / 12.0) : line.ParseNumber(halves[0]);
            const double time = halves.size() > 1 ? line.ParseNumber(halves[1]) * stretch
                                                  : spacing * static_cast<double>(points.size());
            // At divides by a value and by the gap between two times, so neither may be zero.
            if (value <= 0 || (!points.empty() && time <= points.back().time)) {
                line.Fail(fmt::format("'{}' needs positive values at rising times", text));
            }
            points.push_back({time, value * scale});
        }
    }

    // Moves by equal ratios rather than equal steps, so that pitch glides evenly to the ear:
    // halfway from 900 to 100 lies 300, not 500. After the last point its value holds.
    double At(size_t sample) const {
        const double time = static_cast<double>(sample) / SampleRate;
        for (size_t i = 1; i < points.size(); ++i) {
            const Point& from = points[i - 1];
            const Point& to = points[i];
            if (time < to.time) {
                return from.value *
                       std::pow(to.value / from.value, (time - from.time) / (to.time - from.time));
            }
        }
        return points.back().value;
    }

private:
    struct Point {
        double time, value;
    };
    std::vector<Point> points;
};

struct Partial {
    double ratio, level, ring;  // Frequency, loudness and decay time, each relative to the lowest partial's.
};

constexpr Partial BellPartials[] = {{1, 1, 1},        {2, 0.6, 0.7},    {2.4, 0.45, 0.55}, {3.01, 0.3, 0.45},
                                    {4.07, 0.3, 0.3}, {5.43, 0.2, 0.2}, {6.8, 0.1, 0.12}};
constexpr Partial GlassPartials[] = {{1, 1, 1}, {2.76, 0.4, 0.45}, {5.4, 0.2, 0.22}, {8.93, 0.08, 0.12}};
constexpr Partial WoodPartials[] = {
    {1, 1, 1}, {1.58, 0.6, 0.6}, {2.57, 0.5, 0.4}, {3.9, 0.35, 0.25}, {6.1, 0.2, 0.15}};
constexpr Partial MetalPartials[] = {{1, 0.8, 1},       {1.47, 1, 0.9},    {2.09, 0.8, 0.8},
                                     {2.56, 0.7, 0.65}, {3.42, 0.6, 0.55}, {4.61, 0.5, 0.45},
                                     {5.93, 0.4, 0.35}, {7.7, 0.3, 0.25}};
constexpr Partial DropPartials[] = {{1, 1, 1}};

double TimeOf(size_t sample) {
    return static_cast<double>(sample) / SampleRate;
}

// Something struck: partials that die away at their own rates while the pitch climbs `rise` times a ring
// time.
Samples Strike(std::span<const Partial> partials, double hertz, double ring, double rise) {
    // After six ring times a partial of full ring is down to e^-6, about 0.25% of its start, so
    // cutting it there is barely heard.
    Samples samples(ToSamples(6 * ring));
    for (const Partial& partial : partials) {
        // By the end, at six ring times, the pitch has climbed by this factor: a rise of 0.3 takes
        // 440 hertz to 1232. A partial that would come too near half the sample rate is left out,
        // as it would alias.
        if (hertz * partial.ratio * (1 + 6 * rise) > 0.45 * SampleRate) {
            continue;
        }
        for (size_t i = 0; i < samples.size(); ++i) {
            const double time = TimeOf(i);
            // The integral of the climbing frequency, hence the division by 2. Multiplying the
            // momentary frequency by the time would make the pitch climb twice as fast.
            const double cycles = hertz * partial.ratio * time * (1 + rise * time / ring / 2);
            const double level = partial.level * std::exp(-time / (ring * partial.ring));
            samples[i] += static_cast<float>(level * std::sin(Tau * cycles));
        }
    }
    return samples;
}

// Rounds off a wave's jump, which would otherwise alias.
double SmoothJump(double phase, double step) {
    // Phase runs from 0 to 1 and step is the part of a cycle that one sample covers, so only the
    // samples next to the jump are changed. At phase 0 this gives -1, which lifts the saw from -1
    // to 0; just below phase 1 it nears 1, which brings the saw down to 0 as well.
    if (phase < step) {
        return -std::pow(1 - phase / step, 2);
    }
    return phase > 1 - step ? std::pow(1 + (phase - 1) / step, 2) : 0;
}

double Saw(double phase, double step) {
    return 2 * phase - 1 - SmoothJump(phase, step);
}

using Wave = double (*)(double phase, double step);

// Sine and triangle have no jump and ignore the step. The square is the difference of two saws
// half a cycle apart: at phase 0.25 it is -0.5 - 0.5 = -1, and at 0.75 it is 1. ApplyFades also
// uses this table to tell tones from other sources.
const std::map<std::string, Wave> Waves = {
    {"sine", [](double phase, double) { return std::sin(Tau * phase); }},
    {"triangle", [](double phase, double) { return 4 * std::abs(phase - 0.5) - 1; }},
    {"saw", Saw},
    {"square",
     [](double phase, double step) { return Saw(phase, step) - Saw(std::fmod(phase + 0.5, 1), step); }},
};

const std::map<std::string, std::span<const Partial>> Bodies = {
    {"bell", BellPartials},   {"glass", GlassPartials}, {"wood", WoodPartials},
    {"metal", MetalPartials}, {"drop", DropPartials},
};

// Serves for one Render, which moves the samples out. It keeps references to the line, the
// variation and the dice, so these must outlive it.
class LayerRenderer {
public:
    LayerRenderer(const Line& line, const Variation& variation, Dice& dice)
        : line(line), variation(variation), dice(dice), source(line.Word(0)) {}

    Samples Render() {
        line.AllowOnly({"at",      "gain",    "pitch",  "stretch", "repeat", "every",   "step", "fade",
                        "jitter",  "len",     "attack", "hold",    "decay",  "release", "freq", "vibrato",
                        "tremolo", "flutter", "fm",     "lp",      "hp",     "bp",      "q",    "drive",
                        "rate",    "ring",    "spread", "pace",    "speed"});
        // The order matters. The length comes first because curves spread over it, the filters run
        // in this order however the line is written, and the fades come last so that the drive
        // cannot lift the faded ends again.
        ChooseLength();
        Generate();
        ApplyFilter("hp", &Filter::Output::high);
        ApplyFilter("lp", &Filter::Output::low);
        ApplyFilter("bp", &Filter::Output::band);
        ApplyWobble();
        ApplyDecay();
        ApplyDrive();
        ApplyFades();
        return std::move(samples);
    }

private:
    // The fallback is stretched too: at a stretch of 1.2, the default ring of 0.1 lasts 0.12
    // seconds.
    double Seconds(std::string_view option, double fallback) const {
        return line.Number(option, fallback) * variation.stretch;
    }

    // The curve spans the present length of the samples, so this must follow ChooseLength or, for
    // speech, the loading of the voice. An option with neither text nor fallback fails.
    Curve CurveOf(std::string_view option, double scale, std::optional<std::string> fallback = {}) const {
        const auto text = line.Text(option) ? line.Text(option) : fallback;
        if (!text) {
            line.Fail(fmt::format("'{}' needs the option '{}'", source, option));
        }
        return {line, *text, scale, TimeOf(samples.size()), variation.stretch};
    }

    // A written 'len' wins, then 'decay', then the ring of a single blow, then the loop. An attack
    // of 0.01, a hold of 0.1 and a decay of 0.2 give 0.01 + 0.1 + 6 * 0.2 = 1.31 seconds. A loop
    // of 2 seconds gives 2.25, whose extra quarter is the overlap. Speech may stay at 0, since
    // Speak brings its own length.
    void ChooseLength() {
        const bool isStruckOnce = Bodies.contains(source) && !line.Text("rate");
        double seconds = Seconds("len", 0);
        if (seconds == 0 && line.Text("decay")) {
            seconds = Seconds("attack", 0) + Seconds("hold", 0) + 6 * Seconds("decay", 0);
        } else if (seconds == 0 && isStruckOnce) {
            seconds = 6 * Seconds("ring", 0.1);
        } else if (seconds == 0 && variation.loop > 0) {
            seconds = variation.loop + LoopOverlap;
            isSteady = true;
        } else if (seconds == 0 && source != "say") {
            line.Fail("the layer needs 'len' or 'decay'");
        }
        samples.resize(ToSamples(seconds));
    }

    void Generate() {
        if (const auto wave = Waves.find(source); wave != Waves.end()) {
            Oscillate(wave->second);
        } else if (const auto body = Bodies.find(source); body != Bodies.end()) {
            Ring(body->second);
        } else if (source == "noise" || source == "rumble") {
            Hiss(source == "rumble" ? 0.98 : 0);
        } else if (source == "crackle") {
            Crackle();
        } else if (source == "say") {
            Speak();
        } else {
            line.Fail(fmt::format("unknown source '{}'", source));
        }
    }

    void Oscillate(Wave wave) {
        const Curve frequency = CurveOf("freq", variation.pitch);
        const auto [vibratoRate, semitones] = line.Pair("vibrato");
        const auto [modulatorRatio, modulatorDepth] = line.Pair("fm");
        double cycles = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            // The depth is in semitones each way, and 12 of them would double the frequency. A
            // depth of 0 makes the factor 1.
            const double vibrato = std::exp2(semitones / 12 * std::sin(Tau * vibratoRate * TimeOf(i)));
            const double step = frequency.At(i) * vibrato / SampleRate;
            // The modulator runs on the carrier's own cycles, so its ratio to the note holds while
            // the pitch moves. Its depth is in radians, which the division by Tau turns into
            // cycles.
            const double phase = cycles + modulatorDepth / Tau * std::sin(Tau * modulatorRatio * cycles);
            // Modulation can push the phase below 0, and subtracting the floor still wraps it into
            // one cycle: -0.25 becomes 0.75.
            samples[i] = static_cast<float>(wave(phase - std::floor(phase), step));
            // Summing the steps keeps the wave unbroken while the frequency changes.
            cycles += step;
        }
    }

    // One blow or, given a rate, a shower of them scattered over `spread` octaves.
    void Ring(std::span<const Partial> partials) {
        const Curve frequency = CurveOf("freq", variation.pitch);
        const double ring = Seconds("ring", 0.1);
        const double rise = source == "drop" ? 0.3 : 0;  // A bubble's note climbs as it nears the surface.
        const size_t length = samples.size();
        if (!line.Text("rate")) {
            MixInto(samples, Strike(partials, frequency.At(0), ring, rise));
        } else {
            const Curve rate = CurveOf("rate", 1);
            const double spread = line.Number("spread", 1);
            for (size_t i = 0; i < length; ++i) {
                // The first blow falls at once, so that a shower does not open with silence. After
                // that the chance per sample gives 'rate' blows a second on average.
                if (i == 0 || dice.Unit() < rate.At(i) / SampleRate) {
                    // The spread is split evenly around the note: 1 octave reaches half an octave
                    // each way, from about 0.71 to 1.41 times the frequency.
                    const double hertz = frequency.At(i) * std::exp2(spread / 2 * dice.Signed());
                    MixInto(samples, Strike(partials, hertz, ring, rise), i, 0.3 + 0.7 * dice.Unit());
                }
            }
        }
        // A blow struck near the end rings on past it, so the layer is held to the length that
        // ChooseLength gave.
        samples.resize(length);
    }

    // With a darkness of 0 each sample is a fresh draw, which is white noise. At 0.98 most of the
    // last level carries over, which favours low frequencies and makes the sum much larger than
    // one draw; ApplyDrive levels that later.
    void Hiss(double darkness) {
        double level = 0;
        for (float& sample : samples) {
            level = darkness * level + dice.Signed();
            sample = static_cast<float>(level);
        }
    }

    void Crackle() {
        const Curve rate = CurveOf("rate", 1);
        // The factor for one sample, chosen so that a click falls to 1/e of its level within the
        // ring time.
        const double fall = std::exp(-1 / (Seconds("ring", 0.0015) * SampleRate));
        double level = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            // Squaring the draw makes quiet clicks more common than loud ones: 0.5 becomes 0.25. A
            // new click replaces what is left of the last one.
            level = dice.Unit() < rate.At(i) / SampleRate ? std::pow(dice.Unit(), 2) : level * fall;
            samples[i] = static_cast<float>(level * dice.Signed());
        }
    }

    // The synthetic voice is dull and reads flatly. Lifting its presence and playing it at a changing speed
    // turn it into a shout.
    void Speak() {
        const ScratchFolder scratch;
        // The option stretches the duration, so it takes the inverse of the pace: a pace of 2
        // gives 0.5.
        Run({"flite", "-voice", "rms", "--setf",
             fmt::format("duration_stretch={}", 1 / line.Number("pace", 1)), "-t", line.Word(1), "-o",
             scratch.File("line.wav")});
        // The first gain leaves room for the 12 dB lift. The second fixes the peak at -6 dB, so
        // that the silence thresholds lie equally far below it for each text. Silence is trimmed
        // only from the front, hence the two reversals to trim the end. With -R, sox's random
        // numbers are the same on each run.
        Run({"sox",
             "-R",
             scratch.File("line.wav"),
             scratch.File("line.f32"),
             "gain",
             "-n",
             "-14",
             "equalizer",
             "2400",
             "2o",
             "+12",
             "gain",
             "-n",
             "-6",
             "silence",
             "1",
             "0.002",
             "-46d",
             "reverse",
             "silence",
             "1",
             "0.002",
             "-50d",
             "reverse",
             "rate",
             std::to_string(SampleRate)});
        // Replaces the buffer and with it the length from ChooseLength, so the speed curve below
        // spans the voice itself.
        samples = ReadSamples(scratch.File("line.f32"));

        const Curve speed = CurveOf("speed", variation.pitch, "1");
        Samples shouted;
        // Stops while a next sample remains to blend with, and at once if there are none. The
        // speed is looked up by the place in the recording, not in the result. A speed of 2 halves
        // the length and raises the voice by an octave.
        for (double position = 0; position + 1 < static_cast<double>(samples.size());) {
            const auto index = static_cast<size_t>(position);
            const auto fraction = static_cast<float>(position - std::floor(position));
            shouted.push_back(std::lerp(samples[index], samples[index + 1], fraction));
            position += speed.At(index);
        }
        samples = std::move(shouted);
    }

    // The member pointer picks which of the filter's outputs to keep. The cutoff follows the
    // variation's pitch, so the tone colour shifts along with the note, and the filter is tuned
    // anew for each sample because the cutoff may move.
    void ApplyFilter(std::string_view option, double Filter::Output::* output) {
        if (!line.Text(option)) {
            return;
        }
        const Curve cutoff = CurveOf(option, variation.pitch);
        const double q = line.Number("q", Filter::FlatQ);
        Filter filter;
        for (size_t i = 0; i < samples.size(); ++i) {
            filter.Tune(cutoff.At(i), q);
            samples[i] = static_cast<float>(filter.Process(samples[i]).*output);
        }
    }

    // Tremolo is a regular swell and flutter an irregular one; both are written rate:depth.
    void ApplyWobble() {
        const auto [tremoloRate, tremoloDepth] = line.Pair("tremolo");
        const auto [flutterRate, flutterDepth] = line.Pair("flutter");
        double from = 0;
        double to = dice.Unit();
        double progress = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            progress += flutterRate / SampleRate;
            if (progress >= 1) {
                progress -= 1;
                // The old target becomes the new start, so the level bends at this point but does
                // not jump.
                from = std::exchange(to, dice.Unit());
            }
            const double flutter = 1 - flutterDepth * std::lerp(from, to, progress);
            // Starts at full level and dips to 1 - depth half a cycle later: a depth of 0.4 swings
            // between 1 and 0.6.
            const double tremolo = 1 - tremoloDepth * (1 - std::cos(Tau * tremoloRate * TimeOf(i))) / 2;
            samples[i] *= static_cast<float>(flutter * tremolo);
        }
    }

    void ApplyDecay() {
        const double decay = Seconds("decay", 0);
        const size_t start = ToSamples(Seconds("attack", 0) + Seconds("hold", 0));
        // Up to the end of attack and hold the level is left alone. Without a decay the loop does
        // not run, which also avoids dividing by zero.
        for (size_t i = start; decay > 0 && i < samples.size(); ++i) {
            samples[i] *= static_cast<float>(std::exp(-TimeOf(i - start) / decay));
        }
    }

    void ApplyDrive() {
        // Levels the layer even without drive. The curve below bends more the louder its input is,
        // so the same drive would otherwise act differently on each source.
        NormalizePeak(samples);
        if (const double drive = line.Number("drive", 0); drive > 0) {
            for (float& sample : samples) {
                // Dividing by tanh(drive) keeps a sample of 1 at 1 while quieter ones are raised:
                // a drive of 3 turns 0.5 into about 0.91.
                sample = static_cast<float>(std::tanh(drive * sample) / std::tanh(drive));
            }
        }
    }

    void ApplyFades() {
        const double length = TimeOf(samples.size());
        // A steady layer ignores 'attack' and 'release', as both its fades must cover just the
        // overlap. Otherwise the default release shrinks for sounds under 0.08 seconds, so that it
        // takes at most a quarter of them.
        const double attack = isSteady ? LoopOverlap : Seconds("attack", 0.001);
        const double release = isSteady ? LoopOverlap : Seconds("release", std::min(0.02, length / 4));
        // A tone overlaps itself in phase, so its two fades must sum to 1; anything else sums by power.
        const double exponent = isSteady && !Waves.contains(source) ? 1 : 2;
        for (size_t i = 0; i < samples.size(); ++i) {
            const double progress = std::min({TimeOf(i) / attack, (length - TimeOf(i)) / release, 1.0});
            // Halfway through a fade the sine is about 0.71. Squared, it is 0.5, so two
            // overlapping tones add up to 1; unsquared, it is the powers that add up to 1.
            samples[i] *= static_cast<float>(std::pow(std::sin(progress * Tau / 4), exponent));
        }
    }

    const Line& line;
    const Variation& variation;
    Dice& dice;
    const std::string& source;
    Samples samples;
    // Set only when the length comes from the variation's loop; a looped layer with its own 'len'
    // or 'decay' keeps its ordinary fades.
    bool isSteady = false;
};

}  // namespace

Samples RenderLayer(const Line& line, const Variation& variation, Dice& dice) {
    return LayerRenderer(line, variation, dice).Render();
}

}  // namespace pipeline::audio
