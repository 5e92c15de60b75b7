#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/analytics/data_object.h"

namespace game::analytics {

class IDataCollectorService;

// Builds the parameters of one kind of event from the caller's values and the collector's.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    virtual DataObject GetData(const IDataCollectorService& collector,
                               const DataObject& dataObject) const = 0;
};

// Binds event ids to their records.
class BaseEventsContainer {
public:
    explicit BaseEventsContainer(const IDataCollectorService& collector) : dataCollectorService(collector) {}
    virtual ~BaseEventsContainer() = default;

    virtual void Register() = 0;
    // Throws LostEventException for an empty id.
    bool IsEventExists(const std::string& eventName) const;
    // The registered record's data for the id, held in dataToSend: valid until the next call.
    const DataObject& GetData(const std::string& eventName, const DataObject& parameters);
    const std::map<std::string, std::shared_ptr<BaseEventData>>& RegisteredEventsData() const {
        return registeredEventsData;
    }

protected:
    void Add(const std::string& eventName, std::shared_ptr<BaseEventData> record);

private:
    const IDataCollectorService& dataCollectorService;
    // Shared, for one record may serve several ids.
    std::map<std::string, std::shared_ptr<BaseEventData>> registeredEventsData;
    DataObject dataToSend;
};

// The events of a normal run.
class CommonEventsContainer final : public BaseEventsContainer {
public:
    using BaseEventsContainer::BaseEventsContainer;
    void Register() override;
};

// The events of the first start and the tutorial battles.
class TutorialEventsContainer final : public BaseEventsContainer {
public:
    using BaseEventsContainer::BaseEventsContainer;
    void Register() override;
};

// The player's user properties, refreshed after every event: a map of its own, which ignores the caller's.
struct UserPropertiesEventData final : BaseEventData {
    DataObject GetData(const IDataCollectorService& collector, const DataObject& dataObject) const override;
};

}  // namespace game::analytics
