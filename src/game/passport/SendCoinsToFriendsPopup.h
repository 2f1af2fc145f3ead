#pragma once
// The coin gift to friends who play: they are listed in two columns, each
// with a check mark, and one send gives coins to every ticked friend. The
// backend decides the amount; the popup only names who gets it. The daily
// rewards open it as they close.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class AsyncImageScript;
class ListScrollScript;

// One friend's cell.
class SendCoinsToFriendItem : public engine::Behaviour {
 public:
  static constexpr int kPictureSize = 50;

  engine::Ref<engine::GameObject> Checkmark;
  engine::Ref<AsyncImageScript> Image;
  engine::Ref<engine::GameObject> TempImage;
  engine::Ref<engine::TextLabel> Name;
  std::string FacebookId;

  bool Selected() const { return Checkmark && Checkmark->activeSelf(); }

  // A cell under parent, laid out as the popup's template is.
  static SendCoinsToFriendItem* Build(engine::Transform* parent);

  void Awake() override;
  void Clicked();
  void SetFriend(const Json& entry);
};

class SendCoinsToFriendsPopup : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "SendCoinsToFriendsPopup";
  static constexpr const char* kFriendsScript = "get_send_coin_friends.php";
  static constexpr const char* kSendScript = "send_coins_to_friends.php";
  static constexpr const char* kTitleTerm = "Send coins/SEND_COINS_TITLE";
  static constexpr const char* kSendTerm = "Send coins/SEND_COINS_SEND";
  // The failure's texts are fixed, not terms.
  static constexpr const char* kErrorTitle = "An error ocurred";
  static constexpr const char* kErrorText = "Could not send coins to your friends.";
  static constexpr const char* kErrorButton = "Ok";
  static constexpr float kOpenDelaySeconds = 0.25f;
  static constexpr float kScrollDelaySeconds = 0.5f;
  static constexpr float kRowStep = 1.7f;
  // More cells than this scroll.
  static constexpr size_t kCellsWithoutScroll = 4;

  engine::Ref<engine::GameObject> FriendTemplate;
  engine::Ref<engine::GameObject> Container;
  engine::Ref<ListScrollScript> Scroll;
  std::vector<engine::Ref<SendCoinsToFriendItem>> allFriends;
  bool _sending = false;
  // Where the next row goes, in the template's parent; after the layout,
  // the rows' end.
  float rowPosition = 0;

  static void Show();
  static void BuildScene();
  // The live popup, or null.
  static SendCoinsToFriendsPopup* Instance();

  void Start() override;
  void OnDestroy() override;
  void Send();

 private:
  engine::Routine Open();
  engine::Routine Reveal();
  void LayOut(const std::optional<Json>& reply);
  void Sent(const std::optional<std::string>& reply);
  void MoveToOrigin();
  void Remove();
  engine::Routine RemoveWhenAllowed();
  bool removing_ = false;
};

}  // namespace game
