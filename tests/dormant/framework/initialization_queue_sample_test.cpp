/*
 * Spawns the sample queue and judges the start-up order purely from the captured log. The services
 * are constructed from A to B but registered in reverse, C, B, A, and are asked only after that.
 */
#include "dormant/framework/startup/initialization_queue_sample.h"

#include "dormant/dormant_types.h"
#include "engine/core/describe.h"
#include "engine/engine.h"
#include "support/engine_test.h"

namespace framework::sample {
namespace {

class InitializationQueueSample : public support::EngineTest {
protected:
    InitializationQueueSample() { dormant::RegisterDormantTypes(engine::Types()); }
};

TEST_F(InitializationQueueSample, StartsCThenBThenAAndAsksEachOnceAllAreBound) {
    // This template must exist before the spawn, since the queue names it as the source of service
    // C. Its object name is the last thing looked for in the log.
    WriteContent("samples/service_c.json",
                 R"({"name": "Harbour master", "components": [{"type": "SampleServiceC"}]})");
    GetEngine().SetLogEnabled(true);
    testing::internal::CaptureStderr();
    Spawn(
        R"({"components": [{"type": "TestInitializationQueue", "serviceCTemplate": "samples/service_c"}]})");
    Step();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log,
                testing::ContainsRegex("ServiceA::ctor.*ServiceB::ctor.*ServiceC::registered.*ServiceB:: "
                                       "register.*ServiceA:: register.*ServiceA::Test.*ServiceB::Test.*"
                                       "Harbour master"));
    // The right order alone would not rule out a failure logged as well.
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("Initialization queue failed!")));
}

}  // namespace
}  // namespace framework::sample
