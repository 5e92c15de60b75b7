/*
 * Turns a JSON document into the state machines that animators run. Load merges the document with
 * what it extends, then a ControllerReader walks it: the booleans first, then the root as a layer
 * of its own, then the members of "layers". Names become numbers on the way: targets and states
 * become indices, parameters become single bits. The targets and parameters are shared by the
 * whole controller, while a state is looked up only within its own layer.
 */
#include "engine/animation/animator_controller.h"

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/core/describe.h"

namespace engine {
namespace {

using Flags = AnimatorController::Flags;

// Indices handed out earlier stay valid because a new name goes at the end and nothing is removed.
std::size_t Intern(std::vector<std::string>& names, std::string_view name) {
    const auto index = static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
    if (index == names.size()) {
        names.emplace_back(name);
    }
    return index;
}

class ControllerReader {
public:
    explicit ControllerReader(AnimatorController& result) : controller(result) {}

    void Read(const Reader& root) {
        ExpectMembers(root, {"states", "on", "booleans", "layers"});
        // This must come before the layers, since ReadTransition accepts a negated name only if
        // its bit is already in `booleans`. With two booleans listed, they take bits 1 and 2, and
        // the first trigger met in a condition takes bit 4.
        if (const auto names = root.Find("booleans")) {
            for (const std::string& name : ReadAs<std::vector<std::string>>(*names)) {
                controller.booleans |= Declare(name, *names);
            }
        }
        ReadLayer(root);
        ForEachMember(root, "layers", [this](const Reader& layer) {
            ExpectMembers(layer, {"states", "on"});
            ReadLayer(layer);
        });
    }

private:
    void ReadLayer(const Reader& reader) {
        // The reference stays good while the layer is read, because nothing below adds another
        // layer until this one is finished.
        AnimatorController::Layer& layer = controller.layers.emplace_back();
        layer.name = reader.Key();
        ForEachMember(reader, "states",
                      [&](const Reader& state) { layer.states.push_back(ReadState(state)); });
        // An animator starts in the first state, so a layer without one could not run.
        if (layer.states.empty()) {
            reader.Fail("needs \"states\"");
        }
        // A second pass, because a transition or "next" may name a state that stands later in the
        // file. By now all states of the layer have their index.
        ForEachMember(reader, "states", [&](const Reader& member) {
            AnimatorController::State& state = layer.states[layer.FindState(member.Key())];
            state.transitions = ReadTransitions(member);
            if (const auto next = member.Find("next")) {
                state.next = StateNamedBy(*next);
            }
        });
        layer.transitions = ReadTransitions(reader);
    }

    AnimatorController::State ReadState(const Reader& reader) {
        ExpectMembers(reader, {"keys", "length", "events", "loop", "speed", "fade", "rigClip", "behaviours",
                               "on", "next"});
        AnimatorController::State state;
        state.name = reader.Key();
        ReadOptional(reader, "loop", state.loop);
        ReadOptional(reader, "speed", state.speed);
        ReadOptional(reader, "fade", state.fadeSeconds);
        ReadOptional(reader, "rigClip", state.rigClip);
        // Without keys, events or a "length", the state lasts as long as its fade. With a fade of
        // 0.2 and a last key at 0.5 it lasts 0.5.
        float longest = state.fadeSeconds;
        ForEachMember(reader, "keys", [&](const Reader& member) {
            state.tracks.push_back(
                {static_cast<int>(Intern(controller.targets, member.Key())), Track(member)});
            longest = std::max(longest, state.tracks.back().track.LastKeyTime());
        });
        state.timeline = Timeline(reader, longest);
        if (const auto behaviours = reader.Find("behaviours")) {
            // Read once here, so that a fault is reported with its place.
            ReadAs<std::vector<std::unique_ptr<StateBehaviour>>>(*behaviours);
            // The state needs a Json of its own: the document being read is a local of Load and is
            // gone when that returns.
            state.behaviours = std::make_shared<Json>(behaviours->Value());
        }
        return state;
    }

    std::vector<AnimatorController::Transition> ReadTransitions(const Reader& owner) {
        std::vector<AnimatorController::Transition> transitions;
        ForEachMember(owner, "on",
                      [&](const Reader& member) { transitions.push_back(ReadTransition(member)); });
        return transitions;
    }

    // The condition is a list such as "selected & !locked".
    AnimatorController::Transition ReadTransition(const Reader& reader) {
        // The member's key is the condition and its value names the state to go to.
        AnimatorController::Transition transition{.state = StateNamedBy(reader)};
        const std::string_view condition = reader.Key();
        // For "selected & !locked" the first term covers 0 to 8, the search for the next one stops
        // at 11, and after "!locked" it finds nothing and returns npos, which ends the loop. An
        // empty condition leaves both masks at zero.
        for (std::size_t start = 0; start < condition.size();
             start = condition.find_first_not_of(" &", start)) {
            const std::string_view term =
                condition.substr(start, condition.find_first_of(" &", start) - start);
            start += term.size();
            // A plain name is declared by being used. If "booleans" did not list it, it becomes a
            // trigger, as its bit is missing from that mask.
            if (!term.starts_with('!')) {
                transition.required |= Declare(term, reader);
            } else if (const Flags flag = controller.FlagOf(term.substr(1)) & controller.booleans) {
                transition.forbidden |= flag;
            } else {
                reader.Fail("only a name listed in \"booleans\" can be negated");
            }
        }
        return transition;
    }

    // The same name gives the same bit each time. Index 63 is the last that fits; the check comes
    // before the shift, which would be undefined for 64.
    Flags Declare(std::string_view parameter, const Reader& place) {
        const std::size_t index = Intern(controller.parameters, parameter);
        if (index >= std::numeric_limits<Flags>::digits) {
            place.Fail("too many parameters");
        }
        return Flags(1) << index;
    }

    // In the layer being read.
    int StateNamedBy(const Reader& name) const {
        // Relies on ReadLayer keeping the layer it fills at the back, with its states already
        // listed.
        const int state = controller.layers.back().FindState(name.Text());
        if (state == AnimatorController::NoState) {
            name.Fail("no state \"" + name.Text() + "\"");
        }
        return state;
    }

    AnimatorController& controller;
};

}  // namespace

int AnimatorController::Layer::FindState(std::string_view stateName) const {
    const auto found = std::ranges::find(states, stateName, &State::name);
    return found == states.end() ? NoState : static_cast<int>(found - states.begin());
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    const Json json = ReadExtendedJson(path);
    // Faults are reported under this name, even for a member that was merged in from a base
    // document.
    const std::string file = std::string(path) + ".json";
    const ReadContext context{file};
    auto controller = std::make_shared<AnimatorController>();
    ControllerReader(*controller).Read(Reader(json, context));
    return controller;
}

// The bit is the position in `parameters`, so that list must keep its order once transitions have
// been read.
Flags AnimatorController::FlagOf(std::string_view parameter) const {
    const auto found = std::ranges::find(parameters, parameter);
    return found == parameters.end() ? 0 : Flags(1) << (found - parameters.begin());
}

}  // namespace engine
