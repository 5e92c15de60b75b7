#pragma once

#include <optional>
#include <string>

#include "engine/core/schema_fwd.h"
#include "framework/contracts/ab_tests.h"

namespace platform {

// Steers the in-app update check between a soft update and a forced one. The game registers it with the A/B
// test service's records, which fill it from the manifest; the check that would read it is never queued.
struct InAppUpdateAbTestData : framework::IAbTestData {
    bool isSoftUpdateEnabled = false;
    std::optional<std::string> forcedUpdateVersion;

    static void Describe(engine::Schema<InAppUpdateAbTestData>& schema);
};

}  // namespace platform
