#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/owner.h"
#include "framework/contracts/analytics.h"
#include "framework/startup/initializable_service.h"

namespace sdk::analytics {

// Where every analytics call enters. Until the analytics processor is bound, calls wait in four lists that
// are also kept in the preference store, so nothing said during start-up is lost, even across a restart.
// Each list is sent, oldest first, with the first call of its kind once the processor is there.
class AnalyticsManager final : public engine::Owner, public framework::IAnalyticsManager {
public:
    static constexpr framework::InitQueueService<framework::IAnalyticsManager> InitQueue{-999};

    static constexpr auto AnalyticsEventCache = "analytics_event_cache";
    static constexpr auto AnalyticsConversionEventCache = "analytics_conversion_event_cache";
    static constexpr auto AnalyticsImpressionEventCache = "analytics_impression_event_cache";
    static constexpr auto AnalyticsPropertyCache = "analytics_property_cache";

    // Reads what the last run left waiting.
    AnalyticsManager();

    // The bound manager; null before.
    static framework::IAnalyticsManager* Instance();

    void SendEvent(const std::string& eventName, const framework::EventParameters& parameters) override;
    void SendEvent(std::type_index type, const std::string& eventName,
                   const framework::EventParameters& parameters) override;
    void SendEvent(const std::vector<std::type_index>& types, const std::string& eventName,
                   const framework::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const framework::ConversionParameters& parameters) override;
    void SendConversionEvent(std::type_index type, const std::string& eventName,
                             const framework::ConversionParameters& parameters) override;
    void SendImpressionEvent(const framework::ImpressionEvent& impression) override;
    void SendImpressionEvent(std::type_index type, const framework::ImpressionEvent& impression) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(std::type_index type, const std::string& propertyName,
                         const std::string& propertyValue) override;
    void SetUserProperty(const std::vector<std::type_index>& types, const std::string& propertyName,
                         const std::string& propertyValue) override;

    // A bridge's class as pending records name it.
    static std::string TypeName(std::type_index type);

private:
    // An event sent before the processor was bound. In all four records, `type` is the bridge's class name,
    // absent for a call to every bridge. Each record is stored as one JSON object, read back by `Read`
    // (which throws for a record it cannot make sense of), and sent on as the call it stands for.
    struct CachedEvent {
        std::optional<std::string> type;
        std::string eventName;
        framework::EventParameters parameters;

        static CachedEvent Read(const engine::Json& record);
        engine::Json Write() const;
        void SendTo(framework::IAnalyticsProcessor& processor) const;
    };
    // A conversion event sent before the processor was bound.
    struct CachedConversionEvent {
        std::optional<std::string> type;
        std::string eventName;
        framework::ConversionParameters parameters;

        static CachedConversionEvent Read(const engine::Json& record);
        engine::Json Write() const;
        void SendTo(framework::IAnalyticsProcessor& processor) const;
    };
    // An ad impression sent before the processor was bound.
    struct CachedImpressionEvent {
        std::optional<std::string> type;
        framework::ImpressionEvent impression;

        static CachedImpressionEvent Read(const engine::Json& record);
        engine::Json Write() const;
        void SendTo(framework::IAnalyticsProcessor& processor) const;
    };
    // A user property set before the processor was bound.
    struct CachedUserProperty {
        std::optional<std::string> type;
        std::string name;
        std::string value;

        static CachedUserProperty Read(const engine::Json& record);
        engine::Json Write() const;
        void SendTo(framework::IAnalyticsProcessor& processor) const;
    };

    // The calls of one kind that wait for the processor, oldest first, and the preference key that keeps
    // them across a restart.
    template <class Cached>
    struct PendingList {
        const char* key;
        std::vector<Cached> calls{};
    };

    // Takes what the last run left under the list's key; unreadable records are dropped with a warning.
    template <class Cached>
    static void Load(PendingList<Cached>& pending);
    // Writes the whole list, without flushing the store.
    template <class Cached>
    static void Save(const PendingList<Cached>& pending);
    // Sends every waiting call, empties the list and deletes its key, which flushes the store.
    template <class Cached>
    static void Flush(PendingList<Cached>& pending, framework::IAnalyticsProcessor& processor);
    // Hands a call to the processor, after what waits in `pending`; with no processor yet, the call made by
    // `keep` waits. A call to every bridge sends the waiting ones only when there are some.
    template <class Cached, class Keep, class Send>
    static void Deliver(PendingList<Cached>& pending, bool isForOneBridge, Keep keep, Send send);

    PendingList<CachedEvent> events{AnalyticsEventCache};
    PendingList<CachedConversionEvent> conversionEvents{AnalyticsConversionEventCache};
    PendingList<CachedImpressionEvent> impressionEvents{AnalyticsImpressionEventCache};
    PendingList<CachedUserProperty> properties{AnalyticsPropertyCache};
};

}  // namespace sdk::analytics
