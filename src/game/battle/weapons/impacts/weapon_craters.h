#pragma once

#include <memory>

#include "game/battle/terrain/shapes.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/weapons/upgrade_data.h"
#include "game/battle/weapons/weapon_component.h"

namespace game::weapons {

// A crater shape whose radius is the weapon's cutout radius, from its settings.
template <class Shape>
class CutoutFromSettings : public Shape,
                           public IExternalSettingsReceiver,
                           public terrain::IUpgradeDataReceiver {
public:
    void Initialize() override { this->SetRadius(externalRadius); }
    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    // A weapon's upgrades do not change the radius.
    void SetUpgradeData(std::shared_ptr<const UpgradeData>) override {}

protected:
    float externalRadius = 0;  // World units.
};

extern template class CutoutFromSettings<terrain::BaseCircleIndent>;
extern template class CutoutFromSettings<terrain::CircleStamp>;

// The round indent of a weapon's crater.
class CircleIndentExternalSettings : public CutoutFromSettings<terrain::BaseCircleIndent> {};

// An elliptic crater: the weapon's radius, stretched.
class ScaledCircleIndentExternalSettings final : public CircleIndentExternalSettings {
public:
    static void Describe(engine::Schema<ScaledCircleIndentExternalSettings>& schema);

    void Initialize() override;

private:
    float horizontalScale = 1;
    float verticalScale = 1;
};

// The round stamp of a weapon's crater.
class CircleStampExternalSettings final : public CutoutFromSettings<terrain::CircleStamp> {};

}  // namespace game::weapons
