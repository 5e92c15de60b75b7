#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/global.h"
#include "engine/render/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/survey.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/weapon_settings.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/upgrade_popups.h"

namespace gui::popups {
namespace {

using game::WeaponRarity;
namespace EquipmentDataFactory = game::meta::EquipmentDataFactory;
namespace Services = game::services::CachedServices;

class UpgradePopupsTest : public menus::MenuTest {
protected:
    static constexpr auto Ship = "sloop";

    std::shared_ptr<UpgradeWeaponPopupSettings> WeaponSettings(const WeaponEquipmentData& weapon) {
        auto settings = std::make_shared<UpgradeWeaponPopupSettings>();
        settings->onUpgraded = [this](const WeaponEquipmentData& raised) {
            upgrades.push_back(raised.WeaponLevel());
        };
        settings->targetWeapon = std::make_shared<WeaponEquipmentData>(weapon);
        settings->notValidatedShipId = Ship;
        settings->weaponsService = Services::Weapons();
        settings->weaponsUpgradeService = Services::WeaponsUpgrade();
        settings->localizationService = Services::Localization();
        settings->externalGameSettingsService = Services::ExternalGameSettingsService();
        settings->equipmentService = Services::EquipmentService();
        settings->playerPrefsService = Services::PlayerPrefs();
        return settings;
    }

    std::shared_ptr<UpgradeArtifactPopupSettings> ArtifactSettings(const ArtifactEquipmentData& artifact) {
        auto settings = std::make_shared<UpgradeArtifactPopupSettings>();
        settings->targetArtifact = artifact;
        settings->notValidatedShipId = Ship;
        settings->localizationService = Services::Localization();
        settings->externalGameSettingsService = Services::ExternalGameSettingsService();
        settings->equipmentService = Services::EquipmentService();
        settings->artifactsService = Services::ArtifactsService();
        return settings;
    }

    static void SetCoins(int count) {
        game::meta::CurrencyPrefs& coins = Services::PlayerPrefs()->SoftCurrency();
        coins.TakeCurrency(coins.CurrencyCount());
        coins.AddCurrency(count, game::analytics::EventSourceTypes::None, true);
    }

    WeaponEquipmentData FirstGun() const {
        return Services::EquipmentService()->GetEquippedWeapons(Ship).front();
    }
    bool IsInteractable(std::string_view path) const {
        return Part(path).GetComponent<engine::Button>()->IsInteractable();
    }
    std::string TextOf(std::string_view path) const {
        return Part(path).GetComponent<engine::Text>()->GetText();
    }

