#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/game_setup.h"
#include "engine/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preference_store.h"

// What every fuzz target shares: one headless engine for the whole run, on the game's content and a data
// folder of its own, with the game's types, whose preference store lives in memory and is emptied before
// each input.
namespace fuzz {

inline engine::Engine& RunningEngine() {
    static engine::TemporaryFolder folder;
    static engine::Engine running(engine::EngineOptions{
        .contentFolders = {engine::ProgramFolder() / "content"}, .dataFolder = folder.Path(), .seed = 1});
    [[maybe_unused]] static const bool isRegistered = (app::RegisterAllTypes(), true);
    return running;
}

// The input as text, with the store emptied for it.
inline std::string_view Begin(const std::uint8_t* data, std::size_t size) {
    RunningEngine();
    engine::Preferences().DeleteAll();
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
