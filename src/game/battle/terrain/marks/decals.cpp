/*
 * Places marks on the terrain and removes them when they are no longer wanted. DecalController
 * creates decals on terrain events and holds them in `activeDecals`, oldest first. Removal mostly
 * goes through a fade whose completion callback takes the decal off the list, deinitializes it and
 * hands it to ObjectCreator. At the start of a turn, decals that touch nothing and those beyond
 * the limit begin to fade. Because objects can be pooled, Initialize must undo what an earlier
 * fade did to the colours.
 */
#include "game/battle/terrain/marks/decals.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/services/object_creator.h"

namespace game::terrain {

void BaseDecal::Describe(engine::Schema<BaseDecal>& schema) {
    schema.Field("changersController", &BaseDecal::changersController)
        .Field("fadeDuration", &BaseDecal::fadeDuration);
}

// Fades and delayed calls carry this object as their id, so this stops both. Without it a fade
// from an earlier use could run on a reused decal.
void BaseDecal::Deinitialize() {
    engine::KillTweens(this);
    isFading = false;
}

void BaseDecal::ApplyColorScheme(const arena::ColorScheme& colorScheme) {
    if (changersController) {
        changersController->ApplyColorScheme(colorScheme);
    }
}

// While a fade runs, a second call is ignored and its callback dropped. BeginFade is called at
// once, so the fade starts from the colours of this moment.
void BaseDecal::FadeOut(engine::Action<> onCompleteCallback) {
    if (isFading) {
        return;
    }
    isFading = true;
    engine::TweenProgress(this, fadeDuration, BeginFade())
        .SetId(this)
        .OnComplete([this, callback = std::move(onCompleteCallback)] {
            // The flag is cleared first and the callback comes last, because the callback may
            // destroy the decal or return it to the pool.
            isFading = false;
            if (callback) {
                callback();
            }
        });
}

void Decal::Describe(engine::Schema<Decal>& schema) {
    schema.Base<BaseDecal>().Field("anchorType", &Decal::anchorType);
}

// Records the colours before any fade can change them. The two lists share their indices, so they
// must grow together.
void Decal::OnCreated() {
    for (engine::SpriteRenderer* sprite :
         Object().GetComponentsInChildren<engine::SpriteRenderer>(engine::Inactive::Include)) {
        spriteRenderers.emplace_back(sprite);
        authoredColors.push_back(sprite->GetColor());
    }
}

void Decal::Initialize() {
    for (std::size_t i = 0; i < spriteRenderers.size(); ++i) {
        spriteRenderers[i]->SetColor(authoredColors[i]);
    }
}

// Averages half the width and half the height of the box round the sprites, so 4 by 2 gives (4 +
// 2) / 4 = 1.5. Rotation is ignored, and mirrored sprites count by the absolute value of their
// scale. The result is kept from the first call, so later changes in size have no effect; a decal
// without sprites gets 0.
float Decal::Radius() const {
    if (!radius) {
        engine::Extent extent;
        for (const engine::Ref<engine::SpriteRenderer>& sprite : spriteRenderers) {
            const engine::Bounds bounds = GetUnrotatedBounds(
                {engine::Vec3(0), engine::Vec3(sprite->Size(), 0)}, sprite->Object().Position(),
                engine::Vec3(glm::abs(sprite->Object().Scale()), 1));
            extent.Include(engine::Vec2(bounds.Min()));
            extent.Include(engine::Vec2(bounds.Max()));
        }
        radius = extent.IsEmpty() ? 0.f : ((extent.max.x - extent.min.x) + (extent.max.y - extent.min.y)) / 4;
    }
    return *radius;
}

// `isFading` stays false during the wait, so another fade may start first; if that one is still
// running when the delay ends, the delayed call does nothing.
void Decal::FadeOutWithDelay(float delay, engine::Action<> onCompleteCallback) {
    engine::DelayedCall(this, delay, [this, callback = std::move(onCompleteCallback)]() mutable {
        FadeOut(std::move(callback));
    }).SetId(this);
}

engine::Bounds Decal::GetUnrotatedBounds(const engine::Bounds& originalBounds, engine::Vec3 position,
                                         engine::Vec3 scale) {
    return {position, originalBounds.size * scale};
}

// Gives 1 or 0 rather than a real count, which is enough for a caller that compares it with 0.
int Decal::GetIntersectingObjectsCount(const engine::ContactFilter& contactFilter) const {
    return engine::GetPhysics().AnyOverlapCircle(Object().Position2(), Radius(), contactFilter) ? 1 : 0;
}

// The starting alphas are captured so that progress scales the original value: 0.8 at a progress
// of 0.25 becomes 0.6. Scaling the current alpha instead would compound from step to step.
engine::Action<float> Decal::BeginFade() {
    std::vector<float> startAlphas;
    for (const engine::Ref<engine::SpriteRenderer>& sprite : spriteRenderers) {
        startAlphas.push_back(sprite->Alpha());
    }
    return [this, startAlphas = std::move(startAlphas)](float progress) {
        for (std::size_t i = 0; i < spriteRenderers.size(); ++i) {
            if (spriteRenderers[i]) {
                spriteRenderers[i]->SetAlpha(startAlphas[i] * (1 - progress));
            }
        }
    };
}

void LineDecal::Describe(engine::Schema<LineDecal>& schema) {
    schema.Base<BaseDecal>()
        .Field("lineRenderer", &LineDecal::lineRenderer)
        .Field("lineTexture", &LineDecal::lineTexture)
        .Field("newPointDistanceDelta", &LineDecal::newPointDistanceDelta);
}

void LineDecal::OnCreated() {
    authoredColors = lineRenderer->ColorGradient();
}

void LineDecal::Initialize() {
    const engine::Vec2 start = Object().Position2();
    lineRenderer->SetColorGradient(authoredColors);
    lineRenderer->SetSprite(lineTexture);
    lineRenderer->SetUseWorldSpace(true);
    // The points all lie on the start, so the line has no length until the followed object moves.
    lineRenderer->SetPositions(std::vector<engine::Vec2>(DefaultPointsCount, start));
    lastTargetPosition = start;
    distanceLeft = newPointDistanceDelta;
    registration.Register(*this);
}

void LineDecal::Deinitialize() {
    StopBuilding();
    BaseDecal::Deinitialize();
    registration.Unregister(*this);
}

// The last point follows the target, and a new one is added once the distance is used up. With a
// spacing of 1 and 0.4 moved per update, 1 falls to 0.6, 0.2 and -0.2, and the fourth update adds
// a point. That update leaves `lastTargetPosition` alone, so its movement is counted in the next
// one.
void LineDecal::CustomUpdate(float) {
    if (!followed) {
        return;
    }
    const engine::Vec2 target = followed->Position2();
    if (distanceLeft > 0) {
        distanceLeft -= engine::Distance(lastTargetPosition, target);
        lastTargetPosition = target;
    } else {
        distanceLeft = newPointDistanceDelta;
        lineRenderer->SetPositionCount(lineRenderer->PositionCount() + 1);
    }
    // Runs in both cases, so a point just added gets its position at once while the one before it
    // stays where it was.
    lineRenderer->SetPosition(lineRenderer->PositionCount() - 1, target);
}

int LineDecal::GetIntersectingObjectsCount(const engine::ContactFilter& contactFilter) const {
    engine::Physics& physics = engine::GetPhysics();
    if (lineRenderer->PositionCount() < DefaultPointsCount) {
        return physics.AnyOverlapCircle(Object().Position2(), 0, contactFilter) ? 1 : 0;
    }
    const engine::Vec2 first = lineRenderer->GetPosition(0);
    const engine::Vec2 last = lineRenderer->GetPosition(lineRenderer->PositionCount() - 1);
    // The box is upright and spans the two ends: from (2, 1) to (6, 4) it is centred on (4, 2.5)
    // and measures 4 by 3. Bends that leave this box are not tested.
    return physics.AnyOverlap(engine::Shape::Box((first + last) / 2.f, glm::abs(last - first), 0),
                              contactFilter)
               ? 1
               : 0;
}

engine::Action<float> LineDecal::BeginFade() {
    const engine::Color start = lineRenderer->StartColor();
    const engine::Color end = lineRenderer->EndColor();
    // Both ends fade towards the start's colour, so a two-toned track evens out as it goes.
    return [this, start, end](float progress) {
        lineRenderer->SetStartColor(engine::Lerp(start, start.WithAlpha(0), progress));
        lineRenderer->SetEndColor(engine::Lerp(end, start.WithAlpha(0), progress));
    };
}

void DecalController::Describe(engine::Schema<DecalController>& schema) {
    schema.Field("maxDecalsCount", &DecalController::maxDecalsCount)
        .Field("contactFilter", &DecalController::contactFilter)
        .Field("nearbyDecalsCleanUpThreshold", &DecalController::nearbyDecalsCleanUpThreshold);
}

void DecalController::Initialize(arena::LevelFlowEvents& flowEvents, TerrainEvents& events,
                                 std::shared_ptr<const arena::ColorScheme> scheme) {
    levelFlowEvents = &flowEvents;
    terrainEvents = &events;
    colorScheme = std::move(scheme);
    activeDecals.clear();
    activeLineDecals.clear();
    events.OnDecalCreated.Add(this, &DecalController::PlaceDecal);
    events.OnLineDecalStarted.Add(this, &DecalController::StartLine);
    events.OnLineDecalEnded.Add(this, &DecalController::EndLine);
    flowEvents.OnTurnStarted.Add(this, [this](level::Team&) { CleanUp(); });
}

// The events are dropped before the decals, so none can be added while the list is being emptied.
// The null checks allow a call without an earlier Initialize.
void DecalController::Deinitialize() {
    if (terrainEvents) {
        terrainEvents->OnDecalCreated.RemoveAll(this);
        terrainEvents->OnLineDecalStarted.RemoveAll(this);
        terrainEvents->OnLineDecalEnded.RemoveAll(this);
    }
    if (levelFlowEvents) {
        levelFlowEvents->OnTurnStarted.RemoveAll(this);
    }
    DestroyAllDecals();
    engine::KillTweens(this);
}

void DecalController::DestroyAllDecals() {
    // The list is emptied before the loop, because DestroyDecal erases from `activeDecals` and
    // would otherwise invalidate the iteration.
    for (const engine::Ref<BaseDecal>& decal : std::exchange(activeDecals, {})) {
        if (decal) {
            DestroyDecal(*decal);
        }
    }
    activeLineDecals.clear();
}

// The decal stays in `activeDecals` until its fade completes, so it still counts towards the
// limit.
void DecalController::FadeOutDecal(BaseDecal& target) {
    target.FadeOut(DestroyerOf(target));
}

void DecalController::FadeOutDecalWithDelay(BaseDecal& target, float delay) {
    target.FadeOutWithDelay(delay, DestroyerOf(target));
}

template <class T>
T& DecalController::CreateDecal(const engine::Template<T>& decalTemplate, engine::Vec3 position) {
    const engine::Ref<T> decal = services::ObjectCreator::CreateObject(
        decalTemplate, &Object(), UsePooling ? services::PoolHolder::GameplayPool() : nullptr);
    // The position must be set before Initialize, where a line decal reads its start. The colour
    // scheme comes after it, since Initialize restores the authored colours and would undo the
    // scheme.
    decal->Object().SetPosition(position);
    decal->Initialize();
    if (colorScheme) {
        decal->ApplyColorScheme(*colorScheme);
    }
    activeDecals.emplace_back(decal.Get());
    return *decal;
}

// The choice of pool must match the one in CreateDecal, so that an object goes back to where it
// came from.
void DecalController::DestroyDecal(BaseDecal& target) {
    std::erase(activeDecals, engine::Ref<BaseDecal>(&target));
    target.Deinitialize();
    services::ObjectCreator::DestroyObject(target.Object(),
                                           UsePooling ? services::PoolHolder::GameplayPool() : nullptr);
}

// The callback runs later, so it holds a Ref and tests it instead of relying on the decal still
// being there.
engine::Action<> DecalController::DestroyerOf(BaseDecal& target) {
    return [this, decal = engine::Ref<BaseDecal>(&target)] {
        if (decal) {
            DestroyDecal(*decal);
        }
    };
}

// Without `delayToDestroy` the decal stays until a newer one nearby or a clean-up removes it.
void DecalController::PlaceDecal(const DecalData& data) {
    Decal& decal = CreateDecal(data.decalTemplate, data.position);
    decal.Object().SetRotation(data.rotation);
    CleanUpNearbyDecals(decal);
    if (data.delayToDestroy) {
        FadeOutDecalWithDelay(decal, *data.delayToDestroy);
    }
}

// The new decal is already on the list and must be left out, or it would fade itself. Depth counts
// in the distance, and a decal exactly at the threshold fades too.
void DecalController::CleanUpNearbyDecals(const BaseDecal& newDecal) {
    const engine::Vec3 position = newDecal.Object().Position();
    for (auto it = activeDecals.rbegin(); it != activeDecals.rend(); ++it) {
        BaseDecal* other = it->Get();
        if (other && other != &newDecal && other->EnableCleanupByNearbyDecals() &&
            glm::distance(other->Object().Position(), position) <= nearbyDecalsCleanUpThreshold) {
            FadeOutDecal(*other);
        }
    }
}

// A second start with the same id replaces the entry, so the end event then stops the newer line.
void DecalController::StartLine(const LineDecalStartData& data) {
    LineDecal& decal = CreateDecal(data.decalTemplate, data.position);
    activeLineDecals[data.id] = &decal;
    decal.StartBuilding(data.followTarget);
}

// Unknown ids are ignored. Ending a line stops its growth but leaves the decal in place for the
// clean-ups.
void DecalController::EndLine(const LineDecalEndData& data) {
    const auto line = activeLineDecals.find(data.id);
    if (line == activeLineDecals.end()) {
        return;
    }
    if (line->second) {
        line->second->StopBuilding();
    }
    activeLineDecals.erase(line);
}

void DecalController::CleanUp() {
    CleanUpRedundantDecals();
    CleanUpExcessiveDecals();
}

void DecalController::CleanUpRedundantDecals() {
    // Walks a copy, so that erasing from `activeDecals` cannot upset the iterators.
    const std::vector<engine::Ref<BaseDecal>> decals = activeDecals;
    for (auto it = decals.rbegin(); it != decals.rend(); ++it) {
        if (*it && (*it)->GetIntersectingObjectsCount(contactFilter) == 0) {
            FadeOutDecal(**it);
        }
    }
}

// Fades from the front, where the oldest are: with 13 decals and a limit of 10, the first three
// go. Those already fading are counted as well, and the repeated call does nothing to them. A list
// within the limit gives zero or a negative excess, and the loop does not run.
void DecalController::CleanUpExcessiveDecals() {
    const std::ptrdiff_t excess = std::ssize(activeDecals) - maxDecalsCount;
    for (std::ptrdiff_t i = 0; i < excess; ++i) {
        if (const engine::Ref<BaseDecal> decal = activeDecals[i]) {
            FadeOutDecal(*decal);
        }
    }
}

}  // namespace game::terrain
