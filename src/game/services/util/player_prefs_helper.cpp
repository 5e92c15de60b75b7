/*
 * Joins the prefix, the root and an optional id into a key. The form with an id calls the other,
 * so the prefix is added just once.
 */
#include "game/services/util/player_prefs_helper.h"

namespace game::services {

std::string PlayerPrefsHelper::GetFinalKey(std::string_view keyRoot) {
    std::string key(Prefix);
    key += keyRoot;
    return key;
}

std::string PlayerPrefsHelper::GetFinalKey(std::string_view keyRoot, std::string_view id) {
    std::string root(keyRoot);
    root += '_';
    root += id;
    return GetFinalKey(root);
}

}  // namespace game::services
