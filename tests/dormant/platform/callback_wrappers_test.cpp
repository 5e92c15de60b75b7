/*
 * Checks how callbacks travel as a plain record of a function and an integer token. A wrapper
 * hands out the record, and calling the function with the token finds the wrapper again and runs
 * its handler. The tests follow the token's life: released after one call, kept until disposal, or
 * resolving to nothing. The last test covers handlers that take an object parsed from JSON.
 */
#include "dormant/platform/interop/callback_wrappers.h"

#include <gtest/gtest.h>

#include "engine/core/describe.h"
#include "engine/scene/schema.h"

namespace platform::interop {

struct Reward {
    std::string item;
    int count = 0;
    static void Describe(engine::Schema<Reward>& schema) {
        schema.Field("item", &Reward::item).Field("count", &Reward::count);
    }
};

namespace {

TEST(CallbackWrappers, ATransientWrapperAnswersOnce) {
    int calls = 0;
    // Without options the first call releases the handle, so the second call with the same token
    // finds nothing and the sum stays 5 instead of 10.
    auto wrapper = std::make_shared<Int32CallbackWrapper>([&calls](std::int32_t value) { calls += value; });
    const Int32Callback record = wrapper->GetCallback();
    EXPECT_EQ(Int32CallbackWrapperBase::CallbackOf(wrapper).ptr, record.ptr);  // One handle, one token.
    record.callback(record.ptr, 5);
    record.callback(record.ptr, 5);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(wrapper->HasHandle());
}

TEST(CallbackWrappers, AKeptWrapperAnswersUntilDisposed) {
    int calls = 0;
    auto wrapper = std::make_shared<VoidCallbackWrapper>([&calls] { ++calls; }, CallbackWrapperOptions::None);
    const VoidCallback record = wrapper->GetCallback();
    for (int i = 0; i < 3; ++i) {
        record.callback(record.ptr);
    }
    EXPECT_EQ(calls, 3);
    wrapper->Dispose();
    EXPECT_FALSE(CallbackWrapper::FromIntPtr<VoidCallbackWrapper>(record.ptr));
    // Native code may still hold the record after disposal; a call with the stale token must do
    // nothing.
    record.callback(record.ptr);
    EXPECT_EQ(calls, 3);
}

TEST(CallbackWrappers, TokensOfAnotherTypeOrNoneResolveToNothing) {
    auto wrapper = std::make_shared<BooleanCallbackWrapper>([](bool) {}, CallbackWrapperOptions::None);
    const std::intptr_t token = wrapper->ToIntPtr();
    EXPECT_FALSE(CallbackWrapper::FromIntPtr<Int32CallbackWrapperBase>(token));
    EXPECT_FALSE(wrapper->HasHandle());  // A mismatch releases the handle.
    EXPECT_FALSE(CallbackWrapper::FromIntPtr<BooleanCallbackWrapper>(0));
    // A static method has no wrapper to look up, so its token is 0.
    const auto plain = VoidCallback::ForStaticMethod([](std::intptr_t) {});
    EXPECT_EQ(plain.ptr, 0);
    EXPECT_THROW(BooleanCallbackWrapperBase::CallbackOf(nullptr), std::invalid_argument);
}

TEST(CallbackWrappers, JsonCallbacksGetTheObject) {
    // The handler writes through a reference, so the target is declared before the wrapper.
    Reward got;
    auto wrapper = std::make_shared<JsonCallbackWrapper<Reward>>([&got](Reward reward) { got = reward; });
    const StringCallback record = wrapper->GetCallback();
    record.callback(record.ptr, R"({"item": "pearl", "count": 3})");
    EXPECT_EQ(got.item, "pearl");
    EXPECT_EQ(got.count, 3);

    Reward viaObject;
    const JavaJsonCallbackWrapper<Reward> java([&viaObject](Reward reward) { viaObject = reward; });
    EXPECT_EQ(java.InterfaceName(), "org.corvane.foundation.callbacks.EngineJsonCallback");
    // This form gets the text directly, with no token. The missing "item" is no error.
    java.OnComplete(R"({"count": 2})");
    EXPECT_EQ(viaObject.count, 2);
}

}  // namespace
}  // namespace platform::interop
