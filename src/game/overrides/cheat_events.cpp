/*
 * Gives the panel and the game the same global event set for each page.
 */
#include "game/overrides/cheat_events.h"

#include "engine/core/global.h"

namespace game::overrides {

GameplayTabEvents& GameplayTab() {
    return engine::Global<GameplayTabEvents>();
}

UaTabEvents& UaTab() {
    return engine::Global<UaTabEvents>();
}

}  // namespace game::overrides
