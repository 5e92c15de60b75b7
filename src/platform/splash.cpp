/*
 * Loads the packaged splash sprite and works out the size at which it was shown. SplashHelper
 * passes calls on to one SplashHelperAndroid, whose LoadSplash asks the native side for the splash
 * mode and stores the size that SplashHelperUtility calculates. SplashSize therefore has a value
 * only after a successful LoadSplash on the same helper.
 */
#include "platform/splash.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/enum.h"
#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "platform/native/java_singleton.h"

namespace platform {

// A declaration is enough, since the name serves only as a template argument that selects the
// singleton.
class Utilities;

std::shared_ptr<const engine::Sprite> SplashHelperAndroid::LoadSplash() {
    std::shared_ptr<const engine::Sprite> splash;
    try {
        splash = engine::LoadAsset<engine::Sprite>(SplashSprite).Shared();
    } catch (const std::exception&) {
        // A missing sprite is an ordinary result: the mode is not asked for, and splashSize keeps
        // its value.
        return nullptr;
    }
    const int mode = NxAndroidJavaSingletone<Utilities>::CallStatic<int>(GetMetaDataMethodName,
                                                                         {std::string(SplashMetaDataKey)});
    // The sprite's size times its pixels per unit gives the picture's size in pixels, which the
    // calculation compares with the screen.
    splashSize = SplashHelperUtility::CalculateSplashSize(splash->size * splash->pixelsPerUnit, mode);
    return splash;
}

ISplashHelper& SplashHelper::Implementor() const {
    // The helper is kept because it holds the size between calls. It is mutable so that the const
    // SplashSize can create it too.
    if (!splashHelperImplementor) {
        splashHelperImplementor = std::make_unique<SplashHelperAndroid>();
    }
    return *splashHelperImplementor;
}

engine::Vec2 SplashHelper::SplashSize() const {
    return Implementor().SplashSize();
}

std::shared_ptr<const engine::Sprite> SplashHelper::LoadSplash() {
    return Implementor().LoadSplash();
}

void SplashHelper::UnloadSplash(const std::shared_ptr<const engine::Sprite>& texture) {
    Implementor().UnloadSplash(texture);
}

engine::Vec2 SplashHelperUtility::CalculateSplashSize(engine::Vec2 textureSize, int splashType) {
    const engine::Vec2 screen = engine::Global<engine::Screen>().Size();
    // Each ratio tells how many times the picture is larger than the screen. A 2000x1000 picture
    // on a 1000x1000 screen gives 2 and 1: modes 0 and 1 divide by 2 for 1000x500, mode 2 divides
    // by 1 and lets the width run over. A 500x250 picture stays as it is in mode 0 and grows to
    // 1000x500 in mode 1.
    const float widthRatio = textureSize.x / screen.x;
    const float heightRatio = textureSize.y / screen.y;
    float ratio = 1;
    switch (splashType) {
        case 0:
            ratio = std::max({widthRatio, heightRatio, 1.0F});
            break;
        case 1:
            ratio = std::max(widthRatio, heightRatio);
            break;
        case 2:
            ratio = std::min(widthRatio, heightRatio);
            break;
        default:
            throw std::logic_error(engine::Format("Splash type with value {0} not implemented!", splashType));
    }
    return textureSize / ratio;
}

std::string PlatformSplash::ToString() const {
    std::string text = engine::Trim(Description).empty() ? Description : Description + " ";
    std::vector<std::string> details;
    // Only known details are collected, so the comma appears just between two of them and the
    // brackets only around at least one.
    if (HasFixedSize()) {
        details.push_back(engine::Format("{0}x{1}", Width, Height));
    }
    if (Orientation != PlatformSplashOrientation::Universal) {
        details.push_back(Orientation == PlatformSplashOrientation::Portrait ? "Portrait" : "Landscape");
    }
    if (!details.empty()) {
        text += "(" + engine::Join(", ", details) + ")";
    }
    return text;
}

}  // namespace platform
