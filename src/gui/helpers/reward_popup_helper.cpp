/*
 * Picks the popup that presents a reward and opens it through the UI manager. For single rewards
 * the first item decides: a chest goes to the chest popup, a tank unlock given for a rank goes to
 * the rank popup, and the rest share one popup class under an alias matched to the kind of item.
 * Multiple rewards skip that choice and use one fixed alias. Whichever popup is shown, FillCommon
 * must receive the same alias as Show, because closing hides the popup by it.
 */
#include "gui/helpers/reward_popup_helper.h"

#include "game/media/music_manager.h"
#include "game/media/sound_manager.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/reward.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "gui/popups/chest_popup.h"
#include "gui/popups/reward_popups.h"

namespace gui::helpers {
namespace {

namespace CachedServices = game::services::CachedServices;
namespace UiItemType = game::services::UiItemType;

// The radio version of the music plays while a reward popup is up. Closing hides the popup and leaves the
// exit callback to its hidden phase: a callback that shows the same alias again finds it gone.
template <class Settings>
void FillCommon(Settings& settings, const std::string& alias, RewardPopupHelper::ExitCallback exitCallback) {
    settings.onShow = [] {
        if (const auto music = CachedServices::MusicManager()) {
            music->SwitchToRadioVersion();
        }
    };
    settings.onHidden = [] {
        if (const auto music = CachedServices::MusicManager()) {
            music->SwitchToNormalVersion();
        }
    };
    // The alias is copied into the callback because closing happens after this call has returned,
    // when the string behind the reference may be gone; ShowPopupForSingleReward, for one, passes
    // a temporary built from a literal.
    settings.onCloseRequested = [alias, exitCallback = std::move(exitCallback)] {
        CachedServices::UiManager()->Hide(alias, {}, exitCallback);
    };
}

game::media::ISoundManager* SoundManager() {
    return CachedServices::SoundManager().Get();
}

// Chests have no case here: both callers test for a chest before asking.
const char* AliasFor(const game::meta::IContentItem& item) {
    using namespace game::meta;
    // The last case takes any pointer type exactly, so a kind without its own case gets the
    // default popup. A kind derived from one of the listed types would land there too, since an
    // exact match beats a conversion to the base.
    return std::visit(Overloaded{
                          [](const TankUnlockItem*) { return UiItemType::TankUnlockRewardPopup; },
                          [](const CurrencyItem* currency) {
                              // Any currency type other than Hard uses the soft popup.
                              return currency->GetCurrencyType() == game::CurrencyType::Hard
                                         ? UiItemType::CurrencyHardRewardPopup
                                         : UiItemType::CurrencySoftRewardPopup;
                          },
                          [](const TankCardItem*) { return UiItemType::CardRewardPopup; },
                          [](const IWeaponUnlockItem*) { return UiItemType::CardRewardPopup; },
                          [](const ArtifactUnlockItem*) { return UiItemType::CardRewardPopup; },
                          [](const LockAdsItem*) { return UiItemType::NoAdsPopup; },
                          [](const auto*) { return UiItemType::DefaultRewardPopup; },
                      },
                      item.Kind());
}

}  // namespace

void RewardPopupHelper::ShowPopupForSingleReward(std::shared_ptr<game::meta::Reward> reward,
                                                 ExitCallback exitCallback) {
    // Must come before front(), which needs at least one item.
    gui::popups::RewardPopupException::ThrowIfInvalidReward(reward);
    const game::meta::IContentItem& item = game::meta::ItemOf(reward->Items().front());
    if (game::meta::AsKind<game::meta::ChestItem>(item)) {
        ShowChestReward(std::move(reward), std::move(exitCallback));
        return;
    }
    // Moving the shared pointer passes on ownership without touching the reward itself, so item
    // stays valid whichever argument is evaluated first.
    ShowRewardPopup(std::move(reward), AliasFor(item), std::move(exitCallback));
}

// Has to follow the same choice as ShowPopupForSingleReward, so that the alias names the popup
// that call would show: hard currency gives CurrencyHardRewardPopup, a chest ChestOpenPopup. The
// reward needs at least one item. A tank shown through ShowRankReward uses RankTankRewardPopup
// instead.
std::string RewardPopupHelper::SingleRewardAlias(const game::meta::Reward& reward) {
    const game::meta::IContentItem& item = game::meta::ItemOf(reward.Items().front());
    return game::meta::AsKind<game::meta::ChestItem>(item) ? UiItemType::ChestOpenPopup : AliasFor(item);
}

void RewardPopupHelper::ShowRewardPopup(std::shared_ptr<game::meta::Reward> reward, const std::string& alias,
                                        ExitCallback exitCallback) {
    auto settings = std::make_shared<gui::popups::RewardPopupSettings>();
    settings->reward = std::move(reward);
    settings->soundManager = SoundManager();
    FillCommon(*settings, alias, std::move(exitCallback));
    CachedServices::UiManager()->Show<gui::popups::RewardPopup>(alias, settings);
}

void RewardPopupHelper::ShowChestReward(std::shared_ptr<game::meta::Reward> reward,
                                        ExitCallback exitCallback) {
    // A null or empty reward, or one whose first item is not a chest, ends the call quietly: no
    // popup is shown and exitCallback does not run.
    if (!reward || reward->IsEmpty()) {
        return;
    }
    const auto* chest = std::get_if<game::meta::ChestContentReward>(&reward->Items().front());
    if (!chest) {
        return;
    }
    auto settings = std::make_shared<gui::popups::ChestPopupSettings>();
    // The popup gets the reward taken from the chest item, not the outer one that wraps it. chest
    // points into the outer reward, which the parameter keeps alive until this function ends.
    settings->chestReward = chest->GetReward();
    settings->chestData = &CachedServices::ChestService()->GetData(chest->Chest().ChestId());
    FillCommon(*settings, UiItemType::ChestOpenPopup, std::move(exitCallback));
    CachedServices::UiManager()->Show<gui::popups::ChestPopup>(UiItemType::ChestOpenPopup, settings);
}

void RewardPopupHelper::ShowRankReward(std::shared_ptr<game::meta::Reward> reward, int rank,
                                       ExitCallback exitCallback) {
    gui::popups::RewardPopupException::ThrowIfInvalidReward(reward);
    // Only a tank unlock carries the rank further. With rank 5, a tank opens the rank popup with
    // 5, while soft currency opens its usual popup and the number is dropped.
    if (game::meta::AsKind<game::meta::TankUnlockItem>(game::meta::ItemOf(reward->Items().front()))) {
        ShowTankRewardPopup(std::move(reward), rank, std::move(exitCallback));
    } else {
        ShowPopupForSingleReward(std::move(reward), std::move(exitCallback));
    }
}

void RewardPopupHelper::ShowTankRewardPopup(std::shared_ptr<game::meta::Reward> reward, int rank,
                                            ExitCallback exitCallback) {
    // Uses the same popup class as ShowRewardPopup, but under the rank alias and with the rank
    // filled in. The reward is not checked again, as ShowRankReward has already done so.
    auto settings = std::make_shared<gui::popups::RewardPopupSettings>();
    settings->reward = std::move(reward);
    settings->rank = rank;
    FillCommon(*settings, UiItemType::RankTankRewardPopup, std::move(exitCallback));
    CachedServices::UiManager()->Show<gui::popups::RewardPopup>(UiItemType::RankTankRewardPopup, settings);
}

void RewardPopupHelper::ShowPopupForMultipleReward(std::shared_ptr<game::meta::Reward> reward,
                                                   ExitCallback exitCallback) {
    // Has its own check, separate from the single reward one, and runs it before anything is
    // built. The kinds of the items are not looked at here, so a chest among them does not lead to
    // the chest popup.
    gui::popups::MultipleRewardPopupException::ThrowIfInvalidReward(reward);
    auto settings = std::make_shared<gui::popups::MultipleRewardPopupSettings>();
    settings->reward = std::move(reward);
    FillCommon(*settings, UiItemType::MultipleRewardPopup, std::move(exitCallback));
    CachedServices::UiManager()->Show<gui::popups::MultipleRewardPopup>(UiItemType::MultipleRewardPopup,
                                                                        settings);
}

}  // namespace gui::helpers
