#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/battle/objects/bonus_box/bonus_effects.h"
#include "game/battle/vehicles/vehicle_contracts.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/content/configs/artifacts.h"
#include "game/enums.h"
#include "game/services/util/loggers.h"

namespace game::vehicles {

struct VehicleEvents;

// A vehicle's health and armour. Every change of health passes ProcessDamage and is announced as the
// vehicle's OnVehicleDamaged; a heal is a negative amount. Nothing clamps the health: dealers cut the damage
// to what is left, and a heal to what is missing. Amounts round to the nearest integer, a half to even.
class VehicleDamageReceiver final : public engine::Component,
                                    public weapons::IArmoredDamageReceiver,
                                    public content::IArtifactsApplier,
                                    public IDamageModifier {
public:
    static void Describe(engine::Schema<VehicleDamageReceiver>& schema);

    engine::Event<const weapons::DamageData&> OnDamaged;  // After each change of health.

    void Initialize(VehicleEvents& events, int maxHealthPoints, float armorMultiplier);
    // Once, right after Initialize. The health artifacts scale both amounts; the armour ones add up.
    void ApplyArtifacts(const std::vector<content::ArtifactData>& artifacts) override;
    void ApplyHealthArtifact(const content::ArtifactData& artifact);
    void ApplyArmorArtifact(const content::ArtifactData& artifact);

    // Through the modifier; announced only when it changed the health.
    void ApplyDamage(const weapons::DamageData& damageData) override;
    // Takes all that is left, and is announced even when that is nothing.
    void ApplyFatalDamage() override;
    // Up to the missing health, and announced even when that is nothing.
    void ApplyHeal(int healValue);
    // False, changing nothing, for a record that takes nothing.
    bool ProcessDamage(const weapons::DamageData& damageData);
    // A supply box's heal booster, as a share of the maximum; only the ids this hull accepts.
    void ActivateHealBooster(std::string_view boosterId, float multiplier);
    // How a supply box's effect reaches it; the multiplier is drawn for this hull alone.
    void ActivateBonusEffect(const objects::IBonusEffectData& settings, weapons::IShooter*) {
        ActivateHealBooster(settings.Id(), settings.Multiplier());
    }
    // A heal is spent at once, so there is nothing to take back.
    void DeactivateBooster(const objects::IBonusEffectData&) {}

    void SetDamageModifier(IDamageModifier& modifier) { damageModifier = &modifier; }
    void ResetDamageModifier() { damageModifier = this; }
    weapons::DamageData ModifyDamage(const weapons::DamageData& damageData) override { return damageData; }

    bool IsEmptyHealthPoints() const override { return currentHealthPoints < 1; }
    int CurrentHealthPoints() const override { return currentHealthPoints; }
    int MaxHealthPoints() const { return maxHealthPoints; }
    float ArmorMultiplier() const override { return armorMultiplier; }

    const std::vector<std::string>& HealthApplicableArtifactsIds() const {
        return healthApplicableArtifactsIds;
    }
    const std::vector<std::string>& ArmorApplicableArtifactsIds() const {
        return armorApplicableArtifactsIds;
    }

    // One line about the ship's health, and the blow when there is one, under --log.
    void LogMessage(ActorType actorType, const weapons::DamageData* damageData) const;

private:
    void Announce(const weapons::DamageData& damageData);

    // Wired in the template.
    std::vector<std::string> healthApplicableArtifactsIds;
    std::vector<std::string> armorApplicableArtifactsIds;
    std::vector<std::string> applicableHealBoosterIds;

    engine::Ref<VehicleEvents> vehicleEvents;
    IDamageModifier* damageModifier = this;
    float armorMultiplier = 0;
    int maxHealthPoints = 0;
    int currentHealthPoints = 0;
    services::ColoredLogger logger{engine::Color{0, 0, 1, 1}, "Ship_Info"};
};

}  // namespace game::vehicles
