#pragma once

#include <memory>

#include "game/battle/terrain/shapes.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/weapons/upgrade_data.h"
#include "game/battle/weapons/weapon_component.h"

namespace game::weapons {

// Takes its radius from the weapon's settings.
class CircleIndentExternalSettings : public terrain::BaseCircleIndent,
                                     public IExternalSettingsReceiver,
                                     public terrain::IUpgradeDataReceiver {
public:
    void Initialize() override { SetRadius(externalRadius); }
    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    // A weapon's upgrades do not change the radius.
    void SetUpgradeData(std::shared_ptr<const UpgradeData>) override {}

protected:
    float externalRadius = 0;
};

// An elliptic crater: the weapon's radius, stretched.
class ScaledCircleIndentExternalSettings final : public CircleIndentExternalSettings {
public:
    static void Describe(engine::Schema<ScaledCircleIndentExternalSettings>& schema);

    void Initialize() override;

private:
    float horizontalScale = 1;
    float verticalScale = 1;
};

class CircleStampExternalSettings final : public terrain::CircleStamp,
                                          public IExternalSettingsReceiver,
                                          public terrain::IUpgradeDataReceiver {
public:
    void Initialize() override { SetRadius(externalRadius); }
    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    // A weapon's upgrades do not change the radius.
    void SetUpgradeData(std::shared_ptr<const UpgradeData>) override {}

private:
    float externalRadius = 0;
};

}  // namespace game::weapons
