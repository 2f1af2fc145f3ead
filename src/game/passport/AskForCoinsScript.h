/*
 * Declares two popups, the friends list and the amount confirmation, plus the cells and tap
 * targets the list is made of. The list script holds the loaded records in vectors and one
 * template for each of the three kinds of cell. A cell keeps its own copy of its record and a
 * reference back to the list script, whose public Ask and Respond take such records. A tap target
 * holds nothing but a reference to its cell or, in the confirmation, to the popup.
 */
#pragma once
// The ask-for-coins popup: with the player's social account connected, a
// first list of the coin requests friends sent him followed by the friends
// who play, and a second of contacts who do not play yet. A friend opens the
// confirmation to ask him for coins, a request the send popup, a contact
// gets an invitation. Opened from the settings popup by its scene name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/passport/AskForCoinsRequest.h"
#include "game/services/FacebookFriend.h"

namespace game {

// Names are enough here: the references below compile without the full definitions, and the three
// item classes are used by AskForCoinsScript before they are defined further down. Code that calls
// into the other classes has to include their own headers.
class AlphaScript;
class AsyncImageScript;
class ListScrollScript;
class ProfileImageScript;
class SliderScript;
class AskForCoinsFriendItem;
class AskForCoinsInvitableFriendItem;
class AskForCoinsRequestItem;

// Coins and Pending have initialisers, so a record nobody has filled reads as zero coins and not
// pending instead of holding indeterminate values.
struct AskForCoinsFriend {
  std::string FacebookId;
  std::string Name;
  std::string Location;
  std::string BackpackImageUrl;
  int64_t Coins = 0;
  bool Pending = false;

  static AskForCoinsFriend FromJson(const Json& entry);
};

class AskForCoinsScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupScene = "AskForCoinsPopup";
  static constexpr const char* kCallFriendsScript = "get_call_friends.php";
  static constexpr const char* kReplyLog = "get_call_friends.php reply: ";
  static constexpr const char* kTitleTerm = "Ask for coins/ASK_FOR_COINS_TITLE";
  static constexpr const char* kInviteTitleTerm = "Ask for coins/ASK_FOR_COINS_INVITE_TITLE";
  static constexpr const char* kInviteMessage = "Travel around the world with me in Trekvale.";
  static constexpr float kRequestStep = 4;
  static constexpr float kContactStep = 2.85f;
  static constexpr float kListMargin = 9.2f;
  static constexpr float kContactMargin = 9.8f;
  static constexpr int kScrollingCells = 4;
  static constexpr int kScrollingContacts = 5;
  static constexpr float kFadeSeconds = 0.3f;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<AskForCoinsFriendItem> FriendTemplate;
  engine::Ref<AskForCoinsInvitableFriendItem> InvitableFriendTemplate;
  engine::Ref<AskForCoinsRequestItem> RequestTemplate;
  engine::Ref<engine::GameObject> FriendContainer;
  engine::Ref<engine::GameObject> InvitableFriendsContainer;
  std::string InviteObjectId;
  engine::Ref<ListScrollScript> AskScrollScript;
  engine::Ref<ListScrollScript> InviteScrollScript;
  // These vectors hold their elements by value. A pointer or reference to an element dies when its
  // vector is refilled or grows, so code that outlives the load needs a copy, as the cells have in
  // friend_ and request.
  std::vector<AskForCoinsFriend> trekvaleFriends;
  std::vector<AskForCoinsRequest> coinRequests;
  std::vector<FacebookFriend> invitableFriends;
  std::vector<std::string> friends;
  // Both lists have been shown once (the second is built once per opening).
  bool Shown = false;

  void Awake() override;
  void Start() override;
  // Ask and Respond are public, unlike the loading and rendering steps, so the cells can reach
  // them through their AskForCoins reference.
  void Ask(const AskForCoinsFriend& f);
  void Respond(const AskForCoinsRequest& r);
  void RefreshPopup();
  void Close();

  static void BuildScene();

 private:
  engine::Routine Open();
  void LoadFirstList();
  engine::Routine RenderFirstList();
  engine::Routine RenderSecondList();
  engine::Routine FadeOut();
  void ShowOver(const char* scene);

  // There is one slot for a running coroutine: assigning another handle replaces this one, and the
  // earlier routine can then no longer be reached through it.
  engine::Coroutine render_;
};

