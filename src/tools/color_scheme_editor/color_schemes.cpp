/*
 * Recolours materials and scene components from presets, and keeps the storage that the schemes
 * are loaded into. A scheme's type selects an accessor, either a shared built-in one or the
 * scheme's own adapter, and Apply works through that interface alone. The first Apply that can
 * read the target's colours saves them as a preset, and RevertChanges applies that preset like any
 * other. Accessors hold no colours themselves: they are handed a target on each call and skip one
 * of the wrong kind. The storage is created on first request and then shared by its callers
 * through one global slot.
 */
#include "tools/color_scheme_editor/color_schemes.h"

#include "engine/assets/assets.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/custom_debug.h"

namespace tools::color_scheme_editor {

namespace {

// One colour on a component of type T: an image, a text mesh or a rich text.
template <class T>
class SingleColorAccess final : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }

    // An empty list turns the component clear, unlike a line, which then keeps its colours.
    void SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const override {
        if (T* component = Of(target)) {
            component->SetColor(colors.empty() ? engine::Color::Clear() : colors.front());
        }
    }

    std::optional<std::vector<engine::Color>> GetColor(const ColorTarget& target) const override {
        if (T* component = Of(target)) {
            return std::vector{component->GetColor()};
        }
        return std::nullopt;
    }

    std::string GetColorFieldNameByIndex(int) const override { return "Color"; }
    void SetGradient(const ColorTarget&, const engine::Gradient&) const override {}
    std::optional<engine::Gradient> GetGradient(const ColorTarget&) const override { return std::nullopt; }

private:
    // The cast gives null for a null pointer as well as for a component of another type, so one
    // test in the callers covers both.
    static T* Of(const ColorTarget& target) { return dynamic_cast<T*>(target.component.Get()); }
};

// A line's start and end colours, and its whole gradient.
class LineColorAccess final : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return true; }
    int ColorsCount() const override { return 2; }

    // Each end is set only if its colour is given: a list of one changes the start and leaves the
    // end.
    void SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const override {
        if (engine::LineRenderer* line = Of(target)) {
            if (!colors.empty()) {
                line->SetStartColor(colors[0]);
            }
            if (colors.size() >= 2) {
                line->SetEndColor(colors[1]);
            }
        }
    }

    std::optional<std::vector<engine::Color>> GetColor(const ColorTarget& target) const override {
        if (engine::LineRenderer* line = Of(target)) {
            return std::vector{line->StartColor(), line->EndColor()};
        }
        return std::nullopt;
    }

    // Any index other than 0 counts as the end; with two colours, the valid ones are 0 and 1.
    std::string GetColorFieldNameByIndex(int index) const override {
        return index == 0 ? "StartColor" : "EndColor";
    }

    void SetGradient(const ColorTarget& target, const engine::Gradient& gradient) const override {
        if (engine::LineRenderer* line = Of(target)) {
            line->SetColorGradient(gradient);
        }
    }

    std::optional<engine::Gradient> GetGradient(const ColorTarget& target) const override {
        if (engine::LineRenderer* line = Of(target)) {
            return line->ColorGradient();
        }
        return std::nullopt;
    }

private:
    static engine::LineRenderer* Of(const ColorTarget& target) {
        return dynamic_cast<engine::LineRenderer*>(target.component.Get());
    }
};

// The type is private to this file, so other code reaches the slot only through
// ColorSchemeStorage.
struct StorageSlot {
    std::shared_ptr<ColorSchemeStorage> instance;
};

}  // namespace

void MaterialSchemeAdapter::Describe(engine::Schema<MaterialSchemeAdapter>& schema) {
    schema.Base<SchemeAdapter>().Field("shaderProperties", &MaterialSchemeAdapter::shaderProperties);
}

void MaterialSchemeAdapter::SetColor(const ColorTarget& target,
                                     const std::vector<engine::Color>& colors) const {
    if (!target.material) {
        return;
    }
    engine::Material& material = engine::Material::Edit(target.material);
    // Colours and properties pair up by position, and the shorter list sets the end: with three
    // colours and two properties, the third colour is ignored.
    for (std::size_t index = 0; index < std::min(colors.size(), shaderProperties.size()); ++index) {
        material.SetColor(shaderProperties[index], colors[index]);
    }
}

