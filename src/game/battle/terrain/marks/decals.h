#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/curve.h"
#include "engine/physics/collider.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/services/updater_service.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game::arena {
class ColorSchemeChangersController;
class LevelFlowEvents;
struct ColorScheme;
}  // namespace game::arena

namespace game::terrain {

// A mark on the ground. Decals are pooled, and only the DecalController makes them.
class BaseDecal : public engine::Component {
public:
    static void Describe(engine::Schema<BaseDecal>& schema);

    virtual void Initialize() = 0;
    virtual void Deinitialize();
    void ApplyColorScheme(const arena::ColorScheme& colorScheme);

    float FadeDuration() const { return fadeDuration; }
    bool IsFading() const { return isFading; }
    // A request made during a fade is dropped, and its callback with it.
    void FadeOut(engine::Action<> onCompleteCallback);
    virtual void FadeOutWithDelay(float delay, engine::Action<> onCompleteCallback) {}

    virtual bool EnableCleanupByNearbyDecals() const = 0;
    // The colliders that it still lies on under the filter, counting no further than 1.
    virtual int GetIntersectingObjectsCount(const engine::ContactFilter& contactFilter) const = 0;

protected:
    // Returns what shows a fade at a progress from 0 to 1.
    virtual engine::Action<float> BeginFade() = 0;

private:
    engine::Ref<arena::ColorSchemeChangersController> changersController;
    float fadeDuration = 1;  // Seconds.
    bool isFading = false;
};

// Cracks, soot or a stain, made of the sprites on and below its object.
class Decal : public BaseDecal {
public:
    static void Describe(engine::Schema<Decal>& schema);

    arena::AnchorType GetAnchorType() const { return anchorType; }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& SpriteRenderers() const {
        return spriteRenderers;
    }
    // Half the mean of its width and height when it was first asked, however it was turned.
    float Radius() const;
    // `originalBounds` scaled per axis and centred at the position.
    static engine::Bounds GetUnrotatedBounds(const engine::Bounds& originalBounds, engine::Vec3 position,
                                             engine::Vec3 scale);

    void Initialize() override;
    void FadeOutWithDelay(float delay, engine::Action<> onCompleteCallback) override;
    bool EnableCleanupByNearbyDecals() const override { return true; }
    int GetIntersectingObjectsCount(const engine::ContactFilter& contactFilter) const override;

private:
    void OnCreated() override;
    engine::Action<float> BeginFade() override;

    arena::AnchorType anchorType = arena::AnchorType::OverTerrain;

    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    std::vector<engine::Color> authoredColors;
    mutable std::optional<float> radius;
};

// The track of something that moves through the ground.
class LineDecal final : public BaseDecal, public services::IUpdatable {
public:
    // A new line's points, all at its start.
    static constexpr int DefaultPointsCount = 2;

    static void Describe(engine::Schema<LineDecal>& schema);

    void Initialize() override;
    void Deinitialize() override;
    void CustomUpdate(float deltaTime) override;
    bool EnableCleanupByNearbyDecals() const override { return false; }
    int GetIntersectingObjectsCount(const engine::ContactFilter& contactFilter) const override;

    void StartBuilding(engine::Ref<engine::SceneObject> target) { followed = target; }
    void StopBuilding() { followed = nullptr; }

private:
    void OnCreated() override;
    engine::Action<float> BeginFade() override;

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Asset<engine::Sprite> lineTexture;
    float newPointDistanceDelta = 100;  // The way travelled between two points of the line.

    engine::Gradient authoredColors;
    engine::Ref<engine::SceneObject> followed;
    engine::Vec2 lastTargetPosition{0};
    float distanceLeft = 0;  // Until the next point; world units, as is the way between two.
    arena::UpdaterRegistration registration;
};

// Lays the decals that the terrain's hub asks for, and keeps their number down: a new one fades its close
// neighbours, and each turn starts by fading those that lie on nothing and the oldest over the limit.
class DecalController final : public engine::Component {
public:
    // Decals come from the gameplay pool and go back to it.
    static constexpr bool UsePooling = true;

    static void Describe(engine::Schema<DecalController>& schema);

    void Initialize(arena::LevelFlowEvents& flowEvents, TerrainEvents& events,
                    std::shared_ptr<const arena::ColorScheme> scheme);
    void Deinitialize();

    // Oldest first, the fading ones included.
    const std::vector<engine::Ref<BaseDecal>>& ActiveDecals() const { return activeDecals; }

private:
    void PlaceDecal(const DecalData& data);
    void StartLine(const LineDecalStartData& data);
    void EndLine(const LineDecalEndData& data);
    // After each turn's start: the decals that touch nothing fade, then the oldest beyond the cap.
    void CleanUp();
    void CleanUpRedundantDecals();
    void CleanUpExcessiveDecals();
    // Older decals near a new one fade, unless they opt out (line decals do).
    void CleanUpNearbyDecals(const BaseDecal& newDecal);
    void DestroyAllDecals();
    // The decal fades, and is destroyed once it has.
    void FadeOutDecal(BaseDecal& target);
    void FadeOutDecalWithDelay(BaseDecal& target, float delay);

    template <class T>
    T& CreateDecal(const engine::Template<T>& decalTemplate, engine::Vec3 position);
    void DestroyDecal(BaseDecal& target);
    engine::Action<> DestroyerOf(BaseDecal& target);

    int maxDecalsCount = 30;
    engine::ContactFilter contactFilter;     // What a decal must touch to stay.
    float nearbyDecalsCleanUpThreshold = 5;  // World units from a new decal to the neighbours it fades.

    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<TerrainEvents> terrainEvents;
    // The level's colour scheme asset, shared with the asset store.
    std::shared_ptr<const arena::ColorScheme> colorScheme;
    std::vector<engine::Ref<BaseDecal>> activeDecals;
    std::map<int, engine::Ref<LineDecal>> activeLineDecals;  // Those still being drawn, by the sender's id.
};

}  // namespace game::terrain
