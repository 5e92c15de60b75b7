/*
 * Holds the developer overrides in one global object that lasts for the session. Friendly fire
 * goes through the stored preferences instead, so its setting doesn't live in that object.
 */
#include "game/overrides/override_dev_content_properties.h"

#include "engine/core/describe.h"
#include "engine/core/global.h"
#include "framework/custom_player_prefs.h"

namespace game::overrides {

void EmulatorEquipment::Describe(engine::Schema<EmulatorEquipment>& schema) {
    schema.Field("WeaponsIds", &EmulatorEquipment::weaponsIds)
        .Field("ArtifactsIds", &EmulatorEquipment::artifactsIds)
        .Field("SkinId", &EmulatorEquipment::skinId);
}

void WatchedSwitch::Set(bool value) {
    // Assigned before the event is raised: the event carries no value, so listeners have to read
    // IsOn() to learn the new state.
    on = value;
    OnStateChanged.Raise();
}

namespace {

// Where the weapon preferences keep the switch.
constexpr auto FriendlyFireKey = "weapons_enable_friendly_fire";

}  // namespace

bool OverrideDevContentProperties::IsFriendlyFireEnabled() {
    return framework::CustomPlayerPrefs::GetBool(FriendlyFireKey);
}

void OverrideDevContentProperties::SetFriendlyFireEnabled(bool enabled) {
    framework::CustomPlayerPrefs::SetBool(FriendlyFireKey, enabled);
}

OverrideDevContentProperties& DevOverrides() {
    return engine::Global<OverrideDevContentProperties>();
}

}  // namespace game::overrides
