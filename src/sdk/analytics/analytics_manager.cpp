/*
 * Passes each analytics call to the bound processor, or keeps it as a record while there is none.
 * The Send and Set methods all end in Deliver, which either stores the record through Save, or
 * sends what waits through Flush and then the new call. A record is written to the preference
 * store as JSON and read back when the next manager is constructed. Bridge types are stored as
 * display names, so a typed record can be sent on only after TypeName has met that class in the
 * current run. Each kind of call has its own list, so order is kept within a kind, not between
 * kinds.
 */
#include "sdk/analytics/analytics_manager.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/global.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "framework/custom_debug.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "framework/type_id.h"

namespace sdk::analytics {
namespace {

using engine::Json;
using framework::CustomPlayerPrefs;

// The bridge classes met in this run, by the names that pending records carry.
struct KnownBridgeTypes {
    std::map<std::string, std::type_index, std::less<>> byName;
};

std::optional<std::type_index> TypeOfName(const std::string& name) {
    const auto& known = engine::Global<KnownBridgeTypes>().byName;
    const auto found = known.find(name);
    return found == known.end() ? std::nullopt : std::optional(found->second);
}

Json TypeJson(const std::optional<std::string>& type) {
    return type ? Json(*type) : Json(nullptr);
}

std::optional<std::string> ReadType(const Json& record) {
    const auto found = record.find("type");
    return found == record.end() || found->is_null() ? std::nullopt
                                                     : std::optional(found->get<std::string>());
}

Json ParametersJson(const framework::EventParameters& parameters) {
    Json object = Json::object();
    for (const auto& [key, value] : parameters) {
        object[key] = value;
    }
    return object;
}

Json ParametersJson(const framework::ConversionParameters& parameters) {
    Json object = Json::object();
    for (const auto& [key, value] : parameters) {
        // Each alternative is stored as its own JSON type, so true stays a boolean. The
        // init-capture gives the lambda a plain reference, as some compilers refuse to capture a
        // structured binding.
        std::visit([&, &key = key](const auto& held) { object[key] = held; }, value);
    }
    return object;
}

// Integers are tested before numbers in general because is_number also accepts integers: 5 comes
// back as std::int64_t and 5.5 as double. Other JSON becomes its text, so null turns into the
// string "null".
framework::ConversionParameters ReadConversionParameters(const Json& object) {
    framework::ConversionParameters parameters;
    for (const auto& [key, value] : object.items()) {
        if (value.is_boolean()) {
            parameters[key] = value.get<bool>();
        } else if (value.is_number_integer()) {
            parameters[key] = value.get<std::int64_t>();
        } else if (value.is_number()) {
            parameters[key] = value.get<double>();
        } else {
            parameters[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    return parameters;
}

// What cannot be read back is dropped, so that a damaged list never stops a start; the rest still waits.
template <class ReadRecord>
void ReadStoredList(const char* key, ReadRecord read) {
    const std::string text = CustomPlayerPrefs::GetString(key);
    if (text.empty()) {
        return;
    }
    Json list;
    try {
        list = engine::ParseJson(text, key);
    } catch (const engine::JsonError& error) {
        engine::LogWarning(std::string("Dropped the unreadable analytics list ") + key + ": " + error.what());
        return;
    }
    if (!list.is_array()) {
        engine::LogWarning(std::string("Dropped the analytics list ") + key + ", which is no list");
        return;
    }
    for (const Json& record : list) {
        // The try sits inside the loop, so in a list of three with a bad second record the first
        // and third are still read. std::exception also covers what the JSON library throws for a
        // missing or mistyped field.
        try {
            read(record);
        } catch (const std::exception& error) {
            engine::LogWarning(std::string("Dropped a record of the analytics list ") + key + ": " +
                               error.what());
        }
    }
}

// Asks the services on each call and keeps nothing, so Deliver notices the processor once it is
// bound. The pointer is borrowed, for use within the call.
framework::IAnalyticsProcessor* Processor() {
    const engine::Ref<framework::IAnalyticsProcessor> processor = framework::Services::AnalyticsProcessor();
    return processor ? &*processor : nullptr;
}

// The bound manager is the container's to own; this keeps a Ref, which cannot dangle.
struct ManagerSlot {
    engine::Ref<framework::IAnalyticsManager> instance;
};

// Sends a pending record typed when its bridge is known, and to every bridge when it names none.
template <class Typed, class Plain>
void Resend(const std::optional<std::string>& type, Typed typed, Plain plain) {
    if (!type) {
        plain();
    } else if (const std::optional<std::type_index> known = TypeOfName(*type)) {
        typed(*known);
    } else {
        // Flush has already taken the record off its list, so it is lost here. This happens to a
        // record from an earlier run whose bridge class this run has not met.
        framework::CustomDebug::LogErrorFormat("Can't send a pending call to service with type {0}", *type);
    }
}

}  // namespace

// A missing eventName or parameters field throws, and ReadStoredList then drops the record. A
// parameter that is not a string is kept as its JSON text: 7 becomes "7".
AnalyticsManager::CachedEvent AnalyticsManager::CachedEvent::Read(const Json& record) {
    CachedEvent event{ReadType(record), record.at("eventName").get<std::string>(), {}};
    for (const auto& [key, value] : record.at("parameters").items()) {
        event.parameters[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return event;
}

Json AnalyticsManager::CachedEvent::Write() const {
    return {{"type", TypeJson(type)}, {"eventName", eventName}, {"parameters", ParametersJson(parameters)}};
}

void AnalyticsManager::CachedEvent::SendTo(framework::IAnalyticsProcessor& processor) const {
    Resend(
        type, [&](std::type_index known) { processor.SendEvent(known, eventName, parameters); },
        [&] { processor.SendEvent(eventName, parameters); });
}

AnalyticsManager::CachedConversionEvent AnalyticsManager::CachedConversionEvent::Read(const Json& record) {
    return {ReadType(record), record.at("eventName").get<std::string>(),
            ReadConversionParameters(record.at("parameters"))};
}

Json AnalyticsManager::CachedConversionEvent::Write() const {
    return {{"type", TypeJson(type)}, {"eventName", eventName}, {"parameters", ParametersJson(parameters)}};
}

void AnalyticsManager::CachedConversionEvent::SendTo(framework::IAnalyticsProcessor& processor) const {
    Resend(
        type, [&](std::type_index known) { processor.SendConversionEvent(known, eventName, parameters); },
        [&] { processor.SendConversionEvent(eventName, parameters); });
}

// Only eventName must be present; the other fields fall back to empty text or zero, so a record
// without them is still sent.
AnalyticsManager::CachedImpressionEvent AnalyticsManager::CachedImpressionEvent::Read(const Json& record) {
    return {ReadType(record),
            {record.at("eventName").get<std::string>(), record.value("impressionJsonData", ""),
             record.value("adIdentifier", ""), record.value("revenue", 0.0F), record.value("sessionId", "")}};
}

Json AnalyticsManager::CachedImpressionEvent::Write() const {
    return {{"type", TypeJson(type)},
            {"eventName", impression.eventName},
            {"impressionJsonData", impression.impressionJsonData},
            {"adIdentifier", impression.adIdentifier},
            {"revenue", impression.revenue},
            {"sessionId", impression.sessionId}};
}

void AnalyticsManager::CachedImpressionEvent::SendTo(framework::IAnalyticsProcessor& processor) const {
    Resend(
        type, [&](std::type_index known) { processor.SendImpressionEvent(known, impression); },
        [&] { processor.SendImpressionEvent(impression); });
}

AnalyticsManager::CachedUserProperty AnalyticsManager::CachedUserProperty::Read(const Json& record) {
    return {ReadType(record), record.at("name").get<std::string>(), record.at("value").get<std::string>()};
}

Json AnalyticsManager::CachedUserProperty::Write() const {
    return {{"type", TypeJson(type)}, {"name", name}, {"value", value}};
}

void AnalyticsManager::CachedUserProperty::SendTo(framework::IAnalyticsProcessor& processor) const {
    Resend(
        type, [&](std::type_index known) { processor.SetUserProperty(known, name, value); },
        [&] { processor.SetUserProperty(name, value); });
}

// Restored calls enter the lists before this manager can take a new one, which keeps them oldest
// first. Nothing is sent here, and the stored text stays until Flush deletes it or Save overwrites
// it.
AnalyticsManager::AnalyticsManager() {
    Load(events);
    Load(conversionEvents);
    Load(impressionEvents);
    Load(properties);
}

framework::IAnalyticsManager* AnalyticsManager::Instance() {
    engine::Ref<framework::IAnalyticsManager>& instance = engine::Global<ManagerSlot>().instance;
    // A null answer is not final: while the slot is empty, each call looks again, so asking before
    // the manager is bound does no lasting harm.
    if (!instance) {
        // NOLINTNEXTLINE(cppcoreguidelines-slicing)
        instance = framework::Services::GetService<framework::IAnalyticsManager>();
    }
    return instance.Get();
}

// Naming a type also records it for TypeOfName, and AnalyticsProcessor::Initialize calls this for
// that effect alone.
std::string AnalyticsManager::TypeName(std::type_index type) {
    std::string name = framework::TypeNameHelper::GetTypeDisplayName(type);
    // std::type_index has no default constructor, so operator[] would not compile here. Naming the
    // same class again just rewrites its entry.
    engine::Global<KnownBridgeTypes>().byName.insert_or_assign(name, type);
    return name;
}

template <class Cached>
void AnalyticsManager::Load(PendingList<Cached>& pending) {
    ReadStoredList(pending.key, [&](const Json& record) { pending.calls.push_back(Cached::Read(record)); });
}

template <class Cached>
void AnalyticsManager::Save(const PendingList<Cached>& pending) {
    Json list = Json::array();
    for (const Cached& call : pending.calls) {
        list.push_back(call.Write());
    }
    CustomPlayerPrefs::SetString(pending.key, engine::PrintJson(list));
}

template <class Cached>
void AnalyticsManager::Flush(PendingList<Cached>& pending, framework::IAnalyticsProcessor& processor) {
    // The list is emptied before the first send, so a call that a bridge makes from inside SendTo
    // finds nothing waiting and neither sends a record twice nor changes the vector being walked.
    const std::vector<Cached> waiting = std::exchange(pending.calls, {});
    for (const Cached& call : waiting) {
        call.SendTo(processor);
    }
    // Deleting after the loop means that a run cut off during the sends may repeat some calls at
    // the next start, where deleting first would lose the rest.
    CustomPlayerPrefs::DeleteKey(pending.key);
}

template <class Cached, class Keep, class Send>
void AnalyticsManager::Deliver(PendingList<Cached>& pending, bool isForOneBridge, Keep keep, Send send) {
    framework::IAnalyticsProcessor* processor = Processor();
    if (!processor) {
        // The keep callback runs only on this path, so a call that can be sent at once makes no
        // record.
        pending.calls.push_back(keep());
        Save(pending);
        return;
    }
    // With two calls waiting, a third to every bridge sends all three in order; with none waiting
    // it goes straight to send. A call to one bridge runs Flush even on an empty list, which then
    // only deletes the key.
    if (isForOneBridge || !pending.calls.empty()) {
        Flush(pending, *processor);
    }
    send(*processor);
}

// The lambdas may capture by reference because Deliver keeps neither after it returns. Blocked
// events are not filtered here: the processor checks that at the send, for waiting calls as well.
void AnalyticsManager::SendEvent(const std::string& eventName, const framework::EventParameters& parameters) {
    Deliver(
        events, false, [&] { return CachedEvent{std::nullopt, eventName, parameters}; },
        [&](framework::IAnalyticsProcessor& processor) { processor.SendEvent(eventName, parameters); });
}

void AnalyticsManager::SendEvent(std::type_index type, const std::string& eventName,
                                 const framework::EventParameters& parameters) {
    Deliver(
        events, true, [&] { return CachedEvent{TypeName(type), eventName, parameters}; },
        [&](framework::IAnalyticsProcessor& processor) { processor.SendEvent(type, eventName, parameters); });
}

void AnalyticsManager::SendEvent(const std::vector<std::type_index>& types, const std::string& eventName,
                                 const framework::EventParameters& parameters) {
    // Each type is a call of its own: with no processor, three types leave three records and save
    // the list three times, and an empty vector does nothing.
    for (const std::type_index type : types) {
        SendEvent(type, eventName, parameters);
    }
}

// Flushes only the conversion list; plain events that wait stay until the next SendEvent.
void AnalyticsManager::SendConversionEvent(const std::string& eventName,
                                           const framework::ConversionParameters& parameters) {
    Deliver(
        conversionEvents, false, [&] { return CachedConversionEvent{std::nullopt, eventName, parameters}; },
        [&](framework::IAnalyticsProcessor& processor) {
            processor.SendConversionEvent(eventName, parameters);
        });
}

void AnalyticsManager::SendConversionEvent(std::type_index type, const std::string& eventName,
                                           const framework::ConversionParameters& parameters) {
    Deliver(
        conversionEvents, true, [&] { return CachedConversionEvent{TypeName(type), eventName, parameters}; },
        [&](framework::IAnalyticsProcessor& processor) {
            processor.SendConversionEvent(type, eventName, parameters);
        });
}

void AnalyticsManager::SendImpressionEvent(const framework::ImpressionEvent& impression) {
    Deliver(
        impressionEvents, false, [&] { return CachedImpressionEvent{std::nullopt, impression}; },
        [&](framework::IAnalyticsProcessor& processor) { processor.SendImpressionEvent(impression); });
}

void AnalyticsManager::SendImpressionEvent(std::type_index type,
                                           const framework::ImpressionEvent& impression) {
    Deliver(
        impressionEvents, true, [&] { return CachedImpressionEvent{TypeName(type), impression}; },
        [&](framework::IAnalyticsProcessor& processor) { processor.SendImpressionEvent(type, impression); });
}

// A waiting property is one more record, not a replacement: setting one name twice sends both
// values in order, so the later one arrives last.
void AnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    Deliver(
        properties, false, [&] { return CachedUserProperty{std::nullopt, propertyName, propertyValue}; },
        [&](framework::IAnalyticsProcessor& processor) {
            processor.SetUserProperty(propertyName, propertyValue);
        });
}

void AnalyticsManager::SetUserProperty(std::type_index type, const std::string& propertyName,
                                       const std::string& propertyValue) {
    Deliver(
        properties, true, [&] { return CachedUserProperty{TypeName(type), propertyName, propertyValue}; },
        [&](framework::IAnalyticsProcessor& processor) {
            processor.SetUserProperty(type, propertyName, propertyValue);
        });
}

void AnalyticsManager::SetUserProperty(const std::vector<std::type_index>& types,
                                       const std::string& propertyName, const std::string& propertyValue) {
    for (const std::type_index type : types) {
        SetUserProperty(type, propertyName, propertyValue);
    }
}

}  // namespace sdk::analytics
