#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/rig_definition.h"
#include "engine/animation/stepper.h"
#include "engine/core/event.h"
#include "engine/render/renderer.h"

namespace engine {

class BoneDriver;
class SpriteRenderer;

// A figure of cut-out sprites on bones, in the world or under a canvas, playing one clip at a time. A step
// only moves its clock: a bone is posed when it is drawn or followed. Naming a clip, skin or bone that its
// definition lacks throws ContentError.
class Rig final : public Renderer {
public:
    // A named moment of the playing clip.
    Event<std::string_view> OnEvent;
    // The playing clip reached its end; for a looping one, every time.
    Event<> OnCompleted;

    // "rig", "skin", "clip", "loop", "speed", "color", "realTime" and "onCompleted"; "PlayOnce",
    // "PlayLooping".
    static void Describe(Schema<Rig>& schema);

    Rig();

    const Asset<RigDefinition>& Definition() const { return definition; }

    // From the start, even if it is already playing. The callback runs once, when the clip first reaches its
    // end, and never if another clip replaces it before.
    void Play(std::string_view clipName, bool loop, Action<> onComplete = {});
    void PlayOnce(const std::string& clipName) { Play(clipName, false); }
    void PlayLooping(const std::string& clipName) { Play(clipName, true); }
    // Forgets the playing clip, the one mixing out and the callback: the figure stands in its rest pose,
    // and the next clip starts from there with nothing to mix from.
    void Reinitialize();
    // Empty when there is none.
    const std::string& ClipName() const { return clipName; }
    bool HasClip(std::string_view name) const { return definition->FindClip(name) != nullptr; }
    float ClipLength(std::string_view name) const { return RequireClip(name).timeline.length; }
    void SetSpeed(float value) { speed = value; }
    // Where the ambient clip stands, as a share of its length. It starts at a cosmetic random share, which
    // suits a rig whose pose decides nothing; one that carries something the game reads sets it from the
    // game's own stream.
    void SetAmbientPhase(float share);

    bool HasSkin(std::string_view name) const { return definition->FindSkin(name) != nullptr; }
    const std::string& Skin() const { return skinName; }
    // An empty name is the definition's own choice.
    void SetSkin(const std::string& name);

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    int BoneIndex(std::string_view name) const;
    // Relative to this component's object, as posed now.
    Affine BonePlacement(int bone) const;

private:
    friend class BoneDriver;

    struct Playback {
        const RigDefinition::Clip* clip = nullptr;
        double played = 0;  // Seconds.
        bool loop = false;
    };

    struct BonePose {
        Affine placement;
        Color color;
        const Sprite* sprite = nullptr;
    };

    void Validate() const;
    void OnCreated() override;
    void OnEnabled() override;
    void Draw(DrawList& list) const override;

    bool Step();
    void Announce(double from);
    const RigDefinition::Clip& RequireClip(std::string_view name) const;
    const RigDefinition::Skin* CurrentSkin() const;
    BonePose PoseInParent(int bone, const RigDefinition::Skin* skin) const;

    Asset<RigDefinition> definition;
    std::string skinName;
    std::string clipName;
    bool loopsAtFirst = true;
    float speed = 1;
    Color color;
    bool realTime = false;

    Playback current;
    Playback fading;  // The clip before, while the current one mixes in.
    double ambientPlayed = 0;
    bool isFresh = false;  // The current clip has not been stepped yet.
    int playCount = 0;     // Tells when a handler has changed the clip.
    Action<> completion;
    std::vector<Ref<const BoneDriver>> drivers;
    Stepper stepper;
};

// Keeps its object on a bone: a chimney's smoke, an icon in a hand.
class BoneFollower final : public Component {
public:
    // "rig" (by default the nearest one above), "bone", "followsRotation" and "followsScale".
    static void Describe(Schema<BoneFollower>& schema);

    // Happens by itself in every late update.
    void Follow();

private:
    void OnCreated() override;
    void OnEnabled() override { Follow(); }
    void LateUpdate(float) override { Follow(); }

    Ref<Rig> rig;
    std::string boneName;
    bool followsRotation = true;
    bool followsScale = false;
    int bone = RigDefinition::NoBone;
};

// Lets code steer a bone through an ordinary object: the bone takes the object's local rotation in place of
// its own rest rotation, and may show another renderer's sprite. The object never moves with the clips, so
// what the game reads from it does not depend on them.
class BoneDriver final : public Component {
public:
    // "rig" (by default the nearest one above), "bone", "drivesRotation" and "spriteSource". Disable the
    // source renderer, or it is drawn a second time.
    static void Describe(Schema<BoneDriver>& schema);

private:
    friend class Rig;

    void OnCreated() override;

    Ref<Rig> rig;
    std::string boneName;
    bool drivesRotation = true;
    Ref<SpriteRenderer> spriteSource;
    int bone = RigDefinition::NoBone;
};

}  // namespace engine
