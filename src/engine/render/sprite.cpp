/*
 * Builds sprites from the indexes and page images that the asset pipeline baked. A sprite's path
 * leads through the shared `Atlases` cache to one atlas, whose JSON entry gives the measurements
 * and whose page gives the texture. Loading turns raster pixels with y down into units or
 * fractions with y up, so vertical bounds trade places on the way. An existence check goes through
 * the same cache, so it may read an index but never a page.
 */
#include "engine/render/sprite.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// What the pipeline wrote for one folder of content/art. Its lengths are raster pixels, y down.
struct Atlas {
    std::filesystem::path folder;
    nlohmann::json index;
    std::map<int, std::weak_ptr<const Texture>> pages;  // A page lives while any of its sprites does.

    std::shared_ptr<const Texture> Page(int number) {
        // A number not asked for before gets an empty weak pointer here, which locks to null just
        // as an expired one does, so both cases load the page.
        std::shared_ptr<const Texture> texture = pages[number].lock();
        if (!texture) {
            const nlohmann::json& page = index.at("pages").at(number);
            const TextureSettings settings{
                .wrap = page.at("repeat") ? TextureWrap::Repeat : TextureWrap::Clamp,
                .mipLevels = page.at("mipLevels")};
            texture = Texture::FromFile(folder / Format("{0}.png", number), page.at("size").at(0),
                                        page.at("size").at(1), settings);
            pages[number] = texture;
        }
        return texture;
    }
};

class Atlases {
public:
    // Null if there is no such sprite.
    Atlas* Holding(const std::string& sprite) {
        // "ships/sloop/hull" belongs to the atlas "ships"; a path without a slash is its own atlas
        // name.
        const std::string name = sprite.substr(0, sprite.find('/'));
        // Only a new name reads the index. A folder without one is remembered as an empty index,
        // so it is not looked for again.
        const auto [entry, isNew] = atlases.try_emplace(name);
        Atlas& atlas = entry->second;
        if (isNew) {
            atlas.folder = BakedPath("atlases") / name;
            atlas.index = nlohmann::json::parse(ReadFile(atlas.folder / "index.json").value_or("{}"));
        }
        // On an empty index this adds a null "sprites", for which `contains` is false.
        return atlas.index["sprites"].contains(sprite) ? &atlas : nullptr;
    }

private:
    // A map keeps its elements in place as it grows, so the pointers that `Holding` returns stay
    // valid.
    std::map<std::string, Atlas> atlases;
};

Vec2 PairAt(const nlohmann::json& numbers, int first = 0) {
    return {numbers.at(first).get<float>(), numbers.at(first + 1).get<float>()};
}

// Turns y over: a point 25 pixels down a raster 100 high is at 0.75 of the height.
Vec2 FractionFromBottom(Vec2 fromTopLeft, Vec2 size) {
    return {fromTopLeft.x / size.x, 1 - fromTopLeft.y / size.y};
}

}  // namespace

Rect Sprite::LocalRect() const {
    return Rect::FromMinMax(-pivot * size, (1.0f - pivot) * size);
}

