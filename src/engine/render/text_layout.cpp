/*
 * Breaks text into lines inside a box and draws it as textured quads, with colour tags and inline
 * sprites. `Set` shapes the text once into marks, breaks them into lines as often as the search
 * for a fitting font size needs, and stores them placed; `Draw` then only reads that result. The
 * `Typesetter` works in ems, so its callers divide lengths by the font size going in and multiply
 * sizes coming out. `Measure` takes the same route but keeps no layout.
 */
#include "engine/render/text_layout.h"

#include <hb.h>

#include "engine/assets/assets.h"
#include "engine/core/global.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

constexpr std::string_view DefaultFont = "fonts/body";
constexpr float InlineSpriteHeight = 1.15f;  // Ems.
constexpr float InlineSpriteGap = 0.06f;     // Ems, on each side.
constexpr float FitTolerance = 1e-3f;        // Ems; a box sized to the text must fit it.
// Each step halves the range of sizes, so seven leave 1/128 of it: between 12 and 44, a quarter of
// a unit.
constexpr int ShrinkSteps = 7;

// vCustom is the field's value at the edge, and how many pixels the field takes to rise by 1.
const Material GlyphMaterial{{}, "glyph", std::make_shared<Shader>(Shader{"glyph", R"(
vec4 Shade() { return vColor * clamp((texture(_MainTex, vUv).r - vCustom.x) * vCustom.y + 0.5, 0.0, 1.0); })"})};

// Keeps the fonts in use, and the glyphs rendered so far, when the screens that loaded them are gone.
class FontKeeper {
public:
    Asset<Font> Resolve(const Asset<Font>& font) {
        Asset<Font> resolved = font ? font : LoadAsset<Font>(DefaultFont);
        // A font is listed once however often it is resolved, so the list grows only with the
        // number of different fonts.
        if (std::ranges::find(fonts, resolved) == fonts.end()) {
            fonts.push_back(resolved);
        }
        return resolved;
    }

private:
    std::vector<Asset<Font>> fonts;
};

// A stretch of text in one colour, or one sprite.
struct Run {
    std::string_view text;
    std::string_view sprite;
    std::optional<Color> color;
};

// The value of a tag "<name=value>", without any quotes.
std::optional<std::string_view> TagValue(std::string_view tag, std::string_view opening) {
    // `opening` includes the equals sign: "<sprite=" turns <sprite="ui/coin"> into ui/coin. A lone
    // quote mark is too short to count as quoted and stays in the value.
    if (!tag.starts_with(opening) || !tag.ends_with('>')) {
        return std::nullopt;
    }
    const std::string_view value = tag.substr(opening.size(), tag.size() - opening.size() - 1);
    const bool isQuoted = value.size() >= 2 && value.starts_with('"') && value.ends_with('"');
    return isQuoted ? value.substr(1, value.size() - 2) : value;
}

// The runs are views into `text`, which must outlive them. Nested colours form a stack whose
// bottom entry means that no tag applies.
std::vector<Run> ParseRuns(std::string_view text) {
    std::vector<Run> runs;
    std::vector<std::optional<Color>> colors{std::nullopt};
    std::size_t start = 0;
    for (std::size_t open = text.find('<'); open != text.npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open);
        // Without a closing bracket the tag is empty and the "<" stays in the text.
        const std::string_view tag = text.substr(open, close == text.npos ? 0 : close - open + 1);
        const std::optional<Color> color = Color::Parse(TagValue(tag, "<color=").value_or(""));
        const std::string_view sprite = TagValue(tag, "<sprite=").value_or("");
        const bool isSprite = !sprite.empty() && Sprite::Exists(sprite);
        if (!color && !isSprite && tag != "</color>") {
            // An unknown tag, or one naming a sprite that does not exist, is left as literal text:
            // `start` does not move, so the next run includes it.
            continue;
        }
        runs.push_back({text.substr(start, open - start), {}, colors.back()});
        start = close + 1;
        if (color) {
            colors.push_back(color);
        } else if (isSprite) {
            runs.push_back({{}, sprite, colors.back()});
        } else if (colors.size() > 1) {
            // A closing tag with no colour open is still removed from the text, but the bottom of
            // the stack stays.
            colors.pop_back();
        }
    }
    runs.push_back({text.substr(start), {}, colors.back()});
    return runs;
}

// Bytes that are not UTF-8 become the replacement character.
std::u32string Decode(std::string_view utf8) {
    // HarfBuzz serves only as a UTF-8 decoder here; nothing is shaped. The glyph infos belong to
    // the buffer, so they are read before it is destroyed.
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), int(utf8.size()), 0, int(utf8.size()));
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    std::u32string characters;
    for (unsigned i = 0; i < count; ++i) {
        // Dropping carriage returns makes "\r\n" a single line break.
        if (infos[i].codepoint != '\r') {
            characters += infos[i].codepoint == '\t' ? U' ' : infos[i].codepoint;
        }
    }
    hb_buffer_destroy(buffer);
    return characters;
}

