#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine {
class Canvas;
class CanvasGroup;
class ParticleSystem;
class Rig;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game::tutorials {

// Lifts a piece of interface above the tutorial's lock wall by giving its canvas a drawing order of its own.
class AbstractTutorialLockableElement : public engine::Component {
public:
    static void Describe(engine::Schema<AbstractTutorialLockableElement>& schema);

    virtual engine::Canvas* TargetCanvas() const = 0;
    void Lock(int sortingOrder);
    void Unlock();
};

// Lifts the canvas on its own object.
class TutorialLockableElementWithAutoCanvas final : public AbstractTutorialLockableElement {
public:
    static void Describe(engine::Schema<TutorialLockableElementWithAutoCanvas>& schema);

    engine::Canvas* TargetCanvas() const override;

private:
    void OnCreated() override;

    engine::Ref<engine::Canvas> canvas;
};

// Lifts whichever canvas its element hands it.
class TutorialLockableElementWithMutableCanvas final : public AbstractTutorialLockableElement {
public:
    static void Describe(engine::Schema<TutorialLockableElementWithMutableCanvas>& schema);

    engine::Canvas* TargetCanvas() const override;
    void SetCanvas(engine::Canvas* value);

private:
    engine::Ref<engine::Canvas> canvas;
};

// Makes a piece of interface addressable by a tutorial alias: it is registered with the tutorial service from
// its creation to its destruction, also while inactive, so that the service can show, hide and highlight it.
class TutorialUiElementBase : public engine::Component {
public:
    static void Describe(engine::Schema<TutorialUiElementBase>& schema);

    virtual const std::string& UiElementAlias() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    // True when it locked itself above the wall, at sortingOrder + 1.
    bool Highlight(bool shouldLock, int sortingOrder);
    void ResetHighlight();
    AbstractTutorialLockableElement* LockableElement() const { return lockableElement.Get(); }

protected:
    virtual void Initialize() {}
    virtual void Deinitialize() {}

    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void StopEffects();

    std::vector<engine::Ref<engine::ParticleSystem>> highlightEffects;
    engine::Ref<AbstractTutorialLockableElement> lockableElement;
    bool isRegistered = false;
};

// Shows and hides an object.
class SimpleTutorialUiElement final : public TutorialUiElementBase {
public:
    static void Describe(engine::Schema<SimpleTutorialUiElement>& schema);

    const std::string& UiElementAlias() const override { return uiElementAlias; }
    void Show() override;
    void Hide() override;

private:
    std::string uiElementAlias;
    engine::Ref<engine::SceneObject> target;
};

// Shows and hides a group by fading it and letting touches through, so that its layout stays.
class CanvasGroupTutorialUiElement : public TutorialUiElementBase {
public:
    static void Describe(engine::Schema<CanvasGroupTutorialUiElement>& schema);

    const std::string& UiElementAlias() const override { return uiElementAlias; }
    void Show() override;
    void Hide() override;

private:
    std::string uiElementAlias;
    engine::Ref<engine::CanvasGroup> target;
};

// A control driven by an event trigger: hiding it first releases a press that it holds.
class TriggerTutorialUiElement final : public CanvasGroupTutorialUiElement {
public:
    static void Describe(engine::Schema<TriggerTutorialUiElement>& schema);

    void Show() override;
    void Hide() override;

private:
    engine::Ref<engine::EventTrigger> trigger;
};

// A screen tutorial's element on a button: it lifts its parent, giving it a canvas of its own when it has
// none.
class UiTutorialUiElement final : public TutorialUiElementBase {
public:
    static void Describe(engine::Schema<UiTutorialUiElement>& schema);

    const std::string& UiElementAlias() const override { return uiElementAlias; }
    void Show() override;
    void Hide() override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    std::string uiElementAlias;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::EventTrigger> eventTrigger;
    bool shouldRemoveCanvasOnHide = false;
};

// A screen tutorial's placeholder that a step waits on.
class UiTutorialWaitElement final : public TutorialUiElementBase {
public:
    static void Describe(engine::Schema<UiTutorialWaitElement>& schema);

    const std::string& UiElementAlias() const override { return uiElementAlias; }
    void Show() override;
    void Hide() override;

private:
    std::string uiElementAlias;
};

// The pointing hand. The tutorial service owns the one there is; it visits highlighted elements and comes
// home to the service when hidden.
class TutorialHand final : public engine::Component {
public:
    static void Describe(engine::Schema<TutorialHand>& schema);

    // `positionCorrection` is the anchored position under `parent`, in layout units.
    void Show(engine::SceneObject& parent, engine::Vec2 positionCorrection, const std::string& animationName,
              bool isReversed);
    void Hide(engine::SceneObject& home);

private:
    engine::Ref<engine::Rig> skeletonGraphic;
};

// The hint text beside a highlighted element; owned like the hand.
class TutorialText final : public engine::Component {
public:
    static void Describe(engine::Schema<TutorialText>& schema);

    void Show(engine::SceneObject& parent, engine::Vec2 position, const std::string& tutorialText,
              float width);
    void Hide(engine::SceneObject& home);

private:
    engine::Ref<engine::RectTransform> textContainer;
    engine::Ref<engine::Text> text;
};

// The full-screen wall that takes every touch but the lifted element's; owned like the hand. It stands under
// the lifted element's parent, often the very button being pointed at, so it answers the touches that it
// takes itself: left unanswered they would go up to that parent and press it from anywhere on the screen.
class TutorialLockWall final : public engine::Component, public engine::IPointerHandler {
public:
    static void Describe(engine::Schema<TutorialLockWall>& schema);

    void Show(int sortingOrder, engine::SceneObject& parent);
    void Hide(engine::SceneObject& home);

    engine::Gestures TakenGestures() const override { return {.press = true, .drag = true}; }

private:
    engine::Ref<engine::Canvas> canvas;
};

}  // namespace game::tutorials
