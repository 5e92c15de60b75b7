#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "tools/dev_menu/more_widgets.h"

// A scene that shows every kind of widget of the developer menu: `ferrowind-dev preview
// tools/dev_menu/sample`. No code of the game makes these.
namespace tools::dev_menu::example {

// Fills the menu with one widget of every kind, each logging its changes, and keeps their values in
// "ua_data.json".
class TestDevContent final : public engine::Component {
public:
    static void Describe(engine::Schema<TestDevContent>& schema);

private:
    void Start() override;

    engine::Ref<engine::SceneObject> objectToTransform;
    std::unique_ptr<NullableWidget<InputModel>> nullableInput;
    std::unique_ptr<NullableWidget<ColorModel>> nullableColor;
};

// Turns its object steadily; only the z of `speed` turns a flat scene.
class Rotator final : public engine::Component {
public:
    static void Describe(engine::Schema<Rotator>& schema);

private:
    void Update(float deltaTime) override;

    engine::Vec3 speed{0, 0, 45};  // Degrees a second about each axis.
};

}  // namespace tools::dev_menu::example