bool AllowsBreakAfter(char32_t character, char32_t next) {
    // Takes in kana and the common Chinese characters, which are written without spaces and so may
    // break after any of them.
    const bool isIdeographic = character >= 0x3000 && character <= 0x9fff;
    // A hyphen before a digit does not break, which keeps "-5" and "3-5" whole.
    const bool isHyphen = character == '-' && (next < '0' || next > '9');
    return character == ' ' || isHyphen || isIdeographic;
}

}  // namespace

// Shapes a text once, then breaks it into lines as often as shrinking needs. It works in ems.
class TextLayout::Typesetter {
public:
    // Keeps references to the style and the font, so both must outlive it. With rich text off the
    // whole text is one run, and tags show as typed.
    Typesetter(std::string_view text, const TextStyle& style, const Font& font) : style(style), font(font) {
        for (const Run& run : style.richText ? ParseRuns(text) : std::vector<Run>{{text}}) {
            run.sprite.empty() ? AddText(run) : AddSprite(run);
        }
    }

    // Replaces any earlier lines and leaves the marks alone, so it can run again for another
    // width. `LineEnd` always returns more than `start`, which is what ends the loop. A newline at
    // the very end adds no empty line after it.
    void BreakLines(float maxWidth) {
        lines.clear();
        splitsWord = false;
        for (std::size_t start = 0; start < marks.size();) {
            const std::size_t end = LineEnd(start, style.wrap ? maxWidth + FitTolerance : Unbounded);
            lines.push_back({start, end, WidthOf(start, end)});
            start = end;
        }
    }

    Vec2 Size() const {
        if (lines.empty()) {
            return {0, 0};
        }
        // The first line takes one full line height and each later one adds a spaced one: three
        // lines of height 1.2 at spacing 1.5 come to 1.2 * (1 + 2 * 1.5) = 4.8.
        return {std::ranges::max(lines, {}, &Line::width).width,
                font.LineHeight() * (1 + float(lines.size() - 1) * style.lineSpacing)};
    }

    // Leaves the lines broken for this box, so a caller that settles on another size must break
    // them again. A word cut in two counts as not fitting, even when the lines themselves would.
    bool Fits(Vec2 box) {
        BreakLines(box.x);
        return !splitsWord && Size().x <= box.x + FitTolerance && Size().y <= box.y + FitTolerance;
    }

    int LineCount() const { return int(lines.size()); }

    // Capitals, not the font's own ascent and descent, are centred in a line: that is what looks
    // centred on a button.
    std::vector<Mark> Place(Vec2 box, float fontSize) && {
        // The box has y up from its bottom. For text 2 high in a box of 5, align values 0, 1 and 2
        // put its top at 5, 3.5 and 2.
        const float top = box.y - (box.y - Size().y) * float(style.verticalAlign) / 2;
        // With a line height of 1.2 and capitals of 0.7, the baseline is 0.95 below the top,
        // leaving 0.25 above and below the capitals.
        float baseline = top - (font.LineHeight() + font.CapHeight()) / 2;
        for (const Line& line : lines) {
            float x = (box.x - line.width) * float(style.align) / 2;
            for (std::size_t i = line.start; i < line.end; ++i) {
                // Pens leave here scaled by the font size, while the glyph's own advance stays in
                // ems; `Draw` scales that itself.
                marks[i].pen = (Vec2(x, baseline) + marks[i].glyph.offset) * fontSize;
                x += marks[i].glyph.advance + style.letterSpacing;
            }
            baseline -= font.LineHeight() * style.lineSpacing;
        }
        // Spaces go only now, because they had to move the pen, and because the lines refer to
        // marks by index and no longer match after this.
        std::erase_if(marks, IsSpace);
        return std::move(marks);
    }

private:
    struct Line {
        std::size_t start;
        std::size_t end;
        float width;
    };

    static bool IsSpace(const Mark& mark) { return mark.character == ' ' || mark.character == '\n'; }

    void AddText(const Run& run) {
        const std::u32string characters = Decode(run.text);
        for (const Font::Glyph& glyph : font.Shape(characters)) {
            // A glyph names its source character by index. The mark keeps the character itself,
            // since line breaking looks for spaces, hyphens and newlines.
            marks.push_back({.glyph = glyph, .color = run.color, .character = characters[glyph.character]});
        }
    }

