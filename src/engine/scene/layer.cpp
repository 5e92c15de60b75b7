/*
 * Translates between layer names and their positions in settings/layers.json, and combines layers
 * into masks. The list is held in one shared table; a layer is stored in JSON by name, a mask as a
 * number.
 */
#include "engine/scene/layer.h"

#include <fmt/format.h>

#include "engine/core/global.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

struct LayerTable {
    LayerTable() {
        // `names` is initialised before this body runs, so the check sees the loaded list.
        if (names.empty() || names.size() > 32) {
            throw ContentError("settings/layers.json must list from 1 to 32 layers");
        }
    }

    std::vector<std::string> names =
        FromJson<std::vector<std::string>>(ContentJson("settings/layers"), "settings/layers.json");
};

}  // namespace

Layer Layer::Named(std::string_view name) {
    const std::vector<std::string>& names = Global<LayerTable>().names;
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) {
        throw ContentError(fmt::format("settings/layers.json lists no layer \"{}\"", name));
    }
    // The position is the layer: the third name gets 2. Reordering the file changes what stored
    // mask numbers mean.
    return {static_cast<int>(found - names.begin())};
}

const std::string& Layer::Name() const {
    return Global<LayerTable>().names.at(index);
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        mask = mask | Of(Layer::Named(name));
    }
    return mask;
}

void Codec<Layer>::Read(const Reader& reader, Layer& layer) {
    const std::string name = reader.Text();
    detail::LoadFor(reader, [&] { layer = Layer::Named(name); });
}

void Codec<Layer>::Write(const Writer& writer, const Layer& layer) {
    writer.Text(layer.Name());
}

// Takes raw bits (5 sets bits 0 and 2), one layer name, or a list of names. "Everything" is tested
// before the layer names, so a layer called that is reached only through a list.
void Codec<LayerMask>::Read(const Reader& reader, LayerMask& mask) {
    if (reader.IsNumber()) {
        mask.bits = ReadAs<std::uint32_t>(reader);
    } else if (reader.IsText()) {
        mask = reader.Text() == "Everything" ? LayerMask::Everything() : LayerMask::Of(ReadAs<Layer>(reader));
    } else {
        mask = {};
        for (const Layer layer : ReadAs<std::vector<Layer>>(reader)) {
            mask = mask | LayerMask::Of(layer);
        }
    }
}

void Codec<LayerMask>::Write(const Writer& writer, const LayerMask& mask) {
    writer.Integer(mask.bits);
}

}  // namespace engine
