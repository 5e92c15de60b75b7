#pragma once

#include <memory>
#include <nlohmann/json.hpp>  // The service data holds a document by value.
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/core/json.h"
#include "engine/core/ordered_map.h"

namespace framework {

// A record of settings that an A/B manifest may change. Each class lists its members in Describe and is
// registered with TypeRegistry::AddKind<IAbTestData, T>.
class IAbTestData {
public:
    virtual ~IAbTestData() = default;

    // Overwrites the members that the JSON object names, in any case. A value that cannot be converted to its
    // member is logged and skipped; only data that is no object throws engine::JsonError.
    void Populate(const engine::Json& data);
};

using AbTestsData = engine::OrderedMap<std::type_index, std::shared_ptr<IAbTestData>>;

// Which group the player is in, and the entity tag of the manifest that said so.
struct AbTestManifestInfo {
    std::string abTestGroupName;
    std::string eTag;
};

// What the A/B test service remembers between runs: the player's manifest, in the current format.
struct AbTestServiceData {
    std::string manifestVersion;
    engine::Json manifestData;  // Null when there is no manifest.
    bool isModified = false;    // Whether it differs from what is stored.

    // Empty when there is no manifest.
    AbTestManifestInfo GetManifestInfo() const;
};

// The two halves of a manifest. An absent data object is a null pointer.
struct RemoteConfigModel {
    std::string version;
    std::shared_ptr<const engine::Json> data;
};

// The server's test: a share of the players, and named groups with their shares and values.
struct AbTestDataModel {
    int percent = 0;  // Of the players, who take part in the test.
    std::shared_ptr<const engine::Json> data;
};

// A manifest as the server sends it; either half may be missing.
struct AbTestManifestModel {
    std::optional<AbTestDataModel> abTest;
    std::optional<RemoteConfigModel> remoteConfig;
};

// The service that fetches the player's A/B manifest and keeps one record of values per registered test data
// class. It lives as long as the container that holds it.
class IAbTestService {
public:
    virtual ~IAbTestService() = default;

    virtual bool IsReady() const = 0;
    virtual const AbTestsData& TestsData() const = 0;
    virtual void SetTestsData(AbTestsData value) = 0;
    virtual bool ShouldUseTestUrl() const = 0;
    virtual void SetShouldUseTestUrl(bool value) = 0;
    virtual const AbTestManifestModel* RemoteManifestModel() const = 0;
    virtual std::string GetDefaultGroupName() const = 0;
    virtual std::string CurrentGroupName() const = 0;
    virtual std::shared_ptr<IAbTestData> FindTestData(std::type_index type) const = 0;
    virtual AbTestServiceData LoadServiceData() = 0;
    virtual void SetManifest(const AbTestManifestModel& model, const std::string& groupName,
                             std::shared_ptr<const engine::Json> groupData, const std::string& eTag) = 0;
    virtual void ResetAbTestData() = 0;

    // The first record, in the map's order, that is a T. Throws std::logic_error "The service is not ready."
    // before the start has ended, and std::out_of_range when no record is a T.
    template <class T>
    std::shared_ptr<T> GetTestData() const {
        if (!IsReady()) {
            throw std::logic_error("The service is not ready.");
        }
        for (const auto& [type, record] : TestsData()) {
            if (auto typed = std::dynamic_pointer_cast<T>(record)) {
                return typed;
            }
        }
        ThrowMissingTestData(typeid(T));
    }

private:
    [[noreturn]] static void ThrowMissingTestData(const std::type_info& type);
};

}  // namespace framework
