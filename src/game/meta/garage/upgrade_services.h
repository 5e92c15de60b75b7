#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/analytics/analytics_ids.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "game/meta/meta_errors.h"

namespace game::meta {

// One weapon's level, within a ship's progress.
struct WeaponProgressData {
    std::string id;
    int level = 0;
};

// One ship's level, weapons and cards: the progress that the reward pools and the analytics read.
struct TankProgressData {
    std::string id;
    int level = 0;
    std::vector<WeaponProgressData> weapons;
    int cardsCount = 0;
};

// How ships grow: experience raises the level (free after a battle, or paid in coins), books add experience,
// cards unlock a ship and, with coins, promote it.
class ITanksUpgradeService {
public:
    virtual ~ITanksUpgradeService() = default;

    virtual bool CanBeUnlockedWithCards(const std::string& tankId) const = 0;
    // Counting the experience of every book the player holds.
    virtual bool IsUpgradePossible(const std::string& tankId) const = 0;
    virtual void AddTankCards(const std::string& tankId, int count,
                              analytics::EventSourceTypes eventSource) = 0;
    virtual void ReduceTankCards(const std::string& tankId, int count,
                                 analytics::EventSourceTypes eventSource) = 0;
    virtual int GetTankCardsCount(const std::string& tankId) const = 0;
    virtual int GetCoinsCountToLevelUp(const std::string& tankId, int finalLevel) const = 0;
    virtual int GetCardsCountToUnlock(const std::string& tankId) const = 0;
    virtual std::vector<TankProgressData> GetTanksProgressData(
        const std::vector<std::string>& tankIds) const = 0;
    virtual void AddTankExperience(const std::string& tankId, int amount) = 0;
    // Raises the level as far as the stored experience reaches; false when nothing changed.
    virtual bool TryUpgradeTankLevel(const std::string& tankId, bool withCoins) = 0;
    virtual void UseBooks(const std::string& tankId, ExperienceBookType type, int count) = 0;
    virtual int GetTankExperience(const std::string& tankId) const = 0;
    virtual int GetTankLevelStartExperience(const std::string& tankId) const = 0;
    virtual int GetExperienceBookBonus(ExperienceBookType bookType) const = 0;
    virtual int GetTankExperienceToLevelUp(const std::string& tankId) const = 0;
    virtual int GetTankExperienceByLevel(const std::string& shipId, int level) const = 0;
    virtual int GetLevelByExperience(const std::string& tankId, int experience) const = 0;
    virtual bool TryPromoteTank(const std::string& tankId) = 0;
    virtual int GetCoinsCountToPromote(const std::string& tankId) const = 0;
    virtual std::optional<int> GetCardsCountToPromote(const std::string& tankId) const = 0;
};

// Raises one owned weapon copy a level for coins. Levels run on through the rarities: the price list is
// chosen by the level, not by the copy's rarity.
class IWeaponsUpgradeService {
public:
    virtual ~IWeaponsUpgradeService() = default;

    virtual bool IsAvailableToUpgrade(const WeaponEquipmentData& weapon) const = 0;
    // Rewrites the copy wherever it is stored: the owned list and every ship's equipped list.
    virtual bool TryUpgradeWeapon(const WeaponEquipmentData& weapon, const std::string& shipId) = 0;
    virtual int GetCoinsCountToLevelUp(const WeaponEquipmentData& weapon) const = 0;
    // What raising it from level 1 to its level cost.
    virtual int GetCoinsCountSpentOnUpgradeWeapon(const WeaponEquipmentData& weapon) const = 0;
    virtual std::vector<WeaponProgressData> GetWeaponsProgressData(
        const std::vector<WeaponEquipmentData>& weapons) const = 0;
};

}  // namespace game::meta
