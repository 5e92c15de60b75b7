/*
 * Checks how single instances come about: components found in the scene or made on demand, and
 * settings records read from a document or left at their defaults. Instance makes what is missing,
 * while InstanceIfExist, HasFoundInstance and DoesInstanceExist merely ask.
 */
#include "framework/singletons.h"

#include "engine/core/describe.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"

namespace framework {
namespace {

class Beacon final : public SingletonComponent<Beacon> {};
class Lamp final : public SingletonComponent<Lamp> {};

struct PierSettings {
    int berths = 4;

    static void Describe(engine::Schema<PierSettings>& schema) {
        schema.Field("berths", &PierSettings::berths);
    }
};

class Singletons : public support::EngineTest {
protected:
    // Registered so that the JSON of a spawned object can name it; Lamp is made through Instance
    // alone.
    Singletons() { engine::Types().Add<Beacon>("SingletonTestBeacon"); }
};

TEST_F(Singletons, AMissingOneIsMadeOnceUnderTheSharedRootAndNeverAgainAfterItsEnd) {
    EXPECT_FALSE(Beacon::InstanceIfExist());
    const engine::Ref<Beacon> first = Beacon::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Object().Name(), "Beacon");
    ASSERT_NE(first->Object().Parent(), nullptr);
    EXPECT_EQ(first->Object().Parent()->Name(), "AutoSingletons");
    EXPECT_EQ(Beacon::Instance().Get(), first.Get());
    EXPECT_EQ(Lamp::Instance()->Object().Parent(), first->Object().Parent());

    first->Object().Destroy();
    Step();
    // Once the object is gone, Instance answers null rather than making a second Beacon, and the
    // Ref held here reads as null too.
    EXPECT_FALSE(Beacon::HasFoundInstance());
    EXPECT_FALSE(Beacon::Instance());
    EXPECT_EQ(first.Get(), nullptr);
}

TEST_F(Singletons, TheFirstToWakeStaysTheInstance) {
    engine::SceneObject& one = Spawn(R"({"components": [{"type": "SingletonTestBeacon"}]})");
    engine::SceneObject& two = Spawn(R"({"components": [{"type": "SingletonTestBeacon"}]})");
    EXPECT_EQ(&Beacon::Instance()->Object(), &one);
    // The second Beacon never became the instance, so its end must not clear it. The shared root
    // is absent because nothing had to be made.
    two.Destroy();
    Step();
    EXPECT_EQ(&Beacon::Instance()->Object(), &one);
    EXPECT_EQ(engine::GetScene().Find("AutoSingletons"), nullptr);
}

TEST_F(Singletons, SettingsWithoutTheirDocumentAreOneBlankRecord) {
    EXPECT_FALSE(ScriptableSingleton<PierSettings>::DoesInstanceExist());
    PierSettings& blank = ScriptableSingleton<PierSettings>::Instance();
    EXPECT_EQ(blank.berths, 4);
    // The same address twice shows that the blank record is made once and kept.
    EXPECT_EQ(&ScriptableSingleton<PierSettings>::Instance(), &blank);
}

TEST_F(Singletons, SettingsComeFromTheDocumentNamedAfterTheirClass) {
    // PierSettings becomes pier_settings in the path. 9 differs from the default of 4, so the
    // value must come from the document.
    WriteContent("settings/pier_settings.json", R"({"berths": 9})");
    EXPECT_TRUE(ScriptableSingleton<PierSettings>::DoesInstanceExist());
    EXPECT_EQ(ScriptableSingleton<PierSettings>::Instance().berths, 9);
}

}  // namespace
}  // namespace framework
