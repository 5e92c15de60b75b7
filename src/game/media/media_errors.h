#pragma once

#include <stdexcept>
#include <string>

// The failures of sound, music, effects and texts.
namespace game::media {

// clang-format off
struct SoundException : std::runtime_error { using runtime_error::runtime_error; };
struct MusicException : std::runtime_error { using runtime_error::runtime_error; };
struct LocalizationException : std::runtime_error { using runtime_error::runtime_error; };
struct BaseEffectException : std::runtime_error { using runtime_error::runtime_error; };
// For a caller that needed an effect and got none.
struct TemplateIsNotParticleEffectException : std::runtime_error { explicit TemplateIsNotParticleEffectException(const std::string& assetId) : runtime_error("Loaded template is not a particle effect. Asset id \"" + assetId + "\".") {} };
// clang-format on

}  // namespace game::media
