/*
 * Lists friends who can receive coins and posts the ids of the ticked ones. After a short delay
 * Open asks Facebook for the friends and the backend for those to list; LayOut builds a cell for
 * each and Reveal shows the container. Send gathers the ticked cells and Sent either closes the
 * popup or shows an error. Replies arrive through callbacks that hold a Ref to the popup and do
 * nothing once it is gone. A missing or empty list leads to Remove, which closes the popup as soon
 * as the stack allows it.
 */
#include "game/passport/SendCoinsToFriendsPopup.h"

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Trekvale.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr engine::Vector3 kTemplateAt{-1.4f, 1.6f, -0.1f};
constexpr engine::Vector2 kCellSize{2.6f, 1.5f};
constexpr engine::Vector2 kListArea{6, 5};

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

// Comma-separated without a trailing comma: ids 12, 34 and 56 give "12,34,56". An empty list gives
// an empty string.
std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
  return text;
}

}  // namespace

// Used for the hidden template and for every visible cell alike. Cells are built anew rather than
// cloned, so a change to the layout here reaches both.
SendCoinsToFriendItem* SendCoinsToFriendItem::Build(Transform* parent) {
  GameObject* o = GameObject::Create("FriendTemplate", parent);
  o->AddComponent<engine::BoxCollider2D>()->size = kCellSize;
  auto* cell = o->AddComponent<SendCoinsToFriendItem>();
  Transform* t = o->transform();
  GameObject* picture = scene::Child("Image", t, {-0.8f, 0, -0.01f});
  auto* image = picture->AddComponent<AsyncImageScript>();
  image->Image =
      scene::Child("Picture", picture->transform())->AddComponent<engine::SpriteRenderer>();
  cell->Image = image;
  // Lies slightly nearer the camera than the picture and hides it until SetFriend's load callback
  // switches it off.
  cell->TempImage = scene::Picture("TempImage", t, {-0.8f, 0, -0.02f})->gameObject();
  cell->Name = scene::Label("Name", t, {0.4f, 0, -0.01f});
  // Every friend starts ticked: a tap leaves one out.
  cell->Checkmark = scene::Picture("Checkmark", t, {1.0f, 0.4f, -0.03f})->gameObject();
  return cell;
}

void SendCoinsToFriendItem::Awake() { Handle(messages::kClicked, &SendCoinsToFriendItem::Clicked); }

void SendCoinsToFriendItem::Clicked() {
  // The check mark's active state is the selection itself; Selected reads it and no separate flag
  // has to be kept in step.
  if (Checkmark) Checkmark->SetActive(!Checkmark->activeSelf());
}

void SendCoinsToFriendItem::SetFriend(const Json& entry) {
  if (const Json* id = JsonReader::Find(entry, "facebook_id"))
    FacebookId = JsonReader::ToString(*id).value_or("");
  if (Image) {
    // The callback captures the placeholder's Ref instead of the cell, so it needs nothing from a
    // cell that was destroyed while the picture loaded.
    engine::Ref<GameObject> temp = TempImage;
    Image->LoadImage(FacebookMethods::GetPictureURL(FacebookId, kPictureSize, kPictureSize),
                     [temp] {
                       if (temp) temp->SetActive(false);
                     });
  }
  if (Name) {
    const Json* name = JsonReader::Find(entry, "name");
    // A missing or unreadable name clears the label.
    Name->text = name ? JsonReader::ToString(*name).value_or("") : "";
  }
}

void SendCoinsToFriendsPopup::Show() {
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(kPopupName, true, true, false, false, false, false);
}

SendCoinsToFriendsPopup* SendCoinsToFriendsPopup::Instance() {
  return engine::InstanceSlot<SendCoinsToFriendsPopup>().get();
}

void SendCoinsToFriendsPopup::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void SendCoinsToFriendsPopup::Start() {
  // Instance does not return this popup before Start has run.
  engine::InstanceSlot<SendCoinsToFriendsPopup>() = this;
  StartCoroutine(Open());
}

