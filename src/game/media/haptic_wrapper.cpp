/*
 * Keeps a length and an amplitude for each strength of vibration and turns them into ready-made
 * patterns. The constructor fills in default tunings but builds no patterns; SetHapticConfig
 * stores a tuning and has UpdatePattern rebuild the patterns that depend on it. Haptic then plays
 * a finished pattern by kind, or does nothing if it was never built. Selection is the exception:
 * it vibrates straight from the light tuning and so works from the start.
 */
#include "game/media/haptic_wrapper.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/core/global.h"
#include "framework/custom_debug.h"

namespace game::media {
namespace {

using enum HapticStrength;
using PatternId = HapticWrapper::PatternId;

// The pulses of each pattern. The pause between two lasts as long as a light one.
const std::map<PatternId, std::vector<HapticStrength>> Pulses = {
    {PatternId::LightImpact, {Light}},     {PatternId::MediumImpact, {Medium}},
    {PatternId::HeavyImpact, {Heavy}},     {PatternId::RigidImpact, {Rigid}},
    {PatternId::SoftImpact, {Soft}},       {PatternId::Success, {Light, Heavy}},
    {PatternId::Warning, {Heavy, Medium}}, {PatternId::Failure, {Medium, Medium, Heavy, Light}},
};

void RequireRealStrength(HapticStrength strength) {
    // Relies on the order of the enum: None comes before Light, and Soft is last. A strength added
    // after Soft would be refused until this range is widened.
    if (strength < Light || strength > Soft) {
        throw std::out_of_range("There is no vibration of the strength " + engine::EnumName(strength));
    }
}

}  // namespace

void HapticConfig::Describe(engine::Schema<HapticConfig>& schema) {
    schema.Field("strength", &HapticConfig::strength)
        .Field("duration", &HapticConfig::duration)
        .Field("amplitude", &HapticConfig::amplitude)
        .Field("durationIos", &HapticConfig::durationIos)
        .Field("amplitudeIos", &HapticConfig::amplitudeIos);
}

void HapticSettings::Describe(engine::Schema<HapticSettings>& schema) {
    schema.Field("hapticConfigs", &HapticSettings::hapticConfigs);
}

const HapticConfig& HapticSettings::GetConfig(HapticStrength strength) const {
    // With two configs of one strength the first is returned, whereas InitializeHaptics applies
    // them in order and so keeps the last.
    const auto found = std::ranges::find(hapticConfigs, strength, &HapticConfig::strength);
    if (found == hapticConfigs.end()) {
        throw std::runtime_error("Haptic config not found");
    }
    return *found;
}

HapticWrapper::HapticWrapper() {
    // Every real strength needs an entry here, because UpdatePattern looks tunings up with at(),
    // which throws for a missing one.
    const HapticConfig initial[] = {
        {Light, 35, 60}, {Medium, 40, 120}, {Heavy, 80, 255}, {Rigid, 35, 255}, {Soft, 80, 35}};
    for (const HapticConfig& config : initial) {
        tuning[config.strength] = config;
    }
}

void HapticWrapper::InitializeHaptics(const std::vector<HapticConfig>& configs) {
    // A config with the strength None throws and ends the loop; the configs before it stay
    // applied.
    for (const HapticConfig& config : configs) {
        SetHapticConfig(config);
    }
}

void HapticWrapper::SetHapticConfig(const HapticConfig& config) {
    // Has to come before the assignment, since operator[] would otherwise add an entry for None.
    RequireRealStrength(config.strength);
    tuning[config.strength] = config;
    UpdatePattern(config.strength);
    framework::CustomDebug::LogFormat("Set {0}", engine::ToJsonText(config));
}

void HapticWrapper::UpdatePattern(HapticStrength strength) {
    RequireRealStrength(strength);
    const auto milliseconds = [this](HapticStrength of) { return static_cast<int>(tuning.at(of).duration); };
    for (const auto& [id, pulses] : Pulses) {
        // Light also sets the length of the pauses, so changing it affects each pattern of several
        // pulses, even Warning, which has no light pulse. Configuring Light alone thus builds
        // LightImpact, Success, Warning and Failure.
        const bool setsThePauses = strength == Light && pulses.size() > 1;
        if (!setsThePauses && std::ranges::count(pulses, strength) == 0) {
            continue;
        }
        engine::Haptics::Pattern pattern;
        for (const HapticStrength pulse : pulses) {
            // Each pulse adds a silent step and a vibrating one, which keeps both lists equally
            // long. The first silence is 0, so the pattern starts at once. With the default
            // tunings Success becomes 0, 35, 35, 80 milliseconds at amplitudes 0, 60, 0, 255.
            const int pause = pattern.milliseconds.empty() ? 0 : milliseconds(Light);
            pattern.milliseconds.insert(pattern.milliseconds.end(), {pause, milliseconds(pulse)});
            pattern.amplitudes.insert(pattern.amplitudes.end(), {0, tuning.at(pulse).amplitude});
        }
        patterns[id] = std::move(pattern);
    }
}

void HapticWrapper::Haptic(HapticKind kind) {
    const HapticConfig& light = tuning.at(Light);
    switch (kind) {
        case HapticKind::Selection:
            return engine::Global<engine::Haptics>().Vibrate(static_cast<int>(light.duration),
                                                             light.amplitude);
        case HapticKind::Success:
            return PlayPattern(PatternId::Success);
        case HapticKind::Warning:
            return PlayPattern(PatternId::Warning);
        case HapticKind::Failure:
            return PlayPattern(PatternId::Failure);
        case HapticKind::LightImpact:
            return PlayPattern(PatternId::LightImpact);
        case HapticKind::MediumImpact:
            return PlayPattern(PatternId::MediumImpact);
        case HapticKind::HeavyImpact:
            return PlayPattern(PatternId::HeavyImpact);
        case HapticKind::None:
            return;
    }
}

const engine::Haptics::Pattern* HapticWrapper::FindPattern(PatternId id) const {
    const auto found = patterns.find(id);
    return found == patterns.end() ? nullptr : &found->second;
}

void HapticWrapper::PlayPattern(PatternId id) const {
    if (const engine::Haptics::Pattern* pattern = FindPattern(id)) {
        engine::Global<engine::Haptics>().Play(*pattern);
    }
}

}  // namespace game::media
