/*
 * Checks text lookup and language changes in the localization service, then the vibration patterns
 * that HapticWrapper builds and the motor receives. The Localization fixture writes three small
 * languages and starts the service on them. The haptics tests start from a bare game and add the
 * wrapper, service or player they need, then compare patterns with the last one the motor played.
 */
#include "engine/core/text.h"
#include "game/media/localization_service.h"
#include "game/media/taptic_service.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "support/game/game_test.h"

namespace game::media {
namespace {

namespace CachedServices = services::CachedServices;
using testing::ElementsAre;
using Pattern = engine::Haptics::Pattern;

class Localization : public support::GameTest {
protected:
    Localization() {
        // The placeholders stand in reverse order here and in plain order in Gaelic, so a
        // formatted text shows both the language used and that the index picks the argument.
        WriteContent("texts/English/test.json", R"({"Test": {"Score": "{1} to {0} {{!}}", "Blank": ""}})");
        WriteContent("texts/Gaelic/test.json", R"({"Test": {"Score": "{0} in aghaidh {1}"}})");
        WriteContent("texts/Norse/test.json", R"({"Test": {"Blank": ""}})");
        services::StartUpQueue()
            .AddService<LocalizationService>(engine::Template<>("services/localization_service"))
            .Apply();
    }
};

TEST_F(Localization, FormatsTextsAndRefusesMissingOnes) {
    const auto texts = CachedServices::Localization();
    // {0} takes "2" and {1} takes "5", and the doubled braces come out as single ones.
    EXPECT_EQ(texts->GetTextForKey("Test/Score", {"2", "5"}), "5 to 2 {!}");
    EXPECT_EQ(texts->GetTextForKey("Test/Blank"), "");
    // With one argument, {1} has nothing to take, which is an error rather than a gap in the text.
    EXPECT_THROW(texts->GetTextForKey("Test/Score", {"2"}), engine::FormatException);
    EXPECT_THAT([&] { texts->GetTextForKey("Test/None"); },
                testing::ThrowsMessage<LocalizationException>("Localization key Test/None doesn't exist"));
}

TEST_F(Localization, AnnouncesOnlyRealChangesOfLanguage) {
    const auto texts = CachedServices::Localization();
    std::vector<std::string> changes;
    // The language is read inside the callback, so the list also proves that the new one is
    // already set when listeners run.
    texts->OnLanguageChanged.Add(this, [&] { changes.push_back(texts->CurrentLanguage()); });
    // English is already current, so this adds nothing to the list.
    texts->ChangeLanguage("English");
    // Names are case-sensitive, and a refused one is not announced.
    EXPECT_THROW(texts->ChangeLanguage("gaelic"), LocalizationException);
    texts->ChangeLanguage("Gaelic");

    auto& switcher = engine::SceneObject::Create("Button").AddComponent<LocalizationLanguageSwitcher>();
    // From Gaelic the presses lead to Norse, English and Gaelic again, so the switcher wraps
    // round.
    for (int press = 0; press < 3; ++press) {
        switcher.SwitchLanguage();
    }
    EXPECT_THAT(changes, ElementsAre("Gaelic", "Norse", "English", "Gaelic"));
    EXPECT_EQ(texts->GetTextForKey("Test/Score", {"2", "5"}), "2 in aghaidh 5");
}

using Haptics = support::GameTest;

TEST_F(Haptics, ConfigRebuildsExactlyThePatternsOfItsStrength) {
    using enum HapticWrapper::PatternId;
    HapticWrapper wrapper;
    EXPECT_THROW(wrapper.SetHapticConfig({HapticStrength::None, 1, 1}), std::out_of_range);
    // The refused config has built nothing.
    EXPECT_FALSE(wrapper.FindPattern(LightImpact));

    wrapper.SetHapticConfig({HapticStrength::Light, 50, 100});
    EXPECT_THAT(wrapper.FindPattern(LightImpact), testing::Pointee(Pattern{{0, 50}, {0, 100}}));
    // Read the two lists in pairs: entries with 0 in the second are gaps, the others pulses.
    // Failure ends with 50 and 100, the Light pulse configured above.
    EXPECT_THAT(wrapper.FindPattern(Warning), testing::Pointee(Pattern{{0, 80, 50, 40}, {0, 255, 0, 120}}));
    EXPECT_THAT(wrapper.FindPattern(Failure),
                testing::Pointee(Pattern{{0, 40, 50, 40, 50, 80, 50, 50}, {0, 120, 0, 120, 0, 255, 0, 100}}));
    EXPECT_FALSE(wrapper.FindPattern(HeavyImpact));
}

TEST_F(Haptics, ServiceLoadsTheTuningButLeavesTheDeviceStill) {
    services::StartUpQueue().AddService<TapticService>(engine::Template<>("services/taptic_service")).Apply();
    const engine::Haptics& motor = engine::Global<engine::Haptics>();
    CachedServices::TapticService()->Play(TapticIds::WeaponShot);
    // Playing through the service does not reach the motor, while the direct call to the wrapper
    // below does.
    EXPECT_EQ(motor.LastPattern(), Pattern());

    engine::Global<HapticWrapper>().Haptic(HapticKind::Success);
    EXPECT_EQ(motor.LastPattern(), (Pattern{{0, 35, 35, 80}, {0, 60, 0, 255}}));
}

// A prop's player stays still, rather than throw, where no service was started (a preview, a tool).
TEST_F(Haptics, PlayerWithoutTheServiceDoesNothing) {
    auto& player = Spawn(R"({"components": [{"type": "TapticPlayer", "id": "grave_land"}]})")
                       .RequireComponent<TapticPlayer>();
    EXPECT_NO_THROW(player.PlayTaptic());
    // Not throwing is not enough: the motor must have received nothing either.
    EXPECT_EQ(engine::Global<engine::Haptics>().LastPattern(), Pattern());
}

}  // namespace
}  // namespace game::media
