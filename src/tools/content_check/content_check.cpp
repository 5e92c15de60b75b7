/*
 * Tries out the game's content by loading it, and gathers the faults as lines of text.
 * CheckContent runs the functions of one table in order, all writing to the same ContentReport.
 * Try turns an exception into a fault, so the run goes on past it. The order matters, because the
 * engine remembers which JSON files have been read, and the last check reports those that nothing
 * has asked for.
 */
#include "tools/content_check/content_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "dormant/sdk/sound/sound_config.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/rig_definition.h"
#include "engine/assets/localization_table.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "framework/assets/guid_mapper.h"
#include "framework/singletons.h"
#include "game/ads/rate_us_service.h"
#include "platform/advertising_identifier.h"
#include "platform/host_settings.h"
#include "platform/target_settings.h"
#include "sdk/ads/ad_simulation.h"
#include "sdk/ads/mediation.h"
#include "sdk/analytics/attribution.h"
#include "sdk/analytics/cloud_analytics.h"
#include "sdk/privacy/privacy_settings.h"
#include "tools/color_scheme_editor/color_schemes.h"
#include "tools/content_check/battlefield_check.h"
#include "tools/content_check/rewards_check.h"
#include "tools/content_check/settings_check.h"
#include "tools/content_check/ship_check.h"
#include "tools/content_check/sound_check.h"
#include "tools/content_check/weapon_check.h"
#include "tools/legacy_menu/camera_utils.h"
#include "tools/legacy_menu/dev_menu.h"
#include "tools/ua_color_scheme_editor/ua_color_schemes.h"