    std::vector<int> upgrades;
};

// Coins for two levels buy two: each is reported and shown, and then the buttons give up.
TEST_F(UpgradePopupsTest, UpgradeAllClimbsAsFarAsTheCoinsReach) {
    const WeaponEquipmentData gun = FirstGun();
    ASSERT_EQ(gun.WeaponLevel(), 1);
    const int twoLevels = Services::WeaponsUpgrade()->GetCoinsCountToLevelUp(gun) +
                          Services::WeaponsUpgrade()->GetCoinsCountToLevelUp(
                              WeaponEquipmentData(gun.Id(), gun.UniqId(), 2, gun.GetWeaponRarity()));
    SetCoins(twoLevels);
    ShowScreen<UpgradeWeaponPopup>("Upgrade_Weapon_Popup", WeaponSettings(gun));
    EXPECT_TRUE(IsInteractable("Panel/Content/LevelAll"));
    Play("tap Upgrade_Weapon_Popup/Panel/Content/LevelAll");
    EXPECT_EQ(upgrades, (std::vector<int>{2, 3}));
    EXPECT_EQ(Services::PlayerPrefs()->SoftCurrency().CurrencyCount(), 0);
    EXPECT_EQ(TextOf("Panel/Content/Info/Level"), "Level 3 / 5");
    EXPECT_FALSE(IsInteractable("Panel/Content/LevelUp"));
    EXPECT_FALSE(Part("Panel/Content/Info/Stats/Damage/Next").IsActiveSelf());
    EXPECT_EQ(Services::EquipmentService()->GetEquippedWeapons(Ship).front().WeaponLevel(), 3);
}

// A large balance still fits beside the price, from 4:3 to 21:9.
TEST_F(UpgradePopupsTest, ALargeBalanceFits) {
    SetCoins(9999999);
    ShowScreen<UpgradeWeaponPopup>("Upgrade_Weapon_Popup", WeaponSettings(FirstGun()));
    EXPECT_NE(TextOf("Panel/Content/Cost/Label").find("9999999</color> / "), std::string::npos);
    ExpectTextsFit("upgrade_weapon_popup_rich");
}

// At the top of its rarity a gun shows the other header and no price, and asks for none.
TEST_F(UpgradePopupsTest, AtTheTopLevelNoPriceIsShown) {
    const WeaponEquipmentData top =
        EquipmentDataFactory::CreateWeaponEquipmentData("deck_gun", 5, WeaponRarity::Common);
    Services::EquipmentService()->AddWeapon(top);
    SetCoins(100000);
    const auto settings = WeaponSettings(top);
    ShowScreen<UpgradeWeaponPopup>("Upgrade_Weapon_Popup", settings);
    EXPECT_TRUE(Part("Panel/Title/Max").IsActiveSelf());
    EXPECT_FALSE(Part("Panel/Title/Label").IsActiveSelf());
    EXPECT_FALSE(Part("Panel/Content/Cost").IsActiveSelf());
    EXPECT_FALSE(IsInteractable("Panel/Content/LevelUp"));
    EXPECT_FALSE(Part("Panel/Content/Info/Stats/Damage/Next").IsActiveSelf());
    EXPECT_THROW(settings->GetUpgradeCost(), UpgradePopupException);
    ExpectTextsFit("upgrade_weapon_popup");
}

// A gun whose id the ship carries can be equipped only over another copy of it, told apart by rarity or
// level.
TEST_F(UpgradePopupsTest, EquipNeedsAnotherCopyOfACarriedGun) {
    const WeaponEquipmentData carried = FirstGun();
    const WeaponEquipmentData higher(carried.Id(), "other", carried.WeaponLevel() + 1,
                                     carried.GetWeaponRarity());
    const WeaponEquipmentData twin(carried.Id(), "twin", carried.WeaponLevel(), carried.GetWeaponRarity());
    const WeaponEquipmentData uncarried =
        EquipmentDataFactory::CreateWeaponEquipmentData("skipper", 1, WeaponRarity::Common);
    struct Case {
        WeaponEquipmentData target;
        std::optional<WeaponEquipmentData> selected;
        bool available;
    };
    const Case cases[] = {
        {uncarried, carried, true}, {uncarried, std::nullopt, true}, {twin, carried, false},
        {higher, carried, true},    {twin, std::nullopt, false},
    };
    for (const Case& test : cases) {
        const auto settings = WeaponSettings(test.target);
        settings->getSelectedWeapon = [selected = test.selected] { return selected; };
        EXPECT_EQ(settings->IsEquipAvailable(), test.available) << test.target.UniqId();
    }
}

// A common gun: its own rarity is reached, the next is locked, the two beyond are empty.
TEST_F(UpgradePopupsTest, TheBonusRowMarksReachedNextAndFurtherRarities) {
    ShowScreen<UpgradeWeaponPopup>("Upgrade_Weapon_Popup", WeaponSettings(FirstGun()));
    struct Case {
        const char* name;
        bool locked, empty;
    };
    for (const Case& test : {Case{"Common", false, false}, Case{"Rare", true, false},
                             Case{"Epic", false, true}, Case{"Legendary", false, true}}) {
        const auto& animator =
            *Part(std::string("Panel/Content/Bonuses/Row/") + test.name).GetComponent<engine::Animator>();
        EXPECT_TRUE(animator.GetBool("Opened")) << test.name;
        EXPECT_EQ(animator.GetBool("Locked"), test.locked) << test.name;
        EXPECT_EQ(animator.GetBool("Empty"), test.empty) << test.name;
    }
    EXPECT_EQ(TextOf("Panel/Content/Bonuses/Row/Rare/Value"), "+15%");
}

// A gun that is equipped already says so on its button, which cannot be pressed; another says what it does.
TEST_F(UpgradePopupsTest, AnEquippedGunsButtonSaysItIsEquipped) {
    ShowScreen<UpgradeWeaponPopup>("Upgrade_Weapon_Popup", WeaponSettings(FirstGun()));
    EXPECT_FALSE(IsInteractable("Panel/Content/Equip"));
    EXPECT_EQ(TextOf("Panel/Content/Equip/Face/Label"), "Equipped");
    HideScreen("Upgrade_Weapon_Popup");
    const WeaponEquipmentData uncarried =
        EquipmentDataFactory::CreateWeaponEquipmentData("skipper", 1, WeaponRarity::Common);
    Services::EquipmentService()->AddWeapon(uncarried);
    ShowScreen<UpgradeWeaponPopup>("Upgrade_Weapon_Popup", WeaponSettings(uncarried));
    EXPECT_TRUE(IsInteractable("Panel/Content/Equip"));
    EXPECT_EQ(TextOf("Panel/Content/Equip/Face/Label"), "Equip");
}

// A relic that is equipped already says so on its button, which cannot be pressed; another says what it does.
TEST_F(UpgradePopupsTest, AnEquippedRelicsButtonSaysItIsEquipped) {
    const ArtifactEquipmentData carried = Services::EquipmentService()->GetEquippedArtifacts(Ship).front();
    ShowScreen<UpgradeArtifactPopup>("Upgrade_Artifact_Popup", ArtifactSettings(carried));
    EXPECT_FALSE(IsInteractable("Panel/Content/Equip"));
    EXPECT_EQ(TextOf("Panel/Content/Equip/Face/Label"), "Equipped");
    HideScreen("Upgrade_Artifact_Popup");
    const ArtifactEquipmentData legendary("golden_figurine", "gold", WeaponRarity::Legendary);
    Services::EquipmentService()->AddArtifact(legendary);
    ShowScreen<UpgradeArtifactPopup>("Upgrade_Artifact_Popup", ArtifactSettings(legendary));
    EXPECT_TRUE(IsInteractable("Panel/Content/Equip"));
    EXPECT_EQ(TextOf("Panel/Content/Equip/Face/Label"), "Equip");
}

// A spare copy of a carried gun or relic is not the one on the ship: its button says "Equip", pressable only
// where it would change something (another level or rarity over the carried copy). Once equipped it says so.
TEST_F(UpgradePopupsTest, ASpareCopyIsNotCalledEquipped) {
    const WeaponEquipmentData gun = FirstGun();
    const WeaponEquipmentData twinGun(gun.Id(), "twin", gun.WeaponLevel(), gun.GetWeaponRarity());
    const WeaponEquipmentData higherGun(gun.Id(), "higher", gun.WeaponLevel() + 1, gun.GetWeaponRarity());
    for (const auto& [spare, available] : {std::pair{twinGun, false}, std::pair{higherGun, true}}) {
        Services::EquipmentService()->AddWeapon(spare);
        auto settings = WeaponSettings(spare);
        settings->getSelectedWeapon = [gun] { return std::optional(gun); };
        settings->onEquipRequested = [](const WeaponEquipmentData& chosen) {
            Services::EquipmentService()->EquipWeapons({chosen}, Ship);
        };
        ShowScreen<UpgradeWeaponPopup>("Upgrade_Weapon_Popup", settings);
        EXPECT_EQ(TextOf("Panel/Content/Equip/Face/Label"), "Equip") << spare.UniqId();
        EXPECT_EQ(IsInteractable("Panel/Content/Equip"), available) << spare.UniqId();
        if (available) {
            Play("tap Upgrade_Weapon_Popup/Panel/Content/Equip");
            EXPECT_EQ(TextOf("Panel/Content/Equip/Face/Label"), "Equipped");
        }
        HideScreen("Upgrade_Weapon_Popup");
    }
    const ArtifactEquipmentData relic = Services::EquipmentService()->GetEquippedArtifacts(Ship).front();
    for (const auto& [spare, available] :
         {std::pair{ArtifactEquipmentData(relic.Id(), "twin", relic.ArtifactRarity()), false},
          std::pair{ArtifactEquipmentData(relic.Id(), "rarer", WeaponRarity::Rare), true}}) {
        Services::EquipmentService()->AddArtifact(spare);
        auto settings = ArtifactSettings(spare);
        settings->getSelectedArtifact = [relic] { return std::optional(relic); };
        ShowScreen<UpgradeArtifactPopup>("Upgrade_Artifact_Popup", settings);
        EXPECT_EQ(TextOf("Panel/Content/Equip/Face/Label"), "Equip") << spare.UniqId();
        EXPECT_EQ(IsInteractable("Panel/Content/Equip"), available) << spare.UniqId();
        HideScreen("Upgrade_Artifact_Popup");
    }
}

// A relic shows the bonus of its rarity, and may replace only a copy of another rarity of the same relic.
TEST_F(UpgradePopupsTest, ARelicShowsItsBonusAndEquipsOverAnotherRarity) {
    const ArtifactEquipmentData carried = Services::EquipmentService()->GetEquippedArtifacts(Ship).front();
    const ArtifactEquipmentData legendary("golden_figurine", "gold", WeaponRarity::Legendary);
    Services::EquipmentService()->AddArtifact(legendary);
    ShowScreen<UpgradeArtifactPopup>("Upgrade_Artifact_Popup", ArtifactSettings(legendary));
    EXPECT_EQ(TextOf("Panel/Content/Info/Effect/Value"), "+25%");
    EXPECT_TRUE(IsInteractable("Panel/Content/Equip"));
    ExpectTextsFit("upgrade_artifact_popup");
    const ArtifactEquipmentData rarer(carried.Id(), "rarer", WeaponRarity::Rare);
    const ArtifactEquipmentData same(carried.Id(), "same", carried.ArtifactRarity());
    auto settings = ArtifactSettings(rarer);
    settings->getSelectedArtifact = [carried] { return std::optional(carried); };
    EXPECT_TRUE(settings->IsEquipAvailable());
    settings = ArtifactSettings(same);
    settings->getSelectedArtifact = [carried] { return std::optional(carried); };
    EXPECT_FALSE(settings->IsEquipAvailable());
}

// A gun whose shell hands its blow to parts that it makes (a Hailstorm's pellets, a Triple Tide's waves, a
// Gull Raid's bombs, a Signal Buoy's rockets, a Drift Urchin's mine, a Noon Lance's beam, a Blink Charge's
// jump, a Barnacle clinging to a ship) hits a ship with those parts: the popup shows what one of them deals
// at the gun's level, and what the next level adds to it.
TEST_F(UpgradePopupsTest, AGunThatPartsShowsWhatEachOfItsPartsHitsFor) {
    SetCoins(1000);
    for (const auto& [gun, part] : {std::pair{"hailstorm", "hailstorm_pellet"},
                                    {"triple_tide", "triple_tide_wave"},
                                    {"gull_raid", "gull_bomb"},
                                    {"signal_buoy", "signal_rocket"},
                                    {"drift_urchin", "drift_urchin_mine"},
                                    {"noon_lance", "noon_lance_beam"},
                                    {"blink_charge", "blink_charge_jump"},
                                    {"barnacle", "barnacle_stuck"}}) {
        const std::vector<int> damage =
            Services::ExternalGameSettingsService()->GetWeaponSettings(part, false).Damage();
        ASSERT_GE(damage.size(), 2u);
        ShowScreen<UpgradeWeaponPopup>(
            "Upgrade_Weapon_Popup",
            WeaponSettings(EquipmentDataFactory::CreateWeaponEquipmentData(gun, 1, WeaponRarity::Common)));
        EXPECT_EQ(TextOf("Panel/Content/Info/Stats/Damage/Value"), std::to_string(damage[0])) << gun;
        EXPECT_EQ(TextOf("Panel/Content/Info/Stats/Damage/Next/Label"),
                  "+" + std::to_string(damage[1] - damage[0]))
            << gun;
        HideScreen("Upgrade_Weapon_Popup");
    }
}

// Back over a popup asks for a second press in a toast, which must leave the whole popup in sight, from 4:3
// to 21:9: the gun's popup reaches highest, its title ribbon and close button above its frame.
TEST_F(UpgradePopupsTest, TheToastOfAFirstBackPressLeavesThePopupInSight) {
    for (const auto [width, height] : ToastSizes) {
        engine::Global<engine::Screen>().Resize(width, height);
        ShowScreen<UpgradeWeaponPopup>("Upgrade_Weapon_Popup", WeaponSettings(FirstGun()));
        const SeenPast seen = ExpectTheExitToastLeavesTheScreenInSight();
        EXPECT_GT(seen.texts, 5) << width;
        EXPECT_GE(seen.touchables, 3) << width;  // The close button, "Upgrade" and "Upgrade all" at least.
        HideScreen("Upgrade_Weapon_Popup");
    }
}

}  // namespace
}  // namespace gui::popups
