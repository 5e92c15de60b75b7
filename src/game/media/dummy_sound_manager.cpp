/*
 * Takes the game's sound manager from the cached services at start-up and forwards blocking to it,
 * so InitializeService must run before SetBlocked, which relies on the reference stored there.
 */
#include "game/media/dummy_sound_manager.h"

#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"

namespace game::media {

void DummySoundManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    soundManager = services::CachedServices::SoundManager();
    onComplete();
}

void DummySoundManager::SetBlocked(bool isBlocked, std::string_view reason) {
    soundManager->SetBlocked(isBlocked, reason);
}

void DummySoundManager::Refuse(const std::string& operation) {
    throw SoundException(operation + " is not implemented. Use SoundManager");
}

}  // namespace game::media
