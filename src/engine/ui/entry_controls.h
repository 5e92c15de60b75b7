#pragma once

#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "engine/ui/controls.h"

namespace engine {

class Text;

BOOST_DEFINE_ENUM_CLASS(InputContent, Any, Integer, Decimal)

// One line to type in. A click starts the editing, at the end of the line; Return or a press elsewhere ends
// it.
class InputField final : public Control {
public:
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    static void Describe(Schema<InputField>& schema);

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(std::string value);
    void SetPlaceholder(std::string value);
    void SetContent(InputContent value) { content = value; }

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnCreated() override { Show(); }
    void OnDisabled() override { EndEditing(); }

    void Type(const std::string& typed);
    bool Accepts(char character) const;
    void EraseLast();
    void EndEditing();
    void Show();

    std::string text;
    InputContent content = InputContent::Any;
    Ref<Text> label;
    Ref<Text> placeholder;  // Shown while it is empty.
    bool isEditing = false;
};

// One choice among texts. A click opens a list over everything else; a choice or a click beside it closes
// that.
class Dropdown final : public Button {
public:
    Event<int> OnValueChanged;

    static void Describe(Schema<Dropdown>& schema);

    const std::vector<std::string>& Options() const { return options; }
    // Keeps the index.
    void SetOptions(std::vector<std::string> texts);
    // An index outside the options shows no choice.
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

private:
    void OnCreated() override { SetValueWithoutNotify(value); }
    void OnDisabled() override;
    void Click() override;
    void Close();

    std::vector<std::string> options;
    int value = 0;
    Ref<Text> caption;
    Template<Button> listTemplate;  // Fills the screen, and holds a scroll view for the items.
    Template<Button> itemTemplate;  // Holds a text.
    Ref<SceneObject> openList;
};

}  // namespace engine
