/*
 * Builds the page that changes the player's saved progress and rewards. Create lays out the
 * widgets once, and the work happens later, when a click or an entered value runs one of the
 * handlers. Those handlers look up the game's services at that moment and change the saved state
 * through them, while the battle statistics go into the shared developer overrides instead.
 * Rewards take a longer way: ShowReward generates one, shows it in a popup and hands the popup the
 * callback that grants it. Books are added and used through two small helpers that check the count
 * first.
 */
#include <fmt/format.h>

#include "framework/custom_debug.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "gui/helpers/reward_popup_helper.h"
#include "tools/cheat_panel/tabs.h"
#include "tools/dev_menu/widget_models.h"

namespace tools::cheat_panel {
namespace {

using framework::CustomDebug;
using game::ExperienceBookType;
namespace CachedServices = game::services::CachedServices;

// Passed along with currency, card and reward grants, so that what the panel gives is reported
// under its own source and not as ordinary play.
constexpr auto EventSource = game::analytics::EventSourceTypes::CheatPanel;
constexpr auto ApplyPlaceholder = "Press enter to apply";
// An input that grants or takes something is an action, not a setting: restored from "ua_data.json" it
// would grant again at every start.
constexpr bool Unsaved = false;

// Looks the service up on each call, so the click handlers need no captured reference. The service
// must exist by the time a handler runs, because the pointer is dereferenced directly.
game::meta::IPlayerPrefsService& Prefs() {
    return *CachedServices::PlayerPrefs();
}

// Nothing is granted until the popup that shows the reward has closed.
void ShowReward(const std::string& contentItemId, int count, std::optional<int> rank = {}) {
    // Shared ownership matters here: the callback below holds its own copy of the pointer, which
    // keeps the reward alive after this function has returned and until the popup lets go of the
    // callback.
    std::shared_ptr<game::meta::Reward> reward =
        CachedServices::Content()->GenerateReward(contentItemId, count);
    const auto grant = [reward] { reward->ApplyPrizes(EventSource); };
    // Tests whether a rank was given, not its value, so a rank of 0 would still open the rank
    // popup. Callers that leave the argument out get the single-reward popup.
    if (rank) {
        gui::helpers::RewardPopupHelper::ShowRankReward(reward, *rank, grant);
    } else {
        gui::helpers::RewardPopupHelper::ShowPopupForSingleReward(reward, grant);
    }
}

// Zero and negative counts are ignored: entering 3 adds three books, entering -2 changes nothing.
// Books can therefore not be taken away through these inputs.
void AddBooks(ExperienceBookType type, int count) {
    if (count > 0) {
        Prefs().GetExperienceBookPrefs().AddBooks(type, count);
    }
}

// Turns one book into experience for the vehicle the player has currently selected. The count is
// checked first, so without a book of this type nothing is taken and no experience is given. With
// one book left, the count drops to 0 and the bonus for that type is added once.
void UseBook(ExperienceBookType type) {
    game::meta::ExperienceBookPrefs& books = Prefs().GetExperienceBookPrefs();
    if (books.GetBooksCount(type) < 1) {
        return;
    }
    books.TakeBooks(type, 1);
    const auto upgrades = CachedServices::TanksUpgrade();
    upgrades->AddTankExperience(CachedServices::Tanks()->CurrentPlayerVehicleId(),
                                upgrades->GetExperienceBookBonus(type));
}

}  // namespace

void ContentTab::Create(int index) {
    BaseTab::Create(index);
    AddSeparator("CONTENT");
    // The handlers below run long after Create has returned. Capturing this reference by reference
    // binds them to the shared overrides object and not to the local name, so it is that object
    // which has to outlive the widgets.
    game::overrides::OverrideDevContentProperties& overrides = game::overrides::DevOverrides();

    AddSeparator("Currencies");
    // Each of the four currency handlers reads the balance back after the change, so the log shows
    // the resulting total and not the amount entered.
    AddIntInput(
        "Add soft currency (Press enter to apply)", ApplyPlaceholder, 0,
        [](int amount) {
            Prefs().SoftCurrency().AddCurrency(amount, EventSource, true);
            CustomDebug::Log(fmt::format("Soft currency count: {}", Prefs().SoftCurrency().CurrencyCount()));
        },
        Unsaved);
    AddIntInput(
        "Take soft currency (Press enter to apply)", ApplyPlaceholder, 0,
        [](int amount) {
            // Taking currency carries no event source, unlike adding it.
            Prefs().SoftCurrency().TakeCurrency(amount);
            CustomDebug::Log(fmt::format("Soft currency count: {}", Prefs().SoftCurrency().CurrencyCount()));
        },
        Unsaved);
    AddIntInput(
        "Add hard currency (Press enter to apply)", ApplyPlaceholder, 0,
        [](int amount) {
            Prefs().HardCurrency().AddCurrency(amount, EventSource, true);
            CustomDebug::Log(fmt::format("Hard currency count: {}", Prefs().HardCurrency().CurrencyCount()));
        },
        Unsaved);
    AddIntInput(
        "Take hard currency (Press enter to apply)", ApplyPlaceholder, 0,
        [](int amount) {
            Prefs().HardCurrency().TakeCurrency(amount);
            CustomDebug::Log(fmt::format("Hard currency count: {}", Prefs().HardCurrency().CurrencyCount()));
        },
        Unsaved);

    AddSeparator("Unlock and Upgrade");
    AddButton("Tanks", "Unlock All", [] { CachedServices::Tanks()->UnlockAllTanks(); });
    // Works on the preferences directly and reduces each tank by exactly the count just read: a
    // tank with 12 cards is reduced by 12, one with none by 0.
    AddButton("Tank cards", "Remove All", [] {
        game::meta::TankPrefs& tanks = Prefs().Tank();
        for (const std::string& id : CachedServices::Tanks()->GetAllVehicleIds(true)) {
            tanks.ReduceTankCards(id, tanks.GetTankCardsCount(id));
            CustomDebug::Log("Remove all tank cards");
        }
    });
    // The number entered is given to each tank and not shared out: 5 with 30 vehicle ids makes 150
    // cards in all. The cards go through the upgrade service, which takes the event source, and
    // the same id list is used as for removing them.
    AddIntInput(
        "Add All Tank Cards (Press enter to apply)", ApplyPlaceholder, 0,
        [](int count) {
            const auto upgrades = CachedServices::TanksUpgrade();
            for (const std::string& id : CachedServices::Tanks()->GetAllVehicleIds(true)) {
                upgrades->AddTankCards(id, count, EventSource);
                CustomDebug::Log(
                    fmt::format("Tank cards count - {} - {}", id, upgrades->GetTankCardsCount(id)));
            }
        },
        Unsaved);

    AddSeparator("Progression");
    AddIntInput(
        "Add medals (Progression only) (Press enter to apply)", ApplyPlaceholder, 0,
        [](int count) { CachedServices::ProgressionService()->AddMedals(count); }, Unsaved);
    AddButton("Reset progression", "Reset", [] { CachedServices::ProgressionService()->ResetAll(); });

    // The labels are the panel's own; the items are this game's (rewards/content_database): the first ship's
    // cards, a ship to unlock, rare weapon cards and the rank reward's ship.
    AddSeparator("Rewards");
    // The number is the amount of the content item, so this generates a reward of 10 "coins".
    // Changing a label has no effect on what is granted; the id decides that.
    AddButton("Reward for 10 coins", "Add", [] { ShowReward("coins", 10); });
    AddButton("Add TankT34 tank upgrade", "Add", [] { ShowReward("sloop_cards", 4); });
    AddButton("Unlock Leopard", "Unlock", [] { ShowReward("tug", 1); });
    AddButton("Reward chest Adv", "Add", [] { ShowReward("ChestAdv", 1); });
    AddButton("Add weapon upgrade medium", "Add", [] { ShowReward("weapons_rare", 1); });
    // The first 1 is the amount and the second the rank. Giving a rank is what selects the rank
    // popup; the other buttons leave it out.
    AddButton("Progress rank tank reward (Unlock Black Pearl)", "Unlock",
              [] { ShowReward("phantom", 1, 1); });
    AddButton("Add Rare experience book", "Add", [] { ShowReward("book_rare", 1); });
    // The typed id goes to ShowReward as it stands, with an amount of 1.
    AddTextInput(
        "Add content item reward by id", ApplyPlaceholder, [](const std::string& id) { ShowReward(id, 1); },
        Unsaved);

    AddSeparator("Battle Statistics");
    // These three inputs only write a value into the overrides, where entering it twice gives the
    // same result as once. That makes them settings, so they don't pass Unsaved as the granting
    // inputs do.
    AddFloatInput("Set player's Win Rate (0.0 - 1.0) (Press enter to apply)", ApplyPlaceholder, 0,
                  [&overrides](float rate) { overrides.playerWinRate = rate; });
    AddIntInput("Set player's Win Streak (Press enter to apply)", ApplyPlaceholder, 0,
                [&overrides](int streak) { overrides.playerWinStreak = streak; });
    AddIntInput("Set player's Lose Streak (Press enter to apply)", ApplyPlaceholder, 0,
                [&overrides](int streak) { overrides.playerLoseStreak = streak; });

    AddSeparator("New Upgrades");
    AddIntInput(
        "Add rare experience books (Press enter to apply)", ApplyPlaceholder, 0,
        [](int count) { AddBooks(ExperienceBookType::Rare, count); }, Unsaved);
    AddIntInput(
        "Add epic experience books (Press enter to apply)", ApplyPlaceholder, 0,
        [](int count) { AddBooks(ExperienceBookType::Epic, count); }, Unsaved);
    AddIntInput(
        "Add legendary experience books (Press enter to apply)", ApplyPlaceholder, 0,
        [](int count) { AddBooks(ExperienceBookType::Legendary, count); }, Unsaved);
    // The three buttons do nothing visible when no book of their type is left, because UseBook
    // returns early. Add some with the inputs above first.
    AddButton("Try to use rare experience book", "Use rare book", [] { UseBook(ExperienceBookType::Rare); });
    AddButton("Try to use epic experience book", "Use epic book", [] { UseBook(ExperienceBookType::Epic); });
    AddButton("Try to use legendary experience book", "Use legendary book",
              [] { UseBook(ExperienceBookType::Legendary); });
    // Acts on the vehicle selected at the moment of the click, not the one selected when the page
    // was built. The handler itself asks for no cards or currency.
    AddButton("Increase tank level", "Upgrade",
              [] { Prefs().Tank().IncreaseTankLevel(CachedServices::Tanks()->CurrentPlayerVehicleId()); });
}

}  // namespace tools::cheat_panel
