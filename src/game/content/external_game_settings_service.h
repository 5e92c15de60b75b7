/*
 * Lets callers read the game's settings through an abstract interface that hands out const
 * references and, for a weapon's base damage, a plain number. Whole containers come from getters
 * without an id, while single records are looked up by id, with a flag that chooses the
 * development documents. Vehicle records can also be asked for by their C++ type: the public
 * template passes that type to a private virtual method and casts the answer back, so an
 * implementation has one untyped look-up to write for them.
 */
#pragma once

#include <string_view>
#include <typeinfo>

#include "game/enums.h"

namespace game::content {

// Defined by the headers in game/content/settings/.
class BonusBoxGeneralSettingsContainer;
// Incomplete types are enough here because the interface only returns references to them. Code
// that reads a member of a container has to include the header that defines it.
class BonusBoxSpawnSettingsContainer;
class ChestStoreSettingsContainer;
class DailyStoreSettingsContainer;
class DefaultStoreSettingsContainer;
class ExternalArtifactConfig;
class ExternalPoolItemsConfig;
class ExternalTankConfig;
class ExternalVehicleConfig;
class ExternalWeaponConfig;
class ExternalWeaponSettings;
class GameModeRewardsContainer;
class LevelResultPoolRewardsContainer;
class MatchmakingLevelOverridesContainer;
class OfferPopupSettingsContainer;
class OffersStoreSettingsContainer;
class ProgressionSettingsContainer;
class PromotionContainer;
class RewardShopStoreSettingsContainer;
class TanksUnlockContainer;
class TanksUpgradeContainer;
class TankUpgradeExperienceContainer;
class WeaponRarityBonusContainer;
class WeaponsUpgradeContainer;
class WeaponsUpgradeSettingsContainer;
class WeaponUpgradeCostContainer;
class WeaponUpgradeMultiplierContainer;

// Every rule of the game that the settings documents carry. They are read once, at start-up, and what is
// handed out lasts as long as the service. Every failure is an ExternalSettingsException.
class IExternalGameSettingsService {
public:
    virtual ~IExternalGameSettingsService() = default;

    // Whether start-up skips the content server and its cache. Setting it always throws.
    virtual bool ForceBuiltInSettings() const = 0;
    // Implementations must override this although the interface otherwise only reads; a caller
    // must be ready for the exception.
    virtual void SetForceBuiltInSettings(bool value) = 0;

    virtual const ProgressionSettingsContainer& ProgressionSettings() const = 0;
    virtual const BonusBoxGeneralSettingsContainer& BonusBoxGeneralSettings() const = 0;
    virtual const BonusBoxSpawnSettingsContainer& BonusBoxSpawnSettings() const = 0;
    virtual const WeaponUpgradeCostContainer& GetWeaponUpgradeCostContainer() const = 0;
    virtual const WeaponsUpgradeContainer& GetWeaponsUpgradeContainer() const = 0;
    virtual const WeaponsUpgradeSettingsContainer& GetWeaponsUpgradeSettingsContainer() const = 0;
    // This getter and the next return the same type, so the compiler does not notice when the
    // weapon and the artifact bonuses are swapped.
    virtual const WeaponRarityBonusContainer& GetWeaponRarityBonusContainer() const = 0;
    virtual const WeaponRarityBonusContainer& ArtifactRarityBonusContainer() const = 0;
    virtual const TanksUpgradeContainer& GetTanksUpgradeContainer() const = 0;
    virtual const TanksUnlockContainer& GetTanksUnlockContainer() const = 0;
    virtual const PromotionContainer& GetPromotionContainer() const = 0;
    virtual const MatchmakingLevelOverridesContainer& GetMatchmakingLevelOverridesContainer() const = 0;
    // The soft and the hard currency store also share one type; only the name of the getter tells
    // them apart.
    virtual const DefaultStoreSettingsContainer& SoftCurrencyStoreSettingsContainer() const = 0;
    virtual const DefaultStoreSettingsContainer& HardCurrencyStoreSettingsContainer() const = 0;
    virtual const ChestStoreSettingsContainer& GetChestStoreSettingsContainer() const = 0;
    virtual const DailyStoreSettingsContainer& DailyDealsStoreSettingsContainer() const = 0;
    virtual const OffersStoreSettingsContainer& GetOffersStoreSettingsContainer() const = 0;
    virtual const RewardShopStoreSettingsContainer& GetRewardShopStoreSettingsContainer() const = 0;
    virtual const OfferPopupSettingsContainer& GetOfferPopupSettingsContainer() const = 0;
    // Three getters share this type, for tank level, weapon level and tank promotion, so a mix-up
    // compiles and shows only in the numbers.
    virtual const WeaponUpgradeMultiplierContainer& TankLevelMultiplierContainer() const = 0;
    virtual const WeaponUpgradeMultiplierContainer& WeaponLevelMultiplierContainer() const = 0;
    virtual const WeaponUpgradeMultiplierContainer& TankPromotionMultiplierContainer() const = 0;
    virtual const TankUpgradeExperienceContainer& GetTankUpgradeExperienceContainer() const = 0;
    virtual const GameModeRewardsContainer& GetGameModeRewardsContainer() const = 0;
    virtual const LevelResultPoolRewardsContainer& GetLevelResultPoolRewardsContainer(
        GameMode gameMode) const = 0;

    // Each stamps the id on the record that it finds. `useDevSettings` reads the development documents, which
    // start-up does not load.
    virtual const ExternalWeaponSettings& GetWeaponSettings(std::string_view weaponId,
                                                            bool useDevSettings = false) const = 0;
    // A default argument is taken from the static type of the call. An override that states
    // another default for useDevSettings would behave differently through the interface than
    // through its own class.
    virtual const ExternalWeaponConfig& GetWeaponConfig(std::string_view weaponId,
                                                        bool useDevSettings = false) const = 0;
    virtual const ExternalTankConfig& GetTankConfig(std::string_view tankId,
                                                    bool useDevSettings = false) const = 0;
    virtual const ExternalArtifactConfig& GetArtifactConfig(std::string_view artifactId,
                                                            bool useDevSettings = false) const = 0;
    virtual const ExternalPoolItemsConfig& GetPoolItems(std::string_view poolId,
                                                        bool useDevSettings = false) const = 0;
    // Looked up by rarity, not by weapon id, and without a choice of development documents.
    virtual int GetWeaponBaseDamage(WeaponRarity weaponRarity) const = 0;

    // A template cannot be virtual, so this one only turns T into a type_info and leaves the
    // look-up to GetVehicleRecord. T must be a complete class derived from ExternalVehicleConfig,
    // or the call does not compile.
    template <class T>
    const T& GetVehicleConfig(VehicleType type, std::string_view id, bool useDevSettings = false) const {
        // The cast is not checked at run time: it relies on GetVehicleRecord returning a record
        // that really is a T.
        return static_cast<const T&>(GetVehicleRecord(typeid(T), type, id, useDevSettings));
    }

private:
    // Private, yet derived classes can still override it. An implementation must return a record
    // of exactly the kind that recordType names, or throw, because the caller casts the reference
    // without looking.
    virtual const ExternalVehicleConfig& GetVehicleRecord(const std::type_info& recordType, VehicleType type,
                                                          std::string_view id, bool useDevSettings) const = 0;
};

}  // namespace game::content
