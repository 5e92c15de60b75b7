/*
 * Plays a sound file through the Java plug-in instead of the engine's audio source. The plug-in is
 * given a path in the persistent data folder, so PlaySound first makes sure that a copy of the
 * shipped file lies there. Nothing is remembered in memory; the presence of the copy shows that
 * the work was done.
 */
#include "dormant/sdk/sound/independent_sound.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "framework/util/path_utils.h"
#include "platform/native/java_singleton.h"

namespace sdk::sound {
namespace {

namespace fs = std::filesystem;

using Plugin = platform::NxAndroidJavaSingletone<NxIndependentSound>;

std::string PersistentDataFolder() {
    return engine::Engine::Current().Options().dataFolder.string();
}

}  // namespace

std::string NxIndependentSound::GetFileNameWithExtension(const std::string& fileName) {
    const fs::path joined =
        framework::PathUtils::AppendPathComponent(framework::PathUtils::GetDataRoot(), fileName);
    // Only the last component's stem survives: "sounds/click.mp3" gives "click" plus wavExtension.
    // Folders are dropped, so equal names from different folders share one file.
    return joined.stem().string() + std::string(wavExtension);
}

void NxIndependentSound::PlaySound(const std::string& filePath) {
    const std::string name = GetFileNameWithExtension(filePath);
    const std::string source =
        framework::PathUtils::AppendPathComponent(framework::PathUtils::GetDataRoot(), name);
    // Stops the current sound before the copy is tried, so a file that cannot be read leaves
    // silence.
    StopSound();
    const std::string target = framework::PathUtils::AppendPathComponent(PersistentDataFolder(), name);
    if (TryCopyFileToPersistentStorage(source, target)) {
        Plugin::CallStatic(std::string(METHOD_PLAY_SOUND), {target});
    }
}

void NxIndependentSound::StopSound() {
    Plugin::CallStatic(std::string(METHOD_STOP_SOUND));
}

bool NxIndependentSound::TryCopyFileToPersistentStorage(const std::string& streamingAssetsFilePath,
                                                        const std::string& persistentDataFilePath) {
    // Existence is the whole test: contents are not compared, and later calls for the same name do
    // not read the source.
    if (fs::exists(persistentDataFilePath)) {
        return true;
    }
    // On this desktop the shipped content lies in plain files, so it is read directly.
    std::ifstream input(streamingAssetsFilePath, std::ios::binary);
    if (!input) {
        engine::LogError("NxIndependentSound: " + streamingAssetsFilePath + " cannot be read");
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    fs::create_directories(fs::path(persistentDataFilePath).parent_path());
    std::ofstream output(persistentDataFilePath, std::ios::binary);
    // An unreadable source is logged and gives false, but a failed write throws, and PlaySound
    // lets that exception through to its caller.
    if (!output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error("NxIndependentSound: " + persistentDataFilePath + " cannot be written");
    }
    return true;
}

}  // namespace sdk::sound
