/*
 * Runs the popup that lists friends and their coin requests above a row of contacts to invite, and
 * the confirmation where an amount is chosen. Start leads through the social login and the friend
 * queries to a backend call, and the rows are then built one cell at a time. A tap on a friend or
 * request cell returns to the popup, which puts the details into ParameterPassing, shows the next
 * popup over itself and fades its rows; the confirmation reads those details in its Start. Work
 * that waits for a reply or a timer holds a checked reference to its popup.
 */
#include "game/passport/AskForCoinsScript.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/passport/AskForCoinsParts.h"
#include "game/passport/AskForCoinsSendScript.h"
#include "game/passport/ProfileImageScript.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Trekvale.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SliderScript.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Pause between two looks at the friend queries' answers.
constexpr float kPollSeconds = 0.1f;
// Wait before the first backend call, and again before each row starts to fill.
constexpr float kShowSeconds = 0.5f;
// Pause after each cell, so the cells appear one by one; ten of them take about a second.
constexpr float kCellSeconds = 0.1f;
constexpr float kCellZ = -0.1f;
constexpr const char* kDataKey = "data";

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

// The comma is added only once there is text before it: "1", "2" and "3" give "1,2,3", and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
  return out;
}

// A missing or unconvertible value gives empty text, which the cells take to mean that there is no
// picture to load.
std::string TextOf(const Json& entry, const char* key) {
  const Json* value = JsonReader::Find(entry, key);
  return value ? JsonReader::ToString(*value).value_or("") : "";
}

platform::SocialNetwork& Sdk() { return platform::SocialNetwork::Current(); }

// A tap on a cell's button reaches the cell.
template <typename Button, typename Cell>
void Forward(GameObject* go, Cell* cell) {
  // The choice is made at compile time: a button type with a Friend member gets the cell there,
  // and any other must have a Request member. One helper thus serves all three button classes.
  auto* button = go->AddComponent<Button>();
  if constexpr (requires { button->Friend; })
    button->Friend = cell;
  else
    button->Request = cell;
}

}  // namespace

AskForCoinsFriend AskForCoinsFriend::FromJson(const Json& entry) {
  AskForCoinsFriend f;
  f.FacebookId = TextOf(entry, "facebook_id");
  f.Name = TextOf(entry, "name");
  f.Location = TextOf(entry, "location");
  f.BackpackImageUrl = TextOf(entry, "backpack_image_url");
  const Json* coins = JsonReader::Find(entry, "coins");
  f.Coins = coins ? JsonReader::ToLong(*coins).value_or(0) : 0;
  // Only a value that converts to exactly 1 counts as pending; a missing or unreadable one, 0 and
  // 2 all mean that the friend can still be asked.
  const Json* pending = JsonReader::Find(entry, "pending");
  f.Pending = pending && JsonReader::ToLong(*pending).value_or(0) == 1;
  return f;
}

void AskForCoinsScript::Awake() { Handle(Popup::kRefreshPopup, &AskForCoinsScript::RefreshPopup); }

void AskForCoinsScript::Start() {
  // Hidden until the friend lists are in, so a failed connection closes the popup without showing
  // an empty layout.
  if (Content) Content->SetActive(false);
  StartCoroutine(Open());
}

