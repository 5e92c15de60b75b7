/*
 * Gives each test an engine that lives in a temporary folder, drives it by steps or seconds, and
 * writes content files for it to load. Construction and restart share StartEngine, so both use the
 * same folders and seed. Running for a time and waiting on a condition both come down to Step.
 */
#include "support/engine_test.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/engine_types.h"

namespace support {

namespace fs = std::filesystem;

std::string ShotLine(std::string_view file) {
    const char* folder = std::getenv("FERROWIND_SHOTS");
    if (!folder || !*folder) {
        return {};
    }
    fs::create_directories(folder);
    return "shot " + (fs::path(folder) / file).string();
}

EngineTest::EngineTest() {
    fs::create_directory(DataFolder());
    StartEngine();
}

EngineTest::~EngineTest() {
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    Expire();
}

void EngineTest::StartEngine() {
    const fs::path beside = engine::ProgramFolder();
    running = std::make_unique<engine::Engine>(engine::EngineOptions{
        .contentFolders = {folder.Path() / "content", beside / "test_data", beside / "content"},
        .dataFolder = DataFolder(),
        .seed = 1});
    engine::RegisterEngineTypes(engine::Types());
}

void EngineTest::RestartEngine() {
    running->NotifyQuit();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    const engine::DateTime now = engine::Time().UtcNow();
    // The old engine must go before StartEngine, whose assignment would otherwise build the new
    // one while the old still existed.
    running.reset();
    StartEngine();
    engine::Time().SetWallClock(now);
}

void EngineTest::Step(int count) {
    for (int i = 0; i < count; ++i) {
        running->Step();
    }
}

void EngineTest::RunFor(double realSeconds) {
    // With a step of 0.02 seconds, RunFor(0.5) makes 25 steps; less than half a step makes none.
    Step(engine::RoundToInt(realSeconds / running->Options().stepSeconds));
}

bool EngineTest::RunUntil(const engine::Function<bool()>& condition, double realSeconds) {
    const double deadline = engine::Time().RealSeconds() + realSeconds;
    // The condition is tested before the deadline, so one that already holds costs no step and one
    // met by the last step still counts.
    while (!condition()) {
        if (engine::Time().RealSeconds() >= deadline) {
            return false;
        }
        Step();
    }
    return true;
}

void EngineTest::WriteContent(std::string_view file, std::string_view text) {
    const fs::path path = folder.Path() / "content" / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

engine::Template<> EngineTest::MakeTemplate(std::string_view json) {
    // The raised counter gives each template its own path, made/template1 first, so none
    // overwrites an earlier one.
    const std::string path = "made/template" + std::to_string(++madeTemplates);
    WriteContent(path + ".json", json);
    return engine::Template<>(path);
}

engine::SceneObject& EngineTest::Spawn(std::string_view json, engine::SceneObject* parent) {
    return MakeTemplate(json).Instantiate(parent);
}

}  // namespace support
