#pragma once

#include <string>

#include "platform/native/native_plugins.h"

namespace support {

// A device side that has every class and answers every call with nothing, for tests of code that registers
// native callbacks but never hears them.
class QuietPlugins final : public platform::INativePlugins {
public:
    bool HasClass(const std::string&) const override { return true; }
    platform::NativeValue CallStatic(const std::string&, const std::string&,
                                     const platform::NativeArgs&) override {
        return {};
    }
};

}  // namespace support