std::optional<std::vector<engine::Color>> MaterialSchemeAdapter::GetColor(const ColorTarget& target) const {
    if (!target.material) {
        return std::nullopt;
    }
    // One colour for each property, in the same order, so that the list can be handed back to
    // SetColor on a revert.
    std::vector<engine::Color> colors;
    for (const std::string& property : shaderProperties) {
        colors.push_back(target.material->GetColor(property));
    }
    return colors;
}

std::string MaterialSchemeAdapter::GetColorFieldNameByIndex(int index) const {
    return index >= 0 && index < int(shaderProperties.size()) ? shaderProperties[index] : std::string();
}

void ColorSchemePreset::Describe(engine::Schema<ColorSchemePreset>& schema) {
    schema.Field("PresetAlias", &ColorSchemePreset::PresetAlias)
        .Field("Colors", &ColorSchemePreset::Colors)
        .Field("Gradient", &ColorSchemePreset::Gradient)
        .Field("IsFolded", &ColorSchemePreset::IsFolded);
}

// The keys target and material both set the same material, so content may use either. The colours
// kept for a revert are not described here and so are no part of the content.
void ColorScheme::Describe(engine::Schema<ColorScheme>& schema) {
    schema.Field("schemeName", &ColorScheme::schemeName)
        .Field("schemeType", &ColorScheme::schemeType)
        // Content names only materials; scene components are reached through markers.
        .Property("target", &ColorScheme::TargetMaterial, &ColorScheme::SetTargetMaterial)
        .Property("material", &ColorScheme::TargetMaterial, &ColorScheme::SetTargetMaterial)
        .Field("targetId", &ColorScheme::targetId)
        .Field("schemeAdapter", &ColorScheme::schemeAdapter)
        .Field("colorSchemes", &ColorScheme::colorSchemes)
        .Field("schemeId", &ColorScheme::schemeId);
}

ColorScheme::ColorScheme(std::string name, int id) : schemeName(std::move(name)), schemeId(id) {
    engine::LogInfo("add scheme with " + engine::ToText(id));
}

// With the present types this is true for Material alone: None is ruled out, and the other four
// have built-in accessors.
bool ColorScheme::IsNeedDrawSchemeAdapter() {
    const SchemeType type = GetSchemeType();
    return type != SchemeType::None && !BuiltInAccess(type);
}

bool ColorScheme::IsNeedDrawGradient() {
    const IColorAccess* access = ColorAccess();
    return access && access->IsGradientApplicable();
}

// The accessors are stateless function-local statics, so one of each serves every scheme and the
// returned pointers stay valid between calls. Null for Material sends ColorAccess on to the
// scheme's adapter.
const IColorAccess* ColorScheme::BuiltInAccess(SchemeType type) {
    static const SingleColorAccess<engine::Image> image;
    static const SingleColorAccess<engine::TextRenderer> text;
    static const SingleColorAccess<engine::Text> richText;
    static const LineColorAccess line;
    switch (type) {
        case SchemeType::UiImage:
            return &image;
        case SchemeType::Text:
            return &text;
        case SchemeType::RichText:
            return &richText;
        case SchemeType::Line:
            return &line;
        // Named instead of left to a default, so that a compiler that warns about unhandled
        // enumerators points here when a type is added.
        case SchemeType::None:
        case SchemeType::Material:
            break;
    }
    return nullptr;
}

// The worked-out type is stored, so it stays Material even if the target's material is cleared
// later. This is also why neither this method nor those that call it are const.
SchemeType ColorScheme::GetSchemeType() {
    if (schemeType == SchemeType::None && target.material) {
        schemeType = SchemeType::Material;
    }
    return schemeType;
}

// A scheme of type None ends at its adapter too. That pointer may be null, so callers test the
// result.
const IColorAccess* ColorScheme::ColorAccess() {
    if (const IColorAccess* builtIn = BuiltInAccess(GetSchemeType())) {
        return builtIn;
    }
    return schemeAdapter.get();
}

