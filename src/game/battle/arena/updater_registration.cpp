/*
 * Keeps a flag in step with the updater service, raising it only once the service has really been
 * given the object.
 */
#include "game/battle/arena/updater_registration.h"

#include "game/services/cached_services.h"
#include "game/services/updater_service.h"

namespace game::arena {

void UpdaterRegistration::Register(engine::Owner& object) {
    if (auto updater = services::CachedServices::Updater(); updater && !registered) {
        updater->Register(&object);
        registered = true;
    }
}

void UpdaterRegistration::Unregister(const engine::Owner& object) {
    if (registered) {
        if (auto updater = services::CachedServices::Updater()) {
            updater->Unregister(&object);
        }
        // Lowered even when the updater is gone, so that a later Register can start afresh.
        registered = false;
    }
}

}  // namespace game::arena
