#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/ordered_map.h"
#include "framework/startup/services_initializer.h"

namespace framework {

using EventParameters = engine::OrderedMap<std::string, std::string>;
using ConversionParameters =
    engine::OrderedMap<std::string, std::variant<std::string, bool, std::int64_t, float, double>>;

// One ad impression, as the network reported it.
struct ImpressionEvent {
    std::string eventName;
    std::string impressionJsonData;
    std::string adIdentifier;
    float revenue = 0;
    std::string sessionId;
};

// Everything that can be told to analytics.
class IEventLogger {
public:
    virtual ~IEventLogger() = default;
    virtual void SendEvent(const std::string& eventName, const EventParameters& parameters = {}) = 0;
    virtual void SendConversionEvent(const std::string& eventName,
                                     const ConversionParameters& parameters) = 0;
    virtual void SendImpressionEvent(const ImpressionEvent& impression) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
};

// The same, also for the one bridge of a given class.
class ITypedEventLogger : public IEventLogger {
public:
    using IEventLogger::SendConversionEvent;
    using IEventLogger::SendEvent;
    using IEventLogger::SendImpressionEvent;
    using IEventLogger::SetUserProperty;

    virtual void SendEvent(std::type_index type, const std::string& eventName,
                           const EventParameters& parameters) = 0;
    virtual void SendConversionEvent(std::type_index type, const std::string& eventName,
                                     const ConversionParameters& parameters) = 0;
    virtual void SendImpressionEvent(std::type_index type, const ImpressionEvent& impression) = 0;
    virtual void SetUserProperty(std::type_index type, const std::string& propertyName,
                                 const std::string& propertyValue) = 0;
};

// The one analytics service the game talks to. It passes events through the sampling to every started bridge,
// or only to those of the given classes.
class IAnalyticsManager : public ITypedEventLogger {
public:
    using ITypedEventLogger::SendEvent;
    using ITypedEventLogger::SetUserProperty;

    virtual void SendEvent(const std::vector<std::type_index>& types, const std::string& eventName,
                           const EventParameters& parameters) = 0;
    virtual void SetUserProperty(const std::vector<std::type_index>& types, const std::string& propertyName,
                                 const std::string& propertyValue) = 0;
};

// A bridge to one analytics or attribution service.
class IAnalyticsService : public IInitializable, public IEventLogger {
public:
    virtual bool IsAsyncWorkAvailable() const = 0;
    virtual void SetDeviceId(const std::string& userId) = 0;
};

// Starts the analytics bridges and hands each event on to those that started.
class IAnalyticsProcessor : public virtual IInitializationResultNotifier, public ITypedEventLogger {
public:
    virtual void Initialize(const std::vector<std::shared_ptr<IAnalyticsService>>& analyticsServices) = 0;
    virtual IAnalyticsService* FindService(std::type_index type) const = 0;

    // The started bridge of that class, or null.
    template <class T>
    T* GetService() const {
        return dynamic_cast<T*>(FindService(typeid(T)));
    }
};

// Says, per analytics module, which events are dropped for this player.
class IEventsSamplingService {
public:
    virtual ~IEventsSamplingService() = default;
    virtual bool IsBlockingEventsEnabledForModule(const std::string& moduleName) const = 0;
    virtual std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) const = 0;
};

// An advertisement for another of the maker's games.
struct CrossPromoAdData {
    std::string appId;
    std::string appName;
    std::string storeId;
    std::string storeUrl;
    std::string deepLink;
    std::string videoPortraitUrl;
    std::string videoLandscapeUrl;
    std::string campaignName;
    std::string campainId;
    std::string clickLookbackPeriod;
    std::string viewthroughLookbackPeriod;
    std::string mediaSource;
    std::string portraitContentName;
    std::string promotionId;
    std::string promotionName;
    std::string landscapeContentName;
    std::string currentAppId;
};

}  // namespace framework
