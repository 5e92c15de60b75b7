/*
 * Chooses the view a Camera shows each step and moves it there. Enabled virtual cameras enter a
 * shared list, from which the brain's Step picks one, asks its Aim for a centre and a size, blends
 * that with the previous view after a change, and adds the shakes last. While following, Aim keeps
 * its progress in the camera's size and its object's position, so each call moves the damping on
 * by the seconds given.
 */
#include "engine/animation/virtual_camera.h"

#include <glm/common.hpp>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr float AtOnce = std::numeric_limits<float>::infinity();

struct EnabledVirtualCameras {
    std::vector<Ref<VirtualCamera>> cameras;
};

// The share of the gap that remains is 0.01 to the power seconds / damping. With a damping of 0.5,
// a step of 0.25 leaves a tenth and two such steps a hundredth, just as one step of 0.5 does.
float Damp(float value, float target, float damping, float seconds) {
    return damping > 0 ? Lerp(target, value, std::pow(0.01f, seconds / damping)) : target;
}

// Between 0 and 10, a half size of 3 holds the centre within 3 to 7, while one of 6 does not fit
// and gives 5. Testing the fit first keeps the clamp's bounds from crossing.
float Confine(float center, float halfSize, float min, float max) {
    return 2 * halfSize >= max - min ? (min + max) / 2 : Clamp(center, min + halfSize, max - halfSize);
}

}  // namespace

void TargetGroup::AddMember(SceneObject& object, float weight, float radius) {
    members.push_back({object, weight, radius});
}

void TargetGroup::RemoveMember(const SceneObject& object) {
    const auto found =
        std::ranges::find_if(members, [&](const Member& member) { return member.object == &object; });
    if (found != members.end()) {
        members.erase(found);
    }
}

const std::vector<TargetGroup::Member>& TargetGroup::Members() {
    std::erase_if(members, [](const Member& member) { return !member.object; });
    return members;
}

void TargetGroup::LateUpdate(float) {
    Vec2 weightedSum(0);
    float totalWeight = 0;
    float heaviest = 0;
    for (const Member& member : Members()) {
        weightedSum += member.object->Position2() * member.weight;
        totalWeight += member.weight;
        heaviest = std::max(heaviest, member.weight);
    }
    // Covers a group without members too, and keeps the division below from meeting zero. The old
    // extents stay, as the position does.
    if (totalWeight <= 0) {
        return;
    }
    const Vec2 center = weightedSum / totalWeight;
    extents = Vec2(0);
    // A second pass, since reaches are measured from the finished centre. Weights 3 and 1 at x 0
    // and 8 put it at 2; without radii, the reaches 2 and 6 * 1/3 both come to 2.
    for (const Member& member : members) {
        const Vec2 reach = glm::abs(member.object->Position2() - center) + member.radius;
        extents = glm::max(extents, reach * (member.weight / heaviest));
    }
    Object().SetPosition(center);
}

void VirtualCamera::Describe(Schema<VirtualCamera>& schema) {
    schema.Field("priority", &VirtualCamera::priority)
        .Field("orthographicSize", &VirtualCamera::size)
        .Field("follow", &VirtualCamera::follow)
        .Field("offset", &VirtualCamera::offset)
        .Field("damping", &VirtualCamera::damping)
        .Field("minSize", &VirtualCamera::minSize)
        .Field("maxSize", &VirtualCamera::maxSize)
        .Field("sizeDamping", &VirtualCamera::sizeDamping)
        .Field("confined", &VirtualCamera::confined)
        .Field("shrinkToConfiner", &VirtualCamera::shrinkToConfiner)
        .Field("blendSeconds", &VirtualCamera::blendSeconds)
        .Field("referenceAspect", &VirtualCamera::referenceAspect)
        .Field("narrowDrop", &VirtualCamera::narrowDrop)
        .Field("narrowDepth", &VirtualCamera::narrowDepth);
}

void VirtualCamera::OnEnabled() {
    Global<EnabledVirtualCameras>().cameras.emplace_back(this);
}

void VirtualCamera::OnDisabled() {
    std::erase(Global<EnabledVirtualCameras>().cameras, this);
}

