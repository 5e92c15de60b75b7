#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/function.h"
#include "framework/contracts/ab_test_data.h"
#include "framework/contracts/kit_events.h"
#include "framework/contracts/privacy.h"
#include "framework/event_aggregator.h"
#include "framework/singletons.h"
#include "framework/startup/initializable_service.h"
#include "platform/http/http_client.h"

namespace engine {
class PreferenceKey;
}

namespace sdk::privacy {

enum class PrivacyPluginResponse { None, AppInitializationAvailable };

// What the privacy server's user status answer says; nothing for an answer without a readable status.
struct UserStatusAnswer {
    bool isActive = true;           // Any status other than "ACTIVE" means the player's data was deleted.
    std::optional<bool> targeting;  // Only when the answer gives it as a boolean.
};
std::optional<UserStatusAnswer> ReadUserStatusAnswer(std::string_view body);
// The player's id from the registration answer; nothing when it gives none. Throws engine::JsonError for a
// text that is no JSON.
std::optional<std::string> ReadRegistrationAnswer(std::string_view body);

// The texts of the two consent popups when nobody supplies others.
class DefaultPrivacyPopupContentTexts final : public framework::PrivacyPopupContentTexts {
public:
    const framework::PopupContentTexts& FirstSystemPopupContentTexts() const override { return first; }
    const framework::PopupContentTexts& SecondSystemPopupContentTexts() const override { return second; }

private:
    framework::PopupContentTexts first{
        "Important", "By choosing ACCEPT, I agree with the Terms of Use and Privacy Policy.", "Terms of Use",
        "ACCEPT"};
    framework::PopupContentTexts second{
        "Important",
        "Tap ACCEPT to get better experience in the game and receive personalized ads. When you tap "
        "ACCEPT, you let our ad partners to reach you with personalized ads, delivering high quality "
        "content that is relevant to you, and process your data for this purpose. Such processing should "
        "help to ensure the quality of relevant titles and improve experience of users.  Check out our "
        "privacy policy to know who our ad partners are and what kind of data they process. You must be at "
        "least 16 years old to ACCEPT.",
        "Deny", "ACCEPT"};
};

// Published through the event aggregator; the kit's contracts own them.
using framework::PrivacyFirstGdprPopupReadyToShow;
using framework::PrivacyPersonalDataDeletingDetected;

// Asks for consent once where the player's location needs it, hands the answer to every consent receiver,
// keeps the privacy server informed, and stops the game for good when the server says the player's data was
// deleted. Start-up waits until the consent flow has ended.
class NxPrivacyManager final : public framework::SingletonComponent<NxPrivacyManager>,
                               public framework::IPrivacyManager,
                               public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<framework::IPrivacyManager> InitQueue{-100};

    static void Describe(engine::Schema<NxPrivacyManager>& schema);
    // The keys it stores, with what it can use under each.
    static std::vector<engine::PreferenceKey> StoredKeys();

    static engine::Event<>& OnTermsOfUsePopupShow();
    static engine::Event<>& OnTermsOfUsePopupAccept();
    static engine::Event<>& OnTermsOfUsePopupDetails();
    static engine::Event<>& OnConsentPopupShow();
    static engine::Event<>& OnConsentPopupAccept();
    static engine::Event<>& OnConsentPopupDeny();
    static engine::Event<>& OnFirstGDPRPopupReadyToShow();
    static engine::Event<>& OnPersonalDataDeletingDetect();

    bool IsPrivacyButtonAvailable() const override { return WasPrivacyPopupsShown(); }
    bool WasPersonalDataDeleted() const override;
    void SetWasPersonalDataDeleted(bool value) override;
    void GetTermsAndPolicyURI(engine::Action<bool, const std::string&> callback) override;

    std::string UserId() const;
    bool WasPrivacyPopupsShown() const;
    bool IsUserConsentAvailable() const;
    bool IsLastPositionInEurope() const;

    void Initialize(engine::Action<PrivacyPluginResponse> initializeCallback,
                    engine::Action<const std::string&> fetchCloudAnalyticsIdCallback = {},
                    std::shared_ptr<framework::PrivacyPopupContentTexts> contentTexts = nullptr);
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    void RequestIdentifiers(bool thenDecide);
    void CheckUserStatusWithin(engine::Action<> next);
    void CheckUserStatus(engine::Action<> next);
    void DecidePopups();
    void ShowTermsPopup();
    void ShowConsentPopup();
    void AnswerConsent(bool isConsentAvailable);
    void Finish(bool isConsentAvailable);
    void PassConsent(bool isConsentAvailable) const;
    void ReportCounters();
    void RunDeletionActions();
    void CheckIdentifiers();
    void OnCloudAnalyticsInitialized();
    void OnTrackingStatusChanged(framework::UserAuthorizationStatus status);
    void OnNetworkStatusChanged(bool isReachable);

    void SendRegistration();
    void SendIdentifierUpdate();
    void SendCloudIdUpdate();
    engine::Task<> AwaitUserStatus(engine::Task<platform::http::HttpGetResponse> sent, engine::Action<> then);
    engine::Task<> AwaitRegistration(engine::Task<platform::http::HttpPostResponse> sent, std::string idfa,
                                     std::string device);
    engine::Task<> AwaitIdentifierUpdate(engine::Task<platform::http::HttpPostResponse> sent,
                                         std::string idfa, std::string device);
    engine::Task<> AwaitCloudIdUpdate(engine::Task<platform::http::HttpPostResponse> sent, std::string id);

    std::string advertisingId;
    std::string deviceId;
    std::string cloudId;
    bool isCloudAnalyticsInitialized = false;
    engine::Action<PrivacyPluginResponse> initializeCallback;
    engine::Action<const std::string&> fetchCloudAnalyticsIdCallback;
    bool isRegistrationUnderWay = false;
    bool isIdentifierUpdateUnderWay = false;
    bool isCloudIdUpdateUnderWay = false;
    bool isFinished = false;
    bool shouldShowTermsAgain = false;
    // The A/B service's record once it has been read; a record of defaults until then.
    std::shared_ptr<framework::AbTestPopupData> popupData = std::make_shared<framework::AbTestPopupData>();
    framework::SystemPopupType activePopup = framework::SystemPopupType::None;
    std::shared_ptr<framework::PrivacyPopupContentTexts> popupContentTexts;  // The game's, if it gave any.
};

}  // namespace sdk::privacy
