#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// The general failures of the kit and the game. Bad arguments are std::invalid_argument, and bad indices
// std::out_of_range.
namespace framework {

// The call makes no sense in the object's present state.
class InvalidOperationException : public std::logic_error {
public:
    using logic_error::logic_error;
};

class InvalidCastException : public std::logic_error {
public:
    using logic_error::logic_error;
};

class NotSupportedException : public std::logic_error {
public:
    using logic_error::logic_error;
};

class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message = "The operation is not implemented.")
        : logic_error(message) {}
};

// Something that had to be there was absent.
class NullReferenceException : public std::logic_error {
public:
    using logic_error::logic_error;
};

class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(const std::string& objectName)
        : InvalidOperationException("Cannot access a disposed object: '" + objectName + "'.") {}
};

// Several failures of one operation that went on past each of them, in the order they happened.
class AggregateException : public std::runtime_error {
public:
    AggregateException(const std::string& message, std::vector<std::exception_ptr> innerExceptions)
        : runtime_error(message), inner(std::move(innerExceptions)) {}

    const std::vector<std::exception_ptr>& InnerExceptions() const { return inner; }

private:
    std::vector<std::exception_ptr> inner;
};

}  // namespace framework
