/*
 * Turns a failed check into an AssertionException: the check hands its texts to Fail, which
 * settles the message, and Throw raises it. The caller's location is a default argument filled in
 * where the check is called. It is passed along each step, or the trace would name a line in here.
 */
#include "dormant/framework/util/assertions.h"

namespace framework {

AssertionException::AssertionException(const std::string& message, std::source_location caller)
    : logic_error(message),
      stackTrace(
          engine::Format("at {0} in {1}:{2}\n", caller.function_name(), caller.file_name(), caller.line())) {}

void Assert::IsTrue(bool condition, std::string_view message, Caller caller) {
    if (!condition) {
        Fail("true", "false", message, caller);
    }
}

// The value found comes first here, but Fail takes the expected one first, hence the swap.
void Assert::AreEquals(int actual, int expected, std::string_view message, Caller caller) {
    if (actual != expected) {
        Fail(engine::ToText(expected), engine::ToText(actual), message, caller);
    }
}

void Assert::IsNotNull(const void* object, std::string_view message, Caller caller) {
    if (object == nullptr) {
        Fail("not null", "null", message, caller);
    }
}

void Assert::Throw(std::string_view message, Caller caller) {
    throw AssertionException(
        message.empty() ? "Assertion exception was thrown explicitly." : std::string(message), caller);
}

void Assert::Fail(std::string_view expected, std::string_view actual, std::string_view message,
                  Caller caller) {
    // A message from the caller replaces the expected and found values altogether.
    if (!message.empty()) {
        Throw(message, caller);
    }
    Throw(engine::Format("Assertion exception.\nExpected: '{0}'\nBut was: '{1}'", expected, actual), caller);
}

}  // namespace framework
