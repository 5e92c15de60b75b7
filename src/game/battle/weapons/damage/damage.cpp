/*
 * Settles what a hit takes from a receiver and delivers it as a record. The dealer works out the
 * amounts first and a factory then adds the source, so the dealer needs no knowledge of who or
 * what dealt the hit.
 */
#include "game/battle/weapons/damage/damage.h"

#include <algorithm>

#include "engine/core/math.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/shot_data.h"

namespace game::weapons {

DamageData DamageData::From(std::string damageSourceId, engine::Ref<IShooter> shooter) {
    DamageData data;
    data.damageSourceId = std::move(damageSourceId);
    data.shooter = shooter;
    return data;
}

ShotDamageData::ShotDamageData(std::string damageSourceId, int clampedDamage, int fullDamage,
                               float distanceFraction, std::shared_ptr<const ShotData> shotData) {
    this->damageSourceId = std::move(damageSourceId);
    // Has to be read before shotData is moved from below, which leaves the parameter null.
    shooter = shotData->Shooter();
    this->clampedDamage = clampedDamage;
    this->fullDamage = fullDamage;
    this->distanceFraction = distanceFraction;
    this->shotData = std::move(shotData);
}

DamageData BasicDamageDataFactory::CreateDamageData(int clampedDamage, int fullDamage) const {
    DamageData data = DamageData::From(damageSourceId, shooter);
    data.clampedDamage = clampedDamage;
    data.fullDamage = fullDamage;
    return data;
}

DamageData ShotDamageDataFactory::CreateDamageData(int clampedDamage, int fullDamage) const {
    // Returned by value, this is sliced to its base, which loses nothing because the derived type
    // adds no fields.
    return ShotDamageData(damageSourceId, clampedDamage, fullDamage, distanceFraction, shotData);
}

void BasicDamageDealer::ApplyDamage(int fullDamage, IDamageReceiver& damageReceiver,
                                    const IDamageDataFactory& damageDataFactory) const {
    if (const auto* armored = dynamic_cast<const IArmoredDamageReceiver*>(&damageReceiver)) {
        // With a multiplier of 0.25, a hit of 40 loses 10 and goes on as 30.
        fullDamage -= engine::RoundToInt(armored->ArmorMultiplier() * static_cast<float>(fullDamage));
    }
    // With 30 coming in and 20 health left, this gives 20 while fullDamage stays 30. The inner max
    // keeps the upper bound from dropping below the lower one, which std::clamp does not allow.
    const int clampedDamage = std::clamp(fullDamage, 0, std::max(0, damageReceiver.CurrentHealthPoints()));
    if (clampedDamage < 1) {
        return;
    }
    const DamageData record = damageDataFactory.CreateDamageData(clampedDamage, fullDamage);
    HandleDamageData(record);
    damageReceiver.ApplyDamage(record);
}

}  // namespace game::weapons
