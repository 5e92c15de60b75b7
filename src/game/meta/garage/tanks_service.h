#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/meta/garage/vehicles_service.h"
#include "game/meta/meta_errors.h"

namespace game::content {
class TankUnlockConfigs;
}

namespace game::meta {

class TankConfig;

// The catalogue of the garage's ships and the player's fleet: which ship is current, which are unlocked, at
// which level and promotion, with which weapons and skin. It keeps nothing itself: levels and flags are in
// TankPrefs, owned copies in the equipment service. Unknown ids throw TanksServiceException
// ("Tanks storage is not contain tank <id>.") wherever an id is validated.
class ITanksService : public IVehiclesService {
public:
    virtual int GetLevel(const std::string& vehicleId) const = 0;  // 0 while locked; not validated.
    virtual std::string CurrentPlayerVehicleId() const = 0;
    virtual void SetCurrentPlayerVehicleId(const std::string& value) = 0;
    virtual engine::Asset<meta::TankConfig> GetTankConfig(const std::string& tankId) const = 0;
    virtual std::vector<engine::Asset<meta::TankConfig>> GetAllTankConfigs(bool exceptDebug) const = 0;
    virtual std::vector<std::string> GetAllUnlockedTankIds(bool exceptDebug) const = 0;
    virtual std::vector<engine::Asset<meta::TankConfig>> GetAllUnlockedTankConfigs(
        bool exceptDebug) const = 0;
    virtual std::vector<engine::Asset<meta::TankConfig>> GetAllLockedTankConfigs(bool exceptDebug) const = 0;
    virtual std::map<std::string, int> GetAllProgressionTankLevels(bool exceptDebug) const = 0;
    // The stored list, else the definition's defaults.
    virtual std::vector<std::string> GetInstalledWeaponsIds(const std::string& tankId) const = 0;
    virtual void SetInstalledWeaponsIds(const std::string& tankId,
                                        const std::vector<std::string>& weapons) = 0;
    virtual std::vector<std::string> GetAllWeaponsIds(const std::string& tankId) const = 0;
    virtual bool IsProgressionTank(const std::string& tankId) const = 0;
    virtual std::optional<int> GetProgressionTankLevel(bool exceptDebug, const std::string& tankId) const = 0;
    virtual bool IsMaxLevelReached(const std::string& tankId) const = 0;
    virtual int GetTankPromotion(const std::string& tankId) const = 0;
    virtual bool IsMaxPromotionReached(const std::string& tankId) const = 0;
    virtual bool IsTankUnlocked(const std::string& tankId) const = 0;
    // Level 1 and the ship's default weapons, artifacts and skins; false when it was unlocked already.
    virtual bool TryUnlockTank(const std::string& tankId) = 0;
    virtual void UnlockAllTanks() = 0;
    virtual bool IsTankValid(const std::string& tankId) const = 0;
    virtual void ValidateTankId(const std::string& tankId) const = 0;
    // Of every unlocked ship's definition, each once, in order of first appearance.
    virtual std::vector<std::string> GetAllUnlockedWeaponsIds() const = 0;
    virtual void ValidateTankWeapon(const std::string& tankId, const std::string& weaponId) const = 0;
    // Gives the default equipment to unlocked ships that have not had it.
    virtual void ValidateUnlockedTanksEquipment() = 0;
    virtual const content::TankUnlockConfigs& GetUnlockConfig(const std::string& tankId) const = 0;
    // Locked ships whose blocking ship has reached its level.
    virtual std::vector<std::string> GetUnlockedTank() const = 0;
    virtual const std::string& DefaultId() const = 0;
};

}  // namespace game::meta
