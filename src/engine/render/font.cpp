/*
 * Turns text into positioned glyphs, and glyphs into distance fields packed on shared texture
 * pages. A font is an ordered list of faces: shaping cuts the text into runs by the first face
 * that has each character, and a glyph carries its face's number, which later leads back to that
 * face for its picture. Measuring goes through HarfBuzz alone; the first request for a picture
 * opens FreeType, and the result is cached. Both libraries number a font file's glyphs alike, so a
 * shaped index can be rendered directly.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <map>

#include "engine/assets/assets.h"
#include "engine/render/distance_field.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int TexelsPerEm = 64;
constexpr int Oversampling = 2;  // A glyph is rendered this much larger than its field.
constexpr int PageSize = 1024;
constexpr int ShapingUnitsPerEm = 4096;

struct FontRecord {
    std::vector<std::string> files;  // Among the baked fonts.
    float lineHeight = 1.2f;

    static void Describe(Schema<FontRecord>& schema) {
        schema.Field("files", &FontRecord::files).Field("lineHeight", &FontRecord::lineHeight);
    }
};

template <class T, auto Destroy>
using Handle = std::unique_ptr<T, decltype([](T* handle) { Destroy(handle); })>;

}  // namespace

// One font file: HarfBuzz measures it, and FreeType, opened only for the first picture, renders it.
class Font::Face {
public:
    explicit Face(std::filesystem::path fontFile) : file(std::move(fontFile)) {
        const Handle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file_or_fail(file.c_str()));
        if (!blob) {
            throw ContentError("cannot read the font " + file.string());
        }
        // The face keeps its own reference to the blob, and the font below one to the face, so
        // both local handles may let go when the constructor ends.
        const Handle<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
        shaper.reset(hb_font_create(face.get()));
        hb_font_set_scale(shaper.get(), ShapingUnitsPerEm, ShapingUnitsPerEm);
    }

    bool Has(char32_t character) const {
        hb_codepoint_t glyph = 0;
        return hb_font_get_nominal_glyph(shaper.get(), character, &glyph);
    }

    float CapHeight() const {
        hb_codepoint_t glyph = 0;
        hb_glyph_extents_t extents{};
        // Without an 'H' the glyph stays 0, and the font's missing-glyph shape is measured
        // instead.
        hb_font_get_nominal_glyph(shaper.get(), 'H', &glyph);
        hb_font_get_glyph_extents(shaper.get(), glyph, &extents);
        return float(extents.y_bearing) / ShapingUnitsPerEm;
    }

    void Shape(std::u32string_view text, int start, int end, int faceIndex,
               std::vector<Glyph>& glyphs) const {
        const Handle<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
        // HarfBuzz gets the whole text with the run's bounds, so it sees the neighbouring
        // characters as context and counts clusters from the start of the text, not of the run.
        hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()),
                            int(text.size()), start, end - start);
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        // A fixed language keeps the guess below from taking the machine's locale; only the script
        // is left to guess.
        hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
        hb_buffer_guess_segment_properties(buffer.get());
        // A ligature would not take letter spacing or two colours.
        const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                       HB_FEATURE_GLOBAL_END};
        hb_shape(shaper.get(), buffer.get(), &noLigatures, 1);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
        for (unsigned i = 0; i < count; ++i) {
            glyphs.push_back({faceIndex, infos[i].codepoint, int(infos[i].cluster),
                              float(positions[i].x_advance) / ShapingUnitsPerEm,
                              Vec2(positions[i].x_offset, positions[i].y_offset) / float(ShapingUnitsPerEm)});
        }
    }

    // If rendering throws, nothing is cached and the next call tries again. Map nodes do not move,
    // so the reference stays good while later glyphs are added.
    const GlyphImage& ImageOf(std::uint32_t index) {
        auto found = images.find(index);
        if (found == images.end()) {
            found = images.emplace(index, Render(index)).first;
        }
        return found->second;
    }

private:
    void OpenRasteriser() {
        FT_Library newLibrary = nullptr;
        FT_Face newFace = nullptr;
        if (FT_Init_FreeType(&newLibrary) == 0) {
            // Owned before the face is opened, so that a failure there still frees it.
            library.reset(newLibrary);
        }
        if (!library || FT_New_Face(newLibrary, file.c_str(), 0, &newFace) != 0) {
            throw ContentError("cannot render the font " + file.string());
        }
        outlines.reset(newFace);
        FT_Set_Pixel_Sizes(newFace, 0, TexelsPerEm * Oversampling);
    }

    GlyphImage Render(std::uint32_t index) {
        if (!outlines) {
            OpenRasteriser();
        }
        if (FT_Load_Glyph(outlines.get(), index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
            0) {
            throw ContentError("cannot render a glyph of " + file.string());
        }
        const FT_GlyphSlotRec& slot = *outlines->glyph;
        const int inkWidth = int(slot.bitmap.width);
        const int inkHeight = int(slot.bitmap.rows);
        if (inkWidth == 0 || inkHeight == 0) {
            return {};
        }
        constexpr int PixelsPerEm = TexelsPerEm * Oversampling;
        constexpr int Margin = int(FieldReach * PixelsPerEm);
        // Rounds up to whole texels: with a margin of 0.25 * 128 = 32 pixels a side, 45 pixels of
        // ink make 109, then 110, or 55 texels.
        const auto padded = [](int ink) {
            return (ink + 2 * Margin + Oversampling - 1) / Oversampling * Oversampling;
        };
        Bitmap coverage{padded(inkWidth), padded(inkHeight), 1, {}};
        coverage.bytes.resize(std::size_t(coverage.width) * coverage.height);
        for (int row = 0; row < inkHeight; ++row) {
            // FreeType's first row is the top one, the bitmap's the bottom one: of 90 rows of ink,
            // row 0 goes to row 32 + 89 = 121, and row 89 to row 32.
            std::copy_n(slot.bitmap.buffer + std::ptrdiff_t(row) * slot.bitmap.pitch, inkWidth,
                        &coverage.bytes[(Margin + inkHeight - 1 - row) * coverage.width + Margin]);
        }

        GlyphImage image = Store(DistanceField(coverage, Oversampling, Margin, FieldSpan * PixelsPerEm));
        // The bearings are pixels from the pen to the ink's left and top. With 4 to the left, 90
        // to the top and 90 rows, the corner is (-28, -32) / 128 = (-0.21875, -0.25) ems.
        image.min =
            Vec2(slot.bitmap_left - Margin, slot.bitmap_top - inkHeight - Margin) / float(PixelsPerEm);
        image.max = image.min + Vec2(coverage.width, coverage.height) / float(PixelsPerEm);
        return image;
    }

    // Puts a field on the current shelf of the last page, starting a new shelf or page when it must.
    GlyphImage Store(const Bitmap& field) {
        // At x = 1000 a field 55 wide would end at 1055, past 1024, so it starts a new shelf. This
        // comes before the page test, which needs the new shelf's y.
        if (cursor.x + field.width > PageSize) {
            cursor = {0, shelfTop};
        }
        if (pages.empty() || cursor.y + field.height > PageSize) {
            pages.push_back(
                Texture::FromBitmap({PageSize, PageSize, 1, std::vector<std::uint8_t>(PageSize * PageSize)}));
            cursor = {0, 0};
            shelfTop = 0;
        }
        Bitmap& page = pages.back()->Edit();
        for (int y = 0; y < field.height; ++y) {
            std::copy_n(&field.bytes[y * field.width], field.width,
                        &page.bytes[(cursor.y + y) * PageSize + cursor.x]);
        }
        GlyphImage image;
        // A plain pointer: `pages` owns the texture and drops none while the face lives.
        image.texture = pages.back().get();
        image.uvMin = Vec2(cursor) / float(PageSize);
        image.uvMax = image.uvMin + Vec2(field.width, field.height) / float(PageSize);
        cursor.x += field.width;
        shelfTop = std::max(shelfTop, cursor.y + field.height);
        return image;
    }

    std::filesystem::path file;
    Handle<hb_font_t, hb_font_destroy> shaper;
    // Declared before `outlines` so that it is destroyed after it: FT_Done_FreeType frees the
    // library's open faces too, and FT_Done_Face must not follow it.
    Handle<FT_LibraryRec_, FT_Done_FreeType> library;
    Handle<FT_FaceRec_, FT_Done_Face> outlines;
    std::map<std::uint32_t, GlyphImage> images;
    std::vector<std::shared_ptr<Texture>> pages;
    glm::ivec2 cursor{0, 0};
    int shelfTop = 0;
};

// Defined here, where Face is complete, as destroying the vector of faces requires.
Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(std::string_view path) {
    const std::shared_ptr<FontRecord> record = LoadRecord<FontRecord>(path);
    // The cap height below and the fallback to face 0 both rely on there being a first face.
    if (record->files.empty()) {
        throw ContentError(std::string(path) + ".json: a font needs \"files\"");
    }
    auto font = std::make_shared<Font>();
    for (const std::string& file : record->files) {
        font->faces.push_back(std::make_unique<Face>(BakedPath("fonts") / file));
    }
    font->lineHeight = record->lineHeight;
    font->capHeight = font->faces.front()->CapHeight();
    return font;
}

bool Font::Has(char32_t character) const {
    // FaceFor also answers 0 when no face has the character, so the face is asked again.
    return faces[FaceFor(character)]->Has(character);
}

int Font::FaceFor(char32_t character) const {
    const auto found =
        std::ranges::find_if(faces, [character](const auto& face) { return face->Has(character); });
    return found == faces.end() ? 0 : int(found - faces.begin());
}

std::vector<Font::Glyph> Font::Shape(std::u32string_view text) const {
    std::vector<Glyph> glyphs;
    const int length = int(text.size());
    for (int start = 0, end = 0; start < length; start = end) {
        const int face = FaceFor(text[start]);
        // With "ab" in face 0, one character in face 1 and "c" in face 0, the runs are [0, 2), [2,
        // 3) and [3, 4). The first test is of the run's own first character, so each run advances.
        while (end < length && FaceFor(text[end]) == face) {
            ++end;
        }
        faces[face]->Shape(text, start, end, face, glyphs);
    }
    return glyphs;
}

// Though const, this may open FreeType, render and fill a page, and so may throw ContentError. The
// glyph must come from this font's Shape, since its face number indexes this font's faces.
const Font::GlyphImage& Font::ImageOf(const Glyph& glyph) const {
    return faces[glyph.face]->ImageOf(glyph.index);
}

}  // namespace engine
