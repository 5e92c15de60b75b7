#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/function.h"
#include "game/analytics/analytics_ids.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"

// What the player owns in the garage, as stored. These hold the limits of the stored values; the rules of
// unlocking, upgrading and merging are the garage services'. Every failure is a PlayerPrefsException and
// leaves the stored value as it was.
namespace game::meta {

// Per ship: level (0 while locked), cards, experience, promotion, installed weapons and skin.
class TankPrefs {
public:
    TankPrefs(int maxTankExperience, int maxTankPromotion);

    engine::Action<> onLevelIncreased;
    engine::Action<> onPromotionIncreased;

    std::string GetCurrentTankId(std::string_view defaultId) const;
    void SetCurrentTankId(std::string_view tankId);
    std::string GetTankCurrentSkinId(std::string_view tankId, std::string_view defaultSkinId) const;
    void SetTankCurrentSkinId(std::string_view tankId, std::string_view skinId);

    int GetTankLevel(std::string_view tankId) const;
    void SetTankLevel(std::string_view tankId, int tankLevel);  // At least 1.
    void IncreaseTankLevel(std::string_view tankId);

    int GetTankCardsCount(std::string_view tankId) const;
    void AddTankCards(std::string_view tankId, int count);
    void ReduceTankCards(std::string_view tankId, int count);

    void IncreaseAllTanksUpgradeCount();
    int GetAllTanksUpgradeCount() const;

    int GetTankExperience(std::string_view tankId) const;
    void AddTankExperience(std::string_view tankId, int experience);  // Clamped to the maximum.

    int GetTankPromotion(std::string_view tankId) const;
    void SetTankPromotion(std::string_view tankId, int tankPromotion);  // 0 to the maximum.
    void IncreaseTankPromotion(std::string_view tankId);

    bool IsTankDefaultEquipped(std::string_view tankId) const;
    void SetTankDefaultEquipped(std::string_view tankId);

    // Ships whose unlock is still to be presented, oldest first.
    void QueueUnlockedTank(std::string_view tankId);
    void UnqueueUnlockedTank(std::string_view tankId);
    std::optional<std::string> TryGetNextQueuedUnlockedTank() const;

    std::vector<std::string> GetTankInstalledWeapons(std::string_view tankId) const;
    void SetTankInstalledWeapons(std::string_view tankId, const std::vector<std::string>& availableWeapons);

private:
    int maxTankExperience;
    int maxTankPromotion;
};

// The weapon levels by ship, the weapon cards and the friendly-fire flag; the player prefs service owns it.
class WeaponPrefs {
public:
    // Stored without the prefix.
    bool IsFriendlyFireEnabled() const;
    void SetFriendlyFireEnabled(bool value);

    int GetWeaponLevel(std::string_view tankId, std::string_view weaponId) const;
    void SetWeaponLevel(std::string_view tankId, std::string_view weaponId, int weaponLevel);
    void IncreaseWeaponLevel(std::string_view tankId, std::string_view weaponId);

    int GetCardsCount(std::string_view weaponCardType) const;
    void AddWeaponCards(std::string_view weaponCardType, int amount, analytics::EventSourceTypes eventSource);
    void ReduceWeaponCards(std::string_view weaponCardType, int amount);
    int GetWeaponCardsCount(std::string_view weaponCardType) const { return GetCardsCount(weaponCardType); }

    void IncreaseAllWeaponsUpgradeCount();
    int GetAllWeaponsUpgradeCount() const;
};

// The owned and equipped copies. Every getter reads afresh; a changed list is stored whole again.
class EquipmentPrefs {
public:
    std::vector<WeaponEquipmentData> GetAllWeapons() const;
    void SetAllWeapons(const std::vector<WeaponEquipmentData>& weapons);
    std::vector<WeaponEquipmentData> GetEquippedWeapons(std::string_view shipId) const;
    void EquipWeapons(const std::vector<WeaponEquipmentData>& weapons, std::string_view shipId);

    std::vector<ArtifactEquipmentData> GetAllArtifacts() const;
    void SetAllArtifacts(const std::vector<ArtifactEquipmentData>& artifacts);
    std::vector<ArtifactEquipmentData> GetEquippedArtifacts(std::string_view shipId) const;
    void EquipArtifacts(const std::vector<ArtifactEquipmentData>& artifacts, std::string_view shipId);

    std::vector<SkinEquipmentData> GetAllSkins(std::string_view shipId) const;
    void SetAllSkins(const std::vector<SkinEquipmentData>& skins, std::string_view shipId);
    std::optional<SkinEquipmentData> GetEquippedSkin(std::string_view shipId) const;
    void EquipSkin(const SkinEquipmentData& skin, std::string_view shipId);
};

// The experience books held, by type; the player prefs service owns it.
class ExperienceBookPrefs {
public:
    void AddBooks(ExperienceBookType bookType, int count);  // More than 0.
    int GetBooksCount(ExperienceBookType bookType) const;
    void TakeBooks(ExperienceBookType bookType, int count);  // No more than held.
};

// The "new" badges of the ship selection screen.
class TankSelectionScreenPrefs {
public:
    void MarkTankAsNew(std::string_view tankId);
    void UnmarkTankAsNew(std::string_view tankId);
    bool IsTankMarkedAsNew(std::string_view tankId) const;
};

}  // namespace game::meta
