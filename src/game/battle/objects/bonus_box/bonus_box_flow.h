#pragma once

#include <memory>
#include <string>

#include "engine/core/function.h"

namespace game::services {
class FlowSequencer;
}

namespace game::terrain {
class GenericWaterCollisionDetector;
}

namespace game::objects {

class BonusBoxAnimationController;
class BonusBoxData;
class BonusBoxEvents;
class BonusBoxSoundsPlayer;

// A box's own flow: it floats up out of the water ("float_up_state"), idles once landed ("idle_state") and,
// once touched, plays its collect animation ("collect_state"), after which it runs the callback. It starts
// at once. The box owns it and the components it names, and deinitializes it before they go.
class BonusBoxFlow {
public:
    static constexpr auto ToIdle = "to_idle";
    static constexpr auto ToCollect = "to_collect";
    static constexpr auto FloatUpStateAlias = "float_up_state";

    BonusBoxFlow(const std::string& id, BonusBoxAnimationController& animationController,
                 terrain::GenericWaterCollisionDetector& waterCollisionDetector,
                 BonusBoxEvents& bonusBoxEvents, std::shared_ptr<BonusBoxData> data,
                 BonusBoxSoundsPlayer& soundsPlayer, engine::Action<> onCollectCallback);
    ~BonusBoxFlow();

    // Does nothing once deinitialized, or where the current state has no such way out.
    void ExecuteTransition(const std::string& alias);
    // Stops the states, which forget the record, the callback and the components.
    void Deinitialize();
    // The current state's alias, or empty.
    std::string CurrentStateAlias() const;
    // Whether the box is still on its way up out of the water.
    bool IsFloatingUp() const { return CurrentStateAlias() == FloatUpStateAlias; }

private:
    std::shared_ptr<services::FlowSequencer> sequencer;  // Shared: it keeps itself alive while it runs.
};

}  // namespace game::objects