engine::Routine AskForCoinsScript::Open() {
  engine::Ref<AskForCoinsScript> self(this);
  if (!Sdk().IsInitialized()) {
    // Shared between the callback and the routine, because the callback may come after the routine
    // and its locals are gone. The answers below are held the same way.
    auto done = std::make_shared<bool>(false);
    Sdk().Init([done] { *done = true; });
    auto initialised = [done] { return *done; };
    co_await engine::WaitUntil(initialised);
  }
  // Empty means no answer yet, which lets the wait tell a pending login from one that failed.
  auto connected = std::make_shared<std::optional<bool>>();
  Trekvale::ConnectToFacebook([connected](bool ok) { *connected = ok; }, FbConnectType::Unknown);
  auto answered = [connected] { return connected->has_value(); };
  co_await engine::WaitUntil(answered);
  if (!self) co_return;
  // The first star reaches the optional in the shared pointer, the second the bool inside it; the
  // wait above ends only once there is one.
  if (!**connected) {
    engine::Debug::LogWarning("Ask for coins: the social account did not connect");
    Close();
    co_return;
  }
  // The outer optional says whether an answer has come, the inner one whether it holds a list. A
  // null answer is thus not taken for a player who has no friends.
  auto ids = std::make_shared<std::optional<std::optional<std::vector<std::string>>>>();
  auto contacts = std::make_shared<std::optional<std::optional<std::vector<FacebookFriend>>>>();
  Trekvale::GetFacebookFriends(
      [ids](const std::optional<std::vector<std::string>>& answer) { *ids = answer; });
  Trekvale::GetInvitableFriends(
      [contacts](const std::optional<std::vector<FacebookFriend>>& answer) { *contacts = answer; });
  // Both queries run side by side and may answer in either order, so the loop waits for both.
  while (!ids->has_value() || !contacts->has_value()) {
    co_await engine::WaitForSeconds(kPollSeconds);
    if (!self) co_return;
    // A null answer removes the popup at once.
    if ((ids->has_value() && !ids->value()) || (contacts->has_value() && !contacts->value())) {
      engine::Debug::LogWarning("Ask for coins: no friend list from the social network");
      Close();
      co_return;
    }
  }
  friends = *ids->value();
  invitableFriends = *contacts->value();
  if (Content) Content->SetActive(true);
  co_await engine::WaitForSeconds(kShowSeconds);
  if (!self) co_return;
  // The upper row needs a backend reply first, while the lower one already has its contacts, so
  // the two fill independently of each other.
  LoadFirstList();
  StartCoroutine(RenderSecondList());
}

void AskForCoinsScript::LoadFirstList() {
  // The reply handler appends to both lists, so they must start empty. Cells already on screen
  // stay until RenderFirstList replaces them.
  trekvaleFriends.clear();
  coinRequests.clear();
  engine::Ref<AskForCoinsScript> self(this);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kCallFriendsScript, FormFields{{"f", Joined(friends)}},
      [self](const std::optional<Json>& reply) {
        // The reply may come after the popup was closed and destroyed.
        if (!self) return;
        engine::Debug::Log(kReplyLog + (reply ? reply->dump() : std::string("none")));
        const Json* data = reply ? JsonReader::Object(*reply, kDataKey) : nullptr;
        // Without a data object there is nothing to list, so the popup closes. Only a reply that
        // did come but lacks the object is reported.
        if (!data) {
          if (reply) WwwManager::ReportUnusableReply(kCallFriendsScript, "data that is no object");
          self->Close();
          return;
        }
        // Kept for Ask and Respond, which hand it to the next popup.
        self->InviteObjectId = TextOf(*data, "invite_object_id");
        // A list that is missing or of another type counts as empty.
        if (const Json* list = JsonReader::Array(*data, "friends"))
          for (const Json& entry : *list)
            if (entry.is_object())
              self->trekvaleFriends.push_back(AskForCoinsFriend::FromJson(entry));
        if (const Json* list = JsonReader::Array(*data, "requests"))
          for (const Json& entry : *list)
            if (entry.is_object())
              self->coinRequests.push_back(AskForCoinsRequest::FromJson(entry));
        // A refresh can bring a second reply while cells are still being added. Stopping the older
        // routine keeps two of them from filling the same container.
        if (self->render_) self->StopCoroutine(self->render_);
        self->render_ = self->StartCoroutine(self->RenderFirstList());
      });
}

