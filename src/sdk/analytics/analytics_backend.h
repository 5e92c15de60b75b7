#pragma once

#include <memory>
#include <string>

#include "engine/core/json.h"

namespace sdk::analytics {

// The outside analytics, crash-report and attribution services, as this machine answers them. Nothing the
// bridges hand over leaves the machine unless the installed backend sends it.
class IAnalyticsBackend {
public:
    virtual ~IAnalyticsBackend() = default;
    // One thing told to one service ("cloud", "attribution"): an event, a property, a consent.
    virtual void Record(const std::string& service, const std::string& kind, const engine::Json& fields) = 0;
    // The service's own lasting identifier of this installation.
    virtual std::string InstallationId(const std::string& service) = 0;
};

// Null removes it; without a backend, what the bridges hand over is dropped.
void InstallAnalyticsBackend(std::shared_ptr<IAnalyticsBackend> backend);
IAnalyticsBackend* AnalyticsBackend();

}  // namespace sdk::analytics
