#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/meta/equipment_data.h"
#include "game/meta/meta_errors.h"

namespace game::meta {

// The player's inventory: every owned weapon and artifact copy, what each ship has equipped, and the skins
// each ship owns and wears. Everything is read from and written to EquipmentPrefs whole. Adding neither
// equips nor checks for duplicates; keeping the equipped lists to owned copies is the callers' work.
// Invalid ids and empty collections throw EquipmentServiceException before anything is stored.
class IEquipmentService {
public:
    virtual ~IEquipmentService() = default;

    virtual std::vector<WeaponEquipmentData> GetAllWeapons() const = 0;
    // The owned copies of every weapon that the ship can carry.
    virtual std::vector<WeaponEquipmentData> GetAllWeaponsShip(const std::string& shipId) const = 0;
    virtual void AddWeapon(const WeaponEquipmentData& weapon) = 0;
    virtual void AddWeapons(const std::vector<WeaponEquipmentData>& weapons) = 0;
    virtual std::vector<WeaponEquipmentData> GetEquippedWeapons(const std::string& shipId) const = 0;
    virtual void EquipWeapons(const std::vector<WeaponEquipmentData>& weapons, const std::string& shipId) = 0;

    virtual std::vector<ArtifactEquipmentData> GetAllArtifacts() const = 0;
    virtual void AddArtifact(const ArtifactEquipmentData& artifact) = 0;
    virtual void AddArtifacts(const std::vector<ArtifactEquipmentData>& artifacts) = 0;
    virtual std::vector<ArtifactEquipmentData> GetEquippedArtifacts(const std::string& shipId) const = 0;
    virtual void EquipArtifacts(const std::vector<ArtifactEquipmentData>& artifacts,
                                const std::string& shipId) = 0;

    virtual std::vector<SkinEquipmentData> GetAllSkins(const std::string& shipId) const = 0;
    virtual void AddSkin(const SkinEquipmentData& skin, const std::string& shipId) = 0;
    virtual void AddSkins(const std::vector<SkinEquipmentData>& skins, const std::string& shipId) = 0;
    virtual std::optional<SkinEquipmentData> GetEquippedSkin(const std::string& shipId) const = 0;
    virtual void EquipSkin(const SkinEquipmentData& skin, const std::string& shipId) = 0;
};

// Turns three equal owned copies (same item, same rarity) into one copy of the next rarity at level 1, and
// gives back the coins spent upgrading the weapons. Ships that had a merged copy equipped get the new copy in
// place of the first one, and lose the others.
class IEquipmentMergeService {
public:
    static constexpr int RequiredMergeEquipmentCount = 3;

    virtual ~IEquipmentMergeService() = default;

    virtual int RequiredEquipmentCount() const { return RequiredMergeEquipmentCount; }
    // False for fewer than three copies, a copy listed twice, one not owned, of another item or rarity, or
    // already at the item's highest rarity.
    virtual bool IsWeaponsMergeAvailable(const std::vector<WeaponEquipmentData>& weapons) const = 0;
    virtual bool IsArtifactsMergeAvailable(const std::vector<ArtifactEquipmentData>& artifacts) const = 0;
    virtual bool TryMergeWeapons(const std::vector<WeaponEquipmentData>& weapons,
                                 std::optional<WeaponEquipmentData>& result) = 0;
    virtual bool TryMergeArtifacts(const std::vector<ArtifactEquipmentData>& artifacts,
                                   std::optional<ArtifactEquipmentData>& result) = 0;
};

}  // namespace game::meta
