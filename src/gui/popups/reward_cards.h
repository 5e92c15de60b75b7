#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/meta/rewards/reward.h"
#include "game/services/asset_link.h"

namespace engine {
class Image;
class SceneObject;
struct Sprite;
class Text;
}  // namespace engine

namespace game::meta {
struct ExperienceBookAssets;
struct LockAdsAssets;
class ExperienceBookItem;
class LockAdsItem;
}  // namespace game::meta

namespace game::services {
class FormattedTextField;
}

namespace gui::menus {
class HangarTankLoader;
}

namespace gui::popups {

// clang-format off
// A chest or reward popup met a reward it has no card for.
struct ChestPopupException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// A reward entry as a card: made from a template through the menu pool, given its entry, then asked to load
// what it shows. Before it goes back to the pool it is asked to release it.
class IChestRewardItem : public engine::Component {
public:
    virtual void Initialize(const game::meta::ContentReward& entry) = 0;
    virtual void LoadContent() = 0;
    virtual void UnloadContent() = 0;
};

// The card for one weapon rarity, a row of the card template holder's tables.
struct WeaponCardTemplate {
    static void Describe(engine::Schema<WeaponCardTemplate>& schema);
    game::WeaponRarity weaponRarity = game::WeaponRarity::None;
    engine::Template<IChestRewardItem> cardTemplate;
};

// The card for one ship rarity.
struct TankCardTemplate {
    static void Describe(engine::Schema<TankCardTemplate>& schema);
    game::TankRarity tankRarity = game::TankRarity::None;
    engine::Template<IChestRewardItem> cardTemplate;
};

// The card for one currency.
struct CurrencyTemplate {
    static void Describe(engine::Schema<CurrencyTemplate>& schema);
    game::CurrencyType currencyType = game::CurrencyType::None;
    engine::Template<IChestRewardItem> cardTemplate;
};

// Which card template an entry gets, by weapon rarity, ship rarity or currency. Its owner calls Initialize
// once before the first lookup; a key missing from a table throws ChestPopupException.
class CardTemplateHolder final : public engine::Component {
public:
    static void Describe(engine::Schema<CardTemplateHolder>& schema);

    // Throws std::invalid_argument for a key listed twice.
    void Initialize();
    const engine::Template<IChestRewardItem>& GetWeaponCardTemplate(game::WeaponRarity rarity) const;
    const engine::Template<IChestRewardItem>& GetTankCardTemplate(game::TankRarity rarity) const;
    const engine::Template<IChestRewardItem>& GetTankUnlockCardTemplate(game::TankRarity rarity) const;
    const engine::Template<IChestRewardItem>& GetCurrencyTemplate(game::CurrencyType type) const;
    // The card of a currency, of a ship's cards or unlock, or of a gun's cards or unlock; null for the rest.
    const engine::Template<IChestRewardItem>* TemplateFor(const game::meta::IContentItem& item) const;
    const engine::Template<IChestRewardItem>& BoosterCardTemplate() const { return boosterCardTemplate; }
    const engine::Template<IChestRewardItem>& InfiniteChargesCardTemplate() const {
        return infiniteChargesCardTemplate;
    }

private:
    std::vector<WeaponCardTemplate> weaponCardTemplates;
    std::vector<TankCardTemplate> tankRarityCardTemplates;
    std::vector<TankCardTemplate> tankRarityUnlockCardTemplates;
    std::vector<CurrencyTemplate> currencyTemplates;
    engine::Template<IChestRewardItem> boosterCardTemplate;
    engine::Template<IChestRewardItem> infiniteChargesCardTemplate;
    std::map<game::WeaponRarity, engine::Template<IChestRewardItem>> weaponTable;
    std::map<game::TankRarity, engine::Template<IChestRewardItem>> tankTable;
    std::map<game::TankRarity, engine::Template<IChestRewardItem>> tankUnlockTable;
    std::map<game::CurrencyType, engine::Template<IChestRewardItem>> currencyTable;
};

// An icon, a loading indicator while there is none, and for a countable entry the count in its label's own
// format. A pooled card shows or hides the count afresh for each entry.
class BaseRewardCard : public IChestRewardItem {
public:
    void Initialize(const game::meta::ContentReward& entry) override;
    void LoadContent() override;
    void UnloadContent() override;
    int CardCount() const { return cardCount; }

protected:
    template <class Card>
    static void DescribeBase(engine::Schema<Card>& schema);
    // Sets `sprite` from `assetLink` (an empty sprite when there is no link).
    virtual void Load() = 0;
    void RefreshIcon();

