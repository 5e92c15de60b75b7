#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/template.h"
#include "game/battle/weapons/motion/arc_motion.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/weapon_component.h"
#include "support/game/game_test.h"

namespace game::weapons {

// Weapon components set up by hand, one use at a time, and stepped as the weapon's holder steps them.
class FlightTest : public support::GameTest {
protected:
    static constexpr float FrameTime = 1 / 60.0f;

    // A use of a shot fired at `aim`, whose current stage carries `payload`.
    WeaponComponentData& MakeData(engine::Vec2 aim = {1, 0}, Payload payload = {}) {
        auto shot = std::make_shared<ShotData>(ShotOrigin{});
        ShotIterationData iteration;
        iteration.aimVector = aim;
        iteration.payload = std::move(payload);
        shot->AddIteration(iteration);
        data = std::make_unique<WeaponComponentData>();
        data->shotData = shot;
        data->weaponBounds = {{0, 0, 0}, {1000, 1000, 100}};
        return *data;
    }

    std::unique_ptr<WeaponComponentData> data;
};

// Runs one frame of a motion: its physics step, then its late step.
inline void StepMotion(AbstractMotion& motion, float deltaTime) {
    motion.UpdateVelocity(deltaTime);
    motion.UpdateTranslation(deltaTime);
    motion.UpdatePosition(deltaTime);
    motion.UpdateRotation(deltaTime);
}

}  // namespace game::weapons
