#include "engine/animation/stepper.h"

#include <map>
#include <vector>

#include "engine/engine.h"

namespace engine {

// The steppers that are awake in one phase, in the order they woke.
class StepperList final : public Owner {
public:
    explicit StepperList(Phase phase) { Engine::Current().On(phase).Add(this, &StepperList::Run); }

    void Add(Stepper& stepper) { entries.push_back({stepper.owner, &stepper}); }

private:
    struct Entry {
        Ref<const Owner> owner;
        Stepper* stepper;
    };

    void Run() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry entry = entries[i];
            if (entry.owner && Call(entry)) {
                entries[kept++] = entry;
            }
        }
        entries.resize(kept);
    }

    // One that was woken by its own callbacks stays, whatever it answered. One that throws is put to sleep.
    static bool Call(const Entry& entry) {
        Stepper& stepper = *entry.stepper;
        stepper.woken = false;
        bool busy = false;
        Guarded(entry.owner, [&] { busy = stepper.step() || stepper.woken; });
        return stepper.listed = busy;
    }

    std::vector<Entry> entries;
};

Stepper::Stepper(const Owner& owner, Phase phase, Function<bool()> step)
    : owner(owner), phase(phase), step(std::move(step)) {}

void Stepper::Wake() {
    woken = true;
    if (!std::exchange(listed, true)) {
        Global<std::map<Phase, StepperList>>().try_emplace(phase, phase).first->second.Add(*this);
    }
}

}  // namespace engine
