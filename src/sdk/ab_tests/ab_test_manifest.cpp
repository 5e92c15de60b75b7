/*
 * Turns the server's A/B manifest into the player's own and keeps it up to date from start to
 * start. A download is parsed into a model, a group is drawn from it, and the result is merged
 * into the manifest held in the service data, where a group already held wins over the new draw.
 * The model is also stored in its wire form, so that a 304 answer can bring it back. Parsing must
 * come before Merge, which looks for the player's group in remoteManifestModel. A failed download
 * leaves the stored manifest in use, or a default one if there is none.
 */
#include "sdk/ab_tests/ab_test_manifest.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "framework/custom_debug.h"
#include "platform/data_state.h"

namespace sdk::ab_tests {
namespace {

using engine::Json;

constexpr auto DistributionPercentKey = "distributionPercent";  // A group's share of the players taking part.
constexpr auto ParseFailure = "Failed to parse AB Test manifest. Return default manifest.";

// Exactly first, then in any case.
const Json* Member(const Json& object, const std::string& name) {
    // The pointer returned points into object and is good only while that object lives unchanged.
    // Anything but an object has no members and gives null.
    if (!object.is_object()) {
        return nullptr;
    }
    if (const auto exact = object.find(name); exact != object.end()) {
        return &*exact;
    }
    // With no exact match, the first key in iteration order that differs only in case is taken, so
    // "data" also finds "Data".
    for (const auto& [key, value] : object.items()) {
        if (engine::EqualsIgnoreCase(key, name)) {
            return &value;
        }
    }
    return nullptr;
}

// A number as an int, its fraction dropped; nothing for one beyond the range of an int.
std::optional<int> IntOrNothing(const Json& value) {
    const double number = value.get<double>();
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    // The test must precede the cast, which is undefined for a value an int cannot hold. For
    // example, 12.9 gives 12 and 3000000000 gives nothing.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Copies the object, so the result outlives the document it was read from. Null, arrays and plain
// values all become a null pointer.
std::shared_ptr<const Json> ObjectOrNull(const Json* value) {
    return value && value->is_object() ? std::make_shared<const Json>(*value) : nullptr;
}

// Writes a missing object as an explicit JSON null, which ObjectOrNull reads back as a null
// pointer.
Json JsonOrNull(const std::shared_ptr<const Json>& value) {
    return value ? *value : Json(nullptr);
}

}  // namespace

// The text goes into the join event; None falls to the default case and gives an empty
// description.
const char* Description(AbTestManifestErrorStatus status) {
    switch (status) {
        case AbTestManifestErrorStatus::NoInternet:
            return "Failed to receive remote manifest due to lack of internet connection.";
        case AbTestManifestErrorStatus::TimedOut:
            return "Failed to receive remote manifest due to timeout.";
        case AbTestManifestErrorStatus::Corrupted:
            return "Failed to parse AB Test manifest.";
        default:
            return "";
    }
}

std::pair<std::string, std::shared_ptr<const Json>> GetRandomTestData(
    const framework::AbTestDataModel& test) {
    const std::shared_ptr<const Json>& data = test.data;
    if (!data || !data->is_object() || data->empty()) {
        return {};
    }
    // The first draw decides whether the player takes part: with a percent of 20, a draw of 19
    // goes on and a draw of 20 ends without a group.
    if (engine::Random().Range(0, 100) >= test.percent) {
        return {};
    }
    const int target = engine::Random().Range(0, 100);
    struct Group {
        std::string name;
        int share;
        const Json* values;
    };
    std::vector<Group> groups;
    for (const auto& [name, values] : data->items()) {
        int share = 0;
        const auto found = values.is_object() ? values.find(DistributionPercentKey) : values.end();
        // A share that is missing, not a number or beyond an int stays 0, and the group is logged
        // and left out. A share of 0.5 is cut to 0 and leaves the group out without a log line.
        if (values.is_object() && found != values.end() && found->is_number() && IntOrNothing(*found)) {
            share = *IntOrNothing(*found);
        } else {
            framework::CustomDebug::LogFormat("The data of group {0} has no property {1}", name,
                                              DistributionPercentKey);
        }
        if (share > 0) {
            groups.push_back({name, share, &values});
        }
    }
    // Ordered from the smallest share up; equal shares keep the order of the data, so one draw
    // gives one result for the same manifest.
    std::ranges::stable_sort(groups, std::less<>(), &Group::share);
    int sum = 0;
    for (const Group& group : groups) {
        sum += group.share;
        // The second draw falls into a running sum of shares. With shares 30 and 50, a target of
        // 10 picks the first group, 45 picks the second because 80 is above it, and 85 picks none.
        if (sum > target) {
            return {group.name, std::make_shared<const Json>(*group.values)};
        }
    }
    return {};
}

framework::AbTestManifestModel ReadManifestModel(const Json& manifest) {
    framework::AbTestManifestModel model;
    // A section that is absent or null is left unset in the model, while one of another kind
    // throws.
    if (const Json* config = Member(manifest, "config"); config && !config->is_null()) {
        if (!config->is_object()) {
            throw engine::JsonError("The manifest's \"config\" is not an object");
        }
        framework::RemoteConfigModel remote;
        if (const Json* version = Member(*config, "Version"); version && !version->is_null()) {
            // A version that is not a string is kept as its JSON text, so the number 7 becomes
            // "7".
            remote.version = version->is_string() ? version->get<std::string>() : version->dump();
        }
        remote.data = ObjectOrNull(Member(*config, "Data"));
        model.remoteConfig = remote;
    }
    if (const Json* test = Member(manifest, "ab_test"); test && !test->is_null()) {
        if (!test->is_object()) {
            throw engine::JsonError("The manifest's \"ab_test\" is not an object");
        }
        framework::AbTestDataModel abTest;
        if (const Json* percent = Member(*test, "percent"); percent && !percent->is_null()) {
            if (!percent->is_number()) {
                throw engine::JsonError("The manifest's \"percent\" is not a number");
            }
            // An out-of-range percent rejects the manifest, unlike a group's share, which only
            // drops that group. A missing percent keeps the model's initial value.
            const std::optional<int> share = IntOrNothing(*percent);
            if (!share) {
                throw engine::JsonError("The manifest's \"percent\" is out of range");
            }
            abTest.percent = *share;
        }
        abTest.data = ObjectOrNull(Member(*test, "data"));
        model.abTest = abTest;
    }
    return model;
}

// An unset section is left out, so ReadManifestModel finds it unset again. The key names here must
// stay those it looks for.
Json ManifestModelJson(const framework::AbTestManifestModel& model) {
    Json manifest = Json::object();
    if (model.remoteConfig) {
        manifest["config"] = {{"Version", model.remoteConfig->version},
                              {"Data", JsonOrNull(model.remoteConfig->data)}};
    }
    if (model.abTest) {
        manifest["ab_test"] = {{"percent", model.abTest->percent}, {"data", JsonOrNull(model.abTest->data)}};
    }
    return manifest;
}

AbTestManifest AbTestManifest::FromModel(const framework::AbTestManifestModel& model) {
    AbTestManifest manifest;
    if (model.abTest) {
        auto [group, values] = GetRandomTestData(*model.abTest);
        // An empty name means that no group was drawn, and the manifest keeps DefaultGroupName
        // with no group data. The remote configuration below is taken either way.
        if (!group.empty()) {
            manifest.abTestGroupName = group;
            manifest.abTestData = values && values->is_object() ? values : nullptr;
        }
    }
    if (model.remoteConfig) {
        manifest.remoteConfigVersion = model.remoteConfig->version;
        manifest.remoteConfigData = model.remoteConfig->data;
    }
    return manifest;
}

AbTestManifest AbTestManifest::FromJson(const Json& stored) {
    if (!stored.is_object()) {
        throw engine::JsonError("The stored manifest is not an object");
    }
    // A member of another kind, as a damaged save may hold, reads as absent rather than losing the rest.
    const auto text = [&](const char* name) -> std::optional<std::string> {
        const auto found = stored.find(name);
        return found != stored.end() && found->is_string() ? std::optional(found->get<std::string>())
                                                           : std::nullopt;
    };
    AbTestManifest manifest;
    // Text members are looked up by exact name, so these names must match those in ToJson. A
    // missing group name falls back to DefaultGroupName.
    manifest.eTag = text("ETag").value_or("");
    manifest.remoteConfigVersion = text("RemoteConfigVersion");
    manifest.remoteConfigData = ObjectOrNull(Member(stored, "RemoteConfigData"));
    manifest.abTestGroupName = text("AbTestGroupName").value_or(DefaultGroupName);
    manifest.abTestData = ObjectOrNull(Member(stored, "AbTestData"));
    return manifest;
}

Json AbTestManifest::ToJson() const {
    return {{"ETag", eTag},
            {"RemoteConfigVersion", remoteConfigVersion ? Json(*remoteConfigVersion) : Json(nullptr)},
            {"RemoteConfigData", JsonOrNull(remoteConfigData)},
            {"AbTestGroupName", abTestGroupName},
            {"AbTestData", JsonOrNull(abTestData)}};
}

std::string AbTestManifest::RemoteConfigAlias() const {
    // Version "7" with data gives "7_default"; without data the alias is "hardcoded", whatever the
    // version.
    return remoteConfigData ? remoteConfigVersion.value_or("") + "_default" : std::string(DefaultGroupName);
}

void AbTestManifest::PopulateTestsData(const framework::AbTestsData& records) const {
    for (const auto& [type, record] : records) {
        // One record that cannot be filled leaves the others filled and the service ready.
        try {
            // Both fills share one try block, so a record that fails on the remote configuration
            // does not get the group's values either.
            if (remoteConfigData) {
                record->Populate(*remoteConfigData);
            }
            if (abTestData) {
                record->Populate(*abTestData);
            }
        } catch (const std::exception& error) {
            engine::LogError(std::string("An A/B record could not be filled: ") + error.what());
        }
    }
}

std::optional<AbTestManifest> ApiClient::ReadDownloadedManifest(const std::string& text) {
    // Cleared first, so a body that fails to parse leaves no earlier model behind to be stored as
    // if it were this answer.
    remoteManifestModel.reset();
    Json parsed;
    try {
        parsed = engine::ParseJson(text, "A/B manifest");
    } catch (const engine::JsonError& error) {
        // A syntax error is only logged here; parsed is still null, so the object check below
        // throws.
        framework::CustomDebug::Log(
            std::string("[ABTest] An error has occured while parsing ABTest manifest: ") + error.what());
    }
    if (!parsed.is_object()) {
        // A body that is no manifest is a corrupt answer, not an empty one.
        throw engine::JsonError("The A/B manifest is not a JSON object");
    }
    remoteManifestModel = ReadManifestModel(parsed);
    return AbTestManifest::FromModel(*remoteManifestModel);
}

// Reads the stored manifest, downloads with its tag, merges the two, stores what changed and
// returns the result. Download errors are caught on the way and turned into a status.
engine::Task<AbTestManifest> ApiClient::RequestAbTestManifestAsync(
    std::shared_ptr<framework::AbTestServiceData> serviceData, engine::CancellationToken token) {
    // Data stored under another format version is dropped, so the player counts as new and a group
    // may be drawn again.
    if (engine::ToLower(serviceData->manifestVersion) != AbTestManifest::FormatVersion) {
        serviceData->manifestVersion.clear();
        serviceData->manifestData = Json(nullptr);
        serviceData->isModified = true;
    }
    std::optional<AbTestManifest> local;
    if (const Json& stored = serviceData->manifestData; !stored.is_null()) {
        try {
            local = AbTestManifest::FromJson(stored);
        } catch (const std::exception& error) {
            framework::CustomDebug::LogError(std::string(ParseFailure) + " " + error.what());
            // An unreadable manifest becomes a default one rather than none. It still counts as
            // local, so Merge draws no new group for it, and its empty tag goes with the request.
            local = AbTestManifest::CreateDefault();
        }
    }

    int statusCode = 200;
    auto errorStatus = AbTestManifestErrorStatus::None;
    Download download;
    try {
        download = co_await DownloadManifestAsync(local ? local->eTag : std::string(), token);
        statusCode = download.httpResponseCode;
    } catch (const engine::OperationCancelled&) {
        // A cancelled download counts as no answer. Other errors leave the code at 200, so the
        // check below does not replace Corrupted with a network status.
        statusCode = -1;
        engine::LogWarning("Failed to request AB Test manifest due to timeout. Return default manifest.");
    } catch (const std::exception& error) {
        errorStatus = AbTestManifestErrorStatus::Corrupted;
        engine::LogError(std::string(error.what()) + "\n" + ParseFailure);
    }
    if (statusCode != 200) {
        // A 304 lands here too, but errorStatus is used only when there is no local manifest.
        errorStatus = engine::Global<engine::Device>().HasNetwork() ? AbTestManifestErrorStatus::TimedOut
                                                                    : AbTestManifestErrorStatus::NoInternet;
    }

    bool shouldStore = Merge(local, download.manifest, statusCode, download.eTag);
    // Still empty only when nothing was stored and nothing usable came. Once the default is
    // stored, later downloads refresh its configuration but give it no group.
    if (!local) {
        local = AbTestManifest::CreateDefault();
        SendJoin(*local, errorStatus);
        shouldStore = true;
    }
    if (shouldStore) {
        serviceData->manifestVersion = AbTestManifest::FormatVersion;
        serviceData->manifestData = local->ToJson();
        serviceData->isModified = true;
    }

    platform::IDataStateService& state = platform::DataStateService::Instance();
    // After a corrupt body the model is empty, so the last good text stays in the store.
    if (statusCode == 200 && remoteManifestModel) {
        state.Set(AbTestManifestStorageKey, engine::PrintJson(ManifestModelJson(*remoteManifestModel)), true);
    } else if (statusCode == 304) {
        const std::string stored = state.Get<std::string>(AbTestManifestStorageKey, "");
        if (!stored.empty()) {
            try {
                // A 304 brings no body, so the model is restored from the text of an earlier 200.
                // If that text is unreadable, the player's own manifest is still returned.
                remoteManifestModel = ReadManifestModel(engine::ParseJson(stored, AbTestManifestStorageKey));
            } catch (const engine::JsonError& error) {
                engine::LogWarning(std::string("The stored A/B manifest is unreadable: ") + error.what());
            }
        }
    }
    localManifestGroup = local->abTestGroupName;
    co_return *local;
}

// Returns true when local has changed and must be stored.
bool ApiClient::Merge(std::optional<AbTestManifest>& local, const std::optional<AbTestManifest>& downloaded,
                      int statusCode, const std::string& eTag) {
    if (!downloaded || statusCode != 200) {
        return false;
    }
    if (!local) {
        local = downloaded;
        // FromModel leaves the tag empty, so it is set here from the answer, ready for the next
        // request.
        local->eTag = eTag;
        SendJoin(*local, AbTestManifestErrorStatus::None);
        return true;
    }
    if (local->abTestGroupName != AbTestManifest::DefaultGroupName) {
        bool isGroupKept = false;
        if (remoteManifestModel && remoteManifestModel->abTest && remoteManifestModel->abTest->data &&
            remoteManifestModel->abTest->data->is_object()) {
            // Only the group's presence counts, not its share. A player in "b" stays there while
            // the server's data still has "b", and falls back to the default group once it is
            // gone.
            isGroupKept = remoteManifestModel->abTest->data->contains(local->abTestGroupName);
        }
        if (!isGroupKept) {
            local = AbTestManifest::CreateDefault();
            if (eventLogger) {
                eventLogger->SendEvent("ab_test_exit", {});
            }
        }
    }
    // Read after the possible reset above, which clears the version; any version then downloaded
    // counts as a change.
    const std::optional<std::string> oldVersion = local->remoteConfigVersion;
    // Only the configuration and the tag are taken over. The group drawn for this download is
    // dropped, and the player keeps the stored group and its values.
    local->remoteConfigData = downloaded->remoteConfigData;
    local->remoteConfigVersion = downloaded->remoteConfigVersion;
    local->eTag = eTag;
    if (local->remoteConfigVersion != oldVersion && eventLogger) {
        eventLogger->SendEvent("config_change", {{"version", local->RemoteConfigAlias()}});
    }
    return true;
}

void ApiClient::SendJoin(const AbTestManifest& manifest, AbTestManifestErrorStatus status) {
    if (!eventLogger) {
        return;
    }
    const bool isFallback = status != AbTestManifestErrorStatus::None;
    // A player without group data is reported under the configuration's alias, such as
    // "7_default". After an error the manifest's own group name is sent.
    const std::string group =
        isFallback || manifest.abTestData ? manifest.abTestGroupName : manifest.RemoteConfigAlias();
    eventLogger->SendEvent("ab_test_join", {{"af_param_test", ""},
                                            {"af_param_group", group},
                                            {"af_param_hc", isFallback ? "1" : "0"},
                                            {"af_error_description", Description(status)}});
}

// The tag is ignored and an empty one returned, so this client gives only 200 or 400. With 400 no
// manifest comes along, and Merge leaves the local one as it is.
engine::Task<ApiClient::Download> TestApiClient::DownloadManifestAsync(std::string,
                                                                       engine::CancellationToken token) {
    co_await engine::WaitRealSeconds(1, token);
    const std::string path = assetPath + ".json";
    if (!engine::FindContentFile(path)) {
        co_return Download{400, std::nullopt, ""};
    }
    try {
        co_return Download{200, ReadDownloadedManifest(engine::ReadContentFile(path)), ""};
    } catch (const engine::JsonError&) {
        co_return Download{400, std::nullopt, ""};
    }
}

}  // namespace sdk::ab_tests
