/*
 * Declares the terrain code's exception types, siblings directly under std::runtime_error, so a
 * handler for TerrainException misses the other five, while one for std::runtime_error catches
 * them all.
 */
#pragma once

#include <stdexcept>

namespace game::terrain {

// clang-format off
struct TerrainException : std::runtime_error { using runtime_error::runtime_error; };
struct TerrainSplineException : std::runtime_error { using runtime_error::runtime_error; };
struct TerrainChunkException : std::runtime_error { using runtime_error::runtime_error; };
struct DestructibleException : std::runtime_error { using runtime_error::runtime_error; };
struct IndentException : std::runtime_error { using runtime_error::runtime_error; };
struct StampException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

}  // namespace game::terrain
