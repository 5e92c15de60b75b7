#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/codec.h"
#include "engine/core/ordered_map.h"
#include "engine/core/schema_fwd.h"
#include "game/content/content_errors.h"

namespace engine {
struct Limits;
}

// What every settings document shares. Each member of a document is optional, and one that is missing fails
// when its accessor is read, not when the text is parsed. Containers and their records last as long as the
// settings service, so references to them may be kept.
namespace game::content {

// What a document may ask to be paid or granted at once: never less than nothing, and at most a million,
// more than any price or pack the game sells and far enough from the ends of an int that balances and
// counts built from many of them stay exact.
extern const engine::Limits AmountLimits;

// A JSON object of a document, in document order.
template <class Key, class Value>
using Table = std::optional<engine::OrderedMap<Key, Value>>;

// "Member '<member>' was not set for <className>".
std::string MemberNotSetMessage(std::string_view member, std::string_view className);
// "Parameter '<member>' not set to '<id>'".
std::string ParameterNotSetMessage(std::string_view id, std::string_view member);

template <class Exception = ExternalSettingsException, class T>
const T& RequiredMember(const std::optional<T>& value, std::string_view member, std::string_view className) {
    if (!value) {
        throw Exception(MemberNotSetMessage(member, className));
    }
    return *value;
}

// A record whose id is the key that it is filed under. The id is stamped on it when it is looked up.
class IdentifiedRecord {
public:
    const std::string& Id() const;
    bool IsIdValid() const { return !id.empty(); }
    void ValidateId() const;
    void SetId(std::string_view key) const { id = key; }

protected:
    template <class T>
    const T& Required(const std::optional<T>& value, std::string_view member) const {
        if (!value) {
            throw ExternalSettingsException(ParameterNotSetMessage(Id(), member));
        }
        return *value;
    }

private:
    mutable std::string id;
};

// The root of one document.
class BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<BaseExternalSettingsContainer>& schema);

    virtual ~BaseExternalSettingsContainer() = default;

    // A label for logs, such as "weapon_upgrade_cost : 7".
    std::string Version() const;

protected:
    void OverrideVersion(std::string newVersion) { version = std::move(newVersion); }

private:
    std::optional<std::string> version;
};

// Knows which container a text is read into.
class IContainerDeserializer {
public:
    virtual ~IContainerDeserializer() = default;
    virtual std::unique_ptr<BaseExternalSettingsContainer> DeserializeContainer(
        std::string_view text) const = 0;
};

// Reads a document, by default ignoring members that it does not know. Throws engine::JsonError. The caller
// includes engine/core/describe.h.
template <class Container>
std::unique_ptr<Container> ParseContainer(std::string_view text, std::string_view sourceName = "settings",
                                          engine::Strictness reading = engine::Strictness::Lenient) {
    return std::make_unique<Container>(engine::FromJsonText<Container>(text, sourceName, reading));
}

}  // namespace game::content
