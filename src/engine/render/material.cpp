/*
 * Keeps a shader's values as a short list of named variants, and builds shaders and materials from
 * content files. The getters go through one linear search and fall back to a default where it
 * finds nothing usable. Loading walks the members of the material's JSON and picks each property's
 * type from the form of its value, so the file needs no type names.
 */
#include "engine/render/material.h"

#include "engine/assets/assets.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// `std::get_if` answers null for a null pointer as well as for a variant that holds another type,
// so both an unset name and one set to another type give the fallback: `GetFloat` on a name that
// holds a colour is 0.
template <class T>
T ValueOr(const PropertyBlock::Value* value, T fallback) {
    const T* held = std::get_if<T>(value);
    return held ? *held : fallback;
}

std::shared_ptr<const Texture> ReadTexture(const Reader& reader) {
    const auto sprite = ReadAs<Asset<Sprite>>(reader);
    // Only the texture is passed on, without the sprite's rectangle in it, so a sprite that covers
    // just a part of its texture is refused.
    if (sprite->uvMin != Vec2(0) || sprite->uvMax != Vec2(1)) {
        reader.Fail("a material's sprite needs a texture of its own: give it data-texture");
    }
    return sprite->texture;
}

void ReadProperty(const Reader& reader, Material& material) {
    if (reader.IsNumber()) {
        material.SetFloat(reader.Key(), reader.Float());
    } else if (reader.IsList()) {
        // Four numbers are taken as they are; any other list is read as three, with w = 0: [1, 2,
        // 3] becomes (1, 2, 3, 0).
        material.SetVector(reader.Key(),
                           reader.Size() == 4 ? ReadAs<Vec4>(reader) : Vec4(ReadAs<Vec3>(reader), 0));
    } else if (reader.Text().starts_with('#')) {
        material.SetColor(reader.Key(), ReadAs<Color>(reader));
    } else {
        material.SetTexture(reader.Key(), ReadTexture(reader));
    }
}

}  // namespace

// The result points into `entries`, so setting a new name, removing one or clearing may leave it
// dangling.
const PropertyBlock::Value* PropertyBlock::Find(std::string_view name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? nullptr : &found->value;
}

void PropertyBlock::Set(std::string_view name, Value value) {
    // Replacing in place keeps names unique and in the order they were first set; the new value
    // may be of another type.
    if (const auto found = std::ranges::find(entries, name, &Entry::name); found != entries.end()) {
        found->value = std::move(value);
    } else {
        entries.push_back({std::string(name), std::move(value)});
    }
}

void PropertyBlock::Remove(std::string_view name) {
    std::erase_if(entries, [name](const Entry& entry) { return entry.name == name; });
}

float PropertyBlock::GetFloat(std::string_view name) const {
    return ValueOr(Find(name), 0.0f);
}

Vec4 PropertyBlock::GetVector(std::string_view name) const {
    return ValueOr(Find(name), Vec4(0));
}

Color PropertyBlock::GetColor(std::string_view name) const {
    return ValueOr(Find(name), Color::White());
}

const Texture* PropertyBlock::GetTexture(std::string_view name) const {
    const auto* texture = std::get_if<std::shared_ptr<const Texture>>(Find(name));
    return texture ? texture->get() : nullptr;
}

std::shared_ptr<Shader> Shader::Load(std::string_view path) {
    const std::string name(path);
    return std::make_shared<Shader>(Shader{name, ReadContentFile(name + ".glsl")});
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    auto material = std::make_shared<Material>();
    material->name = path;
    const std::string file = material->name + ".json";
    const ReadContext context{file};
    const Reader root(ContentJson(path), context);
    // A member that the file leaves out keeps its default: no shader, alpha blending, no
    // properties.
    for (std::size_t i = 0; i < root.MemberCount(); ++i) {
        const Reader member = root.MemberAt(i);
        if (member.Key() == "shader") {
            material->shader = ReadAs<Asset<Shader>>(member).Shared();
        } else if (member.Key() == "blend") {
            ReadValue(member, material->blend);
        } else if (member.Key() == "properties") {
            for (std::size_t property = 0; property < member.MemberCount(); ++property) {
                ReadProperty(member.MemberAt(property), *material);
            }
        } else {
            member.Fail("a material has only \"shader\", \"blend\" and \"properties\"");
        }
    }
    return material;
}

}  // namespace engine
