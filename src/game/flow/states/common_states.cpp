/*
 * Small states that do one piece of work on entry and then close themselves, which lets the flow
 * take their next transition. Most finish inside OnEnter; the two fade states hand a callback to
 * the cross-fade service and close when it runs. Each calls the base OnEnter before its own work,
 * and closing comes last.
 */
#include "game/flow/states/common_states.h"

#include "engine/assets/assets.h"
#include "engine/core/global.h"
#include "engine/render/graphics.h"
#include "framework/pools/pool_manager.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "game/services/ui/ui_manager.h"

namespace game::flow {

void CallbackState::OnEnter() {
    SequencerState::OnEnter();
    if (callback) {
        callback();
    }
    CloseState();
}

void EmptyState::OnEnter() {
    SequencerState::OnEnter();
    CloseState();
}

void FadeInState::OnEnter() {
    SequencerState::OnEnter();
    // The callback may arrive after the flow has left this state; the IsActive check keeps a late
    // call from closing it again.
    services::CachedServices::CrossFade()->FadeIn(services::LoaderSettings::Default(), {this, [this] {
                                                                                            if (IsActive()) {
                                                                                                CloseState();
                                                                                            }
                                                                                        }});
}

void FadeOutState::OnEnter() {
    SequencerState::OnEnter();
    services::CachedServices::CrossFade()->FadeOut({this, [this] {
                                                        if (IsActive()) {
                                                            CloseState();
                                                        }
                                                    }});
}

void ClearResourcesState::OnEnter() {
    SequencerState::OnEnter();
    // The pool is optional; without one, only the unused assets and textures are released.
    if (clearingPool) {
        clearingPool->Clear(true);
    }
    // Follows the clearing, so that assets held only by pooled objects can go in the same pass.
    engine::ReleaseUnusedAssets();
    // Templates keep what their objects drew, so the textures of the screens or the battle just left would
    // stay in (video) memory.
    if (auto* graphics = engine::FindGlobal<engine::Graphics>()) {
        graphics->ReleaseUnshownTextures();
    }
    CloseState();
}

void CloseExitPopupState::OnEnter() {
    SequencerState::OnEnter();
    const auto uiManager = services::CachedServices::UiManager();
    uiManager->Hide("In_Game_Settings_Popup");
    uiManager->Hide("Exit_Confirmation_Popup");
    CloseState();
}

}  // namespace game::flow
