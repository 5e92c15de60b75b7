/*
 * Decides which parameters each analytics event carries and where their values come from. A
 * container maps event ids to records; Register fills the map, IsEventExists tells whether an id
 * is in it, and GetData has the record build the parameters. Most records are just a list of
 * fields that one shared loop walks, taking a value from the caller or from the data collector.
 * The match finish record, the loop reward record and the user properties write their values out
 * by hand instead. Records keep no values between events, so one record can serve several ids.
 */
#include "game/analytics/event_records.h"

#include <functional>
#include <vector>

#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/analytics/data_collector_service.h"

namespace game::analytics {
namespace {

namespace Ids = EventParamIds;
using Reader = DataValue (*)(const IDataCollectorService&);

// One parameter: copied from the caller's values, or read from the collector.
struct Field {
    // The pointer is kept, not the text, so the text must outlive the record.
    const char* name;
    Reader read = nullptr;  // Null: the caller's.
};

using Collector = IDataCollectorService;

// A parameter that one of the collector's getters reads.
template <auto Getter>
Field Collected(const char* name) {
    // The getter is a template argument, so the lambda captures nothing and can become the plain
    // function pointer that Reader is. The getter's own type is kept in the DataValue: an int
    // stays an int and a float stays a float.
    return {name, [](const Collector& collector) -> DataValue { return (collector.*Getter)(); }};
}

// A record that lists its parameters in order.
class FieldsEventData : public BaseEventData {
public:
    explicit FieldsEventData(std::vector<Field> fields) : fields(std::move(fields)) {}

