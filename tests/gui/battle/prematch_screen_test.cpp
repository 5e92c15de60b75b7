/*
 * Shows the versus screen from a drawn place and two sides' ships, and checks what reaches the
 * player and what stays in texture memory. Tests start from a matchmaking map of left and right
 * records, turn it into screen settings, and then read labels, sprites and gun lists back or catch
 * the refusal. The last two run the flow's own hide and show states in a small sequencer and
 * compare texture bytes between captures. A capture has to come before each reading, since the
 * byte count belongs to the last picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/global.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/flow/level_sequence/level_states.h"
#include "game/flow/tutorials/battle_tutorial.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/weapons_service.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "gui/battle/prematch_screen.h"
#include "gui/menus/menu_test.h"

namespace gui::battle {
namespace {

using game::TeamType;
namespace Services = game::services::CachedServices;

// The static helpers read their configs and expected art from the live services, so those have to
// be up before a test body calls them.
class PrematchScreenTest : public menus::MenuTest {
protected:
    // Both ids are plain strings, colour scheme first and terrain second, so swapping them still
    // compiles: CommonConfig("OpenSea", "Canyon") means the Open Sea colours on the Canyon
    // terrain. The two configs are those stored for the common level type, whatever the ids.
    static game::level::LevelConfigData CommonConfig(const std::string& colorSchemeId,
                                                     const std::string& terrainId) {
        const auto& levels = *Services::LevelManager();
        const auto& terrains = levels.GetTerrainsStorage().GetConfig(game::LevelType::Common);
        engine::Asset<game::arena::ColorSchemeConfig> schemes;
        for (const auto& config : levels.GetColorSchemesStorage().configs) {
            // With no entry for the common type the asset stays as default constructed, and with
            // two such entries the later one wins.
            if (config->Key() == game::LevelType::Common) {
                schemes = config;
            }
        }
        return {colorSchemeId, terrainId, schemes, terrains};
    }

    // The record is made as TankCreationData but handed out as its base type. That dynamic type is
    // what sets it apart from the plain record in the refusal test.
    static std::shared_ptr<game::level::VehicleCreationData> Tank(const std::string& id, int level) {
        auto record = std::make_shared<game::level::TankCreationData>();
        record->id = id;
        record->level = level;
        return record;
    }

    // The path has to name the object that carries the Text itself, not its parent.
    std::string TextOf(std::string_view path) const {
        return Part(path).GetComponent<engine::Text>()->GetText();
    }

    // The opponent's ship is shown in its red.
    static engine::Asset<engine::Sprite> CardOf(const std::string& shipId, bool opponent = false) {
        // Expected sprites come from the ship's own card assets, so a redrawn card does not break
        // the tests; showing the wrong ship or the wrong side's icon does.
        const auto card = Services::Tanks()
                              ->GetTankConfig(shipId)
                              ->ShipCardAssets()
                              .GetAsset<game::vehicles::TankCardAssets>();
        return opponent ? card->opponentTankIcon : card->tankIcon;
    }
};

TEST_F(PrematchScreenTest, ShowsEachSideWithItsOwnShipAndLevelAndNamesThePlace) {
    game::level::MatchmakingData teams{{TeamType::Left, {Tank("sloop", 3)}},
                                       {TeamType::Right, {Tank("phantom", 7)}}};
    int shownCount = 0;
    auto settings =
        MakeCommonPrematchScreenSettings([&] { ++shownCount; }, CommonConfig("OpenSea", "Canyon"), teams);
    EXPECT_EQ(settings->opponentShipProgressPanelSettings.getTankRewardExperience(), 0);
    ShowScreen<CommonPrematchScreen>("Prematch_Screen_Common", settings);

    // The callback has already run by the time ShowScreen returns, and just once.
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(TextOf("Left/Card/Progress/Name"), "Sloop");
    EXPECT_EQ(TextOf("Left/Card/Progress/Level/Label"), "3");
    EXPECT_EQ(TextOf("Right/Card/Progress/Name"), "Phantom");
    EXPECT_EQ(TextOf("Right/Card/Progress/Level/Label"), "7");
    EXPECT_EQ(Part("Right/Card/Ship").GetComponent<engine::Image>()->GetSprite(), CardOf("phantom", true));
    // Without this the red check above would prove little, as a ship with one picture for both
    // sides would pass it either way.
    EXPECT_NE(CardOf("phantom", true), CardOf("phantom"));
    EXPECT_EQ(Part("Left/Card/Ship").GetComponent<engine::Image>()->GetSprite(), CardOf("sloop"));
    // The title object is looked up by the id in snake case, OpenSea as open_sea, while its label
    // holds the words the player reads.
    EXPECT_EQ(TextOf("Top/Terrain/canyon/Label"), "Canyon");
    EXPECT_EQ(TextOf("Top/Scheme/open_sea/Label"), "Open Sea");
    ExpectTextsFit("prematch");
    HideScreen("Prematch_Screen_Common");
}

TEST_F(PrematchScreenTest, TheDevelopersColourSchemeNamesTheTitleThoughAnotherWasDrawn) {
    // Set before the settings are made, with OpenSea still passed as the drawn scheme, so an Ice
    // title can only come from the override. The terrain title stays Open Sea, as the override
    // replaces the scheme alone.
    game::overrides::DevOverrides().colorSchemeId = "Ice";
    game::level::MatchmakingData teams{{TeamType::Left, {Tank("sloop", 1)}},
                                       {TeamType::Right, {Tank("sloop", 1)}}};
    ShowScreen<CommonPrematchScreen>(
        "Prematch_Screen_Common",
        MakeCommonPrematchScreenSettings({}, CommonConfig("OpenSea", "OpenSea"), teams));
    EXPECT_EQ(TextOf("Top/Scheme/ice/Label"), "Ice Floes");
    EXPECT_EQ(TextOf("Top/Terrain/open_sea/Label"), "Open Sea");
    HideScreen("Prematch_Screen_Common");

    // A place that has no title at all is the developer's mistake, and is told.
    game::overrides::DevOverrides().colorSchemeId = "Nowhere";
    // Making the settings is part of the tested statement, so the exception may come from there or
    // from the showing.
    EXPECT_THROW(ShowScreen<CommonPrematchScreen>(
                     "Prematch_Screen_Common",
                     MakeCommonPrematchScreenSettings({}, CommonConfig("OpenSea", "OpenSea"), teams)),
                 game::content::AssetReferenceNotFoundException);
}

TEST_F(PrematchScreenTest, ASideThatIsNoGarageShipIsRefused) {
    // This record has an id but is not of the tank type. The left side is a proper ship, so the
    // right one causes both failures below.
    auto custom = std::make_shared<game::level::VehicleCreationData>();
    custom->id = "kamikaze";
    game::level::MatchmakingData teams{{TeamType::Left, {Tank("sloop", 1)}}, {TeamType::Right, {custom}}};
    // Caught by hand so that the message can be compared; FAIL ends the test at once if nothing is
    // thrown.
    try {
        MakeCommonPrematchScreenSettings({}, CommonConfig("OpenSea", "OpenSea"), teams);
        FAIL() << "no failure";
    } catch (const PrematchScreenException& failure) {
        EXPECT_STREQ(failure.what(), "Tank data is null");
    }
    EXPECT_THAT([&] { GetTankWeaponsInfoPanelSettings(teams, TeamType::Right); },
                testing::ThrowsMessage<PrematchScreenException>("Wrong tan data"));
}

// Each side's guns: the garage's equipped ones in the common mode, the record's own in the drafted mode.
TEST_F(PrematchScreenTest, ASidesGunsAreItsShipsEquippedOnesOrItsRecordsOwn) {
    game::level::MatchmakingData teams{{TeamType::Left, {Tank("sloop", 3)}},
                                       {TeamType::Right, {Tank("phantom", 7)}}};
    const auto equipped = Services::EquipmentService()->GetEquippedWeapons("sloop");
    // The front() calls below need at least one gun, so the test stops here on an empty list.
    ASSERT_FALSE(equipped.empty());
    auto common = MakeCommonPrematchScreenSettings({}, CommonConfig("OpenSea", "Canyon"), teams);
    const auto& acting = common->ActingTankWeaponsPanelSettings();
    EXPECT_EQ(acting.getPreviewWeaponsInfo(), equipped);
    EXPECT_EQ(acting.getWeaponConfig(equipped.front().Id()),
              Services::Weapons()->GetConfig(equipped.front().Id()));
    // Addresses are compared, not values: an equal panel built anew on each call would fail.
    EXPECT_EQ(&common->ActingTankWeaponsPanelSettings(), &acting) << "made once";

    // One of the sloop's guns goes into the phantom's record, and the drafted mode's list must
    // then be exactly that one gun.
    teams[TeamType::Right].front()->weapons = {equipped.front()};
    EXPECT_EQ(GetRandomInsanityTankWeaponsInfoPanelSettings(teams, TeamType::Right).getPreviewWeaponsInfo(),
              std::vector{equipped.front()});
}

// The battle that follows never shows the versus screen again, so its pages are given back with it.
TEST_F(PrematchScreenTest, HidingItGivesBackThePagesOnlyItShowed) {
    game::level::MatchmakingData teams{{TeamType::Left, {Tank("sloop", 3)}},
                                       {TeamType::Right, {Tank("phantom", 7)}}};
    ShowScreen<CommonPrematchScreen>(
        "Prematch_Screen_Common",
        MakeCommonPrematchScreenSettings({}, CommonConfig("OpenSea", "Canyon"), teams));
    auto& graphics = engine::Global<engine::Graphics>();
    graphics.Capture();
    // Kept as a number because the next capture replaces the last picture.
    const std::size_t shownBytes = graphics.LastPicture().textureBytes;

    const auto sequencer = game::services::FlowSequencer::Create("Prematch test");
    auto& hide = sequencer->CreateState<game::flow::CommonHidePrematchScreenState>("hide_prematch");
    // The idle state only marks the end: once it is current, the hide state has finished and the
    // memory can be measured.
    auto& after = sequencer->CreateState<game::tutorials::IdleState>("after");
    hide.GoesTo(after);
    sequencer->SetEntryState(hide);
    sequencer->Run();
    ASSERT_TRUE(RunUntil([&] { return sequencer->CurrentState() == &after; }, 10));
    graphics.Capture();
    // The ship cards' page alone is over 4 MiB.
    EXPECT_LT(graphics.LastPicture().textureBytes, shownBytes - 4 * 1024 * 1024);
}

// What the versus screen covers (the harbour, in the game) is not drawn again before the battle, so its pages
// are given back before the versus screen's own are taken.
TEST_F(PrematchScreenTest, ShowingItGivesBackThePagesOfWhatItCovers) {
    game::level::MatchmakingData before{{TeamType::Left, {Tank("sloop", 3)}},
                                        {TeamType::Right, {Tank("phantom", 7)}}};
    ShowScreen<CommonPrematchScreen>(
        "Prematch_Screen_Common",
        MakeCommonPrematchScreenSettings({}, CommonConfig("OpenSea", "Canyon"), before));
    auto& graphics = engine::Global<engine::Graphics>();
    graphics.Capture();
    // Hidden by the helper, not by the flow's hide state, so what the first showing loaded is left
    // for the show state to deal with.
    HideScreen("Prematch_Screen_Common");

    // Other ships, colours and terrain than in the first showing, so the second does not simply
    // need the same art again.
    const game::level::MatchmakingData teams{{TeamType::Left, {Tank("galleon", 2)}},
                                             {TeamType::Right, {Tank("tug", 4)}}};
    const game::level::LevelConfigData config = CommonConfig("Ice", "OpenSea");
    const auto sequencer = game::services::FlowSequencer::Create("Prematch test");
    auto& show = sequencer->CreateState<game::flow::CreatePrematchScreenState>("show_prematch");
    // The state takes getters, and these return references to the locals above, which therefore
    // have to outlive the run. The written return types matter: without them the lambdas would
    // return copies.
    show.Initialize([&]() -> const game::level::LevelConfigData& { return config; },
                    [&]() -> const game::level::MatchmakingData& { return teams; });
    auto& after = sequencer->CreateState<game::tutorials::IdleState>("after");
    show.GoesTo(after);
    sequencer->SetEntryState(show);
    sequencer->Run();
    ASSERT_TRUE(RunUntil([&] { return sequencer->CurrentState() == &after; }, 10));
    graphics.Capture();
    const std::size_t heldBytes = graphics.LastPicture().textureBytes;

    // Releasing by hand whatever is not shown is the yardstick: had the show state left a covered
    // page behind, the second count would be smaller than heldBytes.
    graphics.ReleaseUnshownTextures();
    graphics.Capture();
    EXPECT_EQ(heldBytes, graphics.LastPicture().textureBytes);
    HideScreen("Prematch_Screen_Common");
}

}  // namespace
}  // namespace gui::battle
