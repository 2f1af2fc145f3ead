#pragma once
// The rating panel of the settings popup: one rating per app version.
// Three stars or more lead to the game's store page, fewer offer a
// feedback mail to support.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RateButton : public engine::Behaviour {
 public:
  static constexpr const char* kRatedPrefPrefix = "APP_RATED";
  static constexpr const char* kFeedbackTitle = "Rate/RATE_FEEDBACK";
  static constexpr const char* kEmailAsk = "Rate/RATE_EMAIL_ASK";
  static constexpr const char* kYes = "Common texts/COMMON_YES";
  static constexpr const char* kNo = "Common texts/COMMON_NO";
  static constexpr const char* kMailSubject = "Rate/RATE_MAIL_SUBJECT";
  static constexpr const char* kMailBody = "Rate/RATE_MAIL_BODY";
  static constexpr const char* kSupportAddress = "support@trekvale.com";
  static constexpr const char* kStorePagePrefix = "https://play.google.com/store/apps/details?id=";

  // Star i is lit for a rating above i.
  std::vector<engine::Ref<engine::GameObject>> ActiveStars;

  // The preferences key of this app version's rating.
  static std::string RatedKey();
  // The support mail's player tag: SHA-1 of the SHA-1 of the device user id,
  // both as lower-case hexadecimal.
  static std::string PlayerTag(const std::string& uid);
  // Form-style URL escaping with spaces as "%20".
  static std::string EscapeForMail(const std::string& text);
  // The whole "mailto:" address of the feedback mail.
  static std::string FeedbackMailAddress();

  void Start() override;
  void RateStarClicked(int rateNumber);
  void SendEmail();

 private:
  void LightStars(int rating);
};

}  // namespace game
