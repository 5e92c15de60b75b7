#pragma once

namespace game::terrain {
class WaterArea;
}

namespace game::weapons {

// The world height at which the water's surface stands above x now, waves included.
float SurfaceWorldHeight(const terrain::WaterArea& water, float x);

}  // namespace game::weapons
