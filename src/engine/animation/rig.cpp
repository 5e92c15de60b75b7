/*
 * Plays clips on a tree of bones and draws the result. Step only moves the clocks of the ambient,
 * fading and current clips and raises what the current one has passed; poses are not stored but
 * worked out by PoseInParent whenever Draw or BonePlacement asks. A BoneFollower copies a bone's
 * placement to its own object, while a BoneDriver works the other way and overrides a bone's
 * rotation or sprite. The definition may be open, so code that uses it has to check it or be
 * called only when there is one.
 */
#include "engine/animation/rig.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

using Channel = RigDefinition::Channel;

// What clips do to a bone's rest pose.
struct BoneChange {
    // Offsets and turns are added and scales multiplied, so these start values leave the rest pose
    // as it is.
    Vec2 offset{0};
    float turn = 0;
    Vec2 scale{1};
    Color tint;
    const Asset<Sprite>* sprite = nullptr;
};

void AddTrack(BoneChange& change, const RigDefinition::BoneTrack& entry, float time, float length,
              float weight) {
    if (entry.channel == Channel::Sprite) {
        // Sprites cannot be blended, so a clip shows its own from half weight on and otherwise
        // leaves the earlier choice. `sprites` runs parallel to the track's keys.
        change.sprite = weight >= 0.5f ? &entry.sprites[entry.track.KeyAt(time)] : change.sprite;
        return;
    }
    // Channels up to Rotation add and the later ones multiply, so this depends on the order of the
    // enum. The weight moves from neutral towards the sample: a scale of 1.5 at weight 0.4 gives
    // 1.2. A sine without a middle also swings about neutral.
    const Vec4 neutral(entry.channel <= Channel::Rotation ? 0 : 1);
    const Vec4 value = LerpUnclamped(neutral, entry.track.Sample(time, length, neutral), weight);
    switch (entry.channel) {
        case Channel::X:
            change.offset.x += value.x;
            break;
        case Channel::Y:
            change.offset.y += value.x;
            break;
        case Channel::Rotation:
            change.turn += value.x;
            break;
        case Channel::Scale:
            change.scale *= Vec2(value);
            break;
        case Channel::ScaleX:
            change.scale.x *= value.x;
            break;
        case Channel::ScaleY:
            change.scale.y *= value.x;
            break;
        case Channel::Alpha:
            change.tint.a *= value.x;
            break;
        case Channel::Color:
            change.tint = change.tint * ColorOf(value);
            break;
        case Channel::Sprite:
            break;
    }
}

void AddClip(BoneChange& change, int bone, const RigDefinition::Clip* clip, double played, bool loop,
             float weight) {
    // Lets PoseInParent pass its three clips without asking whether each is there.
    if (!clip || weight <= 0) {
        return;
    }
    for (const RigDefinition::BoneTrack& entry : clip->tracks[bone]) {
        AddTrack(change, entry, clip->timeline.TimeInClip(played, loop), clip->timeline.length, weight);
    }
}

[[noreturn]] void ThrowMissing(const Asset<RigDefinition>& rig, std::string_view what,
                               std::string_view name) {
    throw ContentError(rig.Path() + " has no " + std::string(what) + " \"" + std::string(name) + "\"");
}

Rig& RigFor(const Component& component, const Ref<Rig>& named) {
    // A rig named in the settings wins over one found above, and an inactive rig counts too.
    Rig* rig = named ? named.Get() : component.Object().GetComponentInParent<Rig>(Inactive::Include);
    if (!rig) {
        throw ContentError(component.DebugName() + " names no rig and has none above it");
    }
    return *rig;
}

}  // namespace

void Rig::Describe(Schema<Rig>& schema) {
    schema.Base<Renderer>()
        .Field("rig", &Rig::definition)
        .Field("skin", &Rig::skinName)
        .Field("clip", &Rig::clipName)
        .Field("loop", &Rig::loopsAtFirst)
        .Field("speed", &Rig::speed)
        .Field("color", &Rig::color)
        .Field("realTime", &Rig::realTime)
        .Field("onCompleted", &Rig::OnCompleted)
        .Action("PlayOnce", &Rig::PlayOnce)
        .Action("PlayLooping", &Rig::PlayLooping)
        .Action("SetSkin", &Rig::SetSkin)
        .AfterRead(&Rig::Validate);
}

Rig::Rig() : stepper(*this, Phase::Animation, [this] { return Step(); }) {}

// A template meant to be extended may leave the definition open.
void Rig::Validate() const {
    // RequireClip and ThrowMissing use the definition, so it is tested first. An empty clip name
    // means no first clip, and an empty skin name the default skin.
    if (definition && !clipName.empty()) {
        RequireClip(clipName);
    }
    if (definition && !skinName.empty() && !HasSkin(skinName)) {
        ThrowMissing(definition, "skin", skinName);
    }
}

