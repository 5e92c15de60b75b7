/*
 * Fills a reward popup with one reward entry: as a pooled card, plain texts, an icon with a line
 * of text, or a ship with its rank. The views look at the entry's variant to learn whether it has
 * a count, and use AsKind to learn which item it holds, before they fill themselves or turn the
 * entry down. Cards, icons and rank labels are held through handles that OnHidden releases and
 * clears, so a repeated call finds nothing left to release. Cards and rank labels are taken from
 * the main menu pool and go back to the same pool.
 */
#include "gui/popups/reward_views.h"

#include "engine/core/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/configs/weapon_config.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/media/localization_service.h"
#include "game/media/sound_manager.h"
#include "game/media/sound_players.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/reward.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/ui/formatted_text_field.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/hangar.h"
#include "gui/popups/reward_cards.h"
#include "gui/popups/reward_popups.h"
#include "gui/widgets/common_widgets.h"
#include "gui/widgets/upgrade_widgets.h"

namespace gui::popups {

using game::meta::ContentReward;
using game::meta::FormattedRewardString;
using game::meta::ItemOf;
using game::meta::KindName;

// Shared by this view and its subclass: the fields are private here, so a subclass can describe
// them only through this function. Self names the class that declares them, because View may be
// the subclass. The body is in this source file, so the Describe functions that use it have to be
// here too.
template <class View>
void RewardCardView::DescribeBase(engine::Schema<View>& schema) {
    using Self = RewardCardView;
    schema.Field("bottomText", &Self::bottomText)
        .Field("cardTemplateHolder", &Self::cardTemplateHolder)
        .Field("contentContainer", &Self::contentContainer)
        .Field("countContainer", &Self::countContainer)
        .Field("artifactCardTemplate", &Self::artifactCardTemplate);
}

void RewardCardView::Describe(engine::Schema<RewardCardView>& schema) {
    DescribeBase(schema);
}

void RewardCardView::Initialize(game::media::ISoundManager*) {
    cardTemplateHolder->Initialize();
}

// Ship cards and unlocks by the ship's rarity, and the gun and relic unlocks that the flow also sends here.
const engine::Template<IChestRewardItem>* RewardCardView::TemplateFor(const ContentReward& entry) const {
    const game::meta::IContentItem& item = ItemOf(entry);
    if (game::meta::AsKind<game::meta::ArtifactUnlockItem>(item)) {
        // An unset template becomes null, so the caller handles a relic without a template like a
        // kind that has no card.
        return artifactCardTemplate ? &artifactCardTemplate : nullptr;
    }
    // Currency is ruled out before the holder is asked. For other kinds the holder's answer is
    // passed on as it is, null included.
    return game::meta::AsKind<game::meta::CurrencyItem>(item) ? nullptr
                                                              : cardTemplateHolder->TemplateFor(item);
}

// Creates the card under contentContainer, gives it the entry, then starts its content; OnHidden
// undoes this in reverse. rewardItem holds one card and is overwritten here, so an earlier card
// has to go through OnHidden first.
void RewardCardView::CreateCard(const engine::Template<IChestRewardItem>& cardTemplate,
                                const ContentReward& entry) {
    rewardItem = game::services::ObjectCreator::CreateObject(cardTemplate, contentContainer.Get(),
                                                             game::services::PoolHolder::MainMenuPool());
    rewardItem->Initialize(entry);
    rewardItem->LoadContent();
}

void RewardCardView::TrySetContentReward(const ContentReward& entry) {
    const engine::Template<IChestRewardItem>* cardTemplate = TemplateFor(entry);
    // Checked before anything is created, so a refused entry leaves no card behind to release.
    if (!cardTemplate) {
        throw RewardPopupException("Content reward is not supported (" + KindName(entry) + ")");
    }
    CreateCard(*cardTemplate, entry);
    // A countable entry with count 5 hands 5 to the text's format and shows the count container.
    // An entry without a count hides the container, so a number from an earlier entry cannot stay
    // on screen.
    if (const auto* countable = std::get_if<game::meta::CountableContentReward>(&entry)) {
        if (bottomText) {
            bottomText->SetTextParameters(countable->count);
        }
        helpers::SetActiveIfPresent(countContainer, true);
    } else if (countContainer) {
        countContainer->SetActive(false);
    }
}

void RewardCardView::OnHidden() {
    if (rewardItem) {
        // Content is unloaded while the card still belongs to this view; after DestroyObject the
        // pool may hand the object to someone else.
        rewardItem->UnloadContent();
        game::services::ObjectCreator::DestroyObject(rewardItem->Object(),
                                                     game::services::PoolHolder::MainMenuPool());
    }
    // The empty reference is what makes the next call skip the release, so the same card is not
    // returned to the pool twice.
    rewardItem = {};
}

void RewardTankUnlockView::Describe(engine::Schema<RewardTankUnlockView>& schema) {
    DescribeBase(schema);
}

// Replaces the base version and does not call it: no count is written, the count container is left
// alone, and an unsuitable entry is ignored where the base would throw. WeaponCardItem passes the
// test as well as TankContentItem.
void RewardTankUnlockView::TrySetContentReward(const ContentReward& entry) {
    const game::meta::IContentItem& item = ItemOf(entry);
    const bool shipOrCards = game::meta::AsKind<game::meta::TankContentItem>(item) ||
                             game::meta::AsKind<game::meta::WeaponCardItem>(item);
    // TemplateFor is asked only for accepted kinds, and a null answer from it also ends here
    // without an exception.
    if (const auto* cardTemplate = shipOrCards ? TemplateFor(entry) : nullptr) {
        CreateCard(*cardTemplate, entry);
    }
}

void RewardWeaponCardView::Describe(engine::Schema<RewardWeaponCardView>& schema) {
    schema.Field("nameText", &RewardWeaponCardView::nameText)
        .Field("typeText", &RewardWeaponCardView::typeText)
        .Field("weaponCell", &RewardWeaponCardView::weaponCell);
}

void RewardWeaponCardView::TrySetContentReward(const ContentReward& entry) {
    const auto* cards = game::meta::AsKind<game::meta::WeaponCardItem>(ItemOf(entry));
    // Another kind of item returns before the cell or the texts are touched, and without an
    // exception.
    if (!cards) {
        return;
    }
    weaponCell->Initialize(*cards->WeaponsConfig());
    nameText->SetText(cards->Name());
    // The enumerator's name, not its number, goes into the format.
    typeText->SetTextParameters(engine::EnumName(cards->GetDamageType()));
}

void RewardWeaponCardView::OnHidden() {
    weaponCell->Deinitialize();
}

void RewardItemNameView::Describe(engine::Schema<RewardItemNameView>& schema) {
    schema.Field("topText", &RewardItemNameView::topText)
        .Field("bottomText", &RewardItemNameView::bottomText);
}

void RewardItemNameView::SetTextsVisible(bool visible) const {
    topText->Object().SetActive(visible);
    bottomText->Object().SetActive(visible);
}

// The two texts swap roles with the entry's type. A countable item named "Bolt" with count 3 gives
// "Bolt" above and "3" below; an uncountable one gives the formatted reward string above and
// "Bolt" below.
void RewardItemNameView::TrySetContentReward(const ContentReward& entry) {
    if (const auto* countable = std::get_if<game::meta::CountableContentReward>(&entry)) {
        topText->SetText(ItemOf(entry).Name());
        bottomText->SetText(std::to_string(countable->count));
    } else if (std::holds_alternative<game::meta::UncountableContentReward>(entry)) {
        topText->SetText(FormattedRewardString(entry));
        bottomText->SetText(ItemOf(entry).Name());
    } else {
        throw RewardPopupException("Unknown reward passed: " + KindName(entry));
    }
    // Comes last so that the exception above leaves the texts hidden, as Initialize set them.
    SetTextsVisible(true);
}

void RewardSound::Describe(engine::Schema<RewardSound>& schema) {
    schema.Field("currencyType", &RewardSound::currencyType).Field("soundConfig", &RewardSound::soundConfig);
}

void RewardCurrencyView::Describe(engine::Schema<RewardCurrencyView>& schema) {
    schema.Field("topText", &RewardCurrencyView::topText)
        .Field("bottomText", &RewardCurrencyView::bottomText)
        .Field("contentIcon", &RewardCurrencyView::contentIcon)
        .Field("currencyRewardsSound", &RewardCurrencyView::currencyRewardsSound);
}

// Each of the three parts may be missing from the template. A missing one enters the list as null,
// because Object() can't be called on an empty reference, and the helper passes over it.
void RewardCurrencyView::SetContentsVisible(bool visible) const {
    for (engine::SceneObject* part :
         {topText ? &topText->Object() : nullptr, bottomText ? &bottomText->Object() : nullptr,
          contentIcon ? &contentIcon->Object() : nullptr}) {
        helpers::SetActiveIfPresent(part, visible);
    }
}

void RewardCurrencyView::Initialize(game::media::ISoundManager* sounds) {
    // Kept for OnShow, which plays the sound later; a null manager only means silence there.
    soundManager = sounds;
    SetContentsVisible(false);
}

void RewardCurrencyView::TrySetContentReward(const ContentReward& entry) {
    // Remembered because OnShow gets no entry and has to find the currency from the item.
    contentItem = &ItemOf(entry);
    // The link is a member, not a local, so that it stays held for as long as the icon shows its
    // sprite; OnHidden disposes of it.
    iconAssetLink = contentItem->IconAssetLink();
    if (!std::holds_alternative<game::meta::CountableContentReward>(entry)) {
        // Hides the parts again before throwing, in case an earlier entry had made them visible.
        SetContentsVisible(false);
        throw RewardPopupException("Unknown reward type passed: " + KindName(entry));
    }
    SetContentsVisible(true);
    if (topText) {
        topText->SetText(ItemOf(entry).Name());
    }
    if (bottomText) {
        bottomText->SetText(FormattedRewardString(entry));
    }
    if (contentIcon && iconAssetLink) {
        contentIcon->SetSprite(iconAssetLink.GetAsset<game::meta::ContentItemAssets>()->icon);
    }
}

// Plays at most one sound. An item that is not a currency, or a currency without a row, plays
// none.
void RewardCurrencyView::OnShow() {
    const auto* currency = contentItem ? game::meta::AsKind<game::meta::CurrencyItem>(*contentItem) : nullptr;
    if (!currency || !soundManager) {
        return;
    }
    for (const RewardSound& row : currencyRewardsSound) {
        if (row.currencyType == currency->GetCurrencyType()) {
            soundManager->Play(row.soundConfig);
            // The first matching row wins: with two rows for the same currency, the second is not
            // reached.
            return;
        }
    }
}

void RewardCurrencyView::OnHidden() {
    // A sprite on the icon is the sign that there is something to release. The sprite is taken off
    // before the link is disposed of, so the image does not go on pointing at a released asset.
    if (contentIcon && contentIcon->GetSprite()) {
        contentIcon->SetSprite({});
        iconAssetLink.Dispose();
        iconAssetLink = {};
    }
}

// The subclasses store the text under different field names, "topText" and "rewardText", and both
// fill the same member. That is why the name is a parameter.
template <class View>
void RewardIconTextView::DescribeBase(engine::Schema<View>& schema, const char* textField) {
    schema.Field("contentIcon", &RewardIconTextView::contentIcon).Field(textField, &RewardIconTextView::text);
}

void RewardIconTextView::SetContentsVisible(bool visible) const {
    if (contentIcon) {
        contentIcon->Object().SetActive(visible);
    }
    if (text) {
        text->Object().SetActive(visible);
    }
}

void RewardIconTextView::Initialize(game::media::ISoundManager*) {
    SetContentsVisible(false);
}

// Does not check the entry's type; a subclass that accepts only some entries has to check before
// calling. The link is kept in the member until OnHidden, as the sprite depends on it.
void RewardIconTextView::Show(const ContentReward& entry) {
    iconAssetLink = ItemOf(entry).IconAssetLink();
    SetContentsVisible(true);
    if (text) {
        text->SetText(FormattedRewardString(entry));
    }
    if (contentIcon && iconAssetLink) {
        contentIcon->SetSprite(iconAssetLink.GetAsset<game::meta::ContentItemAssets>()->icon);
    }
}

void RewardIconTextView::OnHidden() {
    if (contentIcon && contentIcon->GetSprite()) {
        // Sprite first, link second, for the same reason as in RewardCurrencyView.
        contentIcon->SetSprite({});
        iconAssetLink.Dispose();
        iconAssetLink = {};
    }
}

void RewardExperienceBookView::Describe(engine::Schema<RewardExperienceBookView>& schema) {
    DescribeBase(schema, "topText");
}

void RewardExperienceBookView::TrySetContentReward(const ContentReward& entry) {
    // Refused before Show, so the picture and text stay hidden.
    if (!std::holds_alternative<game::meta::CountableContentReward>(entry)) {
        throw RewardPopupException("Unexpected reward type passed: " + KindName(entry));
    }
    Show(entry);
}

void RewardAdsDisabledView::Describe(engine::Schema<RewardAdsDisabledView>& schema) {
    DescribeBase(schema, "rewardText");
}

void RewardTankRankUnlockView::Describe(engine::Schema<RewardTankRankUnlockView>& schema) {
    schema.Field("rankViewContainer", &RewardTankRankUnlockView::rankViewContainer)
        .Field("tankText", &RewardTankRankUnlockView::tankText)
        .Field("uiTankLoader", &RewardTankRankUnlockView::uiTankLoader)
        .Field("onShowSoundPlayer", &RewardTankRankUnlockView::onShowSoundPlayer);
}

void RewardTankRankUnlockView::Initialize(game::media::ISoundManager*) {
    if (tankText) {
        tankText->Object().SetActive(false);
    }
    if (uiTankLoader) {
        uiTankLoader->Object().SetActive(false);
    }
}

// SetRank has to come first, because the rank's config is looked up here; without it the lookup
// uses rank 0.
void RewardTankRankUnlockView::TrySetContentReward(const ContentReward& entry) {
    const auto* unlock = game::meta::AsKind<game::meta::TankUnlockItem>(ItemOf(entry));
    if (!unlock) {
        throw RewardPopupException("Unknown reward type passed: " + KindName(entry));
    }
    // Made visible only after the kind check, so a refused entry leaves the ship and its text
    // hidden.
    tankText->Object().SetActive(true);
    uiTankLoader->Object().SetActive(true);
    tankText->SetText(FormattedRewardString(entry));
    uiTankLoader->Initialize(
        game::services::CachedServices::Tanks()->GetUiSkinTemplateReference(unlock->TankSkinId()));

    const game::meta::RankConfig& config =
        game::services::CachedServices::ProgressionService()->GetRankConfig(rank);
    const game::meta::RankAssets& assets = *config.rankAssetsReference;
    // The label's template belongs to the rank's assets, so each rank can bring its own look. The
    // reference is overwritten, so an earlier label must have gone through OnHidden.
    rankView = game::services::ObjectCreator::CreateObject<widgets::RankView>(
        assets.rankLabelTemplate, rankViewContainer.Get(), game::services::PoolHolder::MainMenuPool());
    rankView->UpdateIcon(assets.icon);
    rankView->ChangeTextState(true);
    const auto localization = game::services::CachedServices::Localization();
    // Without a localization service the label shows the raw key instead of failing.
    rankView->UpdateText(localization ? localization->GetTextForKey(config.localizationNameKey)
                                      : config.localizationNameKey);
    // Done last, once the label has its icon and text, so the layout is measured from the final
    // content.
    if (auto* rect = rankViewContainer->GetComponent<engine::RectTransform>()) {
        rect->RebuildLayout();
    }
}

void RewardTankRankUnlockView::OnShow() {
    if (onShowSoundPlayer) {
        onShowSoundPlayer->PlaySound();
    }
}

// The label is returned only if one was made, while the loader is deinitialized on each call, even
// if no ship was ever shown.
void RewardTankRankUnlockView::OnHidden() {
    if (rankView) {
        game::services::ObjectCreator::DestroyObject(rankView->Object(),
                                                     game::services::PoolHolder::MainMenuPool());
    }
    rankView = {};
    if (uiTankLoader) {
        uiTankLoader->Deinitialize();
    }
}

}  // namespace gui::popups
