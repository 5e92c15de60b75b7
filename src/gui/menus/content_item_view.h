#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace game::meta {
class IContentService;
class IContentItem;
}  // namespace game::meta

namespace gui::menus {

// What a view shows of one prize.
struct RewardItemData {
    // The count is drawn only for an item granted in a quantity.
    static RewardItemData Of(const game::meta::IContentItem& item, int count);

    std::string name;
    engine::Asset<engine::Sprite> icon;
    int count = 0;
    bool isCountable = false;
};

// A prize as a picture, its amount and its name: whatever of the three the template wires.
class ContentItemView final : public engine::Component {
public:
    static void Describe(engine::Schema<ContentItemView>& schema);

    // Throws std::invalid_argument for a count below 1.
    void SetData(const RewardItemData& data);
    // Throws the content service's exception for an unknown id.
    void Show(game::meta::IContentService& contentService, const std::string& contentItemId, int count);
    // The count is drawn only for an item granted in a quantity.
    void Show(const game::meta::IContentItem& item, int count);

private:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> nameText;
};

}  // namespace gui::menus
