#pragma once

namespace framework {

// Something whose use ends at a moment that its holder chooses, which may be before it is destroyed: it has
// a Dispose() operation.
template <class T>
concept Disposable = requires(T& object) { object.Dispose(); };

}  // namespace framework
