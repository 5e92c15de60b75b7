/*
 * Keeps colour schemes, in which targets name what is coloured and each preset maps colour ids to
 * colours. A colour id joins a target's id, IdClue and a parameter's index, so the edits to
 * targets, parameters and presets must keep the presets' entries in step with the targets'
 * parameter counts. A change to the active preset goes through ColorSchemeManager, which writes
 * material colours itself and then raises an event. Listeners answer the event by reading the
 * colours back from the scheme and setting them on the renderer or graphic beside them.
 */
#include "tools/ua_color_scheme_editor/ua_color_schemes.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/core/global.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"

namespace tools::ua_color_scheme_editor {

namespace {

// Two colours closer than this, as four-component vectors, count as one.
constexpr float SameColorDistanceSquared = 1e-10f;

bool AreSame(engine::Color first, engine::Color second) {
    const engine::Color difference = first - second;
    return difference.r * difference.r + difference.g * difference.g + difference.b * difference.b +
               difference.a * difference.a <
           SameColorDistanceSquared;
}

// A colour id that is already there means that the presets and the targets have fallen out of
// step, so it throws instead of resetting a chosen colour to white.
void AddWhiteOrThrow(ColorSchemePreset& preset, const std::string& colorId) {
    if (!preset.colors.TryAdd(colorId, engine::Color::White())) {
        throw std::invalid_argument("The preset already holds the colour " + colorId + ".");
    }
}

// Gives the loaded manager a place among the engine's globals. It stays empty until Instance()
// finds the content.
struct ManagerSlot {
    std::shared_ptr<ColorSchemeManager> instance;
};

}  // namespace

std::string NewId() {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (int index = 0; index < 32; ++index) {
        // The hyphens go in before digits 8, 12, 16 and 20, which makes groups of 8, 4, 4, 4 and
        // 12 digits, 36 characters in all.
        if (index == 8 || index == 12 || index == 16 || index == 20) {
            text += '-';
        }
        // The index must stay below 16, since position 16 of Digits is the terminating null.
        text += Digits[engine::CosmeticRandom().Range(0, 16)];
    }
    return text;
}

void MaterialAdapter::Describe(engine::Schema<MaterialAdapter>& schema) {
    schema.Field("material", &MaterialAdapter::material)
        .Field("shaderParams", &MaterialAdapter::shaderParams);
}

void MaterialSet::Describe(engine::Schema<MaterialSet>& schema) {
    schema.Field("adapters", &MaterialSet::adapters).Field("displayParams", &MaterialSet::displayParams);
}

// A name in displayParams wins; an empty one is filled from the first adapter that has a non-empty
// name in that slot. With displayParams of "", "Glow" and a first adapter naming "Tint", the
// result is "Tint", "Glow". A slot that no adapter names stays empty, and the number of names is
// always that of displayParams.
std::vector<std::string> MaterialSet::DisplayNames() const {
    std::vector<std::string> names = displayParams;
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        for (const MaterialAdapter& adapter : adapters) {
            if (!names[slot].empty()) {
                break;
            }
            if (slot < adapter.shaderParams.size()) {
                names[slot] = adapter.shaderParams[slot];
            }
        }
    }
    return names;
}

// Adapters without a material are skipped, so positions here need not match those in adapters. A
// material used by two adapters appears twice.
std::vector<engine::Asset<engine::Material>> MaterialSet::Materials() const {
    std::vector<engine::Asset<engine::Material>> materials;
    for (const MaterialAdapter& adapter : adapters) {
        if (adapter.material) {
            materials.push_back(adapter.material);
        }
    }
    return materials;
}

void MaterialSet::RecalculateDisplayParams(ColorScheme& scheme, const Target& target) {
    // The adapter with the most parameters decides the number of slots.
    std::size_t slots = 0;
    for (const MaterialAdapter& adapter : adapters) {
        slots = std::max(slots, adapter.shaderParams.size());
    }
    // Goes one slot at a time, and changes displayParams before it calls the scheme, because the
    // scheme works out the colour's index from the target's count at that moment. The target must
    // therefore be the one that holds this set. Growing from 2 to 3 adds colour 2, and shrinking
    // from 3 to 2 removes colour 2. The names of the remaining slots are kept.
    while (displayParams.size() != slots) {
        if (displayParams.size() < slots) {
            displayParams.emplace_back();
            scheme.AddParamToTarget(target);
        } else {
            displayParams.pop_back();
            scheme.RemoveParamFromTarget(target);
        }
    }
}

const std::vector<std::string>& Target::TrailParams() {
    // The order is part of the stored data: startColor has index 0 in the colour ids and endColor
    // index 1, so swapping them would swap the colours of existing presets.
    static const std::vector<std::string> params{"startColor", "endColor"};
    return params;
}

