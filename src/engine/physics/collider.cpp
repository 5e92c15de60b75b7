/*
 * Keeps each collider's shape in world space and tells the physics when it changes. Subclasses
 * build a shape from a placement, and WorldShape caches the result for queries and bounds. A moved
 * object or a changed shape marks the collider stale in the physics while it is active; enabling
 * and disabling add and remove it.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/schema.h"

namespace engine {

void ContactFilter::Describe(Schema<ContactFilter>& schema) {
    schema.Field("layerMask", &ContactFilter::layerMask).Field("useTriggers", &ContactFilter::useTriggers);
}

bool ContactFilter::Accepts(const Collider& collider) const {
    return layerMask.Contains(collider.Object().GetLayer()) && (useTriggers || !collider.IsTrigger());
}

void Collider::Describe(Schema<Collider>& schema) {
    schema.Property("offset", &Collider::Offset, &Collider::SetOffset)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}

void Collider::SetOffset(Vec2 value) {
    offset = value;
    ShapeChanged();
}

const Shape& Collider::WorldShape() const {
    const Affine& placement = Object().LocalToWorld();
    // Rebuilt only on demand and when the placement differs. The reference returned is to this
    // cache, so a later rebuild changes what it shows.
    if (worldShapePlacement != placement) {
        worldShape = ShapeUnder(placement);
        worldShapePlacement = placement;
    }
    return worldShape;
}

Bounds Collider::GetBounds() const {
    const Vec3 position = Object().Position();
    const Extent& extent = WorldShape().GetExtent();
    if (extent.IsEmpty()) {
        // An empty shape has no usable extent, so the bounds shrink to the object's position.
        return {position, Vec3(0)};
    }
    return Bounds::FromMinMax(Vec3(extent.min, position.z), Vec3(extent.max, position.z));
}

int Collider::Overlap(const ContactFilter& filter, std::vector<Ref<Collider>>& results) const {
    // Cleared first, so an inactive collider does not leave old results behind.
    results.clear();
    return IsActiveAndEnabled() ? GetPhysics().Overlap(WorldShape(), filter, results, this) : 0;
}

bool Collider::IsOverlapping(const ContactFilter& filter) const {
    return IsActiveAndEnabled() && GetPhysics().AnyOverlap(WorldShape(), filter, this);
}

RigidBody* Collider::AttachedBody() const {
    RigidBody* body = Object().GetComponentInParent<RigidBody>();
    // An inactive body counts as none, and the search does not go on above it.
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnCreated() {
    WatchPlacement();
}

void Collider::OnEnabled() {
    GetPhysics().Add(*this);
}

void Collider::OnDisabled() {
    GetPhysics().Remove(*this);
}

void Collider::OnPlacementChanged() {
    if (IsActiveAndEnabled()) {
        GetPhysics().MarkStale(*this);
    }
}

void Collider::ShapeChanged() {
    // The placement may be unchanged, so the cache has to be dropped or WorldShape would return
    // the old shape. Setters that affect the shape must therefore end here; the revision counts
    // these changes but not mere moves.
    worldShapePlacement.reset();
    ++shapeRevision;
    OnPlacementChanged();
}

Shape Collider::ShapeUnder(const Affine& objectPlacement) const {
    // The offset is in the object's own units: (1, 0) on an object at (5, 0) with scale 2 ends up
    // at (7, 0).
    return BuildShape(objectPlacement * Affine{.origin = offset});
}

void CircleCollider::Describe(Schema<CircleCollider>& schema) {
    schema.Base<Collider>().Property("radius", &CircleCollider::Radius, &CircleCollider::SetRadius);
}

void CircleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

Shape CircleCollider::BuildShape(const Affine& placement) const {
    return Shape::Circle(placement.origin,
                         radius * std::max(Length(placement.xAxis), Length(placement.yAxis)));
}

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    schema.Base<Collider>().Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(Vec2 value) {
    size = value;
    ShapeChanged();
}

Shape BoxCollider::BuildShape(const Affine& placement) const {
    const Vec2 half = size / 2.f;
    // Each corner is placed by itself, so turning and skewing carry over. They are given in order
    // around the box, from (-1, -0.5) to (1, -0.5) and on for a size of 2 by 1.
    return Shape::Quad({placement.Point(-half), placement.Point({half.x, -half.y}), placement.Point(half),
                        placement.Point({-half.x, half.y})});
}

void PolygonCollider::Describe(Schema<PolygonCollider>& schema) {
    schema.Base<Collider>().Property("paths", &PolygonCollider::Paths, &PolygonCollider::SetPaths);
}

void PolygonCollider::SetPaths(Outlines value) {
    paths = std::move(value);
    ShapeChanged();
}

Shape PolygonCollider::BuildShape(const Affine& placement) const {
    return Shape::Area(outlines::Transform(paths, placement));
}

}  // namespace engine
