/*
 * Writes each analytics record as one line of JSON, first moving aside a file that has reached its
 * cap, and hands out an installation id for each service. Between records only the failure flag is
 * kept in memory; the ids live in the preferences, apart from the log.
 */
#include "host/analytics_log.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/assets/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/preference_store.h"

namespace host {

AnalyticsLog::AnalyticsLog(std::filesystem::path dataFolder, std::uintmax_t capBytes)
    : file(dataFolder / "analytics.jsonl"), oldFile(dataFolder / "analytics.old.jsonl"), capBytes(capBytes) {}

void AnalyticsLog::Record(const std::string& service, const std::string& kind, const engine::Json& fields) {
    engine::Json line{{"time", engine::Time().UtcNow().ToIso8601()}, {"service", service}, {"kind", kind}};
    for (const auto& [key, value] : fields.items()) {
        // A field named time, service or kind replaces the value set above.
        line[key] = value;
    }
    std::error_code error;
    // For a missing file file_size returns the largest value, which passes the comparison, so the
    // error check is what prevents a pointless rename.
    if (std::filesystem::file_size(file, error) >= capBytes && !error) {
        std::filesystem::rename(file, oldFile, error);
    }
    // Told once for a spell of failures, not at every record, which may come many times a second.
    const bool isWritten = engine::AppendFile(file, engine::PrintJson(line) + '\n');
    if (!isWritten && !isFailureTold) {
        engine::LogWarning("The analytics log could not be written: " + file.string());
    }
    isFailureTold = !isWritten;
}

std::string AnalyticsLog::InstallationId(const std::string& service) {
    const std::string key = "host_" + service + "_installation_id";
    std::string id = engine::Preferences().GetString(key);
    // An empty string counts as no id yet.
    if (id.empty()) {
        constexpr std::string_view Digits = "0123456789abcdef";
        for (int i = 0; i < 32; ++i) {
            id += Digits[static_cast<std::size_t>(engine::CosmeticRandom().Range(0, 16))];
        }
        engine::Preferences().SetString(key, id);
    }
    return id;
}

}  // namespace host
