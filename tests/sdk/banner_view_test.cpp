/*
 * Checks the banner arithmetic as pure functions, with no engine running: the density scale first,
 * then size, anchor and shift.
 */
#include <gtest/gtest.h>

#include "sdk/ads/banner_view.h"

namespace sdk::ads {
namespace {

TEST(BannerGeometry, TheDensityScaleRoundsHalvesToEven) {
    // The values fit dpi divided by 160: 400 gives exactly 2.5 and goes to the even 2, while 401
    // is just above the half and goes to 3.
    for (const auto& [dpi, scale] : {std::pair{463, 3}, {401, 3}, {326, 2}, {568, 4}, {400, 2}}) {
        EXPECT_EQ(BannerView::GetBannerSizeMultiplier(dpi), scale) << dpi;
    }
}

TEST(BannerGeometry, SizeAnchorAndShiftFollowTheFormatPositionAndMargins) {
    CustomBannerSettings settings;
    settings.sizeType = BannerSizeType::BannerType_300x250;
    settings.currentDeviceDPI = DeviceDPI::None;
    const BannerViewSettings bottom = BannerView::GetBannerSettings(settings);
    // With no known density the scale is 3, so 300x250 becomes 900x750. The shifts below are half
    // of that size, 450 and 375, plus a margin at the top or bottom.
    EXPECT_EQ(bottom.size, engine::Vec2(900, 750));
    EXPECT_EQ(bottom.anchor, engine::Vec2(0.5f, 0));
    EXPECT_EQ(bottom.positionShift, engine::Vec2(0, 375 + 44));

    settings.position = BannerPosition::TopLeft;
    settings.useHomeButtonArea = false;
    const BannerViewSettings topLeft = BannerView::GetBannerSettings(settings, DeviceOrientation::Portrait);
    EXPECT_EQ(topLeft.anchor, engine::Vec2(0, 1));
    EXPECT_EQ(topLeft.positionShift, engine::Vec2(450, -375 - 63));
}

}  // namespace
}  // namespace sdk::ads
