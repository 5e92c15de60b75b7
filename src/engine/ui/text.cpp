/*
 * Keeps the shown string and an optional term, and measures and draws the string through
 * TextLayout. SetTerm() and the language event both lead to Translate(), which overwrites the
 * string, while SetText() drops the term and so ends that link.
 */
#include "engine/ui/text.h"

#include "engine/assets/content.h"
#include "engine/assets/localization_table.h"
#include "engine/scene/schema.h"

namespace engine {

void Text::Describe(Schema<Text>& schema) {
    schema.Base<Graphic>()
        .Base<TextStyle>()
        .Property("text", &Text::GetText, &Text::SetText)
        .Property("term", &Text::Term, &Text::SetTerm)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("outlineColor", &Text::outlineColor)
        .Field("shadowOffset", &Text::shadowOffset)
        .Field("shadowColor", &Text::shadowColor);
}

void Text::OnCreated() {
    GetRect().content = this;
    Localization().OnLanguageChanged.Add(this, &Text::Translate);
}

void Text::SetText(std::string value) {
    text = std::move(value);
    term.clear();
}

void Text::SetTerm(std::string value) {
    // Checked before anything changes, so a throw leaves the old term and text in place. An empty
    // term passes and leaves the text alone.
    if (!value.empty() && !Localization().HasTerm(value)) {
        throw ContentError("there is no text for the term \"" + value + "\"");
    }
    term = std::move(value);
    Translate();
}

void Text::Translate() {
    if (!term.empty()) {
        // A term without a translation is shown as itself.
        text = Localization().Translate(term).value_or(term);
    }
}

float Text::PreferredSize(Axis axis) const {
    // Only the height of a wrapping text depends on the width.
    const float maxWidth = axis == Vertical && wrap ? GetRect().Width() : TextLayout::Unbounded;
    Measured& last = measured[axis];
    if (last.maxWidth != maxWidth || last.text != text || last.style != Style()) {
        // Rounded up, or the text might wrap or shrink in the very box that was made for it.
        last = {text, Style(), maxWidth, std::ceil(TextLayout::Measure(text, Style(), maxWidth)[axis])};
    }
    return last.size;
}

const TextLayout& Text::CurrentLayout() const {
    // The layout is handed its inputs at each use, so setters and resizing need not mark it stale.
    layout.Set(text, Style(), GetRect().Size());
    return layout;
}

void Text::Draw(DrawList& list) const {
    if (!text.empty() && Alpha() > 0) {
        const TextLook look{GetColor(), outlineWidth, outlineColor, shadowOffset, shadowColor};
        CurrentLayout().Draw(list, GetRect().LocalRect().Min(), look, Object().LocalToWorld());
    }
}

}  // namespace engine
