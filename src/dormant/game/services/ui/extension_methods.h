#pragma once

#include <optional>
#include <vector>

#include "dormant/framework/assets/asset_link.h"
#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/render/sprite.h"

// Operations of the interface kit over the kit's asset links and over lists, which nothing in the game calls
// yet.
namespace game::services::ExtensionMethods {

template <class T>
bool IsValid(const framework::AssetLink<T>& link) {
    return !link.AssetGUID().empty();
}

// The linked sprite, loaded now; nothing when it cannot be loaded. Pictures are loaded only as sprites here,
// each with its own texture inside, so there is no bare texture to wrap.
inline engine::Asset<engine::Sprite> GetSprite(framework::AssetLink<engine::Sprite>& link) {
    return link.GetAsset();
}

inline void GetSpriteAsync(framework::AssetLink<engine::Sprite>& link,
                           engine::Action<engine::Asset<engine::Sprite>> callback) {
    link.GetAssetAsync(std::move(callback));
}

// A copy one longer, with the item last; nothing for no list.
template <class T>
std::optional<std::vector<T>> Add(const std::optional<std::vector<T>>& array, T item) {
    if (!array) {
        return std::nullopt;
    }
    std::vector<T> longer = *array;
    longer.push_back(std::move(item));
    return longer;
}

// `comparison` answers below, at or above 0, as three-way comparisons do.
template <class T, class Comparison>
bool IsSorted(const std::vector<T>& list, Comparison comparison) {
    for (std::size_t index = 1; index < list.size(); ++index) {
        if (comparison(list[index - 1], list[index]) > 0) {
            return false;
        }
    }
    return true;
}

}  // namespace game::services::ExtensionMethods
