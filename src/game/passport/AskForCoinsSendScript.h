#pragma once
// The send popup: a friend's coin request with his message and coins, a
// slider for the coins to give (up to the smaller of the player's coins and
// the ask), a confirmation before giving, and a hang-up that declines.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class ProfileImageScript;
class SliderScript;

class AskForCoinsSendScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupScene = "AskForCoinsSend";
  static constexpr const char* kObjectIdKey = "AskForCoins_ObjectId";
  static constexpr const char* kFacebookIdKey = "AskForCoins_FacebookId";
  static constexpr const char* kFBRequestIdKey = "AskForCoins_FBRequestId";
  static constexpr const char* kNameKey = "AskForCoins_Name";
  static constexpr const char* kRequestedCoinsKey = "AskForCoins_RequestedCoins";
  static constexpr const char* kRequestIdKey = "AskForCoins_RequestId";
  static constexpr const char* kUserCoinsKey = "AskForCoins_UserCoins";
  static constexpr const char* kMessageTerm = "Ask for coins/ASK_FOR_COINS_MESSAGE";
  static constexpr const char* kUserInfoTerm = "Ask for coins/ASK_FOR_COINS_USER_INFO";
  static constexpr const char* kConfirmTitleTerm = "Ask for coins/ASK_FOR_COINS_CONFIRM_TITLE";
  static constexpr const char* kConfirmTextTerm = "Ask for coins/ASK_FOR_COINS_CONFIRM_TEXT";
  static constexpr const char* kHangUpTerm = "Ask for coins/ASK_FOR_COINS_HANG_UP";
  static constexpr const char* kGiveTerm = "Ask for coins/ASK_FOR_COINS_GIVE";
  static constexpr const char* kYesTerm = "Common texts/COMMON_YES";
  static constexpr const char* kNoTerm = "Common texts/COMMON_NO";
  static constexpr int kPictureSize = 256;

  std::string ObjectId;
  std::string FacebookId;
  std::string FBRequestId;
  std::string Name;
  int64_t UserCoins = 0;
  int64_t RequestId = 0;
  int32_t RequestedCoins = 0;
  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::TextLabel> MessageText;
  engine::Ref<engine::TextLabel> UserInfoText;
  engine::Ref<SliderScript> Slider;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<ProfileImageScript> ProfileImage;
  // An answer is on its way: a second tap waits for it.
  bool answering = false;

  void Start() override;
  void Send();
  void HangUp();
  void Close();

  static void BuildScene();

 private:
  void Given(bool success);
};

class AskForCoinsSendYesButton : public engine::Behaviour {
 public:
  engine::Ref<AskForCoinsSendScript> Send;
  void Awake() override;
  void Clicked();
};

}  // namespace game
