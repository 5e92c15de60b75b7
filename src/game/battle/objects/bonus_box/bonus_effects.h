#pragma once

#include <string>

// What a supply box's effect looks like to the vehicle parts that accept it.
namespace game::objects {

// The ids of the two effects that a box hands to a vehicle.
struct BonusEffectIds {
    static constexpr auto HealBonus = "heal_bonus_effect";
    static constexpr auto DamageBonus = "damage_bonus_effect";
};

// An effect that a box hands to a vehicle. The multiplier is drawn anew at every read.
class IBonusEffectData {
public:
    virtual ~IBonusEffectData() = default;
    virtual std::string Id() const = 0;
    virtual float Multiplier() const = 0;
};

}  // namespace game::objects
