/*
 * Fills the text fields of a loader from one of three sources, tried in turn: the bundle from the
 * content server, the cached bundle, and the copies built into the game. The schema functions tie
 * the named fields of the configuration records to their members, and each loader's Slots and
 * Vehicles then join those records to its own public fields as tables of pointers. Load walks
 * these tables with LoadContentFromBundle or LoadLocalFallbackContent, which read in the same
 * order and note where each text came from, so that SourceOf can name it in messages. A new text
 * needs a member and a schema line in both the remote and the local record, a field in the loader
 * and a row in its Slots.
 */
#include "game/content/settings_loaders.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/assets/content.h"
#include "engine/core/describe.h"
#include "engine/core/enum.h"
#include "game/services/cached_services.h"

namespace game::content {

std::string RemoteLoadResult::ToString() const {
    return fmt::format("{}-{}: [{}]", name, version, engine::EnumName(source));
}

// A built-in copy carries no version, so a question mark stands in its place: the bundle "common"
// gives "common-?: [Built-in]".
std::string BuiltInLoadResult::ToString() const {
    return bundleName + "-?: [Built-in]";
}

// The generic lambda is compiled for each alternative of the variant, so a new kind of result must
// also have a ToString.
std::string ToString(const LoadResult& result) {
    return std::visit([](const auto& loaded) { return loaded.ToString(); }, result);
}

// An empty path returns before the content is looked up, so a record may leave a text out without
// causing an error here.
std::string BuiltInText::Text() const {
    return path.empty() ? std::string() : engine::PrintJson(engine::ContentJson(path));
}

// The remote records of the sets pull these three fields in through schema.Base, so a field added
// here appears in all of them.
void BaseRemoteBundleConfig::Describe(engine::Schema<BaseRemoteBundleConfig>& schema) {
    schema.Field("bundleName", &BaseRemoteBundleConfig::bundleName)
        .Field("targetPlatform", &BaseRemoteBundleConfig::targetPlatform)
        .Field("version", &BaseRemoteBundleConfig::version);
}

std::string BaseRemoteBundleConfig::ToString() const {
    return fmt::format("{}: {}, {}: {}", "BundleName", bundleName, "Version", version);
}

void VehicleTypePath::Describe(engine::Schema<VehicleTypePath>& schema) {
    schema.Field("type", &VehicleTypePath::type).Field("path", &VehicleTypePath::path);
}

void VehicleTypeText::Describe(engine::Schema<VehicleTypeText>& schema) {
    schema.Field("type", &VehicleTypeText::type).Field("text", &VehicleTypeText::text);
}

// The body lives in this source file and not in the header, so it exists only for the pairs of
// types instantiated below.
template <class TRemoteConfig, class TLocalConfig>
void BaseConfigContainer<TRemoteConfig, TLocalConfig>::Describe(engine::Schema<BaseConfigContainer>& schema) {
    schema.Field("localConfig", &BaseConfigContainer::localConfig)
        .Field("androidRemoteConfig", &BaseConfigContainer::androidRemoteConfig)
        .Field("iosRemoteConfig", &BaseConfigContainer::iosRemoteConfig);
}

// SettingsLoader takes both the bundle name and the paths from this one record, so the two cannot
// come from different platforms. The iOS record is read by the schema but is not chosen here.
template <class TRemoteConfig, class TLocalConfig>
const TRemoteConfig& BaseConfigContainer<TRemoteConfig, TLocalConfig>::RemoteConfig() const {
    return androidRemoteConfig;
}

// These explicit instantiations emit Describe and RemoteConfig for each set. A seventh set needs
// its own line, or code that uses its container fails to link.
template struct BaseConfigContainer<CommonSettingsRemoteBundleConfig, CommonSettingsLocalFallbackConfig>;
template struct BaseConfigContainer<BalanceSettingsRemoteBundleConfig, BalanceSettingsLocalFallbackConfig>;
template struct BaseConfigContainer<EconomicSettingsRemoteBundleConfig, EconomicSettingsLocalFallbackConfig>;
template struct BaseConfigContainer<ModesSettingsRemoteBundleConfig, ModesSettingsLocalFallbackConfig>;
template struct BaseConfigContainer<StoreSettingsRemoteBundleConfig, StoreSettingsLocalFallbackConfig>;
template struct BaseConfigContainer<DevSettingsRemoteBundleConfig, DevSettingsLocalFallbackConfig>;

void CommonSettingsRemoteBundleConfig::Describe(engine::Schema<CommonSettingsRemoteBundleConfig>& schema) {
    using C = CommonSettingsRemoteBundleConfig;
    schema.Base<BaseRemoteBundleConfig>()
        .Field("bonusBoxGeneralSettingsPath", &C::bonusBoxGeneralSettingsPath)
        .Field("bonusBoxSpawnSettingsPath", &C::bonusBoxSpawnSettingsPath)
        .Field("matchmakingLevelOverridesPath", &C::matchmakingLevelOverridesPath);
}

// The local record has no base: built-in copies are found by content path alone and need no bundle
// name, platform or version.
void CommonSettingsLocalFallbackConfig::Describe(engine::Schema<CommonSettingsLocalFallbackConfig>& schema) {
    using C = CommonSettingsLocalFallbackConfig;
    schema.Field("bonusBoxGeneralSettingsJson", &C::bonusBoxGeneralSettingsJson)
        .Field("bonusBoxSpawnSettingsJson", &C::bonusBoxSpawnSettingsJson)
        .Field("matchmakingLevelOverridesJson", &C::matchmakingLevelOverridesJson);
}

void BalanceSettingsRemoteBundleConfig::Describe(engine::Schema<BalanceSettingsRemoteBundleConfig>& schema) {
    using C = BalanceSettingsRemoteBundleConfig;
    // The vehicle entry is a list of type and path pairs, while the others are single paths. The
    // order of these lines does not decide the order of loading, which Slots and Vehicles set.
    schema.Base<BaseRemoteBundleConfig>()
        .Field("tankConfigsPath", &C::tankConfigsPath)
        .Field("vehicleConfigsPaths", &C::vehicleConfigsPaths)
        .Field("weaponConfigsPath", &C::weaponConfigsPath)
        .Field("weaponsInfoPath", &C::weaponsInfoPath)
        .Field("weaponSettingsPath", &C::weaponSettingsPath)
        .Field("levelUpgradesPath", &C::levelUpgradesPath)
        .Field("weaponLevelUpgradesPath", &C::weaponLevelUpgradesPath)
        .Field("starUpgradesPath", &C::starUpgradesPath)
        .Field("artifactConfigsPath", &C::artifactConfigsPath);
}

void BalanceSettingsLocalFallbackConfig::Describe(
    engine::Schema<BalanceSettingsLocalFallbackConfig>& schema) {
    using C = BalanceSettingsLocalFallbackConfig;
    schema.Field("tankConfigsJson", &C::tankConfigsJson)
        .Field("vehicleConfigsJsons", &C::vehicleConfigsJsons)
        .Field("weaponConfigsJson", &C::weaponConfigsJson)
        .Field("weaponsInfoJson", &C::weaponsInfoJson)
        .Field("weaponSettingsJson", &C::weaponSettingsJson)
        .Field("levelUpgradesJson", &C::levelUpgradesJson)
        .Field("weaponLevelUpgradesJson", &C::weaponLevelUpgradesJson)
        .Field("starUpgradesJson", &C::starUpgradesJson)
        .Field("artifactConfigsJson", &C::artifactConfigsJson);
}

void EconomicSettingsRemoteBundleConfig::Describe(
    engine::Schema<EconomicSettingsRemoteBundleConfig>& schema) {
    using C = EconomicSettingsRemoteBundleConfig;
    schema.Base<BaseRemoteBundleConfig>()
        .Field("contentRewardsPath", &C::contentRewardsPath)
        .Field("progressionSettingsPath", &C::progressionSettingsPath)
        .Field("tanksUpgradeSettingsPath", &C::tanksUpgradeSettingsPath)
        .Field("tanksUnlockSettingsPath", &C::tanksUnlockSettingsPath)
        .Field("weaponUpgradeCostPath", &C::weaponUpgradeCostPath)
        .Field("weaponsUpgradePath", &C::weaponsUpgradePath)
        .Field("weaponRarityBonusPath", &C::weaponRarityBonusPath)
        .Field("artifactRarityBonusPath", &C::artifactRarityBonusPath)
        .Field("tankUpgradeExperiencePath", &C::tankUpgradeExperiencePath)
        .Field("promotionPath", &C::promotionPath);
}

// The names match those of the remote record except for the last: promotionPath there goes with
// promotionUpgradeJson here, and EconomicSettingsLoader::Slots pairs them.
void EconomicSettingsLocalFallbackConfig::Describe(
    engine::Schema<EconomicSettingsLocalFallbackConfig>& schema) {
    using C = EconomicSettingsLocalFallbackConfig;
    schema.Field("contentRewardsJson", &C::contentRewardsJson)
        .Field("progressionSettingsJson", &C::progressionSettingsJson)
        .Field("tanksUpgradeSettingsJson", &C::tanksUpgradeSettingsJson)
        .Field("tanksUnlockSettingsJson", &C::tanksUnlockSettingsJson)
        .Field("weaponUpgradeCostJson", &C::weaponUpgradeCostJson)
        .Field("weaponsUpgradeJson", &C::weaponsUpgradeJson)
        .Field("weaponRarityBonusJson", &C::weaponRarityBonusJson)
        .Field("artifactRarityBonusJson", &C::artifactRarityBonusJson)
        .Field("tankUpgradeExperienceJson", &C::tankUpgradeExperienceJson)
        .Field("promotionUpgradeJson", &C::promotionUpgradeJson);
}

void ModesSettingsRemoteBundleConfig::Describe(engine::Schema<ModesSettingsRemoteBundleConfig>& schema) {
    using C = ModesSettingsRemoteBundleConfig;
    schema.Base<BaseRemoteBundleConfig>()
        .Field("gameModeRewardsPath", &C::gameModeRewardsPath)
        .Field("commonLevelResultPoolRewardsPath", &C::commonLevelResultPoolRewardsPath)
        .Field("randomInsanityLevelResultPoolRewardsPath", &C::randomInsanityLevelResultPoolRewardsPath);
}

void ModesSettingsLocalFallbackConfig::Describe(engine::Schema<ModesSettingsLocalFallbackConfig>& schema) {
    using C = ModesSettingsLocalFallbackConfig;
    schema.Field("gameModeRewardsJson", &C::gameModeRewardsJson)
        .Field("commonLevelResultPoolRewardsJson", &C::commonLevelResultPoolRewardsJson)
        .Field("randomInsanityLevelResultPoolRewardsJson", &C::randomInsanityLevelResultPoolRewardsJson);
}

void StoreSettingsRemoteBundleConfig::Describe(engine::Schema<StoreSettingsRemoteBundleConfig>& schema) {
    using C = StoreSettingsRemoteBundleConfig;
    schema.Base<BaseRemoteBundleConfig>()
        .Field("softCurrencyStoreSettingsPath", &C::softCurrencyStoreSettingsPath)
        .Field("hardCurrencyStoreSettingsPath", &C::hardCurrencyStoreSettingsPath)
        .Field("chestStoreSettingsPath", &C::chestStoreSettingsPath)
        .Field("dailyDealsStoreSettingsPath", &C::dailyDealsStoreSettingsPath)
        .Field("offersStoreSettingsPath", &C::offersStoreSettingsPath)
        .Field("offerPopupSettingsPath", &C::offerPopupSettingsPath)
        .Field("rewardShopStoreSettingsPath", &C::rewardShopStoreSettingsPath);
}

void StoreSettingsLocalFallbackConfig::Describe(engine::Schema<StoreSettingsLocalFallbackConfig>& schema) {
    using C = StoreSettingsLocalFallbackConfig;
    schema.Field("softCurrencyStoreSettingsJson", &C::softCurrencyStoreSettingsJson)
        .Field("hardCurrencyStoreSettingsJson", &C::hardCurrencyStoreSettingsJson)
        .Field("chestStoreSettingsJson", &C::chestStoreSettingsJson)
        .Field("dailyDealsStoreSettingsJson", &C::dailyDealsStoreSettingsJson)
        .Field("offersStoreSettingsJson", &C::offersStoreSettingsJson)
        .Field("offerPopupSettingsJson", &C::offerPopupSettingsJson)
        .Field("rewardShopStoreSettingsJson", &C::rewardShopStoreSettingsJson);
}

void DevSettingsRemoteBundleConfig::Describe(engine::Schema<DevSettingsRemoteBundleConfig>& schema) {
    using C = DevSettingsRemoteBundleConfig;
    schema.Base<BaseRemoteBundleConfig>()
        .Field("devWeaponSettingsPath", &C::devWeaponSettingsPath)
        .Field("devWeaponConfigsPath", &C::devWeaponConfigsPath)
        .Field("devTankConfigsPath", &C::devTankConfigsPath)
        .Field("devVehicleConfigsPaths", &C::devVehicleConfigsPaths)
        .Field("devContentRewardsPath", &C::devContentRewardsPath)
        .Field("devArtifactConfigsPath", &C::devArtifactConfigsPath);
}

void DevSettingsLocalFallbackConfig::Describe(engine::Schema<DevSettingsLocalFallbackConfig>& schema) {
    using C = DevSettingsLocalFallbackConfig;
    schema.Field("devWeaponSettingsJson", &C::devWeaponSettingsJson)
        .Field("devWeaponConfigsJson", &C::devWeaponConfigsJson)
        .Field("devTankConfigsJson", &C::devTankConfigsJson)
        .Field("devVehicleConfigsJsons", &C::devVehicleConfigsJsons)
        .Field("devContentRewardsJson", &C::devContentRewardsJson)
        .Field("devArtifactConfigsJson", &C::devArtifactConfigsJson);
}

// Tries the server, then the cache, then the built-in copies, and returns the result of the first
// source that yields the whole set. The coroutine keeps only a raw pointer, so the loader must
// live until the task ends. If the server's bundle arrives but its third text cannot be read, the
// whole attempt counts as failed and the cached bundle is read from its first text.
engine::Task<LoadResult> BaseRemoteLoader::Load(BaseRemoteLoader* loader, bool forceBuiltIn) {
    // The copy lives in the coroutine's frame, so it stays valid across every suspension below.
    const std::string bundleName = loader->bundleName;
    if (!forceBuiltIn) {
        // A failure of either remote attempt only moves on to the next source.
        try {
            // The service is fetched inside the try block, so a failure to get it also leads on to
            // the next source.
            engine::Ref<IRemoteLoadingService> service = services::CachedServices::RemoteLoadingService();
            RemoteLoadResult result = co_await service->LoadBundleFromCdn(bundleName);
            // The result is returned only after all texts are in place; a bundle that arrived but
            // cannot be read in full must not be reported as loaded.
            co_await LoadContentFromBundle(loader, result.bundle);
            co_return result;
        } catch (const engine::OperationCancelled&) {
            // Cancellation has to be caught ahead of the catch-all. Otherwise a cancelled load
            // would carry on with the next source and finish as if nobody had stopped it.
            throw;
        } catch (...) {  // NOLINT(bugprone-empty-catch): the next source is tried.
        }
        try {
            engine::Ref<IRemoteLoadingService> service = services::CachedServices::RemoteLoadingService();
            RemoteLoadResult result = co_await service->LoadBundleFromCache(bundleName);
            // Fields that the server attempt had already filled are written again here, so no text
            // of the failed bundle remains once this completes.
            co_await LoadContentFromBundle(loader, result.bundle);
            co_return result;
        } catch (const engine::OperationCancelled&) {
            throw;
        } catch (...) {  // NOLINT(bugprone-empty-catch): the next source is tried.
        }
    }
    // This stands after the try blocks, not in a handler, so it serves both the forced case and
    // two failed attempts. No try block surrounds it: an error in the built-in copies reaches the
    // caller, as there is no further source.
    loader->LoadLocalFallbackContent();
    co_return BuiltInLoadResult{bundleName};
}

namespace {

// Adds one vehicle type's text and refuses a second one for the same type, rather than letting
// either win silently. Thrown while a bundle is read, the exception makes Load turn to the next
// source; thrown for the built-in copies, it ends the load.
void AddVehicleText(VehicleTexts& texts, VehicleType type, std::string text) {
    if (!texts.TryAdd(type, std::move(text))) {
        throw RemoteLoadingException(
            fmt::format("Vehicle type {} is listed twice in the settings", engine::EnumName(type)));
    }
}

}  // namespace

// Reads the texts one after another and throws at the first failure, leaving the fields filled so
// far as they are; the next source overwrites them. The bundle is taken by value, so this
// coroutine shares its ownership and the bundle outlives each suspension.
engine::Task<> BaseRemoteLoader::LoadContentFromBundle(BaseRemoteLoader* loader,
                                                       std::shared_ptr<const ContentBundle> bundle) {
    // Both lists must start empty for each source. SourceOf returns the first match, so an entry
    // left by a failed attempt would hide the right one.
    loader->sources.clear();
    loader->vehicleSources.clear();
    engine::Ref<IRemoteLoadingService> service = services::CachedServices::RemoteLoadingService();
    const std::vector<Slot> slots = loader->Slots();
    const std::optional<VehicleSlot> vehicles = loader->Vehicles();
    // The loop makes one pass more than there are slots, so that vehicle texts placed after the
    // last slot are still read. With 8 slots, i runs from 0 to 8, and the last pass can read
    // vehicle texts only. A value of "after" above the number of slots would never match.
    for (std::size_t i = 0; i <= slots.size(); ++i) {
        // The map is emptied first, because types added by a failed attempt would otherwise be
        // taken for duplicates.
        if (vehicles && vehicles->after == i) {
            *vehicles->property = {};
            for (const VehicleTypePath& entry : *vehicles->remotePaths) {
                AddVehicleText(*vehicles->property, entry.type,
                               co_await service->LoadBundleContent(bundle, entry.path));
                // Noted only after the text was added, so a repeated type throws before it can get
                // a second entry.
                loader->vehicleSources.emplace_back(entry.type, bundle->Name() + "/" + entry.path);
            }
        }
        // This bound keeps the extra last pass from reading beyond the slots.
        if (i < slots.size()) {
            *slots[i].property = co_await service->LoadBundleContent(bundle, *slots[i].remotePath);
            // The key is the address of the loader's field, which is how SourceOf tells apart two
            // fields that hold equal texts.
            loader->sources.emplace_back(slots[i].property, bundle->Name() + "/" + *slots[i].remotePath);
        }
    }
}

// Compares addresses, not contents, so the caller must pass the loader's own field by reference. A
// copy of the text, or any field before a load has noted it, gives the plain word "settings".
std::string BaseRemoteLoader::SourceOf(const std::string& property) const {
    const auto found = std::ranges::find(sources, &property, &decltype(sources)::value_type::first);
    return found == sources.end() ? "settings" : found->second;
}

// Looks up by value, unlike the overload for properties. A type that the loaded source did not
// list gives "settings".
std::string BaseRemoteLoader::SourceOf(VehicleType type) const {
    const auto found = std::ranges::find(vehicleSources, type, &decltype(vehicleSources)::value_type::first);
    return found == vehicleSources.end() ? "settings" : found->second;
}

// Replaces the whole set, including texts that were good, so that the fields never mix a bundle
// with built-in copies. It runs without suspending, and its result takes the place of the one that
// Load returned.
BuiltInLoadResult BaseRemoteLoader::UseBuiltIn() {
    LoadLocalFallbackContent();
    return {bundleName};
}

// Makes the same walk as LoadContentFromBundle, but on the local records and without suspending. A
// change to the order or the handling of slots in one belongs in the other too.
void BaseRemoteLoader::LoadLocalFallbackContent() {
    sources.clear();
    vehicleSources.clear();
    const std::vector<Slot> slots = Slots();
    const std::optional<VehicleSlot> vehicles = Vehicles();
    for (std::size_t i = 0; i <= slots.size(); ++i) {
        if (vehicles && vehicles->after == i) {
            *vehicles->property = {};
            for (const VehicleTypeText& entry : *vehicles->localTexts) {
                AddVehicleText(*vehicles->property, entry.type, entry.text.Text());
                // The path is kept without its extension, so ".json" is added to give messages the
                // file's full name.
                vehicleSources.emplace_back(entry.type, entry.text.path + ".json");
            }
        }
        if (i < slots.size()) {
            *slots[i].property = slots[i].localText->Text();
            sources.emplace_back(slots[i].property, slots[i].localText->path + ".json");
        }
    }
}

// Each row joins a path in the bundle, its built-in copy and the field to fill. The path and the
// field are both plain strings, so a row that pairs the wrong ones still compiles and puts a text
// in the wrong place. The pointers lead into the container and this loader, so both must stay
// where they are while a load runs.
std::vector<BaseRemoteLoader::Slot> CommonSettingsLoader::Slots() {
    const auto& r = remoteConfig;
    const auto& l = localConfig;
    return {
        {&r.bonusBoxGeneralSettingsPath, &l.bonusBoxGeneralSettingsJson, &BonusBoxGeneralSettingsJson},
        {&r.bonusBoxSpawnSettingsPath, &l.bonusBoxSpawnSettingsJson, &BonusBoxSpawnSettingsJson},
        {&r.matchmakingLevelOverridesPath, &l.matchmakingLevelOverridesJson, &MatchmakingLevelOverridesJson}};
}

// Eight rows, without the vehicle texts: these are a list of varying length and go through
// Vehicles.
std::vector<BaseRemoteLoader::Slot> BalanceSettingsLoader::Slots() {
    const auto& r = remoteConfig;
    const auto& l = localConfig;
    return {{&r.tankConfigsPath, &l.tankConfigsJson, &TankConfigsJson},
            {&r.weaponConfigsPath, &l.weaponConfigsJson, &WeaponConfigsJson},
            {&r.weaponsInfoPath, &l.weaponsInfoJson, &WeaponsInfoJson},
            {&r.weaponSettingsPath, &l.weaponSettingsJson, &WeaponSettingsJson},
            {&r.levelUpgradesPath, &l.levelUpgradesJson, &LevelUpgradesJson},
            {&r.weaponLevelUpgradesPath, &l.weaponLevelUpgradesJson, &WeaponLevelUpgradesJson},
            {&r.starUpgradesPath, &l.starUpgradesJson, &StarUpgradesJson},
            {&r.artifactConfigsPath, &l.artifactConfigsJson, &ArtifactConfigsJson}};
}

// The 1 places the vehicle texts after the first slot: TankConfigsJson is read on pass 0, then
// pass 1 reads every vehicle type before WeaponConfigsJson. A row inserted ahead of the weapon
// configurations in Slots calls for a higher number here to keep that order.
std::optional<BaseRemoteLoader::VehicleSlot> BalanceSettingsLoader::Vehicles() {
    return VehicleSlot{&remoteConfig.vehicleConfigsPaths, &localConfig.vehicleConfigsJsons,
                       &VehicleConfigsJsons, 1};
}

std::vector<BaseRemoteLoader::Slot> EconomicSettingsLoader::Slots() {
    const auto& r = remoteConfig;
    const auto& l = localConfig;
    return {{&r.contentRewardsPath, &l.contentRewardsJson, &ContentRewardsJson},
            {&r.progressionSettingsPath, &l.progressionSettingsJson, &ProgressionSettingsJson},
            {&r.tanksUpgradeSettingsPath, &l.tanksUpgradeSettingsJson, &TanksUpgradeSettingsJson},
            {&r.tanksUnlockSettingsPath, &l.tanksUnlockSettingsJson, &TanksUnlockSettingsJson},
            {&r.weaponUpgradeCostPath, &l.weaponUpgradeCostJson, &WeaponUpgradeCostJson},
            {&r.weaponsUpgradePath, &l.weaponsUpgradeJson, &WeaponsUpgradeJson},
            {&r.weaponRarityBonusPath, &l.weaponRarityBonusJson, &WeaponRarityBonusJson},
            {&r.artifactRarityBonusPath, &l.artifactRarityBonusJson, &ArtifactRarityBonusJson},
            {&r.tankUpgradeExperiencePath, &l.tankUpgradeExperienceJson, &TankUpgradeExperienceJson},
            {&r.promotionPath, &l.promotionUpgradeJson, &PromotionUpgradeJson}};
}

std::vector<BaseRemoteLoader::Slot> ModesSettingsLoader::Slots() {
    const auto& r = remoteConfig;
    const auto& l = localConfig;
    return {{&r.gameModeRewardsPath, &l.gameModeRewardsJson, &GameModeRewardsJson},
            {&r.commonLevelResultPoolRewardsPath, &l.commonLevelResultPoolRewardsJson,
             &CommonLevelResultPoolRewardsJson},
            {&r.randomInsanityLevelResultPoolRewardsPath, &l.randomInsanityLevelResultPoolRewardsJson,
             &RandomInsanityLevelResultPoolRewardsJson}};
}

// The last row fills RewardShopStoreSettingJson, whose name, unlike those of its path and copy,
// has "Setting" in the singular.
std::vector<BaseRemoteLoader::Slot> StoreSettingsLoader::Slots() {
    const auto& r = remoteConfig;
    const auto& l = localConfig;
    return {
        {&r.softCurrencyStoreSettingsPath, &l.softCurrencyStoreSettingsJson, &SoftCurrencyStoreSettingsJson},
        {&r.hardCurrencyStoreSettingsPath, &l.hardCurrencyStoreSettingsJson, &HardCurrencyStoreSettingsJson},
        {&r.chestStoreSettingsPath, &l.chestStoreSettingsJson, &ChestStoreSettingsJson},
        {&r.dailyDealsStoreSettingsPath, &l.dailyDealsStoreSettingsJson, &DailyDealsStoreSettingsJson},
        {&r.offersStoreSettingsPath, &l.offersStoreSettingsJson, &OffersStoreSettingsJson},
        {&r.offerPopupSettingsPath, &l.offerPopupSettingsJson, &OfferPopupSettingsJson},
        {&r.rewardShopStoreSettingsPath, &l.rewardShopStoreSettingsJson, &RewardShopStoreSettingJson}};
}

// Five rows; the vehicle texts come between the third and the fourth, as Vehicles below says.
std::vector<BaseRemoteLoader::Slot> DevSettingsLoader::Slots() {
    const auto& r = remoteConfig;
    const auto& l = localConfig;
    return {{&r.devWeaponSettingsPath, &l.devWeaponSettingsJson, &DevWeaponSettingsJson},
            {&r.devWeaponConfigsPath, &l.devWeaponConfigsJson, &DevWeaponConfigsJson},
            {&r.devTankConfigsPath, &l.devTankConfigsJson, &DevTankConfigsJson},
            {&r.devContentRewardsPath, &l.devContentRewardsJson, &DevContentRewardsJson},
            {&r.devArtifactConfigsPath, &l.devArtifactConfigsJson, &DevArtifactConfigsJson}};
}

// With 3 here, passes 0 to 2 read the weapon settings, weapon configurations and tank
// configurations. Pass 3 then reads the vehicle texts, followed by DevContentRewardsJson.
std::optional<BaseRemoteLoader::VehicleSlot> DevSettingsLoader::Vehicles() {
    return VehicleSlot{&remoteConfig.devVehicleConfigsPaths, &localConfig.devVehicleConfigsJsons,
                       &DevVehicleConfigsJson, 3};
}

}  // namespace game::content

namespace engine {

// Checks the reference when the configuration is read, so a wrong path shows up at once and not
// only on the day when a loader has to fall back to the copy. An empty path passes the check and
// means that there is no text.
void Codec<game::content::BuiltInText>::Read(const Reader& reader, game::content::BuiltInText& value) {
    value.path = reader.Text();
    if (!value.path.empty() && !HasContentJson(value.path)) {
        reader.Fail(fmt::format("there is no settings document \"{}.json\"", value.path));
    }
}

// Writes the bare path, the same form that Read takes, and not the document it refers to.
void Codec<game::content::BuiltInText>::Write(const Writer& writer, const game::content::BuiltInText& value) {
    writer.Text(value.path);
}

}  // namespace engine
