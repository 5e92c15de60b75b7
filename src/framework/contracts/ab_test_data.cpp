/*
 * Fills A/B test records from a JSON manifest and supplies the defaults they hold until then. Each
 * record's Describe ties JSON keys to its members, and Populate finds the schema through the
 * engine's type registry by the record's run-time type. RequiredAbDataStorage keeps class names
 * instead of records; it looks the names up in the same registry and creates an empty record from
 * a kind found there, which Populate can then fill.
 */
#include "framework/contracts/ab_test_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "framework/type_id.h"

namespace framework {

// Reads the data over the values the record already has. It tries the document as a whole first
// and goes key by key only after a JsonError. Other exceptions pass straight through to the
// caller.
void IAbTestData::Populate(const engine::Json& data) {
    // typeid(*this) gives the concrete class, so this one base method serves every record
    // registered under IAbTestData. An unregistered class throws before anything in the record has
    // changed.
    const engine::Kind* kind = engine::Types().Find(typeid(IAbTestData), typeid(*this));
    if (!kind) {
        throw std::logic_error("Unregistered A/B record " + engine::QualifiedTypeName(typeid(*this)));
    }
    const engine::ReadContext context{"A/B manifest", engine::Strictness::Lenient};
    // The schema works on an untyped pointer, so it needs the address of the complete object. A
    // dynamic_cast to void* gives that even where the IAbTestData part does not lie at its start.
    void* record = dynamic_cast<void*>(this);
    try {
        kind->describe().Read(engine::Reader(data, context), record);
        return;
    } catch (const engine::JsonError&) {
        // Only an object has members that can be retried one at a time. For anything else, such as
        // an array or a number, the first error goes on to the caller.
        if (!data.is_object()) {
            throw;
        }
    }
    // A downloaded value that fits no member must not cost the player the rest of the manifest: each member
    // is read on its own and the ones that cannot be converted keep what they held.
    for (const auto& [key, value] : data.items()) {
        // The try sits inside the loop, so a failure costs one key and the loop goes on to the
        // next.
        try {
            // Wraps the pair in an object of one member, so that the same schema can read it. If
            // SamplingDropPercent cannot be converted, SamplingDropEvents still arrives in a
            // document of its own. The split is by top-level key only; nested values are not taken
            // apart.
            kind->describe().Read(engine::Reader(engine::Json{{key, value}}, context), record);
        } catch (const engine::JsonError& error) {
            engine::LogWarning(std::string("A/B value skipped: ") + error.what());
        }
    }
}

// The type test comes first because value() throws on JSON that is not an object; in that case the
// caller gets a default-constructed info. A key that is missing from an object gives the fallback
// passed as the second argument.
AbTestManifestInfo AbTestServiceData::GetManifestInfo() const {
    AbTestManifestInfo info;
    if (manifestData.is_object()) {
        info.abTestGroupName = manifestData.value("AbTestGroupName", "");
        info.eTag = manifestData.value("ETag", "");
    }
    return info;
}

// Never returns normally. It needs only the type, since there is no record to take a name from.
void IAbTestService::ThrowMissingTestData(const std::type_info& type) {
    throw std::out_of_range(engine::Format("Test data of type '{0}' does not exist in the collection.",
                                           TypeNameHelper::GetTypeDisplayName(type, false)));
}

// The quoted names are the manifest's keys. A member can be renamed freely in C++, but changing a
// key here stops existing manifests from reaching it.
void SamplingAbTestData::Describe(engine::Schema<SamplingAbTestData>& schema) {
    schema.Field("SamplingDropPercent", &SamplingAbTestData::samplingDropPercent)
        .Field("SamplingDropEvents", &SamplingAbTestData::samplingDropEvents);
}

// Builds a new vector on each call, so a caller may clear or edit its copy without affecting other
// records.
std::vector<std::string> SamplingAbTestData::DefaultDropEvents() {
    // Each name is a complete entry; the numbered ones, such as matches_count_1 and
    // matches_count_3, are listed singly. The three ad families are not parallel: classic_ has
    // try_show and expire names, max_ has no expire, and huawei_ has neither, so one family cannot
    // be derived from another by swapping the prefix.
    constexpr const char* Names[] = {"classic_interstitial_availability_check",
                                     "level_finish",
                                     "sublevel_finish",
                                     "level_start",
                                     "sublevel_start",
                                     "classic_interstitial_request",
                                     "classic_interstitial_answer",
                                     "classic_video_request",
                                     "classic_video_answer",
                                     "classic_interstitial_show",
                                     "classic_video_show",
                                     "classic_video_availability_check",
                                     "classic_interstitial_click",
                                     "classic_video_click",
                                     "classic_banner_availability_check",
                                     "classic_banner_show",
                                     "classic_banner_click",
                                     "af_classic_video_reward_placement_show",
                                     "af_classic_video_reward",
                                     "matches_count_1",
                                     "matches_count_3",
                                     "matches_count_7",
                                     "matches_count_15",
                                     "matches_count_30",
                                     "sessions_count_3",
                                     "matches_count_60",
                                     "matches_count_80",
                                     "matches_count_100",
                                     "sessions_count_10",
                                     "sessions_count_15",
                                     "sessions_count_20",
                                     "sessions_count_30",
                                     "chests9_finish",
                                     "chest_finish",
                                     "lottery_finish",
                                     "upgrade_purchased",
                                     "collection_open_by_button",
                                     "collection_item_selected",
                                     "piggy_bank_finish",
                                     "classic_interstitial_try_show",
                                     "classic_interstitial_close",
                                     "classic_video_try_show",
                                     "classic_video_close",
                                     "classic_interstitial_expire",
                                     "classic_video_expire",
                                     "max_interstitial_availability_check",
                                     "max_interstitial_request",
                                     "max_interstitial_answer",
                                     "max_video_request",
                                     "max_video_answer",
                                     "max_interstitial_show",
                                     "max_video_show",
                                     "max_video_availability_check",
                                     "max_interstitial_click",
                                     "max_video_click",
                                     "max_banner_availability_check",
                                     "max_banner_show",
                                     "max_banner_click",
                                     "af_max_video_reward_placement_show",
                                     "af_max_video_reward",
                                     "max_interstitial_try_show",
                                     "max_interstitial_close",
                                     "max_video_try_show",
                                     "max_video_close",
                                     "huawei_interstitial_availability_check",
                                     "huawei_interstitial_request",
                                     "huawei_interstitial_answer",
                                     "huawei_video_request",
                                     "huawei_video_answer",
                                     "huawei_interstitial_show",
                                     "huawei_video_show",
                                     "huawei_video_availability_check",
                                     "huawei_interstitial_click",
                                     "huawei_video_click",
                                     "huawei_banner_availability_check",
                                     "huawei_banner_show",
                                     "huawei_banner_click",
                                     "af_huawei_video_reward_placement_show",
                                     "af_huawei_video_reward",
                                     "huawei_interstitial_close",
                                     "huawei_video_close"};
    // The braces still select the iterator-range constructor, because a pointer into the array
    // does not convert to std::string. The length follows the array, so adding a name needs no
    // other change.
    return {std::begin(Names), std::end(Names)};
}

// The attribution and install tracking modules start with default-constructed sampling records;
// the cloud analytics module gets its own values in the body.
ModulesSamplingAbTestData::ModulesSamplingAbTestData()
    : samplingTestDataPerModule{{AttributionModule, {}}, {InstallTrackingModule, {}}} {
    // operator[] inserts a default-constructed record for the absent key and returns a reference
    // to it. Both members are then set explicitly, so the entry ends at 0 percent with no events
    // whatever the defaults of SamplingAbTestData are.
    SamplingAbTestData& unsampled = samplingTestDataPerModule[CloudAnalyticsModule];
    unsampled.samplingDropPercent = 0;
    unsampled.samplingDropEvents.clear();
}

// The map of modules is a single top-level key, so when Populate retries key by key, all the
// modules are read together in one step.
void ModulesSamplingAbTestData::Describe(engine::Schema<ModulesSamplingAbTestData>& schema) {
    schema.Field("IsSamplingMigrationAllowed", &ModulesSamplingAbTestData::isSamplingMigrationAllowed)
        .Field("SamplingTestDataPerModule", &ModulesSamplingAbTestData::samplingTestDataPerModule);
}

// The two flags have separate keys, so in Populate's retry a bad value for one does not stop the
// other from being read.
void RemoteAvailabilityAbTestData::Describe(engine::Schema<RemoteAvailabilityAbTestData>& schema) {
    schema.Field("IsApplicationEnabled", &RemoteAvailabilityAbTestData::isApplicationEnabled)
        .Field("IsInstallTrackingInitializationEnabled",
               &RemoteAvailabilityAbTestData::isInstallTrackingInitializationEnabled);
}

// Uses a getter and a setter where the other records name a member, so a value that is read passes
// through the setter's code.
void AbTestPopupData::Describe(engine::Schema<AbTestPopupData>& schema) {
    schema.Property("AttPopupTargetIosVersion", &AbTestPopupData::AttPopupTargetIosVersion,
                    &AbTestPopupData::SetAttPopupTargetIosVersion);
}

// This key begins with a small letter, unlike those of the other records here, and has to stay
// spelled so to match stored data.
void RequiredAbDataStorage::Describe(engine::Schema<RequiredAbDataStorage>& schema) {
    schema.Field("requiredAbDataClasses", &RequiredAbDataStorage::requiredAbDataClasses);
}

// Adding a name twice has no further effect, and the order of first addition is kept: adding A, B,
// A leaves A, B. The check is a linear scan over the list.
void RequiredAbDataStorage::AddTestData(const std::string& className) {
    if (std::ranges::count(requiredAbDataClasses, className) == 0) {
        requiredAbDataClasses.push_back(className);
    }
}

// Erases every equal entry, so it also clears repeats that came in through the schema and not
// through AddTestData. An unknown name changes nothing.
void RequiredAbDataStorage::RemoveTestData(const std::string& className) {
    std::erase(requiredAbDataClasses, className);
}

// The result runs parallel to the stored names, one entry for each in the same order. The lookup's
// answer is stored as it comes, so a null pointer would keep its place; test an entry before
// dereferencing it for CreateTestData.
std::vector<const engine::Kind*> RequiredAbDataStorage::GetAllTestDataTypes() const {
    std::vector<const engine::Kind*> types;
    for (const std::string& name : requiredAbDataClasses) {
        types.push_back(engine::Types().Find(typeid(IAbTestData), name));
    }
    return types;
}

// The static_cast checks nothing at run time, so `type` must be a kind registered under
// IAbTestData, as those looked up by GetAllTestDataTypes are. The returned pointer takes ownership
// of the new record, which holds its defaults until it is populated.
std::shared_ptr<IAbTestData> RequiredAbDataStorage::CreateTestData(const engine::Kind& type) {
    return std::shared_ptr<IAbTestData>(static_cast<IAbTestData*>(type.create()));
}

}  // namespace framework
