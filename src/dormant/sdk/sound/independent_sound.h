#pragma once

#include <string>
#include <string_view>

namespace sdk::sound {

// Plays one WAV file through the native sound plug-in instead of the engine's audio. The file is copied once
// out of the game's shipped content into the data folder, and the plug-in plays that copy. Keeps no state.
class NxIndependentSound {
public:
    static constexpr std::string_view wavExtension = ".wav";
    static constexpr std::string_view METHOD_PLAY_SOUND = "Play";
    static constexpr std::string_view METHOD_STOP_SOUND = "Stop";

    // `filePath` names the file within the shipped content; only its bare name counts.
    static void PlaySound(const std::string& filePath);
    static void StopSound();
    // True when the copy exists afterwards. An existing copy is kept as it is.
    static bool TryCopyFileToPersistentStorage(const std::string& streamingAssetsFilePath,
                                               const std::string& persistentDataFilePath);
    // The bare file name with ".wav": folders and any other extension are dropped.
    static std::string GetFileNameWithExtension(const std::string& fileName);
};

}  // namespace sdk::sound
