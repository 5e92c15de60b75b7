#pragma once

#include "waveform.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pipeline::audio {

// One piece of rendering, which gives one clip or several.
struct Job {
    std::vector<std::string> clips;  // Paths under the assets folder, without the extension.
    std::string essence;             // Everything in the content that the clips depend on.
    std::function<std::vector<Waveform>()> render;
};

// A job for each sound in the recipe files, whose shapes are shared among all of them.
std::vector<Job> PlanSounds(const std::vector<std::filesystem::path>& recipeFiles);

Job PlanMusic(const std::filesystem::path& scoreFile, const std::filesystem::path& soundfont);

}  // namespace pipeline::audio
