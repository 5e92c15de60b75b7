/*
 * Picks a card template for a reward item and fills the cards that show rewards. The holder turns
 * its described lists into lookup tables, which must be built before a template is asked for. A
 * card goes through three steps: Initialize takes the texts and the asset link or skin id from the
 * entry, LoadContent fetches the picture, and UnloadContent lets it go. Since a card may come back
 * from a pool for another entry, the unload belongs before the next Initialize, which overwrites
 * the link or id.
 */
#include "gui/popups/reward_cards.h"

#include "engine/core/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/reward.h"
#include "game/services/cached_services.h"
#include "game/services/ui/formatted_text_field.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/hangar.h"

namespace gui::popups {
namespace {

using game::meta::ContentReward;
using game::meta::FormattedRewardString;
using game::meta::ItemOf;
using game::meta::KindName;

// Starts from an empty table, so it can be run again. Emplace refuses a key that is already
// present, which turns a duplicate row into an exception instead of a row that is quietly ignored;
// the rows before the duplicate stay in the table.
template <class Key>
void BuildTable(std::map<Key, engine::Template<IChestRewardItem>>& table, const auto& rows, auto keyOf) {
    table.clear();
    for (const auto& row : rows) {
        if (!table.emplace(keyOf(row), row.cardTemplate).second) {
            throw std::invalid_argument("A card template is listed twice for " +
                                        engine::EnumName(keyOf(row)));
        }
    }
}

// The result refers into the table and holds until the table is rebuilt. A key without a row
// throws with its name, so a gap in the configured lists shows up at the first lookup.
template <class Key>
const engine::Template<IChestRewardItem>& ThrowIfKeyNotFound(
    const std::map<Key, engine::Template<IChestRewardItem>>& table, Key key) {
    const auto found = table.find(key);
    if (found == table.end()) {
        throw ChestPopupException("Current dictionary does not contain key " + engine::EnumName(key));
    }
    return found->second;
}

// Labels are optional in a card's layout; an unset one is skipped.
void SetTextIf(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// Shows a countable entry's count in its label and returns it; any other entry counts as one card. A card
// back from the pool may have hidden its count for an earlier entry, so the count is shown or hidden afresh.
int ShowCardCount(const ContentReward& entry,
                  const engine::Ref<game::services::FormattedTextField>& amountText,
                  const engine::Ref<engine::SceneObject>& countContainer) {
    const auto* countable = std::get_if<game::meta::CountableContentReward>(&entry);
    // A countable entry of 25 shows and returns 25; an entry of another alternative returns 1 with
    // the count container hidden.
    const int count = countable ? countable->count : 1;
    if (countable && amountText) {
        amountText->SetTextParameters(count);
    }
    helpers::SetActiveIfPresent(countContainer, countable != nullptr);
    return count;
}

// The loaded sprite in the card's image, or the loading indicator while there is none.
void ShowIcon(const engine::Ref<engine::Image>& icon,
              const engine::Ref<engine::SceneObject>& loadingIndicator,
              const engine::Asset<engine::Sprite>& sprite) {
    if (icon) {
        // Set even when empty, so that a reused card lets go of its earlier picture; the image
        // object is then hidden as well.
        icon->SetSprite(sprite);
        icon->Object().SetActive(static_cast<bool>(sprite));
    }
    // The opposite of the test for the image, so picture and indicator are never both switched on.
    helpers::SetActiveIfPresent(loadingIndicator, !sprite);
}

}  // namespace

void WeaponCardTemplate::Describe(engine::Schema<WeaponCardTemplate>& schema) {
    schema.Field("weaponRarity", &WeaponCardTemplate::weaponRarity)
        .Field("template", &WeaponCardTemplate::cardTemplate);
}

void TankCardTemplate::Describe(engine::Schema<TankCardTemplate>& schema) {
    schema.Field("tankRarity", &TankCardTemplate::tankRarity)
        .Field("template", &TankCardTemplate::cardTemplate);
}

void CurrencyTemplate::Describe(engine::Schema<CurrencyTemplate>& schema) {
    schema.Field("currencyType", &CurrencyTemplate::currencyType)
        .Field("template", &CurrencyTemplate::cardTemplate);
}

void CardTemplateHolder::Describe(engine::Schema<CardTemplateHolder>& schema) {
    schema.Field("weaponCardTemplates", &CardTemplateHolder::weaponCardTemplates)
        .Field("tankRarityCardTemplates", &CardTemplateHolder::tankRarityCardTemplates)
        .Field("tankRarityUnlockCardTemplates", &CardTemplateHolder::tankRarityUnlockCardTemplates)
        .Field("currencyTemplates", &CardTemplateHolder::currencyTemplates)
        .Field("boosterCardTemplate", &CardTemplateHolder::boosterCardTemplate)
        .Field("infiniteChargesCardTemplate", &CardTemplateHolder::infiniteChargesCardTemplate);
}

// Has to run before the lookups: until then the tables are empty and each getter throws. The
// tables are filled one after another, so a duplicate in one list throws before the later tables
// are built.
void CardTemplateHolder::Initialize() {
    BuildTable(weaponTable, weaponCardTemplates,
               [](const WeaponCardTemplate& row) { return row.weaponRarity; });
    BuildTable(tankTable, tankRarityCardTemplates,
               [](const TankCardTemplate& row) { return row.tankRarity; });
    BuildTable(tankUnlockTable, tankRarityUnlockCardTemplates,
               [](const TankCardTemplate& row) { return row.tankRarity; });
    BuildTable(currencyTable, currencyTemplates,
               [](const CurrencyTemplate& row) { return row.currencyType; });
}

const engine::Template<IChestRewardItem>& CardTemplateHolder::GetWeaponCardTemplate(
    game::WeaponRarity rarity) const {
    return ThrowIfKeyNotFound(weaponTable, rarity);
}

const engine::Template<IChestRewardItem>& CardTemplateHolder::GetTankCardTemplate(
    game::TankRarity rarity) const {
    return ThrowIfKeyNotFound(tankTable, rarity);
}

const engine::Template<IChestRewardItem>& CardTemplateHolder::GetTankUnlockCardTemplate(
    game::TankRarity rarity) const {
    return ThrowIfKeyNotFound(tankUnlockTable, rarity);
}

const engine::Template<IChestRewardItem>& CardTemplateHolder::GetCurrencyTemplate(
    game::CurrencyType type) const {
    return ThrowIfKeyNotFound(currencyTable, type);
}

// Null means that the item's kind has no table here, while a listed kind whose rarity or currency
// has no row throws, so a caller has two different outcomes to handle. The pointer leads into a
// table and is good until the next Initialize.
const engine::Template<IChestRewardItem>* CardTemplateHolder::TemplateFor(
    const game::meta::IContentItem& item) const {
    using namespace game::meta;
    using Found = const engine::Template<IChestRewardItem>*;
    // A lambda that names the exact pointer type wins over the generic one, which takes the kinds
    // left over. A new kind that merely derives from a listed one would also land in the generic
    // lambda and give null, so it needs its own line. Visit requires one return type from all
    // branches, hence the spelled-out Found.
    return std::visit(
        Overloaded{
            [&](const CurrencyItem* currency) -> Found {
                return &GetCurrencyTemplate(currency->GetCurrencyType());
            },
            [&](const TankCardItem* cards) -> Found { return &GetTankCardTemplate(cards->Rarity()); },
            [&](const TankUnlockItem* unlock) -> Found {
                // Ships have separate tables for cards and for unlocks, so the same rarity can
                // lead to two different templates.
                return &GetTankUnlockCardTemplate(unlock->Rarity());
            },
            [&](const WeaponCardItem* cards) -> Found {
                return &GetWeaponCardTemplate(cards->GetWeaponRarity());
            },
            [&](const IWeaponUnlockItem* weapon) -> Found {
                // Weapon unlocks share the table of weapon cards: for one rarity both get the same
                // template.
                return &GetWeaponCardTemplate(weapon->GetWeaponRarity());
            },
            [](const auto*) -> Found { return nullptr; },
        },
        item.Kind());
}

// Takes the derived card's schema, so the shared fields are registered there under the same names
// for each card that calls it; a card adds its own fields afterwards.
template <class Card>
void BaseRewardCard::DescribeBase(engine::Schema<Card>& schema) {
    using Self = BaseRewardCard;
    schema.Field("icon", &Self::icon)
        .Field("iconLoadingIndicator", &Self::iconLoadingIndicator)
        .Field("amountFormattedText", &Self::amountFormattedText)
        .Field("countContainer", &Self::countContainer);
}

// Takes only the link here; the asset behind it is read later, in LoadContent. The count is kept
// because the entry itself is not.
void BaseRewardCard::Initialize(const ContentReward& entry) {
    assetLink = ItemOf(entry).IconAssetLink();
    cardCount = ShowCardCount(entry, amountFormattedText, countContainer);
}

// Load is supplied by the concrete card and fills the sprite from its own type of asset. The
// refresh has to come second, since it shows whatever the sprite then holds.
void BaseRewardCard::LoadContent() {
    Load();
    RefreshIcon();
}

void BaseRewardCard::RefreshIcon() {
    ShowIcon(icon, iconLoadingIndicator, sprite);
}

// Resetting the link after the disposal means that a second call finds nothing to dispose. The
// sprite is dropped too, so that a refresh before the next load shows the indicator and not the
// earlier picture; the image itself is not redrawn here.
void BaseRewardCard::UnloadContent() {
    if (assetLink) {
        assetLink.Dispose();
        assetLink = {};
    }
    sprite = {};
}

void CurrencyRewardCard::Describe(engine::Schema<CurrencyRewardCard>& schema) {
    DescribeBase(schema);
    schema.Field("titleLabel", &CurrencyRewardCard::titleLabel);
}

void CurrencyRewardCard::Initialize(const ContentReward& entry) {
    // Checked before anything is stored, so a wrong entry throws and leaves the card as it was.
    // Load depends on this check, because it reads the link as currency assets.
    if (!game::meta::AsKind<game::meta::CurrencyItem>(ItemOf(entry))) {
        throw game::meta::ContentException("Invalid content item: " + KindName(entry));
    }
    BaseRewardCard::Initialize(entry);
    SetTextIf(titleLabel, FormattedRewardString(entry));
}

void CurrencyRewardCard::Load() {
    // Without a link the sprite becomes empty, and the refresh after it leaves the loading
    // indicator on.
    sprite =
        assetLink ? assetLink.GetAsset<game::meta::CurrencyAssets>()->icon : engine::Asset<engine::Sprite>{};
}

void CurrencyGroupRewardCard::Describe(engine::Schema<CurrencyGroupRewardCard>& schema) {
    DescribeBase(schema);
}

// Accepts the same kind as CurrencyRewardCard but writes no title; the count comes from the base.
void CurrencyGroupRewardCard::Initialize(const ContentReward& entry) {
    if (!game::meta::AsKind<game::meta::CurrencyItem>(ItemOf(entry))) {
        throw game::meta::ContentException("Invalid content item: " + KindName(entry));
    }
    BaseRewardCard::Initialize(entry);
}

void CurrencyGroupRewardCard::Load() {
    sprite =
        assetLink ? assetLink.GetAsset<game::meta::CurrencyAssets>()->icon : engine::Asset<engine::Sprite>{};
}

template <class Item, class Assets>
void DefaultRewardCard<Item, Assets>::Describe(engine::Schema<DefaultRewardCard>& schema) {
    DescribeBase(schema);
    schema.Field("nameLabel", &DefaultRewardCard::nameLabel);
}

// Item is the kind accepted and Assets is the type that Load reads from its link, so the two
// arguments must describe the same content. An entry of another kind throws before the card
// changes.
template <class Item, class Assets>
void DefaultRewardCard<Item, Assets>::Initialize(const ContentReward& entry) {
    if (!game::meta::AsKind<Item>(ItemOf(entry))) {
        throw game::meta::ContentException("Invalid content item: " + KindName(entry));
    }
    BaseRewardCard::Initialize(entry);
    SetTextIf(nameLabel, FormattedRewardString(entry));
}

template <class Item, class Assets>
void DefaultRewardCard<Item, Assets>::Load() {
    sprite = assetLink ? assetLink.template GetAsset<Assets>()->icon : engine::Asset<engine::Sprite>{};
}

// The member bodies are defined in this source file, so a card for another pair of item and assets
// needs its own instantiation here, or its users will not link.
template class DefaultRewardCard<game::meta::ExperienceBookItem, game::meta::ExperienceBookAssets>;
template class DefaultRewardCard<game::meta::LockAdsItem, game::meta::LockAdsAssets>;

void WeaponRewardCard::Describe(engine::Schema<WeaponRewardCard>& schema) {
    DescribeBase(schema);
    schema.Field("weaponNameText", &WeaponRewardCard::weaponNameText)
        .Field("weaponLevelText", &WeaponRewardCard::weaponLevelText);
}

// Serves both weapon cards and weapon unlocks without refusing other kinds; the level is written
// for an unlock alone.
void WeaponRewardCard::Initialize(const ContentReward& entry) {
    BaseRewardCard::Initialize(entry);
    SetTextIf(weaponNameText, ItemOf(entry).Name());
    const auto* unlock = game::meta::AsKind<game::meta::IWeaponUnlockItem>(ItemOf(entry));
    // Remembered for Load, which is not given the entry and has to know which asset type the link
    // leads to.
    isWeaponUnlock = unlock != nullptr;
    if (unlock) {
        SetTextIf(weaponLevelText, std::to_string(unlock->WeaponLevel()));
    }
}

// An unlock names a gun's own picture; a card item has a plain item picture.
void WeaponRewardCard::Load() {
    if (!assetLink) {
        sprite = {};
    } else if (isWeaponUnlock) {
        sprite = assetLink.GetAsset<game::content::WeaponGuiAssets>()->weaponIcon;
    } else {
        sprite = assetLink.GetAsset<game::meta::ContentItemAssets>()->icon;
    }
}

void ShipRewardCard::Describe(engine::Schema<ShipRewardCard>& schema) {
    DescribeBase(schema);
    schema.Field("currentCardsLabel", &ShipRewardCard::currentCardsLabel)
        .Field("targetCardsLabel", &ShipRewardCard::targetCardsLabel)
        .Field("cardsProgress", &ShipRewardCard::cardsProgress)
        .Field("nameText", &ShipRewardCard::nameText);
}

// The base has to run first: it works out the card count that is added to the progress below.
void ShipRewardCard::Initialize(const ContentReward& entry) {
    BaseRewardCard::Initialize(entry);
    const auto* cards = game::meta::AsKind<game::meta::TankCardItem>(ItemOf(entry));
    // A ship that cards can no longer unlock (the player owns it) would read "5/0" or "15/10"; a pooled card
    // shows or hides the progress afresh for each entry.
    const bool unlocking = cards && cards->IsAvailable();
    if (unlocking) {
        // The label counts this entry's cards on top of the current ones: with 5 current, 10 in
        // the entry and 20 needed, the labels read 15 and 20.
        SetTextIf(currentCardsLabel, std::to_string(cards->CurrentCardsCount() + CardCount()));
        SetTextIf(targetCardsLabel, std::to_string(cards->CardsCountToUnlock()));
    }
    helpers::SetActiveIfPresent(cardsProgress, unlocking);
    SetTextIf(nameText, FormattedRewardString(entry));
    // Runs before any load, so a card whose sprite was cleared by UnloadContent shows the loading
    // indicator straight away.
    RefreshIcon();
}

void ShipRewardCard::Load() {
    sprite = assetLink ? assetLink.GetAsset<game::vehicles::TankCardAssets>()->tankIcon
                       : engine::Asset<engine::Sprite>{};
}

void ArtifactRewardCard::Describe(engine::Schema<ArtifactRewardCard>& schema) {
    DescribeBase(schema);
    schema.Field("nameLabel", &ArtifactRewardCard::nameLabel);
}

void ArtifactRewardCard::Initialize(const ContentReward& entry) {
    BaseRewardCard::Initialize(entry);
    // Another kind is not refused as in DefaultRewardCard; it merely gets no name written here.
    if (game::meta::AsKind<game::meta::ArtifactUnlockItem>(ItemOf(entry))) {
        SetTextIf(nameLabel, FormattedRewardString(entry));
    }
}

void ArtifactRewardCard::Load() {
    sprite = assetLink ? assetLink.GetAsset<game::content::ArtifactGuiAssets>()->icon
                       : engine::Asset<engine::Sprite>{};
}

// Separate from the base of the same name in BaseRewardCard: these cards show a tank through a
// loader and so register no icon image.
template <class Card>
void TankUnlockRewardCard::DescribeBase(engine::Schema<Card>& schema) {
    using Self = TankUnlockRewardCard;
    schema.Field("tankUnlockTerm", &Self::tankUnlockTerm)
        .Field("uiTankLoader", &Self::uiTankLoader)
        .Field("iconLoadingIndicator", &Self::iconLoadingIndicator)
        .Field("nameText", &Self::nameText);
}

void TankUnlockRewardCard::Describe(engine::Schema<TankUnlockRewardCard>& schema) {
    DescribeBase(schema);
}

// The id is cleared first, so an entry that is not a tank ends with an empty one. LoadContent then
// skips the loader and Refresh shows the indicator.
void TankUnlockRewardCard::Initialize(const ContentReward& entry) {
    tankSkinId.clear();
    if (const auto* tank = game::meta::AsKind<game::meta::TankContentItem>(ItemOf(entry))) {
        tankSkinId = tank->TankSkinId();
    }
    SetTextIf(nameText, ItemOf(entry).Name());
    Refresh();
}

void TankUnlockRewardCard::Refresh() {
    if (nameText) {
        if (auto* rect = nameText->Object().GetComponent<engine::RectTransform>()) {
            // The name may have just changed its length, so its rectangle is laid out again.
            rect->RebuildLayout();
        }
    }
    // Follows the skin id, not the loader's progress: once an id is known the indicator is off,
    // even before LoadContent runs.
    helpers::SetActiveIfPresent(iconLoadingIndicator, tankSkinId.empty());
}

void TankUnlockRewardCard::LoadContent() {
    if (uiTankLoader && !tankSkinId.empty()) {
        // The loader gets a template reference for the skin from the tanks service, so there is no
        // sprite or asset link to keep; UnloadContent undoes this through the loader.
        uiTankLoader->Initialize(
            game::services::CachedServices::Tanks()->GetUiSkinTemplateReference(tankSkinId));
    }
    Refresh();
}

void TankUnlockRewardCard::UnloadContent() {
    // Also reached when LoadContent skipped the loader for an empty id, so Deinitialize has to
    // cope with a loader that was not initialized.
    if (uiTankLoader) {
        uiTankLoader->Deinitialize();
    }
}

void TankRewardCard::Describe(engine::Schema<TankRewardCard>& schema) {
    DescribeBase(schema);
    schema.Field("amountFormattedText", &TankRewardCard::amountFormattedText)
        .Field("countContainer", &TankRewardCard::countContainer);
}

// The tank part comes from the base, which keeps no count, so the count is shown and stored here
// with the helper that BaseRewardCard uses too.
void TankRewardCard::Initialize(const ContentReward& entry) {
    TankUnlockRewardCard::Initialize(entry);
    cardCount = ShowCardCount(entry, amountFormattedText, countContainer);
}

// Shows a flat icon in place of a loaded tank, and registers its fields itself without a shared
// DescribeBase.
void ShipUnlockRewardCard::Describe(engine::Schema<ShipUnlockRewardCard>& schema) {
    schema.Field("tankUnlockTerm", &ShipUnlockRewardCard::tankUnlockTerm)
        .Field("icon", &ShipUnlockRewardCard::icon)
        .Field("iconLoadingIndicator", &ShipUnlockRewardCard::iconLoadingIndicator)
        .Field("nameText", &ShipUnlockRewardCard::nameText);
}

void ShipUnlockRewardCard::Initialize(const ContentReward& entry) {
    assetLink = ItemOf(entry).IconAssetLink();
    SetTextIf(nameText, ItemOf(entry).Name());
    // The sprite is not loaded yet, so after an unload this shows the indicator until LoadContent
    // refreshes again.
    Refresh();
}

void ShipUnlockRewardCard::Refresh() {
    ShowIcon(icon, iconLoadingIndicator, sprite);
}

// Reads the same card assets as ShipRewardCard; with no link the sprite stays empty and the
// indicator remains.
void ShipUnlockRewardCard::LoadContent() {
    sprite = assetLink ? assetLink.GetAsset<game::vehicles::TankCardAssets>()->tankIcon
                       : engine::Asset<engine::Sprite>{};
    Refresh();
}

// Both handles end up empty whether or not there was a link, which leaves the card ready for the
// next Initialize.
void ShipUnlockRewardCard::UnloadContent() {
    if (assetLink) {
        assetLink.Dispose();
    }
    assetLink = {};
    sprite = {};
}

}  // namespace gui::popups
