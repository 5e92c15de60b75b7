#pragma once

namespace engine {

// Enough for a header to declare `static void Describe(engine::Schema<T>& schema);`.
template <class T>
class Schema;

class TypeRegistry;

}  // namespace engine
