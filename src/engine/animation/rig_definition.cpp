/*
 * Builds a RigDefinition from its JSON and answers lookups by name. Load hands the parsed root to
 * a RigReader, which fills the definition in place: bones first, then their parent links and
 * sorted orders, then skins and clips, and last the default skin and ambient clip. That order
 * matters, because skins and clips keep their data in vectors indexed by bone, and the two
 * defaults are pointers into the finished vectors.
 */
#include "engine/animation/rig_definition.h"

#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

using Channel = RigDefinition::Channel;

constexpr std::pair<std::string_view, Channel> ChannelNames[] = {
    {"x", Channel::X},         {"y", Channel::Y},           {"rotation", Channel::Rotation},
    {"scale", Channel::Scale}, {"scaleX", Channel::ScaleX}, {"scaleY", Channel::ScaleY},
    {"alpha", Channel::Alpha}, {"color", Channel::Color},   {"sprite", Channel::Sprite},
};

// A linear search for the first match. The pointer leads into the vector, so it lasts only until
// the vector reallocates.
template <class T>
const T* FindNamed(const std::vector<T>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &T::name);
    return found == items.end() ? nullptr : &*found;
}

class RigReader {
public:
    explicit RigReader(RigDefinition& result) : rig(result) {}

    void Read(const Reader& root) {
        ExpectMembers(root, {"folder", "bones", "skins", "skin", "clips", "ambient", "mix"});
        ReadOptional(root, "folder", folder);
        ReadOptional(root, "mix", rig.mixSeconds);
        ForEachMember(root, "bones", [this](const Reader& bone) { ReadBone(bone); });
        // A second pass, so that a bone may name a parent that is read after it.
        ForEachMember(root, "bones", [this](const Reader& bone) { LinkParent(bone); });
        OrderBones();
        ForEachMember(root, "skins", [this](const Reader& skin) { ReadSkin(skin); });
        ForEachMember(root, "clips", [this](const Reader& clip) { ReadClip(clip); });
        // Chosen once both vectors have stopped growing, as a later emplace_back could leave these
        // pointers dangling.
        rig.defaultSkin = Chosen(root, "skin", rig.skins);
        rig.ambient = Chosen(root, "ambient", rig.clips);
    }

private:
    void ReadBone(const Reader& reader) {
        ExpectMembers(reader, {"parent", "at", "rotation", "scale", "sprite", "color", "alpha", "z"});
        RigDefinition::Bone& bone = rig.bones.emplace_back();
        bone.name = reader.Key();
        ReadOptional(reader, "at", bone.position);
        ReadOptional(reader, "rotation", bone.rotation);
        ReadOptional(reader, "scale", bone.scale);
        ReadOptional(reader, "color", bone.color);
        // Read after the color, so that a separate alpha replaces the color's own.
        ReadOptional(reader, "alpha", bone.color.a);
        ReadOptional(reader, "z", bone.z);
        if (const auto sprite = reader.Find("sprite")) {
            bone.sprite = SpriteNamed(sprite->Text(), *sprite);
        }
    }

    void LinkParent(const Reader& reader) {
        const auto parentName = reader.Find("parent");
        if (!parentName) {
            return;
        }
        const int bone = rig.FindBone(reader.Key());
        const int parent = BoneNamed(parentName->Text(), *parentName);
        // Walks up from the would-be parent to its root. The links made so far hold no cycle, so
        // the walk ends. If A already hangs from B, linking B to A goes from A to B, meets the
        // bone itself and fails.
        for (int ancestor = parent; ancestor != RigDefinition::NoBone;
             ancestor = rig.bones[ancestor].parent) {
            if (ancestor == bone) {
                parentName->Fail("a bone cannot hang from itself");
            }
        }
        rig.bones[bone].parent = parent;
    }

    void OrderBones() {
        rig.backToFront.resize(rig.bones.size());
        std::iota(rig.backToFront.begin(), rig.backToFront.end(), 0);
        rig.parentsFirst = rig.backToFront;
        // Bones of equal z keep their order: z values of 0, -1 and 0 give 1, 0, 2.
        std::ranges::stable_sort(rig.backToFront, {}, [this](int bone) { return rig.bones[bone].z; });
        std::ranges::stable_sort(rig.parentsFirst, {}, [this](int bone) { return DepthOf(bone); });
    }

    // A root has depth 1 and its child 2, so sorting by depth puts a parent before its children.
    // The recursion ends because LinkParent refuses cycles.
    int DepthOf(int bone) const {
        return bone == RigDefinition::NoBone ? 0 : 1 + DepthOf(rig.bones[bone].parent);
    }

    void ReadSkin(const Reader& reader) {
        RigDefinition::Skin& skin = rig.skins.emplace_back();
        skin.name = reader.Key();
        // Starts from the bones' own sprites, so a skin names just the bones it changes and still
        // has one entry per bone.
        for (const RigDefinition::Bone& bone : rig.bones) {
            skin.sprites.push_back(bone.sprite);
        }
        for (std::size_t i = 0; i < reader.MemberCount(); ++i) {
            const Reader member = reader.MemberAt(i);
            skin.sprites[BoneNamed(member.Key(), member)] = SpriteNamed(member.Text(), member);
        }
    }

