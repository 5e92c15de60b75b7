/*
 * Lets the player type a line of text or choose from a list of options. An input field listens to
 * the global input and pointer events only while it is edited; EndEditing is the one way out,
 * whether by key, by a press elsewhere or by being disabled. A dropdown builds its list afresh
 * from templates at each click and destroys it on Close. In both, a change by the player goes
 * through the notifying setter.
 */
#include "engine/ui/entry_controls.h"

#include "engine/core/global.h"
#include "engine/input/input.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {

void InputField::Describe(Schema<InputField>& schema) {
    schema.Base<Control>()
        .Field("text", &InputField::text)
        .Field("content", &InputField::content)
        .Field("label", &InputField::label)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::OnValueChanged)
        .Field("onEndEdit", &InputField::OnEndEdit);
}

void InputField::SetText(const std::string& value) {
    if (value != text) {
        SetTextWithoutNotify(value);
        OnValueChanged.Raise(value);
    }
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    Show();
}

void InputField::SetPlaceholder(std::string value) {
    placeholder->SetText(std::move(value));
}

// The check of isEditing keeps a second click from adding the listeners twice, which would type
// each character double.
void InputField::OnPointerClick(const PointerEvent&) {
    if (isEditing || !CanInteract()) {
        return;
    }
    isEditing = true;
    Show();
    Global<Input>().OnText.Add(this, &InputField::Type);
    Global<Input>().OnKey.Add(this, [this](const window_event::Key& key) {
        if (key.isDown && key.name == "Backspace") {
            EraseLast();
        } else if (key.isDown && (key.name == "Return" || key.name == "Keypad Enter")) {
            EndEditing();
        }
    });
    // A press on nothing arrives as null and also ends the editing; one inside the field does not.
    Global<PointerRouter>().OnPressed.Add(this, [this](SceneObject* touched) {
        if (!touched || !touched->IsWithin(Object())) {
            EndEditing();
        }
    });
}

void InputField::Type(const std::string& typed) {
    if (content == InputContent::Any) {
        return SetText(text + typed);
    }
    // Goes one character at a time, so that Accepts judges each against the text so far. Typing
    // "1.2.3" into an empty decimal field gives "1.23" and raises four changes.
    for (const char character : typed) {
        if (Accepts(character)) {
            SetText(text + character);
        }
    }
}

bool InputField::Accepts(char character) const {
    return (character >= '0' && character <= '9') || (character == '-' && text.empty()) ||
           (character == '.' && content == InputContent::Decimal && text.find('.') == std::string::npos);
}

void InputField::EraseLast() {
    const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
    // Drop the last UTF-8 character whole: its continuation bytes and the byte that leads them.
    std::size_t length = text.size();
    // For "é", bytes C3 A9, the loop passes A9 and stops at C3, so both go. Empty text stays empty
    // and raises nothing.
    while (length > 0) {
        --length;
        if (!continuesCharacter(text[length])) {
            break;
        }
    }
    SetText(text.substr(0, length));
}

// Does nothing unless editing, so OnDisabled can call it at any time, and a listener that disables
// the field does not end the editing twice.
void InputField::EndEditing() {
    if (!std::exchange(isEditing, false)) {
        return;
    }
    Global<Input>().OnText.RemoveAll(this);
    Global<Input>().OnKey.RemoveAll(this);
    Global<PointerRouter>().OnPressed.RemoveAll(this);
    Show();
    // Hands out a copy, so a listener that changes the text does not alter what the next one
    // receives.
    OnEndEdit.Raise(std::string(text));
}

void InputField::Show() {
    // The bar that marks the cursor goes only into the label, never into the text.
    label->SetText(isEditing ? text + "|" : text);
    if (placeholder) {
        placeholder->SetEnabled(text.empty() && !isEditing);
    }
}

void Dropdown::Describe(Schema<Dropdown>& schema) {
    schema.Base<Button>()
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("caption", &Dropdown::caption)
        .Field("listTemplate", &Dropdown::listTemplate)
        .Field("itemTemplate", &Dropdown::itemTemplate)
        .Field("onValueChanged", &Dropdown::OnValueChanged);
}

// Closes first, because the items of an open list carry the old texts and indices.
void Dropdown::SetOptions(std::vector<std::string> texts) {
    Close();
    options = std::move(texts);
    SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index) {
    if (index != value) {
        SetValueWithoutNotify(index);
        OnValueChanged.Raise(index);
    }
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = index;
    caption->SetText(index >= 0 && index < std::ssize(options) ? options[index] : "");
}

// The list hangs under the root canvas, not under the dropdown, so it has to be closed explicitly.
void Dropdown::OnDisabled() {
    Button::OnDisabled();
    Close();
}

void Dropdown::Click() {
    Close();
    Button& backdrop =
        listTemplate.Instantiate(&Object().GetComponentInParent<Canvas>()->RootCanvas().Object());
    openList = backdrop.Object();
    backdrop.OnClick.Add(this, &Dropdown::Close);
    SceneObject& items = openList->GetComponentInChildren<ScrollView>()->Content().Object();
    for (int i = 0; i < std::ssize(options); ++i) {
        Button& item = itemTemplate.Instantiate(&items);
        item.Object().GetComponentInChildren<Text>()->SetText(options[i]);
        // Each item keeps its own index by value. Choosing the current option again closes the
        // list without an event.
        item.OnClick.Add(this, [this, i] {
            Close();
            SetValue(i);
        });
    }
    Button::Click();
}

void Dropdown::Close() {
    if (openList) {
        openList->Destroy();
    }
}

}  // namespace engine
