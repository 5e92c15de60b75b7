#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/schema_fwd.h"
#include "engine/device/device.h"

namespace game::media {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };
BOOST_DESCRIBE_ENUM(HapticKind, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact,
                    None)

enum class HapticStrength { None, Light, Medium, Heavy, Rigid, Soft };
BOOST_DESCRIBE_ENUM(HapticStrength, None, Light, Medium, Heavy, Rigid, Soft)

// How long and how hard one strength of vibration buzzes, as the settings give it. The first pair is what
// plays; the second is kept for devices that take a length in seconds and an intensity.
struct HapticConfig {
    static void Describe(engine::Schema<HapticConfig>& schema);

    HapticStrength strength = HapticStrength::None;
    std::int64_t duration = 0;  // Milliseconds.
    int amplitude = 0;          // 0 to 255.
    float durationIos = 0;      // Seconds.
    float amplitudeIos = 0;     // Intensity, 0 to 1.
};

// The haptics service's list of tunings, one for each strength that it changes from the defaults.
struct HapticSettings {
    static void Describe(engine::Schema<HapticSettings>& schema);

    // The first of that strength; throws if there is none.
    const HapticConfig& GetConfig(HapticStrength strength) const;

    std::vector<HapticConfig> hapticConfigs;
};

// The tuning of each strength of vibration, and the patterns made from it. A pattern exists once a strength
// that it uses has been configured. Reached as `engine::Global<HapticWrapper>()`.
class HapticWrapper {
public:
    enum class PatternId {
        LightImpact,
        MediumImpact,
        HeavyImpact,
        RigidImpact,
        SoftImpact,
        Success,
        Warning,
        Failure
    };

    HapticWrapper();

    void InitializeHaptics(const std::vector<HapticConfig>& configs);
    // Both throw std::out_of_range for the strength None, and change nothing then.
    void SetHapticConfig(const HapticConfig& config);
    void UpdatePattern(HapticStrength strength);

    void Haptic(HapticKind kind);
    const engine::Haptics::Pattern* FindPattern(PatternId id) const;

private:
    void PlayPattern(PatternId id) const;

    std::map<HapticStrength, HapticConfig> tuning;  // Every strength but None, from the start.
    std::map<PatternId, engine::Haptics::Pattern> patterns;
};

}  // namespace game::media
