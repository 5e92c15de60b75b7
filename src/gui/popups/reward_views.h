#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/meta/rewards/reward.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game::media {
class ISoundManager;
struct SoundConfig;
}  // namespace game::media

namespace game::services {
class FormattedTextField;
}

namespace game::media {
class SoundPlayer;
}

namespace gui::menus {
class HangarTankLoader;
}

namespace gui::widgets {
class RankView;
class WeaponCell;
}  // namespace gui::widgets

namespace gui::popups {

class CardTemplateHolder;
class IChestRewardItem;

// How a single-reward popup shows its one entry. The popup calls Initialize, SetRank when it has a rank,
// TrySetContentReward, then OnShow, and OnHidden when hidden, perhaps twice: every view's OnHidden is safe to
// repeat.
class RewardView : public engine::Component, public game::services::IUiHiddenable {
public:
    virtual void Initialize(game::media::ISoundManager* soundManager) = 0;
    virtual void SetRank(int /*rank*/) {}
    virtual void TrySetContentReward(const game::meta::ContentReward& entry) = 0;
    virtual void OnShow() {}
};

// A card from the popup's template holder: a ship's cards, a new ship, or a gun or relic unlocked, with the
// count below it for a countable entry. Throws RewardPopupException for other kinds.
class RewardCardView : public RewardView {
public:
    static void Describe(engine::Schema<RewardCardView>& schema);

    void Initialize(game::media::ISoundManager* soundManager) override;
    void TrySetContentReward(const game::meta::ContentReward& entry) override;
    void OnHidden() override;

protected:
    template <class View>
    static void DescribeBase(engine::Schema<View>& schema);
    // Null for a kind that has no card.
    const engine::Template<IChestRewardItem>* TemplateFor(const game::meta::ContentReward& entry) const;
    void CreateCard(const engine::Template<IChestRewardItem>& cardTemplate,
                    const game::meta::ContentReward& entry);

private:
    engine::Ref<game::services::FormattedTextField> bottomText;
    engine::Ref<CardTemplateHolder> cardTemplateHolder;
    engine::Ref<engine::SceneObject> contentContainer;
    engine::Ref<engine::SceneObject> countContainer;
    engine::Template<IChestRewardItem> artifactCardTemplate;  // Relics have no table of their own.
    engine::Ref<IChestRewardItem> rewardItem;
};

// The same card for ship cards and unlocks only; anything else leaves the content empty.
class RewardTankUnlockView final : public RewardCardView {
public:
    static void Describe(engine::Schema<RewardTankUnlockView>& schema);
    void TrySetContentReward(const game::meta::ContentReward& entry) override;
};

// A gun's cards: the gun in its cell, its name, and the kind of damage it deals. Anything else shows nothing.
class RewardWeaponCardView final : public RewardView {
public:
    static void Describe(engine::Schema<RewardWeaponCardView>& schema);

    void Initialize(game::media::ISoundManager* /*soundManager*/) override {}
    void TrySetContentReward(const game::meta::ContentReward& entry) override;
    void OnHidden() override;

private:
    engine::Ref<engine::Text> nameText;
    engine::Ref<game::services::FormattedTextField> typeText;  // Its format takes the damage type's name.
    engine::Ref<widgets::WeaponCell> weaponCell;
};

// An item in words alone: the name over the count for an entry with a count, and the reward's words over the
// name for one without. Throws RewardPopupException for a chest.
class RewardItemNameView final : public RewardView {
public:
    static void Describe(engine::Schema<RewardItemNameView>& schema);

    void Initialize(game::media::ISoundManager* /*soundManager*/) override { SetTextsVisible(false); }
    void TrySetContentReward(const game::meta::ContentReward& entry) override;
    void OnHidden() override { SetTextsVisible(false); }

private:
    void SetTextsVisible(bool visible) const;

    engine::Ref<engine::Text> topText;
    engine::Ref<engine::Text> bottomText;
};

// A currency sound, by the currency it is for.
struct RewardSound {
    static void Describe(engine::Schema<RewardSound>& schema);

    game::CurrencyType currencyType = game::CurrencyType::None;
    engine::Asset<game::media::SoundConfig> soundConfig;
};

// Coins or gems: the currency's name above, the amount below, its picture, and its sound when shown.
// Throws RewardPopupException for an entry without a count.
class RewardCurrencyView final : public RewardView {
public:
    static void Describe(engine::Schema<RewardCurrencyView>& schema);

    void Initialize(game::media::ISoundManager* soundManager) override;
    void TrySetContentReward(const game::meta::ContentReward& entry) override;
    void OnShow() override;
    void OnHidden() override;

private:
    void SetContentsVisible(bool visible) const;

    engine::Ref<engine::Text> topText;
    engine::Ref<engine::Text> bottomText;
    engine::Ref<engine::Image> contentIcon;
    std::vector<RewardSound> currencyRewardsSound;
    game::services::AssetLink iconAssetLink;
    game::media::ISoundManager* soundManager = nullptr;     // A service, or null.
    const game::meta::IContentItem* contentItem = nullptr;  // A content database record.
};

// An item's picture and one line about it: an experience book's amount (which must be countable), or the
// notice that ads are gone.
class RewardIconTextView : public RewardView {
public:
    void Initialize(game::media::ISoundManager* soundManager) override;
    void OnHidden() override;

protected:
    template <class View>
    static void DescribeBase(engine::Schema<View>& schema, const char* textField);
    void Show(const game::meta::ContentReward& entry);
    void SetContentsVisible(bool visible) const;

private:
    engine::Ref<engine::Image> contentIcon;
    engine::Ref<engine::Text> text;
    game::services::AssetLink iconAssetLink;
};

// An experience book and its amount.
class RewardExperienceBookView final : public RewardIconTextView {
public:
    static void Describe(engine::Schema<RewardExperienceBookView>& schema);
    // Throws RewardPopupException for an entry without a count.
    void TrySetContentReward(const game::meta::ContentReward& entry) override;
};

// The notice that ads are gone.
class RewardAdsDisabledView final : public RewardIconTextView {
public:
    static void Describe(engine::Schema<RewardAdsDisabledView>& schema);
    void TrySetContentReward(const game::meta::ContentReward& entry) override { Show(entry); }
};

// A ship unlocked at a rank: the ship itself in its showcase, the reward's words and the rank's label.
// Throws RewardPopupException for anything but a ship unlock.
class RewardTankRankUnlockView final : public RewardView {
public:
    static void Describe(engine::Schema<RewardTankRankUnlockView>& schema);

    void Initialize(game::media::ISoundManager* soundManager) override;
    void SetRank(int value) override { rank = value; }
    void TrySetContentReward(const game::meta::ContentReward& entry) override;
    void OnShow() override;
    void OnHidden() override;

private:
    engine::Ref<engine::SceneObject> rankViewContainer;
    engine::Ref<engine::Text> tankText;
    engine::Ref<menus::HangarTankLoader> uiTankLoader;
    engine::Ref<game::media::SoundPlayer> onShowSoundPlayer;
    engine::Ref<widgets::RankView> rankView;
    int rank = 0;
};

}  // namespace gui::popups
