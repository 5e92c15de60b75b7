// Stored preference values, as a damaged or hand-edited save could hold them, read by the typed getters with
// the types that the game stores: an integer, a float or a text under a key, read back as one kind.
// A getter gives its fallback for a value of another type, GetDateTime throws engine::FormatException and
// GetObjectValue engine::JsonError for what cannot be read; the content server's stored versions and
// manifests fail with ExternalSettingsException. Nothing else may escape.

#include <cstring>
#include <map>

#include "engine/core/text.h"
#include "framework/custom_player_prefs.h"
#include "fuzz/fuzz_engine.h"
#include "game/content/remote/remote_protocol.h"
#include "game/content/settings/settings_container.h"
#include "game/content/settings/store_settings.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/timers/timer.h"
#include "game/services/util/loggers.h"

namespace {

using Prefs = framework::CustomPlayerPrefs;
constexpr auto Key = "fuzzed";

class QuietLogger final : public game::services::ICustomLogger {
public:
    void Log(std::string_view) const override {}
    void LogWarning(std::string_view) const override {}
};

template <class T>
void ReadObject() {
    Prefs::GetObjectValue<T>(Key);
}

void ReadRemoteLoading() {
    const game::content::RemoteLoadingServicePrefs prefs;
    const QuietLogger logger;
    Prefs::SetString(game::content::RemoteLoadingServicePrefs::VersionsPrefsKey(), Prefs::GetString(Key));
    Prefs::SetString(game::content::RemoteLoadingServicePrefs::ManifestsPrefsKey(), Prefs::GetString(Key));
    try {
        prefs.ReadVersions(logger).GetBundleVersion("1.0.0", "common");
    } catch (const game::content::ExternalSettingsException&) {
    } catch (const game::content::RemoteLoadingException&) {
    }
    try {
        prefs.ReadManifest("common", logger).Crc();
    } catch (const game::content::ExternalSettingsException&) {
    } catch (const game::content::RemoteLoadingException&) {
    }
}

using Reader = void (*)();
constexpr Reader Readers[] = {
    [] { Prefs::GetBool(Key, true); },
    [] { Prefs::GetInt(Key, 7); },
    [] { Prefs::GetFloat(Key, 0.5F); },
    [] { Prefs::GetString(Key, "fallback"); },
    [] { Prefs::GetDouble(Key, 0.25); },
    [] { Prefs::GetDateTime(Key); },
    [] { Prefs::GetEnumValue<game::GameMode>(Key); },
    ReadObject<std::vector<std::string>>,
    ReadObject<std::map<std::string, std::vector<std::string>, std::less<>>>,
    ReadObject<std::optional<game::meta::TimerData>>,
    ReadObject<std::vector<game::meta::WeaponEquipmentData>>,
    ReadObject<std::vector<game::meta::ArtifactEquipmentData>>,
    ReadObject<std::vector<game::meta::SkinEquipmentData>>,
    ReadObject<std::optional<game::meta::SkinEquipmentData>>,
    ReadObject<std::map<std::string, game::meta::TankBattleData, std::less<>>>,
    ReadObject<game::meta::UnlockTankModeData>,
    ReadObject<game::meta::RandomInsanityTankBattleData>,
    ReadObject<std::map<std::string, int, std::less<>>>,
    ReadObject<std::optional<std::vector<game::content::DailyStoreSettings>>>,
    ReadRemoteLoading,
};

}  // namespace

// The first byte says the stored type, the second the reader; the rest is the value: an integer's or a
// float's four bytes, or the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view value = fuzz::Begin(data + 2, size - 2);
    const auto bits = [&]<class T>(T number) {
        std::memcpy(&number, value.data(), std::min(sizeof number, value.size()));
        return number;
    };
    switch (data[0] % 3) {
        case 0:
            Prefs::SetInt(Key, bits(0));
            break;
        case 1:
            Prefs::SetFloat(Key, bits(0.0F));
            break;
        default:
            Prefs::SetString(Key, value);
            break;
    }
    try {
        Readers[data[1] % std::size(Readers)]();
    } catch (const engine::JsonError&) {
    } catch (const engine::FormatException&) {
    }
    return 0;
}