// Removes the old cells, then lays requests and friends out in one line, requests first.
engine::Routine AskForCoinsScript::RenderFirstList() {
  engine::Ref<AskForCoinsScript> self(this);
  co_await engine::WaitForSeconds(kShowSeconds);
  if (!self || !FriendContainer || !FriendTemplate || !RequestTemplate) co_return;
  // The templates live in the same container as the cells and must survive this sweep, since each
  // new cell takes its place and scale from them.
  for (Transform* child : FriendContainer->transform()->children()) {
    GameObject* go = child->gameObject();
    if (go != FriendTemplate->gameObject() && go != RequestTemplate->gameObject())
      engine::Destroy(go);
  }
  Transform* list = FriendContainer->transform();
  // The upper row's scroll range is measured from the lower row's template, in world units, or
  // from 0 when there is none.
  const float invitableX =
      InvitableFriendTemplate ? InvitableFriendTemplate->transform()->position().x : 0;
  int i = 0;
  // Copies, because the loops wait after each cell and a refresh may clear and refill the members
  // meanwhile.
  const std::vector<AskForCoinsRequest> requests = coinRequests;
  const std::vector<AskForCoinsFriend> people = trekvaleFriends;
  for (const AskForCoinsRequest& r : requests) {
    const engine::Vector3 home = RequestTemplate->transform()->localPosition();
    AskForCoinsRequestItem* cell = AskForCoinsRequestItem::Build(list, this);
    cell->transform()->set_localScale(RequestTemplate->transform()->localScale());
    // The index runs on through both loops, so friends continue where requests end. After two
    // requests, with the template at -3.6, the first friend stands at -3.6 + 2 * kRequestStep.
    cell->transform()->set_localPosition(
        {home.x + kRequestStep * static_cast<float>(i), home.y, kCellZ});
    cell->SetRequest(r);
    cell->gameObject()->SetActive(true);
    cell->gameObject()->set_name("Request (" + r.FromName + ")");
    ++i;
    // Set again for each cell, so the range follows the newest one while the row still fills: the
    // further right the cell, the lower MaxScroll.
    if (AskScrollScript)
      AskScrollScript->MaxScroll = invitableX - (cell->transform()->position().x - kListMargin);
    co_await engine::WaitForSeconds(kCellSeconds);
    // The next cell reads the templates again, so they are tested along with the popup after every
    // wait.
    if (!self || !FriendTemplate || !RequestTemplate) co_return;
  }
  for (const AskForCoinsFriend& f : people) {
    const engine::Vector3 home = FriendTemplate->transform()->localPosition();
    AskForCoinsFriendItem* cell = AskForCoinsFriendItem::Build(list, this);
    cell->transform()->set_localScale(FriendTemplate->transform()->localScale());
    cell->transform()->set_localPosition(
        {home.x + kRequestStep * static_cast<float>(i), home.y, kCellZ});
    cell->SetFriend(f);
    cell->gameObject()->SetActive(true);
    cell->gameObject()->set_name("Friend (" + f.Name + ")");
    ++i;
    if (AskScrollScript)
      AskScrollScript->MaxScroll = invitableX - (cell->transform()->position().x - kListMargin);
    co_await engine::WaitForSeconds(kCellSeconds);
    if (!self || !FriendTemplate || !RequestTemplate) co_return;
  }
  // Set in both directions, because a refresh can leave fewer cells than before; a row of
  // kScrollingCells or fewer stays put.
  if (AskScrollScript) AskScrollScript->set_enabled(i > kScrollingCells);
  Shown = true;
}

