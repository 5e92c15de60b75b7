/*
 * Supplies what settings documents share: the amount limits, the wording of missing-member errors,
 * the id check of keyed records and a log label. A record must be given its key through SetId
 * before Id is read, since an empty id throws.
 */
#include "game/content/settings/settings_container.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "framework/type_id.h"
#include "framework/util/text_extensions.h"

namespace game::content {

const engine::Limits AmountLimits{.min = 0, .max = 1'000'000};

std::string ParameterNotSetMessage(std::string_view id, std::string_view member) {
    return fmt::format("Parameter '{}' not set to '{}'", member, id);
}

std::string MemberNotSetMessage(std::string_view member, std::string_view className) {
    return fmt::format("Member '{}' was not set for {}", member, className);
}

// Required words its error with this id, so a record not yet stamped reports "Invalid id" rather
// than the missing member.
const std::string& IdentifiedRecord::Id() const {
    if (id.empty()) {
        throw ExternalSettingsException("Invalid id");
    }
    return id;
}

void IdentifiedRecord::ValidateId() const {
    if (!IsIdValid()) {
        throw ExternalSettingsException("Invalid id");
    }
}

void BaseExternalSettingsContainer::Describe(engine::Schema<BaseExternalSettingsContainer>& schema) {
    schema.Field("version", &BaseExternalSettingsContainer::version);
}

std::string BaseExternalSettingsContainer::Version() const {
    // The class is polymorphic, so typeid names the derived container, not this base.
    std::string name = framework::TypeNameHelper::GetTypeDisplayName(typeid(*this), false);
    // Cutting at the bracket keeps template arguments out of the label.
    if (const std::size_t bracket = name.find('<'); bracket != std::string::npos) {
        name.erase(bracket);
    }
    // Each search restarts at the front, so a match formed by joining the ends of an erasure goes
    // too.
    for (std::size_t found = name.find("Container"); found != std::string::npos;
         found = name.find("Container")) {
        name.erase(found, std::string_view("Container").size());
    }
    return fmt::format("{} : {}", framework::PascalToSnakeCase(name), version.value_or("N/A"));
}

}  // namespace game::content
