#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"
#include "framework/startup/initializable_service.h"

namespace engine {
class Canvas;
}

namespace game::media {

// The track of one finger.
struct TouchInfo {
    // Where the finger was, and when.
    struct FingerPositionInfo {
        engine::Vec2 position;  // Screen pixels.
        float time;             // Game time, which stands still in a pause.
    };

    std::vector<FingerPositionInfo> fingerPositionsInfo;  // Never empty: the first is the touch-down.
};

// Tracks the fingers that touch the battlefield rather than a control.
class ITouchService {
public:
    // Each with the finger's id. A finger that ends is still counted while its event is raised.
    engine::Event<int, const TouchInfo&> OnTouchBegan;
    engine::Event<int, const TouchInfo&> OnTouchMove;
    engine::Event<int, const TouchInfo&> OnTouchEnded;
    engine::Event<> OnTouchesLocked;
    engine::Event<> OnTouchesUnlocked;

    virtual ~ITouchService() = default;
    virtual int TouchesCount() const = 0;
    // In the order the fingers came down.
    virtual std::vector<std::shared_ptr<const TouchInfo>> TouchInfos() const = 0;

    virtual void TouchBegan(int fingerId, engine::Vec2 screenPosition) = 0;
    virtual void TouchMoved(int fingerId, engine::Vec2 screenPosition) = 0;
    virtual void TouchEnded(int fingerId) = 0;

    // The lock is a flag, not a count, and does not reach buttons. While it is set the three calls above are
    // ignored, so a finger lifted then stays tracked until it next lifts.
    virtual bool IsTouchesLocked() const = 0;
    virtual void LockTouches() = 0;
    virtual void UnlockTouches() = 0;
};

// A touchable area that reports its pointers.
class TouchesHandler final : public engine::Component, public engine::IPointerHandler {
public:
    engine::Event<int, engine::Vec2> OnPointerDownFired;
    engine::Event<int, engine::Vec2> OnDragFired;
    engine::Event<int> OnPointerUpFired;

    engine::Gestures TakenGestures() const override { return {.press = true, .drag = true}; }
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
};

// Its input area fills the screen behind everything else, so it gets the touches that no control takes.
class TouchService final : public engine::Component,
                           public ITouchService,
                           public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<ITouchService> InitQueue{25};

    static void Describe(engine::Schema<TouchService>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    int TouchesCount() const override { return static_cast<int>(touchInfo.size()); }
    std::vector<std::shared_ptr<const TouchInfo>> TouchInfos() const override;
    void TouchBegan(int fingerId, engine::Vec2 screenPosition) override;
    void TouchMoved(int fingerId, engine::Vec2 screenPosition) override;
    void TouchEnded(int fingerId) override;
    bool IsTouchesLocked() const override { return isTouchesLocked; }
    void LockTouches() override;
    void UnlockTouches() override;

    // For scripted input.
    void EmulateDragBegan(int fingerId, engine::Vec2 position) { TouchBegan(fingerId, position); }
    void EmulateDrag(int fingerId, engine::Vec2 position) { TouchMoved(fingerId, position); }
    void EmulateDragEnd(int fingerId) { TouchEnded(fingerId); }
    // Does nothing.
    void ActivateEventSystem(bool /*isActive*/) {}

private:
    // Null for a finger that is not tracked, and for any while touches are locked.
    std::shared_ptr<TouchInfo> FindUnlocked(int fingerId) const;

    engine::Ref<TouchesHandler> touchesHandler;
    engine::Ref<engine::Canvas> defaultTouchCanvas;

    // Shared so that a track outlives a listener that ends its finger while the track is being raised.
    engine::OrderedMap<int, std::shared_ptr<TouchInfo>> touchInfo;
    bool isTouchesLocked = false;
};

}  // namespace game::media
