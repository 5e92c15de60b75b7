#pragma once

#include <string>

#include "engine/core/function.h"

namespace sdk {

// The classes that take the player's consent, by the names that the privacy settings list. Null for a name
// that no class of this build answers to.
engine::Action<bool> FindConsentReceiver(const std::string& className);

}  // namespace sdk
