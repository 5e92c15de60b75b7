#pragma once

#include <stdexcept>

// The failures of the services that every part of the game leans on. A logic error is a caller's mistake.
namespace game::services {

// clang-format off
struct AssetLinkException : std::runtime_error { using runtime_error::runtime_error; };
struct RoutineChainException : std::runtime_error { using runtime_error::runtime_error; };
struct DebugException : std::runtime_error { using runtime_error::runtime_error; };
struct TestException : std::runtime_error { using runtime_error::runtime_error; };
struct FlowSequencerException : std::logic_error { using logic_error::logic_error; };
struct TimerException : std::logic_error { using logic_error::logic_error; };
struct SkeletalAnimationException : std::logic_error { using logic_error::logic_error; };
// clang-format on

}  // namespace game::services