    void AddSprite(const Run& run) {
        Mark& mark = marks.emplace_back();
        mark.sprite = LoadAsset<Sprite>(run.sprite);
        // The height is fixed and the width follows the sprite's shape: one twice as wide as high
        // advances 2.3 + 0.12 = 2.42 ems.
        mark.glyph.advance =
            InlineSpriteHeight * mark.sprite->size.x / mark.sprite->size.y + 2 * InlineSpriteGap;
    }

    // Returns the index just past the line's last mark, taking as many marks as fit. A newline
    // belongs to the line it ends.
    std::size_t LineEnd(std::size_t start, float maxWidth) {
        std::size_t lastBreak = start;
        float x = 0;
        for (std::size_t i = start; i < marks.size(); ++i) {
            const Mark& mark = marks[i];
            if (mark.character == '\n') {
                return i + 1;
            }
            // Spaces may run past the edge, as `WidthOf` ignores them at a line's end. The first
            // mark is accepted however wide it is, or the line would be empty and `BreakLines`
            // would never advance.
            if (i > start && !IsSpace(mark) && x + mark.glyph.advance > maxWidth) {
                splitsWord = splitsWord || lastBreak == start;
                // With no place to break since the start, the word is cut before this mark, and
                // `Fits` hears of it through `splitsWord`.
                return lastBreak == start ? i : lastBreak;
            }
            x += mark.glyph.advance + style.letterSpacing;
            if (i + 1 < marks.size() && AllowsBreakAfter(mark.character, marks[i + 1].character)) {
                lastBreak = i + 1;
            }
        }
        return marks.size();
    }

    // Trailing spaces do not count.
    float WidthOf(std::size_t start, std::size_t end) const {
        while (end > start && IsSpace(marks[end - 1])) {
            --end;
        }
        float width = 0;
        for (std::size_t i = start; i < end; ++i) {
            // Letter spacing goes between marks only: three marks have two gaps.
            width += marks[i].glyph.advance + (i + 1 < end ? style.letterSpacing : 0);
        }
        return width;
    }

    const TextStyle& style;
    const Font& font;
    std::vector<Mark> marks;
    std::vector<Line> lines;
    bool splitsWord = false;
};

void TextStyle::Describe(Schema<TextStyle>& schema) {
    schema.Field("font", &TextStyle::font)
        .Field("fontSize", &TextStyle::fontSize)
        .Field("minFontSize", &TextStyle::minFontSize)
        .Field("align", &TextStyle::align)
        .Field("verticalAlign", &TextStyle::verticalAlign)
        .Field("wrap", &TextStyle::wrap)
        .Field("richText", &TextStyle::richText)
        .Field("lineSpacing", &TextStyle::lineSpacing)
        .Field("letterSpacing", &TextStyle::letterSpacing);
}

void TextLook::Describe(Schema<TextLook>& schema) {
    schema.Field("color", &TextLook::color)
        .Field("outlineWidth", &TextLook::outlineWidth)
        .Field("outlineColor", &TextLook::outlineColor)
        .Field("shadowOffset", &TextLook::shadowOffset)
        .Field("shadowColor", &TextLook::shadowColor);
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    // The resolved asset is a temporary, but `FontKeeper` holds the font too, so the typesetter's
    // reference stays good after this statement.
    Typesetter typesetter(text, style, *Global<FontKeeper>().Resolve(style.font));
    typesetter.BreakLines(maxWidth / style.fontSize);
    return typesetter.Size() * style.fontSize;
}

std::string TextLayout::PlainText(std::string_view richText) {
    std::string plain;
    // Sprite runs have no text and vanish; tags that were not recognised remain.
    for (const Run& run : ParseRuns(richText)) {
        plain += run.text;
    }
    return plain;
}

void TextLayout::Set(std::string_view newText, const TextStyle& newStyle, Vec2 newBoxSize) {
    // Testing `font` makes the first call lay out even when its arguments equal the defaults.
    if (font && newText == text && newStyle == style && newBoxSize == boxSize) {
        return;
    }
    font = Global<FontKeeper>().Resolve(newStyle.font);
    text = newText;
    style = newStyle;
    boxSize = newBoxSize;

    Typesetter typesetter(text, style, *font);
    // The floor keeps the divisions by the font size below finite when the style asks for zero.
    fontSize = std::max(style.fontSize, FitTolerance);
    if (style.minFontSize > 0 && style.minFontSize < fontSize && !typesetter.Fits(boxSize / fontSize)) {
        // `tooLarge` starts as the full size, which has just failed, and `fontSize` as the
        // minimum, which is accepted untested. From 8 and 40 the first try is 24; if it fits, the
        // next is 32.
        float tooLarge = std::exchange(fontSize, style.minFontSize);
        for (int step = 0; step < ShrinkSteps; ++step) {
            const float middle = (fontSize + tooLarge) / 2;
            (typesetter.Fits(boxSize / middle) ? fontSize : tooLarge) = middle;
        }
    }
    // The last size tried may have been a rejected one, and without shrinking no lines may exist
    // yet, so they are broken for the final size here.
    typesetter.BreakLines(boxSize.x / fontSize);
    size = typesetter.Size() * fontSize;
    lineCount = typesetter.LineCount();
    // `Place` moves the marks out, so it comes after the size and line count have been read.
    marks = std::move(typesetter).Place(boxSize / fontSize, fontSize);
}

