#pragma once

#include <optional>

#include "engine/scene/component.h"

// What a weapon tells the computer player about how to use it.
namespace game::weapons {

// Moves the point that the computer aims at, for weapons that do not strike where they first come down.
class AiAimCorrection final : public engine::Component {
public:
    static void Describe(engine::Schema<AiAimCorrection>& schema);

    std::optional<float> splinePositionCorrection;  // Along the ground, away from the shooter.
    std::optional<float> yPositionCorrection;
    std::optional<float> minAngle;  // The flattest launch to try.
    // The weapon strikes straight below the top of its arc (it calls its blow down as it starts to fall), so
    // the computer puts that top above the aim point and checks the shot by the fall from there.
    bool strikesAtTopOfArc = false;
};

// Replaces values of the difficulty's config while this weapon is the planned one.
struct OverrideAiConfig {
    std::optional<float> nearEnemyPositionWeight;

    static void Describe(engine::Schema<OverrideAiConfig>& schema);
};

}  // namespace game::weapons
