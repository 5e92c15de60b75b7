#pragma once

#include <boost/describe/enum.hpp>
#include <stdexcept>

namespace gui::menus {

// clang-format off
// Every check of the store screen, its tabs and its cards fails with this.
struct StoreScreenException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The groups of the store, each a tab of its own; the store's look of a card is chosen by tab and store id.
enum class StoreTabType { None, Offer, DailyDeal, Soft, Hard, Chests, RewardShop };
BOOST_DESCRIBE_ENUM(StoreTabType, None, Offer, DailyDeal, Soft, Hard, Chests, RewardShop)

}  // namespace gui::menus