bool TextLayout::Overflows() const {
    const Vec2 excess = size - boxSize;
    // Allows twice the slack that `Fits` does, so text accepted there is not reported as
    // overflowing through rounding.
    return std::max(excess.x, excess.y) > 2 * FitTolerance * fontSize;
}

void TextLayout::Draw(DrawList& list, Vec2 origin, const TextLook& look, const Affine& transform) const {
    // Multiplying the alphas makes shadow, outline and inline sprites fade along with the text.
    const auto faded = [&](Color color) { return color.WithAlpha(color.a * look.color.a); };
    // In passes, so that no glyph's outline covers its neighbour.
    if (look.shadowOffset != Vec2(0)) {
        // The shadow is grown by the outline's width, so it matches the outlined shape. Its offset
        // is in ems.
        DrawGlyphs(list, origin + look.shadowOffset * fontSize, look.outlineWidth, faded(look.shadowColor),
                   false, transform);
    }
    if (look.outlineWidth > 0) {
        DrawGlyphs(list, origin, look.outlineWidth, faded(look.outlineColor), false, transform);
    }
    DrawGlyphs(list, origin, 0, look.color, true, transform);

    for (const Mark& mark : marks) {
        if (mark.sprite) {
            // The sprite is centred on half the height of the capitals, in the middle of its
            // advance; the gaps at its sides are left out of the rectangle.
            const Vec2 center =
                origin + mark.pen + Vec2(mark.glyph.advance, font->CapHeight()) / 2.0f * fontSize;
            const Vec2 extent = Vec2(mark.glyph.advance - 2 * InlineSpriteGap, InlineSpriteHeight) * fontSize;
            list.AddSprite(*mark.sprite, Rect::FromCenter(center, extent), {.tint = faded(Color::White())},
                           transform);
        }
    }
}

void TextLayout::DrawGlyphs(DrawList& list, Vec2 origin, float grow, Color color, bool isFill,
                            const Affine& transform) const {
    // The root of the determinant is the transform's mean scale: stretching by 2 and by 8 counts
    // as 4.
    const float pixelsPerEm = fontSize * list.PixelsPerUnit() * std::sqrt(std::abs(transform.Determinant()));
    // Written as a negation so that a NaN scale also returns here.
    if (!(pixelsPerEm > 0) || color.a <= 0) {
        return;
    }
    // The soft edge must end within the field, and the quad need reach no farther than it does.
    const float softness = 0.5f / pixelsPerEm;
    // The field stands at `FieldReach` on the glyph's own outline and falls outwards, so growing
    // means a lower threshold. The floor is half a pixel, 0.01 em at 50 pixels per em, and it
    // limits how wide an outline can get.
    const float edge = std::max(Font::FieldReach - grow, softness);
    const Vec2 custom(edge / Font::FieldSpan, pixelsPerEm * Font::FieldSpan);
    // Trims the margin this pass leaves blank: much of it for the fill, little or none for a wide
    // outline.
    const Vec2 inset(Clamp(edge - 2 * softness, 0, Font::FieldReach));

    for (const Mark& mark : marks) {
        if (mark.sprite) {
            continue;
        }
        const Font::GlyphImage& image = font->ImageOf(mark.glyph);
        if (!image.texture) {
            continue;
        }
        const Color tagged = mark.color.value_or(Color::White());
        // A tag's colour replaces only the fill, but its alpha counts in every pass, so
        // half-transparent text has an equally faint outline and shadow.
        const Color tint = (isFill && mark.color ? tagged : color).WithAlpha(color.a * tagged.a);
        const auto corner = [&](float x, float y) {
            // Texture coordinates are worked out from the position within the image, so the inset
            // trims both alike.
            const Vec2 uv = image.uvMin +
                            (Vec2(x, y) - image.min) / (image.max - image.min) * (image.uvMax - image.uvMin);
            return Vertex{origin + mark.pen + Vec2(x, y) * fontSize, uv, Color::White(), custom};
        };
        const Vec2 min = image.min + inset;
        const Vec2 max = image.max - inset;
        const std::array quad{corner(min.x, min.y), corner(max.x, min.y), corner(max.x, max.y),
                              corner(min.x, max.y)};
        list.AddQuad(quad, {.texture = image.texture, .material = &GlyphMaterial, .tint = tint}, transform);
    }
}

}  // namespace engine
