#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/schema_fwd.h"
#include "game/meta/rewards/content_items.h"

namespace game::meta {

struct ItemById {
    std::string id;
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
    const std::vector<ItemById>& Entries() const { return itemsList; }

private:
    std::vector<ItemById> itemsList;
};

}  // namespace game::meta