// Open starts this and a refresh does not, so unlike RenderFirstList it has no old cells to clear.
engine::Routine AskForCoinsScript::RenderSecondList() {
  engine::Ref<AskForCoinsScript> self(this);
  co_await engine::WaitForSeconds(kShowSeconds);
  if (!self || !InvitableFriendsContainer || !InvitableFriendTemplate) co_return;
  const std::vector<FacebookFriend> contacts = invitableFriends;
  Transform* list = InvitableFriendsContainer->transform();
  for (size_t i = 0; i < contacts.size(); ++i) {
    const engine::Vector3 home = InvitableFriendTemplate->transform()->localPosition();
    AskForCoinsInvitableFriendItem* cell = AskForCoinsInvitableFriendItem::Build(list, this);
    cell->transform()->set_localScale(InvitableFriendTemplate->transform()->localScale());
    cell->transform()->set_localPosition(
        {home.x + kContactStep * static_cast<float>(i), home.y, kCellZ});
    cell->SetFriend(contacts[i]);
    cell->gameObject()->SetActive(true);
    cell->gameObject()->set_name("InvitableFriend (" + contacts[i].Name + ")");
    if (InviteScrollScript)
      InviteScrollScript->MaxScroll = InvitableFriendTemplate->transform()->position().x -
                                      (cell->transform()->position().x - kContactMargin);
    co_await engine::WaitForSeconds(kCellSeconds);
    if (!self || !InvitableFriendTemplate) co_return;
  }
  // Only turns scrolling on, as BuildScene created the scroller switched off.
  if (InviteScrollScript && static_cast<int>(contacts.size()) > kScrollingContacts)
    InviteScrollScript->set_enabled(true);
}

// This popup stays open underneath and fades its rows instead of closing, so that RefreshPopup can
// bring them back.
void AskForCoinsScript::ShowOver(const char* scene) {
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(scene, true, true, false, false, false, false);
  StartCoroutine(FadeOut());
}

void AskForCoinsScript::Ask(const AskForCoinsFriend& f) {
  // The cell's Clicked makes the same test, but this one holds for whoever calls Ask.
  if (f.Pending) return;
  // The parameters must be in place before ShowOver, because the confirmation reads them as it
  // starts. Numbers travel as decimal text, which ask_for_coins::Whole turns back into numbers.
  ParameterPassing::PutParameter(AskForCoinsSendScript::kObjectIdKey, InviteObjectId);
  ParameterPassing::PutParameter(AskForCoinsSendScript::kFacebookIdKey, f.FacebookId);
  ParameterPassing::PutParameter(AskForCoinsSendScript::kNameKey, f.Name);
  ParameterPassing::PutParameter(AskForCoinsSendScript::kUserCoinsKey, std::to_string(f.Coins));
  ShowOver(AskForCoinsConfirmScript::kPopupScene);
}

void AskForCoinsScript::Respond(const AskForCoinsRequest& r) {
  ParameterPassing::PutParameter(AskForCoinsSendScript::kObjectIdKey, InviteObjectId);
  ParameterPassing::PutParameter(AskForCoinsSendScript::kFacebookIdKey, r.FromFacebookId);
  ParameterPassing::PutParameter(AskForCoinsSendScript::kNameKey, r.FromName);
  ParameterPassing::PutParameter(AskForCoinsSendScript::kUserCoinsKey, std::to_string(r.Coins));
  ParameterPassing::PutParameter(AskForCoinsSendScript::kRequestedCoinsKey,
                                 std::to_string(r.RequestedCoins));
  // Two different ids that must not be swapped: in AskForCoinsRequest the first kind goes to
  // DeleteAppRequest, the second is posted to the backend as "r".
  ParameterPassing::PutParameter(AskForCoinsSendScript::kFBRequestIdKey, r.RequestId);
  ParameterPassing::PutParameter(AskForCoinsSendScript::kRequestIdKey, std::to_string(r.Id));
  ShowOver(AskForCoinsSendScript::kPopupScene);
}

engine::Routine AskForCoinsScript::FadeOut() {
  engine::Ref<AskForCoinsScript> self(this);
  // Lets one frame pass, so the fade starts after the call that shows the next popup.
  co_await engine::NextFrame{};
  if (!self) co_return;
  for (const auto& container : {FriendContainer, InvitableFriendsContainer}) {
    if (!container) continue;
    if (auto* fade = container->GetComponent<AlphaScript>()) {
      fade->Refresh();
      fade->Animate(1, 0, kFadeSeconds);
    }
  }
}

