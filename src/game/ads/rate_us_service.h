#pragma once

#include <string>

#include "engine/core/schema_fwd.h"
#include "engine/storage/preference_key.h"
#include "framework/singletons.h"

namespace game::ads {

// The application's store pages, authored with the content, and the two rate-us flags.
struct RateUsSettings : framework::ScriptableSingleton<RateUsSettings> {
    static constexpr engine::PreferenceKey WasGameRatedKey = engine::StoredFlag("was_game_rated");
    static constexpr engine::PreferenceKey WasRateUsShownKey = engine::StoredFlag("was_rate_us_shown");

    std::string urlIos;
    std::string urlAndroid;
    std::string urlAmazon;

    const std::string& UrlIos() const { return urlIos; }
    const std::string& UrlAndroid() const { return urlAndroid; }
    const std::string& UrlAmazon() const { return urlAmazon; }

    static bool WasGameRateShown();
    static void SetWasGameRateShown(bool value);
    static bool WasGameRated();
    static void SetWasGameRated(bool value);

    static void Describe(engine::Schema<RateUsSettings>& schema);
};

// Opens this build's store page and remembers that the player rated the game.
class RateUsService final : public framework::SingletonComponent<RateUsService> {
public:
    // Throws std::logic_error for a store target without a page, marking nothing.
    void RateApp();
    void SetRated();
    bool TryToShowNativeRatePopupIos();

    static void Describe(engine::Schema<RateUsService>& schema);
};

}  // namespace game::ads