namespace tools {
namespace {

// CheckStrays passes over these files; the faults of the texts come from CheckTexts.
bool IsText(const std::string& path) {
    return path.starts_with("texts/");
}

// The faults arrive as a finished list, not as an exception, so there is no Try here.
void CheckTexts(ContentReport& report) {
    report.AddAll(engine::Localization().Faults());
}

void CheckEngineAssets(ContentReport& report) {
    report.LoadAll<engine::Font>("fonts");
    report.LoadAll<engine::Material>("materials");
    report.LoadAll<engine::AnimatorController>("animators");
    for (const std::string& path : engine::ListContent("art", ".svg")) {
        // Sprites are named by their path below the art folder: art/ui/star becomes ui/star.
        report.Try(path, [&] { engine::LoadAsset<engine::Sprite>(path.substr(path.find('/') + 1)); });
    }
    // From here on the results are dropped. Each call is made for its loading, so that an
    // exception becomes a fault and the file counts as read by the time CheckStrays runs.
    report.Try("settings/layers", [] { engine::Layer().Name(); });
    report.Try("settings/host", [] { platform::HostSettings::Get(); });
    report.Try("guids", [] { framework::GUIDMapper::Contains(""); });
    report.Try("settings/target_settings", [] { platform::TargetSettings::Instance(); });
    report.Try("settings/device_id_settings",
               [] { framework::ScriptableSingleton<platform::DeviceIdSettings>::Instance(); });
    report.Try("settings/nx_cloud_analytics_settings",
               [] { framework::ScriptableSingleton<sdk::analytics::NxCloudAnalyticsSettings>::Instance(); });
    report.Try("settings/nx_attribution_settings",
               [] { sdk::analytics::NxAttributionSettings::EventTokens(); });
    report.Try("settings/nx_privacy_settings", [] { sdk::privacy::NxPrivacySettings::AppId(); });
    report.Try("settings/nx_mediation_settings", [] { sdk::ads::NxMediationSettings::Instance(); });
    report.Try("settings/advertising_editor_settings",
               [] { sdk::ads::AdvertisingEditorSettings::Instance(); });
    report.Try("settings/rate_us_settings", [] { game::ads::RateUsSettings::Instance(); });
    report.Try("settings/sound_configs_holder",
               [] { framework::ScriptableSingleton<sdk::sound::SoundConfigsHolder>::Instance(); });
}

// A rig that others extend may leave its art to them, so it is checked through them.
void CheckRigs(ContentReport& report) {
    std::vector<std::string> rigs = engine::ListContent("rigs", ".json");
    // Goes over a copy, because the body erases from rigs. If B extends A and C extends B, only C
    // is left to load.
    for (const std::string& path : std::vector(rigs)) {
        // A file that cannot be read is recorded and stays in the list. The second loop meets it
        // again, and Add drops the second fault if its text is the same.
        report.Try(path, [&] { std::erase(rigs, engine::ContentJson(path).value("extends", "")); });
    }
    for (const std::string& path : rigs) {
        report.Try(path, [&] { engine::LoadAsset<engine::RigDefinition>(path); });
    }
}

// The developer menus' records, which only the developers' program loads.
void CheckDevMenuRecords(ContentReport& report) {
    report.Try(std::string(tools::ua_color_scheme_editor::ColorSchemeManager::Path),
               [] { tools::ua_color_scheme_editor::ColorSchemeManager::Instance(); });
    // An absent file is no fault here: Instance then logs a warning and starts with a blank
    // storage.
    report.Try(std::string(color_scheme_editor::ColorSchemeStorage::Path),
               [] { color_scheme_editor::ColorSchemeStorage::Instance(); });
    report.Try(std::string(legacy_menu::StaticCameraPresetsStorage::Path),
               [] { legacy_menu::StaticCameraPresetsStorage::Instance(); });
    report.Try("settings/dev_menu_settings", [] { legacy_menu::DevMenuSettings::Instance(); });
}

void CheckTemplates(ContentReport& report) {
    report.AddAll(engine::CheckTemplates());
}

// A record's file does not say what type it is, so it is checked by whatever loads it. One that nothing has
// loaded by now is unchecked, or of no use.
void CheckStrays(ContentReport& report) {
    for (const std::string& path : engine::ListContent("", ".json")) {
        // Try comes last, so only a file that nothing has read is parsed here. If that fails, the
        // parse fault is recorded and the stray message is left out.
        if (!IsText(path) && !engine::WasContentRead(path) &&
            report.Try(path, [&] { engine::ContentJson(path); })) {
            report.Add(fmt::format("{}.json: no template, record or check loads this file", path));
        }
    }
}

// The name is the subject for an exception that escapes the check itself.
struct Check {
    std::string_view name;
    void (*run)(ContentReport&);
};

// Records come before the templates, since a record may name templates or hold them in place.
// clang-format off
constexpr Check Checks[] = {
    {"texts", CheckTexts},
    {"engine assets", CheckEngineAssets},
    {"rigs", CheckRigs},
    {"sounds", CheckSounds},
    {"announcer", CheckAnnouncerIds},
    {"settings", CheckSettings},
    {"rewards", CheckRewards},
    {"development settings", CheckDevSettingsSwitch},
    {"developer menus", CheckDevMenuRecords},
    {"battlefields", CheckBattlefields},
    {"ships", CheckShips},
    {"weapons", CheckWeapons},
    {"artifacts", CheckArtifacts},
    {"templates", CheckTemplates},
    {"strays", CheckStrays},
};
// clang-format on

}  // namespace

// Several checks can meet the same broken asset, so equal lines are kept once, in the order they
// were first found.
void ContentReport::Add(std::string fault) {
    if (std::ranges::find(faults, fault) == faults.end()) {
        faults.push_back(std::move(fault));
    }
}

void ContentReport::AddAll(const std::vector<std::string>& found) {
    for (const std::string& fault : found) {
        Add(fault);
    }
}

// True means only that the check did not throw. Faults that it added itself, or that a Try inside
// it caught, do not change the result.
bool ContentReport::Try(std::string_view subject, const engine::Action<>& check) {
    try {
        check();
        return true;
    } catch (const std::exception& error) {
        const std::string_view message = error.what();
        // Avoids naming the subject twice. For the subject materials/hull, the message "bad
        // colour" becomes "materials/hull: bad colour", while a message that already starts with
        // materials/hull is kept as it is.
        Add(message.starts_with(subject) ? std::string(message) : fmt::format("{}: {}", subject, message));
        return false;
    }
}

std::vector<std::string> CheckContent() {
    ContentReport report;
    for (const Check& check : Checks) {
        // This outer Try catches what a check lets through, such as a load outside its own Try
        // calls. The rest of that check is lost, but the next one still runs.
        report.Try(check.name, [&] { check.run(report); });
    }
    return report.Faults();
}

}  // namespace tools
