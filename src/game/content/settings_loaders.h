#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/codec.h"
#include "engine/core/ordered_map.h"
#include "engine/core/schema_fwd.h"
#include "engine/core/task.h"
#include "game/content/remote/remote_loading.h"
#include "game/enums.h"

// Each settings document arrives as texts: from its bundle on the content server, else from the cached
// bundle, else from the copies built into the game, in content/settings/.
namespace game::content {

// A built-in copy of one settings text: a content path without ".json", such as
// "settings/common/bonus_box_general". Reading a record that names a missing file fails.
struct BuiltInText {
    std::string path;

    bool IsEmpty() const { return path.empty(); }
    // The document as plain JSON; empty for an empty reference.
    std::string Text() const;
};

// Where a set's texts are on the content server. Only the bundle name and the paths are used to load:
// the bundle version comes from the server's versions document.
struct BaseRemoteBundleConfig {
    static void Describe(engine::Schema<BaseRemoteBundleConfig>& schema);

    std::string bundleName;
    std::string targetPlatform;  // Read by nothing.
    std::uint32_t version = 0;   // Only for ToString.

    std::string ToString() const;  // "BundleName: common, Version: 1".
};

// The server's path of one vehicle type's text.
struct VehicleTypePath {
    static void Describe(engine::Schema<VehicleTypePath>& schema);

    VehicleType type = VehicleType::None;
    std::string path;
};

// The built-in copy of one vehicle type's text.
struct VehicleTypeText {
    static void Describe(engine::Schema<VehicleTypeText>& schema);

    VehicleType type = VehicleType::None;
    BuiltInText text;
};

// One of the six loader configurations: the built-in copies and the server's paths, per platform.
template <class TRemoteConfig, class TLocalConfig>
struct BaseConfigContainer {
    static void Describe(engine::Schema<BaseConfigContainer>& schema);

    TLocalConfig localConfig;
    TRemoteConfig androidRemoteConfig;
    TRemoteConfig iosRemoteConfig;

