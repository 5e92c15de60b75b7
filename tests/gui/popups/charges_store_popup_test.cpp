#include "gui/popups/charges_store_popup.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/content/settings_service.h"
#include "game/meta/charges_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "support/game/game_test.h"

namespace gui::popups {
namespace {

using game::services::CachedServices;

class ChargesStore : public support::GameTest {
protected:
    void SetUp() override {
        bool started = false;
        game::services::StartUpQueue()
            .AddService<game::services::UpdaterService>()
            .AddService<game::content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<game::meta::PlayerPrefsService>()
            .AddService<game::meta::ChargesService>(engine::Template<>("services/charges_service"))
            .AddService<game::services::UiManager>(engine::Template<>("services/ui_manager"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        ASSERT_TRUE(RunUntil([&] { return started; }, 10));
    }

    engine::SceneObject& Open() {
        auto settings = std::make_shared<ChargesStorePopupSettings>();
        settings->hardCurrencyPref = &CachedServices::PlayerPrefs()->HardCurrency();
        settings->chargesPrefs = &CachedServices::PlayerPrefs()->GetChargesPrefs();
        settings->chargesService = &*CachedServices::ChargesService();
        settings->onCloseButtonClicked = [this] { ++closes; };
        auto popup = CachedServices::UiManager()->Show("Charges_Store_Popup", settings);
        Step(2);
        return popup->Object();
    }
    static engine::Button& Buy(engine::SceneObject& popup) {
        return *popup.Find("Panel/Content/Buy")->GetComponent<engine::Button>();
    }

    int closes = 0;
};

TEST_F(ChargesStore, ThreeChargesForAHundredGemsEvenPastTheMaximum) {
    game::meta::IChargesService& charges = *CachedServices::ChargesService();
    game::meta::ICurrencyPrefs& gems = CachedServices::PlayerPrefs()->HardCurrency();
    charges.TakeCharge();
    gems.AddCurrency(100 - gems.CurrencyCount(), "test", true);
    const int before = charges.ChargesCount();

    engine::SceneObject& popup = Open();
    EXPECT_TRUE(Buy(popup).IsInteractable());
    EXPECT_EQ(popup.Find("Panel/Content/Buy/Face/Label")->GetComponent<engine::Text>()->GetText(), "100");
    Buy(popup).OnClick.Raise();
    EXPECT_EQ(gems.CurrencyCount(), 0);
    EXPECT_EQ(charges.ChargesCount(), before + 3);
    EXPECT_GT(charges.ChargesCount(), charges.MaxChargesCount());
    EXPECT_FALSE(Buy(popup).IsInteractable());  // Full now, and no gems left.
    Buy(popup).OnClick.Raise();
    EXPECT_EQ(charges.ChargesCount(), before + 3);

    popup.Find("Panel/CloseButton")->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace gui::popups
