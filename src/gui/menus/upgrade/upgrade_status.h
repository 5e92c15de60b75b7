#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class Text;
}

namespace game::media {
class ILocalizationService;
}

namespace gui::menus {

// One upgrade-available mark.
class UpgradeNotification final : public engine::Component {
public:
    static void Describe(engine::Schema<UpgradeNotification>& schema);

    void SetActive(bool value);

private:
    engine::Ref<engine::SceneObject> notification;
};

// The marks of a ship's own upgrade and of its guns'. Hiding the item hides both.
class UpgradeNotificationController final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<UpgradeNotificationController>& schema);

    void Initialize(bool hasTankUpgrade, bool hasWeaponUpgrade) {
        RefreshContent(hasTankUpgrade, hasWeaponUpgrade);
    }
    void RefreshContent(bool hasTankUpgrade, bool hasWeaponUpgrade);
    void OnHidden() override;

private:
    engine::Ref<UpgradeNotification> tankUpgradeNotification;
    engine::Ref<UpgradeNotification> weaponUpgradeNotification;
};

// Put on the state of a status label's animator that shows the text; it tells when the animator leaves it.
class UpgradeStatusLabelStateMachineBehaviour final : public engine::StateBehaviour {
public:
    engine::Event<> OnLabelHidden;

    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) override { OnLabelHidden.Raise(); }
};

// A short status text that plays its animation once. A template without the behaviour never reports and
// stays until its item is hidden.
class StatusLabel final : public engine::Component, public game::services::IUiHiddenable {
public:
    engine::Event<> OnLabelHidden;

    static void Describe(engine::Schema<StatusLabel>& schema);

    void Initialize(const std::string& text);
    void OnHidden() override;
    // The animator's first such behaviour, found once; null without one.
    UpgradeStatusLabelStateMachineBehaviour* LabelBehaviour();

private:
    void HandleLabelHidden();

    engine::Ref<engine::Text> labelText;
    engine::Ref<engine::Animator> animator;
    UpgradeStatusLabelStateMachineBehaviour* labelBehaviour = nullptr;  // Owned by the animator.
};

// Pops one status at a time over its item (not enough cards, coins or experience, a maximum reached, a ship
// locked); a request while one shows is dropped.
class UpgradeStatusController final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<UpgradeStatusController>& schema);

    void Initialize(engine::Ref<game::media::ILocalizationService> localization) {
        localizationService = localization;
    }
    void ShowNotEnoughCardsLabel() { ShowStatus(notEnoughTankCardsKey); }
    void ShowNotEnoughCoinsLabel() { ShowStatus(notEnoughCoinsKey); }
    void ShowNotEnoughExperienceLabel() { ShowStatus(notEnoughExperience); }
    void ShowMaxLevelReachedLabel() { ShowStatus(tankReachedMaxLevel); }
    void ShowMaxPromotionReachedLabel() { ShowStatus(promotionReachedMaxLevel); }
    void ShowTankIsLockedLabel() { ShowStatus(tankIsLocked); }
    void OnHidden() override;
    StatusLabel* CurrentStatusLabel() const { return currentStatusLabel.Get(); }

private:
    // Throws UpgradeScreenException "Can not get text for localization key <key>".
    void ShowStatus(const std::string& key);
    // Under the root, as the one label shown.
    void CreateLabel(const std::string& text);
    void DestroyLabel();

    engine::Template<StatusLabel> statusTemplate;
    engine::Ref<engine::SceneObject> labelRoot;
    std::string notEnoughTankCardsKey;
    std::string notEnoughCoinsKey;
    std::string tankReachedMaxLevel;
    std::string notEnoughExperience;
    std::string promotionReachedMaxLevel;
    std::string tankIsLocked;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<StatusLabel> currentStatusLabel;
};

}  // namespace gui::menus
