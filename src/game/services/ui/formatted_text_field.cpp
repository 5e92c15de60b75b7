/*
 * Fills a format string with values and shows the result in a label. SourceString runs before
 * Display and finds the label that Display relies on.
 */
#include "game/services/ui/formatted_text_field.h"

#include "engine/scene/schema.h"
#include "engine/ui/text.h"

namespace game::services {

void FormattedTextField::Describe(engine::Schema<FormattedTextField>& schema) {
    schema.Field("label", &FormattedTextField::label)
        .Field("sourceString", &FormattedTextField::sourceString);
}

const std::string& FormattedTextField::SourceString() {
    if (!label) {
        label = Object().RequireComponent<engine::Text>();
    }
    // Read before the first write, while the label still holds its format: "x{0}" given 5 shows
    // "x5", and the next call formats "x{0}" again.
    if (sourceString.empty()) {
        sourceString = label->GetText();
    }
    return sourceString;
}

void FormattedTextField::Display(std::string text) {
    label->SetText(std::move(text));
}

}  // namespace game::services