void Rig::OnCreated() {
    if (!definition) {
        return;
    }
    // Out of step with its neighbours, so that a fleet does not rock as one.
    if (definition->ambient) {
        ambientPlayed = CosmeticRandom().Range(0.0f, definition->ambient->timeline.length);
    }
    // Play may have been called before this; its clip then stays instead of the one from the
    // settings.
    if (!current.clip && !clipName.empty()) {
        Play(clipName, loopsAtFirst);
    }
}

// A share of 0.25 in an ambient clip of 4 seconds starts it at 1 second.
void Rig::SetAmbientPhase(float share) {
    if (definition && definition->ambient) {
        ambientPlayed = share * definition->ambient->timeline.length;
    }
}

void Rig::OnEnabled() {
    stepper.Wake();
}

void Rig::Play(std::string_view name, bool loop, Action<> onComplete) {
    // Throws for an unknown name before anything has changed.
    const RigDefinition::Clip& clip = RequireClip(name);
    // A clip that has not been stepped yet was never under way, so it is not worth fading from. If
    // A is running and B and then C are played before the next step, C fades from A.
    if (!isFresh) {
        fading = current;
    }
    current = {&clip, 0, loop};
    clipName = clip.name;
    // The callback of the clip being replaced is dropped without a call.
    completion = std::move(onComplete);
    isFresh = true;
    // Tells an Announce that is still running that its clip has been replaced.
    ++playCount;
}

// Drops both clips without completing them, leaving the skin and the ambient clip alone. The count
// still rises, so that a running Announce stops.
void Rig::Reinitialize() {
    current = {};
    fading = {};
    clipName.clear();
    completion = nullptr;
    isFresh = false;
    ++playCount;
}

void Rig::SetSkin(const std::string& name) {
    if (!name.empty() && !HasSkin(name)) {
        ThrowMissing(definition, "skin", name);
    }
    skinName = name;
}

int Rig::BoneIndex(std::string_view name) const {
    const int bone = definition->FindBone(name);
    if (bone == RigDefinition::NoBone) {
        ThrowMissing(definition, "bone", name);
    }
    return bone;
}

// Climbs from the bone to its root, putting each parent's placement in front, so the result is in
// the space of the rig's object. No skin is needed, as it affects sprites only.
Affine Rig::BonePlacement(int bone) const {
    Affine placement;
    for (; bone != RigDefinition::NoBone; bone = definition->bones[bone].parent) {
        placement = PoseInParent(bone, nullptr).placement * placement;
    }
    return placement;
}

bool Rig::Step() {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    const float seconds = speed * (realTime ? Time().RealDelta() : Time().Delta());
    // A new clip counts from -1, because a mark at 0 is heard only from an earlier time. The flag
    // is cleared before any handler runs, so a Play from a handler fades from this clip and sets
    // the flag again for the next step.
    const double from = std::exchange(isFresh, false) ? -1 : current.played;
    ambientPlayed += seconds;
    fading.played += seconds;
    current.played += seconds;
    if (current.clip) {
        Guarded(this, [&] { Announce(from); });
    }
    return true;
}

// Whatever the current clip has passed since `from`, unless a handler replaces the clip on the way.
void Rig::Announce(double from) {
    const Timeline& timeline = current.clip->timeline;
    // A handler may call Play or Reinitialize. Comparing the count also catches the same clip
    // being played again, which comparing clips would miss.
    const int play = playCount;
    if (!timeline.marks.empty()) {
        timeline.PassMarks(from, current.played, current.loop, [this, play](std::string_view name) {
            OnEvent.Raise(name);
            return playCount == play;
        });
    }
    // Counts the ends reached. A loop of length 2 going from 1.9 to 4.1 rises from 0 to 2 and
    // completes once for that step. A clip that does not loop only ever rises from 0 to 1; one of
    // zero length does so on its first step, thanks to the start at -1.
    const auto endsPassed = [&](double played) {
        if (played + ClipTolerance < timeline.length) {
            return 0;
        }
        return current.loop && timeline.length > 0 ? FloorToInt((played + ClipTolerance) / timeline.length)
                                                   : 1;
    };
    if (playCount == play && endsPassed(current.played) > endsPassed(from)) {
        // Taken out before the event, so that a Play from a handler can set a new callback without
        // this one running in its place. On a loop it therefore runs at the first end only.
        const Action<> callback = std::exchange(completion, nullptr);
        OnCompleted.Raise();
        callback();
    }
}

const RigDefinition::Clip& Rig::RequireClip(std::string_view name) const {
    const RigDefinition::Clip* clip = definition->FindClip(name);
    if (!clip) {
        ThrowMissing(definition, "clip", name);
    }
    return *clip;
}

const RigDefinition::Skin* Rig::CurrentSkin() const {
    return skinName.empty() ? definition->defaultSkin : definition->FindSkin(skinName);
}