// Undoes FadeOut by setting alpha straight back to 1, then renews the upper row; the contacts
// below are not fetched again.
void AskForCoinsScript::RefreshPopup() {
  for (const auto& container : {FriendContainer, InvitableFriendsContainer}) {
    if (!container) continue;
    if (auto* fade = container->GetComponent<AlphaScript>()) {
      fade->Refresh();
      fade->alpha = 1;
    }
  }
  // Asks the backend again only when friend ids are known or the upper row was completed once.
  // Before that, the first load is left to Open.
  if (!friends.empty() || Shown) LoadFirstList();
}

void AskForCoinsScript::Close() {
  if (PopupsManager* popups = PopupsManager::Existing()) popups->ClosePopup(gameObject());
}

// Cells.

void AskForCoinsFriendItem::SetFriend(const AskForCoinsFriend& f) {
  // Kept as a copy for Start, Update and Clicked, which run later.
  friend_ = f;
  if (BackpackImage && !f.BackpackImageUrl.empty()) BackpackImage->LoadImage(f.BackpackImageUrl);
  // Both buttons stand in the same place, so exactly one of them is shown.
  if (AskFriendButton) AskFriendButton->SetActive(!f.Pending);
  if (WaitingFriendButton) WaitingFriendButton->SetActive(f.Pending);
  // Put together once here; Update then only copies it to the label.
  locationText = ask_for_coins::Term(kLocationTerm, f.Location);
}

// RenderFirstList calls SetFriend before it activates the cell, so the id is there when Start
// runs. An empty id loads nothing.
void AskForCoinsFriendItem::Start() {
  if (ProfileImage && !friend_.FacebookId.empty())
    ProfileImage->LoadImage(
        FacebookMethods::GetPictureURL(friend_.FacebookId, kPictureSize, kPictureSize, "square"));
}

void AskForCoinsFriendItem::Update() {
  if (NameText) NameText->text = friend_.Name;
  if (DetailsText) DetailsText->text = locationText;
}

void AskForCoinsFriendItem::Clicked() {
  if (!friend_.Pending && AskForCoins) AskForCoins->Ask(friend_);
}

void AskForCoinsInvitableFriendItem::SetFriend(const FacebookFriend& f) { friend_ = f; }

void AskForCoinsInvitableFriendItem::Start() {
  if (ProfileImage && !friend_.ImageIsSilhouette && !friend_.ImageUrl.empty())
    ProfileImage->LoadImage(friend_.ImageUrl);
}

void AskForCoinsInvitableFriendItem::Update() {
  if (NameText) NameText->text = friend_.Name;
}

// Goes straight to the social network, without a further popup or any parameters, and leaves the
// cell as it is.
void AskForCoinsInvitableFriendItem::Clicked() {
  FacebookMethods::InviteFriend(AskForCoinsScript::kInviteMessage, friend_.InviteableId);
}

void AskForCoinsRequestItem::SetRequest(const AskForCoinsRequest& r) { request = r; }

void AskForCoinsRequestItem::Start() {
  if (ProfileImage && !request.FromFacebookId.empty())
    ProfileImage->LoadImage(FacebookMethods::GetPictureURL(request.FromFacebookId, kPictureSize,
                                                           kPictureSize, "square"));
}

void AskForCoinsRequestItem::Update() {
  if (NameText) NameText->text = request.FromName;
  // Composed anew on each update, so a request for 250 reads "250 coins".
  if (DetailsText) DetailsText->text = std::to_string(request.RequestedCoins) + " coins";
}

void AskForCoinsRequestItem::Clicked() {
  if (AskForCoins) AskForCoins->Respond(request);
}

