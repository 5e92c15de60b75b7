#pragma once

#include <vector>

#include "engine/core/function.h"
#include "game/services/ui/ui_item.h"

namespace engine {
class Animator;
class Button;
class SceneObject;
}  // namespace engine

namespace gui::popups {

// One star of the rating row: its button, its idle bounce and the filled picture.
struct StarButton {
    static void Describe(engine::Schema<StarButton>& schema);

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> bounceAnimator;
    engine::Ref<engine::SceneObject> fillStar;
};

// The rate button, and the placeholder shown in its place until a star is chosen.
struct StateButton {
    static void Describe(engine::Schema<StateButton>& schema);

    void SetActive(bool isActive) const;
    void DisableAll() const;

    engine::Ref<engine::Button> activeButton;
    engine::Ref<engine::SceneObject> inactiveButtonRoot;
};

// "Rate_Us_Popup": a row of stars, then a rate button; four stars or more open the game's store page. It is
// offered at most once per installation, and hides its own alias.
class RateUsPopup final : public game::services::UiItem<> {
public:
    static constexpr int StartCountToSendRating = 4;

    static void Describe(engine::Schema<RateUsPopup>& schema);

    // False, showing nothing, once it was shown before.
    static bool Show();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Start() override;

private:
    void ClosePopup();
    void ClosePopupButton_OnClick();
    void RateButton_OnClick();
    void StarButton_OnClick(int index);
    void SetCountStars(int index);
    void DisableStarBouncing();

    engine::Ref<engine::Button> closePopupButton;
    engine::Ref<engine::Button> nextStateButton;
    StateButton rateStateButton;
    std::vector<StarButton> starButtons;
    int currentRateStars = 0;
};

}  // namespace gui::popups
