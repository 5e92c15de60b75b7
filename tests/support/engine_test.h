#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/function.h"
#include "engine/engine.h"
#include "engine/scene/template.h"
#include "engine/storage/data_folder.h"

namespace support {

using engine::TemporaryFolder;

// The script line that saves the picture `file` ("store.png") into the folder that the environment variable
// FERROWIND_SHOTS names, made if need be; with no folder named, an empty line, which a script skips, so that
// tests draw pictures only when asked.
std::string ShotLine(std::string_view file);

// A fresh, seeded, headless engine with the engine's own types registered and a data folder of its own.
// Content is looked for among what the test wrote, then in tests/data, then in the game's. The test fails on
// any exception that nobody handled and that it did not take with TakeErrors.
class EngineTest : public testing::Test, public engine::Owner {
protected:
    EngineTest();
    ~EngineTest() override;

    engine::Engine& GetEngine() { return *running; }
    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }
    // Quits the engine and starts another on the same data folder. Other rooms' types must be registered
    // again.
    void RestartEngine();

    void Step(int count = 1);
    void RunFor(double realSeconds);
    // False if the condition still does not hold after that much real time.
    [[nodiscard]] bool RunUntil(const engine::Function<bool()>& condition, double realSeconds = 60);

    // `file` has its extension: "ships/test.json".
    void WriteContent(std::string_view file, std::string_view text);
    // A template from JSON text.
    engine::Template<> MakeTemplate(std::string_view json);
    engine::SceneObject& Spawn(std::string_view json, engine::SceneObject* parent = nullptr);

    std::vector<std::string> TakeErrors() { return running->TakeUnhandledErrors(); }

private:
    void StartEngine();

    TemporaryFolder folder;
    std::unique_ptr<engine::Engine> running;
    int madeTemplates = 0;
};

}  // namespace support
