/*
 * Binds two named schema fields to the record's members, so the stored names need not match the
 * C++ ones.
 */
#include "platform/in_app_update.h"

#include "engine/scene/schema.h"

namespace platform {

void InAppUpdateAbTestData::Describe(engine::Schema<InAppUpdateAbTestData>& schema) {
    schema.Field("IsSoftUpdateEnabled", &InAppUpdateAbTestData::isSoftUpdateEnabled)
        .Field("ForcedUpdateVersion", &InAppUpdateAbTestData::forcedUpdateVersion);
}

}  // namespace platform
