/*
 * Plans one job for each sound in the recipe files and renders it by mixing its layers, following
 * "use" lines into shared shapes. All files are read before any job is made, so a recipe may use a
 * shape defined further down or in another file. EssenceWithShapes walks the same nesting as
 * MixLayers, but at planning time: it puts the text of the shapes into the cache key and refuses
 * endless nesting, so MixLayers recurses without a check of its own.
 */
#include "job.h"
#include "layer.h"
#include "script.h"
#include "system.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace pipeline::audio {
namespace {

// The recipe itself is depth 0, so eight shapes may nest and a "use" inside the eighth fails.
constexpr int MaxShapeDepth = 8;

// Named groups of layers that recipes bring in with "use".
using Shapes = std::map<std::string, Block>;

// Planning calls this for each "use" within reach, so a wrong option or name is reported before
// rendering. The reference points into the map, which must stay alive and unchanged.
const Block& FindShape(const Shapes& shapes, const Line& use) {
    use.AllowOnly({"at", "gain", "pitch", "stretch", "repeat", "every", "step", "fade", "jitter"});
    const auto found = shapes.find(use.Word(1));
    if (found == shapes.end()) {
        use.Fail(fmt::format("unknown shape '{}'", use.Word(1)));
    }
    return found->second;
}

std::string EssenceWithShapes(const Block& block, const Shapes& shapes, int depth = 0) {
    std::string essence = block.Essence();
    for (const Line& line : block.body) {
        if (line.Word(0) == "use") {
            if (depth == MaxShapeDepth) {
                line.Fail("the shape uses itself");
            }
            essence += EssenceWithShapes(FindShape(shapes, line), shapes, depth + 1);
        }
    }
    return essence;
}

Samples MixLayers(const Block& block, const Shapes& shapes, const Variation& outer, Dice& dice) {
    Samples mix;
    for (const Line& line : block.body) {
        const double every = line.Number("every", 0.1);
        const double jitter = line.Number("jitter", 0);
        // The count is compared as a double: repeat=2.5 gives three turns and repeat=0 none.
        for (int turn = 0; turn < line.Number("repeat", 1); ++turn) {
            // With step=2, turn 3 is 6 semitones up, a factor of about 1.41. The dice are thrown
            // even when jitter is 0, so switching jitter on does not shift the draws of later
            // layers.
            const double semitones = turn * line.Number("step", 0) + 6 * jitter * dice.Signed();
            Variation variation = outer;
            variation.pitch *= line.Number("pitch", 1) * std::exp2(semitones / 12);
            variation.stretch *= line.Number("stretch", 1);

            const double start = line.Number("at", 0) + every * (turn + jitter * dice.Unit());
            const double decibels = line.Number("gain", 0) + turn * line.Number("fade", 0);
            const Samples layer = line.Word(0) == "use"
                                      ? MixLayers(FindShape(shapes, line), shapes, variation, dice)
                                      : RenderLayer(line, variation, dice);
            // The start follows only the enclosing stretch, not the line's own: at=0.5 inside a
            // shape used with stretch=2 begins at 1 s.
            MixInto(mix, layer, ToSamples(start * outer.stretch), FromDecibels(decibels));
        }
    }
    return mix;
}

Waveform RenderSound(const Block& recipe, const Shapes& shapes) {
    const Line& head = recipe.head;
    const double loop = head.Number("loop", 0);
    // Seeded from the name, so a sound comes out the same in each build and two names get
    // different variations.
    Dice dice(Hash(head.Word(1)));

    Samples mix = MixLayers(recipe, shapes, {.loop = loop}, dice);
    // A missing option reads as 0:0 and skips the effect. The echo goes first so that its repeats
    // are reverberated too.
    if (const auto [delay, feedback] = head.Pair("echo"); delay > 0) {
        AddEcho(mix, delay, feedback);
    }
    if (const auto [wetness, tail] = head.Pair("reverb"); tail > 0) {
        AddReverb(mix, wetness, tail);
    }

    Waveform sound{{std::move(mix)}};
    if (loop > 0) {
        FoldIntoLoop(sound, ToSamples(loop));
    }
    // No speaker plays what lies below this, and it would use up the headroom.
    ProcessAround(sound, [](Waveform& padded) {
        Filter subsonic(35);
        for (float& sample : padded.channels[0]) {
            sample = static_cast<float>(subsonic.Process(sample).high);
        }
    });
    // Measured after the filter, so that rumble it removes does not count towards the level.
    Amplify(sound, head.Number("loudness", -16) - PeakLoudness(sound));
    Limit(sound);
    // A loop is left alone here because trimming would change its length.
    if (loop == 0) {
        TrimTail(sound);
    }
    return sound;
}

}  // namespace

std::vector<Job> PlanSounds(const std::vector<std::filesystem::path>& recipeFiles) {
    // Shared by the render functions, which outlive this call. They only read the map, so workers
    // need no lock for it.
    const auto shapes = std::make_shared<Shapes>();
    std::vector<std::pair<std::string, Block>> recipes;
    for (const auto& file : recipeFiles) {
        for (const Block& block : ReadScript(file)) {
            const Line& head = block.head;
            if (block.body.empty()) {
                head.Fail("there are no layers");
            } else if (head.Word(0) == "sound") {
                head.AllowOnly({"loudness", "loop", "reverb", "echo"});
                // "click" in ui.recipes becomes "sounds/ui/click".
                recipes.emplace_back(fmt::format("sounds/{}/{}", file.stem().string(), head.Word(1)), block);
            } else if (head.Word(0) != "shape") {
                head.Fail("expected 'sound' or 'shape'");
            } else if (!shapes->emplace(head.Word(1), block).second) {
                head.Fail(fmt::format("there is already a shape '{}'", head.Word(1)));
            }
        }
    }

    std::vector<Job> jobs;
    for (const auto& [clip, recipe] : recipes) {
        jobs.push_back({{clip}, EssenceWithShapes(recipe, *shapes), [recipe, shapes] {
                            return std::vector{RenderSound(recipe, *shapes)};
                        }});
    }
    return jobs;
}

}  // namespace pipeline::audio
