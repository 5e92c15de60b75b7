#pragma once

#include <string>

#include "engine/core/schema_fwd.h"

namespace platform {

// What the desktop answers in place of a phone's services and the outside world:
// content/settings/host.json, with the members that a host.json in the data folder gives laid over it.
// Read once per engine.
struct HostSettings {
    static void Describe(engine::Schema<HostSettings>& schema);

    static const HostSettings& Current();

    // Base address of the content server, without a trailing "/". Empty: no server, and start-up goes
    // straight to the cache and the built-in copies.
    std::string contentServer;
    // Real seconds that one request to the content server may take.
    double contentServerTimeout = 10;
    // "reachable" (a local network link), "mobile" (a mobile data link) or "unreachable".
    std::string reachability = "reachable";
};

}  // namespace platform