const std::vector<std::string>& Target::SpriteParams() {
    static const std::vector<std::string> params{"color"};
    return params;
}

void Target::Describe(engine::Schema<Target>& schema) {
    schema.Field("displayName", &Target::displayName)
        .Field("id", &Target::id)
        .Field("type", &Target::type)
        .Field("materialSet", &Target::materialSet);
}

// The size of this list is the number of colours that each preset holds for the target. For a
// material set it follows displayParams, not the adapters, until RecalculateDisplayParams brings
// the two together.
std::vector<std::string> Target::ShaderParams() const {
    switch (type) {
        case TargetTypes::Line:
        case TargetTypes::Trail:
            return TrailParams();
        case TargetTypes::Sprite:
        case TargetTypes::UiGraphic:
            return SpriteParams();
        case TargetTypes::MaterialSet:
            break;
    }
    return materialSet.DisplayNames();
}

std::optional<std::string> Target::GetColorId(int paramIndex) const {
    // Only a negative index is refused. There is no upper check, and RemoveParamFromTarget relies
    // on that to name a parameter that has just gone.
    if (paramIndex < 0) {
        return std::nullopt;
    }
    return id + IdClue + engine::ToText(paramIndex);
}

std::optional<std::string> Target::GetColorId(std::string_view paramName) const {
    const std::vector<std::string> params = ShaderParams();
    // Where two parameters share a name, the first one's index is used.
    const auto found = std::ranges::find(params, paramName);
    if (found == params.end()) {
        return std::nullopt;
    }
    return GetColorId(int(found - params.begin()));
}

std::string Target::ColorIdToTargetId(std::string_view colorId) {
    // Everything before the first IdClue is the target's id, so that id must not contain IdClue
    // itself. Without an IdClue, find returns npos and the whole text comes back.
    return std::string(colorId.substr(0, colorId.find(IdClue)));
}

void ColorSchemePreset::Describe(engine::Schema<ColorSchemePreset>& schema) {
    schema.Field("displayName", &ColorSchemePreset::displayName)
        .Field("id", &ColorSchemePreset::id)
        .Field("colors", &ColorSchemePreset::colors);
}

void ColorScheme::Describe(engine::Schema<ColorScheme>& schema) {
    schema.Field("displayName", &ColorScheme::displayName)
        .Field("id", &ColorScheme::id)
        .Field("targets", &ColorScheme::targets)
        .Field("presets", &ColorScheme::presets)
        .Field("activePreset", &ColorScheme::activePreset);
}

void ColorScheme::AddPreset() {
    ColorSchemePreset& preset = presets.emplace_back();
    // A new preset starts with white for every parameter of every target, so that later lookups
    // find an entry.
    for (const Target& target : targets) {
        const int count = int(target.ShaderParams().size());
        for (int param = 0; param < count; ++param) {
            // GetColorId is empty only for a negative index, so it can be dereferenced in this
            // count from 0.
            AddWhiteOrThrow(preset, *target.GetColorId(param));
        }
    }
}

void ColorScheme::RemovePreset(int index) {
    if (index < 0 || index >= int(presets.size())) {
        throw std::out_of_range("No preset " + engine::ToText(index) + " in the colour scheme " +
                                displayName + ".");
    }
    presets.erase(presets.begin() + index);
    // An active index past the new end goes back to the first preset: with the last of three
    // active, 2 no longer fits once two remain. After the only preset is removed the index is 0
    // with nothing behind it, and GetColor throws until a preset is added.
    if (activePreset >= int(presets.size())) {
        activePreset = 0;
    }
}

void ColorScheme::AddTarget(Target target) {
    // The count and the colour ids are taken from the target before it is moved into the list, as
    // its contents can't be relied on afterwards.
    const int count = int(target.ShaderParams().size());
    for (ColorSchemePreset& preset : presets) {
        for (int param = 0; param < count; ++param) {
            AddWhiteOrThrow(preset, *target.GetColorId(param));
        }
    }
    targets.push_back(std::move(target));
}

// The pointer leads into the list of targets, so adding or removing a target can leave it
// dangling.
Target* ColorScheme::GetTarget(std::string_view targetId) {
    const auto found = std::ranges::find(targets, targetId, &Target::id);
    return found == targets.end() ? nullptr : &*found;
}

void ColorScheme::RemoveTarget(const Target& target) {
    const int count = int(target.ShaderParams().size());
    for (ColorSchemePreset& preset : presets) {
        for (int param = 0; param < count; ++param) {
            preset.colors.Remove(*target.GetColorId(param));
        }
    }
    // The caller may pass a reference into targets itself. The id is copied because erasing shifts
    // the elements, and the reference could then show another target's id.
    const std::string removedId = target.id;
    std::erase_if(targets, [&](const Target& each) { return each.id == removedId; });
}

