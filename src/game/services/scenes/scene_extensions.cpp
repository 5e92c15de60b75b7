/*
 * Loads and unloads scenes as cancellable tasks, and stores a scene reference in content as a
 * template id.
 */
#include "game/services/scenes/scene_extensions.h"

#include "engine/scene/schema.h"

namespace game::services {

engine::Task<engine::SceneHandle> LoadScene(SceneReference sceneReference, engine::SceneLoadMode mode,
                                            engine::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancelled();
    const engine::SceneHandle scene = engine::Scenes().Load(sceneReference.scenePath, mode);
    // Waiting frame by frame, instead of awaiting the load directly, lets the token end the wait
    // early.
    while (!scene.Loading().IsDone()) {
        co_await engine::NextFrame(cancellationToken);
    }
    // The loop only learns that loading is over; awaiting the finished task takes its outcome
    // before the scene is returned.
    co_await scene.Loading();
    co_return scene;
}

engine::Task<> UnloadScene(engine::SceneHandle scene, engine::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancelled();
    const engine::Task<> unloading = engine::Scenes().Unload(scene);
    while (!unloading.IsDone()) {
        co_await engine::NextFrame(cancellationToken);
    }
    // As in LoadScene, the finished task is still awaited for its outcome.
    co_await unloading;
}

}  // namespace game::services

namespace engine {

void Codec<game::services::SceneReference>::Read(const Reader& reader,
                                                 game::services::SceneReference& value) {
    // Goes through Template so that the reference has the same form in content as a template, with
    // the id kept as the path. Write is the inverse.
    value.scenePath = ReadAs<Template<>>(reader).Id();
}

void Codec<game::services::SceneReference>::Write(const Writer& writer,
                                                  const game::services::SceneReference& value) {
    WriteValue(writer, Template<>(value.scenePath));
}

}  // namespace engine
