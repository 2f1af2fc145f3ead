#pragma once
// The friend popup: a friend who plays, his city and passport stars, and
// what the player can do with him: give him coins by slider, challenge him
// to a duel, chat with him or look at his passport. Other screens open it
// for a friend through Show.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/common/JsonReader.h"

namespace game {

class AlphaScript;
class AsyncImageScript;
class PassportStarProgressBar;
class SliderButtonScript;
class SliderScript;

class FriendPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupScene = "FriendPopupScene";
  // The parameter the popup reads its friend from.
  static constexpr const char* kFriendIdKey = "friend_id";
  static constexpr const char* kInfoScript = "get_friend_info.php";
  static constexpr const char* kSendScript = "send_coins.php";
  static constexpr const char* kPassportPopup = "PassportNew";
  static constexpr const char* kForceCurrentLocationKey = "force_current_location";
  static constexpr const char* kInCityTerm = "Friend popup/FRIEND_POPUP_FRIEND_IN_CITY";
  static constexpr const char* kHelpTitleTerm = "Friend popup/FRIEND_POPUP_HELP_TITLE";
  static constexpr const char* kHelpTextTerm = "Friend popup/FRIEND_POPUP_HELP_TEXT";
  static constexpr const char* kPassportTerm = "Friend popup/FRIEND_POPUP_LOOK_PASSPORT";
  static constexpr const char* kSentTerm = "Friend popup/FRIEND_POPUP_SENT_TEXT";
  static constexpr const char* kStarsTerm = "Passport/PASSPORT_EARNED_STARS";
  static constexpr const char* kCloseTerm = "Friend popup/FRIEND_POPUP_CLOSE";
  // The duel's confirmation is fixed, not a term.
  static constexpr const char* kChallengedTitle = "Utmanad";
  static constexpr const char* kChallengedText =
      "Din utmaning har skickats, du hittade dne i Trekvale Arena";
  static constexpr const char* kChallengedButton = "OK";
  static constexpr int kPictureSize = 500;

  // The duels and chats live in a higher area, which fills these.
  struct Hooks {
    // Starts a duel with no job against the friend's user id; done gets
    // whether the server made it.
    std::function<void(int64_t userId, std::function<void(bool made)> done)> challenge;
    std::function<void(int64_t userId)> chat;
  };
  static Hooks& hooks();

  // Puts the friend for the popup and opens it growing from startPosition.
  static void Show(const std::string& friendId, engine::Vector3 startPosition);
  // The live popup, or null.
  static FriendPopupScript* Instance();
  static void BuildScene();

  // The slider's bound for the player's coins: half, rounded half to even
  // in single precision; and where its value starts.
  static int64_t SliderMaximum(int64_t myCoins);
  static int64_t SliderStart(int64_t maximum);
  // "Anna" gives "Annas", "Klaus" stays "Klaus".
  static std::string Possessive(const std::string& name);

  engine::Ref<engine::GameObject> Content;
  engine::Ref<AsyncImageScript> FriendImage;
  engine::Ref<engine::TextLabel> FriendNameText;
  engine::Ref<engine::TextLabel> FriendLocationText;
  engine::Ref<engine::TextLabel> HelpTitle;
  engine::Ref<engine::TextLabel> HelpText;
  engine::Ref<engine::TextLabel> StarsText;
  engine::Ref<engine::TextLabel> PassportText;
  engine::Ref<engine::TextLabel> AmountText;
  engine::Ref<PassportStarProgressBar> ProgressBar;
  engine::Ref<engine::GameObject> ProgressBarGreen;
  int64_t FriendId = 0;
  std::string FacebookId;
  std::string FriendName;
  engine::Ref<SliderScript> Slider;
  // The friend's data has arrived and is shown.
  bool Loaded = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Challenge();
  void Chat();
  void OpenPassport();
  void Close();

 private:
  void ShowFriend(const Json& data);
};

class FriendPopupSendButton : public engine::Behaviour {
 public:
  engine::Ref<AlphaScript> SendAlpha;
  engine::Ref<AlphaScript> SentAlpha;
  engine::Ref<engine::TextLabel> SentText;
  engine::Ref<SliderButtonScript> SliderButton;
  engine::Ref<FriendPopupScript> FriendPopup;
  // A send request is on its way.
  bool clicked = false;
  // The coins went: the controls stay off for the popup's life.
  bool Sent = false;

  void Awake() override;
  void Clicked();
};

class FriendPopupChallengeButton : public engine::Behaviour {
 public:
  engine::Ref<FriendPopupScript> Friend;
  void Awake() override;
  void Clicked();
};

class FriendPopupChatButton : public engine::Behaviour {
 public:
  engine::Ref<FriendPopupScript> FriendPopup;
  void Awake() override;
  void Clicked();
};

class FriendPopupPassportButton : public engine::Behaviour {
 public:
  engine::Ref<FriendPopupScript> FriendPopup;
  void Awake() override;
  void Clicked();
};

}  // namespace game
