/*
 * Turns notification data and the look held in the settings into static calls on the Java plug-in.
 * Init copies the image names and packed colours into one shared record, and both public
 * scheduling calls end in Schedule, which joins that record with the notification's own fields.
 * Init therefore has to run before the first scheduling, or the record still holds its empty names
 * and zero colours. The builder checks its required texts itself; the scheduling calls pass on
 * whatever they are given.
 */
#include "dormant/sdk/notifications/nx_notification_manager.h"

#include <stdexcept>

#include "engine/core/global.h"
#include "engine/core/math.h"
#include "engine/scene/schema.h"
#include "platform/native/java_singleton.h"

namespace sdk::notifications::obsolete {
namespace {

// A snapshot, not a view: settings changed after Init reach later notifications only once Init has
// run again.
struct Captured {
    std::string notificationIconTextureName;
    std::string viewIconTextureName;
    std::string viewBackgroundTextureName;
    std::int32_t titleColor = 0;
    std::int32_t descriptionColor = 0;
};

using Plugin = platform::NxAndroidJavaSingletone<NxNotificationManager>;

// The result is 32 bits wide and unsigned so that the alpha byte can be shifted up by 24 without
// meeting a sign bit.
std::uint32_t ToByte(float channel) {
    return engine::ChannelToByte(channel);
}

}  // namespace

void NxNotificationSettings::Describe(engine::Schema<NxNotificationSettings>& schema) {
    schema.Field("notificationIconTexture", &NxNotificationSettings::notificationIconTexture)
        .Field("viewIconTexture", &NxNotificationSettings::viewIconTexture)
        .Field("viewBackgroundTexture", &NxNotificationSettings::viewBackgroundTexture)
        .Field("titleColor", &NxNotificationSettings::titleColor)
        .Field("descriptionColor", &NxNotificationSettings::descriptionColor);
}

NotificationDataBuilder& NotificationDataBuilder::SetKey(std::string value) {
    data.key = std::move(value);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetId(std::string value) {
    data.id = std::move(value);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetTitle(std::string value) {
    data.title = std::move(value);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetDescription(std::string value) {
    data.description = std::move(value);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetFireDate(engine::DateTime value) {
    data.fireDate = value;
    return *this;
}
// Without this call a built notification carries 1, while a NotificationData made directly starts
// at 0.
NotificationDataBuilder& NotificationDataBuilder::SetDaysRepeat(int value) {
    data.daysRepeat = value;
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetCustomViewFactoryClassName(std::string value) {
    data.customViewFactoryClassName = std::move(value);
    return *this;
}

// Description, fire date, repeat days and view factory class are not checked. The builder keeps
// its data, so changing only the id and building again gives a second notification with all the
// earlier values.
NotificationData NotificationDataBuilder::Build() const {
    if (data.key.empty()) {
        throw std::invalid_argument("Key");
    }
    if (data.id.empty()) {
        throw std::invalid_argument("Id");
    }
    if (data.title.empty()) {
        throw std::invalid_argument("Title");
    }
    return data;
}

std::int32_t NxNotificationManager::ToInt(engine::Color color) {
    // With the bytes 255, 255, 0 and 0 for alpha, red, green and blue this is 0xFF000000 |
    // 0x00FF0000 = 0xFFFF0000, which becomes -65536 as a signed number. The bits stay the same;
    // only the type changes for the plug-in's integer argument.
    const std::uint32_t packed =
        ToByte(color.a) << 24 | ToByte(color.r) << 16 | ToByte(color.g) << 8 | ToByte(color.b);
    return static_cast<std::int32_t>(packed);
}

void NxNotificationManager::Init() {
    const NxNotificationSettings& settings = NxNotificationSettings::Instance();
    Captured& captured = engine::Global<Captured>();
    captured.notificationIconTextureName = settings.notificationIconTexture;
    captured.viewIconTextureName = settings.viewIconTexture;
    captured.viewBackgroundTextureName = settings.viewBackgroundTexture;
    captured.titleColor = ToInt(settings.titleColor);
    captured.descriptionColor = ToInt(settings.descriptionColor);
    Plugin::CallStatic(MethodInit);
}

void NxNotificationManager::ScheduleLocalNotification(const std::string& notificationKey,
                                                      const std::string& notificationId,
                                                      const std::string& title,
                                                      const std::string& description,
                                                      engine::DateTime fireDate, int daysRepeat) {
    // The empty braces fill the data's factory class name, but Schedule does not read that field.
    // The nullopt decides what is sent for it.
    Schedule({notificationKey, notificationId, title, description, fireDate, daysRepeat, {}}, std::nullopt);
}

void NxNotificationManager::ScheduleLocalNotification(const NotificationData& data) {
    // The string always fills the optional, so an empty class name goes out as an empty text and
    // not as the blank NativeValue of the other overload.
    Schedule(data, data.customViewFactoryClassName);
}

void NxNotificationManager::Schedule(const NotificationData& data,
                                     std::optional<std::string> customViewFactoryClassName) {
    const Captured& captured = engine::Global<Captured>();
    // Arguments are matched by position, so their order has to stay in step with the plug-in's
    // method. The fire date crosses as text in the "G" format, and the receiving side has to read
    // that same form.
    Plugin::CallStatic(MethodScheduleLocalNotification,
                       {data.key, data.id, captured.notificationIconTextureName, captured.viewIconTextureName,
                        captured.viewBackgroundTextureName, data.title, captured.titleColor, data.description,
                        captured.descriptionColor, data.fireDate.ToString("G"), data.daysRepeat,
                        customViewFactoryClassName ? platform::NativeValue(*customViewFactoryClassName)
                                                   : platform::NativeValue()});
}

// Takes the key and not the id, so a notification that must be cancelled alone needs a key of its
// own.
void NxNotificationManager::CancelAllLocalNotification(const std::string& notificationKey) {
    Plugin::CallStatic(MethodCancelAllLocalNotificationWithKey, {notificationKey});
}

}  // namespace sdk::notifications::obsolete
