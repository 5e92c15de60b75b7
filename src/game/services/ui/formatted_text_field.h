#pragma once

#include <string>

#include "engine/core/text.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace game::services {

// A label whose authored text, such as "x{0}", stays the format however often it is filled. The label is by
// default that of its own object.
class FormattedTextField final : public engine::Component {
public:
    static void Describe(engine::Schema<FormattedTextField>& schema);

    template <class... Args>
    void SetTextParameters(const Args&... textParameters) {
        Display(engine::Format(SourceString(), textParameters...));
    }

    template <class T>
    void SetText(const T& value) {
        SetTextParameters(value);
    }

private:
    const std::string& SourceString();
    void Display(std::string text);

    engine::Ref<engine::Text> label;
    std::string sourceString;
};

}  // namespace game::services
