#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/task.h"

namespace engine {

class SceneObject;

enum class SceneLoadMode {
    Single,  // Replaces everything that is not marked to survive.
    Additive,
};
BOOST_DESCRIBE_ENUM(SceneLoadMode, Single, Additive)

// One use of a scene. Copies name the same use, and the default handle names none.
class SceneHandle {
public:
    explicit operator bool() const { return state != nullptr; }
    bool operator==(const SceneHandle&) const = default;

    // From the end of the load until the end of the unload. Throws what a failed load threw, so that nobody
    // polls for ever.
    bool IsLoaded() const;
    // Ends with the load, and fails with it. Unloading the scene first cancels it.
    Task<> Loading() const;
    // Null unless it is loaded. A scene loaded without activation starts when its root is set active.
    SceneObject* Root() const;

private:
    friend class SceneManager;
    struct State;

    std::shared_ptr<State> state;
};

// Loads and unloads scenes. A scene is a template whose copy stands at the root of the world; what belongs
// to the scene is what lies below that copy.
class SceneManager final : public Owner {
public:
    // Returns at once; the objects appear during the next step. Throws ContentError for an unknown scene.
    SceneHandle Load(std::string path, SceneLoadMode mode = SceneLoadMode::Additive, bool activate = true);
    // Ends when the scene's objects are gone. Harmless to repeat.
    Task<> Unload(SceneHandle scene);
    // Takes the object out of whatever scene it is in, to outlive every load and unload.
    void MarkToSurvive(SceneObject& object);

private:
    Task<> Build(SceneHandle scene, SceneLoadMode mode, bool activate);
    void DestroyAllButSurvivors();

    std::vector<Ref<SceneObject>> survivors;
};

SceneManager& Scenes();

}  // namespace engine