// Moves only x and y to zero; z is kept, so the popup's depth among others does not change.
void SendCoinsToFriendsPopup::MoveToOrigin() {
  const engine::Vector3 at = transform()->position();
  transform()->set_position({0, 0, at.z});
}

engine::Routine SendCoinsToFriendsPopup::Open() {
  co_await Yielders::Get(kOpenDelaySeconds);
  MoveToOrigin();
  engine::Ref<SendCoinsToFriendsPopup> self(this);
  Trekvale::GetFacebookFriends([self](const std::optional<std::vector<std::string>>& friends) {
    if (!self) return;
    // No answer and an empty friend list are treated alike: there is nobody to ask the backend
    // about.
    if (!friends || friends->empty()) {
      self->Remove();
      return;
    }
    self->allFriends.clear();
    WwwManager::DoPostJson(WwwManager::API_URL() + kFriendsScript,
                           FormFields{{"f", Joined(*friends)}},
                           [self](const std::optional<Json>& reply) {
                             if (self) self->LayOut(reply);
                           });
  });
}

// Every exit before the cells are built goes through Remove, so the popup does not linger with its
// container still hidden.
void SendCoinsToFriendsPopup::LayOut(const std::optional<Json>& reply) {
  if (!reply) {
    Remove();
    return;
  }
  const Json* data = JsonReader::Object(*reply, "data");
  const Json* friends = data ? JsonReader::Array(*data, "friends") : nullptr;
  if (!FriendTemplate) {
    Remove();
    return;
  }
  Transform* templ = FriendTemplate->transform();
  // Starts at the template's own height, so the first row takes the template's place.
  rowPosition = templ->localPosition().y;
  // Enabling the script does not yet let the list move: AllowScroll stays false until Reveal sets
  // it.
  if (Scroll) Scroll->set_enabled(true);
  if (!friends || friends->empty()) {
    // An empty list is a valid answer and closes the popup quietly; only a reply without the list
    // is reported as unusable.
    if (!friends)
      WwwManager::ReportUnusableReply(kFriendsScript, "no data object with a friends list");
    Remove();
    return;
  }
  const engine::Vector3 origin = templ->localPosition();
  const size_t count = friends->size();
  for (size_t i = 0; i < count; ++i) {
    const Json& entry = (*friends)[i];
    // Sharing the template's parent lets the cell use the template's local position and scale
    // unchanged.
    SendCoinsToFriendItem* cell = SendCoinsToFriendItem::Build(templ->parent());
    GameObject* go = cell->gameObject();
    go->set_name("Friend (" + std::to_string(i) + ")");
    go->transform()->set_localScale(templ->localScale());
    // Two columns mirrored about the parent's origin.
    go->transform()->set_localPosition({i % 2 == 0 ? origin.x : -origin.x, rowPosition, origin.z});
    if (entry.is_object()) cell->SetFriend(entry);
    allFriends.emplace_back(cell);
    go->SetActive(true);
    // The row advances after its right-hand cell, or after the last cell if that stands alone on
    // the left. Five friends from y 1.6 fill rows at 1.6, -0.1 and -1.8, and rowPosition ends at
    // -3.5.
    if (i % 2 == 1 || i + 1 == count) rowPosition -= kRowStep;
  }
  StartCoroutine(Reveal());
}

engine::Routine SendCoinsToFriendsPopup::Reveal() {
  MoveToOrigin();
  // Shown only now that the cells are in place, so the list does not appear half built.
  if (Container) Container->SetActive(true);
  co_await Yielders::Get(kScrollDelaySeconds);
  // Four cells make two rows and stay fixed; a fifth turns scrolling on.
  if (allFriends.size() > kCellsWithoutScroll && Scroll) {
    Scroll->set_enabled(true);
    Scroll->AllowScroll = true;
    // rowPosition has moved downwards, so its negation is the upward travel: the five friends
    // above give 3.5.
    Scroll->MaxScroll = -rowPosition;
  }
}

