/*
 * Turns a banner format, a screen position and a simulated device into the rectangle the banner is
 * drawn in. GetBannerSettings does the work: it picks the format's size, multiplies it by the
 * density factor, anchors it by the position and shifts its centre inwards by half its size. The
 * home button area and the notch shift are added on top of that. Nothing here keeps state, so a
 * result depends on the arguments alone. The y axis points up: anchor 0 is the bottom edge and 1
 * the top.
 */
#include "sdk/ads/banner_view.h"

#include "engine/core/math.h"
#include "engine/scene/schema.h"

namespace sdk::ads {

void CustomBannerSettings::Describe(engine::Schema<CustomBannerSettings>& schema) {
    using T = CustomBannerSettings;
    // The first three fields are inherited from AdModuleSettings, the rest are declared in
    // CustomBannerSettings itself.
    schema.Field("firstLoadDelay", &T::firstLoadDelay)
        .Field("reloadDelay", &T::reloadDelay)
        .Field("hotKeys", &T::hotKeys)
        .Field("sizeType", &T::sizeType)
        .Field("position", &T::position)
        .Field("customBannerSize", &T::customBannerSize)
        .Field("useNotchArea", &T::useNotchArea)
        .Field("notchAreaSize", &T::notchAreaSize)
        .Field("useHomeButtonArea", &T::useHomeButtonArea)
        .Field("homeButtonAreaSize", &T::homeButtonAreaSize)
        .Field("currentDeviceDPI", &T::currentDeviceDPI)
        .Field("customDeviceDPI", &T::customDeviceDPI);
}

int CustomBannerSettings::CurrentDeviceDPI() const {
    if (currentDeviceDPI != DeviceDPI::Custom && currentDeviceDPI != DeviceDPI::None) {
        return static_cast<int>(currentDeviceDPI);
    }
    // The enum's own number for Custom, 465, is never used as a density: with customDeviceDPI at
    // 420 the answer is 420, and with 0 it is 463, the same as for IphoneX.
    return customDeviceDPI != 0 ? customDeviceDPI : 463;
}

int BannerView::GetBannerSizeMultiplier(int currentDeviceDPI) {
    // The divisor is a double because an integer division would cut 463 / 160 down to 2, while
    // 2.89 rounds to 3. A density from 0 to 80 rounds to 0 and leaves the banner without a size.
    return engine::RoundToInt(currentDeviceDPI / 160.0);
}

engine::Vec2 BannerView::GetNotchAreaSizeShift(const CustomBannerSettings& bannerSettings,
                                               DeviceOrientation orientation) {
    const float n = bannerSettings.NotchAreaSize();
    const BannerPosition position = bannerSettings.position;
    const bool isTop = position == BannerPosition::Top || position == BannerPosition::TopLeft ||
                       position == BannerPosition::TopRight;
    const bool isBottom = position == BannerPosition::Bottom || position == BannerPosition::BottomLeft ||
                          position == BannerPosition::BottomRight;
    const bool isRight = position == BannerPosition::TopRight || position == BannerPosition::BottomRight;
    const bool isLeft = position == BannerPosition::TopLeft || position == BannerPosition::BottomLeft;
    // Each known orientation puts the notch on one screen edge, and a banner moves only if its
    // position names that edge. In LandscapeLeft it is the right edge, so with a notch of 63
    // TopRight moves by -63 in x while Top stays where it is.
    switch (orientation) {
        case DeviceOrientation::Portrait:
            return isTop ? engine::Vec2{0, -n} : engine::Vec2{0, 0};
        case DeviceOrientation::PortraitUpsideDown:
            return isBottom ? engine::Vec2{0, n} : engine::Vec2{0, 0};
        case DeviceOrientation::LandscapeLeft:
            return isRight ? engine::Vec2{-n, 0} : engine::Vec2{0, 0};
        case DeviceOrientation::LandscapeRight:
            return isLeft ? engine::Vec2{n, 0} : engine::Vec2{0, 0};
        // GetBannerSettings has Unknown as its default, so a caller that names no orientation gets
        // no notch shift.
        case DeviceOrientation::Unknown:
            break;
    }
    return {0, 0};
}

BannerViewSettings BannerView::GetBannerSettings(const CustomBannerSettings& bannerSettings,
                                                 DeviceOrientation orientation) {
    engine::Vec2 size{0, 0};
    switch (bannerSettings.sizeType) {
        case BannerSizeType::BannerType_320x50:
            size = {320, 50};
            break;
        case BannerSizeType::BannerType_300x250:
            size = {300, 250};
            break;
        case BannerSizeType::BannerType_728x90:
            size = {728, 90};
            break;
        case BannerSizeType::BannerType_160x600:
            size = {160, 600};
            break;
        case BannerSizeType::BannerType_Custom:
            size = bannerSettings.customBannerSize;
            break;
    }
    // The custom size is scaled like the fixed formats, so it has to be given before scaling. At
    // 463 DPI the factor is 3 and 320x50 becomes 960x150.
    size *= static_cast<float>(GetBannerSizeMultiplier(bannerSettings.CurrentDeviceDPI()));
    const float w = size.x;
    const float h = size.y;
    const float m = bannerSettings.HomeButtonAreaSize();
    BannerViewSettings result{.size = size, .anchor = {0, 0}, .positionShift = {0, 0}};
    switch (bannerSettings.position) {
        case BannerPosition::Top:
            result.anchor = {0.5f, 1};
            result.positionShift = {0, -h / 2};
            break;
        case BannerPosition::Bottom:
            result.anchor = {0.5f, 0};
            // With the default settings h is 150 and m is 44, so the centre lies 75 + 44 = 119
            // above the bottom edge and the banner's lower edge 44 above it.
            result.positionShift = {0, h / 2 + m};
            break;
        case BannerPosition::TopLeft:
            result.anchor = {0, 1};
            result.positionShift = {w / 2, -h / 2};
            break;
        case BannerPosition::TopRight:
            result.anchor = {1, 1};
            result.positionShift = {-w / 2, -h / 2};
            break;
        case BannerPosition::BottomLeft:
            result.anchor = {0, 0};
            result.positionShift = {w / 2, h / 2 + m};
            break;
        case BannerPosition::BottomRight:
            result.anchor = {1, 0};
            result.positionShift = {-w / 2, h / 2 + m};
            break;
    }
    result.positionShift += GetNotchAreaSizeShift(bannerSettings, orientation);
    return result;
}

}  // namespace sdk::ads