Rig::BonePose Rig::PoseInParent(int bone, const RigDefinition::Skin* skin) const {
    // A first clip has only the rest pose before it, and may well start from being invisible.
    const bool isMixing = fading.clip && current.played < definition->mixSeconds;
    // With a mix of 0.2 seconds and 0.05 played, the current clip weighs 0.25 and the fading one
    // 0.75.
    const float weight = isMixing ? static_cast<float>(current.played) / definition->mixSeconds : 1;
    BoneChange change;
    // The order matters for sprites, where the last clip of sufficient weight wins; halfway
    // through a mix that is the current one.
    AddClip(change, bone, definition->ambient, ambientPlayed, true, 1);
    AddClip(change, bone, fading.clip, fading.played, fading.loop, 1 - weight);
    AddClip(change, bone, current.clip, current.played, current.loop, weight);

    const RigDefinition::Bone& rest = definition->bones[bone];
    // A clip's sprite comes before the skin's, and the skin's before the rest sprite. When there
    // is a skin, its entry for the bone is used whatever it holds.
    const Sprite* sprite = (change.sprite ? *change.sprite : skin ? skin->sprites[bone] : rest.sprite).Get();
    float rotation = rest.rotation;
    // Drivers have the last word on the sprite, and among several on one bone the last registered
    // wins. A driven rotation replaces just the rest rotation, so the clips' turn is still added
    // to it.
    for (const Ref<const BoneDriver>& driver : drivers) {
        if (driver && driver->bone == bone && driver->IsEnabled()) {
            rotation = driver->drivesRotation ? driver->Object().LocalRotation() : rotation;
            sprite = driver->spriteSource ? driver->spriteSource->GetSprite().Get() : sprite;
        }
    }
    return {Affine::From(rest.position + change.offset, rotation + change.turn, rest.scale * change.scale),
            rest.color * change.tint, sprite};
}

void Rig::Draw(DrawList& list) const {
    if (!definition) {
        return;
    }
    const RigDefinition::Skin* skin = CurrentSkin();
    const BonePose root{Object().LocalToWorld(), color};
    std::vector<BonePose> poses(definition->bones.size());
    // A parent's pose must be finished before its children use it. Colours multiply down the tree:
    // alpha 0.5 on both parent and child shows the child at 0.25.
    for (const int bone : definition->parentsFirst) {
        const int parentBone = definition->bones[bone].parent;
        const BonePose& parent = parentBone == RigDefinition::NoBone ? root : poses[parentBone];
        const BonePose own = PoseInParent(bone, skin);
        poses[bone] = {parent.placement * own.placement, parent.color * own.color, own.sprite};
    }
    // A pass of its own, since the drawing order need not follow the tree.
    for (const int bone : definition->backToFront) {
        const BonePose& pose = poses[bone];
        if (pose.sprite && pose.color.a > 0) {
            list.AddSprite(*pose.sprite, MakePaint(pose.color), pose.placement);
        }
    }
}

void BoneFollower::Describe(Schema<BoneFollower>& schema) {
    schema.Field("rig", &BoneFollower::rig)
        .Field("bone", &BoneFollower::boneName)
        .Field("followsRotation", &BoneFollower::followsRotation)
        .Field("followsScale", &BoneFollower::followsScale);
}

void BoneFollower::OnCreated() {
    rig = RigFor(*this, rig);
    bone = rig->BoneIndex(boneName);
}

void BoneFollower::Follow() {
    if (!rig || bone == RigDefinition::NoBone) {
        return;
    }
    Affine placement = rig->BonePlacement(bone);
    const SceneObject* parent = Object().Parent();
    // The placement is already local if the object sits directly under the rig. Otherwise it goes
    // out to the world and back into the parent's space, or stays in the world without a parent.
    if (parent != &rig->Object()) {
        placement = rig->Object().LocalToWorld() * placement;
        placement = parent ? parent->LocalToWorld().Inverse() * placement : placement;
    }
    Object().SetLocalPosition(placement.origin);
    // A negative determinant means a mirrored bone, which is expressed as a negative x scale. For
    // an x axis of (-1, 0) and a y axis of (0, 1) the mirror is -1, giving angle 0 and scale (-1,
    // 1) instead of a half turn.
    const float mirror = Sign(placement.Determinant());
    if (followsRotation) {
        Object().SetLocalRotation(AngleOf(placement.xAxis * mirror));
    }
    if (followsScale) {
        Object().SetLocalScale({Length(placement.xAxis) * mirror, Length(placement.yAxis)});
    }
}

void BoneDriver::Describe(Schema<BoneDriver>& schema) {
    schema.Field("rig", &BoneDriver::rig)
        .Field("bone", &BoneDriver::boneName)
        .Field("drivesRotation", &BoneDriver::drivesRotation)
        .Field("spriteSource", &BoneDriver::spriteSource);
}

void BoneDriver::OnCreated() {
    rig = RigFor(*this, rig);
    bone = rig->BoneIndex(boneName);
    // Comes last, so that a missing rig or bone throws before the rig knows of this driver.
    // Nothing here takes it off the list again; PoseInParent tests each reference before use.
    rig->drivers.emplace_back(this);
}

}  // namespace engine
