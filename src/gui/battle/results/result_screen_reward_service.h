#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/owner.h"
#include "gui/battle/results/result_stats_panel.h"

namespace framework {
class IAdvertisingManager;
}

namespace game::meta {
class ResultScreenPrefs;
class Reward;
}  // namespace game::meta

namespace gui::battle::results {

// The win screen's chest. A chest is offered from the third win since the last one collected, and always
// during a tutorial; it opens for free or for a rewarded video, and the two alternate: a free chest makes the
// next one cost a video and a watched video makes the next one free. It lives as long as the win result
// state that made it, so one showing collects at most one chest.
class ResultScreenRewardService final : public engine::Owner, public IResultScreenRewardService {
public:
    static constexpr auto DefaultContentId = "ChestAdv";
    static constexpr auto TutorialContentId = "ChestTutorial";

    // The prefs are the player's and outlive the service.
    ResultScreenRewardService(game::meta::ResultScreenPrefs& resultScreenPrefs, bool hasActiveTutorial);

    // Throws ResultScreenException "Wrong content item id" when the content item is missing or no chest.
    ResultScreenChestSettings GetCurrentChestRewardSettings() override;
    // Free: the chest popup at once. Otherwise a rewarded video first; one that does not pay leaves all as
    // it was.
    void Open(engine::Action<> exitCallback) override;
    engine::Event<>& OnRewardCollected() override { return onRewardCollected; }

    const char* ContentId() const { return hasActiveTutorial ? TutorialContentId : DefaultContentId; }

private:
    void TryShowRewardedVideo();
    void Collect();
    void HandleCollected(const std::shared_ptr<game::meta::Reward>& reward);

    game::meta::ResultScreenPrefs& resultScreenPrefs;
    engine::Ref<framework::IAdvertisingManager> advertisingManager;
    bool hasActiveTutorial;
    bool isAlreadyOpened = false;
    engine::Action<> exitCallback;
    engine::Event<> onRewardCollected;
};

}  // namespace gui::battle::results
