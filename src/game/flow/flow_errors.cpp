/*
 * Builds the message of a failed service start from the service, the status name and, when one is
 * given, the reason after a colon.
 */
#include "game/flow/flow_errors.h"

#include <fmt/format.h>

#include "engine/core/enum.h"

namespace game::flow {

InitQueueException::InitQueueException(const std::string& service, framework::InitializationStatus status,
                                       const std::string& reason)
    : runtime_error(fmt::format("Service {} initialization failed with status {}{}{}", service,
                                engine::EnumName(status), reason.empty() ? "" : ": ", reason)) {}

}  // namespace game::flow
