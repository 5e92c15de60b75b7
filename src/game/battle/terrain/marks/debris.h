#pragma once

#include "engine/physics/collider.h"
#include "game/battle/arena/updater_registration.h"
#include "game/services/updater_service.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game::arena {
struct ColorScheme;
}  // namespace game::arena

namespace game::terrain {

// Something thrown out of the ground or out of a broken object. It is pooled; the DebrisManager makes it
// and takes it back when it raises `OnDestroy`, which it does at the latest on leaving the level.
class IDebris : public engine::Component {
public:
    // Which stone of the location a piece is, if any. Stones wear the colour scheme's stone sprite and are
    // thrown at a random angle, some with a puff of dust; a temporary one raises another where it vanishes.
    enum class StoneKind { None, Temporary, Persistent };

    engine::Event<IDebris&> OnDestroy;

    static void Describe(engine::Schema<IDebris>& schema);

    virtual void Initialize(const engine::Bounds& bounds, engine::Vec3 position, float angle);
    virtual void Deinitialize();
    virtual void Launch(engine::Vec2 velocity) = 0;
    virtual StoneKind Stone() const { return StoneKind::None; }
    // Other debris keep their own look.
    virtual void InitializeColorScheme(const arena::ColorScheme&) {}

protected:
    bool IsLive() const { return isLive; }
    void RequestDestroy();
    void CheckBounds(float deltaTime);
    void ShowStoneOf(const arena::ColorScheme& colorScheme);

    engine::Ref<engine::SpriteRenderer> sprite;

private:
    float boundsCheckInterval = 1;  // Seconds.

    engine::Bounds levelBounds;
    float boundsCheckTimer = 0;  // Seconds since the last check.
    bool isLive = false;
};

// A chip that flies until it hits anything. It has no rigid body, so a crater can throw dozens.
class TemporaryStone final : public IDebris, public services::IFixedUpdatable {
public:
    static void Describe(engine::Schema<TemporaryStone>& schema);

    StoneKind Stone() const override { return StoneKind::Temporary; }
    void InitializeColorScheme(const arena::ColorScheme& colorScheme) override { ShowStoneOf(colorScheme); }
    void Initialize(const engine::Bounds& bounds, engine::Vec3 position, float angle) override;
    void Deinitialize() override;
    void Launch(engine::Vec2 velocity) override { speed = velocity; }
    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    engine::Ref<engine::CircleCollider> stoneCollider;  // Only gives the size; keep it disabled.
    engine::ContactFilter contactFilter;
    engine::Vec2 gravity{0, -125};  // World units a second, each second.

    engine::Vec2 speed{0};  // World units a second.
    arena::UpdaterRegistration registration;
};

}  // namespace game::terrain