void SendCoinsToFriendsPopup::Send() {
  // A second tap while a request is under way would post the gift again. Sent clears the flag when
  // the reply arrives.
  if (_sending) return;
  _sending = true;
  std::vector<std::string> ids;
  for (const auto& cell : allFriends)
    if (cell && cell->Selected()) ids.push_back(cell->FacebookId);
  engine::Ref<SendCoinsToFriendsPopup> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kSendScript, FormFields{{"f", Joined(ids)}},
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->Sent(reply);
                     });
}

void SendCoinsToFriendsPopup::Sent(const std::optional<std::string>& reply) {
  engine::Debug::Log(std::string(kSendScript) + ": " + reply.value_or("(none)"));
  // Cleared before the reply is judged, so that the button works again after a failure.
  _sending = false;
  // No reply, unparsable text and a root that is not an object all leave success null and end in
  // the error popup.
  const std::optional<Json> root = reply ? JsonReader::Parse(*reply) : std::nullopt;
  const Json* success = root && root->is_object() ? JsonReader::Find(*root, "success") : nullptr;
  // A refusal holds "success" too, as false: only a yes with its answer
  // closes.
  if (success && JsonReader::ToBool(*success) == true && JsonReader::Object(*root, "data")) {
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(gameObject());
    return;
  }
  engine::Debug::LogWarning(std::string(kSendScript) +
                            " sent nothing; the popup stays for a retry");
  TextPopupScript::Show(kErrorTitle, kErrorText, kErrorButton, [] {});
}

void SendCoinsToFriendsPopup::Remove() {
  // Repeated calls start only one closing routine.
  if (removing_) return;
  removing_ = true;
  StartCoroutine(RemoveWhenAllowed());
}

// Through the stack, which refuses closes for a moment after an opening.
engine::Routine SendCoinsToFriendsPopup::RemoveWhenAllowed() {
  // Without a stack nothing blocks, so the wait ends at once and the popup is destroyed directly
  // below.
  auto blocked = [] {
    PopupsManager* stack = PopupsManager::Existing();
    return stack && stack->blockClicks;
  };
  co_await engine::WaitWhile(blocked);
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject());
  else
    engine::Destroy(gameObject());
}

void SendCoinsToFriendsPopup::BuildScene() {
  using scene::Child;
  using scene::Label;
  GameObject* root = GameObject::Create(kPopupName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<SendCoinsToFriendsPopup>();
  Transform* r = root->transform();
  // Catches the taps that would reach what lies under the popup.
  Child("Backdrop", r, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {7, 9};
  Label("Title", r, {0, 3.6f, -0.1f}, Term(kTitleTerm));
  GameObject* close = scene::Button("CloseButton", r, {2.8f, 3.6f, -0.5f}, {0.8f, 0.8f});
  engine::Ref<GameObject> self(root);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) PopupsManager::Instance()->ClosePopup(self.get());
  });
  // Created inactive; Reveal activates it, and with it the list and the send button, once the
  // friends are known.
  GameObject* container = Child("Container", r, {0, 0, 0}, false);
  popup->Container = container;
  GameObject* list = Child("FriendsList", container->transform());
  list->AddComponent<engine::BoxCollider2D>()->size = kListArea;
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = true;
  scroll->AllowScroll = false;
  scroll->set_enabled(false);
  popup->Scroll = scroll;
  GameObject* rows = Child("Friends", list->transform());
  SendCoinsToFriendItem* templ = SendCoinsToFriendItem::Build(rows->transform());
  templ->transform()->set_localPosition(kTemplateAt);
  // Never shown itself: LayOut takes only its position, scale and parent.
  templ->gameObject()->SetActive(false);
  popup->FriendTemplate = templ->gameObject();
  GameObject* send =
      scene::Button("SendButton", container->transform(), {0, -3.4f, -0.5f}, {2.4f, 0.8f});
  Label("Text", send->transform(), {0, 0, -0.01f}, Term(kSendTerm));
  // The button's handler holds a Ref and checks it, so it does not rely on the popup outliving the
  // click.
  engine::Ref<SendCoinsToFriendsPopup> owner(popup);
  send->AddComponent<OnClickEvent>()->Receiver.push_back([owner] {
    if (owner) owner->Send();
  });
}

}  // namespace game
