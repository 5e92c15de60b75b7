/*
 * Binds the tutorial records to their content names and finds entries in them by id. A battle step
 * that is not found gives null, because it may be left out, while a missing screen tutorial or
 * part throws UiTutorialException. The lookups hand out pointers and references into the vectors,
 * so these hold only while the record lives and its list is unchanged.
 */
#include "game/tutorials/tutorial_configs.h"

#include <algorithm>

#include "engine/scene/schema.h"

namespace game::tutorials {

// The strings are the names by which the schema knows the fields. A member can be renamed alone,
// but changing its string means changing the content as well.
void GameTutorialPartConfig::Describe(engine::Schema<GameTutorialPartConfig>& schema) {
    using T = GameTutorialPartConfig;
    schema.Field("stateId", &T::stateId)
        .Field("handAnimation", &T::handAnimation)
        .Field("handPositionCorrection", &T::handPositionCorrection)
        .Field("shouldShow", &T::shouldShow)
        .Field("shouldLock", &T::shouldLock)
        .Field("hintAnimationPopup", &T::hintAnimationPopup)
        .Field("hintLocalizationKey", &T::hintLocalizationKey)
        .Field("hiddenControls", &T::hiddenControls)
        .Field("selectedControl", &T::selectedControl);
}

void TutorialGameConfig::Describe(engine::Schema<TutorialGameConfig>& schema) {
    using T = TutorialGameConfig;
    schema.Field("battleIndex", &T::battleIndex)
        .Field("hideMenuButton", &T::hideMenuButton)
        .Field("damageOverridePercent", &T::damageOverridePercent)
        .Field("firstDamageOverridePercent", &T::firstDamageOverridePercent)
        .Field("minPlayerHealthPoints", &T::minPlayerHealthPoints)
        .Field("aimXAxisTolerance", &T::aimXAxisTolerance)
        .Field("aimYAxisTolerance", &T::aimYAxisTolerance)
        .Field("boxWeaponId", &T::boxWeaponId)
        .Field("boxWeaponLevel", &T::boxWeaponLevel)
        .Field("boxSpawnPositionOffset", &T::boxSpawnPositionOffset)
        .Field("aimVector", &T::aimVector)
        .Field("aimPositionCorrection", &T::aimPositionCorrection)
        .Field("delayBeforeWeaponActivate", &T::delayBeforeWeaponActivate)
        .Field("playerStartPositionOffset", &T::playerStartPositionOffset)
        .Field("enemyStartPositionOffset", &T::enemyStartPositionOffset)
        .Field("tutorialShotForceOverride", &T::tutorialShotForceOverride)
        .Field("tutorialFirstShotWeapon", &T::tutorialFirstShotWeapon)
        .Field("parts", &T::parts);
}

// Compares whole ids from the front of the list, so a second part with the same stateId is never
// found. Callers must test the result for null.
const GameTutorialPartConfig* TutorialGameConfig::FindPart(const std::string& stateId) const {
    const auto part = std::ranges::find(parts, stateId, &GameTutorialPartConfig::stateId);
    return part == parts.end() ? nullptr : &*part;
}

void TutorialGameConfigs::Describe(engine::Schema<TutorialGameConfigs>& schema) {
    using T = TutorialGameConfigs;
    schema.Field("tutorialGamesCount", &T::tutorialGamesCount)
        .Field("gamesCountWithoutResult", &T::gamesCountWithoutResult)
        .Field("continuousGamesCount", &T::continuousGamesCount)
        .Field("unskippableGamesCount", &T::unskippableGamesCount)
        .Field("configs", &T::configs);
}

void HandSettings::Describe(engine::Schema<HandSettings>& schema) {
    schema.Field("handAnimation", &HandSettings::handAnimation)
        .Field("position", &HandSettings::position)
        .Field("isFlippedHorizontally", &HandSettings::isFlippedHorizontally);
}

void TextSettings::Describe(engine::Schema<TextSettings>& schema) {
    schema.Field("localizationKey", &TextSettings::localizationKey)
        .Field("position", &TextSettings::position)
        .Field("width", &TextSettings::width);
}

void UiTutorialPartConfig::Describe(engine::Schema<UiTutorialPartConfig>& schema) {
    using T = UiTutorialPartConfig;
    // The hand and text settings are records of their own, with their fields bound in their own
    // Describe.
    schema.Field("id", &T::id)
        .Field("uiElementAlias", &T::uiElementAlias)
        .Field("shouldLock", &T::shouldLock)
        .Field("isImportant", &T::isImportant)
        .Field("isInstantiating", &T::isInstantiating)
        .Field("handSettings", &T::handSettings)
        .Field("textSettings", &T::textSettings);
}

void UiTutorialSequenceConfig::Describe(engine::Schema<UiTutorialSequenceConfig>& schema) {
    schema.Field("id", &UiTutorialSequenceConfig::id)
        .Field("isEnabledAfterBattle", &UiTutorialSequenceConfig::isEnabledAfterBattle)
        .Field("parts", &UiTutorialSequenceConfig::parts);
}

// A part is important by default, so content marks the optional ones. Parts a, b and c with b not
// important give a and c; a sequence without important parts gives an empty list.
std::vector<std::string> UiTutorialSequenceConfig::ImportantPartIds() const {
    std::vector<std::string> ids;
    for (const auto& part : parts) {
        if (part.isImportant) {
            ids.push_back(part.id);
        }
    }
    return ids;
}

// Of several parts with the same id the first is returned.
const UiTutorialPartConfig& UiTutorialSequenceConfig::GetPartById(const std::string& partId) const {
    const auto part = std::ranges::find(parts, partId, &UiTutorialPartConfig::id);
    // The end iterator must not be dereferenced, so an unknown id leaves here with its name in the
    // message.
    if (part == parts.end()) {
        throw UiTutorialException("Couldn't find part with id " + partId);
    }
    return *part;
}

void UiTutorialsStorage::Describe(engine::Schema<UiTutorialsStorage>& schema) {
    schema.Field("configs", &UiTutorialsStorage::configs);
}

// Searches in list order on each call and returns the stored sequence itself, not a copy.
const UiTutorialSequenceConfig& UiTutorialsStorage::Get(const std::string& sequenceId) const {
    const auto found = std::ranges::find(configs, sequenceId, &UiTutorialSequenceConfig::id);
    if (found == configs.end()) {
        throw UiTutorialException("Sequence id " + sequenceId + " is not present in ui tutorials storage");
    }
    return *found;
}

// Last means last in the list, whatever the isEnabledAfterBattle numbers say, so the order of the
// content matters.
const UiTutorialSequenceConfig& UiTutorialsStorage::LastConfig() const {
    // Calling back() on an empty vector is undefined, so this case has to be caught first.
    if (configs.empty()) {
        throw UiTutorialException("The ui tutorials storage holds no sequence");
    }
    return configs.back();
}

}  // namespace game::tutorials