    // Walks the fields in order and lets nothing else through. If the caller gives ValuesType,
    // ValuesCount and some third value to a ValuesSpend event, the first two are copied and the
    // third is dropped.
    DataObject GetData(const IDataCollectorService& collector, const DataObject& dataObject) const override {
        // The new object starts empty and keeps a pointer to the caller's values for AddIfExist.
        // That pointer travels with the returned object, so don't call AddIfExist on a result once
        // the caller's values may be gone.
        DataObject data(&dataObject);
        for (const Field& field : fields) {
            if (field.read == nullptr) {
                // A value the caller did not give is left out, with no default and no error.
                data.AddIfExist(field.name);
            } else {
                // If a name is listed twice, the first value stays.
                data.TryAdd(field.name, field.read(collector));
            }
        }
        return data;
    }

protected:
    std::vector<Field> fields;
};

// For events whose id says it all: whatever the caller passes is dropped.
struct NoParamsEventData final : BaseEventData {
    DataObject GetData(const IDataCollectorService&, const DataObject&) const override { return {}; }
};

struct ValuesReceiveEventData final : FieldsEventData {
    // A field in braces with just a name has no reader, so all three values here come from the
    // caller.
    ValuesReceiveEventData()
        : FieldsEventData({{Ids::ValuesSource}, {Ids::ValuesType}, {Ids::ValuesCount}}) {}
};

// Unlike a receive event, this one doesn't carry ValuesSource, even if the caller gives it.
struct ValuesSpendEventData final : FieldsEventData {
    ValuesSpendEventData() : FieldsEventData({{Ids::ValuesType}, {Ids::ValuesCount}}) {}
};

// Shared by the match start and match finish records, so that both describe the match with the
// same seven names. A field added here appears in both events and must have a reader, because the
// finish record calls it without a check.
std::vector<Field> MatchFields() {
    return {Collected<&Collector::MapId>(Ids::MapId),
            Collected<&Collector::MatchType>(Ids::MatchType),
            Collected<&Collector::PlayerTank>(Ids::PlayerTank),
            Collected<&Collector::PlayerTankPower>(Ids::PlayerTankPower),
            Collected<&Collector::EnemyTank>(Ids::EnemyTank),
            Collected<&Collector::EnemyTankPower>(Ids::EnemyTankPower),
            Collected<&Collector::BotDifficulty>(Ids::BotDifficulty)};
}

struct MatchStartEventData final : FieldsEventData {
    MatchStartEventData() : FieldsEventData(MatchFields()) {}
};

// The health of the side that did not lose: the player's after a win, the opponent's after a loss or a draw.
struct MatchFinishEventData final : BaseEventData {
    // Written by hand because the health parameter depends on the result, which a fixed field list
    // can't express. The caller's values are not used.
    DataObject GetData(const IDataCollectorService& c, const DataObject&) const override {
        DataObject data;
        data.Add(Ids::MatchLenght, c.LevelTime());
        data.Add(Ids::ObjectsDestroyed, c.TotalTerrainObjectsDestroyed());
        for (const Field& field : MatchFields()) {
            data.Add(field.name, field.read(c));
        }
        // Read once, so that the result sent and the choice of health below can't disagree.
        const std::string result = c.Result();
        data.Add(Ids::Result, result);
        data.Add(Ids::Turns, c.Turns());
        data.Add(Ids::BoxesFetched, c.BoxesFetched());
        if (result == EventResultValue::Win) {
            data.Add(Ids::PlayerHp, c.PlayerHP());
        }
        // A result that is none of the three values sends neither health, so both parameters are
        // optional in this event.
        if (result == EventResultValue::Lose || result == EventResultValue::Draw) {
            data.Add(Ids::EnemyHp, c.EnemyHP());
        }
        data.Add(Ids::ResultExp, c.ResultExp());
        data.Add(Ids::PerfectShots, c.PerfectShots());
        data.Add(Ids::WeaponSwitchTotal, c.WeaponSwitch());
        data.Add(Ids::Movements, c.Movements());
        data.Add(Ids::ShotsWithoutDamage, c.ShotsWithoutDamage());
        return data;
    }
};

struct ChestWinEventData final : FieldsEventData {
    ChestWinEventData() : FieldsEventData({{Ids::ChestWinId}}) {}
};

struct UpgradeTankEventData final : FieldsEventData {
    UpgradeTankEventData() : FieldsEventData({{Ids::TankId}, {Ids::TankLvl}}) {}
};

struct UpgradeShellEventData final : FieldsEventData {
    UpgradeShellEventData()
        : FieldsEventData({{Ids::ShellId}, {Ids::ShellLvl}, {Ids::TankId}, {Ids::TankLvl}}) {}
};

struct RewardDoubleExpEventData final : FieldsEventData {
    RewardDoubleExpEventData() : FieldsEventData({{Ids::RewardDoubleExpShow}, {Ids::RewardDoubleExpTap}}) {}
};

struct RewardPopupOpenEventData final : FieldsEventData {
    RewardPopupOpenEventData() : FieldsEventData({{Ids::RewardButtonShow}, {Ids::RewardButtonTap}}) {}
};

// Mixes both sources: the two match numbers are read from the collector, and the tank id must come
// from the caller.
struct ProgressionTankGetEventData final : FieldsEventData {
    ProgressionTankGetEventData()
        : FieldsEventData({Collected<&Collector::MatchCount>(Ids::MatchCount),
                           Collected<&Collector::MatchWinrate>(Ids::MatchWinrate),
                           {Ids::TankId}}) {}
};

struct ProgressionLoopRewardGetEventData final : BaseEventData {
    DataObject GetData(const IDataCollectorService& c, const DataObject&) const override {
        DataObject data;
        data.Add(Ids::MatchCount, c.MatchCount());
        data.Add(Ids::MatchWinrate, c.MatchWinrate());
        data.Add(Ids::ProgressionLoopRewardCount, c.ProgressionLoopRewardCount());
        return data;
    }
};

// The weapon is the one the collector reports when the event is sent; a weapon id passed by the
// caller is ignored.
struct WeaponEventData final : FieldsEventData {
    WeaponEventData() : FieldsEventData({Collected<&Collector::WeaponId>(Ids::WeaponId)}) {}
};

struct ScreenEventData final : FieldsEventData {
    ScreenEventData() : FieldsEventData({{Ids::ScreenId}}) {}
};

struct StoreEventData final : FieldsEventData {
    StoreEventData() : FieldsEventData({{Ids::StoreId}}) {}
};

struct AdEventData final : FieldsEventData {
    AdEventData() : FieldsEventData({{Ids::AdType}, {Ids::AdResult}}) {}
};

std::vector<Field> Fight1EndFields() {
    return {Collected<&Collector::LevelTime>(Ids::MatchLenght)};
}

// Each later fight extends the list of the one before: one parameter for fight 1, four more here
// make five, and another five make ten for fight 3. A change in an earlier list therefore reaches
// the later fights too.
std::vector<Field> Fight2EndFields() {
    std::vector<Field> fields = Fight1EndFields();
    fields.insert(fields.end(), {Collected<&Collector::PlayerHP>(Ids::PlayerHp),
                                 Collected<&Collector::TotalTerrainObjectsDestroyed>(Ids::ObjectsDestroyed),
                                 Collected<&Collector::PerfectShots>(Ids::PerfectShots),
                                 Collected<&Collector::Turns>(Ids::Turns)});
    return fields;
}

std::vector<Field> Fight3EndFields() {
    std::vector<Field> fields = Fight2EndFields();
    fields.insert(fields.end(), {Collected<&Collector::BoxesFetched>(Ids::BoxesFetched),
                                 Collected<&Collector::WeaponSwitch>(Ids::WeaponSwitchTotal),
                                 Collected<&Collector::Movements>(Ids::Movements),
                                 Collected<&Collector::BotDifficulty>(Ids::BotDifficulty),
                                 Collected<&Collector::Result>(Ids::Result)});
    return fields;
}

struct TutorFight1EndEventData : FieldsEventData {
    TutorFight1EndEventData() : FieldsEventData(Fight1EndFields()) {}

protected:
    // Lets a derived record hand its own longer list down to FieldsEventData in place of the fight
    // 1 list, so GetData need not be overridden.
    explicit TutorFight1EndEventData(std::vector<Field> fields) : FieldsEventData(std::move(fields)) {}
};

struct TutorFight2EndEventData : TutorFight1EndEventData {
    TutorFight2EndEventData() : TutorFight1EndEventData(Fight2EndFields()) {}

protected:
    explicit TutorFight2EndEventData(std::vector<Field> fields)
        : TutorFight1EndEventData(std::move(fields)) {}
};

// Its list passes through both base constructors unchanged; the shorter lists of the bases are not
// built into it a second time.
struct TutorFight3EndEventData final : TutorFight2EndEventData {
    TutorFight3EndEventData() : TutorFight2EndEventData(Fight3EndFields()) {}
};

// Values of a single turn, eight in all. The Movement id carries the fuel percentage, not the
// Movements count of the fight end events, and WeaponSwitch carries the switches per turn, not the
// total.
std::vector<Field> TurnFields() {
    return {Collected<&Collector::TurnNumber>(Ids::TurnNumber),
            Collected<&Collector::Power>(Ids::Power),
            Collected<&Collector::AimAngle>(Ids::Angle),
            Collected<&Collector::WeaponId>(Ids::WeaponId),
            Collected<&Collector::FuelAmountPercent>(Ids::Movement),
            Collected<&Collector::WeaponSwitchPerTurn>(Ids::WeaponSwitch),
            Collected<&Collector::DamageDoneEnemy>(Ids::DamageDoneEnemy),
            Collected<&Collector::DamageDonePlayer>(Ids::DamageDonePlayer)};
}

struct TutorFightTurnEventData : FieldsEventData {
    TutorFightTurnEventData() : FieldsEventData(TurnFields()) {}

protected:
    explicit TutorFightTurnEventData(std::vector<Field> fields) : FieldsEventData(std::move(fields)) {}
};

struct TutorFightTurnOtherEventData final : TutorFightTurnEventData {
    TutorFightTurnOtherEventData()
        : TutorFightTurnEventData([] {
              // The base constructor needs the finished list, so the lambda builds it in place:
              // the eight turn fields plus the two box fields make ten.
              std::vector<Field> fields = TurnFields();
              fields.insert(fields.end(), {Collected<&Collector::BoxDrop>(Ids::BoxDrop),
                                           Collected<&Collector::BoxGrab>(Ids::BoxGrab)});
              return fields;
          }()) {}
};

}  // namespace

// Adding an id again replaces its earlier record.
void BaseEventsContainer::Add(const std::string& eventName, std::shared_ptr<BaseEventData> record) {
    registeredEventsData[eventName] = std::move(record);
}

bool BaseEventsContainer::IsEventExists(const std::string& eventName) const {
    if (eventName.empty()) {
        // An empty id is the caller's mistake and throws, while an unknown one just gives false,
        // which lets SendEvent go on to ask the next container.
        throw LostEventException("Event with name " + eventName + " does't exist!");
    }
    return registeredEventsData.contains(eventName);
}

// Call this only for an id that IsEventExists has accepted, as the lookup doesn't allow for a
// missing one. The result is held in the container, and the returned reference shows the new
// values after the next call, so copy the object to keep it longer.
const DataObject& BaseEventsContainer::GetData(const std::string& eventName, const DataObject& parameters) {
    dataToSend = registeredEventsData.at(eventName)->GetData(dataCollectorService, parameters);
    return dataToSend;
}

// An event reaches the analytics only if its id is added here or in the tutorial container. A new
// event needs a line here and a record that names each parameter it should carry.
void CommonEventsContainer::Register() {
    namespace E = AnalyticsEvents;
    Add(E::ValuesReceive, std::make_shared<ValuesReceiveEventData>());
    Add(E::ValuesSpend, std::make_shared<ValuesSpendEventData>());
    Add(E::MatchStart, std::make_shared<MatchStartEventData>());
    Add(E::MatchFinish, std::make_shared<MatchFinishEventData>());
    Add(E::ChestWin, std::make_shared<ChestWinEventData>());
    Add(E::UpgradeTank, std::make_shared<UpgradeTankEventData>());
    Add(E::UpgradeShell, std::make_shared<UpgradeShellEventData>());
    Add(E::RewardDoubleExp, std::make_shared<RewardDoubleExpEventData>());
    // The popup's close event uses the record named for opening; it carries whether the button was
    // shown and tapped, as given by the caller.
    Add(E::RewardPopupClose, std::make_shared<RewardPopupOpenEventData>());
    Add(E::ProgressionTankGet, std::make_shared<ProgressionTankGetEventData>());
    Add(E::ProgressionLoopRewardGet, std::make_shared<ProgressionLoopRewardGetEventData>());
    Add(E::AppStart, std::make_shared<NoParamsEventData>());
    Add(E::TankPick, std::make_shared<NoParamsEventData>());
    Add(E::PlayerShot, std::make_shared<WeaponEventData>());
    // Carries the same single parameter as a shot, read from the collector.
    Add(E::PlayerActivatedWeapon, std::make_shared<WeaponEventData>());
    Add(E::ChestOpened, std::make_shared<NoParamsEventData>());
    Add(E::ChestWeaponClicked, std::make_shared<NoParamsEventData>());
    Add(E::ScreenShown, std::make_shared<ScreenEventData>());
    Add(E::ItemPurchased, std::make_shared<StoreEventData>());
    Add(E::AdShown, std::make_shared<AdEventData>());
}

void TutorialEventsContainer::Register() {
    namespace T = TutorialAnalyticsEvents;
    // One record serves all the ids in the list below, which works because it holds no state.
    const auto none = std::make_shared<NoParamsEventData>();
    for (const char* id : {T::TutorFight1Start,
                           T::TutorFight1ShootingPopupOk,
                           T::TutorFight1AimAdjust,
                           T::TutorFight1Shoot,
                           T::TutorFight2Start,
                           T::TutorFight2MovementPopup,
                           T::TutorFight2PlayerMovement,
                           T::TutorFight2BoxGrab,
                           T::TutorFight1ActivateWeapon,
                           T::TutorFight2ActivateWeapon,
                           T::TutorFight2AimAdjust,
                           T::TutorFight2Shoot,
                           T::TutorTankSelectWindow1,
                           T::TutorTankUpgradeWindow1,
                           T::TutorUpgradeSlotSelected,
                           T::TutorUpgradeWeaponSelected,
                           T::TutorTankPick,
                           T::TutorFight3Start,
                           T::TutorProgressionWindow,
                           T::TutorProgressionRewardGrab,
                           T::TutorFight4Start,
                           T::TutorFight5Start}) {
        Add(id, none);
    }
    // The fights differ in what they report: fight 1 has an end event but no turn event here,
    // while fight 2 has both, with the shorter lists.
    Add(T::TutorFight1End, std::make_shared<TutorFight1EndEventData>());
    Add(T::TutorFight2Turn, std::make_shared<TutorFightTurnEventData>());
    Add(T::TutorFight2End, std::make_shared<TutorFight2EndEventData>());
    // Fights 3 to 5 share one shape: ten parameters for a turn, boxes included, and ten for the
    // end.
    for (const char* id : {T::TutorFight3Turn, T::TutorFight4Turn, T::TutorFight5Turn}) {
        Add(id, std::make_shared<TutorFightTurnOtherEventData>());
    }
    for (const char* id : {T::TutorFight3End, T::TutorFight4End, T::TutorFight5End}) {
        Add(id, std::make_shared<TutorFight3EndEventData>());
    }
}

// Not registered under any id: SendEvent makes this record itself and calls it after the
// containers have been asked. The caller's values are unused, so an empty object will do.
DataObject UserPropertiesEventData::GetData(const IDataCollectorService& c, const DataObject&) const {
    DataObject data;
    // Sent as a number, so the text becomes 1 or 0; a bool would go out as True or False.
    data.Add(Ids::IsTester, c.IsTester() ? 1 : 0);
    data.Add(Ids::Rank, c.Rank());
    data.Add(Ids::CoinsBalance, c.SoftCurrency());
    data.Add(Ids::CoinsIncom, c.IncomeCurrency());
    data.Add(Ids::TanksAmount, c.TanksAmount());
    data.Add(Ids::TanksFavorite, c.TanksFavorite());
    data.Add(Ids::MatchWinrate, c.MatchWinrate());
    data.Add(Ids::MatchCount, c.MatchCount());
    // The count is reduced to a yes or no: 5 gives 1, and 0 gives 0.
    data.Add(Ids::RewardWatcher, c.RewardWatcher() > 0 ? 1 : 0);
    data.Add(Ids::UpgradeShellCount, c.UpgradeShellCount());
    data.Add(Ids::UpgradeTanksCount, c.UpgradeTanksCount());
    return data;
}

}  // namespace game::analytics
