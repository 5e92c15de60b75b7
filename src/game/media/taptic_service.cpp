/*
 * Loads the haptic tuning at start-up, passes the vibration switch through to the statistics
 * manager, and lets a template's event ask for a haptic by id.
 */
#include "game/media/taptic_service.h"

#include "engine/core/global.h"
#include "engine/scene/schema.h"
#include "framework/contracts/statistics_manager.h"
#include "framework/services.h"
#include "game/services/cached_services.h"

namespace game::media {

void TapticHapticPair::Describe(engine::Schema<TapticHapticPair>& schema) {
    schema.Field("id", &TapticHapticPair::id).Field("haptic", &TapticHapticPair::haptic);
}

void TapticService::Describe(engine::Schema<TapticService>& schema) {
    schema.Field("hapticSettings", &TapticService::hapticSettings).Field("taptics", &TapticService::taptics);
}

void TapticService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    // Ids must be unique: a repeated one throws here, before the haptics are set up and onComplete
    // is called.
    for (const TapticHapticPair& pair : taptics) {
        tapticsDictionary.Add(pair.id, pair.haptic);
    }
    engine::Global<HapticWrapper>().InitializeHaptics(hapticSettings->hapticConfigs);
    onComplete();
}

// The switch is read afresh on each call; this service keeps no copy that could go stale.
bool TapticService::IsTapticEnabled() const {
    return framework::Services::StatisticsManager()->IsVibrationEnabled();
}

void TapticService::SetIsTapticEnabled(bool value) {
    framework::Services::StatisticsManager()->SetIsVibrationEnabled(value);
}

// Goes straight to the wrapper without consulting the vibration switch, unlike Play, which does
// nothing.
void TapticService::PlayTaptic(HapticKind kind) {
    engine::Global<HapticWrapper>().Haptic(kind);
}

void TapticPlayer::Describe(engine::Schema<TapticPlayer>& schema) {
    schema.Field("id", &TapticPlayer::id).Action("PlayTaptic", &TapticPlayer::PlayTaptic);
}

void TapticPlayer::PlayTaptic() {
    if (const auto taptics = services::CachedServices::TapticService()) {
        taptics->Play(id);
    }
}

}  // namespace game::media
