/*
 * Plays a ship's grave from its template and listens to what its animation calls for: sounds, a
 * shake and a haptic. It then checks that the sound and haptic players reject keys they do not
 * know, and that a grave turns with its ship by the sign of its x scale.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/objects/tank_grave.h"
#include "support/game/game_test.h"

namespace game::objects {
namespace {

using GraveAnimation = support::GameTest;

// The rig's marked frames reach the receivers, with their keys; the sound keys reach no player.
TEST_F(GraveAnimation, TheRiseCallsForItsSoundsShakeAndHapticAtItsMarks) {
    engine::Template<arena::AnchorsContainer>("terrain/anchors").Instantiate().Initialize();
    engine::SceneObject& grave = engine::Template<>("objects/graves/sloop").Instantiate();
    auto& fatality = grave.FindDescendant("Fatality")->RequireComponent<FatalityAnimationController>();
    std::vector<std::string> heard;
    // The three receivers write into one list, so the order between different kinds of events can
    // be checked too. They are added before Activate, so no early mark is missed.
    fatality.OnShake.Add(this, [&] { heard.push_back("shake"); });
    fatality.OnPlaySound.Add(this, [&](const std::string& key) { heard.push_back("sound " + key); });
    fatality.OnPlayTaptic.Add(this, [&](const std::string& key) { heard.push_back("taptic " + key); });
    fatality.Initialize();
    fatality.Activate();
    RunFor(1);
    // ElementsAre wants exactly these four entries in this order, so a mark that fires twice fails
    // as well.
    EXPECT_THAT(heard, testing::ElementsAre("sound Rise", "shake", "sound Land", "taptic Land"));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(grave.GetComponentInChildren<FatalitySoundPlayer>(), nullptr)
        << "a grave plays no fatality sounds";

    auto& sounds = engine::SceneObject::Create("Sounds").AddComponent<FatalitySoundPlayer>();
    sounds.Initialize();
    EXPECT_THROW(
        {
            try {
                sounds.Play("Sink");
            } catch (const GraveException& error) {
                EXPECT_STREQ(error.what(), "Sound with key Sink was not set in FatalitySoundPlayer");
                // The inner catch checks the message; throwing again lets EXPECT_THROW see the
                // type.
                throw;
            }
        },
        GraveException);
}

// A grave faces its ship's way: mirrored for a ship facing left.
TEST_F(GraveAnimation, AGraveIsMirroredForAShipFacingLeft) {
    engine::SceneObject& object = engine::Template<>("objects/graves/sloop").Instantiate();
    auto& grave = object.RequireComponent<TankGrave>();
    grave.SetVehicleDirection(vehicles::VehicleDirection::Left);
    EXPECT_EQ(grave.GetVehicleDirection(), vehicles::VehicleDirection::Left);
    EXPECT_EQ(object.LocalScale().x, -1);
    // Right brings x back from -1 to 1, and y keeps its 1 throughout.
    grave.FlipScaleX(vehicles::VehicleDirection::Right);
    EXPECT_EQ(object.LocalScale().x, 1);
    EXPECT_EQ(object.LocalScale().y, 1);
}

// The haptics player files its patterns when initialized, and names a key it lacks.
TEST_F(GraveAnimation, AHapticKeyOutsideThePlayersTableIsAnError) {
    auto& taptics = Spawn(R"({ "components": [{ "type": "FatalityTapticPlayer",
        "fatalityTaptics": [{ "id": "Land", "tapticId": "grave_land" }] }] })")
                        .RequireComponent<FatalityTapticPlayer>();
    taptics.Initialize();
    EXPECT_NO_THROW(taptics.Play("Land"));
    try {
        taptics.Play("Sink");
        // Reached only if Play returns without throwing.
        ADD_FAILURE() << "no failure";
    } catch (const GraveException& error) {
        EXPECT_STREQ(error.what(), "Taptic with key Sink was not set in FatalityTapticPlayer");
    }
}

}  // namespace
}  // namespace game::objects