    const TLocalConfig& LocalConfig() const { return localConfig; }
    const TRemoteConfig& RemoteConfig() const;  // This desktop counts as Android.
};

// Each set below is written twice, field for field: where its texts are on the server, and their built-in
// copies. The common set: the supply boxes and the matchmaking overrides.
struct CommonSettingsRemoteBundleConfig : BaseRemoteBundleConfig {
    static void Describe(engine::Schema<CommonSettingsRemoteBundleConfig>& schema);
    std::string bonusBoxGeneralSettingsPath, bonusBoxSpawnSettingsPath, matchmakingLevelOverridesPath;
};
struct CommonSettingsLocalFallbackConfig {
    static void Describe(engine::Schema<CommonSettingsLocalFallbackConfig>& schema);
    BuiltInText bonusBoxGeneralSettingsJson, bonusBoxSpawnSettingsJson, matchmakingLevelOverridesJson;
};

// The balance set: ships, weapons, their upgrades and relics.
struct BalanceSettingsRemoteBundleConfig : BaseRemoteBundleConfig {
    static void Describe(engine::Schema<BalanceSettingsRemoteBundleConfig>& schema);
    std::string tankConfigsPath;
    std::vector<VehicleTypePath> vehicleConfigsPaths;
    std::string weaponConfigsPath, weaponsInfoPath, weaponSettingsPath, levelUpgradesPath,
        weaponLevelUpgradesPath, starUpgradesPath, artifactConfigsPath;
};
struct BalanceSettingsLocalFallbackConfig {
    static void Describe(engine::Schema<BalanceSettingsLocalFallbackConfig>& schema);
    BuiltInText tankConfigsJson;
    std::vector<VehicleTypeText> vehicleConfigsJsons;
    BuiltInText weaponConfigsJson, weaponsInfoJson, weaponSettingsJson, levelUpgradesJson,
        weaponLevelUpgradesJson, starUpgradesJson, artifactConfigsJson;
};

// The economic set: rewards, ranks and the prices of upgrades.
struct EconomicSettingsRemoteBundleConfig : BaseRemoteBundleConfig {
    static void Describe(engine::Schema<EconomicSettingsRemoteBundleConfig>& schema);
    std::string contentRewardsPath, progressionSettingsPath, tanksUpgradeSettingsPath,
        tanksUnlockSettingsPath, weaponUpgradeCostPath, weaponsUpgradePath, weaponRarityBonusPath,
        artifactRarityBonusPath, tankUpgradeExperiencePath, promotionPath;
};
struct EconomicSettingsLocalFallbackConfig {
    static void Describe(engine::Schema<EconomicSettingsLocalFallbackConfig>& schema);
    BuiltInText contentRewardsJson, progressionSettingsJson, tanksUpgradeSettingsJson,
        tanksUnlockSettingsJson, weaponUpgradeCostJson, weaponsUpgradeJson, weaponRarityBonusJson,
        artifactRarityBonusJson, tankUpgradeExperienceJson, promotionUpgradeJson;
};

// The modes set: what each battle result earns.
struct ModesSettingsRemoteBundleConfig : BaseRemoteBundleConfig {
    static void Describe(engine::Schema<ModesSettingsRemoteBundleConfig>& schema);
    std::string gameModeRewardsPath, commonLevelResultPoolRewardsPath,
        randomInsanityLevelResultPoolRewardsPath;
};
struct ModesSettingsLocalFallbackConfig {
    static void Describe(engine::Schema<ModesSettingsLocalFallbackConfig>& schema);
    BuiltInText gameModeRewardsJson, commonLevelResultPoolRewardsJson,
        randomInsanityLevelResultPoolRewardsJson;
};

// The store set: each section of the store and the offer popups.
struct StoreSettingsRemoteBundleConfig : BaseRemoteBundleConfig {
    static void Describe(engine::Schema<StoreSettingsRemoteBundleConfig>& schema);
    std::string softCurrencyStoreSettingsPath, hardCurrencyStoreSettingsPath, chestStoreSettingsPath,
        dailyDealsStoreSettingsPath, offersStoreSettingsPath, offerPopupSettingsPath,
        rewardShopStoreSettingsPath;
};
struct StoreSettingsLocalFallbackConfig {
    static void Describe(engine::Schema<StoreSettingsLocalFallbackConfig>& schema);
    BuiltInText softCurrencyStoreSettingsJson, hardCurrencyStoreSettingsJson, chestStoreSettingsJson,
        dailyDealsStoreSettingsJson, offersStoreSettingsJson, offerPopupSettingsJson,
        rewardShopStoreSettingsJson;
};

// The developers' set, which a look-up reads in place of the live records when it asks for them.
struct DevSettingsRemoteBundleConfig : BaseRemoteBundleConfig {
    static void Describe(engine::Schema<DevSettingsRemoteBundleConfig>& schema);
    std::string devWeaponSettingsPath, devWeaponConfigsPath, devTankConfigsPath;
    std::vector<VehicleTypePath> devVehicleConfigsPaths;
    std::string devContentRewardsPath, devArtifactConfigsPath;
};
struct DevSettingsLocalFallbackConfig {
    static void Describe(engine::Schema<DevSettingsLocalFallbackConfig>& schema);
    BuiltInText devWeaponSettingsJson, devWeaponConfigsJson, devTankConfigsJson;
    std::vector<VehicleTypeText> devVehicleConfigsJsons;
    BuiltInText devContentRewardsJson, devArtifactConfigsJson;
};

using CommonSettingsContainer =
    BaseConfigContainer<CommonSettingsRemoteBundleConfig, CommonSettingsLocalFallbackConfig>;
using BalanceSettingsContainer =
    BaseConfigContainer<BalanceSettingsRemoteBundleConfig, BalanceSettingsLocalFallbackConfig>;
using EconomicSettingsContainer =
    BaseConfigContainer<EconomicSettingsRemoteBundleConfig, EconomicSettingsLocalFallbackConfig>;
using ModesSettingsContainer =
    BaseConfigContainer<ModesSettingsRemoteBundleConfig, ModesSettingsLocalFallbackConfig>;
using StoreSettingsContainer =
    BaseConfigContainer<StoreSettingsRemoteBundleConfig, StoreSettingsLocalFallbackConfig>;
using DevSettingsContainer =
    BaseConfigContainer<DevSettingsRemoteBundleConfig, DevSettingsLocalFallbackConfig>;

using VehicleTexts = engine::OrderedMap<VehicleType, std::string>;

// Loads the texts of one set. Made for one Load; the properties are empty until it completes, and then all
// come from one source.
class BaseRemoteLoader {
public:
    explicit BaseRemoteLoader(std::string bundleName) : bundleName(std::move(bundleName)) {}
    virtual ~BaseRemoteLoader() = default;

    // Fails only when the built-in copies cannot be read.
    engine::Task<LoadResult> Load(bool forceBuiltIn) { return Load(this, forceBuiltIn); }
    // Replaces texts from a bundle, which turned out not to load, with the built-in copies.
    BuiltInLoadResult UseBuiltIn();

    // Where a property's text came from, for messages: "settings/common/bonus_box_general.json", or the
    // bundle's name and the text's name in it.
    std::string SourceOf(const std::string& property) const;
    // Likewise for the text of one vehicle type.
    std::string SourceOf(VehicleType type) const;

protected:
    // One text of the set: its name in the bundle, its built-in copy and where it goes.
    struct Slot {
        const std::string* remotePath;
        const BuiltInText* localText;
        std::string* property;
    };
    // The texts of the vehicle types, which a set lists apart.
    struct VehicleSlot {
        const std::vector<VehicleTypePath>* remotePaths;
        const std::vector<VehicleTypeText>* localTexts;
        VehicleTexts* property;
        std::size_t after;  // How many slots are read before the vehicle texts.
    };

