#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/storage/preference_key.h"
#include "framework/startup/initializable_service.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings_loaders.h"

namespace game::content {

class ArtifactConfigsContainer;
class BaseCustomVehicleConfigsContainer;
class BaseExternalSettingsContainer;
class IContainerDeserializer;
class BonusBoxGeneralSettingsContainer;
class PoolItemsContainer;
class TankConfigsContainer;
class WeaponConfigsContainer;
class WeaponSettingsContainer;

// The stored switch that makes start-up skip the server and its cache. Nothing may set it.
class ExternalGameSettingsPrefs {
public:
    static constexpr engine::PreferenceKey ForceBuiltInKeyRoot =
        engine::StoredFlag("external_settings_force_builtin");

    bool ForceBuiltIn() const;
    [[noreturn]] void SetForceBuiltIn(bool value);
};

// The texts of one custom vehicle type, read the way its first definition says: by the definition itself,
// or else into the records of its type (ships or kamikaze boats).
struct VehicleTextReader {
    VehicleType type = VehicleType::None;
    const IContainerDeserializer* deserializer = nullptr;  // May be null.
};

using VehicleContainers = std::map<VehicleType, std::unique_ptr<BaseCustomVehicleConfigsContainer>>;

// What the settings service asks of the rooms above it. The custom vehicle definitions stand with the battle,
// so while the balance document is read, their catalogue hears the ask and adds the reader of each
// definition, in the definitions' order.
struct SettingsServiceEvents {
    engine::Event<std::vector<VehicleTextReader>&> OnVehicleTextReadersAsked;
};

SettingsServiceEvents& SettingsEvents();

// Reads the five settings documents at start-up, in order, and serves what they hold for the rest of the
// run. Nothing is reloaded. A document that the server and the cache cannot give comes from the built-in
// copies; one that they give and that does not parse stops the start-up.
class ExternalGameSettingsService final : public engine::Component,
                                          public IExternalGameSettingsService,
                                          public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IExternalGameSettingsService> InitQueue{-200};

    static void Describe(engine::Schema<ExternalGameSettingsService>& schema);

    ExternalGameSettingsService();
    ~ExternalGameSettingsService() override;

    bool ForceBuiltInSettings() const override;
    void SetForceBuiltInSettings(bool value) override;

    const ProgressionSettingsContainer& ProgressionSettings() const override;
    const BonusBoxGeneralSettingsContainer& BonusBoxGeneralSettings() const override;
    const BonusBoxSpawnSettingsContainer& BonusBoxSpawnSettings() const override;
    const WeaponUpgradeCostContainer& GetWeaponUpgradeCostContainer() const override;
    const WeaponsUpgradeContainer& GetWeaponsUpgradeContainer() const override;
    const WeaponsUpgradeSettingsContainer& GetWeaponsUpgradeSettingsContainer() const override;
    const WeaponRarityBonusContainer& GetWeaponRarityBonusContainer() const override;
    const WeaponRarityBonusContainer& ArtifactRarityBonusContainer() const override;
    const TanksUpgradeContainer& GetTanksUpgradeContainer() const override;
    const TanksUnlockContainer& GetTanksUnlockContainer() const override;
    const PromotionContainer& GetPromotionContainer() const override;
    const MatchmakingLevelOverridesContainer& GetMatchmakingLevelOverridesContainer() const override;
    const DefaultStoreSettingsContainer& SoftCurrencyStoreSettingsContainer() const override;
    const DefaultStoreSettingsContainer& HardCurrencyStoreSettingsContainer() const override;
    const ChestStoreSettingsContainer& GetChestStoreSettingsContainer() const override;
    const DailyStoreSettingsContainer& DailyDealsStoreSettingsContainer() const override;
    const OffersStoreSettingsContainer& GetOffersStoreSettingsContainer() const override;
    const RewardShopStoreSettingsContainer& GetRewardShopStoreSettingsContainer() const override;
    const OfferPopupSettingsContainer& GetOfferPopupSettingsContainer() const override;
    const WeaponUpgradeMultiplierContainer& TankLevelMultiplierContainer() const override;
    const WeaponUpgradeMultiplierContainer& WeaponLevelMultiplierContainer() const override;
    const WeaponUpgradeMultiplierContainer& TankPromotionMultiplierContainer() const override;
    const TankUpgradeExperienceContainer& GetTankUpgradeExperienceContainer() const override;
    const GameModeRewardsContainer& GetGameModeRewardsContainer() const override;
    const LevelResultPoolRewardsContainer& GetLevelResultPoolRewardsContainer(
        GameMode gameMode) const override;

