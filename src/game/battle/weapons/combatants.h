#pragma once

#include "engine/core/math.h"
#include "game/enums.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game::terrain {
class ITerrainMotion;
}

namespace game::vehicles {
class BaseWeaponsInventory;
}

// What a shot expects of the things that fire it and the things it meets. Components implement these; a
// weapon finds them through the collision reporter of the collider that it touched.
namespace game::weapons {

// Whoever fires: a vehicle, a mine, a barrel.
class IShooter {
public:
    virtual ~IShooter() = default;

    virtual ActorType GetActorType() const = 0;
    virtual engine::SceneObject& SceneTransform() const = 0;
    // Either may be null.
    virtual engine::Collider* GetCollider() const = 0;
    virtual terrain::ITerrainMotion* Motion() const = 0;
    virtual void PlayShootAnimation() = 0;
};

class ITeamMember {
public:
    virtual ~ITeamMember() = default;

    virtual int TeamId() const = 0;
    // Its place in the column.
    virtual int OrderInTeam() const = 0;
};

class IPushReceiver {
public:
    virtual ~IPushReceiver() = default;

    // Away from the hit point. The fraction is 1 at the centre of a blast and 0 at its rim.
    virtual void RequestPush(float pushForce, engine::Vec2 hitPoint, float pushForceFraction) = 0;
};

class IWeaponInventoryHolder {
public:
    virtual ~IWeaponInventoryHolder() = default;

    virtual bool CanReceiveWeapons() const = 0;
    virtual vehicles::BaseWeaponsInventory& WeaponsInventory() const = 0;
};

// Marks what can pick up a supply box.
class IBoxPicker {
public:
    virtual ~IBoxPicker() = default;
};

// Marks what sets off mines.
class IMineTrigger {
public:
    virtual ~IMineTrigger() = default;
};

// What an animal asks of whatever hits it.
class IAnimalInteractable {
public:
    virtual ~IAnimalInteractable() = default;

    virtual bool CanHarmAnimal() const = 0;
};

}  // namespace game::weapons
