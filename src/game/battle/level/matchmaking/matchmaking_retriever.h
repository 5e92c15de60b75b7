#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/services/util/min_max.h"

namespace game::level {

template <class T>
concept PowerPreset = requires(const T& preset) {
    { preset.Power() } -> std::totally_ordered;
};

// Opponent presets ordered by power, weakest first, for picking one near a power band. Presets of equal power
// keep the order they came in.
template <PowerPreset TPreset>
class MatchmakingRetriever {
public:
    using PowerType = decltype(std::declval<const TPreset&>().Power());
    using PowerRange = services::MinMaxComparableValue<PowerType>;

    explicit MatchmakingRetriever(std::vector<TPreset> presets) : presets(std::move(presets)) {
        std::ranges::stable_sort(this->presets, {}, [](const TPreset& preset) { return preset.Power(); });
    }

    // Throws MatchmakingException when there are none.
    const TPreset& FirstPreset() const {
        RequirePresets();
        return presets.front();
    }

    // Those whose power lies within the range, both ends included.
    std::vector<TPreset> PresetsInRange(const PowerRange& range) const {
        const auto [lower, upper] = Bounds(range);
        return {presets.begin() + lower, presets.begin() + upper};
    }

    // The preset halfway between the range's bounds, or the nearest end of the list when none lies inside.
    // Throws MatchmakingException when there are none.
    const TPreset& MiddlePreset(const PowerRange& range) const {
        RequirePresets();
        const auto [lower, upper] = Bounds(range);
        const std::size_t middle = std::min((lower + upper) / 2, presets.size() - 1);
        return presets[middle];
    }

private:
    void RequirePresets() const {
        if (presets.empty()) {
            throw MatchmakingException("Presets are empty");
        }
    }

    // The first index whose power reaches the minimum, and the first whose power exceeds the maximum.
    std::pair<std::size_t, std::size_t> Bounds(const PowerRange& range) const {
        const auto lower = FirstIndex([&](PowerType power) { return power >= range.MinValue(); });
        const auto upper = FirstIndex([&](PowerType power) { return power > range.MaxValue(); });
        return {lower, std::max(lower, upper)};
    }

    // Halves the interval of indices, the midpoint rounded down, for a test that turns true once and stays
    // so.
    template <class Test>
    std::size_t FirstIndex(const Test& test) const {
        std::size_t low = 0;
        std::size_t high = presets.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (test(presets[middle].Power())) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    }

    std::vector<TPreset> presets;
};

}  // namespace game::level