    void ReadClip(const Reader& reader) {
        ExpectMembers(reader, {"length", "keys", "events"});
        RigDefinition::Clip& clip = rig.clips.emplace_back();
        clip.name = reader.Key();
        // Tracks are indexed by bone number, so a bone that the clip leaves alone still needs its
        // empty list.
        clip.tracks.resize(rig.bones.size());
        float longest = 0;
        ForEachMember(reader, "keys", [&](const Reader& member) {
            const std::string_view key = member.Key();
            // The last dot parts bone from channel, so a bone's name may contain dots:
            // "arm.left.x" is channel x of "arm.left".
            const std::size_t dot = key.rfind('.');
            const RigDefinition::BoneTrack track = ReadTrack(key.substr(dot + 1), member);
            longest = std::max(longest, track.track.LastKeyTime());
            for (const int bone : BonesMatching(key.substr(0, dot), member)) {
                clip.tracks[bone].push_back(track);
            }
        });
        clip.timeline = Timeline(reader, longest);
    }

    RigDefinition::BoneTrack ReadTrack(std::string_view channelName, const Reader& reader) const {
        const auto* named =
            std::ranges::find_if(ChannelNames, [&](auto entry) { return entry.first == channelName; });
        if (named == std::end(ChannelNames)) {
            reader.Fail("expected bone.channel, with a known channel");
        }
        RigDefinition::BoneTrack result{named->second, Track(reader)};
        if (result.track.HoldsNames() != (result.channel == Channel::Sprite)) {
            reader.Fail("only the sprite channel takes names, and it takes nothing else");
        }
        if (result.channel == Channel::Sprite) {
            // Loaded in key order, so that sprites[i] belongs to Keys()[i].
            for (const Track::Key& key : result.track.Keys()) {
                result.sprites.push_back(SpriteNamed(key.text, reader));
            }
        }
        return result;
    }

    // A trailing star matches by prefix: "leg*" takes "leg" and "legLeft", and "*" alone takes
    // every bone. A pattern may match nothing and give an empty list, whereas an unknown plain
    // name fails.
    std::vector<int> BonesMatching(std::string_view pattern, const Reader& place) const {
        if (!pattern.ends_with('*')) {
            return {BoneNamed(pattern, place)};
        }
        pattern.remove_suffix(1);
        std::vector<int> matches;
        std::ranges::copy_if(rig.parentsFirst, std::back_inserter(matches),
                             [&](int bone) { return rig.bones[bone].name.starts_with(pattern); });
        return matches;
    }

    int BoneNamed(std::string_view name, const Reader& place) const {
        const int bone = rig.FindBone(name);
        if (bone == RigDefinition::NoBone) {
            place.Fail("no bone \"" + std::string(name) + "\"");
        }
        return bone;
    }

    Asset<Sprite> SpriteNamed(const std::string& name, const Reader& place) const {
        Asset<Sprite> sprite;
        if (!name.empty()) {
            // With the folder "hero", "hand" loads "hero/hand", while "shared/hand" is used as it
            // stands.
            const bool isBare = !folder.empty() && name.find('/') == std::string::npos;
            detail::LoadFor(place, [&] { sprite = LoadAsset<Sprite>(isBare ? folder + "/" + name : name); });
        }
        return sprite;
    }

    template <class T>
    static const T* Chosen(const Reader& root, std::string_view member, const std::vector<T>& items) {
        const auto name = root.Find(member);
        const T* chosen = name ? FindNamed(items, name->Text()) : nullptr;
        if (name && !chosen) {
            name->Fail("the rig has no \"" + name->Text() + "\"");
        }
        return chosen;
    }

    RigDefinition& rig;
    std::string folder;
};

}  // namespace

std::shared_ptr<RigDefinition> RigDefinition::Load(std::string_view path) {
    const Json json = ReadExtendedJson(path);
    const std::string file = std::string(path) + ".json";
    const ReadContext context{file};
    // Filled in place and then shared: defaultSkin and ambient point into its own vectors, so a
    // copy would still point into the original.
    auto rig = std::make_shared<RigDefinition>();
    RigReader(*rig).Read(Reader(json, context));
    return rig;
}

const RigDefinition::Clip* RigDefinition::FindClip(std::string_view name) const {
    return FindNamed(clips, name);
}

const RigDefinition::Skin* RigDefinition::FindSkin(std::string_view name) const {
    return FindNamed(skins, name);
}

int RigDefinition::FindBone(std::string_view name) const {
    const Bone* bone = FindNamed(bones, name);
    return bone ? static_cast<int>(bone - bones.data()) : NoBone;
}

}  // namespace engine