    // In the order in which the set is read.
    virtual std::vector<Slot> Slots() = 0;
    virtual std::optional<VehicleSlot> Vehicles() { return std::nullopt; }

private:
    // Only an engine::Owner may have member coroutines. A loader is none, so these take it as an argument,
    // and the engine owns their tasks.
    static engine::Task<LoadResult> Load(BaseRemoteLoader* loader, bool forceBuiltIn);
    static engine::Task<> LoadContentFromBundle(BaseRemoteLoader* loader,
                                                std::shared_ptr<const ContentBundle> bundle);
    void LoadLocalFallbackContent();

    std::string bundleName;
    // Where each property's text, and each vehicle type's, came from: for SourceOf.
    std::vector<std::pair<const std::string*, std::string>> sources;
    std::vector<std::pair<VehicleType, std::string>> vehicleSources;
};

// The loader of one set, which reads the paths and copies of `Container`; the container must outlive it.
template <class Container>
class SettingsLoader : public BaseRemoteLoader {
public:
    explicit SettingsLoader(const Container& container)
        : BaseRemoteLoader(container.RemoteConfig().bundleName),
          remoteConfig(container.RemoteConfig()),
          localConfig(container.LocalConfig()) {}

protected:
    const decltype(std::declval<Container>().androidRemoteConfig)& remoteConfig;
    const decltype(std::declval<Container>().localConfig)& localConfig;
};

// The six loaders. Each public field is one text of the set, once Load is done.
class CommonSettingsLoader final : public SettingsLoader<CommonSettingsContainer> {
public:
    using SettingsLoader::SettingsLoader;
    std::string BonusBoxGeneralSettingsJson, BonusBoxSpawnSettingsJson, MatchmakingLevelOverridesJson;

private:
    std::vector<Slot> Slots() override;
};

// The balance set's texts, the vehicle types' among them.
class BalanceSettingsLoader final : public SettingsLoader<BalanceSettingsContainer> {
public:
    using SettingsLoader::SettingsLoader;
    std::string TankConfigsJson;
    VehicleTexts VehicleConfigsJsons;
    std::string WeaponConfigsJson, WeaponsInfoJson, WeaponSettingsJson, LevelUpgradesJson,
        WeaponLevelUpgradesJson, StarUpgradesJson, ArtifactConfigsJson;

private:
    std::vector<Slot> Slots() override;
    std::optional<VehicleSlot> Vehicles() override;
};

// The economic set's texts.
class EconomicSettingsLoader final : public SettingsLoader<EconomicSettingsContainer> {
public:
    using SettingsLoader::SettingsLoader;
    std::string ContentRewardsJson, ProgressionSettingsJson, TanksUpgradeSettingsJson,
        TanksUnlockSettingsJson, WeaponUpgradeCostJson, WeaponsUpgradeJson, WeaponRarityBonusJson,
        ArtifactRarityBonusJson, TankUpgradeExperienceJson, PromotionUpgradeJson;

private:
    std::vector<Slot> Slots() override;
};

// The modes set's texts.
class ModesSettingsLoader final : public SettingsLoader<ModesSettingsContainer> {
public:
    using SettingsLoader::SettingsLoader;
    std::string GameModeRewardsJson, CommonLevelResultPoolRewardsJson,
        RandomInsanityLevelResultPoolRewardsJson;

private:
    std::vector<Slot> Slots() override;
};

// The store set's texts.
class StoreSettingsLoader final : public SettingsLoader<StoreSettingsContainer> {
public:
    using SettingsLoader::SettingsLoader;
    std::string SoftCurrencyStoreSettingsJson, HardCurrencyStoreSettingsJson, ChestStoreSettingsJson,
        DailyDealsStoreSettingsJson, OffersStoreSettingsJson, OfferPopupSettingsJson,
        RewardShopStoreSettingJson;

private:
    std::vector<Slot> Slots() override;
};

// The developers' set's texts, the vehicle types' among them.
class DevSettingsLoader final : public SettingsLoader<DevSettingsContainer> {
public:
    using SettingsLoader::SettingsLoader;
    std::string DevWeaponSettingsJson, DevWeaponConfigsJson, DevTankConfigsJson;
    VehicleTexts DevVehicleConfigsJson;
    std::string DevContentRewardsJson, DevArtifactConfigsJson;

private:
    std::vector<Slot> Slots() override;
    std::optional<VehicleSlot> Vehicles() override;
};

}  // namespace game::content

namespace engine {
ENGINE_DECLARE_CODEC(game::content::BuiltInText);
}  // namespace engine
