#pragma once

#include <string>
#include <vector>

#include "engine/core/schema_fwd.h"

namespace platform {

// What stands in for the outside world on this machine: the addresses of the servers and the answers of the
// device's own services. Read from settings/host in the content, with the members of a host.json in the data
// folder taking precedence, once per run.
struct HostSettings {
    // Empty addresses mean there is no such server, and their clients give up at once.
    std::string contentServerAddress;
    std::string privacyServerAddress;
    std::string abTestManifestAddress;
    // The web host of the application's store page, which the update check reads.
    std::string storeAddress;
    // The install-tracking service's web endpoints for cross-promotion impressions and clicks.
    std::string crossPromoImpressionAddress;
    std::string crossPromoClickAddress;
    // The maker's server that tells the time.
    std::string timeServerAddress;
    // Real seconds that one request to the content server may take before it counts as unanswered, from 0 to
    // 20; all of a run's requests together may take three times as long.
    double contentServerTimeout = 5;
    // The location check's answer: whether the device stands where consent must be asked.
    bool isLocationInConsentArea = false;
    // As the reachability bridge reports it: 0 not reachable, 1 by mobile data, 2 by a local network.
    int networkStatus = 2;

    static void Describe(engine::Schema<HostSettings>& schema);

    // Throws engine::JsonError, naming the file and place, for faulty content. A host.json that is not JSON,
    // or does not fit, is ignored whole, and TakeNotices then says so.
    static const HostSettings& Get();
    // What the player should be told about the settings and has not been yet.
    static std::vector<std::string> TakeNotices();
};

}  // namespace platform