// The click message comes to the object that carries this component. For a friend that is the ask
// button inside the cell; for contacts and requests it is the cell itself. Each button class only
// passes the tap on to its cell.
void AskForCoinsFriendButton::Awake() {
  Handle(messages::kClicked, &AskForCoinsFriendButton::Clicked);
}
void AskForCoinsFriendButton::Clicked() {
  if (Friend) Friend->Clicked();
}
void AskForCoinsInvitableFriendButton::Awake() {
  Handle(messages::kClicked, &AskForCoinsInvitableFriendButton::Clicked);
}
void AskForCoinsInvitableFriendButton::Clicked() {
  if (Friend) Friend->Clicked();
}
void AskForCoinsRequestButton::Awake() {
  Handle(messages::kClicked, &AskForCoinsRequestButton::Clicked);
}
void AskForCoinsRequestButton::Clicked() {
  if (Request) Request->Clicked();
}

AskForCoinsFriendItem* AskForCoinsFriendItem::Build(Transform* parent, AskForCoinsScript* owner) {
  // Used for the template as well as for every cell in the row, and therefore created inactive:
  // RenderFirstList fills and activates its cells, while BuildScene leaves the template hidden.
  GameObject* go = scene::Child("FriendTemplate", parent, {0, 0, 0}, false);
  auto* cell = go->AddComponent<AskForCoinsFriendItem>();
  cell->AskForCoins = owner;
  Transform* t = go->transform();
  cell->ProfileImage = ask_for_coins::BuildPicture("ProfileImage", t, {0, 0.8f, -0.01f});
  GameObject* bag = scene::Child("BackpackImage", t, {1, 0.2f, -0.01f});
  auto* bagImage = bag->AddComponent<AsyncImageScript>();
  bagImage->Image = scene::Child("Image", bag->transform())->AddComponent<engine::SpriteRenderer>();
  cell->BackpackImage = bagImage;
  cell->NameText = scene::Label("NameText", t, {0, -0.3f, -0.01f});
  cell->DetailsText = scene::Label("DetailsText", t, {0, -0.8f, -0.01f});
  GameObject* ask = scene::Button("AskFriendButton", t, {0, -1.5f, -0.02f}, {2.4f, 0.8f});
  scene::Label("Text", ask->transform(), {0, 0, -0.01f}, Term(AskForCoinsConfirmScript::kAskTerm));
  Forward<AskForCoinsFriendButton>(ask, cell);
  cell->AskFriendButton = ask;
  // A plain child without a forwarder, so a tap on it does not reach the cell.
  GameObject* waiting = scene::Child("WaitingFriendButton", t, {0, -1.5f, -0.02f}, false);
  scene::Label("Text", waiting->transform(), {0, 0, -0.01f}, Term(kWaitingTerm));
  cell->WaitingFriendButton = waiting;
  return cell;
}

AskForCoinsInvitableFriendItem* AskForCoinsInvitableFriendItem::Build(Transform* parent,
                                                                      AskForCoinsScript* owner) {
  // The whole cell is the button here, so the forwarder below goes on the cell's own object.
  // Request cells are made the same way.
  GameObject* go = scene::Button("InvitableFriendTemplate", parent, {0, 0, 0}, {2.4f, 2.4f}, false);
  auto* cell = go->AddComponent<AskForCoinsInvitableFriendItem>();
  cell->AskForCoins = owner;
  cell->ProfileImage =
      ask_for_coins::BuildPicture("ProfileImage", go->transform(), {0, 0.4f, -0.01f});
  cell->NameText = scene::Label("NameText", go->transform(), {0, -0.8f, -0.01f});
  Forward<AskForCoinsInvitableFriendButton>(go, cell);
  return cell;
}

AskForCoinsRequestItem* AskForCoinsRequestItem::Build(Transform* parent, AskForCoinsScript* owner) {
  GameObject* go = scene::Button("RequestTemplate", parent, {0, 0, 0}, {3.6f, 3.6f}, false);
  auto* cell = go->AddComponent<AskForCoinsRequestItem>();
  cell->AskForCoins = owner;
  cell->ProfileImage =
      ask_for_coins::BuildPicture("ProfileImage", go->transform(), {0, 0.8f, -0.01f});
  cell->NameText = scene::Label("NameText", go->transform(), {0, -0.3f, -0.01f});
  cell->DetailsText = scene::Label("DetailsText", go->transform(), {0, -0.8f, -0.01f});
  Forward<AskForCoinsRequestButton>(go, cell);
  return cell;
}

