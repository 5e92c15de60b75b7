#pragma once

#include "engine/assets/asset.h"
#include "engine/ui/pointer.h"

namespace engine {

class Image;
class RectTransform;
struct Sprite;

// Something that the player operates.
class Control : public Component, public IPointerHandler {
public:
    static void Describe(Schema<Control>& schema);

    // Its own switch.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Whether it would answer now: it is running, and neither it nor a group above it is switched off.
    bool CanInteract() const;

    Gestures TakenGestures() const override { return {.press = true}; }

private:
    bool interactable = true;
};

// Squashes its face while held and springs back, in real time. The face should be a child, so that the
// touchable rectangle keeps its size. While the button is switched off, its image shows the disabled sprite.
class Button : public Control {
public:
    Event<> OnClick;

    static void Describe(Schema<Button>& schema);

    bool IsPressed() const { return isPressed; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnDisabled() override;
    virtual void Click() { OnClick.Raise(); }

private:
    void LateUpdate(float deltaTime) override;
    void Squash(float amount);

    Ref<SceneObject> face;
    Vec2 pressedScale{0.95f, 0.88f};
    Ref<Image> image;
    Asset<Sprite> disabledSprite;

    bool isPressed = false;
    bool showsDisabled = false;
    float squash = 0;  // 1 when fully pressed; below 0 on the rebound.
    float squashSpeed = 0;
};

// A button that stays on or off, and shows one of two objects accordingly.
class Toggle final : public Button {
public:
    Event<bool> OnValueChanged;

    static void Describe(Schema<Toggle>& schema);

    bool IsOn() const { return isOn; }
    void SetOn(bool value);
    void SetOnWithoutNotify(bool value);

private:
    void OnCreated() override { SetOnWithoutNotify(isOn); }
    void Click() override;

    bool isOn = false;
    Ref<SceneObject> shownWhenOn;
    Ref<SceneObject> shownWhenOff;
};

// A value in a range, shown by an image's fill and by a handle that travels across its parent. Switched off,
// it is a plain bar that touches pass through.
class Slider final : public Control {
public:
    Event<float> OnValueChanged;

    static void Describe(Schema<Slider>& schema);

    float Value() const { return value; }
    // Clamped to the range; not-a-number is the minimum.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, fraction)); }
    float MinValue() const { return minValue; }
    void SetMinValue(float limit);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float limit);
    void SetWholeNumbers(bool isWhole);

    Gestures TakenGestures() const override { return {.press = IsInteractable(), .drag = IsInteractable()}; }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

private:
    void OnCreated() override;

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<Image> fill;
    Ref<RectTransform> handle;
    bool isReady = false;  // Until content has been read, the range may not be final.
};

}  // namespace engine
