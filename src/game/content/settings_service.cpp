/*
 * Loads the game's settings documents (common, balance, economy, modes, store) one after another,
 * parses their JSON texts into typed containers and serves those through getters that throw when
 * something is absent. Each Load step names its document and a reader lambda, and LoadDocument
 * runs the shared path: fetch the texts, parse them into the slots of Containers, fall back to the
 * built-in copies if a downloaded bundle does not parse, then append a load record.
 * InitializeService starts the sequence and reports its end through the callbacks. The getters
 * read the same slots, so a look-up made before its document has loaded throws instead of
 * returning defaults.
 */
#include "game/content/settings_service.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/core/enum.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/custom_player_prefs.h"
#include "game/content/settings/bonus_box_settings.h"
#include "game/content/settings/matchmaking_settings.h"
#include "game/content/settings/pool_settings.h"
#include "game/content/settings/progression_settings.h"
#include "game/content/settings/result_reward_settings.h"
#include "game/content/settings/store_settings.h"
#include "game/content/settings/tank_economy_settings.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/content/settings/weapon_settings.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/services/cached_services.h"
#include "game/services/tasks.h"
#include "game/services/util/player_prefs_helper.h"

namespace game::content {

// One slot for each parsed text. A slot stays null until its text has parsed, and the getters rely
// on that null to tell "not loaded" from "loaded". Parsing a document again replaces the container
// in the slot and destroys the previous one.
struct ExternalGameSettingsService::Containers {
    std::unique_ptr<BonusBoxGeneralSettingsContainer> bonusBoxGeneralSettings;
    std::unique_ptr<BonusBoxSpawnSettingsContainer> bonusBoxSpawnSettings;
    std::unique_ptr<MatchmakingLevelOverridesContainer> matchmakingLevelOverrides;
    std::unique_ptr<WeaponSettingsContainer> weaponSettings;
    std::unique_ptr<WeaponConfigsContainer> weaponConfigs;
    std::unique_ptr<TankConfigsContainer> tankConfigs;
    // Held by value and keyed by vehicle type, so "not loaded" shows here as an empty map and not
    // as a null pointer.
    VehicleContainers vehicles;
    std::unique_ptr<WeaponsUpgradeSettingsContainer> weaponsUpgradeSettings;
    std::unique_ptr<WeaponUpgradeMultiplierContainer> tankLevelMultiplier;
    std::unique_ptr<WeaponUpgradeMultiplierContainer> weaponLevelMultiplier;
    std::unique_ptr<WeaponUpgradeMultiplierContainer> tankPromotionMultiplier;
    std::unique_ptr<ArtifactConfigsContainer> artifactConfigs;
    std::unique_ptr<PoolItemsContainer> poolItems;
    std::unique_ptr<ProgressionSettingsContainer> progressionSettings;
    std::unique_ptr<WeaponUpgradeCostContainer> weaponUpgradeCost;
    std::unique_ptr<WeaponsUpgradeContainer> weaponsUpgrade;
    std::unique_ptr<WeaponRarityBonusContainer> weaponRarityBonus;
    std::unique_ptr<WeaponRarityBonusContainer> artifactRarityBonus;
    std::unique_ptr<TanksUpgradeContainer> tanksUpgrade;
    std::unique_ptr<TanksUnlockContainer> tanksUnlock;
    std::unique_ptr<TankUpgradeExperienceContainer> tankUpgradeExperience;
    std::unique_ptr<PromotionContainer> promotion;
    std::unique_ptr<GameModeRewardsContainer> gameModeRewards;
    std::unique_ptr<LevelResultPoolRewardsContainer> commonLevelResultPoolRewards;
    std::unique_ptr<LevelResultPoolRewardsContainer> randomInsanityLevelResultPoolRewards;
    std::unique_ptr<DefaultStoreSettingsContainer> softCurrencyStoreSettings;
    std::unique_ptr<DefaultStoreSettingsContainer> hardCurrencyStoreSettings;
    std::unique_ptr<ChestStoreSettingsContainer> chestStoreSettings;
    std::unique_ptr<DailyStoreSettingsContainer> dailyDealsStoreSettings;
    std::unique_ptr<OffersStoreSettingsContainer> offersStoreSettings;
    std::unique_ptr<OfferPopupSettingsContainer> offerPopupSettings;
    std::unique_ptr<RewardShopStoreSettingsContainer> rewardShopStoreSettings;
};

namespace {

// Turns an empty slot into an exception that names the getter, so callers get a reference and need
// no null test. The reference points at the container the slot owns, so it is good only until that
// slot is filled again.
template <class Container>
const Container& Checked(const std::unique_ptr<Container>& container, std::string_view getter) {
    if (!container) {
        throw ExternalSettingsException(std::string(getter) + " is null");
    }
    return *container;
}

// A tier without its number shows only when the tiers are grouped, after parsing, so say where it was.
void InitializeTiers(LevelResultPoolRewardsContainer& container, const std::string& source) {
    // Both kinds of exception are rethrown as the same kind with the source put in front, so
    // handlers further up that tell them apart still can. Any other exception passes through
    // unchanged.
    try {
        container.Initialize();
    } catch (const ExternalSettingsException& error) {
        throw ExternalSettingsException(fmt::format("{}: {}", source, error.what()));
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(fmt::format("{}: {}", source, error.what()));
    }
}

// Shared end of the look-ups by id: a null record becomes an exception with the given text, and a
// found one is given its id and then validated. This happens on every look-up, so a record with a
// bad id is reported when it is asked for and not when its document loads.
template <class Record>
const Record& Stamped(const Record* record, std::string_view id, std::string_view notFound) {
    if (!record) {
        throw ExternalSettingsException(std::string(notFound));
    }
    // The id comes from the look-up key, so it has to be set before ValidateId runs.
    record->SetId(id);
    record->ValidateId();
    return *record;
}

}  // namespace

// Parses the texts of one document into new containers, in the order of the calls, and lists each for the
// load record. A text goes to the log for --log runs.
class ExternalGameSettingsService::TextParser {
public:
    // Each option switches off one thing only: Unlogged texts are still listed in the load record,
    // and Unlisted texts are still logged.
    enum Options { LoggedAndListed, Unlogged, Unlisted };

