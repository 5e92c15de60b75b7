/*
 * Applies a pause or a resume to the time scale, the sounds and the vibration together, so that
 * they agree with the stored flag.
 */
#include "game/meta/garage/game_services.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {

namespace CachedServices = services::CachedServices;

void GameService::PauseGame(bool isPaused, const std::string& reason) {
    // Stands before any change, so a refused resume leaves the flag and the time scale as they
    // were. A further pause still passes.
    if (CommonPrefs::IsGdprDataDeleted() && !isPaused) {
        return;  // After a deletion (the application manager's flag) the game is not resumed.
    }
    isGamePaused = isPaused;
    engine::Time().SetScale(isPaused ? 0.0f : 1.0f);
    if (const auto sounds = CachedServices::SoundManager()) {
        sounds->SetBlocked(isPaused, reason);
    }
    if (const auto taptic = CachedServices::TapticService()) {
        taptic->SetIsTapticEnabled(!isPaused);
    }
    engine::LogWarning("Game is paused due to '" + reason + "'.");
}

}  // namespace game::meta
