/*
 * Makes interface elements known to the tutorial service by alias, lifts them while they are
 * highlighted, and hangs the hand, text and lock wall on a given parent. An element registers when
 * created and unregisters when destroyed; in between, Highlight and ResetHighlight drive its
 * effects and its lockable element's canvas. The wall draws at the order it is given and Highlight
 * lifts its element one above its own, so both should get the same number. Hiding the hand, text
 * or wall moves it back to a home object.
 */
#include "game/tutorials/tutorial_elements.h"

#include <cmath>

#include "engine/animation/rig.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/custom_debug.h"
#include "game/services/cached_services.h"
#include "game/tutorials/tutorial_service.h"

namespace game::tutorials {

namespace CachedServices = services::CachedServices;

// There are no fields to bind, but the derived schemas name this type as their base.
void AbstractTutorialLockableElement::Describe(engine::Schema<AbstractTutorialLockableElement>&) {}

// The derived class decides which canvas is meant; when it has none, nothing is lifted.
void AbstractTutorialLockableElement::Lock(int sortingOrder) {
    if (engine::Canvas* canvas = TargetCanvas()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(sortingOrder);
    }
}

// Only the override is switched off. The sorting order stays as it was, and the next Lock writes
// it anew.
void AbstractTutorialLockableElement::Unlock() {
    if (engine::Canvas* canvas = TargetCanvas()) {
        canvas->SetOverrideSorting(false);
    }
}

void TutorialLockableElementWithAutoCanvas::Describe(
    engine::Schema<TutorialLockableElementWithAutoCanvas>& schema) {
    schema.Base<AbstractTutorialLockableElement>().Field("canvas",
                                                         &TutorialLockableElementWithAutoCanvas::canvas);
}

// A canvas named in the content wins over the one on the object itself. If neither exists the
// reference stays empty, and Lock and Unlock do nothing.
void TutorialLockableElementWithAutoCanvas::OnCreated() {
    if (!canvas) {
        canvas = Object().GetComponent<engine::Canvas>();
    }
}

engine::Canvas* TutorialLockableElementWithAutoCanvas::TargetCanvas() const {
    return canvas.Get();
}

void TutorialLockableElementWithMutableCanvas::Describe(
    engine::Schema<TutorialLockableElementWithMutableCanvas>& schema) {
    schema.Base<AbstractTutorialLockableElement>().Field("canvas",
                                                         &TutorialLockableElementWithMutableCanvas::canvas);
}

engine::Canvas* TutorialLockableElementWithMutableCanvas::TargetCanvas() const {
    return canvas.Get();
}

void TutorialLockableElementWithMutableCanvas::SetCanvas(engine::Canvas* value) {
    canvas = value;
}

void TutorialUiElementBase::Describe(engine::Schema<TutorialUiElementBase>& schema) {
    schema.Field("highlightEffects", &TutorialUiElementBase::highlightEffects)
        .Field("lockableElement", &TutorialUiElementBase::lockableElement);
}

// Without the service (a preview, a tool) the element is only a piece of interface.
void TutorialUiElementBase::OnCreated() {
    if (const auto service = CachedServices::TutorialService()) {
        service->RegisterUiElement(UiElementAlias(), *this);
        // Remembered so that OnDestroyed does not unregister an element that found no service when
        // it was created.
        isRegistered = true;
    }
    Initialize();
}

void TutorialUiElementBase::OnDisabled() {
    StopEffects();
}

void TutorialUiElementBase::OnDestroyed() {
    if (isRegistered) {
        // Looked up again because the service may be gone by the time the element is destroyed.
        if (const auto service = CachedServices::TutorialService()) {
            service->UnregisterUiElement(UiElementAlias(), *this);
        }
    }
    // Runs for unregistered elements too, since Initialize ran for them as well.
    Deinitialize();
}

// Returns true when a lock was asked for and there is a lockable element to pass it to. The
// effects play in either case.
bool TutorialUiElementBase::Highlight(bool shouldLock, int sortingOrder) {
    Object().SetActive(true);
    for (const auto& effect : highlightEffects) {
        if (effect) {
            effect->Play();
        }
    }
    if (shouldLock && lockableElement) {
        // Given 100, the element is sorted at 101, just above a wall shown at 100.
        lockableElement->Lock(sortingOrder + 1);
        return true;
    }
    return false;
}

void TutorialUiElementBase::ResetHighlight() {
    StopEffects();
    if (lockableElement) {
        lockableElement->Unlock();
    }
}

void TutorialUiElementBase::StopEffects() {
    for (const auto& effect : highlightEffects) {
        if (effect) {
            effect->Stop();
        }
    }
}

void SimpleTutorialUiElement::Describe(engine::Schema<SimpleTutorialUiElement>& schema) {
    schema.Base<TutorialUiElementBase>()
        .Field("uiElementAlias", &SimpleTutorialUiElement::uiElementAlias)
        .Field("target", &SimpleTutorialUiElement::target);
}

void SimpleTutorialUiElement::Show() {
    target->SetActive(true);
}

void SimpleTutorialUiElement::Hide() {
    target->SetActive(false);
}

void CanvasGroupTutorialUiElement::Describe(engine::Schema<CanvasGroupTutorialUiElement>& schema) {
    schema.Base<TutorialUiElementBase>()
        .Field("uiElementAlias", &CanvasGroupTutorialUiElement::uiElementAlias)
        .Field("target", &CanvasGroupTutorialUiElement::target);
}

void CanvasGroupTutorialUiElement::Show() {
    target->SetAlpha(1);
    target->SetBlocksTouches(true);
    target->SetInteractable(true);
}

// Zero alpha only makes the group invisible, so touches and interaction are switched off with it.
// The object itself stays active, unlike in SimpleTutorialUiElement.
void CanvasGroupTutorialUiElement::Hide() {
    target->SetAlpha(0);
    target->SetBlocksTouches(false);
    target->SetInteractable(false);
}

void TriggerTutorialUiElement::Describe(engine::Schema<TriggerTutorialUiElement>& schema) {
    schema.Base<CanvasGroupTutorialUiElement>().Field("trigger", &TriggerTutorialUiElement::trigger);
}

void TriggerTutorialUiElement::Show() {
    trigger->SetEnabled(true);
    CanvasGroupTutorialUiElement::Show();
}

// A joystick held while it hides would otherwise keep its drag.
void TriggerTutorialUiElement::Hide() {
    // Sent on every Hide, even when nothing is held, so the trigger's handlers must accept a
    // release without a press and with an empty event.
    trigger->OnPointerUp(engine::PointerEvent{});
    trigger->SetEnabled(false);
    CanvasGroupTutorialUiElement::Hide();
}

void UiTutorialUiElement::Describe(engine::Schema<UiTutorialUiElement>& schema) {
    schema.Base<TutorialUiElementBase>()
        .Field("uiElementAlias", &UiTutorialUiElement::uiElementAlias)
        .Field("target", &UiTutorialUiElement::target);
}

void UiTutorialUiElement::Show() {
    // The target is empty when the object has no parent.
    if (target) {
        target->SetActive(true);
    }
}

void UiTutorialUiElement::Hide() {
    if (target) {
        target->SetActive(false);
    }
}

// The button to be lifted is the parent; without a canvas of its own it gets one, and a trigger so that it
// still takes touches once it draws apart.
void UiTutorialUiElement::Initialize() {
    // Without a parent there is nothing to lift: target and canvas stay empty, and Deinitialize
    // has nothing to remove.
    engine::SceneObject* parent = Object().Parent();
    if (!parent) {
        return;
    }
    target = parent;
    canvas = parent->GetComponent<engine::Canvas>();
    if (!canvas) {
        canvas = &parent->AddComponent<engine::Canvas>();
        eventTrigger = &parent->AddComponent<engine::EventTrigger>();
        // Set only when the canvas was added here, so a canvas that the parent already had is left
        // on it.
        shouldRemoveCanvasOnHide = true;
    }
    // The cast gives null for a missing lockable element and for one of another kind, which then
    // keeps the canvas it has.
    if (auto* mutableCanvas = dynamic_cast<TutorialLockableElementWithMutableCanvas*>(LockableElement())) {
        mutableCanvas->SetCanvas(canvas.Get());
    }
}

// Despite the flag's name, the added components are removed when the element is destroyed, not
// when it is hidden.
void UiTutorialUiElement::Deinitialize() {
    if (!shouldRemoveCanvasOnHide) {
        return;
    }
    if (eventTrigger) {
        eventTrigger->DestroyComponent();
    }
    if (canvas) {
        canvas->DestroyComponent();
    }
    // Makes a second call do nothing.
    shouldRemoveCanvasOnHide = false;
}

void UiTutorialWaitElement::Describe(engine::Schema<UiTutorialWaitElement>& schema) {
    schema.Base<TutorialUiElementBase>().Field("uiElementAlias", &UiTutorialWaitElement::uiElementAlias);
}

// Switches its own object, as it has no separate target.
void UiTutorialWaitElement::Show() {
    framework::CustomDebug::Log("UI tutorial wait element showing", this);
    Object().SetActive(true);
}

void UiTutorialWaitElement::Hide() {
    framework::CustomDebug::Log("UI tutorial wait element hiding", this);
    Object().SetActive(false);
}

void TutorialHand::Describe(engine::Schema<TutorialHand>& schema) {
    schema.Field("skeletonGraphic", &TutorialHand::skeletonGraphic);
}

void TutorialHand::Show(engine::SceneObject& parent, engine::Vec2 positionCorrection,
                        const std::string& animationName, bool isReversed) {
    Object().SetActive(true);
    Object().SetParent(&parent, engine::Keep::Local);
    if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
        // Set after the change of parent, because an anchored position is relative to the parent.
        rect->SetAnchoredPosition(positionCorrection);
        engine::Vec2 scale = Object().LocalScale();
        // The sign is taken off first, so the result does not depend on how the hand was last
        // shown: 0.5 and -0.5 both become -0.5 when reversed and 0.5 otherwise.
        scale.x = isReversed ? -std::abs(scale.x) : std::abs(scale.x);
        Object().SetLocalScale(scale);
    }
    skeletonGraphic->Play(animationName, true);
}

