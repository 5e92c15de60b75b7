/*
 * Counts the holders of a closure; the last one to go frees it through the closure's own destroy
 * pointer.
 */
#include "engine/core/function.h"

namespace engine::detail {

SharedClosure::SharedClosure(const SharedClosure& other) : closure(other.closure) {
    if (closure) {
        ++closure->references;
    }
}

SharedClosure& SharedClosure::operator=(SharedClosure other) noexcept {
    // The parameter's destructor then releases the old closure.
    std::swap(closure, other.closure);
    return *this;
}

SharedClosure::~SharedClosure() {
    if (closure && --closure->references == 0) {
        closure->destroy(closure);
    }
}

void ThrowEmptyFunction() {
    throw std::logic_error("An empty function was called.");
}

}  // namespace engine::detail
