/*
 * Drives objects built from JSON or code through steps and compares what happened with expected
 * text. Probe components write their lifecycle callbacks into one global Diary, and Heard hands
 * that text over and empties it, so a comparison covers what came since the last call. Tests that
 * need a prepared state therefore call Heard and drop the result. Others check world transforms,
 * templates and the messages for faulty JSON.
 */
#include "engine/scene/scene.h"

#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Diary {
    std::string Take() { return std::exchange(text, {}); }

    std::string text;
};

class Probe final : public Component {
public:
    static void Describe(Schema<Probe>& schema) {
        // The JSON in the tests uses these names; duringUpdate is not among them and is set from
        // code.
        schema.Field("number", &Probe::number)
            .Field("partner", &Probe::partner)
            .Field("offspring", &Probe::offspring)
            .Field("onPoked", &Probe::OnPoked)
            .Action("Add", &Probe::Add)
            .Action("Double", &Probe::Double);
    }

    void Add(int amount) { number += amount; }
    void Double() { number *= 2; }

    Event<int> OnPoked;
    int number = 0;
    Ref<Probe> partner;
    Template<Probe> offspring;
    Action<> duringUpdate;

private:
    void Note(std::string_view what) const {
        Global<Diary>().text += Object().Name() + std::string(what) + ' ';
    }

    void OnCreated() override { Note(".created"); }
    void OnEnabled() override { Note(".on"); }
    void Start() override { Note(".start"); }
    void FixedUpdate(float) override { Note(".fixed"); }
    void LateUpdate(float) override { Note(".late"); }
    void OnDisabled() override { Note(".off"); }
    void OnDestroyed() override { Note(".destroyed"); }

    void Update(float) override {
        Note(".update");
        // Comes after the note, so that an action that throws still leaves ".update" in the diary.
        duringUpdate();
    }
};

class SceneTest : public support::EngineTest {
protected:
    // Templates name the type as "Probe", so it must be registered before a test spawns one.
    SceneTest() { Types().Add<Probe>("Probe"); }

    static std::string Heard() { return Global<Diary>().Take(); }
    static Probe& ProbeAt(SceneObject& root, std::string_view path) {
        return root.Find(path)->RequireComponent<Probe>();
    }

    SceneObject& SpawnPair() {
        return Spawn(R"({"name": "a", "components": [{"type": "Probe"}],
                         "children": [{"name": "b", "components": [{"type": "Probe"}]}]})");
    }
};

TEST_F(SceneTest, CallbacksComeInLifecycleOrder) {
    SceneObject& root = SpawnPair();
    EXPECT_EQ(Heard(), "a.created b.created a.on b.on ");
    // Even with no game time passing, the first step makes one fixed update.
    Time().SetScale(0);
    Step();
    EXPECT_EQ(Heard(), "a.start b.start a.fixed b.fixed a.update b.update a.late b.late ");

    SceneObject& shelf = SceneObject::Create("shelf");
    shelf.SetActive(false);
    // Under an inactive parent both probes go off, and the next step adds no updates to the diary.
    root.SetParent(&shelf);
    Step();
    root.SetParent(nullptr);
    EXPECT_EQ(Heard(), "a.off b.off a.on b.on ");
}

TEST_F(SceneTest, FixedUpdatesFollowGameTime) {
    SceneObject::Create("a").AddComponent<Probe>();
    Step();
    Heard();
    Time().SetScale(0.5f);
    // At half speed a step brings half a fixed interval: the first has no fixed update, the second
    // completes one. At double speed a single step holds two.
    Step(2);
    EXPECT_EQ(Heard(), "a.update a.late a.fixed a.update a.late ");
    Time().SetScale(2);
    Step();
    EXPECT_EQ(Heard(), "a.fixed a.fixed a.update a.late ");
}

TEST_F(SceneTest, DestructionInsideACallbackWaitsForTheEndOfTheStep) {
    SceneObject& root = SpawnPair();
    const Ref<Probe> child = ProbeAt(root, "b");
    Step();
    Heard();
    // Destroying here takes nothing away at once: both probes still get their late updates, then
    // go off and are destroyed, child first. The repeated call on the root adds no second entry.
    // The exception is logged under the component and object, and b is updated all the same.
    root.RequireComponent<Probe>().duringUpdate = [&] {
        child->Object().Destroy();
        root.Destroy();
        root.Destroy();
        throw std::runtime_error("sunk");
    };
    Step();

    EXPECT_EQ(Heard(),
              "a.fixed b.fixed a.update b.update a.late b.late b.off b.destroyed a.off a.destroyed ");
    EXPECT_THAT(TakeErrors(), ElementsAre("Probe on \"a\": sunk"));
    EXPECT_THROW(child->Double(), DeadReferenceError);
    EXPECT_EQ(GetScene().ObjectCount(), 0);
}