void TutorialHand::Hide(engine::SceneObject& home) {
    Object().SetActive(false);
    Object().SetParent(&home, engine::Keep::Local);
}

void TutorialText::Describe(engine::Schema<TutorialText>& schema) {
    schema.Field("textContainer", &TutorialText::textContainer).Field("text", &TutorialText::text);
}

void TutorialText::Show(engine::SceneObject& parent, engine::Vec2 position, const std::string& tutorialText,
                        float width) {
    Object().SetActive(true);
    Object().SetParent(&parent, engine::Keep::Local);
    if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(position);
        rect->SetWidth(width);
    }
    text->SetText(tutorialText);
    // Comes last because the layout depends on both the new width and the new text.
    textContainer->RebuildLayout();
}

void TutorialText::Hide(engine::SceneObject& home) {
    Object().SetActive(false);
    Object().SetParent(&home, engine::Keep::Local);
}

void TutorialLockWall::Describe(engine::Schema<TutorialLockWall>& schema) {
    schema.Field("canvas", &TutorialLockWall::canvas);
}

void TutorialLockWall::Show(int sortingOrder, engine::SceneObject& parent) {
    Object().SetActive(true);
    // Centred on its new parent and far larger than any screen, wherever that parent is.
    Object().SetParent(&parent, engine::Keep::Local);
    // With the override on, the wall is sorted by its own number instead of by its place under the
    // parent.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
}

void TutorialLockWall::Hide(engine::SceneObject& home) {
    Object().SetActive(false);
    canvas->SetOverrideSorting(false);
    Object().SetParent(&home, engine::Keep::Local);
}

}  // namespace game::tutorials
