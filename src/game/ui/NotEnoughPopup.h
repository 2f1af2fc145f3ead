#pragma once
// The popups that a refused spend and the social pinpoint open, with the
// least content: a title, the shortfall the opener put into the parameter
// bundle (when it put one) and a close button.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class NotEnoughPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSocialPopup = "SocialPopup";
  static constexpr const char* kCoinsTitleTerm = "Common texts/NOT_ENOUGH_COINS_TITLE";
  static constexpr const char* kCoinsTitle = "Not enough coins";
  static constexpr const char* kCoinsTextTerm = "Common texts/NOT_ENOUGH_COINS_TEXT";
  static constexpr const char* kCoinsText = "You need {0} more coins.";
  static constexpr const char* kTicketsTitleTerm = "Common texts/NOT_ENOUGH_TICKETS_TITLE";
  static constexpr const char* kTicketsTitle = "Not enough tickets";
  static constexpr const char* kTicketsTextTerm = "Common texts/NOT_ENOUGH_TICKETS_TEXT";
  static constexpr const char* kTicketsText = "You need {0} more tickets.";
  static constexpr const char* kSocialTitleTerm = "Common texts/SOCIAL_POPUP_TITLE";
  static constexpr const char* kSocialTitle = "Play with friends";
  static constexpr const char* kCloseButton = "CloseButton";

  engine::Ref<engine::TextLabel> Title;
  engine::Ref<engine::TextLabel> Amount;
  std::string titleTerm, titleFallback, amountTerm, amountFallback;

  void Awake() override;

  // The three popups' scenes, under their names.
  static void RegisterScenes();

 private:
  static void BuildScene(const char* name, const char* titleTerm, const char* titleFallback,
                         const char* amountTerm, const char* amountFallback);
};

}  // namespace game
