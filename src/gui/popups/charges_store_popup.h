#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/services/ui/ui_item.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::arena {
class VfxSpawner;
}  // namespace game::arena

namespace game::media {
class SoundPlayer;
}

namespace gui::menus {
class CooldownRewardedVideoButton;
}

namespace game::meta {
class ChargesPrefs;
class IChargesService;
class CurrencyPrefs;
}  // namespace game::meta

namespace gui::popups {

// What the charges store reads and how it reports. The prefs and the service are the player's and the
// game's, which outlive the popup; any may be absent while the game has no player yet.
struct ChargesStorePopupSettings {
    game::meta::ChargesPrefs* chargesPrefs = nullptr;
    game::meta::CurrencyPrefs* hardCurrencyPref = nullptr;
    game::meta::IChargesService* chargesService = nullptr;
    engine::Action<> onCloseButtonClicked;
};

// "Charges_Store_Popup": three charges for 100 gems, also beyond the maximum, or one for a rewarded video,
// which then blocks itself for a while; both are disabled while the charges are full. It follows only its own
// buys: charges regenerating while it is open do not change its buttons.
class ChargesStorePopup final : public game::services::UiItem<ChargesStorePopupSettings> {
public:
    static constexpr int CostOfThreeCharges = 100;
    static constexpr int ChargesBoughtForCurrency = 3;

    static void Describe(engine::Schema<ChargesStorePopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<ChargesStorePopupSettings>& settings) override;
    void Deinitialize() override;
    void Refresh();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void BuyForCurrencyButton_OnClicked();
    void CloseButton_OnClicked();
    void RewardedVideoButton_OnRewardAchieved();
    void PlayVfx(engine::SceneObject& at);
    bool CanPayForThreeCharges() const;

    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::Button> buyForCurrencyButton;
    engine::Ref<engine::Text> buyForCurrencyText;
    engine::Ref<menus::CooldownRewardedVideoButton> buyForAdsButton;
    engine::Ref<game::arena::VfxSpawner> vfxSpawner;  // Its first effect marks a buy.
    engine::Ref<game::media::SoundPlayer> soundPlayer;
};

}  // namespace gui::popups
