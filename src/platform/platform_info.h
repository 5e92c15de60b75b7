#pragma once

namespace platform {

enum class AndroidTarget { None, GooglePlay, Amazon, Samsung, Huawei };

class PlatformInfo {
public:
    // The store that this build is made for.
    static constexpr AndroidTarget GetAndroidTarget() { return AndroidTarget::GooglePlay; }
};

}  // namespace platform
