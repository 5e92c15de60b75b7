#pragma once

#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/garage/power_service.h"

namespace game::meta {

// Health, damage and power from the settings documents and its multiplier; the service container owns it.
class PowerService final : public engine::Component,
                           public IPowerService,
                           public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IPowerService> InitQueue{600};

    static void Describe(engine::Schema<PowerService>& schema);

    int CalculatePower(int baseHealth, int tankLevel, const WeaponsDamage& weaponsDamage,
                       float armorMultiplier) const override;
    int CalculateHealth(int baseHealth, int tankLevel, const WeaponsDamage& weaponsDamage) const override;
    int CalculateDamage(const WeaponsDamage& weaponsDamage) const override;
    int CalculateDamage(int baseDamage, const WeaponEquipmentData& weapon) const override;
    int CalculateDamage(int baseDamage, const std::string& weaponId, int weaponLevel,
                        WeaponRarity weaponRarity) const override;

private:
    // Scales the power, the square root of effective health times damage, to the numbers that the garage
    // shows.
    float powerMultiplier = 2.371f;
};

}  // namespace game::meta
