#pragma once

#include <memory>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game::weapons {
struct UpgradeData;
}

namespace game::terrain {

class StampController;
class TerrainController;

// A crater or a cut that an explosion hands the upgrade of the weapon that made it.
class IUpgradeDataReceiver {
public:
    virtual ~IUpgradeDataReceiver() = default;
    virtual void SetUpgradeData(std::shared_ptr<const weapons::UpgradeData> data) = 0;
};

// The shape of a crater in the surface line. An explosion hands it the terrain and calls `Interact`.
class BaseIndent : public engine::Component {
public:
    TerrainController* Terrain() const { return terrain.Get(); }
    void SetTerrain(TerrainController& value) { terrain = &value; }

    virtual void Initialize() = 0;
    void Interact(bool raise) { ChangeTerrainByShape(raise); }
    // Moves every sample inside the shape onto its edge and announces the change.
    void ChangeTerrainByShape(bool raise);

    virtual bool ContainsPoint(engine::Vec2 point, bool raise) const = 0;
    virtual engine::Vec2 ChangeVerticalPosition(engine::Vec2 point, bool raise) const = 0;

private:
    engine::Ref<TerrainController> terrain;
};

// An ellipse centred on the indent's object: a crater takes the column above its lower half, a mound the
// column below its upper half.
class BaseCircleIndent : public BaseIndent {
public:
    float Radius() const { return radius; }
    // A negative radius becomes 0, which moves nothing.
    void SetRadius(float value) { radius = std::max(value, 0.f); }
    void SetScale(float x, float y);

    bool ContainsPoint(engine::Vec2 point, bool raise) const override;
    engine::Vec2 ChangeVerticalPosition(engine::Vec2 point, bool raise) const override;

private:
    float radius = 0;  // World units.
    float scaleX = 1;
    float scaleY = 1;
};

// A circle indent whose radius its template sets.
class CircleIndentInternalSettings final : public BaseCircleIndent {
public:
    static void Describe(engine::Schema<CircleIndentInternalSettings>& schema);

    void Initialize() override { SetRadius(cutoutRadius); }

private:
    float cutoutRadius = 0;  // World units.
};

// The shape that an explosion cuts out of the chunks.
class BaseStamp : public engine::Component {
public:
    void SetStampController(StampController& controller) { stampController = &controller; }

    virtual void Initialize() = 0;
    void Interact() { StampByShape(); }
    virtual void StampByShape() = 0;

protected:
    engine::Ref<StampController> stampController;
};

// A disc of the radius, whatever the scale.
class CircleStamp : public BaseStamp {
public:
    static void Describe(engine::Schema<CircleStamp>& schema);

    float Radius() const { return radius; }
    void SetRadius(float value) { radius = std::max(value, 0.f); }
    void SetScale(float x, float y);
    void SetLayerMask(engine::LayerMask mask) { layerMask = mask; }
    void StampByShape() override;

    // Maps the unit square of the shape onto a rectangle of that size centred on the position.
    static engine::Affine CalculateMatrix(engine::Vec2 position, engine::Vec2 size, float angle);

private:
    float radius = 0;  // World units.
    // Checked and kept by SetScale; the cut is a disc of the radius all the same.
    float scaleX = 1;
    float scaleY = 1;
    engine::LayerMask layerMask = engine::LayerMask::Everything();
};

// A circle stamp whose radius its template sets.
class CircleStampInternalSettings final : public CircleStamp {
public:
    static void Describe(engine::Schema<CircleStampInternalSettings>& schema);

    void Initialize() override { SetRadius(cutoutRadius); }

private:
    float cutoutRadius = 0;  // World units.
};

// Cuts every destructible ground of the chosen layers. The shape is a disc in the unit square, which a
// stamp's matrix places in the world.
class StampController final : public engine::Component {
public:
    void StampByShape(const engine::Affine& matrix, engine::LayerMask layerMask);
};

}  // namespace game::terrain
