#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/storage/preference_key.h"

namespace engine {

// The small things that the game asks of the machine it runs on. Reached as `Global<Device>()`.
// The safe area is the Screen's.
class Device {
public:
    // A desktop gives no such warning, so only tests raise it.
    Event<> OnLowMemory;

    // Hands an http, https or mailto address to the player's browser or mail program; a headless run only
    // records it. False for any other kind of address, and when the desktop refuses.
    bool OpenUrl(std::string_view url);
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

    // Whether any interface but the loopback is up with an address. It says nothing of any server.
    bool HasNetwork() const;

    // This installation's own identifier: random, made at the first request and kept with the preferences,
    // so it lasts until the data folder is deleted.
    std::string UniqueIdentifier() const;
    static constexpr PreferenceKey IdentifierKey = StoredText("engine_device_identifier");
    // The kernel's release, such as "6.1.0-18-amd64".
    std::string OperatingSystemVersion() const;

private:
    std::vector<std::string> openedUrls;
};

// The vibration motor. Reached as `Global<Haptics>()`. A desktop has none, so nothing plays; the last
// request is kept for whoever wants to see what would have.
class Haptics {
public:
    struct Pattern {
        std::vector<int> milliseconds;  // Pauses and vibrations in turn, starting with a pause.
        std::vector<int> amplitudes;    // One for each duration, from 0 to 255.

        bool operator==(const Pattern&) const = default;
    };

    void Vibrate(int milliseconds, int amplitude) { Play({{0, milliseconds}, {0, amplitude}}); }
    void Play(Pattern pattern) { lastPattern = std::move(pattern); }
    const Pattern& LastPattern() const { return lastPattern; }

private:
    Pattern lastPattern;
};

}  // namespace engine
