/*
 * Keeps the installed backend in a slot of the engine's global storage and lends it out as a raw
 * pointer, null while empty.
 */
#include "sdk/analytics/analytics_backend.h"

#include "engine/core/global.h"

namespace sdk::analytics {
namespace {

struct InstalledBackend {
    std::shared_ptr<IAnalyticsBackend> backend;
};

}  // namespace

void InstallAnalyticsBackend(std::shared_ptr<IAnalyticsBackend> backend) {
    engine::Global<InstalledBackend>().backend = std::move(backend);
}

IAnalyticsBackend* AnalyticsBackend() {
    return engine::Global<InstalledBackend>().backend.get();
}

}  // namespace sdk::analytics
