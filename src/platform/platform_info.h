#pragma once

#include <string_view>

namespace platform {

enum class AndroidTarget { None, GooglePlay, Amazon, Samsung, Huawei };

// What this build is: its store and its version.
namespace PlatformInfo {
// The store that this build is made for.
constexpr AndroidTarget GetAndroidTarget() {
    return AndroidTarget::GooglePlay;
}
// The running program's version, as the content server's folders name it. It is the project's version in
// CMakeLists.txt, which a test holds it to.
constexpr std::string_view ApplicationVersion() {
    return "1.0.0";
}
}  // namespace PlatformInfo

}  // namespace platform
