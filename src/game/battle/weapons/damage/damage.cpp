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

DamageData DamageData::FromShot(std::shared_ptr<const ShotData> shot, float distanceFraction) {
    DamageData data;
    data.damageSourceId = shot->WeaponId();
    data.shooter = shot->Shooter();
    data.shotData = std::move(shot);
    data.distanceFraction = distanceFraction;
    return data;
}

void BasicDamageDealer::ApplyDamage(int fullDamage, IDamageReceiver& damageReceiver,
                                    DamageData source) const {
    if (const auto* armored = dynamic_cast<const IArmoredDamageReceiver*>(&damageReceiver)) {
        fullDamage -= engine::RoundToInt(armored->ArmorMultiplier() * static_cast<float>(fullDamage));
    }
    const int clampedDamage = std::clamp(fullDamage, 0, std::max(0, damageReceiver.CurrentHealthPoints()));
    if (clampedDamage < 1) {
        return;
    }
    source.clampedDamage = clampedDamage;
    source.fullDamage = fullDamage;
    HandleDamageData(source);
    damageReceiver.ApplyDamage(source);
}

}  // namespace game::weapons
