#pragma once

#include <memory>
#include <string>

#include "game/flow/flow_errors.h"

namespace framework {
struct AdvertisingManagerSettings;
}

namespace sdk::ab_tests {
class AbTestServiceSettings;
}

namespace sdk::analytics {
struct AnalyticsManagerSettings;
}

namespace game::flow {

// Builds one start-up settings record, once. The record is shared with the service container, which the
// start-up hands it to.
template <class TConfig>
class BaseConfigurator {
public:
    virtual ~BaseConfigurator() = default;

    bool IsConfigured() const { return isConfigured; }
    // Throws ConfiguratorException before Configure.
    const std::shared_ptr<TConfig>& Config() const {
        if (!isConfigured) {
            throw ConfiguratorException("Configurator not configured");
        }
        return config;
    }
    // Throws ConfiguratorException the second time.
    void Configure() {
        if (isConfigured) {
            throw ConfiguratorException("Configurator has already configured");
        }
        config = GetConfig();
        isConfigured = true;
    }

protected:
    virtual std::shared_ptr<TConfig> GetConfig() = 0;

private:
    std::shared_ptr<TConfig> config;
    bool isConfigured = false;
};

// The analytics services that the game reports to: attribution, then cloud analytics.
class AnalyticsConfigurator final : public BaseConfigurator<sdk::analytics::AnalyticsManagerSettings> {
protected:
    std::shared_ptr<sdk::analytics::AnalyticsManagerSettings> GetConfig() override;
};

// The project's name and the records that the A/B manifest fills, the game's three process-wide ones first.
class AbTestConfigurator final : public BaseConfigurator<sdk::ab_tests::AbTestServiceSettings> {
public:
    explicit AbTestConfigurator(std::string projectName) : ProjectName(std::move(projectName)) {}

    const std::string ProjectName;

protected:
    std::shared_ptr<sdk::ab_tests::AbTestServiceSettings> GetConfig() override;
};

// The ad networks, the player's state, the A/B records and the game's own rules and placements.
class AdvertisingConfigurator final : public BaseConfigurator<framework::AdvertisingManagerSettings> {
protected:
    std::shared_ptr<framework::AdvertisingManagerSettings> GetConfig() override;
};

}  // namespace game::flow
