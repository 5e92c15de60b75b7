/*
 * Adds the animation component types to the given registry, each under the text of its class name;
 * renaming a class does not change the string registered here.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/animation/virtual_camera.h"
#include "engine/scene/schema.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Add<Animator>("Animator")
        .Add<Rig>("Rig")
        .Add<BoneFollower>("BoneFollower")
        .Add<BoneDriver>("BoneDriver")
        .Add<CameraBrain>("CameraBrain")
        .Add<VirtualCamera>("VirtualCamera")
        .Add<TargetGroup>("TargetGroup");
}

}  // namespace engine
