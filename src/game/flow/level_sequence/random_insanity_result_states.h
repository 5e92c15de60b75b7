#pragma once

#include <memory>

#include "game/flow/level_sequence/result_states.h"

namespace game::level {
struct RandomInsanityLevelResultData;
}

namespace game::flow {

// The random insanity mode's three result screens. Each shows the same screens as the common mode, with the
// mode's own settings: no chest, no experience, and only medals and coins doubled by the x2 video.
class RandomInsanityResultScreenState : public ResultScreenState {
protected:
    // The last played battle's record; throws ResultStateException for another mode.
    static gui::battle::results::RandomInsanityResult TakeResult() {
        return {TakeResultData<level::RandomInsanityLevelResultData>(
            "Result data is not for random insanity level")};
    }
};

// Shows "Result_Screen_Win"; the main menu button fades in first, then hides it.
class RandomInsanityWinResultState final : public RandomInsanityResultScreenState {
public:
    void OnEnter() override;
};

// Shows "Result_Screen_Draw", as the win state does.
class RandomInsanityDrawResultState final : public RandomInsanityResultScreenState {
public:
    void OnEnter() override;
};

// Shows "Result_Screen_Lose"; the main menu button only fades in, and the screen goes when the state is left.
class RandomInsanityFailResultState final : public RandomInsanityResultScreenState {
public:
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace game::flow