VirtualCamera::View VirtualCamera::Aim(float seconds, float screenAspect) {
    // Framed as on the reference screen; a narrower one then shows the same width, taller.
    const float aspect =
        referenceAspect > screenAspect ? Lerp(screenAspect, referenceAspect, narrowWidening) : screenAspect;
    Vec2 center = Object().Position2();
    if (follow) {
        if (const auto* group = follow->GetComponent<TargetGroup>()) {
            // The half height that fits both axes: extents of (8, 3) at aspect 2 need 4 for the
            // width and 3 for the height, so 4.
            const float needed = std::max(group->Extents().y, group->Extents().x / aspect);
            size = Damp(size, Clamp(needed, minSize, maxSize), sizeDamping, seconds);
        }
        const Vec2 target = follow->Position2() + offset;
        center = {Damp(center.x, target.x, damping.x, seconds), Damp(center.y, target.y, damping.y, seconds)};
    }
    // Kept apart from size, so that shrinking does not disturb the damped size of the next step.
    float shownSize = size;
    if (confined && confiner) {
        if (shrinkToConfiner) {
            shownSize = std::min({size, confiner->height / 2, confiner->width / (2 * aspect)});
        }
        center = {Confine(center.x, shownSize * aspect, confiner->x, confiner->XMax()),
                  Confine(center.y, shownSize, confiner->y, confiner->YMax())};
    }
    if (follow) {
        // The next step's damping starts from here, so the confined centre is stored, while the
        // lowered y further down is not.
        Object().SetPosition(center);
    }
    if (aspect <= screenAspect) {
        return {center, shownSize};
    }
    // Keeps the width: size 5 at aspect 1.6 becomes 10 on a screen of 0.8, both 8 to each side.
    float tallSize = shownSize * aspect / screenAspect;
    if (confined && confiner && shrinkToConfiner) {
        tallSize = std::min(tallSize, std::max(shownSize, (confiner->height + narrowDepth) / 2));
    }
    // With a narrowDrop of 1, the centre sinks by as much as the half height grows, so the top
    // edge stays put.
    float y = center.y - narrowDrop * (tallSize - shownSize);
    if (confined && confiner) {
        // Between the confiner's top and its floor lowered by the depth; the floor wins, as below lies
        // nothing.
        y = std::max(std::min(y, confiner->YMax() - tallSize), confiner->y - narrowDepth + tallSize);
    }
    return {{center.x, y}, tallSize};
}

void ShakeProfile::Describe(Schema<ShakeProfile>& schema) {
    schema.Field("amplitude", &ShakeProfile::amplitude)
        .Field("frequency", &ShakeProfile::frequency)
        .Field("duration", &ShakeProfile::duration);
}

void CameraBrain::Describe(Schema<CameraBrain>& schema) {
    schema.Field("blendSeconds", &CameraBrain::blendSeconds).Field("blendEase", &CameraBrain::blendEase);
}

Camera& CameraBrain::OutputCamera() const {
    return output ? *output : Object().RequireComponent<Camera>();
}

void CameraBrain::Shake(const ShakeProfile& profile, float strength) {
    RunningShake shake{profile, CosmeticRandom().InsideUnitCircle() * Pi};
    shake.profile.amplitude *= strength;
    shakes.push_back(shake);
}

void CameraBrain::OnCreated() {
    output = OutputCamera();
    Engine::Current().On(Phase::Cameras).Add(this, &CameraBrain::Step);
}

void CameraBrain::Step() {
    const auto& cameras = Global<EnabledVirtualCameras>().cameras;
    if (!IsActiveAndEnabled() || cameras.empty()) {
        return;
    }
    const float seconds = Time().Delta();
    const float aspect = output->Aspect();
    // A camera that has not been live yet has frame -1, so a tie stays with the one stamped last;
    // among full equals the earliest in the list wins.
    VirtualCamera& best = **std::ranges::max_element(cameras, {}, [](const Ref<VirtualCamera>& camera) {
        return std::pair(camera->priority, camera->lastLiveFrame);
    });
    // Comes before shown is overwritten, since SwitchTo takes the last step's view as the start of
    // the blend.
    if (live != &best) {
        SwitchTo(best, aspect);
    }
    best.lastLiveFrame = Time().Frame();

    shown = best.Aim(seconds, aspect);
    blendElapsed += seconds;
    if (IsBlending()) {
        // The outgoing camera is still aimed during the blend, so it keeps following its target
        // while it fades out.
        blendFrom = outgoing ? outgoing->Aim(seconds, aspect) : blendFrom;
        const float progress = Eased(blendEase, blendElapsed / blendDuration);
        shown = {Lerp(blendFrom.center, shown.center, progress), Lerp(blendFrom.size, shown.size, progress)};
    }
    // Shakes go on top of shown without being stored in it, so a later blend does not start from a
    // shaken view.
    Object().SetPosition(shown.center + AdvanceShakes(seconds));
    output->SetOrthographicSize(shown.size);
    OnUpdated.Raise();
}

// The first camera is cut to. A blend that is interrupted goes on from the view it had reached.
void CameraBrain::SwitchTo(VirtualCamera& camera, float aspect) {
    const bool isFirst = live == Ref<VirtualCamera>();
    // Read before the timers are reset, as IsBlending depends on them.
    outgoing = IsBlending() ? nullptr : live;
    blendFrom = shown;
    blendElapsed = 0;
    blendDuration = isFirst ? 0 : camera.blendSeconds.value_or(blendSeconds);
    live = camera;
    // Catches up at once, so the blend heads for the followed target rather than for where the
    // camera was left.
    camera.Aim(AtOnce, aspect);
}

// The two axes swing at rates that never fall into step.
Vec2 CameraBrain::AdvanceShakes(float seconds) {
    constexpr Vec2 Rates(0.79f, 1);
    Vec2 offset(0);
    for (RunningShake& shake : shakes) {
        shake.elapsed += seconds;
        // Runs from 1 down to 0 over the duration and is squared below, so halfway through a
        // quarter of the amplitude is left.
        const float left = InverseLerp(shake.profile.duration, 0, shake.elapsed);
        const Vec2 angle = shake.phase + Rates * (2 * Pi * shake.profile.frequency * shake.elapsed);
        offset += shake.profile.amplitude * Vec2(std::sin(angle.x), std::sin(angle.y)) * (left * left);
    }
    std::erase_if(shakes, [](const RunningShake& shake) { return shake.elapsed >= shake.profile.duration; });
    return offset;
}

}  // namespace engine
