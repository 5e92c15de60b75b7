/*
 * Describes the text's fields to the schema, and on each draw brings the cached layout up to date
 * before drawing from it.
 */
#include "engine/render/text_renderer.h"

#include "engine/scene/schema.h"

namespace engine {

void TextRenderer::Describe(Schema<TextRenderer>& schema) {
    schema.Base<Renderer>()
        .Base<TextStyle>()
        .Base<TextLook>()
        .Property("text", &TextRenderer::Text, &TextRenderer::SetText)
        .Property("alpha", &TextRenderer::Alpha, &TextRenderer::SetAlpha)
        .Field("size", &TextRenderer::boxSize);
}

void TextRenderer::Draw(DrawList& list) const {
    layout.Set(text, *this, boxSize);
    // Centres the box on the object: one of 4 by 2 starts at (-2, -1).
    layout.Draw(list, -boxSize / 2.0f, *this, Object().LocalToWorld());
}

}  // namespace engine
