/*
 * Gives crater shapes the cutout radius from the weapon's settings; SetExternalSettings must run
 * before Initialize, which would otherwise apply a radius of 0.
 */
#include "game/battle/weapons/impacts/weapon_craters.h"

#include "engine/scene/schema.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {

template <class Shape>
void CutoutFromSettings<Shape>::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    externalRadius = settings.CutoutRadius();
}

// The member's body is visible only here, so another Shape needs its own instantiation beside
// these.
template class CutoutFromSettings<terrain::BaseCircleIndent>;
template class CutoutFromSettings<terrain::CircleStamp>;

void ScaledCircleIndentExternalSettings::Describe(
    engine::Schema<ScaledCircleIndentExternalSettings>& schema) {
    schema.Field("horizontalScale", &ScaledCircleIndentExternalSettings::horizontalScale)
        .Field("verticalScale", &ScaledCircleIndentExternalSettings::verticalScale);
}

void ScaledCircleIndentExternalSettings::Initialize() {
    SetRadius(externalRadius);
    SetScale(horizontalScale, verticalScale);
}

}  // namespace game::weapons
