#pragma once

#include <boost/describe/enum.hpp>

#include "engine/core/math.h"
#include "engine/core/schema_fwd.h"
#include "sdk/ads/ad_module_settings.h"

namespace sdk::ads {

enum class BannerSizeType {
    BannerType_320x50,
    BannerType_300x250,
    BannerType_728x90,
    BannerType_160x600,
    BannerType_Custom
};
BOOST_DESCRIBE_ENUM(BannerSizeType, BannerType_320x50, BannerType_300x250, BannerType_728x90,
                    BannerType_160x600, BannerType_Custom)

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
BOOST_DESCRIBE_ENUM(BannerPosition, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight)

// Dots per inch of the simulated device.
enum class DeviceDPI {
    None = 0,
    Iphone5 = 326,
    Iphone7Plus = 401,
    IphoneX = 463,
    IphoneXr = 324,
    IphoneXsMax = 456,
    SamsungS8 = 568,
    XiaomiRN5 = 403,
    Custom = 465
};
BOOST_DESCRIBE_ENUM(DeviceDPI, None, Iphone5, Iphone7Plus, IphoneX, IphoneXr, IphoneXsMax, SamsungS8,
                    XiaomiRN5, Custom)

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The simulated banner's size and place, in the simulated device's points.
struct CustomBannerSettings : AdModuleSettings {
    BannerSizeType sizeType = BannerSizeType::BannerType_320x50;
    BannerPosition position = BannerPosition::Bottom;
    engine::Vec2 customBannerSize{0, 0};  // With BannerType_Custom.
    bool useNotchArea = true;
    float notchAreaSize = 63;
    bool useHomeButtonArea = true;
    float homeButtonAreaSize = 44;
    DeviceDPI currentDeviceDPI = DeviceDPI::IphoneX;
    int customDeviceDPI = 0;

    float NotchAreaSize() const { return useNotchArea ? notchAreaSize : 0; }
    float HomeButtonAreaSize() const { return useHomeButtonArea ? homeButtonAreaSize : 0; }
    // The chosen device's, or the custom value for None and Custom, or 463.
    int CurrentDeviceDPI() const;

    static void Describe(engine::Schema<CustomBannerSettings>& schema);
};

// Where a banner is drawn.
struct BannerViewSettings {
    engine::Vec2 size;           // Pixels, scaled by the device's density.
    engine::Vec2 anchor;         // A point of the screen, from 0 to 1 on each axis.
    engine::Vec2 positionShift;  // Pixels from the anchor to the banner's centre.
};

// The banner's geometry: the format's size scaled by the device's density, anchored by its position and
// moved clear of the home button and the notch.
namespace BannerView {
inline constexpr auto bannerDescription = "BANNER: {0}";

BannerViewSettings GetBannerSettings(const CustomBannerSettings& bannerSettings,
                                     DeviceOrientation orientation = DeviceOrientation::Unknown);
// dpi / 160, halves to even.
int GetBannerSizeMultiplier(int currentDeviceDPI);
engine::Vec2 GetNotchAreaSizeShift(const CustomBannerSettings& bannerSettings, DeviceOrientation orientation);
}  // namespace BannerView

}  // namespace sdk::ads
