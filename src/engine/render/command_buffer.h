#pragma once

#include <boost/describe/enum.hpp>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

BOOST_DESCRIBE_ENUM(TextureFilter, Point, Bilinear)
BOOST_DESCRIBE_ENUM(TextureFormat, Rgba8, R8)

// Whole-picture passes, recorded once and run by a camera for every picture. A picture is named by
// a temporary target's name, a global texture's name, or `CameraTarget`. Temporaries that are not
// released end with the buffer.
class CommandBuffer {
public:
    static inline const std::string CameraTarget = "CameraTarget";

    struct Acquire {
        std::string name;
        int width;
        int height;
        TextureSettings settings;
    };
    struct Release {
        std::string name;
    };
    struct SetVector {
        std::string name;
        Vec4 value;
    };
    struct Copy {
        std::string source;
        std::string destination;
        std::shared_ptr<const Material> material;
        int pass;
    };
    using Command = std::variant<Acquire, Release, SetVector, Copy>;

    std::string name;

    void GetTemporaryTarget(std::string targetName, int width, int height, TextureSettings settings = {}) {
        commands.emplace_back(Acquire{std::move(targetName), width, height, settings});
    }
    void ReleaseTemporaryTarget(std::string targetName) {
        commands.emplace_back(Release{std::move(targetName)});
    }
    void SetGlobalVector(std::string property, Vec4 value) {
        commands.emplace_back(SetVector{std::move(property), value});
    }
    // Draws `source` as "_MainTex" over all of `destination`; without a material, a plain copy. The
    // screen can be a destination but not a source.
    void Blit(std::string source, std::string destination, std::shared_ptr<const Material> material = {},
              int pass = 0) {
        commands.emplace_back(Copy{std::move(source), std::move(destination), std::move(material), pass});
    }

    void Clear() { commands.clear(); }
    const std::vector<Command>& Commands() const { return commands; }

private:
    std::vector<Command> commands;
};

}  // namespace engine