TEST_F(SceneTest, AMirroredParentMirrorsPlacesAndTurns) {
    SceneObject& root = Spawn(R"({"position": [10, 0, 2], "rotation": 90, "scale": [-2, 2],
                                  "children": [{"name": "gun", "position": [1, 0, 1], "rotation": 30}]})");
    SceneObject& gun = *root.Find("gun");
    // The offset (1, 0) scaled by (-2, 2) is (-2, 0), turned by 90 degrees (0, -2), and from the
    // parent's place (10, -2); the third coordinates add up to 3. The mirror reverses the child's
    // turn: 90 - 30 = 60. The second pass checks that leaving the parent changes none of this.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_NEAR(glm::distance(gun.Position(), Vec3(10, -2, 3)), 0, 1e-5);
        EXPECT_FLOAT_EQ(gun.Rotation(), 60);
        EXPECT_EQ(gun.Scale(), Vec2(-2, 2));
        gun.SetParent(nullptr);
    }
}

TEST_F(SceneTest, EmbeddedTemplatesKeepTheirOwnReferencesAndTakeOverrides) {
    WriteContent("gun.json", R"({
        "components": [{"type": "Probe", "number": 1, "partner": "Tip", "onPoked": ["Tip.Add", "@after"]}],
        "children": [{"name": "Tip", "components": [{"type": "Probe"}]}],
        "actions": {"after": []}})");
    WriteContent("ship.json", R"({"children": [
        {"name": "Fore", "extends": "gun"},
        {"name": "Aft", "extends": "gun",
         "actions": {"after": ["Aft/Tip/Probe.Double", {"call": "Fore.active", "with": false}]}}]})");
    SceneObject& ship = Spawn(R"({"extends": "ship", "set": {"Aft/Tip/Probe": {"number": 10}}})");
    SceneObject& clone = Clone(ship);

    // The clone goes first: if its references still led into the ship, the ship's numbers would be
    // off in the second round. Fore's "after" is empty, so its Tip ends at 0 + 3. Aft's Tip gets
    // (10 + 5) * 2 = 30, and then Aft's "after" switches Fore off.
    for (SceneObject* root : {&clone, &ship}) {
        EXPECT_EQ(ProbeAt(*root, "Aft").partner, &ProbeAt(*root, "Aft/Tip"));
        ProbeAt(*root, "Fore").OnPoked.Raise(3);
        EXPECT_TRUE(root->Find("Fore")->IsActiveSelf());
        ProbeAt(*root, "Aft").OnPoked.Raise(5);
        EXPECT_EQ(ProbeAt(*root, "Fore/Tip").number, 3);
        EXPECT_EQ(ProbeAt(*root, "Aft/Tip").number, 30);
        EXPECT_FALSE(root->Find("Fore")->IsActiveSelf());
    }
}

TEST_F(SceneTest, ATemplateCanBeAskedWithoutEnteringTheScene) {
    const Template<Probe> parent(MakeTemplate(R"({"components": [{"type": "Probe",
        "offspring": {"components": [{"type": "Probe", "number": 4}]}}]})")
                                     .Id());
    EXPECT_EQ(parent->offspring->number, 4);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(GetScene().ObjectCount(), 0);

    // Writing to a template that was asked does not reach its instances, which still start at 4.
    parent->offspring->number = 9;
    EXPECT_EQ(parent.Instantiate().offspring.Instantiate().number, 4);
}

TEST_F(SceneTest, TemplateFaultsNameTheFileAndThePlace) {
    WriteContent("loop.json", R"({"children": [{"extends": "loop"}]})");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"components": [{"type": "Prob"}]})", ".json: components[0].type: there is no component type"},
        {R"({"children": [{"components": [{"type": "Probe", "numbr": 1}]}]})",
         ".json: children[0].components[0].numbr: unknown field"},
        {R"({"components": [{"type": "Probe", "number": "1"}]})", "components[0].number: expected a number"},
        {R"({"components": [{"type": "Probe", "partner": "Mast"}]})",
         "components[0].partner: there is no \"Mast\""},
        {R"({"components": [{"type": "Probe", "offspring": "nowhere"}]})", "offspring: there is no template"},
        {R"({"components": [{"type": "Probe", "onPoked": ["Probe.Halve"]}]})", "has no action \"Halve\""},
        {R"({"components": [{"type": "Probe", "onPoked": ["Probe.enabled"]}]})",
         "onPoked[0]: the event does not carry"},
        {R"({"extends": "loop"})", "loop.json: children[0].extends: \"loop\" extends or embeds itself"},
        {R"({"children": [}})", ".json: parse error at line 1"},
    };
    // A message blames the file that holds the fault, so extending "loop" is reported in
    // loop.json.
    for (const auto& [json, message] : cases) {
        EXPECT_THAT([&] { Spawn(json); }, ThrowsMessage<JsonError>(HasSubstr(message)));
    }
    // A template that fails leaves nothing half built, even when the fault sits in a child.
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(GetScene().ObjectCount(), 0);
}

}  // namespace
}  // namespace engine