void ColorScheme::AddParamToTarget(const Target& target) {
    // The target has already grown, so the new parameter is the last one: with 3 parameters its
    // index is 2.
    const std::string colorId = *target.GetColorId(int(target.ShaderParams().size()) - 1);
    for (ColorSchemePreset& preset : presets) {
        AddWhiteOrThrow(preset, colorId);
    }
}

void ColorScheme::RemoveParamFromTarget(const Target& target) {
    // The target has already shrunk, so its count is the index of the parameter that went: with 2
    // left, that is 2.
    const std::string colorId = *target.GetColorId(int(target.ShaderParams().size()));
    for (ColorSchemePreset& preset : presets) {
        preset.colors.Remove(colorId);
    }
}

void ColorScheme::SetActivePreset(int index) {
    if (index < 0 || index >= int(presets.size())) {
        throw std::out_of_range("No preset " + engine::ToText(index) + " in the colour scheme " +
                                displayName + ".");
    }
    activePreset = index;
    // Raised even if the index is the one already set, which makes this a way to apply the colours
    // again.
    ColorSchemeManager::PresetChanged(*this);
}

engine::Color ColorScheme::GetColor(const std::string& colorId) const {
    // The checked access throws std::out_of_range when the scheme has no preset at the active
    // index.
    return presets.at(activePreset).GetColor(colorId);
}

bool ColorScheme::IsActive(const ColorSchemePreset& preset) const {
    // Compares addresses, so a copy of the active preset is not active. The range is checked
    // first, since activePreset can point at nothing while there are no presets.
    return activePreset >= 0 && activePreset < int(presets.size()) && &presets[activePreset] == &preset;
}

void ColorScheme::SetColor(ColorSchemePreset& preset, const Target& target, int paramIndex,
                           engine::Color color) {
    // An index past the end is ignored here, and a negative one below, where GetColorId comes back
    // empty.
    if (paramIndex >= int(target.ShaderParams().size())) {
        return;
    }
    const std::optional<std::string> colorId = target.GetColorId(paramIndex);
    // Setting the same colour again stops here, so it neither rewrites materials nor raises an
    // event.
    if (!colorId || AreSame(preset.GetColor(*colorId), color)) {
        return;
    }
    // The colour is stored before the change is announced, because the materials and the listeners
    // read it back from the scheme. A change to an inactive preset is stored silently.
    preset.SetColor(*colorId, color);
    if (IsActive(preset)) {
        ColorSchemeManager::ColorChanged(*this, target.id);
    }
}

void ColorScheme::SetColor(ColorSchemePreset& preset, const std::string& colorId, engine::Color color) {
    if (AreSame(preset.GetColor(colorId), color)) {
        return;
    }
    preset.SetColor(colorId, color);
    if (IsActive(preset)) {
        // The event carries a target, so its id is cut back out of the colour id.
        ColorSchemeManager::ColorChanged(*this, Target::ColorIdToTargetId(colorId));
    }
}

ColorSchemeEvents& Events() {
    return engine::Global<ColorSchemeEvents>();
}

void ColorSchemeManager::Describe(engine::Schema<ColorSchemeManager>& schema) {
    schema.Field("colorSchemes", &ColorSchemeManager::colorSchemes);
}

ColorSchemeManager* ColorSchemeManager::Instance() {
    std::shared_ptr<ColorSchemeManager>& instance = engine::Global<ManagerSlot>().instance;
    // Loads the manager on first use and keeps it. While the content is absent the result is null,
    // and each call looks again. The slot keeps the ownership, so callers must not delete the
    // pointer.
    if (!instance && engine::HasContentJson(Path)) {
        instance = engine::LoadRecord<ColorSchemeManager>(Path);
    }
    return instance.get();
}

ColorScheme* ColorSchemeManager::GetScheme(std::string_view colorSchemeId) {
    ColorSchemeManager* manager = Instance();
    if (!manager) {
        return nullptr;
    }
    // The result is null both without a manager and for an unknown id. Otherwise it points into
    // the manager's own list.
    const auto found = std::ranges::find(manager->colorSchemes, colorSchemeId, &ColorScheme::id);
    return found == manager->colorSchemes.end() ? nullptr : &*found;
}

void ColorSchemeManager::PresetChanged(const ColorScheme& scheme) {
    if (Instance()) {
        // An empty target id stands for every target of the scheme. Materials are coloured before
        // the event, so its handlers find them up to date.
        ApplyColorToMaterials(&scheme, {});
        Events().OnPresetChanged.Raise(scheme);
    }
}

