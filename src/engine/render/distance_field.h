#pragma once

#include "engine/render/texture.h"

namespace engine {

// The signed distance to the edge of an anti-aliased one-channel picture, `reduction` times smaller a
// side. A texel is 0 at `reach` pixels outside the shape and rises to 255 over `span` pixels inward.
Bitmap DistanceField(const Bitmap& coverage, int reduction, float reach, float span);

}  // namespace engine
