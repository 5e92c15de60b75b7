#pragma once

#include <optional>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/meta/store/store_card_cooldown.h"

namespace engine {
class Text;
}

namespace game::content {
class BaseStoreSettings;
}

namespace gui::menus {

// Locks a card whose entry has a cooldown once it is bought, and shows the time left. The start and the day's
// count are kept in the store prefs, so a lock outlives a restart. Times are local.
class StoreCardCooldownController final : public engine::Component {
public:
    engine::Event<bool> OnCooldownStateChanged;

    static void Describe(engine::Schema<StoreCardCooldownController>& schema);

    void Initialize(game::meta::StorePrefs& prefs) { storePrefs = &prefs; }
    void Configure(const game::content::BaseStoreSettings& settings);
    void OnShow();
    void OnHidden();
    // After a purchase.
    void TrySetCooldown();
    bool IsCooldownActive() const { return isCooldownActive; }
    // Throws StoreScreenException when no cooldown is stored.
    engine::TimeSpan RemainingTime() const;

protected:
    void Update(float deltaTime) override;

private:
    void SetCooldownActive(bool value);
    void TryResetCooldown();
    void RefreshTimer();
    bool EntryHasCooldown() const;
    game::meta::StoreItemCooldown Cooldown() const;
    std::optional<engine::DateTime> LastUsage() const { return Cooldown().LastUsage(); }
    bool HasCooldown() const;  // A last usage is stored.
    bool IsReachedMaxCooldownUsagesPerDay() const { return Cooldown().IsReachedMaxUsagesPerDay(); }
    bool IsCooldownExpired() const { return Cooldown().IsExpired(); }
    // Today is a later calendar day than the last usage's.
    bool IsNextDayAfterLastCooldown() const;
    bool IsNeedResetCooldown() const;
    bool IsNeedResetCooldownUsages() const;

    engine::Ref<engine::SceneObject> touchLockObject;
    engine::Ref<engine::SceneObject> timerObject;
    engine::Ref<engine::Text> timerLabel;
    std::string timerViewFormat = "mm\\:ss";
    engine::Asset<game::meta::StoreCardCooldownConfig> config;
    game::meta::StorePrefs* storePrefs = nullptr;                     // The player prefs service's.
    const game::content::BaseStoreSettings* storeSettings = nullptr;  // The store's.
    bool isCooldownActive = false;
    bool isShown = false;
};

}  // namespace gui::menus