void ColorSchemeManager::ColorChanged(const ColorScheme& scheme, const std::string& targetId) {
    if (Instance()) {
        ApplyColorToMaterials(&scheme, targetId);
        Events().OnColorChanged.Raise(scheme, targetId);
    }
}

void ColorSchemeManager::ApplyColorToMaterials(const ColorScheme* scheme, const std::string& targetId) {
    if (!scheme) {
        return;
    }
    for (const Target& target : scheme->targets) {
        // Other types of target have no material here; their listeners colour them.
        if (target.type != TargetTypes::MaterialSet || (!targetId.empty() && target.id != targetId)) {
            continue;
        }
        const MaterialSet& set = target.materialSet;
        // Each slot has one colour, which goes to every adapter under that adapter's own name for
        // the slot. An adapter with 2 parameters is passed over at slot 2, as is one without a
        // material.
        for (int slot = 0; slot < int(set.displayParams.size()); ++slot) {
            const engine::Color color = scheme->GetColor(*target.GetColorId(slot));
            for (const MaterialAdapter& adapter : set.adapters) {
                if (int(adapter.shaderParams.size()) > slot && adapter.material) {
                    engine::Material::Edit(adapter.material).SetColor(adapter.shaderParams[slot], color);
                }
            }
        }
    }
}

void ColorSchemeListener::Describe(engine::Schema<ColorSchemeListener>& schema) {
    schema.Field("colorSchemeId", &ColorSchemeListener::colorSchemeId)
        .Field("schemeTargetId", &ColorSchemeListener::schemeTargetId);
}

void ColorSchemeListener::Start() {
    Events().OnColorChanged.Add(this, &ColorSchemeListener::OnColorChanged);
    Events().OnPresetChanged.Add(this, &ColorSchemeListener::OnPresetChanged);
    // An event tells only of later changes, so the current colours are fetched once at the start.
    // Null makes ApplyColorScheme look the scheme up by its id.
    ApplyColorScheme(nullptr);
}

void ColorSchemeListener::OnDestroyed() {
    // Undoes both subscriptions from Start, so that no event reaches a destroyed listener. A
    // handler added there needs its removal here.
    Events().OnColorChanged.Remove(this, &ColorSchemeListener::OnColorChanged);
    Events().OnPresetChanged.Remove(this, &ColorSchemeListener::OnPresetChanged);
}

void ColorSchemeListener::OnColorChanged(const ColorScheme& scheme, const std::string& targetId) {
    if (scheme.id == colorSchemeId && targetId == schemeTargetId) {
        ApplyColorScheme(&scheme);
    }
}

void ColorSchemeListener::OnPresetChanged(const ColorScheme& scheme) {
    // A new preset can change any colour of the scheme, so the target is not compared.
    if (scheme.id == colorSchemeId) {
        ApplyColorScheme(&scheme);
    }
}

void ColorSchemeListener::ApplyColorScheme(const ColorScheme* scheme) {
    // Events hand over the scheme that changed; only the call from Start needs the lookup. If the
    // scheme or the target can't be found, the object keeps the colours it has.
    if (!scheme) {
        scheme = ColorSchemeManager::GetScheme(colorSchemeId);
    }
    if (!scheme) {
        return;
    }
    const auto found = std::ranges::find(scheme->targets, schemeTargetId, &Target::id);
    if (found == scheme->targets.end()) {
        return;
    }
    const Target& target = *found;
    // The name must be one of the target's parameters, as the empty id of an unknown name is
    // dereferenced unchecked. The names used below are those in TrailParams and SpriteParams, and
    // a rename there must be repeated here.
    const auto colorOf = [&](std::string_view param) { return scheme->GetColor(*target.GetColorId(param)); };
    switch (target.type) {
        case TargetTypes::Line:
        case TargetTypes::Trail:
            // The target's type decides which component is looked for; an object without it is
            // left alone.
            if (auto* ribbon = GetComponent<engine::RibbonRenderer>()) {
                ribbon->SetStartColor(colorOf("startColor"));
                ribbon->SetEndColor(colorOf("endColor"));
            }
            break;
        case TargetTypes::Sprite:
            if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
                sprite->SetColor(colorOf("color"));
            }
            break;
        case TargetTypes::UiGraphic:
            if (auto* graphic = GetComponent<engine::Graphic>()) {
                graphic->SetColor(colorOf("color"));
            }
            break;
        case TargetTypes::MaterialSet:
            break;  // The manager colours materials.
    }
}

void RegisterUaColorSchemeTypes(engine::TypeRegistry& types) {
    types.Add<ColorSchemeListener>("ColorSchemeListener");
}

}  // namespace tools::ua_color_scheme_editor
