/*
 * Holds a garage's ship definitions and skin links in one service and the rules of ship growth in
 * another, both built as engine components from described templates. Each class pairs a
 * game-facing interface with the start-up interface, so other code can depend on the interface
 * alone. The tanks service answers from its own storages and reports the end of its start-up
 * through callbacks. On the upgrade side, gaining experience and raising a level are separate
 * calls, with the worth of a book looked up in a small config that indexes its list on first use.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/storages.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/garage/vehicle_config.h"

namespace game::meta {

// The garage's ship definitions, in the order of every list the tanks service gives.
struct TanksStorage {
    std::string defaultSelectedTankId;
    // Holds ids only; the ships themselves sit in configs along with the others. ExcludeDebugTanks
    // therefore has to use this list before emptying it, and afterwards an exceptDebug of false
    // cannot bring those ships back.
    std::vector<std::string> debugTankIds;  // For development only.
    std::vector<engine::Asset<meta::TankConfig>> configs;

    static void Describe(engine::Schema<TanksStorage>& schema);

    // Drops the development ships from the definitions for good, and forgets which they were.
    void ExcludeDebugTanks();
};

// The garage's ships as the start-up queue builds them from their template: definitions and skins are
// content, levels and equipment are the player's. The service container owns it.
class TanksService final : public engine::Component,
                           public ITanksService,
                           public framework::IInitializableService {
public:
    // The upgrade service has the same 500, so the number alone puts neither service before the
    // other.
    static constexpr framework::InitQueueService<ITanksService> InitQueue{500};

    static void Describe(engine::Schema<TanksService>& schema);

    // The outcome arrives through onComplete or onError, not through a return value, so work that
    // needs the ships belongs behind onComplete.
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    // This and the two lookups below return references, so the link must live in something that
    // outlasts the call; an implementation cannot build one on the spot and return it.
    const services::AssetLink& GetSkinTemplateReference(const std::string& skinId) const override;
    const services::AssetLink& GetUiSkinTemplateReference(const std::string& skinId) const override;
    const services::AssetLink& GetCaptainUiSkinTemplateReference(const std::string& skinId) const override;
    std::vector<std::string> GetAllVehicleIds(bool exceptDebug) const override;
    engine::Asset<meta::VehicleConfig> GetConfig(const std::string& id) const override;
    std::vector<engine::Asset<meta::VehicleConfig>> GetAllConfigs(bool exceptDebug) const override;
    std::string GetCurrentSkinId(const std::string& vehicleId) const override;
    std::string GetRandomSkinId(const std::string& vehicleId) const override;
    // Forwards to IsTankValid, so a rule changed there changes the answer for both calls.
    bool IsValid(const std::string& vehicleId) const override { return IsTankValid(vehicleId); }
    bool IsSkinValid(const std::string& skinId) const override;

    int GetLevel(const std::string& vehicleId) const override;
    std::string CurrentPlayerVehicleId() const override;
    void SetCurrentPlayerVehicleId(const std::string& value) override;
    engine::Asset<meta::TankConfig> GetTankConfig(const std::string& tankId) const override;
    std::vector<engine::Asset<meta::TankConfig>> GetAllTankConfigs(bool exceptDebug) const override;
    std::vector<std::string> GetAllUnlockedTankIds(bool exceptDebug) const override;
    std::vector<engine::Asset<meta::TankConfig>> GetAllUnlockedTankConfigs(bool exceptDebug) const override;
    std::vector<engine::Asset<meta::TankConfig>> GetAllLockedTankConfigs(bool exceptDebug) const override;
    // A std::map iterates by id, so the order of the definitions is lost here; use one of the
    // vector getters where that order matters.
    std::map<std::string, int> GetAllProgressionTankLevels(bool exceptDebug) const override;
    std::vector<std::string> GetInstalledWeaponsIds(const std::string& tankId) const override;
    void SetInstalledWeaponsIds(const std::string& tankId, const std::vector<std::string>& weapons) override;
    std::vector<std::string> GetAllWeaponsIds(const std::string& tankId) const override;
    bool IsProgressionTank(const std::string& tankId) const override;
    // An empty result means there is no level to give, which differs from a level of 0, so test it
    // before reading the value. The flag comes first here, unlike in the calls that take the id
    // alone.
    std::optional<int> GetProgressionTankLevel(bool exceptDebug, const std::string& tankId) const override;
    bool IsMaxLevelReached(const std::string& tankId) const override;
    int GetTankPromotion(const std::string& tankId) const override;
    bool IsMaxPromotionReached(const std::string& tankId) const override;
    bool IsTankUnlocked(const std::string& tankId) const override;
    bool TryUnlockTank(const std::string& tankId) override;
    void UnlockAllTanks() override;
    bool IsTankValid(const std::string& tankId) const override;
    // Returns nothing and is const, so a caller learns nothing from a result; IsTankValid is the
    // call to branch on.
    void ValidateTankId(const std::string& tankId) const override;
    std::vector<std::string> GetAllUnlockedWeaponsIds() const override;
    void ValidateTankWeapon(const std::string& tankId, const std::string& weaponId) const override;
    // Unlike the two const validations above, this one is not const and may change what the
    // service holds.
    void ValidateUnlockedTanksEquipment() override;
    const content::TankUnlockConfigs& GetUnlockConfig(const std::string& tankId) const override;
    // Gives a list in spite of its singular name.
    std::vector<std::string> GetUnlockedTank() const override;
    // Hands out the stored string itself, so the reference must not be kept beyond the service's
    // life.
    const std::string& DefaultId() const override { return tanksStorage.defaultSelectedTankId; }

private:
    void DropUnusableCopies();
    // Takes the definition, not an id, so the caller must have found the ship already; the same
    // goes for EquipDefaults.
    void MendLostEquipment(const meta::TankConfig& config);
    void EquipDefaults(const meta::TankConfig& config);
    bool IsReadyToUnlock(const std::string& tankId) const;

    TanksStorage tanksStorage;
    // The three link storages are separate, so an id present in one says nothing about the other
    // two.
    content::ReferencesStorageString tankSkinsStorage;
    content::ReferencesStorageString tankUiSkinsStorage;
    content::ReferencesStorageString captainUiSkinsStorage;
};

// A book's worth of experience, by its type.
struct ExperienceByBookType {
    // None together with 0 is what an entry holds until it is filled in.
    ExperienceBookType bookType = ExperienceBookType::None;
    int experience = 0;

    static void Describe(engine::Schema<ExperienceByBookType>& schema);
};

// What one book of each type is worth, from the service's template.
class ExperienceBookConfig {
public:
    static void Describe(engine::Schema<ExperienceBookConfig>& schema);

    // Throws VehicleUpgradeException for a type without an entry.
    int GetExperienceBonus(ExperienceBookType bookType) const;

private:
    // Must be complete before the first lookup, because the dictionary is not built again and
    // later changes here would go unseen. With two entries of one type, worth 100 and then 250,
    // the lookup gives 100.
    std::vector<ExperienceByBookType> booksExperienceBonusList;
    // Built from the list at the first lookup; the first entry of a type counts.
    mutable std::optional<std::map<ExperienceBookType, int>> booksExperienceBonusDictionary;
};

// Ship levels, books, cards and promotions: the books' experience is its template's, the prices are the
// settings documents'. The service container owns it.
class TanksUpgradeService final : public engine::Component,
                                  public ITanksUpgradeService,
                                  public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<ITanksUpgradeService> InitQueue{500};

    static void Describe(engine::Schema<TanksUpgradeService>& schema);

    bool CanBeUnlockedWithCards(const std::string& tankId) const override;
    // A true answer can rest on books that are not used yet, while TryUpgradeTankLevel goes by
    // stored experience alone. With 80 stored, books worth 50 and a level starting at 120, the
    // count here is 130, but the raise has only 80 to go on until UseBooks is called.
    bool IsUpgradePossible(const std::string& tankId) const override;
    void AddTankCards(const std::string& tankId, int count, analytics::EventSourceTypes eventSource) override;
    void ReduceTankCards(const std::string& tankId, int count,
                         analytics::EventSourceTypes eventSource) override;
    int GetTankCardsCount(const std::string& tankId) const override;
    int GetCoinsCountToLevelUp(const std::string& tankId, int finalLevel) const override;
    int GetCardsCountToUnlock(const std::string& tankId) const override;
    std::vector<TankProgressData> GetTanksProgressData(
        const std::vector<std::string>& tankIds) const override;
    void AddTankExperience(const std::string& tankId, int amount) override;
    // One call may pass several levels, so read the level again afterwards instead of adding one
    // to the old value.
    bool TryUpgradeTankLevel(const std::string& tankId, bool withCoins) override;
    void UseBooks(const std::string& tankId, ExperienceBookType type, int count) override;
    int GetTankExperience(const std::string& tankId) const override;
    int GetTankLevelStartExperience(const std::string& tankId) const override;
    int GetExperienceBookBonus(ExperienceBookType bookType) const override;
    int GetTankExperienceToLevelUp(const std::string& tankId) const override;
    int GetTankExperienceByLevel(const std::string& shipId, int level) const override;
    int GetLevelByExperience(const std::string& tankId, int experience) const override;
    bool TryPromoteTank(const std::string& tankId) override;
    int GetCoinsCountToPromote(const std::string& tankId) const override;
    // Optional, unlike the coin price above: an empty result is not a price of 0 and must be told
    // apart from it.
    std::optional<int> GetCardsCountToPromote(const std::string& tankId) const override;

private:
    // Takes the level alone, so unlike GetTankExperienceByLevel it is not told which ship is
    // meant.
    int ExperienceOfLevel(int level) const;

    // Held by value, with its lookup dictionary inside; that dictionary is mutable, so const
    // methods of this service can still trigger its building.
    ExperienceBookConfig experienceBookConfig;
};

}  // namespace game::meta
