#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/rewards/reward.h"

namespace game::content {
class ExternalPoolItemsConfig;
class RewardItem;
}  // namespace game::content

namespace game::meta {

class ContentDatabase;
class RewardPoolPrefs;

// What the player has of one line of a reward pool, as the prefs hold it.
struct RewardLineState {
    int probability = 0;      // In percent, raised after each miss.
    int availableAmount = 0;  // How many more times the line may drop.
};
// One pool's lines, by line id.
using RewardLineStates = std::map<std::string, RewardLineState, std::less<>>;

// Draws rewards from the pools of the settings documents. What each line has left and how likely it is now
// belong to the player and are stored by line id; missed lines grow likelier and spent lines stop dropping.
class RewardPool {
public:
    static constexpr auto DefaultContentPool = "DefaultContent";
    static constexpr auto SingleItem = "ITEM";
    static constexpr auto ItemList = "LIST";

    RewardPool(const ContentDatabase& database, RewardPoolPrefs& prefs, bool useDevSettings);

    // Unsorted. Weapon unlocks whose weapon is not among `unlockWeaponIds` never drop.
    std::shared_ptr<Reward> GetPoolReward(const std::string& poolId,
                                          const std::vector<std::string>& unlockWeaponIds);
    std::shared_ptr<IContentItem> GetContentItem(const std::string& id) const;

private:
    const content::ExternalPoolItemsConfig& Pool(const std::string& poolId) const;
    std::vector<const content::RewardItem*> SelectLines(const std::string& poolId,
                                                        const std::vector<std::string>& unlockWeaponIds);
    bool IsPoolAvailable(const std::string& poolId, const std::vector<std::string>& unlockWeaponIds);
    // `availableAmount` is what the player has left of the line.
    bool IsRewardItemAvailable(const content::RewardItem& line, int availableAmount,
                               const std::vector<std::string>& unlockWeaponIds);
    void AddLine(Reward& reward, const content::RewardItem& line, int multiplier,
                 const std::vector<std::string>& unlockWeaponIds);
    // Logs the player's progress, and warns of an empty draw or one outside the pool's drop sizes.
    void ValidatePoolReward(const std::string& poolId, const Reward& reward) const;

    const ContentDatabase& database;
    RewardPoolPrefs& prefs;
    bool useDevSettings;
    // By pool id, as the last look at the pool left them. Each look (a draw, or asking whether anything is
    // left) loads the pool's lines from the prefs again, even one nested in a look at the same pool through
    // its "LIST" lines, and every change is written through to the prefs.
    std::map<std::string, RewardLineStates, std::less<>> lineStates;
};

}  // namespace game::meta
