#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/assets/asset.h"

namespace engine {

struct Sprite;

// The bones, skins and clips of one file in content/rigs/, shared by every Rig that shows it.
struct RigDefinition {
    static constexpr int NoBone = -1;

    // A bone at rest, relative to its parent.
    struct Bone {
        std::string name;
        int parent = NoBone;
        Vec2 position{0};
        float rotation = 0;
        Vec2 scale{1};
        Color color;
        Asset<Sprite> sprite;
        float z = 0;
    };

    struct Skin {
        std::string name;
        std::vector<Asset<Sprite>> sprites;  // By bone.
    };

    enum class Channel { X, Y, Rotation, Scale, ScaleX, ScaleY, Alpha, Color, Sprite };

    struct BoneTrack {
        Channel channel;
        Track track;
        std::vector<Asset<Sprite>> sprites;  // By key, on the sprite channel.
    };

    struct Clip {
        std::string name;
        Timeline timeline;
        std::vector<std::vector<BoneTrack>> tracks;  // By bone.
    };

    static std::shared_ptr<RigDefinition> Load(std::string_view path);

    // Null, or NoBone, when there is none of that name.
    const Clip* FindClip(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    int FindBone(std::string_view name) const;

    std::vector<Bone> bones;
    std::vector<int> parentsFirst;  // Bones, each after its parent.
    std::vector<int> backToFront;
    std::vector<Skin> skins;
    std::vector<Clip> clips;
    const Skin* defaultSkin = nullptr;
    const Clip* ambient = nullptr;
    float mixSeconds = 0.1f;
};

}  // namespace engine
