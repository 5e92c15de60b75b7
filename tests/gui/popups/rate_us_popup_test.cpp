/*
 * Tests the rating popup from its offer to its three outcomes: a low rating, a high rating and
 * closing without one. Show reports whether the popup was offered, and the outcome is read from
 * the stored rated flag and from the list of addresses the device was asked to open.
 */
#include <gtest/gtest.h>

#include "engine/core/global.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "game/ads/rate_us_service.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/rate_us_popup.h"

namespace gui::popups {
namespace {

using game::ads::RateUsSettings;

// Clears both stored flags before each test; a shown flag left by an earlier test would make Show
// return false.
class RateUsPopupTest : public menus::MenuTest {
protected:
    void SetUp() override {
        RateUsSettings::SetWasGameRateShown(false);
        RateUsSettings::SetWasGameRated(false);
    }
};

// Offered once per installation; a later choice of fewer stars replaces an earlier one, and rating below four
// only records that the game was rated.
TEST_F(RateUsPopupTest, IsOfferedOnceAndALowRatingOnlyRecordsIt) {
    ASSERT_TRUE(RateUsPopup::Show());
    EXPECT_FALSE(RateUsPopup::Show());
    // The rate button must be absent until a star has been chosen.
    Play("wait-for Rate_Us_Popup\nwait 0.5\nwait-gone Rate_Us_Popup/Panel/Content/Rate 1");
    Play(
        "tap Rate_Us_Popup/Panel/Content/Stars/Star2\nwait-for "
        "Rate_Us_Popup/Panel/Content/Stars/Star2/Face/Fill 2");
    // Stars are numbered from zero, so this lowers the rating from three to one: Star1 loses its
    // fill and Star0 keeps it.
    Play(
        "tap Rate_Us_Popup/Panel/Content/Stars/Star0\nwait-gone "
        "Rate_Us_Popup/Panel/Content/Stars/Star1/Face/Fill 2");
    Play("wait-for Rate_Us_Popup/Panel/Content/Stars/Star0/Face/Fill 2");
    // The size is compared before and after, so addresses opened earlier do not disturb the check.
    const std::size_t urls = engine::Global<engine::Device>().OpenedUrls().size();
    Play("tap Rate_Us_Popup/Panel/Content/Rate\nwait-gone Rate_Us_Popup");
    EXPECT_TRUE(RateUsSettings::WasGameRated());
    EXPECT_EQ(engine::Global<engine::Device>().OpenedUrls().size(), urls);
}

// Four stars or more open the game's store page.
TEST_F(RateUsPopupTest, AHighRatingOpensTheStorePage) {
    ASSERT_TRUE(RateUsPopup::Show());
    Play("wait-for Rate_Us_Popup\nwait 0.5\ntap Rate_Us_Popup/Panel/Content/Stars/Star3\nwait 0.5\n" +
         support::ShotLine("RateUsPopupTest.png"));
    Play("tap Rate_Us_Popup/Panel/Content/Rate\nwait-gone Rate_Us_Popup");
    EXPECT_TRUE(RateUsSettings::WasGameRated());
    // Stops the test on an empty list, because back() needs at least one element.
    ASSERT_FALSE(engine::Global<engine::Device>().OpenedUrls().empty());
    EXPECT_EQ(engine::Global<engine::Device>().OpenedUrls().back(), RateUsSettings::Instance().UrlAndroid());
}

// The close button ends the popup without setting the rated flag.
TEST_F(RateUsPopupTest, ClosingWithoutARatingRecordsNone) {
    ASSERT_TRUE(RateUsPopup::Show());
    Play("wait-for Rate_Us_Popup\ntap Rate_Us_Popup/Panel/CloseButton\nwait-gone Rate_Us_Popup");
    EXPECT_FALSE(RateUsSettings::WasGameRated());
}

}  // namespace
}  // namespace gui::popups
