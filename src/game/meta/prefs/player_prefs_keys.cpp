#include "game/meta/prefs/player_prefs_keys.h"

namespace game::meta {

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

}  // namespace game::meta
