/*
 * Declares the three services that change the player's weapons, artifacts and skins: one stores
 * and equips copies, one merges them, one raises weapon levels for coins. They have no data
 * members, because the lasting state is in the player's prefs, and they reach one another through
 * the cached services and not through pointers held here. A merge uses the other two: the upgrade
 * service prices the refund and the equipment service adds the new copy.
 */
#pragma once

#include "engine/core/owner.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/upgrade_services.h"

namespace game::meta {

// The owned and equipped copies, kept in EquipmentPrefs; the service container owns it.
class EquipmentService final : public engine::Owner,
                               public IEquipmentService,
                               public framework::IInitializableService {
public:
    // The queue entry names the interface, not this class, and so do the entries of the two
    // services below. None of them overrides the initialization step, as they have nothing of
    // their own to prepare.
    static constexpr framework::InitQueueService<IEquipmentService> InitQueue{500};

    std::vector<WeaponEquipmentData> GetAllWeapons() const override;
    // A filtered view of the common pool, so adding a weapon needs no ship id, whereas skins are
    // added to one ship.
    std::vector<WeaponEquipmentData> GetAllWeaponsShip(const std::string& shipId) const override;
    void AddWeapon(const WeaponEquipmentData& weapon) override;
    void AddWeapons(const std::vector<WeaponEquipmentData>& weapons) override;
    std::vector<WeaponEquipmentData> GetEquippedWeapons(const std::string& shipId) const override;
    void EquipWeapons(const std::vector<WeaponEquipmentData>& weapons, const std::string& shipId) override;
    std::vector<ArtifactEquipmentData> GetAllArtifacts() const override;
    void AddArtifact(const ArtifactEquipmentData& artifact) override;
    void AddArtifacts(const std::vector<ArtifactEquipmentData>& artifacts) override;
    std::vector<ArtifactEquipmentData> GetEquippedArtifacts(const std::string& shipId) const override;
    void EquipArtifacts(const std::vector<ArtifactEquipmentData>& artifacts,
                        const std::string& shipId) override;
    std::vector<SkinEquipmentData> GetAllSkins(const std::string& shipId) const override;
    void AddSkin(const SkinEquipmentData& skin, const std::string& shipId) override;
    void AddSkins(const std::vector<SkinEquipmentData>& skins, const std::string& shipId) override;
    std::optional<SkinEquipmentData> GetEquippedSkin(const std::string& shipId) const override;
    void EquipSkin(const SkinEquipmentData& skin, const std::string& shipId) override;
};

// Merges owned copies through the equipment service; the service container owns it.
class EquipmentMergeService final : public engine::Owner,
                                    public IEquipmentMergeService,
                                    public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IEquipmentMergeService> InitQueue{500};

    bool IsWeaponsMergeAvailable(const std::vector<WeaponEquipmentData>& weapons) const override;
    bool IsArtifactsMergeAvailable(const std::vector<ArtifactEquipmentData>& artifacts) const override;
    // The result is emptied on entry and filled only when true is returned, so it may be read only
    // after success.
    bool TryMergeWeapons(const std::vector<WeaponEquipmentData>& weapons,
                         std::optional<WeaponEquipmentData>& result) override;
    bool TryMergeArtifacts(const std::vector<ArtifactEquipmentData>& artifacts,
                           std::optional<ArtifactEquipmentData>& result) override;
};

// Weapon levels for coins, priced by the settings documents; the service container owns it.
class WeaponsUpgradeService final : public engine::Owner,
                                    public IWeaponsUpgradeService,
                                    public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IWeaponsUpgradeService> InitQueue{500};

    bool IsAvailableToUpgrade(const WeaponEquipmentData& weapon) const override;
    // The ship id does not narrow the upgrade: the raised level is written to each listed ship
    // that carries the copy.
    bool TryUpgradeWeapon(const WeaponEquipmentData& weapon, const std::string& shipId) override;
    int GetCoinsCountToLevelUp(const WeaponEquipmentData& weapon) const override;
    // The merge service pays this sum back, so it has to follow the same prices that the upgrades
    // were paid by.
    int GetCoinsCountSpentOnUpgradeWeapon(const WeaponEquipmentData& weapon) const override;
    std::vector<WeaponProgressData> GetWeaponsProgressData(
        const std::vector<WeaponEquipmentData>& weapons) const override;
};

}  // namespace game::meta
