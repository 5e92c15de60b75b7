#pragma once

#include <stdexcept>
#include <vector>

#include "engine/core/enum.h"
#include "engine/scene/component.h"

namespace game::arena {

// The layers in which a battle draws its objects, each at the depth of its anchor in the container.
enum class AnchorType {
    None,
    UnderUi,
    OverTerrain,
    UnderSplineShape,
    UnderTerrain,
    Background,
    OverBackground,
    Vehicle,
    UnderVehicle,
};
BOOST_DESCRIBE_ENUM(AnchorType, None, UnderUi, OverTerrain, UnderSplineShape, UnderTerrain, Background,
                    OverBackground, Vehicle, UnderVehicle)

// clang-format off
struct AnchorsNotSetUpException : std::runtime_error { AnchorsNotSetUpException() : runtime_error("Anchors not set up correctly!") {} };
struct AnchorsContainerInstanceNotExistException : std::runtime_error { AnchorsContainerInstanceNotExistException() : runtime_error("Anchors container instance not exist!") {} };
// clang-format on

// The depths at which the layers of a battle are drawn. The static operations ask the container of the
// running level, and throw outside its Initialize and Deinitialize.
class AnchorsContainer final : public engine::Component {
public:
    // The object whose depth one layer takes.
    struct AnchorByType {
        AnchorType anchorType = AnchorType::None;
        engine::Ref<engine::SceneObject> anchorTransform;

        static void Describe(engine::Schema<AnchorByType>& schema);
    };

    static void Describe(engine::Schema<AnchorsContainer>& schema);

    static AnchorsContainer& Instance();
    static float GetPositionZ(AnchorType type);
    static void SetGlobalPositionZ(engine::SceneObject& object, AnchorType type);
    static engine::Vec3 SetGlobalPositionZ(engine::Vec2 position, AnchorType type);

    void Initialize();
    void Deinitialize();

private:
    std::vector<AnchorByType> anchors;
};

// Where the battle's floating numbers are drawn. Without it they live under the level, below the interface;
// the battle screen holds one while it shows, so that they are drawn over its ships' bars and its banners.
// Its own space is the battle's world as the main camera shows it, so a number is placed in it just as it
// would be in the level.
class FloatingNumbersLayer {
public:
    // The layer held now, or none.
    static engine::SceneObject* Current();
    static void Hold(engine::SceneObject& layer);
    // Only the layer that is held lets go.
    static void Release(const engine::SceneObject& layer);
};

}  // namespace game::arena
