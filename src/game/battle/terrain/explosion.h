#pragma once

#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"

namespace game::media {
class ParticleSystemWrapper;
}  // namespace game::media

namespace game::weapons {
struct UpgradeData;
}

namespace game::terrain {

class BaseIndent;
class BaseStamp;
class CircleStamp;
class Decal;
class TerrainController;
class TerrainEvents;

// What a blast carries to the ground it digs.
struct ExplosionData {
    std::shared_ptr<const weapons::UpgradeData> upgradeData;  // Of the weapon, if it was one.
};

// What a blast does to the ground: its indent reshapes the surface line and its stamp cuts the chunks.
// Whoever carries one calls `Initialize`, then `TerrainEvents::CreateExplosion`, and later
// `TerrainEvents::ExcludeExplosion`.
class Explosion : public engine::Component {
public:
    engine::Event<engine::Vec2> OnExploded;

    // "indent" and "stamp" default to the first found on the object or below it.
    static void Describe(engine::Schema<Explosion>& schema);

    void Initialize(ExplosionData explosionData, engine::Action<> onDestroy = {});
    void Deinitialize();
    const std::optional<ExplosionData>& Data() const { return data; }

    virtual void Explode(TerrainController& terrain);
    void PrepareToDestroy();

private:
    void OnCreated() override;

    engine::Ref<BaseIndent> indent;
    engine::Ref<BaseStamp> stamp;
    bool raise = false;  // A mound in place of a crater.

    std::optional<ExplosionData> data;
    engine::Action<> onDestroyCallback;
};

// Also leaves a decal, turned at random.
class DecalledExplosion final : public Explosion {
public:
    static void Describe(engine::Schema<DecalledExplosion>& schema);

    void Explode(TerrainController& terrain) override;

private:
    engine::Template<Decal> decalTemplate;
};

// Plays an effect where it stands when a template's event calls "Spawn".
class ExplosionVfxSpawner final : public engine::Component {
public:
    static void Describe(engine::Schema<ExplosionVfxSpawner>& schema);

    void Spawn();

private:
    engine::Template<media::ParticleSystemWrapper> vfxTemplate;
    arena::AnchorType anchorType = arena::AnchorType::OverTerrain;
};

// Makes a stamp of a given radius under itself when a template asks, and keeps only the latest: the one
// before goes back to the gameplay pool, as the latest does when the spawner is destroyed.
class StampSpawner final : public engine::Component {
public:
    static void Describe(engine::Schema<StampSpawner>& schema);

    // The stamp's cut is 2 * radius across; `radius` is in world units.
    void SpawnStamp(float radius);
    CircleStamp* Stamp() const { return stamp.Get(); }

protected:
    void OnDestroyed() override;

private:
    engine::Template<CircleStamp> stampTemplate;
    engine::Ref<CircleStamp> stamp;
};

// Sets off, on its terrain, the explosions that the hub announces.
class IndentController final : public engine::Component {
public:
    void Initialize(TerrainController& terrainController, TerrainEvents& events);
    void Deinitialize();

    void ActivateExplosion(Explosion& explosion);
    void DestroyExplosion(Explosion& explosion);

private:
    engine::Ref<TerrainController> terrain;
    engine::Ref<TerrainEvents> terrainEvents;
};

}  // namespace game::terrain
