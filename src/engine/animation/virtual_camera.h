#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

// Several objects for a camera to keep in view. In every late update its own object moves to their weighted
// centre; without members it stays where it is. A member that is destroyed drops out.
class TargetGroup final : public Component {
public:
    struct Member {
        Ref<SceneObject> object;
        float weight = 1;
        float radius = 0;  // World units to show around it.
    };

    void AddMember(SceneObject& object, float weight, float radius);
    // Its earliest entry, if it has any.
    void RemoveMember(const SceneObject& object);
    const std::vector<Member>& Members();

    // Half the size of the box about the centre that holds the members. A member counts by its share of the
    // heaviest one's weight, both in how far out it lies and in its radius.
    Vec2 Extents() const { return extents; }

private:
    void LateUpdate(float deltaTime) override;

    std::vector<Member> members;
    Vec2 extents{0};
};

// One way of looking at the scene. It draws nothing: a CameraBrain shows the one with the highest priority.
// It is centred on its own object, which it moves after what it follows.
class VirtualCamera final : public Component {
public:
    // "priority", "orthographicSize", "follow", "offset", "damping", "minSize", "maxSize", "sizeDamping",
    // "confined", "shrinkToConfiner", "blendSeconds", "referenceAspect", "narrowDrop" and "narrowDepth".
    static void Describe(Schema<VirtualCamera>& schema);

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    // Half the height of the view. A camera that follows a TargetGroup sets its own.
    float OrthographicSize() const { return size; }
    void SetOrthographicSize(float value) { size = value; }
    const Ref<SceneObject>& Follow() const { return follow; }
    void SetFollow(Ref<SceneObject> target) { follow = target; }
    Vec2 Damping() const { return damping; }
    // Keeps the view inside the rectangle, or centred on it along an axis where it does not fit; with
    // "shrinkToConfiner" the view shrinks instead, so that nothing past the rectangle shows at any aspect. A
    // camera that is not "confined" ignores it.
    void SetConfiner(std::optional<Rect> bounds) { confiner = bounds; }
    // On a screen narrower than "referenceAspect", the view is framed as it would be at that aspect and then
    // grows taller, to keep that width; "narrowDrop" of the height it gains goes below the framed view rather
    // than above, down to "narrowDepth" under the confiner. 0 frames the view as it is; 1 (the default) keeps
    // the whole reference width, and the values between ease from one to the other.
    float ReferenceAspect() const { return referenceAspect; }
    void SetNarrowWidening(float value) { narrowWidening = value; }

private:
    friend class CameraBrain;

    struct View {
        Vec2 center{0};
        float size = 1;
    };

    void OnEnabled() override;
    void OnDisabled() override;

    // An infinite time makes it catch up at once.
    View Aim(float seconds, float aspect);

    int priority = 0;
    float size = 5;
    Ref<SceneObject> follow;
    Vec2 offset{0};
    Vec2 damping{0};    // Seconds to close all but a hundredth of a gap, along each axis.
    float minSize = 1;  // These three apply while it frames a group.
    float maxSize = 1000;
    float sizeDamping = 0;
    bool confined = true;
    bool shrinkToConfiner = false;
    std::optional<float> blendSeconds;  // Into this camera; by default the brain's.
    float referenceAspect = 0;          // Width over height; 0 for none.
    float narrowDrop = 0;               // Share of the height gained, from 0 (none) to 1 (all).
    float narrowDepth = 0;              // World units.
    float narrowWidening = 1;

    std::optional<Rect> confiner;
    std::int64_t lastLiveFrame = -1;
};

// A jolt that dies away.
struct ShakeProfile {
    static void Describe(Schema<ShakeProfile>& schema);

    Vec2 amplitude{1};     // World units, at strength 1.
    float frequency = 12;  // Swings back and forth a second.
    float duration = 0.4f;
};

// Drives the Camera on its object from the enabled virtual cameras, in game time. The one with the highest
// priority is live; on a tie, the one that was live last. A change of camera is blended.
class CameraBrain final : public Component {
public:
    // Every step, once the output camera is in place.
    Event<> OnUpdated;

    // "blendSeconds" and "blendEase".
    static void Describe(Schema<CameraBrain>& schema);

    Camera& OutputCamera() const;
    // As of the last step.
    VirtualCamera* LiveCamera() const { return live.Get(); }
    bool IsBlending() const { return blendElapsed < blendDuration; }
    // Shakes add up.
    void Shake(const ShakeProfile& profile, float strength);

private:
    using View = VirtualCamera::View;

    struct RunningShake {
        ShakeProfile profile;
        Vec2 phase;
        float elapsed = 0;
    };

    void OnCreated() override;

    void Step();
    void SwitchTo(VirtualCamera& camera, float aspect);
    Vec2 AdvanceShakes(float seconds);

    float blendSeconds = 1;
    Ease blendEase = Ease::InOutSine;

    Ref<Camera> output;
    Ref<VirtualCamera> live;
    Ref<VirtualCamera> outgoing;  // Empty when the blend starts from a view that stands still.
    View blendFrom;
    View shown;  // Without the shakes.
    float blendElapsed = 0;
    float blendDuration = 0;
    std::vector<RunningShake> shakes;
};

}  // namespace engine
