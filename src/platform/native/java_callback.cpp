/*
 * Runs a plug-in's callback at once or hands it to the scheduler. Deferred calls target one dummy
 * scene object held in global state. Each fetches it anew, so an unloaded one is replaced.
 */
#include "platform/native/java_callback.h"

#include <cmath>

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "platform/scheduler.h"

namespace platform {
namespace {

struct CallbackDummy {
    engine::Ref<engine::SceneObject> object;
};

}  // namespace

void NxAndroidCallback::DynamicInvoke(NativeArgs args) const {
    if (!proxyCallback) {
        return;
    }
    // NaN needs its own test because `time < 0` is false for it; 0 still goes to the scheduler.
    if (std::isnan(time) || time < 0) {
        proxyCallback(args);
        return;
    }
    engine::SceneObject& target = AndroidJavaProxyCallback::DummyObject();
    // The lambda owns its callback and arguments, as this object may be gone when it runs.
    Scheduler::Instance().CallMethodWithDelay(
        {&target, [invoke = proxyCallback, args = std::move(args)] { invoke(args); }}, time, true);
}

AndroidJavaProxyCallback::AndroidJavaProxyCallback(NxAndroidCallback::Invoker invoker, float time) {
    DummyObject();
    callback.Setup(std::move(invoker), time);
}

engine::SceneObject& AndroidJavaProxyCallback::DummyObject() {
    engine::Ref<engine::SceneObject>& dummy = engine::Global<CallbackDummy>().object;
    if (!dummy) {
        dummy = engine::SceneObject::Create("AndroidCallbacksDummy");
    }
    return *dummy;
}

void NxAndroidJavaCallback::ThrowShapeMismatch(std::size_t expected, std::size_t given) {
    throw NativeCallException(
        engine::Format("A native callback of {0} arguments was called with {1}", expected, given));
}

}  // namespace platform
