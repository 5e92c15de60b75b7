/*
 * Takes a star rating and acts on it: a tap on a star fills the row up to that star and brings out
 * the rate button, whose tap calls either SetRated or RateApp depending on the count. Handlers are
 * attached when the popup is enabled and dropped when it is disabled, while the count and the look
 * of the row are reset in Start. The close, next and rate buttons all end in the same hide request
 * to the UI manager.
 */
#include "gui/popups/rate_us_popup.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "game/ads/rate_us_service.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "gui/helpers/gui_helper.h"

namespace gui::popups {

namespace CachedServices = game::services::CachedServices;
namespace UiItemType = game::services::UiItemType;

void StarButton::Describe(engine::Schema<StarButton>& schema) {
    schema.Field("button", &StarButton::button)
        .Field("bounceAnimator", &StarButton::bounceAnimator)
        .Field("fillStar", &StarButton::fillStar);
}

void StateButton::Describe(engine::Schema<StateButton>& schema) {
    schema.Field("activeButton", &StateButton::activeButton)
        .Field("inactiveButtonRoot", &StateButton::inactiveButtonRoot);
}

void StateButton::SetActive(bool isActive) const {
    if (activeButton) {
        activeButton->Object().SetActive(isActive);
    }
    helpers::SetActiveIfPresent(inactiveButtonRoot, !isActive);
}

// Unlike SetActive, which swaps the two, this hides both, so the spot stays empty until the next
// SetActive.
void StateButton::DisableAll() const {
    if (activeButton) {
        activeButton->Object().SetActive(false);
    }
    helpers::SetActiveIfPresent(inactiveButtonRoot, false);
}

void RateUsPopup::Describe(engine::Schema<RateUsPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("closePopupButton", &RateUsPopup::closePopupButton)
        .Field("nextStateButton", &RateUsPopup::nextStateButton)
        .Field("rateStateButton", &RateUsPopup::rateStateButton)
        .Field("starButtons", &RateUsPopup::starButtons);
}

// The flag is set first, so a popup closed without a rating is never offered again.
bool RateUsPopup::Show() {
    if (game::ads::RateUsSettings::WasGameRateShown()) {
        return false;
    }
    game::ads::RateUsSettings::SetWasGameRateShown(true);
    CachedServices::UiManager()->Show<RateUsPopup>(UiItemType::RateUsPopup);
    return true;
}

void RateUsPopup::OnEnabled() {
    UiItem::OnEnabled();
    for (int i = 0; i < static_cast<int>(starButtons.size()); ++i) {
        // The index is captured by value, so each star keeps its own number after the loop. A
        // lambda cannot be named again for removal, so OnDisabled removes by owner.
        starButtons[i].button->OnClick.Add(this, [this, i] { StarButton_OnClick(i); });
    }
    closePopupButton->OnClick.Add(this, &RateUsPopup::ClosePopupButton_OnClick);
    rateStateButton.activeButton->OnClick.Add(this, &RateUsPopup::RateButton_OnClick);
    if (nextStateButton) {
        nextStateButton->OnClick.Add(this, &RateUsPopup::ClosePopupButton_OnClick);
    }
}

void RateUsPopup::OnDisabled() {
    for (const StarButton& star : starButtons) {
        if (star.button) {
            star.button->OnClick.RemoveAll(this);
        }
    }
    for (const engine::Ref<engine::Button>& button :
         {closePopupButton, rateStateButton.activeButton, nextStateButton}) {
        if (button) {
            button->OnClick.RemoveAll(this);
        }
    }
    UiItem::OnDisabled();
}

void RateUsPopup::Start() {
    currentRateStars = 0;
    // Index -1 lies below the first star, so the whole row is emptied.
    SetCountStars(-1);
    rateStateButton.SetActive(false);
}

void RateUsPopup::SetCountStars(int index) {
    for (int i = static_cast<int>(starButtons.size()) - 1; i >= 0; --i) {
        if (starButtons[i].fillStar) {
            // With five stars, index 2 fills stars 0, 1 and 2 and empties 3 and 4.
            starButtons[i].fillStar->SetActive(i <= index);
        }
    }
}

void RateUsPopup::DisableStarBouncing() {
    for (const StarButton& star : starButtons) {
        if (star.bounceAnimator) {
            star.bounceAnimator->SetEnabled(false);
        }
    }
}

void RateUsPopup::StarButton_OnClick(int index) {
    // Zero means that no star was chosen yet, so the bouncing is stopped on the first tap alone.
    if (currentRateStars == 0) {
        DisableStarBouncing();
    }
    SetCountStars(index);
    currentRateStars = index + 1;
    rateStateButton.SetActive(true);
}

void RateUsPopup::RateButton_OnClick() {
    game::ads::RateUsService& rateUs = *game::ads::RateUsService::Instance();
    // The third star has index 2 and counts as 3, below the threshold of 4, so it takes the first
    // branch; the fourth counts as 4 and takes the second.
    if (currentRateStars < StartCountToSendRating) {
        rateUs.SetRated();
    } else {
        rateUs.RateApp();
    }
    ClosePopup();
}

void RateUsPopup::ClosePopupButton_OnClick() {
    ClosePopup();
}

void RateUsPopup::ClosePopup() {
    CachedServices::UiManager()->Hide(UiItemType::RateUsPopup);
}

}  // namespace gui::popups
