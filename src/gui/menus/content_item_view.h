#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game::meta {
class IContentService;
class IContentItem;
}  // namespace game::meta

namespace gui::menus {

// A prize as a picture, its amount and its name: whatever of the three the template wires.
class ContentItemView final : public engine::Component {
public:
    static void Describe(engine::Schema<ContentItemView>& schema);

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