    game::services::AssetLink assetLink;
    engine::Asset<engine::Sprite> sprite;  // Empty until loaded, and again once unloaded.

private:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::SceneObject> iconLoadingIndicator;
    engine::Ref<game::services::FormattedTextField> amountFormattedText;
    engine::Ref<engine::SceneObject> countContainer;
    int cardCount = 1;
};

// Coins or gems: the entry's reward text as the title.
class CurrencyRewardCard final : public BaseRewardCard {
public:
    static void Describe(engine::Schema<CurrencyRewardCard>& schema);
    // Throws ContentException for an item that is no currency.
    void Initialize(const game::meta::ContentReward& entry) override;

protected:
    void Load() override;

private:
    engine::Ref<engine::Text> titleLabel;
};

// Coins or gems in a group of cards: the picture and the amount, without a title.
class CurrencyGroupRewardCard final : public BaseRewardCard {
public:
    static void Describe(engine::Schema<CurrencyGroupRewardCard>& schema);
    // Throws ContentException for an item that is no currency.
    void Initialize(const game::meta::ContentReward& entry) override;

protected:
    void Load() override;
};

// Any item of one kind whose icon lies in a small record with an `icon`: the entry's reward text as its name.
// Logbooks and the end of ads have one each; no popup's tables hold them.
template <class Item, class Assets>
class DefaultRewardCard final : public BaseRewardCard {
public:
    static void Describe(engine::Schema<DefaultRewardCard>& schema);
    // Throws ContentException for an item of another kind.
    void Initialize(const game::meta::ContentReward& entry) override;

protected:
    void Load() override;

private:
    engine::Ref<engine::Text> nameLabel;
};

using ExperienceBookRewardCard =
    DefaultRewardCard<game::meta::ExperienceBookItem, game::meta::ExperienceBookAssets>;
using LockAdsRewardCard = DefaultRewardCard<game::meta::LockAdsItem, game::meta::LockAdsAssets>;

// A gun: its name, and its level when it is an unlock.
class WeaponRewardCard final : public BaseRewardCard {
public:
    static void Describe(engine::Schema<WeaponRewardCard>& schema);
    void Initialize(const game::meta::ContentReward& entry) override;

protected:
    void Load() override;

private:
    engine::Ref<engine::Text> weaponNameText;
    engine::Ref<engine::Text> weaponLevelText;
    bool isWeaponUnlock = false;
};

// A ship's cards: how many the player will own of how many unlock it. For a ship already owned the cards
// unlock nothing, so the card leaves that progress out.
class ShipRewardCard final : public BaseRewardCard {
public:
    static void Describe(engine::Schema<ShipRewardCard>& schema);
    void Initialize(const game::meta::ContentReward& entry) override;

protected:
    void Load() override;

private:
    engine::Ref<engine::Text> currentCardsLabel;
    engine::Ref<engine::Text> targetCardsLabel;
    engine::Ref<engine::SceneObject> cardsProgress;  // Optional: holds both counts.
    engine::Ref<engine::Text> nameText;
};

// A relic unlock: its name.
class ArtifactRewardCard final : public BaseRewardCard {
public:
    static void Describe(engine::Schema<ArtifactRewardCard>& schema);
    void Initialize(const game::meta::ContentReward& entry) override;

protected:
    void Load() override;

private:
    engine::Ref<engine::Text> nameLabel;
};

// An unlocked ship shown as itself, loaded into the card's showcase.
class TankUnlockRewardCard : public IChestRewardItem {
public:
    static void Describe(engine::Schema<TankUnlockRewardCard>& schema);

    void Initialize(const game::meta::ContentReward& entry) override;
    void LoadContent() override;
    void UnloadContent() override;
    const std::string& TitleTerm() const { return tankUnlockTerm; }

protected:
    template <class Card>
    static void DescribeBase(engine::Schema<Card>& schema);
    void Refresh();

private:
    std::string tankUnlockTerm;
    engine::Ref<menus::HangarTankLoader> uiTankLoader;
    engine::Ref<engine::SceneObject> iconLoadingIndicator;
    engine::Ref<engine::Text> nameText;
    std::string tankSkinId;
};

// The same showcase with a count.
class TankRewardCard final : public TankUnlockRewardCard {
public:
    static void Describe(engine::Schema<TankRewardCard>& schema);
    void Initialize(const game::meta::ContentReward& entry) override;
    int CardCount() const { return cardCount; }

private:
    engine::Ref<game::services::FormattedTextField> amountFormattedText;
    engine::Ref<engine::SceneObject> countContainer;
    int cardCount = 1;
};

// An unlocked ship as its card picture.
class ShipUnlockRewardCard final : public IChestRewardItem {
public:
    static void Describe(engine::Schema<ShipUnlockRewardCard>& schema);

    void Initialize(const game::meta::ContentReward& entry) override;
    void LoadContent() override;
    void UnloadContent() override;
    const std::string& TitleTerm() const { return tankUnlockTerm; }

private:
    void Refresh();

    std::string tankUnlockTerm;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::SceneObject> iconLoadingIndicator;
    engine::Ref<engine::Text> nameText;
    engine::Asset<engine::Sprite> sprite;
    game::services::AssetLink assetLink;
};

}  // namespace gui::popups