    const ExternalWeaponSettings& GetWeaponSettings(std::string_view weaponId,
                                                    bool useDevSettings = false) const override;
    const ExternalWeaponConfig& GetWeaponConfig(std::string_view weaponId,
                                                bool useDevSettings = false) const override;
    const ExternalTankConfig& GetTankConfig(std::string_view tankId,
                                            bool useDevSettings = false) const override;
    const ExternalArtifactConfig& GetArtifactConfig(std::string_view artifactId,
                                                    bool useDevSettings = false) const override;
    const ExternalPoolItemsConfig& GetPoolItems(std::string_view poolId,
                                                bool useDevSettings = false) const override;
    int GetWeaponBaseDamage(WeaponRarity weaponRarity) const override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    // The first fault of the document that did not load, naming its file and place.
    std::string FailureReason() const override { return failureReason; }

    // The containers behind the look-ups, for the tools. Each throws while its document is not parsed.
    const WeaponSettingsContainer& WeaponSettings() const;
    const WeaponConfigsContainer& WeaponConfigs() const;
    const TankConfigsContainer& TankConfigs() const;
    const ArtifactConfigsContainer& ArtifactConfigs() const;
    const PoolItemsContainer& PoolItems() const;
    // Null for a type that no definition has read.
    const BaseCustomVehicleConfigsContainer* VehicleConfigs(VehicleType type) const;

    // Parses every built-in copy at once, whatever the stored switch says, and answers what failed: the first
    // fault of each document. For the content check, so the copies are read as our own content is: strictly,
    // with no unknown member and no value of another kind.
    std::vector<std::string> ReadBuiltInCopies();

    // The custom vehicle types whose texts the balance document carries, in the order of their definitions.
    // Unless this is set, the definitions that answer SettingsEvents().OnVehicleTextReadersAsked say.
    void SetVehicleTextReaders(std::vector<VehicleTextReader> readers);

    // The load record of each document, for the developer tools: "common-?: [Built-in]\nContents:\n...".
    const std::vector<std::string>& LoadRecords() const { return loadRecords; }

private:
    struct Containers;

    const ExternalVehicleConfig& GetVehicleRecord(const std::type_info& recordType, VehicleType type,
                                                  std::string_view id, bool useDevSettings) const override;

    class TextParser;
    using ParsedContainers = std::vector<const BaseExternalSettingsContainer*>;
    // Reads a document's texts into the containers, in order, once its loader has them.
    template <class Loader>
    using DocumentReader = void (*)(ExternalGameSettingsService& service, Containers& containers,
                                    const Loader& loader, const TextParser& parse);

    engine::Task<> LoadSequence();
    template <class Loader, class Document>
    engine::Task<> LoadDocument(Document ExternalGameSettingsService::* document,
                                DocumentReader<Loader> read);
    void Finish(const engine::Task<>& sequence, const OnComplete& onComplete, const OnError& onError);
    engine::Task<> FinishLater(engine::Task<> sequence, OnComplete onComplete, OnError onError);
    engine::Task<> LoadCommon();
    engine::Task<> LoadBalance();
    engine::Task<> LoadEconomy();
    engine::Task<> LoadModes();
    engine::Task<> LoadStore();
    VehicleContainers BuildVehicleContainers(const BalanceSettingsLoader& loader) const;
    std::vector<VehicleTextReader> VehicleReaders() const;
    void WriteLoadRecord(const LoadResult& result, const ParsedContainers& parsed);

    CommonSettingsContainer commonSettingsContainer;
    BalanceSettingsContainer balanceSettingsContainer;
    EconomicSettingsContainer economicSettingsContainer;
    ModesSettingsContainer modesSettingsContainer;
    DevSettingsContainer devSettingsContainer;
    StoreSettingsContainer storeSettingsContainer;

    std::optional<ExternalGameSettingsPrefs> prefs;
    std::unique_ptr<Containers> containers;
    std::unique_ptr<Containers> devContainers;  // Never filled: start-up reads no development document.
    std::optional<std::vector<VehicleTextReader>> vehicleTextReaders;
    std::vector<std::string> loadRecords;
    std::string failureReason;
    bool isForcedToBuiltIn = false;
    // Documents from the server are read leniently; see ReadBuiltInCopies.
    engine::Strictness reading = engine::Strictness::Lenient;
};

}  // namespace game::content
