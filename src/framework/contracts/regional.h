#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/startup/initializable_service.h"

// Contracts of kit modules for languages and markets, which this game does not include.
namespace framework {

class IStatisticsManager;

// The texts of the chosen language, and the choice of language.
class ILocalizationManager {
public:
    engine::Event<const std::string&> OnLocaleChanged;

    virtual ~ILocalizationManager() = default;
    virtual std::string CurrentLocale() const = 0;
    virtual std::string DeviceLocale() const = 0;
    virtual bool HasLocale(const std::string& locale) const = 0;
    virtual bool TrySetLocale(const std::string& locale, bool isForce) = 0;
    virtual std::vector<std::string> GetAllLocales() const = 0;
    virtual std::string GetLocalizedText(const std::string& key) const = 0;
};

// Finds out the player's country at start-up.
class IGeoService {
public:
    virtual ~IGeoService() = default;
    virtual void Initialize(IStatisticsManager& statisticsManager, engine::Action<bool> onComplete) = 0;
};

// The phone maker's own services, asked only for the advertising identifier.
class IHuaweiServices : public IInitializableService {
public:
    virtual std::string GetAdvertisingIdentifier() = 0;
};

}  // namespace framework