void ColorScheme::Apply(const ColorSchemePreset& preset) {
    const IColorAccess* access = ColorAccess();
    if (!access) {
        return;
    }
    // Skipped once a read has succeeded, so applying a second preset does not replace the kept
    // colours with those of the first. A failed read keeps nothing, and the next Apply tries
    // again.
    if (!originalPreset) {
        if (std::optional<std::vector<engine::Color>> colors = access->GetColor(target)) {
            ColorSchemePreset original(int(colors->size()));
            original.Colors = std::move(*colors);
            // Kinds without a gradient keep a default one, which their SetGradient ignores when it
            // comes back on a revert.
            original.Gradient = access->GetGradient(target).value_or(engine::Gradient{});
            originalPreset = std::move(original);
        }
    }
    // The preset may be the kept one itself; copy it before the targets change.
    const ColorSchemePreset applied = preset;
    // The choice is exclusive: with any other id, the scheme's own target is not written.
    if (targetId == 0) {
        access->SetColor(target, applied.Colors);
        access->SetGradient(target, applied.Gradient);
        return;
    }
    // Markers are looked up on each call, so those that appeared since the last one are recoloured
    // too. Several may share an id.
    for (ColorSchemeTargetMarker* marker : engine::GetScene().FindComponents<ColorSchemeTargetMarker>()) {
        if (marker->Id() == targetId && marker->Target()) {
            // Only the component is filled in, so an adapter that works on materials leaves a
            // marked target alone.
            const ColorTarget marked{.component = marker->Target()};
            access->SetColor(marked, applied.Colors);
            access->SetGradient(marked, applied.Gradient);
        }
    }
}

// The kept preset is not used up: Apply finds it present, does not read the target again, and a
// later revert gives the same colours.
void ColorScheme::RevertChanges() {
    if (originalPreset) {
        Apply(*originalPreset);
    }
}

void ColorSchemeStorage::Describe(engine::Schema<ColorSchemeStorage>& schema) {
    schema.Field("schemes", &ColorSchemeStorage::schemes);
}

// Asking may load the storage. The file is looked for first, so an absent one answers false
// instead of reaching LoadRecord.
bool ColorSchemeStorage::DoesInstanceExist() {
    std::shared_ptr<ColorSchemeStorage>& instance = engine::Global<StorageSlot>().instance;
    if (!instance && engine::HasContentJson(Path)) {
        instance = engine::LoadRecord<ColorSchemeStorage>(Path);
    }
    return instance != nullptr;
}

// Once the blank storage is in the slot, DoesInstanceExist answers true, so the warning is not
// repeated and the file is not looked for again.
ColorSchemeStorage& ColorSchemeStorage::Instance() {
    if (!DoesInstanceExist()) {
        framework::CustomDebug::LogWarning("No instance of " + std::string(FileName) +
                                           " found, using default values");
        engine::Global<StorageSlot>().instance = std::make_shared<ColorSchemeStorage>();
    }
    return *engine::Global<StorageSlot>().instance;
}

int ColorSchemeStorage::GetMaxSchemeId() const {
    // Ids 3, 7 and 5 give 7. A scheme that still has the default id of -1 does not raise the
    // result.
    int highest = -1;
    for (const ColorScheme& scheme : schemes) {
        highest = std::max(highest, scheme.schemeId);
    }
    return highest;
}

void ColorSchemeTargetMarker::Describe(engine::Schema<ColorSchemeTargetMarker>& schema) {
    schema.Field("target", &ColorSchemeTargetMarker::target).Field("id", &ColorSchemeTargetMarker::id);
}

std::shared_ptr<engine::Texture> GenerateTextureFromGradient(const engine::Gradient& gradient, int width,
                                                             int height) {
    return engine::Texture::FromGradient(gradient, width, height);
}

// Both adapters are registered as kinds of SchemeAdapter, the type that ColorScheme::schemeAdapter
// points to; the base is itself one of them.
void RegisterColorSchemeEditorTypes(engine::TypeRegistry& types) {
    types.Add<ColorSchemeTargetMarker>("ColorSchemeTargetMarker")
        .AddKind<SchemeAdapter, SchemeAdapter>("SchemeAdapter")
        .AddKind<SchemeAdapter, MaterialSchemeAdapter>("MaterialSchemeAdapter");
}

}  // namespace tools::color_scheme_editor
