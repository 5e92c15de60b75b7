/*
 * Gives the engine's schema a name for each presentation setting and for the pairing of an actor
 * type with its settings.
 */
#include "game/battle/level/team/vehicle_presentation_settings.h"

#include "engine/scene/schema.h"

namespace game::level {

// The strings are the keys by which the schema knows the members, so renaming a member does not
// rename its key. A member without an entry here stays unknown to the schema.
void VehiclePresentationSettings::Describe(engine::Schema<VehiclePresentationSettings>& schema) {
    schema.Field("isControlsVisible", &VehiclePresentationSettings::isControlsVisible)
        .Field("isPerfectsVisible", &VehiclePresentationSettings::isPerfectsVisible)
        .Field("isAimTrajectoryVisible", &VehiclePresentationSettings::isAimTrajectoryVisible)
        .Field("isAimInfoVisible", &VehiclePresentationSettings::isAimInfoVisible)
        .Field("isAffectSoundEnabled", &VehiclePresentationSettings::isAffectSoundEnabled)
        .Field("isTapticsEnabled", &VehiclePresentationSettings::isTapticsEnabled)
        .Field("isAudioAnnouncersEnabled", &VehiclePresentationSettings::isAudioAnnouncersEnabled)
        .Field("hpBarColor", &VehiclePresentationSettings::hpBarColor)
        .Field("showTankHpBarsInLevelType", &VehiclePresentationSettings::showTankHpBarsInLevelType);
}

void VehiclePresentationSettingsByActorType::Describe(
    engine::Schema<VehiclePresentationSettingsByActorType>& schema) {
    // The settings are held through an asset, so their own fields are not listed here.
    schema.Field("actorType", &VehiclePresentationSettingsByActorType::actorType)
        .Field("presentationSettings", &VehiclePresentationSettingsByActorType::presentationSettings);
}

}  // namespace game::level
