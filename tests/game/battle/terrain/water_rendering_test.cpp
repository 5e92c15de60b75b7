/*
 * Checks the command buffers that water effects attach to a camera, on small scenes spawned from
 * JSON without a terrain or the updater. One test follows a single effect from a changed material
 * to its rebuilt pass; the other switches the whole haze off, on and to pause. Both find buffers
 * by name among the camera's attachments, and the haze test also reads a keyword from the global
 * graphics state.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/battle/terrain/water/camera_effects.h"
#include "game/battle/terrain/water/water_outline.h"
#include "support/game/game_test.h"

namespace game::terrain {
namespace {

class WaterRenderingTest : public support::GameTest {
protected:
    engine::Camera& MainCamera() {
        return Spawn(R"({ "name": "Main", "components": [{ "type": "Camera", "isMain": true }] })")
            .RequireComponent<engine::Camera>();
    }

    // Returns the first match, or null if no attachment has the name, which the tests use to check
    // that an effect is gone. The attachment keeps hold of the buffer; the caller gets a plain
    // pointer.
    static const engine::CommandBuffer* BufferNamed(const engine::Camera& camera, std::string_view name) {
        for (const engine::Camera::Attachment& attachment : camera.CommandBuffers()) {
            if (attachment.buffer->name == name) {
                return attachment.buffer.get();
            }
        }
        return nullptr;
    }
};

TEST_F(WaterRenderingTest, AnEffectRebuildsItsPassesInTheFrameAfterAChange) {
    engine::Camera& camera = MainCamera();
    Spawn(R"({ "components": [{ "type": "BlitToCameraEffect", "textureName": "_Glow" }] })",
          &camera.Object());
    Spawn(R"({ "components": [{ "type": "BlurEffect" }] })", &camera.Object());
    ASSERT_EQ(camera.CommandBuffers().size(), 2u);
    ASSERT_TRUE(BufferNamed(camera, "BlurEffect"));
    EXPECT_TRUE(BufferNamed(camera, "BlurEffect")->Commands().empty()) << "no halvings, no passes";
    const engine::CommandBuffer* blit = BufferNamed(camera, "BlitToCameraEffect");
    ASSERT_TRUE(blit);
    EXPECT_EQ(blit->Commands().size(), 1u);

    // Looks the buffer up again at each call instead of using `blit`, so it reads whatever pass is
    // attached after a rebuild. A first command of another kind would make std::get throw.
    const auto blitMaterial = [&camera] {
        return std::get<engine::CommandBuffer::Copy>(
                   BufferNamed(camera, "BlitToCameraEffect")->Commands().at(0))
            .material;
    };
    auto& effect = *camera.Object().GetComponentInChildren<BlitToCameraEffect>();
    const engine::Asset<engine::Material> haze = engine::LoadAsset<engine::Material>("materials/sea_haze");
    effect.SetMaterial(haze);
    EXPECT_EQ(blitMaterial(), nullptr) << "rebuilt at the next frame, not at once";
    Step();
    // Still two: the rebuild leaves no second buffer of the same effect behind.
    ASSERT_EQ(camera.CommandBuffers().size(), 2u);
    EXPECT_EQ(blitMaterial(), haze.Shared());

    engine::SceneObject& stray = Spawn(R"({ "components": [{ "type": "BlurEffect" }] })");
    EXPECT_FALSE(stray.RequireComponent<BlurEffect>().IsEnabled()) << "no camera above it";
}

TEST_F(WaterRenderingTest, TheHazeDrawsTheWaterOffScreenForAsLongAsItIsEnabled) {
    engine::Camera& camera = MainCamera();
    auto& graphics = engine::Global<engine::Graphics>();
    // Unlike the effects in the test above, the haze is not spawned under the camera, yet its blit
    // appears among that camera's buffers.
    engine::SceneObject& haze = Spawn(R"({ "extends": "terrain/sea_haze" })");
    // Searches by name each time, since the object goes away when the outline is disabled and is
    // there again once it is enabled.
    const auto twin = [&camera] { return camera.Object().FindDescendant("_SeaSilhouette Camera"); };
    ASSERT_TRUE(twin());
    EXPECT_TRUE(graphics.IsKeywordEnabled("SEA_HAZE"));
    EXPECT_TRUE(BufferNamed(camera, "BlitToCameraEffect"));
    EXPECT_TRUE(BufferNamed(twin()->RequireComponent<engine::Camera>(), "BlurEffect"));

    auto& outline = haze.RequireComponent<WaterOutline>();
    outline.SetEnabled(false);
    // The results of disabling are checked after a frame, those of enabling further down at once.
    Step();
    EXPECT_FALSE(graphics.IsKeywordEnabled("SEA_HAZE"));
    EXPECT_FALSE(twin());
    EXPECT_FALSE(BufferNamed(camera, "BlitToCameraEffect"));

    // Makes sure the keyword is off, so that finding it on below can only come from enabling the
    // outline.
    graphics.DisableKeyword("SEA_HAZE");
    outline.SetEnabled(true);
    ASSERT_TRUE(twin());
    EXPECT_TRUE(graphics.IsKeywordEnabled("SEA_HAZE"));
    // Pausing keeps the second camera's object and only disables the camera, whereas disabling the
    // outline removes the object.
    outline.SetPause(true);
    EXPECT_FALSE(twin()->RequireComponent<engine::Camera>().IsEnabled());
}

}  // namespace
}  // namespace game::terrain
