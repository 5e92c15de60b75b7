/*
 * Turns pointer callbacks into presses, clicks, toggles and slider values. Pointer input takes
 * effect only if CanInteract agrees, while the setters work from code at any time. In the toggle
 * and the slider, the setter that does not notify stores the value and updates what is seen; the
 * other wraps it and raises the event if the value changed. A button's squash is a spring that
 * LateUpdate moves on, and Squash applies to the face.
 */
#include "engine/ui/controls.h"

#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

void Control::Describe(Schema<Control>& schema) {
    schema.Property("interactable", &Control::IsInteractable, &Control::SetInteractable);
}

bool Control::CanInteract() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

void Button::Describe(Schema<Button>& schema) {
    schema.Base<Control>()
        .Field("face", &Button::face)
        .Field("pressedScale", &Button::pressedScale)
        .Field("image", &Button::image)
        .Field("disabledSprite", &Button::disabledSprite)
        .Field("onClick", &Button::OnClick);
}

void Button::OnPointerDown(const PointerEvent&) {
    isPressed = CanInteract();
    if (isPressed) {
        Squash(0.6f);  // So that even a tap within one step is seen.
    }
}

void Button::OnPointerUp(const PointerEvent&) {
    isPressed = false;
}

// Asks again, since the button may have been switched off between the press and the release.
void Button::OnPointerClick(const PointerEvent&) {
    if (CanInteract()) {
        Click();
    }
}

void Button::OnDisabled() {
    isPressed = false;
    squashSpeed = 0;
    Squash(0);
}

void Button::LateUpdate(float) {
    // The two flags are equal just when the image is out of date, so the sprite is set once per
    // change. A group that is switched off above the button does not count here.
    if (image && showsDisabled == IsInteractable()) {
        showsDisabled = !IsInteractable();
        image->SetOverrideSprite(showsDisabled ? disabledSprite : nullptr);
    }
    // Both must be small, as the spring also passes 0 at full speed in the middle of a swing.
    if (!isPressed && std::abs(squash) < 0.005f && std::abs(squashSpeed) < 0.1f) {
        return Squash(0);
    }
    constexpr float Stiffness = 900;
    constexpr float Damping = 22;
    // The step is capped because a long frame would make so stiff a spring overshoot wildly. From
    // rest, a step of 0.01 gives a speed of 9 and a squash of 0.09.
    const float step = std::min(Time().RealDelta(), Clock::FixedDelta);
    squashSpeed += (((isPressed ? 1.f : 0.f) - squash) * Stiffness - squashSpeed * Damping) * step;
    Squash(squash + squashSpeed * step);
}

void Button::Squash(float amount) {
    // Unclamped, so that the rebound stretches the face: an amount of -0.1 with a pressed scale of
    // 0.88 gives 1.012.
    if (std::exchange(squash, amount) != amount && face) {
        face->SetLocalScale(LerpUnclamped(Vec2(1, 1), pressedScale, amount));
    }
}

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Base<Button>()
        .Field("isOn", &Toggle::isOn)
        .Field("shownWhenOn", &Toggle::shownWhenOn)
        .Field("shownWhenOff", &Toggle::shownWhenOff)
        .Field("onValueChanged", &Toggle::OnValueChanged)
        .Action("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool value) {
    if (value != isOn) {
        SetOnWithoutNotify(value);
        OnValueChanged.Raise(value);
    }
}

void Toggle::SetOnWithoutNotify(bool value) {
    isOn = value;
    if (shownWhenOn) {
        shownWhenOn->SetActive(value);
    }
    if (shownWhenOff) {
        shownWhenOff->SetActive(!value);
    }
}

// The value flips first, so listeners of OnClick already see the new state.
void Toggle::Click() {
    SetOn(!isOn);
    Button::Click();
}

void Slider::Describe(Schema<Slider>& schema) {
    schema.Base<Control>()
        .Property("value", &Slider::Value, &Slider::SetValue)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle)
        .Field("onValueChanged", &Slider::OnValueChanged);
}

void Slider::OnCreated() {
    isReady = true;
    SetValueWithoutNotify(value);
}

// Compares after clamping: at the maximum of 1, setting 5 raises nothing.
void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    if (isReady && value != before) {
        OnValueChanged.Raise(value);
    }
}

// Before OnCreated the value is only stored. A value of 50 read ahead of its maximum of 100 would
// otherwise be cut to the default maximum of 1.
void Slider::SetValueWithoutNotify(float newValue) {
    value = newValue;
    if (!isReady) {
        return;
    }
    value = std::isnan(value) ? minValue : Clamp(wholeNumbers ? Round(value) : value, minValue, maxValue);
    if (fill) {
        fill->SetFillAmount(NormalizedValue());
    }
    if (handle) {
        handle->SetAnchorMin({NormalizedValue(), handle->AnchorMin().y});
        handle->SetAnchorMax({NormalizedValue(), handle->AnchorMax().y});
    }
}

void Slider::SetMinValue(float limit) {
    minValue = limit;
    SetValue(value);
}

void Slider::SetMaxValue(float limit) {
    maxValue = limit;
    SetValue(value);
}

void Slider::SetWholeNumbers(bool isWhole) {
    wholeNumbers = isWhole;
    SetValue(value);
}

// Measures along the handle's parent, since the handle itself moves. On a track from -100 to 100,
// a touch at 50 gives 0.75 of the range.
void Slider::OnDrag(const PointerEvent& event) {
    const RectTransform* track = handle ? handle->ParentRect() : GetComponent<RectTransform>();
    if (track && CanInteract()) {
        const Rect rect = track->LocalRect();
        SetNormalizedValue(InverseLerp(rect.x, rect.XMax(), track->ScreenToLocal(event.position).x));
    }
}

}  // namespace engine
