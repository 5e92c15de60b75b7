/*
 * Checks which battlefield the manager builds: the developer's override comes first, then the
 * selected id, then one picked from the storage. A round runs Initialize, TrySelectTerrainId and
 * GenerateTerrain in that order, with Deinitialize before the manager is initialized again. The
 * override lives outside the manager, so the test that sets it empties it at the end.
 */
#include <gtest/gtest.h>

#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/overrides/override_dev_content_properties.h"
#include "terrain_test.h"

namespace game::terrain {
namespace {

class TerrainManagerTest : public TerrainTest {
protected:
    TerrainManagerTest() {
        catalogue = engine::LoadAsset<TerrainsStorage>("terrain/catalogue");
        manager = &engine::SceneObject::Create("Level").AddComponent<StandardTerrainManager>();
    }

    const content::ReferencesStorageString& Common() const {
        return catalogue->GetConfig(LevelType::Common)->terrainsStorage;
    }

    engine::Asset<TerrainsStorage> catalogue;
    engine::Ref<StandardTerrainManager> manager;
};

TEST_F(TerrainManagerTest, BuildsTheSelectedBattlefieldOrElseOneAtRandom) {
    manager->Deinitialize();  // Harmless before Initialize.
    EXPECT_EQ(manager->TerrainId(), "");

    manager->Initialize(Common(), manager->Object());
    manager->TrySelectTerrainId("Canyon");
    TerrainController& canyon = manager->GenerateTerrain();
    EXPECT_EQ(manager->TerrainId(), "Canyon");
    EXPECT_TRUE(canyon.Object().IsWithin(manager->Object()));
    EXPECT_TRUE(canyon.Object().FindDescendant("Arch"));
    manager->Deinitialize();

    manager->Initialize(Common(), manager->Object());
    // The storage has no such id, so the selection gives way to one of its keys. Which one is left
    // to chance, so the test checks only that the id is among them.
    manager->TrySelectTerrainId("Atlantis");
    manager->GenerateTerrain();
    const std::vector<std::string> ids = Common().Keys();
    EXPECT_NE(std::ranges::find(ids, manager->TerrainId()), ids.end()) << manager->TerrainId();
}

TEST_F(TerrainManagerTest, TheDevelopersOverrideWinsOverTheSelection) {
    overrides::DevOverrides().preAssembledTerrainId = "Ice";
    manager->Initialize(Common(), manager->Object());
    manager->TrySelectTerrainId("Canyon");
    manager->GenerateTerrain();
    EXPECT_EQ(manager->TerrainId(), "Ice");

    manager->Deinitialize();
    // As an override the unknown id is not replaced by a random one: GenerateTerrain throws.
    overrides::DevOverrides().preAssembledTerrainId = "Atlantis";
    manager->Initialize(Common(), manager->Object());
    EXPECT_THROW(manager->GenerateTerrain(), content::AssetReferenceNotFoundException);
    // EXPECT_THROW does not end the test when it fails, so this line still runs.
    overrides::DevOverrides().preAssembledTerrainId.clear();
}

}  // namespace
}  // namespace game::terrain