void AskForCoinsScript::BuildScene() {
  using scene::Button;
  using scene::Child;
  using scene::Label;
  GameObject* root = GameObject::Create(kPopupScene);
  // Inactive while its parts are linked, so that Start finds Content, the containers and the
  // templates set once the root is switched on in the last step.
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<AskForCoinsScript>();
  GameObject* content = Child("Content", root->transform(), {0, 0, 0}, false);
  Transform* c = content->transform();
  Child("Backdrop", c, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {10, 9};
  popup->Content = content;
  Label("TitleText", c, {0, 4, -0.1f}, Term(kTitleTerm));

  GameObject* first = Child("FriendContainer", c, {0, 1.2f, -0.1f});
  first->AddComponent<AlphaScript>();
  auto* askScroll = first->AddComponent<ListScrollScript>();
  askScroll->set_enabled(false);
  popup->AskScrollScript = askScroll;
  popup->FriendContainer = first;
  popup->RequestTemplate = AskForCoinsRequestItem::Build(first->transform(), popup);
  popup->RequestTemplate->transform()->set_localPosition({-3.6f, 0, -0.1f});
  popup->FriendTemplate = AskForCoinsFriendItem::Build(first->transform(), popup);
  // The same place as the request template: whichever kind comes first in the row starts there,
  // and the shared index spaces out the rest.
  popup->FriendTemplate->transform()->set_localPosition({-3.6f, 0, -0.1f});

  Label("InviteTitleText", c, {0, -1.6f, -0.1f}, Term(kInviteTitleTerm));
  GameObject* second = Child("InvitableFriendsContainer", c, {0, -3, -0.1f});
  second->AddComponent<AlphaScript>();
  auto* inviteScroll = second->AddComponent<ListScrollScript>();
  inviteScroll->set_enabled(false);
  popup->InviteScrollScript = inviteScroll;
  popup->InvitableFriendsContainer = second;
  popup->InvitableFriendTemplate =
      AskForCoinsInvitableFriendItem::Build(second->transform(), popup);
  popup->InvitableFriendTemplate->transform()->set_localPosition({-3.6f, 0, -0.1f});

  GameObject* close = Button("CloseButton", c, {4.4f, 4, -0.5f}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>()->size = {0.8f, 0.8f};
  Label("Text", close->transform(), {0, 0, -0.01f}, "X");
  engine::Ref<AskForCoinsScript> self(popup);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Close();
  });
  root->SetActive(true);
}

// The confirmation.

void AskForCoinsConfirmScript::Start() {
  if (!Sdk().IsInitialized()) Sdk().Init([] {});
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  // The fields' present values serve as fallbacks, so a missing bundle or key leaves them
  // unchanged.
  ObjectId = ask_for_coins::Text(bundle, AskForCoinsSendScript::kObjectIdKey, ObjectId);
  FacebookId = ask_for_coins::Text(bundle, AskForCoinsSendScript::kFacebookIdKey, FacebookId);
  Name = ask_for_coins::Text(bundle, AskForCoinsSendScript::kNameKey, Name);
  UserCoins = ask_for_coins::Whole(bundle, AskForCoinsSendScript::kUserCoinsKey, UserCoins);
  if (NameText) NameText->text = Name + ":";
  if (UserInfoText)
    UserInfoText->text =
        ask_for_coins::Term(AskForCoinsSendScript::kUserInfoTerm, Name, std::to_string(UserCoins));
  if (Content) Content->SetActive(true);
  // The friend's coins limit what can be asked: a balance above kMaxAsk gives kMaxAsk, and one of
  // -5 gives 0.
  if (Slider) Slider->SetMaxValue(std::max<int64_t>(0, std::min(UserCoins, kMaxAsk)));
  if (ProfileImage)
    ProfileImage->LoadImage(
        FacebookMethods::GetPictureURL(FacebookId, kPictureSize, kPictureSize, "square"));
}

