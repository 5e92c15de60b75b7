/*
 * Fills a stretch of the terrain line with pooled pebbles, then answers terrain refreshes by
 * realigning the pebbles near a change or by replacing them. Places are distances along the line
 * in world units, turned into shares of its length for a pebble's resolver. Each pebble also
 * remembers which samples of the line it covers, and `Refresh` compares that span with the changed
 * samples. `Initialize` does the first fill before it subscribes to the refresh event, and
 * `Deinitialize` ends the subscription.
 */
#include "game/battle/terrain/marks/pebbles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/motion/path_motion.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/services/object_creator.h"

namespace game::terrain {

void Pebble::Describe(engine::Schema<Pebble>& schema) {
    schema.Field("spriteRenderer", &Pebble::spriteRenderer).Field("resolver", &Pebble::resolver);
}

// Must come before `Regenerate`, which reads the contour height stored here.
void Pebble::Initialize(float splineTf, float worldPositionZ, MotionResolver& motionResolver,
                        float contourHeight) {
    terrainContourHeight = contourHeight;
    resolver->Initialize(splineTf, worldPositionZ, motionResolver);
}

void Pebble::Regenerate(const engine::Asset<engine::Sprite>& sprite, float scale, engine::Color color) {
    // Half the scaled size; without a sprite it is zero, so the pebble then spans a single place
    // on the line.
    spriteExtents = sprite ? sprite->size / 2.f * scale : engine::Vec2(0);
    spriteRenderer->SetSprite(sprite);
    spriteRenderer->SetColor(color);
    engine::SceneObject& picture = spriteRenderer->Object();
    picture.SetLocalScale(engine::Vec2(scale));
    // The picture is lowered by its half height plus the contour height, which puts its top at the
    // contour height. A sprite 0.1 high at scale 5 has a half height of 0.25; with a contour
    // height of 0.35 its centre goes to -0.6 and its top to -0.35. The x that the picture already
    // had is kept.
    picture.SetLocalPosition(
        engine::Vec2(picture.LocalPosition().x, -(spriteExtents.y + terrainContourHeight)));
}

// Only the place and the turn are worked out again; sprite, scale and sample span stay as they
// were.
void Pebble::RealignToTerrain() {
    resolver->AutoAdjustPosition();
    resolver->AutoAdjustRotation();
}

void PebblesController::Describe(engine::Schema<PebblesController>& schema) {
    schema.Field("pebbleTemplate", &PebblesController::pebbleTemplate)
        .Field("pebbleSprites", &PebblesController::pebbleSprites)
        .Field("pebbleColor", &PebblesController::pebbleColor)
        .Field("pebbleMinXInterval", &PebblesController::pebbleMinXInterval)
        .Field("pebbleMaxXInterval", &PebblesController::pebbleMaxXInterval)
        .Field("pebbleMinScale", &PebblesController::pebbleMinScale)
        .Field("pebbleMaxScale", &PebblesController::pebbleMaxScale)
        .Field("distanceXToRefreshNearbyPebbles", &PebblesController::distanceXToRefreshNearbyPebbles)
        .Field("terrainFillStartPercentage", &PebblesController::terrainFillStartPercentage)
        .Field("terrainFillEndPercentage", &PebblesController::terrainFillEndPercentage)
        .Field("terrainContourHeight", &PebblesController::terrainContourHeight)
        .Field("pebbleAnchorType", &PebblesController::pebbleAnchorType)
        .Field("minTerrainDeltaYToUpdate", &PebblesController::minTerrainDeltaYToUpdate)
        .Field("minTerrainDeltaDistanceToRebuild", &PebblesController::minTerrainDeltaDistanceToRebuild);
}

void PebblesController::Initialize(MotionResolver& resolver, TerrainSpline& spline, TerrainEvents& events,
                                   const arena::ColorScheme& colorScheme) {
    motionResolver = &resolver;
    terrainSpline = &spline;
    terrainEvents = &events;
    // Replaces the value that the schema may have filled in, and has to be set before the fill,
    // since `CreatePebble` hands it to each pebble.
    pebbleColor = colorScheme.pebblesColor;
    Fill(resolver.GetSplinePosition(terrainFillStartPercentage),
         resolver.GetSplinePosition(terrainFillEndPercentage));
    // The first `Refresh` measures the change in length against this.
    lastTotalDistance = spline.TotalSplineDistance();
    events.OnTerrainRefreshed.Add(this, &PebblesController::Refresh);
}

void PebblesController::Deinitialize() {
    // Empty if `Initialize` never ran, so the call is harmless then.
    if (terrainEvents) {
        terrainEvents->OnTerrainRefreshed.RemoveAll(this);
    }
}

// Outwards from the middle, one cursor to each side, at a fresh random spacing each time.
void PebblesController::Fill(float from, float to) {
    engine::RandomSource& random = engine::CosmeticRandom();
    const float spacing = random.Range(pebbleMinXInterval, pebbleMaxXInterval);
    // Half the first spacing goes to each side, so the two middle pebbles are one whole spacing
    // apart. From 0 to 10 with a spacing of 2 they lie at 4 and 6. A stretch no longer than that
    // spacing gets no pebble.
    float left = (from + to) / 2 - spacing / 2;
    float right = (from + to) / 2 + spacing / 2;
    // Runs until both cursors have left the stretch; a side that is done earlier places nothing
    // more while the other goes on. The intervals must be above zero, or the cursors would never
    // get there.
    while (left > from || right < to) {
        if (left > from) {
            CreatePebble(left);
        }
        if (right < to) {
            CreatePebble(right);
        }
        left -= random.Range(pebbleMinXInterval, pebbleMaxXInterval);
        right += random.Range(pebbleMinXInterval, pebbleMaxXInterval);
    }
}

void PebblesController::CreatePebble(float splinePosition) {
    engine::RandomSource& random = engine::CosmeticRandom();
    const engine::Ref<Pebble> pebble = services::ObjectCreator::CreateObject(
        pebbleTemplate, &Object(), services::PoolHolder::GameplayPool());
    // The resolver takes a share of the line's length, not the distance that `Fill` counts in.
    pebble->Initialize(motionResolver->GetSplineTF(splinePosition),
                       arena::AnchorsContainer::GetPositionZ(pebbleAnchorType), *motionResolver,
                       terrainContourHeight);
    const engine::Asset<engine::Sprite> sprite =
        pebbleSprites.empty() ? engine::Asset<engine::Sprite>()
                              : pebbleSprites[random.Range(0, static_cast<int>(pebbleSprites.size()))];
    pebble->Regenerate(sprite, random.Range(pebbleMinScale, pebbleMaxScale), pebbleColor);
    // Known only after `Regenerate`, which sets the extents from the sprite and the random scale.
    const float reach = pebble->SpriteExtents().x;
    // The span runs from the sample before the pebble's left edge to the one after its right edge:
    // at distance 12 with a half width of 0.5, it covers 11.5 to 12.5. The start is held at 0 or
    // above.
    pebble->startIndex =
        std::max(0, terrainSpline->GetPointIndicesFromDistance(splinePosition - reach).first);
    pebble->endIndex = terrainSpline->GetPointIndicesFromDistance(splinePosition + reach).second;
    pebbles.push_back(pebble);
}

void PebblesController::Refresh(const TerrainRefreshData& refreshData) {
    std::vector<int> changed;
    for (const ControlPointData& point : refreshData.AffectedPoints()) {
        // Only a change in height counts, and either direction does.
        if (std::abs(point.newPosition.y - point.oldPosition.y) >= minTerrainDeltaYToUpdate) {
            changed.push_back(point.index);
        }
    }
    // Besides saving work, this keeps `front` and `back` below from being called on an empty list.
    if (changed.empty()) {
        return;
    }
    // Takes the first changed index as the lowest and the last as the highest, so the affected
    // points have to come in ascending order.
    const int low = ExtendFrom(changed.front(), -1);
    const int high = ExtendFrom(changed.back(), +1);
    const auto overlaps = [low, high](const engine::Ref<Pebble>& pebble) {
        // Two closed index ranges overlap when each starts no later than the other ends; sharing
        // one sample is enough.
        return pebble && pebble->startIndex <= high && pebble->endIndex >= low;
    };
    const float total = terrainSpline->TotalSplineDistance();
    // A large change in length replaces the pebbles around the change; a smaller one keeps them
    // and only moves them.
    if (std::abs(total - lastTotalDistance) >= minTerrainDeltaDistanceToRebuild) {
        for (const engine::Ref<Pebble>& pebble : pebbles) {
            if (overlaps(pebble)) {
                // Has to happen before the erasure below, which drops the references that lead to
                // these objects. They return to the pool that `CreatePebble` draws from.
                services::ObjectCreator::DestroyObject(pebble->Object(),
                                                       services::PoolHolder::GameplayPool());
            }
        }
        std::erase_if(pebbles, overlaps);
        const std::vector<TerrainSpline::SplinePoint>& points = terrainSpline->SplinePoints();
        // The samples' current distances bound the new fill, so pebbles outside the changed
        // stretch stay untouched.
        Fill(points[low].distance, points[high].distance);
    } else {
        for (const engine::Ref<Pebble>& pebble : pebbles) {
            if (overlaps(pebble)) {
                pebble->RealignToTerrain();
            }
        }
    }
    lastTotalDistance = total;
}

// The neighbours on that side that lie closer than twice the refresh distance to the starting sample.
int PebblesController::ExtendFrom(int index, int direction) const {
    const std::vector<TerrainSpline::SplinePoint>& points = terrainSpline->SplinePoints();
    const float startX = points[index].position.x;
    int reached = index;
    // Distance is measured from the starting sample, not from step to step. With samples 0.06
    // apart in x and the default limit of 0.2, the third neighbour at 0.18 is still reached and
    // the fourth at 0.24 ends the walk. At the end of the line the last valid index is returned.
    for (int next = index + direction; next >= 0 && next < std::ssize(points); next += direction) {
        if (std::abs(points[next].position.x - startX) >= 2 * distanceXToRefreshNearbyPebbles) {
            break;
        }
        reached = next;
    }
    return reached;
}

}  // namespace game::terrain
