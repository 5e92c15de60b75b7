/*
 * Opens addresses through SDL, looks for a usable network interface, and supplies an identifier
 * kept in the preferences and the kernel's release.
 */
#include "engine/device/device.h"

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/engine.h"
#include "engine/storage/preference_store.h"

namespace engine {

bool Device::OpenUrl(std::string_view url) {
    // Addresses also come from servers, and the desktop's opener would just as well run a local file.
    const std::string lowerUrl = ToLower(url);
    if (!lowerUrl.starts_with("http://") && !lowerUrl.starts_with("https://") &&
        !lowerUrl.starts_with("mailto:")) {
        LogWarning(fmt::format("\"{}\" is not an address that can be opened", url));
        return false;
    }
    // Recorded before the attempt, so an address that the desktop refuses is listed as well. The
    // stored copy also supplies the terminated string that SDL needs and a string_view does not
    // promise.
    openedUrls.emplace_back(url);
    if (!Engine::Current().Options().headless && SDL_OpenURL(openedUrls.back().c_str()) != 0) {
        LogError(fmt::format("The desktop could not open an address: {}", SDL_GetError()));
        return false;
    }
    return true;
}

bool Device::HasNetwork() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool isConnected = false;
    for (const ifaddrs* each = interfaces; each && !isConnected; each = each->ifa_next) {
        // An interface may come without an address, hence the null check.
        const int family = each->ifa_addr ? each->ifa_addr->sa_family : AF_UNSPEC;
        const bool isRunning = (each->ifa_flags & IFF_RUNNING) && !(each->ifa_flags & IFF_LOOPBACK);
        isConnected = isRunning && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return isConnected;
}

std::string Device::UniqueIdentifier() const {
    std::string identifier = Preferences().GetString(IdentifierKey);
    if (identifier.empty()) {
        constexpr std::string_view Digits = "0123456789abcdef";
        for (int i = 0; i < 32; ++i) {
            // The dashes give groups of 8, 4, 4, 4 and 12 digits, 36 characters in all.
            if (i == 8 || i == 12 || i == 16 || i == 20) {
                identifier += '-';
            }
            identifier += Digits[static_cast<std::size_t>(CosmeticRandom().Range(0, 16))];
        }
        // Storing it makes later calls return the same text.
        Preferences().SetString(IdentifierKey, identifier);
    }
    return identifier;
}

std::string Device::OperatingSystemVersion() const {
    utsname system{};
    return uname(&system) == 0 ? std::string(system.release) : std::string();
}

}  // namespace engine