// Login, request to the friend and storing follow one another. A failure in the first two closes
// the popup, and the third closes it whatever its result.
void AskForCoinsConfirmScript::Confirm() {
  if (asking || !Slider) return;
  // Never set back, so a second tap can't send a second request; the ways out of the chain close
  // the popup instead.
  asking = true;
  // Read once and carried by value, so moving the slider during the login changes neither the
  // message nor the stored amount.
  const int64_t amount = Slider->GetValue();
  engine::Ref<AskForCoinsConfirmScript> self(this);
  FacebookMethods::LoginPublish([self, amount](bool published) {
    if (!self) return;
    if (!published) {
      self->Close();
      return;
    }
    const std::string message =
        ask_for_coins::Term(AskForCoinsSendScript::kMessageTerm, std::to_string(amount));
    Trekvale::AskForCoinsFromFriend(
        message, self->ObjectId, self->FacebookId,
        [self, amount](bool success, const std::optional<std::string>& requestId,
                       const std::optional<std::string>& recipients) {
          // Logged before the popup is tested, so the outcome is recorded even if the popup has
          // gone.
          engine::Debug::Log(kAskLog + std::string(success ? "true" : "false"));
          if (!self) return;
          if (!success) {
            self->Close();
            return;
          }
          // A missing id or recipient list is stored as empty text. By now the friend has been
          // asked, so the result of storing does not keep the popup open.
          Trekvale::StoreRequests(requestId.value_or(""), recipients.value_or(""), amount,
                                  [self](bool) {
                                    if (self) self->Close();
                                  });
        });
  });
}

void AskForCoinsConfirmScript::Close() {
  if (PopupsManager* popups = PopupsManager::Existing()) popups->ClosePopup(gameObject());
}

void AskForCoinsConfirmYesButton::Awake() {
  Handle(messages::kClicked, &AskForCoinsConfirmYesButton::Clicked);
}
void AskForCoinsConfirmYesButton::Clicked() {
  // The field Confirm is the link to the popup that BuildScene sets; the call is to the popup's
  // method of the same name.
  if (Confirm) Confirm->Confirm();
}

void AskForCoinsConfirmScript::BuildScene() {
  using scene::Button;
  using scene::Child;
  using scene::Label;
  GameObject* root = GameObject::Create(kPopupScene);
  // Start fills the labels, slider and picture, so the root stays inactive until all those links
  // are set.
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<AskForCoinsConfirmScript>();
  GameObject* content = Child("Content", root->transform(), {0, 0, 0}, false);
  Transform* c = content->transform();
  Child("Backdrop", c, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {7, 7};
  popup->Content = content;
  popup->ProfileImage = ask_for_coins::BuildPicture("ProfileImage", c, {-2, 2.2f, -0.1f});
  popup->NameText = Label("NameText", c, {0.5f, 2.4f, -0.1f});
  popup->UserInfoText = Label("UserInfoText", c, {0, 1.2f, -0.1f});
  popup->Slider = ask_for_coins::BuildSlider(c, {0, 0, -0.1f});
  GameObject* yes = Button("YesButton", c, {0, -2, -0.2f}, {2.4f, 0.8f});
  yes->AddComponent<AskForCoinsConfirmYesButton>()->Confirm = popup;
  Label("Text", yes->transform(), {0, 0, -0.01f}, Term(kAskTerm));
  GameObject* close = Button("CloseButton", c, {3, 3.2f, -0.5f}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>()->size = {0.8f, 0.8f};
  Label("Text", close->transform(), {0, 0, -0.01f}, "X");
  // A checked reference, so a late tap on the button does not reach a destroyed popup.
  engine::Ref<AskForCoinsConfirmScript> self(popup);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Close();
  });
  root->SetActive(true);
}

}  // namespace game
