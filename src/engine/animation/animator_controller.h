#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"

namespace engine {

// The state machines of one file in content/animators/, shared by every Animator that runs it.
struct AnimatorController {
    // One bit for each parameter, in the order of `parameters`.
    using Flags = std::uint64_t;

    static constexpr int NoState = -1;

    struct Transition {
        Flags required = 0;
        Flags forbidden = 0;
        int state = NoState;
    };

    struct KeyedTarget {
        int target;  // In `targets`.
        Track track;
    };

    struct State {
        std::string name;
        std::vector<KeyedTarget> tracks;
        Timeline timeline;
        bool loop = false;
        float speed = 1;
        float fadeSeconds = 0;
        std::string rigClip;
        std::vector<Transition> transitions;
        int next = NoState;
        std::shared_ptr<const Json> behaviours;  // Read anew for each animator; null for none.
    };

    struct Layer {
        std::string name;
        std::vector<State> states;            // It starts in the first.
        std::vector<Transition> transitions;  // Out of any state.

        int FindState(std::string_view stateName) const;
    };

    static std::shared_ptr<AnimatorController> Load(std::string_view path);

    // Zero for a name that is not a parameter.
    Flags FlagOf(std::string_view parameter) const;

    std::vector<Layer> layers;
    std::vector<std::string> targets;  // What the tracks write to, each once.
    std::vector<std::string> parameters;
    Flags booleans = 0;  // The other parameters are triggers.
};

}  // namespace engine
