/*
 * Lists the four fields of TimerData for its schema, each under the name of its member.
 */
#include "engine/core/describe.h"
#include "game/services/timers/timer.h"

namespace game::services {

void TimerData::Describe(engine::Schema<TimerData>& schema) {
    schema.Field("startTime", &TimerData::startTime)
        .Field("finishTime", &TimerData::finishTime)
        .Field("isStarted", &TimerData::isStarted)
        .Field("isInfinite", &TimerData::isInfinite);
}

}  // namespace game::services
