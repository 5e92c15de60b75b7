#pragma once

#include <string>

#include "engine/core/enum.h"
#include "engine/core/schema_fwd.h"

namespace engine {

enum class RolloffMode { Logarithmic, Linear };
BOOST_DESCRIBE_ENUM(RolloffMode, Logarithmic, Linear)

// How a source plays its clip.
struct AudioSettings {
    static void Describe(Schema<AudioSettings>& schema);

    std::string outputGroup;  // Sources of one group share a volume (AudioSystem::SetGroupVolume).
    bool loop = false;
    int priority = 128;   // 0 to 256, for whoever has to choose between sounds.
    float volume = 1;     // 0 to 1.
    float pitch = 1;      // The speed of playing, up to 3. Nothing plays backwards.
    float stereoPan = 0;  // -1 is left.

    // How far, from 0 to 1, the source's place in the world shapes the sound; the rest matter only above 0.
    float spatialBlend = 0;
    float dopplerLevel = 1;
    int spread = 0;  // Degrees; at 180 the sound comes from no side, and at 360 from the opposite one.
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    float minDistance = 1;    // Nearer than this it gets no louder,
    float maxDistance = 500;  // and farther than this no quieter.
};

}  // namespace engine