    TextParser(engine::Strictness reading, const BaseRemoteLoader& loader, ParsedContainers& parsed)
        : reading(reading), loader(loader), parsed(parsed) {}

    template <class Container>
    void operator()(std::unique_ptr<Container>& slot, const std::string& text,
                    Options options = LoggedAndListed) const {
        // Logged before parsing, so a text that fails to parse is already in the log when the
        // exception leaves.
        if (options != Unlogged) {
            framework::CustomDebug::Log(text);
        }
        // The slot is assigned only after ParseContainer returns. If it throws, the slot keeps
        // what it held before and nothing is listed for this text.
        slot = ParseContainer<Container>(text, loader.SourceOf(text), reading);
        if (options != Unlisted) {
            // The list borrows the pointer while the slot keeps ownership, so the list must not be
            // used after the slot is filled again.
            parsed.push_back(slot.get());
        }
    }

private:
    engine::Strictness reading;
    // Held by reference, as is the list below, so a parser must not outlive the LoadDocument call
    // that made it.
    const BaseRemoteLoader& loader;
    ParsedContainers& parsed;
};

// Reads as false when the preference has not been stored, so the built-in copies are forced only
// by an explicit setting.
bool ExternalGameSettingsPrefs::ForceBuiltIn() const {
    return framework::CustomPlayerPrefs::GetBool(
        services::PlayerPrefsHelper::GetFinalKey(ForceBuiltInKeyRoot), false);
}

// The argument is unnamed because it makes no difference: setting true or false throws alike, and
// nothing is written to the preferences.
void ExternalGameSettingsPrefs::SetForceBuiltIn(bool) {
    throw ExternalSettingsException(
        "Trying to modify ForceBuiltIn value. This is not allowed in release builds");
}

// Exposes only the document references to the engine's schema. Parsed containers, load records and
// the failure reason are run-time state and stay out of it. The quoted names are the keys under
// which the fields are known to the schema.
void ExternalGameSettingsService::Describe(engine::Schema<ExternalGameSettingsService>& schema) {
    schema.Base<engine::Component>()
        .Field("commonSettingsContainer", &ExternalGameSettingsService::commonSettingsContainer)
        .Field("balanceSettingsContainer", &ExternalGameSettingsService::balanceSettingsContainer)
        .Field("economicSettingsContainer", &ExternalGameSettingsService::economicSettingsContainer)
        .Field("modesSettingsContainer", &ExternalGameSettingsService::modesSettingsContainer)
        .Field("devSettingsContainer", &ExternalGameSettingsService::devSettingsContainer)
        .Field("storeSettingsContainer", &ExternalGameSettingsService::storeSettingsContainer);
}

// One shared instance for the whole program. Whoever supplies vehicle text readers and the service
// that asks for them meet through this object.
SettingsServiceEvents& SettingsEvents() {
    return engine::Global<SettingsServiceEvents>();
}

// The live set exists from construction with every slot null, so the getters can dereference it
// without a test of their own. The development set is not created here.
ExternalGameSettingsService::ExternalGameSettingsService() : containers(std::make_unique<Containers>()) {}

// Defined here because destroying the unique_ptr members needs the complete Containers type, which
// the header only declares.
ExternalGameSettingsService::~ExternalGameSettingsService() = default;

bool ExternalGameSettingsService::ForceBuiltInSettings() const {
    // The preferences object is created by InitializeService or ReadBuiltInCopies. Asking earlier
    // is an error and does not quietly count as "not forced".
    if (!prefs) {
        throw ExternalSettingsException("ExternalGameSettingsPrefs is null");
    }
    return prefs->ForceBuiltIn();
}

void ExternalGameSettingsService::SetForceBuiltInSettings(bool value) {
    // Uses a temporary preferences object, so this works the same before initialization, and the
    // exception from SetForceBuiltIn goes straight to the caller.
    ExternalGameSettingsPrefs().SetForceBuiltIn(value);
}

// The message names what the getter serves: C++ getters whose name would hide a type carry a "Get" that the
// message leaves out, as in "TanksUnlockContainer is null".
constexpr std::string_view ServedName(std::string_view getter) {
    return getter.starts_with("Get") ? getter.substr(3) : getter;
}

// Builds one getter for each slot. The function's own name is turned into the text of the error,
// so renaming a getter also changes its message.
#define FERROWIND_GETTER(Type, Name, Member)                   \
    const Type& ExternalGameSettingsService::Name() const {    \
        return Checked(containers->Member, ServedName(#Name)); \
    }

// Several getters share a return type, such as the three WeaponUpgradeMultiplierContainer ones and
// the two DefaultStoreSettingsContainer ones. For those the compiler cannot notice a swapped last
// argument, so check that it matches the name beside it.
FERROWIND_GETTER(ProgressionSettingsContainer, ProgressionSettings, progressionSettings)
FERROWIND_GETTER(BonusBoxGeneralSettingsContainer, BonusBoxGeneralSettings, bonusBoxGeneralSettings)
FERROWIND_GETTER(BonusBoxSpawnSettingsContainer, BonusBoxSpawnSettings, bonusBoxSpawnSettings)
FERROWIND_GETTER(WeaponUpgradeCostContainer, GetWeaponUpgradeCostContainer, weaponUpgradeCost)
FERROWIND_GETTER(WeaponsUpgradeContainer, GetWeaponsUpgradeContainer, weaponsUpgrade)
FERROWIND_GETTER(WeaponsUpgradeSettingsContainer, GetWeaponsUpgradeSettingsContainer, weaponsUpgradeSettings)
FERROWIND_GETTER(WeaponRarityBonusContainer, GetWeaponRarityBonusContainer, weaponRarityBonus)
FERROWIND_GETTER(WeaponRarityBonusContainer, ArtifactRarityBonusContainer, artifactRarityBonus)
FERROWIND_GETTER(TanksUpgradeContainer, GetTanksUpgradeContainer, tanksUpgrade)
FERROWIND_GETTER(TanksUnlockContainer, GetTanksUnlockContainer, tanksUnlock)
FERROWIND_GETTER(PromotionContainer, GetPromotionContainer, promotion)
FERROWIND_GETTER(MatchmakingLevelOverridesContainer, GetMatchmakingLevelOverridesContainer,
                 matchmakingLevelOverrides)
FERROWIND_GETTER(DefaultStoreSettingsContainer, SoftCurrencyStoreSettingsContainer, softCurrencyStoreSettings)
FERROWIND_GETTER(DefaultStoreSettingsContainer, HardCurrencyStoreSettingsContainer, hardCurrencyStoreSettings)
FERROWIND_GETTER(ChestStoreSettingsContainer, GetChestStoreSettingsContainer, chestStoreSettings)
FERROWIND_GETTER(DailyStoreSettingsContainer, DailyDealsStoreSettingsContainer, dailyDealsStoreSettings)
FERROWIND_GETTER(OffersStoreSettingsContainer, GetOffersStoreSettingsContainer, offersStoreSettings)
FERROWIND_GETTER(RewardShopStoreSettingsContainer, GetRewardShopStoreSettingsContainer,
                 rewardShopStoreSettings)
FERROWIND_GETTER(OfferPopupSettingsContainer, GetOfferPopupSettingsContainer, offerPopupSettings)
FERROWIND_GETTER(WeaponUpgradeMultiplierContainer, TankLevelMultiplierContainer, tankLevelMultiplier)
FERROWIND_GETTER(WeaponUpgradeMultiplierContainer, WeaponLevelMultiplierContainer, weaponLevelMultiplier)
FERROWIND_GETTER(WeaponUpgradeMultiplierContainer, TankPromotionMultiplierContainer, tankPromotionMultiplier)
FERROWIND_GETTER(TankUpgradeExperienceContainer, GetTankUpgradeExperienceContainer, tankUpgradeExperience)
FERROWIND_GETTER(GameModeRewardsContainer, GetGameModeRewardsContainer, gameModeRewards)

FERROWIND_GETTER(WeaponSettingsContainer, WeaponSettings, weaponSettings)
FERROWIND_GETTER(WeaponConfigsContainer, WeaponConfigs, weaponConfigs)
FERROWIND_GETTER(TankConfigsContainer, TankConfigs, tankConfigs)
FERROWIND_GETTER(ArtifactConfigsContainer, ArtifactConfigs, artifactConfigs)
FERROWIND_GETTER(PoolItemsContainer, PoolItems, poolItems)

#undef FERROWIND_GETTER

const BaseCustomVehicleConfigsContainer* ExternalGameSettingsService::VehicleConfigs(VehicleType type) const {
    // An unknown type gives null here, where GetVehicleRecord throws. Callers of this one have to
    // test the result.
    const auto found = containers->vehicles.find(type);
    return found == containers->vehicles.end() ? nullptr : found->second.get();
}

const LevelResultPoolRewardsContainer& ExternalGameSettingsService::GetLevelResultPoolRewardsContainer(
    GameMode gameMode) const {
    // Only these two modes have reward tiers of their own. A new mode needs a slot, a parse in
    // LoadModes and a case here, or it ends in the exception below.
    switch (gameMode) {
        case GameMode::Common:
            return Checked(containers->commonLevelResultPoolRewards, "commonLevelResultPoolRewardsContainer");
        case GameMode::RandomInsanity:
            return Checked(containers->randomInsanityLevelResultPoolRewards,
                           "randomInsanityLevelResultPoolRewardsContainer");
        default:
            throw ExternalSettingsException(
                fmt::format("Unexpected game mode: {}", engine::EnumName(gameMode)));
    }
}

// The development documents are never loaded, so their look-ups fail like those of an unparsed document.
namespace {

// Picks the slot from the live or the development set through a pointer to member, so one function
// serves every container type. Asking for development settings does not fall back to the live
// ones: with none present the error reads, for example, "Development TankConfigsContainer is
// null", against "TankConfigsContainer is null" for the live set.
template <class Holder, class Container>
const Container& Source(const Holder& live, const Holder* dev, std::unique_ptr<Container> Holder::* slot,
                        bool useDevSettings, std::string_view name) {
    if (useDevSettings) {
        // The set itself may be absent, so it is tested before its slot is read.
        if (!dev || !(dev->*slot)) {
            throw ExternalSettingsException(fmt::format("Development {} is null", name));
        }
        return *(dev->*slot);
    }
    return Checked(live.*slot, name);
}

// The record with this id in a container of records by id, stamped with it; `record` names its kind for
// the message, as in "Config for tank 'sloop' not found.".
template <class Holder, class Container>
const auto& Configured(const Holder& live, const Holder* dev, std::unique_ptr<Container> Holder::* slot,
                       bool useDevSettings, std::string_view name, std::string_view record,
                       std::string_view id) {
    // The message is formatted on every call, even when the record is found. The temporary string
    // lives until the whole expression ends, so the view that Stamped receives stays valid while
    // it is used.
    return Stamped(Source(live, dev, slot, useDevSettings, name).Configs().Find(id), id,
                   fmt::format("{} '{}' not found.", record, id));
}

}  // namespace

const ExternalWeaponSettings& ExternalGameSettingsService::GetWeaponSettings(std::string_view weaponId,
                                                                             bool useDevSettings) const {
    return Configured(*containers, devContainers.get(), &Containers::weaponSettings, useDevSettings,
                      "WeaponSettingsContainer", "Settings for weapon", weaponId);
}

const ExternalWeaponConfig& ExternalGameSettingsService::GetWeaponConfig(std::string_view weaponId,
                                                                         bool useDevSettings) const {
    return Configured(*containers, devContainers.get(), &Containers::weaponConfigs, useDevSettings,
                      "WeaponConfigsContainer", "Config for weapon", weaponId);
}

const ExternalTankConfig& ExternalGameSettingsService::GetTankConfig(std::string_view tankId,
                                                                     bool useDevSettings) const {
    return Configured(*containers, devContainers.get(), &Containers::tankConfigs, useDevSettings,
                      "TankConfigsContainer", "Config for tank", tankId);
}

const ExternalArtifactConfig& ExternalGameSettingsService::GetArtifactConfig(std::string_view artifactId,
                                                                             bool useDevSettings) const {
    return Configured(*containers, devContainers.get(), &Containers::artifactConfigs, useDevSettings,
                      "ArtifactConfigsContainer", "Config for artifact", artifactId);
}

const ExternalPoolItemsConfig& ExternalGameSettingsService::GetPoolItems(std::string_view poolId,
                                                                         bool useDevSettings) const {
    // Pools are kept under Lists() and not Configs(), and need two checks beyond the id, so this
    // goes through Source directly and not through Configured.
    const auto& source = Source(*containers, devContainers.get(), &Containers::poolItems, useDevSettings,
                                "PoolItemsContainer");
    const ExternalPoolItemsConfig* pool = source.Lists().Find(poolId);
    if (!pool) {
        throw ExternalSettingsException(fmt::format("Items list for pool '{}' not found.", poolId));
    }
    // The id is set first so that it is in place for all the checks that follow. They run on each
    // request, so a faulty pool throws when it is asked for and leaves the other pools usable.
    pool->SetId(poolId);
    pool->ValidateId();
    pool->ValidateDropSize();
    pool->ValidateItems();
    return *pool;
}

int ExternalGameSettingsService::GetWeaponBaseDamage(WeaponRarity weaponRarity) const {
    // Base damages come from the same container as the weapon configs but are keyed by rarity.
    // This always reads the live set, as there is no development switch.
    const auto& damages = Checked(containers->weaponConfigs, "WeaponConfigsContainer").Damages();
    const ExternalWeaponDamageConfig* damage = damages.Find(weaponRarity);
    if (!damage) {
        throw ExternalSettingsException(
            fmt::format("Weapon base damage for rarity '{}' not found.", engine::EnumName(weaponRarity)));
    }
    return damage->BaseDamage();
}

const ExternalVehicleConfig& ExternalGameSettingsService::GetVehicleRecord(const std::type_info& recordType,
                                                                           VehicleType type,
                                                                           std::string_view id,
                                                                           bool useDevSettings) const {
    // May be null when development settings are asked for. The two lines below are written to cope
    // with that, and the caller then gets the same "not found" error as for a missing type.
    const Containers* source = useDevSettings ? devContainers.get() : containers.get();
    // Without a source the iterator is only a placeholder. The test below checks the source first
    // and stops there, so the placeholder is never compared or dereferenced.
    const auto found = source ? source->vehicles.find(type) : VehicleContainers::const_iterator();
    // The record type must match exactly, since type_info compares the type itself and not its
    // bases. Asking for VehicleType::Tank with the type of ExternalKamikadzeConfig is refused
    // here, before a record of the wrong class can be handed out.
    if (!source || found == source->vehicles.end() || found->second->RecordType() != recordType) {
        throw ExternalSettingsException(
            fmt::format("Configs for vehicle type '{}' not found.", engine::EnumName(type)));
    }
    return Stamped(found->second->Find(id), id, fmt::format("Config for vehicle '{}' not found.", id));
}

void ExternalGameSettingsService::InitializeService(framework::IServiceContainer&, OnComplete onComplete,
                                                    OnError onError) {
    // Declared outside the try block because it is examined after it. Only failures to start are
    // caught below; an exception raised while a document loads is held by the task and surfaces in
    // Finish.
    engine::Task<> sequence;
    try {
        // Has to come before LoadSequence, whose first step already asks the preferences whether
        // the built-in copies are forced.
        prefs.emplace();
        sequence = LoadSequence();
    } catch (const std::exception& error) {
        framework::CustomDebug::LogError(error.what());
        failureReason = error.what();
        if (onError) {
            onError(*this, framework::InitializationStatus::Failed);
        }
        // A failure to start is both reported through onError and thrown to the caller, whereas a
        // failure found by Finish is only reported.
        throw;
    }
    // With no server to wait for, everything is read at once. What starts next then starts outside the
    // sequence's task, so that its failures reach the start-up as they would from any other service.
    if (sequence.IsDone()) {
        Finish(sequence, onComplete, onError);
    } else {
        // Both callbacks and the task are passed by value, because this function returns while
        // FinishLater is still waiting.
        services::RunAsyncCancellationSilently(FinishLater(sequence, std::move(onComplete), onError));
    }
}

// Reads every document from its built-in copy with strict parsing and returns the error messages;
// an empty list means that all of them parsed. The forced and strict settings stay on afterwards,
// so later loads by the same object use them too.
std::vector<std::string> ExternalGameSettingsService::ReadBuiltInCopies() {
    prefs.emplace();
    isForcedToBuiltIn = true;
    reading = engine::Strictness::Strict;
    std::vector<std::string> faults;
    // The steps run separately and not through LoadSequence, which would stop at the first
    // failure. A fault in the balance document therefore does not hide one in the store document.
    // Each step gives at most one message, because parsing stops at the first exception.
    for (auto step : {&ExternalGameSettingsService::LoadCommon, &ExternalGameSettingsService::LoadBalance,
                      &ExternalGameSettingsService::LoadEconomy, &ExternalGameSettingsService::LoadModes,
                      &ExternalGameSettingsService::LoadStore}) {
        const engine::Task<> load = (this->*step)();
        try {
            load.Result();  // The built-in copies are read without waiting.
        } catch (const std::exception& error) {
            faults.emplace_back(error.what());
        }
    }
    return faults;
}

void ExternalGameSettingsService::SetVehicleTextReaders(std::vector<VehicleTextReader> readers) {
    // From here on this list is used in place of raising the event. An empty list counts as set,
    // and then no vehicle text is read.
    vehicleTextReaders = std::move(readers);
}

engine::Task<> ExternalGameSettingsService::LoadSequence() {
    // Strictly one after another, so the load records keep this order. The first failure ends the
    // sequence: if the economy fails, modes and store are not read and their slots stay as they
    // were.
    co_await LoadCommon();
    co_await LoadBalance();
    co_await LoadEconomy();
    co_await LoadModes();
    co_await LoadStore();
}

// Reports how the sequence ended. A failure is logged and reported, and goes no further.
void ExternalGameSettingsService::Finish(const engine::Task<>& sequence, const OnComplete& onComplete,
                                         const OnError& onError) {
    try {
        // Result rethrows whatever ended the sequence, which lets the handlers below sort
        // cancellation from failure.
        sequence.Result();
    } catch (const engine::OperationCancelled&) {
        // A cancelled load calls neither callback, logs nothing and sets no failure reason.
        return;
    } catch (const std::exception& error) {
        framework::CustomDebug::LogError(error.what());
        // Kept so that the cause can still be read after the callback, which itself carries only
        // the Failed status.
        failureReason = error.what();
        if (onError) {
            onError(*this, framework::InitializationStatus::Failed);
        }
        return;
    }
    // Outside the try block, so an exception thrown by the callback goes to the caller and is not
    // recorded as a failed load.
    if (onComplete) {
        onComplete();
    }
}

engine::Task<> ExternalGameSettingsService::FinishLater(engine::Task<> sequence, OnComplete onComplete,
                                                        OnError onError) {
    // Waiting only serves to reach the end. The outcome, good or bad, is read again from the same
    // task by Finish, so the waiting and the immediate path report alike.
    try {
        co_await sequence;
    } catch (...) {  // NOLINT(bugprone-empty-catch): Finish reports it.
    }
    Finish(sequence, onComplete, onError);
}

namespace {

// Texts from a bundle that arrived whole but do not load are as good as a damaged bundle: it is dropped from
// the cache, so that later starts do not meet it again, and the built-in copies are read instead. A fault in
// the built-in copies themselves still fails the load.
template <class Parse>
LoadResult ParseOrUseBuiltIn(BaseRemoteLoader& loader, LoadResult result, const Parse& parse) {
    try {
        parse();
        return result;
    } catch (const std::exception& error) {
        const auto* remote = std::get_if<RemoteLoadResult>(&result);
        // Only a result that came from a bundle has something to fall back from. For any other
        // result the exception goes on unchanged, since reading again would not bring different
        // texts.
        if (!remote || !remote->bundle) {
            throw;
        }
        framework::CustomDebug::LogError(fmt::format("{} does not load, so the built-in copies are used: {}",
                                                     ToString(result), error.what()));
        // Dropped before the second attempt, so the bundle leaves the cache even if the built-in
        // copies then fail as well.
        services::CachedServices::RemoteLoadingService()->DropBundle(*remote->bundle);
    }
    // Switches the loader's texts to the built-in ones. The parse callback reads from this same
    // loader, so the switch must come before it is called again. Both calls stand outside the try
    // block, so a second failure reaches the caller.
    LoadResult builtIn = loader.UseBuiltIn();
    parse();
    // Returns the new result and not the one passed in, so the load record names the source that
    // was really used.
    return builtIn;
}

}  // namespace

// The path common to all documents. The pointer to member selects the document that the loader is
// built from, and the reader says which text goes into which slot.
template <class Loader, class Document>
engine::Task<> ExternalGameSettingsService::LoadDocument(Document ExternalGameSettingsService::* document,
                                                         DocumentReader<Loader> read) {
    Loader loader(this->*document);
    // The preference is asked only when the built-in copies are not already forced. A missing
    // preferences object throws here and fails the load.
    LoadResult result = co_await loader.Load(isForcedToBuiltIn || ForceBuiltInSettings());
    ParsedContainers parsed;
    result = ParseOrUseBuiltIn(loader, std::move(result), [&] {
        // The callback may run twice. Without clearing, the list would keep pointers from the
        // first attempt to containers that the second attempt destroys as it refills the slots,
        // and texts would be listed twice.
        parsed.clear();
        // The whole reader runs again on a fallback, so texts that had parsed from the bundle are
        // replaced too and a successful load does not mix the two sources.
        read(*this, *containers, loader, TextParser(reading, loader, parsed));
    });
    // Reached only when every text has parsed, so a failed document leaves no record.
    WriteLoadRecord(result, parsed);
}

// This and the other Load steps are not coroutines themselves; they hand back the task of
// LoadDocument. Their lambdas capture nothing and get the service and its containers as arguments.
// The order of the parse calls is the order of the versions in the load record.
engine::Task<> ExternalGameSettingsService::LoadCommon() {
    return LoadDocument<CommonSettingsLoader>(
        &ExternalGameSettingsService::commonSettingsContainer,
        [](ExternalGameSettingsService&, Containers& c, const auto& loader, const TextParser& parse) {
            parse(c.bonusBoxGeneralSettings, loader.BonusBoxGeneralSettingsJson);
            // Each spawn rule is read by its "Type"; the text is not logged.
            parse(c.bonusBoxSpawnSettings, loader.BonusBoxSpawnSettingsJson, TextParser::Unlogged);
            parse(c.matchmakingLevelOverrides, loader.MatchmakingLevelOverridesJson);
        });
}

engine::Task<> ExternalGameSettingsService::LoadBalance() {
    return LoadDocument<BalanceSettingsLoader>(
        &ExternalGameSettingsService::balanceSettingsContainer,
        [](ExternalGameSettingsService& self, Containers& c, const auto& loader, const TextParser& parse) {
            parse(c.weaponSettings, loader.WeaponSettingsJson);
            parse(c.weaponConfigs, loader.WeaponConfigsJson);
            parse(c.tankConfigs, loader.TankConfigsJson);
            // Goes around the parser, so vehicle texts are neither logged nor listed in the load
            // record. The map is built in full before it is assigned, so a failure leaves the
            // previous vehicles in place.
            c.vehicles = self.BuildVehicleContainers(loader);
            parse(c.weaponsUpgradeSettings, loader.WeaponsInfoJson);
            // The next three texts parse into the same container type, so only the pairing of slot
            // and text keeps the tank level, weapon level and promotion multipliers apart.
            parse(c.tankLevelMultiplier, loader.LevelUpgradesJson);
            parse(c.weaponLevelMultiplier, loader.WeaponLevelUpgradesJson);
            parse(c.tankPromotionMultiplier, loader.StarUpgradesJson);
            parse(c.artifactConfigs, loader.ArtifactConfigsJson);
        });
}

engine::Task<> ExternalGameSettingsService::LoadEconomy() {
    return LoadDocument<EconomicSettingsLoader>(
        &ExternalGameSettingsService::economicSettingsContainer,
        [](ExternalGameSettingsService&, Containers& c, const auto& loader, const TextParser& parse) {
            // Slot and text have different names here: the pool items served by GetPoolItems come
            // from the content rewards text.
            parse(c.poolItems, loader.ContentRewardsJson);
            parse(c.progressionSettings, loader.ProgressionSettingsJson);
            parse(c.weaponUpgradeCost, loader.WeaponUpgradeCostJson);
            parse(c.weaponsUpgrade, loader.WeaponsUpgradeJson);
            parse(c.weaponRarityBonus, loader.WeaponRarityBonusJson);
            parse(c.artifactRarityBonus, loader.ArtifactRarityBonusJson);
            parse(c.tanksUpgrade, loader.TanksUpgradeSettingsJson);
            parse(c.tanksUnlock, loader.TanksUnlockSettingsJson);
            parse(c.tankUpgradeExperience, loader.TankUpgradeExperienceJson);
            parse(c.promotion, loader.PromotionUpgradeJson, TextParser::Unlisted);  // Not in the record.
        });
}

engine::Task<> ExternalGameSettingsService::LoadModes() {
    return LoadDocument<ModesSettingsLoader>(
        &ExternalGameSettingsService::modesSettingsContainer,
        [](ExternalGameSettingsService&, Containers& c, const auto& loader, const TextParser& parse) {
            parse(c.gameModeRewards, loader.GameModeRewardsJson);
            parse(c.commonLevelResultPoolRewards, loader.CommonLevelResultPoolRewardsJson);
            // Must follow the parse, which fills the slot dereferenced here. Because it runs
            // inside the reader, tiers that cannot be grouped also send a bundle back to the
            // built-in copies, just like a text that does not parse.
            InitializeTiers(*c.commonLevelResultPoolRewards,
                            loader.SourceOf(loader.CommonLevelResultPoolRewardsJson));
            parse(c.randomInsanityLevelResultPoolRewards, loader.RandomInsanityLevelResultPoolRewardsJson);
            InitializeTiers(*c.randomInsanityLevelResultPoolRewards,
                            loader.SourceOf(loader.RandomInsanityLevelResultPoolRewardsJson));
        });
}

engine::Task<> ExternalGameSettingsService::LoadStore() {
    return LoadDocument<StoreSettingsLoader>(
        &ExternalGameSettingsService::storeSettingsContainer,
        [](ExternalGameSettingsService&, Containers& c, const auto& loader, const TextParser& parse) {
            // Soft and hard currency stores share one container type, so a swapped pair would
            // compile and serve the wrong store.
            parse(c.softCurrencyStoreSettings, loader.SoftCurrencyStoreSettingsJson);
            parse(c.hardCurrencyStoreSettings, loader.HardCurrencyStoreSettingsJson);
            parse(c.chestStoreSettings, loader.ChestStoreSettingsJson);
            parse(c.dailyDealsStoreSettings, loader.DailyDealsStoreSettingsJson);
            parse(c.offersStoreSettings, loader.OffersStoreSettingsJson);
            parse(c.offerPopupSettings, loader.OfferPopupSettingsJson);
            parse(c.rewardShopStoreSettings, loader.RewardShopStoreSettingJson);
        });
}

// The garage's custom vehicle definitions, in their order. Without the custom vehicles service no vehicle
// text is read, and every vehicle look-up fails.
std::vector<VehicleTextReader> ExternalGameSettingsService::VehicleReaders() const {
    // A list set beforehand wins and the event is not raised at all.
    if (vehicleTextReaders) {
        return *vehicleTextReaders;
    }
    std::vector<VehicleTextReader> readers;
    // Subscribers add their readers to the list passed to them. It starts out empty and stays so
    // if nobody answers.
    SettingsEvents().OnVehicleTextReadersAsked.Raise(readers);
    return readers;
}

namespace {

// How a definition that reads no text of its own has its type's text read.
std::unique_ptr<BaseExternalSettingsContainer> ReadVehicleText(VehicleType type, const std::string& text,
                                                               std::string_view source,
                                                               engine::Strictness reading) {
    // Each type is bound to its record class here, and that class is what GetVehicleRecord later
    // compares. A new vehicle type needs a case here unless its definition brings its own
    // deserializer.
    switch (type) {
        case VehicleType::Tank:
            return ParseContainer<CustomVehicleConfigsContainer<ExternalTankConfig>>(text, source, reading);
        case VehicleType::Kamikadze:
            return ParseContainer<CustomVehicleConfigsContainer<ExternalKamikadzeConfig>>(text, source,
                                                                                          reading);
        default:
            throw ExternalSettingsException(
                fmt::format("No vehicle record is read for vehicle type {}", engine::EnumName(type)));
    }
}

}  // namespace

// The first definition of each type decides how that type's text is read.
VehicleContainers ExternalGameSettingsService::BuildVehicleContainers(
    const BalanceSettingsLoader& loader) const {
    const VehicleTexts& texts = loader.VehicleConfigsJsons;
    VehicleContainers built;
    for (const VehicleTextReader& reader : VehicleReaders()) {
        // With two definitions for Tank, the second is skipped even if it brings a deserializer
        // and the first does not, so the order of the readers matters.
        if (built.contains(reader.type)) {
            continue;
        }
        const std::string* text = texts.Find(reader.type);
        // A definition without a text fails the whole balance document. The reverse is harmless: a
        // text whose type has no definition is never looked up.
        if (!text) {
            throw ExternalSettingsException(fmt::format(
                "The balance settings have no text for vehicle type {}", engine::EnumName(reader.type)));
        }
        // A definition's own deserializer receives just the text, while the default reading also
        // gets the source and the strictness.
        std::unique_ptr<BaseExternalSettingsContainer> container =
            reader.deserializer ? reader.deserializer->DeserializeContainer(*text)
                                : ReadVehicleText(reader.type, *text, loader.SourceOf(reader.type), reading);
        // Deserializers return the general base type, so whether this is a vehicle container is
        // known only at run time. Until release is called the first pointer still owns the object,
        // so the exception below frees it.
        auto* vehicleContainer = dynamic_cast<BaseCustomVehicleConfigsContainer*>(container.get());
        if (!vehicleContainer) {
            throw ExternalSettingsException(fmt::format(
                "The reader of vehicle type {} made no vehicle container", engine::EnumName(reader.type)));
        }
        // Handed over whole, as the vehicle container it was just found to be.
        container.release();
        built.emplace(reader.type, std::unique_ptr<BaseCustomVehicleConfigsContainer>(vehicleContainer));
    }
    return built;
}

void ExternalGameSettingsService::WriteLoadRecord(const LoadResult& result, const ParsedContainers& parsed) {
    std::string contents;
    for (const BaseExternalSettingsContainer* container : parsed) {
        // A line break goes in only once something has been written, so versions "3" and "5" give
        // "3", a line break and "5", with none at the end.
        contents += (contents.empty() ? "" : "\n") + container->Version();
    }
    // Records are appended and never replaced, so loading a document again adds a second entry.
    loadRecords.push_back(fmt::format("{}\nContents:\n{}", ToString(result), contents));
}

}  // namespace game::content
