#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/schema_fwd.h"
#include "game/meta/rewards/content_items.h"

namespace game::meta {

// One line of the content database.
struct ItemById {
    std::string id;
    // Shared with every reward that lists it.
    std::shared_ptr<ContentItem> item;

    static void Describe(engine::Schema<ItemById>& schema);
};

// Every content item of the game, by id. Authored with the content.
class ContentDatabase {
public:
    static void Describe(engine::Schema<ContentDatabase>& schema);

    bool IsValid() const;
    // The first entry of the id. Throws ContentException.
    std::shared_ptr<IContentItem> Get(const std::string& id) const;
    // As Get, and throws ContentException for an item of another kind.
    template <class T>
    std::shared_ptr<T> GetContentItem(const std::string& id) const {
        auto item = std::dynamic_pointer_cast<T>(Get(id));
        if (!item) {
            throw ContentException("Content item type is invalid.");
        }
        return item;
    }
    // Every item in list order, gathered on the first call and kept.
    const std::vector<std::shared_ptr<IContentItem>>& AllItems() const;
    const std::vector<ItemById>& Entries() const { return itemsList; }

private:
    std::vector<ItemById> itemsList;
    // The lines' items, shared with them and with every reward that lists one.
    mutable std::optional<std::vector<std::shared_ptr<IContentItem>>> cachedItems;
};

}  // namespace game::meta
