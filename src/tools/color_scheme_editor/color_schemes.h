#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
struct Material;
class Texture;
}  // namespace engine

// The older colour-scheme editor of the legacy developer menu: a scheme recolours one target, or every target
// marked with its id, from one of its presets, through an accessor chosen by the kind of target. It keeps the
// target's colours from before its first change, so that they can be put back. Edits live in memory only.
namespace tools::color_scheme_editor {

enum class SchemeType : std::int32_t {
    None = 0,
    Material = 1,
    UiImage = 2,
    Line = 3,
    Text = 4,
    RichText = 5
};
BOOST_DESCRIBE_ENUM(SchemeType, None, Material, UiImage, Line, Text, RichText)

// What a scheme recolours: a material that content names, or a component found in the scene. Either or both
// may be empty.
struct ColorTarget {
    engine::Asset<engine::Material> material;
    engine::Ref<engine::Component> component;
};

// Reads and writes the colours of one kind of target. Any other target, or none, reads as nothing and is
// left alone.
class IColorAccess {
public:
    virtual ~IColorAccess() = default;

    virtual bool IsGradientApplicable() const = 0;
    virtual int ColorsCount() const = 0;
    virtual void SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const = 0;
    virtual std::optional<std::vector<engine::Color>> GetColor(const ColorTarget& target) const = 0;
    virtual std::string GetColorFieldNameByIndex(int index) const = 0;
    virtual void SetGradient(const ColorTarget& target, const engine::Gradient& gradient) const = 0;
    virtual std::optional<engine::Gradient> GetGradient(const ColorTarget& target) const = 0;
};

// An accessor written as content, for targets that have no built-in one. The base reads and writes nothing.
struct SchemeAdapter : IColorAccess {
    static void Describe(engine::Schema<SchemeAdapter>&) {}

    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }
    void SetColor(const ColorTarget&, const std::vector<engine::Color>&) const override {}
    std::optional<std::vector<engine::Color>> GetColor(const ColorTarget&) const override {
        return std::nullopt;
    }
    std::string GetColorFieldNameByIndex(int) const override { return "Color"; }
    void SetGradient(const ColorTarget&, const engine::Gradient&) const override {}
    std::optional<engine::Gradient> GetGradient(const ColorTarget&) const override { return std::nullopt; }
};

// The colour properties of a material, one colour each, in order. Changing the material changes everything
// drawn with it.
struct MaterialSchemeAdapter final : SchemeAdapter {
    static void Describe(engine::Schema<MaterialSchemeAdapter>& schema);

    const std::vector<std::string>& ShaderProperties() const { return shaderProperties; }

    int ColorsCount() const override { return int(shaderProperties.size()); }
    void SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const override;
    std::optional<std::vector<engine::Color>> GetColor(const ColorTarget& target) const override;
    // Empty outside the properties.
    std::string GetColorFieldNameByIndex(int index) const override;

    std::vector<std::string> shaderProperties;
};

// One set of colours of a scheme; a line's also has a gradient.
struct ColorSchemePreset {
    static void Describe(engine::Schema<ColorSchemePreset>& schema);

    ColorSchemePreset() = default;
    // That many opaque whites.
    explicit ColorSchemePreset(int colorsNumber) : Colors(std::size_t(std::max(colorsNumber, 0))) {}

    std::string PresetAlias;
    std::vector<engine::Color> Colors;
    engine::Gradient Gradient;
    bool IsFolded = false;
};

// One scheme: what it recolours, how its colours are reached, and its presets.
struct ColorScheme {
    static void Describe(engine::Schema<ColorScheme>& schema);

    ColorScheme() = default;
    // For tools that author schemes: logs the new id.
    ColorScheme(std::string name, int id);

    // The accessor of a scheme type that has a built-in one, or none.
    static const IColorAccess* BuiltInAccess(SchemeType type);

    const std::string& SchemeName() const { return schemeName; }
    // The stored type, or one worked out from the target: a material's is Material.
    SchemeType GetSchemeType();
    // The built-in accessor of the type, else the scheme's adapter; may be none.
    const IColorAccess* ColorAccess();
    // For tools that author schemes: whether the scheme needs an adapter, and whether it has a gradient.
    bool IsNeedDrawSchemeAdapter();
    bool IsNeedDrawGradient();
    const std::vector<ColorSchemePreset>& Presets() const { return colorSchemes; }
    std::vector<ColorSchemePreset>& Presets() { return colorSchemes; }

    // Recolours the target, or every marked one, keeping the target's colours first if it has not yet.
    void Apply(const ColorSchemePreset& preset);
    // Back to the colours kept at the first Apply; nothing before that.
    void RevertChanges();
    const std::optional<ColorSchemePreset>& OriginalPreset() const { return originalPreset; }
    // Content names only materials; scene components are reached through markers.
    engine::Asset<engine::Material> TargetMaterial() const { return target.material; }
    void SetTargetMaterial(engine::Asset<engine::Material> material) {
        target.material = std::move(material);
    }

    std::string schemeName;
    SchemeType schemeType = SchemeType::None;
    ColorTarget target;
    int targetId = 0;  // 0: the target; otherwise every ColorSchemeTargetMarker of this id.
    std::shared_ptr<const SchemeAdapter> schemeAdapter;  // Never changed, so copies of the scheme share it.
    std::vector<ColorSchemePreset> colorSchemes;
    int schemeId = -1;

private:
    std::optional<ColorSchemePreset> originalPreset;
};

// The schemes, from content/tools/color_scheme_storage.json.
struct ColorSchemeStorage {
    static constexpr std::string_view FileName = "ColorSchemeStorage";
    static constexpr std::string_view Path = "tools/color_scheme_storage";

    static void Describe(engine::Schema<ColorSchemeStorage>& schema);

    // Loaded on first use; without the file, a warning and a blank storage.
    static ColorSchemeStorage& Instance();
    static bool DoesInstanceExist();

    std::vector<ColorScheme>& Schemes() { return schemes; }
    // -1 without schemes.
    int GetMaxSchemeId() const;

    std::vector<ColorScheme> schemes;
};

// Marks a component in the scene for the schemes of its id.
class ColorSchemeTargetMarker final : public engine::Component {
public:
    static void Describe(engine::Schema<ColorSchemeTargetMarker>& schema);

    engine::Component* Target() const { return target.Get(); }
    void SetTarget(engine::Component& value) { target = &value; }
    int Id() const { return id; }
    void SetId(int value) { id = value; }

private:
    engine::Ref<engine::Component> target;
    int id = 0;
};

// Column i of the texture has the gradient's colour at i / width.
std::shared_ptr<engine::Texture> GenerateTextureFromGradient(const engine::Gradient& gradient, int width,
                                                             int height);

void RegisterColorSchemeEditorTypes(engine::TypeRegistry& types);

}  // namespace tools::color_scheme_editor
