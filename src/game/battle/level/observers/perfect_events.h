#pragma once

#include <array>
#include <string>

#include "engine/core/event.h"

namespace game::level {

// The ids of the praises, which the battle screen shows.
struct PerfectIds {
    static constexpr auto PerfectShot = "perfect_shot";
    static constexpr auto CriticalHit = "critical_hit";
    static constexpr auto Hit = "hit";
    static constexpr auto ToughNut = "tough_nut";
    static constexpr auto NoFuel = "no_fuel";

    static constexpr std::array AllConstantValues{PerfectShot, CriticalHit, Hit, ToughNut, NoFuel};
};

// The hub for the praise that the player earns in a battle.
class PerfectEvents final : public engine::Owner {
public:
    engine::Event<const std::string&> OnPerfectCreated;  // One of the PerfectIds.
    engine::Event<int> OnComboPerfectCreated;            // The hits of this turn so far.

    void CreatePerfect(const std::string& type) { OnPerfectCreated.Raise(type); }
    void CreateComboPerfect(int combo) { OnComboPerfectCreated.Raise(combo); }
};

}  // namespace game::level
