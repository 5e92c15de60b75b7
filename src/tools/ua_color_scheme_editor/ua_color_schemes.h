#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

namespace engine {
struct Material;
}  // namespace engine

// Recolourable looks for recorded material, edited from the developer menu's colour-scheme widget. A
// scheme names what it recolours (targets) and holds presets; a preset holds one colour per parameter of
// every target, keyed by colour id "<target id>.<parameter>". The manager writes material-set targets
// straight into their shared materials, so everything drawn with them changes at once; listeners recolour
// the line, trail, sprite or interface graphic on their own object. The game itself never reads these.
namespace tools::ua_color_scheme_editor {

struct ColorScheme;

enum class TargetTypes : std::int32_t { MaterialSet = 0, Line = 1, Trail = 2, Sprite = 3, UiGraphic = 4 };
BOOST_DESCRIBE_ENUM(TargetTypes, MaterialSet, Line, Trail, Sprite, UiGraphic)

// A fresh identifier: 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
std::string NewId();

// One material of a material set: the name of its colour property for each parameter slot. An empty
// name means that the material has nothing in that slot.
struct MaterialAdapter {
    static void Describe(engine::Schema<MaterialAdapter>& schema);

    engine::Asset<engine::Material> material;
    std::vector<std::string> shaderParams;
};

struct Target;

// Materials recoloured together, slot by slot.
struct MaterialSet {
    static void Describe(engine::Schema<MaterialSet>& schema);

    // `displayParams`, with every empty slot named after the first adapter that names it.
    std::vector<std::string> DisplayNames() const;
    std::vector<engine::Asset<engine::Material>> Materials() const;
    // Grows or shrinks the slots to the adapter with the most names, keeping the scheme's presets in step.
    void RecalculateDisplayParams(ColorScheme& scheme, const Target& target);

    std::vector<MaterialAdapter> adapters;
    std::vector<std::string> displayParams;
};

// One thing a scheme recolours.
struct Target {
    static constexpr char IdClue = '.';
    static const std::vector<std::string>& TrailParams();   // "startColor", "endColor".
    static const std::vector<std::string>& SpriteParams();  // "color".

    static void Describe(engine::Schema<Target>& schema);

    Target() : id(NewId()) {}

    // By type: the trail names for lines and trails, the sprite name for sprites and graphics, the
    // material set's display names otherwise.
    std::vector<std::string> ShaderParams() const;
    // None for a negative index.
    std::optional<std::string> GetColorId(int paramIndex) const;
    // None for a name that ShaderParams lacks.
    std::optional<std::string> GetColorId(std::string_view paramName) const;
    // What comes before the first '.'.
    static std::string ColorIdToTargetId(std::string_view colorId);

    std::string displayName;
    std::string id;
    TargetTypes type = TargetTypes::MaterialSet;
    MaterialSet materialSet;
};

// One look of a scheme: a colour for every colour id of its targets.
struct ColorSchemePreset {
    static void Describe(engine::Schema<ColorSchemePreset>& schema);

    ColorSchemePreset() : id(NewId()) {}

    // Throws std::out_of_range for an id that the preset lacks.
    engine::Color GetColor(const std::string& colorId) const { return colors.At(colorId); }
    // Adds or replaces.
    void SetColor(const std::string& colorId, engine::Color color) { colors[colorId] = color; }

    std::string displayName;
    std::string id;
    engine::OrderedMap<std::string, engine::Color> colors;
};

// One scheme: its targets, its presets and which preset is active.
struct ColorScheme {
    static void Describe(engine::Schema<ColorScheme>& schema);

    ColorScheme() : id(NewId()) {}
    explicit ColorScheme(std::string name) : displayName(std::move(name)), id(NewId()) {}

    // A preset of opaque white for every colour id.
    void AddPreset();
    // Falls back to the first preset when the active one is gone. Announces nothing. Throws
    // std::out_of_range, and changes nothing, for an index outside the presets.
    void RemovePreset(int index);
    // Every preset gets white for its colour ids. Throws std::invalid_argument for an id a preset holds.
    void AddTarget(Target target);
    Target* GetTarget(std::string_view targetId);
    void RemoveTarget(const Target& target);
    // After a slot was added to the target: white for its last parameter.
    void AddParamToTarget(const Target& target);
    // After a slot was removed from the target.
    void RemoveParamFromTarget(const Target& target);
    // Throws std::out_of_range, and changes nothing, for an index outside the presets.
    void SetActivePreset(int index);
    // The active preset's colour. Throws std::out_of_range for a missing id.
    engine::Color GetColor(const std::string& colorId) const;
    // Stores a colour that differs from the preset's, and announces it when the preset is the active one.
    void SetColor(ColorSchemePreset& preset, const Target& target, int paramIndex, engine::Color color);
    void SetColor(ColorSchemePreset& preset, const std::string& colorId, engine::Color color);

    std::string displayName;
    std::string id;
    std::vector<Target> targets;
    std::vector<ColorSchemePreset> presets;
    int activePreset = 0;

private:
    bool IsActive(const ColorSchemePreset& preset) const;
};

// The process-wide announcements of scheme changes. The scheme handed over may be a working copy of the
// manager's: listeners match schemes by id.
struct ColorSchemeEvents {
    engine::Event<const ColorScheme&, const std::string&> OnColorChanged;  // The scheme and the target id.
    engine::Event<const ColorScheme&> OnPresetChanged;
};

ColorSchemeEvents& Events();

// The authored schemes, from content/tools/color_scheme_manager.json; edits live in memory only.
struct ColorSchemeManager {
    static constexpr std::string_view Path = "tools/color_scheme_manager";

    static void Describe(engine::Schema<ColorSchemeManager>& schema);

    // Loaded on first use; none when the content has no manager.
    static ColorSchemeManager* Instance();
    // None without a manager or a scheme of that id.
    static ColorScheme* GetScheme(std::string_view colorSchemeId);
    // Without a manager these do nothing. Otherwise they colour the materials, then announce.
    static void PresetChanged(const ColorScheme& scheme);
    static void ColorChanged(const ColorScheme& scheme, const std::string& targetId);
    // Every material-set target of the scheme, or only the one of that id when it is not empty.
    static void ApplyColorToMaterials(const ColorScheme* scheme, const std::string& targetId);

    std::vector<ColorScheme> colorSchemes;
};

// Recolours the line, trail, sprite or interface graphic on its own object from one target of a scheme,
// whenever the manager announces a change of that scheme, and at its start.
class ColorSchemeListener final : public engine::Component {
public:
    static void Describe(engine::Schema<ColorSchemeListener>& schema);

    // With no scheme, the manager's of `colorSchemeId`.
    void ApplyColorScheme(const ColorScheme* scheme);

private:
    void Start() override;
    void OnDestroyed() override;
    void OnColorChanged(const ColorScheme& scheme, const std::string& targetId);
    void OnPresetChanged(const ColorScheme& scheme);

    std::string colorSchemeId;
    std::string schemeTargetId;
};

void RegisterUaColorSchemeTypes(engine::TypeRegistry& types);

}  // namespace tools::ua_color_scheme_editor
