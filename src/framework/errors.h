#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// The general failures of the kit and the game that the standard library does not name. A call that makes no
// sense in the object's present state, that finds absent what had to be there or that meets a value of
// another type than it needs is std::logic_error; bad arguments are std::invalid_argument, and bad indices
// std::out_of_range.
namespace framework {

// The failure of an operation that this implementation does not offer.
inline std::logic_error NotImplementedError() {
    return std::logic_error("The operation is not implemented.");
}

// The failure of a use of `objectName` after it was disposed of.
inline std::logic_error DisposedError(const std::string& objectName) {
    return std::logic_error("Cannot access a disposed object: '" + objectName + "'.");
}

// Several failures of one operation that went on past each of them, in the order they happened.
struct MultipleErrors : std::runtime_error {
    MultipleErrors(const std::string& message, std::vector<std::exception_ptr> errors)
        : runtime_error(message), errors(std::move(errors)) {}

    std::vector<std::exception_ptr> errors;
};

}  // namespace framework
