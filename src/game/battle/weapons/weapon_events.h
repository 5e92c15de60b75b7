#pragma once

#include <memory>

#include "engine/core/event.h"

namespace game::weapons {

class ShotData;
class Weapon;

// The hub through which weapon objects reach the weapons manager. The level owns it.
class WeaponEvents final : public engine::Owner {
public:
    engine::Event<const std::shared_ptr<ShotData>&> OnCreateWeaponRequested;
    engine::Event<Weapon&> OnExcludeFromShotRequested;

    // The object of the shot's current iteration is created and launched inside the call.
    void RequestWeaponCreation(const std::shared_ptr<ShotData>& shot) { OnCreateWeaponRequested.Raise(shot); }
    void RequestWeaponExclusionFromShot(Weapon& weapon) { OnExcludeFromShotRequested.Raise(weapon); }
};

}  // namespace game::weapons
