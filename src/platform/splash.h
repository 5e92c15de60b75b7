#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
struct Sprite;
}

namespace platform {

// The application's still splash picture, and the size at which the platform showed it, so that the loader
// can take over from it seamlessly.
class ISplashHelper {
public:
    virtual ~ISplashHelper() = default;
    // Screen pixels; zero until a splash was loaded.
    virtual engine::Vec2 SplashSize() const = 0;  // Screen pixels.
    // Null when there is none.
    virtual std::shared_ptr<const engine::Sprite> LoadSplash() = 0;
    virtual void UnloadSplash(const std::shared_ptr<const engine::Sprite>& texture) = 0;
};

// The packaged splash of this build: the sprite "ui/splash", shown as the splash mode of the application's
// meta-data says.
class SplashHelperAndroid final : public ISplashHelper {
public:
    static constexpr auto GetMetaDataMethodName = "UtilitiesGetMetaDataInt";
    static constexpr auto SplashMetaDataKey = "ferrowind.splash-mode";
    static constexpr auto SplashSprite = "ui/splash";

    engine::Vec2 SplashSize() const override { return splashSize; }
    std::shared_ptr<const engine::Sprite> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<const engine::Sprite>&) override {}

private:
    engine::Vec2 splashSize{0, 0};
};

// Forwards to the platform's splash helper, made on first use.
class SplashHelper final : public ISplashHelper {
public:
    engine::Vec2 SplashSize() const override;
    std::shared_ptr<const engine::Sprite> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<const engine::Sprite>& texture) override;

private:
    ISplashHelper& Implementor() const;

    mutable std::unique_ptr<ISplashHelper> splashHelperImplementor;
};

// The size at which a splash picture is drawn.
namespace SplashHelperUtility {
// Mode 0 only ever shrinks the picture to the screen, 1 fits it whole, 2 fills the screen. Any other mode
// throws std::logic_error "Splash type with value {0} not implemented!".
engine::Vec2 CalculateSplashSize(engine::Vec2 textureSize, int splashType);
}  // namespace SplashHelperUtility

enum class PlatformSplashOrientation { Universal, Portrait, Landscape };

// One of the platform's splash pictures, for the build settings.
struct PlatformSplash {
    std::string SerializedPropertyName;
    std::string Description;
    int Width = 0;
    int Height = 0;
    int TargetDevice = 0;
    PlatformSplashOrientation Orientation = PlatformSplashOrientation::Universal;

    bool HasFixedSize() const { return Width >= 1 && Height >= 1; }
    // "Phone (1080x1920, Portrait)", "Tablet (2048x1536)", "Any (Landscape)".
    std::string ToString() const;
};

}  // namespace platform
