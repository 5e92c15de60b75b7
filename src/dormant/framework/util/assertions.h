#pragma once

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/text.h"

namespace framework {

// A failed check of the kit's assertions, with where it was made.
class AssertionException : public std::logic_error {
public:
    explicit AssertionException(const std::string& message,
                                std::source_location caller = std::source_location::current());

    // The frame that made the check; the checks' own frames are left out.
    const std::string& StackTrace() const { return stackTrace; }

private:
    std::string stackTrace;
};

// Checks that throw AssertionException, with the given message or else one that says what was found.
class Assert {
public:
    using Caller = std::source_location;

    static void IsTrue(bool condition, std::string_view message = {}, Caller caller = Caller::current());
    static void AreEquals(int actual, int expected, std::string_view message = {},
                          Caller caller = Caller::current());
    static void IsNotNull(const void* object, std::string_view message = {},
                          Caller caller = Caller::current());
    [[noreturn]] static void Throw(std::string_view message = {}, Caller caller = Caller::current());

    template <class T>
    static void IsNull(const T* object, std::string_view message = {}, Caller caller = Caller::current()) {
        if (object == nullptr) {
            return;
        }
        if constexpr (requires { object->DebugName(); }) {
            Fail("null", object->DebugName(), message, caller);
        } else {
            Fail("null", engine::ToText(*object), message, caller);
        }
    }

private:
    [[noreturn]] static void Fail(std::string_view expected, std::string_view actual,
                                  std::string_view message, Caller caller);
};

}  // namespace framework
