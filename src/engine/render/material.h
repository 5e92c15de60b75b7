#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace engine {

class Texture;

// Named values for a shader's uniforms. A getter answers zero (white for a colour) for a name that
// is not set; a name that the shader does not declare is ignored.
class PropertyBlock {
public:
    using Value = std::variant<float, Vec4, Color, std::shared_ptr<const Texture>>;
    struct Entry {
        std::string name;
        Value value;
    };

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
        Set(name, std::move(value));
    }
    void Remove(std::string_view name);
    void Clear() { entries.clear(); }

    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    const Texture* GetTexture(std::string_view name) const;

    const Value* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<Entry>& Entries() const { return entries; }

private:
    void Set(std::string_view name, Value value);

    std::vector<Entry> entries;
};

// The text of a fragment shader: "shaders/sea_haze" is content/shaders/sea_haze.glsl. It is compiled when
// first drawn with; docs/drawing.md lists what it is given.
struct Shader {
    std::string name;
    std::string source;

    static std::shared_ptr<Shader> Load(std::string_view path);
};

enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// How geometry is shaded and blended: "materials/water" is content/materials/water.json. Whoever
// loads a path shares one material; copy it for values of your own. Whatever the shader, "_Color"
// tints the geometry and "_MainTex" is the texture of geometry that brings none.
struct Material : PropertyBlock {
    std::string name;
    std::shared_ptr<const Shader> shader;  // None: the texture times the vertex colour.
    BlendMode blend = BlendMode::Alpha;

    static std::shared_ptr<Material> Load(std::string_view path);
    // The one asset that may be changed: all that is drawn with it changes too.
    static Material& Edit(const Asset<Material>& shared) { return const_cast<Material&>(*shared); }
};

inline constexpr std::string_view MainTextureProperty = "_MainTex";
inline constexpr std::string_view ColorProperty = "_Color";

}  // namespace engine
