/*
 * Checks how a reference storage draws a random key while avoiding one id, and how the unload
 * helpers treat a cancelled source and a list of links. Storages are built from short JSON texts,
 * while the unload tests name shipped assets.
 */
#include "game/content/storages.h"

#include "engine/core/codec.h"
#include "engine/core/describe.h"
#include "game/content/assets_loader.h"
#include "support/game/game_test.h"

namespace game::content {
namespace {

ReferencesStorageString StorageOf(std::string_view keysJson) {
    return engine::FromJsonText<ReferencesStorageString>(std::string(R"({ "references": )") +
                                                         std::string(keysJson) + "}");
}

class StoragesTest : public support::GameTest {};

TEST_F(StoragesTest, ARandomKeyAvoidsTheExceptedOneWhileAnotherIsLeft) {
    // An excepted key is still drawn when it is the only entry, but two entries that both carry it
    // leave nothing to choose and give an empty string.
    const struct {
        std::string_view references;
        std::string_view exceptId;
        std::string expected;
    } cases[] = {
        {R"([{ "key": "a" }, { "key": "b" }])", "a", "b"},
        {R"([{ "key": "a" }])", "a", "a"},
        {R"([{ "key": "a" }, { "key": "a" }])", "a", ""},
    };
    for (const auto& [references, exceptId, expected] : cases) {
        // The draw is random, so one pass proves little. An even pick that ignored exceptId would
        // get through ten draws of the first case about once in 1024 runs.
        for (int draw = 0; draw < 10; ++draw) {
            EXPECT_EQ(StorageOf(references).GetRandomValueId(exceptId), expected) << references;
        }
    }
    EXPECT_THROW(StorageOf("[]").GetRandomValueId("a"), StorageException);
}

TEST_F(StoragesTest, ACancelledSourceReleasesNothing) {
    engine::AssetReference reference("settings/layers");
    // Without std::in_place the optional would start empty and there would be no source to cancel.
    services::OptionalCancellation source{std::in_place};
    source->Cancel();

    UnloadAssetSafe(reference, source);

    EXPECT_FALSE(source.has_value());
}

TEST_F(StoragesTest, UnloadingLinksForgetsWhatTheyHeld) {
    const std::vector<services::AssetLink> links = {services::AssetLink("settings/assets_storage")};
    // Called only to load the asset, so that the unload below has something to forget.
    links[0].GetAsset<AssetsStorage>();
    ASSERT_TRUE(links[0].IsLoaded());

    UnloadAssets(links);

    EXPECT_FALSE(links[0].IsLoaded());
}

}  // namespace
}  // namespace game::content
