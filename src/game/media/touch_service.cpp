/*
 * Turns pointer events from the touch area into one track per finger. TouchesHandler forwards each
 * event to TouchService, which starts, extends or ends the track and then raises its own event
 * with it. The lock flag gates all three steps.
 */
#include "game/media/touch_service.h"

#include <ranges>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_manager.h"

namespace game::media {
namespace {

void AddSample(TouchInfo& touch, engine::Vec2 position) {
    touch.fingerPositionsInfo.push_back({position, static_cast<float>(engine::Time().GameSeconds())});
}

}  // namespace

void TouchesHandler::OnPointerDown(const engine::PointerEvent& event) {
    OnPointerDownFired.Raise(event.pointerId, event.position);
}

void TouchesHandler::OnDrag(const engine::PointerEvent& event) {
    OnDragFired.Raise(event.pointerId, event.position);
}

void TouchesHandler::OnPointerUp(const engine::PointerEvent& event) {
    OnPointerUpFired.Raise(event.pointerId);
}

void TouchService::Describe(engine::Schema<TouchService>& schema) {
    schema.Field("touchesHandler", &TouchService::touchesHandler)
        .Field("defaultTouchCanvas", &TouchService::defaultTouchCanvas);
}

void TouchService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    // Needs the UI manager to be there already, since the canvas takes its camera.
    defaultTouchCanvas->SetWorldCamera(&services::CachedServices::UiManager()->UiCamera());
    touchesHandler->OnPointerDownFired.Add(this, &TouchService::TouchBegan);
    touchesHandler->OnDragFired.Add(this, &TouchService::TouchMoved);
    touchesHandler->OnPointerUpFired.Add(this, &TouchService::TouchEnded);
    onComplete();
}

// The list is a snapshot but the tracks are shared, so a caller sees samples added later to a
// finger it holds.
std::vector<std::shared_ptr<const TouchInfo>> TouchService::TouchInfos() const {
    const auto touches = std::views::values(touchInfo);
    return {touches.begin(), touches.end()};
}

void TouchService::TouchBegan(int fingerId, engine::Vec2 screenPosition) {
    // A second touch-down of a tracked finger changes nothing: its track goes on and no event is
    // raised.
    if (isTouchesLocked || touchInfo.Contains(fingerId)) {
        return;
    }
    const auto touch = std::make_shared<TouchInfo>();
    AddSample(*touch, screenPosition);
    // Stored before the event, so listeners already find the new finger counted.
    touchInfo.Add(fingerId, touch);
    OnTouchBegan.Raise(fingerId, *touch);
}

void TouchService::TouchMoved(int fingerId, engine::Vec2 screenPosition) {
    if (const auto touch = FindUnlocked(fingerId)) {
        AddSample(*touch, screenPosition);
        OnTouchMove.Raise(fingerId, *touch);
    }
}

void TouchService::TouchEnded(int fingerId) {
    if (const auto touch = FindUnlocked(fingerId)) {
        // A listener's failure must not leave a finger that is down for ever.
        engine::Guarded(this, [&] { OnTouchEnded.Raise(fingerId, *touch); });
        // Removes directly rather than through FindUnlocked, so the finger goes even if a listener
        // has just locked touches.
        touchInfo.Remove(fingerId);
    }
}

void TouchService::LockTouches() {
    // The flag changes before the event, so listeners see the new state. Two locks and one unlock
    // raise one event each way and leave touches open.
    if (!std::exchange(isTouchesLocked, true)) {
        OnTouchesLocked.Raise();
    }
}

void TouchService::UnlockTouches() {
    if (std::exchange(isTouchesLocked, false)) {
        OnTouchesUnlocked.Raise();
    }
}

std::shared_ptr<TouchInfo> TouchService::FindUnlocked(int fingerId) const {
    const auto* touch = touchInfo.Find(fingerId);
    // A finger that came down during the lock has no track, so its moves and lift stay ignored
    // after the unlock too.
    return touch && !isTouchesLocked ? *touch : nullptr;
}

}  // namespace game::media