bool Sprite::Exists(std::string_view path) {
    return Global<Atlases>().Holding(std::string(path)) != nullptr;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    Atlas* atlas = Global<Atlases>().Holding(sprite->name);
    if (!atlas) {
        throw ContentError(Format("no sprite \"{0}\": draw content/art/{0}.svg and build the assets", path));
    }
    const nlohmann::json& entry = atlas->index["sprites"][sprite->name];
    sprite->texture = atlas->Page(entry.at("page"));
    sprite->pixelsPerUnit = entry.at("ppu");
    sprite->isOpaque = entry.at("opaque");

    // With 100 pixels per unit and a scale of 2, a unit spans 200 raster pixels, so a raster 300
    // wide makes a sprite 1.5 units wide.
    const float rasterPerUnit = sprite->pixelsPerUnit * entry.at("scale").get<float>();
    const Vec2 rasterSize = PairAt(entry.at("size"));
    sprite->size = rasterSize / rasterPerUnit;
    sprite->pivot = FractionFromBottom(PairAt(entry.at("pivot")), rasterSize);
    const Vec4 slice = Vec4(PairAt(entry.at("slice")), PairAt(entry.at("slice"), 2)) / rasterPerUnit;
    sprite->border = {slice.x, slice.y, slice.z, slice.w};

    const Vec2 inkStart = PairAt(entry.at("ink"));
    const Vec2 inkEnd = PairAt(entry.at("ink"), 2);
    // The lower corner takes its y from the end of the ink, which is the larger y in the raster.
    // Ink from row 10 to row 60 of 100 becomes 0.4 to 0.9.
    sprite->inkMin = FractionFromBottom({inkStart.x, inkEnd.y}, rasterSize);
    sprite->inkMax = FractionFromBottom({inkEnd.x, inkStart.y}, rasterSize);
    const Vec2 pageSize(sprite->texture->Width(), sprite->texture->Height());
    const Vec2 pageStart = PairAt(entry.at("at"));
    // The page holds just the inked part, pixel for pixel, so the ink's extent is also its extent
    // on the page.
    const Vec2 pageEnd = pageStart + inkEnd - inkStart;
    sprite->uvMin = FractionFromBottom({pageStart.x, pageEnd.y}, pageSize);
    sprite->uvMax = FractionFromBottom({pageEnd.x, pageStart.y}, pageSize);

    for (const nlohmann::json& column : entry.value("silhouette", nlohmann::json::array())) {
        // The entry lists x, top, bottom. Both heights are turned over together, then handed over
        // in the order that `Column` declares: bottom before top.
        const Vec2 topAndBottom = 1.0f - PairAt(column, 1) / rasterSize.y;
        sprite->silhouette.push_back(
            {column.at(0).get<float>() / rasterSize.x, topAndBottom.y, topAndBottom.x});
    }
    for (const nlohmann::json& band : entry.value("bands", nlohmann::json::array())) {
        // Channels come as 0 to 255 and are stored as 0 to 1, so 51 becomes 0.2. The other
        // gradients below are read alike.
        const Color color{band.at(1), band.at(2), band.at(3), band.at(4)};
        sprite->bands.push_back({1 - band.at(0).get<float>() / rasterSize.y, color * (1 / 255.0f)});
    }
    for (const nlohmann::json& band : entry.value("body", nlohmann::json::array())) {
        const Color color{band.at(1), band.at(2), band.at(3), band.at(4)};
        sprite->body.push_back({1 - band.at(0).get<float>() / rasterSize.y, color * (1 / 255.0f)});
    }
    if (const auto pieces = entry.find("pieces"); pieces != entry.end()) {
        for (const nlohmann::json& piece : pieces->at("pieces")) {
            // The first two numbers are heights, turned over; the other four are horizontal
            // positions and only need dividing by the width.
            sprite->pieces.push_back(
                {1 - piece.at(0).get<float>() / rasterSize.y, 1 - piece.at(1).get<float>() / rasterSize.y,
                 piece.at(2).get<float>() / rasterSize.x, piece.at(3).get<float>() / rasterSize.x,
                 piece.at(4).get<float>() / rasterSize.x, piece.at(5).get<float>() / rasterSize.x});
        }
        for (const nlohmann::json& band : pieces->at("shading")) {
            const Color color{band.at(1), band.at(2), band.at(3), band.at(4)};
            sprite->shading.push_back({1 - band.at(0).get<float>() / rasterSize.y, color * (1 / 255.0f)});
        }
    }
    if (const auto glow = entry.find("glow"); glow != entry.end()) {
        sprite->glow.core = glow->at("core").get<float>() / rasterSize.x;
        for (const nlohmann::json& stop : glow->at("stops")) {
            const Color color{stop.at(1), stop.at(2), stop.at(3), stop.at(4)};
            sprite->glow.rings.push_back({stop.at(0).get<float>() / rasterSize.x, color * (1 / 255.0f)});
        }
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    // The size must be read before the texture is moved away. A texture of 200 by 100 at 100
    // pixels per unit makes 2 by 1 units; pivot, ink and texture coordinates keep their defaults,
    // so the whole picture shows, centred.
    sprite->size = Vec2(texture->Width(), texture->Height()) / pixelsPerUnit;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace engine
