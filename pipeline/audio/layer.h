#pragma once

#include "script.h"
#include "waveform.h"

namespace pipeline::audio {

// How a layer is bent by the repeats and shapes that enclose it.
struct Variation {
    double pitch = 1;    // Multiplies every frequency.
    double stretch = 1;  // Multiplies every duration.
    double loop = 0;     // Seconds; in a loop, a layer with no length of its own sounds all the way round.
};

// Renders one layer of a recipe (a source, its filters and its envelope) with a peak of 1.
Samples RenderLayer(const Line& line, const Variation& variation, Dice& dice);

}  // namespace pipeline::audio
