#pragma once

#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

// A text set in a rectangle; see TextLayout for its tags. Given a term, it shows that term's translation and
// follows the language, until a text is set by hand.
class Text : public Graphic, public ILayoutSource, public TextStyle {
public:
    static void Describe(Schema<Text>& schema);

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    const std::string& Term() const { return term; }
    // Throws ContentError for a term that has no text.
    void SetTerm(std::string value);

    const TextStyle& Style() const { return *this; }
    float FontSize() const { return fontSize; }
    Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Color value) { outlineColor = value; }
    float OutlineWidth() const { return outlineWidth; }  // Ems; 0 without an outline.
    void SetOutlineWidth(float ems) { outlineWidth = ems; }

    // At the full font size; the height is for the rectangle's present width.
    float PreferredSize(Axis axis) const override;
    // Whether it spills out of its rectangle even after shrinking.
    bool Overflows() const { return CurrentLayout().Overflows(); }

protected:
    void OnCreated() override;

private:
    // A measurement and what it was made of.
    struct Measured {
        std::string text;
        TextStyle style;
        float maxWidth = -1;
        float size = 0;
    };

    void Draw(DrawList& list) const override;
    const TextLayout& CurrentLayout() const;
    void Translate();

    std::string text;
    std::string term;
    float outlineWidth = 0;  // Ems, like the shadow's offset.
    Color outlineColor = TextLook().outlineColor;
    Vec2 shadowOffset{0, 0};
    Color shadowColor = TextLook().shadowColor;

    mutable TextLayout layout;
    mutable std::array<Measured, 2> measured;
};

}  // namespace engine
