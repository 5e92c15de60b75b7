#include "game/battle/weapons/impacts/weapon_craters.h"

#include "engine/scene/schema.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {

void CircleIndentExternalSettings::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    externalRadius = settings.CutoutRadius();
}

void ScaledCircleIndentExternalSettings::Describe(
    engine::Schema<ScaledCircleIndentExternalSettings>& schema) {
    schema.Field("horizontalScale", &ScaledCircleIndentExternalSettings::horizontalScale)
        .Field("verticalScale", &ScaledCircleIndentExternalSettings::verticalScale);
}

void ScaledCircleIndentExternalSettings::Initialize() {
    SetRadius(externalRadius);
    SetScale(horizontalScale, verticalScale);
}

void CircleStampExternalSettings::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    externalRadius = settings.CutoutRadius();
}

}  // namespace game::weapons