class AskForCoinsFriendItem : public engine::Behaviour {
 public:
  static constexpr const char* kLocationTerm = "Ask for coins/ASK_FOR_COINS_FRIEND_LOCATION";
  static constexpr const char* kWaitingTerm = "Ask for coins/ASK_FOR_COINS_WAITING";
  static constexpr int kPictureSize = 512;
  engine::Ref<AskForCoinsScript> AskForCoins;
  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::TextLabel> DetailsText;
  engine::Ref<ProfileImageScript> ProfileImage;
  engine::Ref<AsyncImageScript> BackpackImage;
  engine::Ref<engine::GameObject> AskFriendButton;
  engine::Ref<engine::GameObject> WaitingFriendButton;
  // The underscore is needed because friend is a reserved word in C++. The field is public all the
  // same, unlike render_ above.
  AskForCoinsFriend friend_;
  std::string locationText;

  void SetFriend(const AskForCoinsFriend& f);
  void Start() override;
  void Update() override;
  void Clicked();
  // Hands back a plain pointer, while the fields that keep cells are engine::Ref; store the result
  // in one of those if it has to be kept.
  static AskForCoinsFriendItem* Build(engine::Transform* parent, AskForCoinsScript* owner);
};

// This cell works on a FacebookFriend, which is a different type from AskForCoinsFriend, and it
// has no details label, unlike the other two cells.
class AskForCoinsInvitableFriendItem : public engine::Behaviour {
 public:
  engine::Ref<AskForCoinsScript> AskForCoins;
  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<ProfileImageScript> ProfileImage;
  FacebookFriend friend_;

  void SetFriend(const FacebookFriend& f);
  void Start() override;
  void Update() override;
  void Clicked();
  static AskForCoinsInvitableFriendItem* Build(engine::Transform* parent, AskForCoinsScript* owner);
};

class AskForCoinsRequestItem : public engine::Behaviour {
 public:
  static constexpr int kPictureSize = 256;
  engine::Ref<AskForCoinsScript> AskForCoins;
  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::TextLabel> DetailsText;
  engine::Ref<ProfileImageScript> ProfileImage;
  AskForCoinsRequest request;

  void SetRequest(const AskForCoinsRequest& r);
  void Start() override;
  void Update() override;
  void Clicked();
  static AskForCoinsRequestItem* Build(engine::Transform* parent, AskForCoinsScript* owner);
};

// The tap targets forward "Clicked" to their cell.
class AskForCoinsFriendButton : public engine::Behaviour {
 public:
  engine::Ref<AskForCoinsFriendItem> Friend;
  void Awake() override;
  void Clicked();
};
class AskForCoinsInvitableFriendButton : public engine::Behaviour {
 public:
  // Same field name as in AskForCoinsFriendButton but another cell type, so the two buttons cannot
  // stand in for each other.
  engine::Ref<AskForCoinsInvitableFriendItem> Friend;
  void Awake() override;
  void Clicked();
};
class AskForCoinsRequestButton : public engine::Behaviour {
 public:
  engine::Ref<AskForCoinsRequestItem> Request;
  void Awake() override;
  void Clicked();
};

// The confirmation: how many coins to ask a friend for, at most 1,000.
class AskForCoinsConfirmScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupScene = "AskForCoinsConfirm";
  static constexpr const char* kAskLog = "Ask for coins sent: ";
  static constexpr const char* kAskTerm = "Ask for coins/ASK_FOR_COINS_ASK";
  static constexpr int64_t kMaxAsk = 1000;
  static constexpr int kPictureSize = 256;

  std::string ObjectId;
  std::string FacebookId;
  std::string Name;
  // Has the same 64-bit type as kMaxAsk, so the two can go into std::min or a comparison without a
  // conversion.
  int64_t UserCoins = 0;
  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::TextLabel> UserInfoText;
  engine::Ref<SliderScript> Slider;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<ProfileImageScript> ProfileImage;
  bool asking = false;

  void Start() override;
  void Confirm();
  void Close();
  static void BuildScene();
};

class AskForCoinsConfirmYesButton : public engine::Behaviour {
 public:
  // Confirm is the reference here and also a method of the class it points to, so a call through
  // it reads Confirm->Confirm().
  engine::Ref<AskForCoinsConfirmScript> Confirm;
  void Awake() override;
  void Clicked();
};

}  // namespace game
