#pragma once

#include <string>

#include "engine/core/codec.h"
#include "engine/core/task.h"
#include "engine/scene/scene_manager.h"

namespace game::services {

// Names a scene; in content, its path.
struct SceneReference {
    std::string scenePath;
};

// Both look at the token before they begin and after each frame of waiting. What has begun is not undone.
engine::Task<engine::SceneHandle> LoadScene(SceneReference sceneReference,
                                            engine::SceneLoadMode mode = engine::SceneLoadMode::Additive,
                                            engine::CancellationToken cancellationToken = {});
engine::Task<> UnloadScene(engine::SceneHandle scene, engine::CancellationToken cancellationToken = {});

}  // namespace game::services

namespace engine {
ENGINE_DECLARE_CODEC(game::services::SceneReference);
}
