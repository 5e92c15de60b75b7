#pragma once

#include <boost/describe/enum.hpp>
#include <string>

#include "engine/core/event.h"

namespace framework {

// Keeps the player's privacy choices and answers where the terms and the policy are.
class IPrivacyManager {
public:
    virtual ~IPrivacyManager() = default;
    virtual bool IsPrivacyButtonAvailable() const = 0;
    virtual bool WasPersonalDataDeleted() const = 0;
    virtual void SetWasPersonalDataDeleted(bool value) = 0;
    // The callback is told whether it succeeded, and the address.
    virtual void GetTermsAndPolicyURI(engine::Action<bool, const std::string&> callback) = 0;
};

enum class UserAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };
BOOST_DESCRIBE_ENUM(UserAuthorizationStatus, NotDetermined, Restricted, Denied, Authorized)

// Asks the system for leave to track the player, and tells the answer.
class IAtTrackingManager {
public:
    virtual ~IAtTrackingManager() = default;
    virtual UserAuthorizationStatus AuthorizationStatus() const = 0;
    virtual void Initialize(engine::Action<> onCompleteCallback) = 0;
};

enum class SystemPopupType { None, First, Second };

// The texts of one consent popup. The setters return the same texts, so that they chain.
struct PopupContentTexts {
    std::string header;
    std::string message;
    std::string firstButtonText;
    std::string secondButtonText;

    void UpdateAll(std::string newHeader, std::string newMessage, std::string newFirstButtonText,
                   std::string newSecondButtonText) {
        header = std::move(newHeader);
        message = std::move(newMessage);
        firstButtonText = std::move(newFirstButtonText);
        secondButtonText = std::move(newSecondButtonText);
    }
    PopupContentTexts& WithHeader(std::string text) {
        header = std::move(text);
        return *this;
    }
    PopupContentTexts& WithMessage(std::string text) {
        message = std::move(text);
        return *this;
    }
    PopupContentTexts& WithFirstButtonText(std::string text) {
        firstButtonText = std::move(text);
        return *this;
    }
    PopupContentTexts& WithSecondButtonText(std::string text) {
        secondButtonText = std::move(text);
        return *this;
    }
};

// The texts of the two consent popups.
class PrivacyPopupContentTexts {
public:
    engine::Event<> OnSystemPopupsContentTextsChanged;

    virtual ~PrivacyPopupContentTexts() = default;
    virtual const PopupContentTexts& FirstSystemPopupContentTexts() const = 0;
    virtual const PopupContentTexts& SecondSystemPopupContentTexts() const = 0;

    const PopupContentTexts* OfType(SystemPopupType systemPopupType) const {
        switch (systemPopupType) {
            case SystemPopupType::None:
                return nullptr;
            case SystemPopupType::First:
                return &FirstSystemPopupContentTexts();
            case SystemPopupType::Second:
                return &SecondSystemPopupContentTexts();
        }
        throw std::out_of_range("systemPopupType");
    }
};

}  // namespace framework
