#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/storage/preference_key.h"
#include "sdk/analytics/analytics_backend.h"

namespace host {

// Stands in for the outside analytics and attribution services: every record becomes one JSON line of
// `analytics.jsonl` in the data folder. Past the cap the file is moved to `analytics.old.jsonl`, replacing
// the older one, so the two never hold more than twice the cap.
class AnalyticsLog final : public sdk::analytics::IAnalyticsBackend {
public:
    static constexpr std::uintmax_t DefaultCapBytes = 2 * 1024 * 1024;

    explicit AnalyticsLog(std::filesystem::path dataFolder, std::uintmax_t capBytes = DefaultCapBytes);

    void Record(const std::string& service, const std::string& kind, const engine::Json& fields) override;
    // Random, made once for each service and kept with the preferences.
    std::string InstallationId(const std::string& service) override;
    // Under "host_SERVICE_installation_id".
    static constexpr engine::PreferenceKey InstallationIdKey = engine::StoredText("host").PerId();

    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    std::filesystem::path oldFile;
    std::uintmax_t capBytes;
    bool isFailureTold = false;
};

}  // namespace host
