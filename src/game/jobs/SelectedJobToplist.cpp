/*
 * Shows how the player's friends did in one job, as a row of cards that scrolls sideways, on a job
 * card or after a job. Start shows one of two panels by the stored connection flag, and a connect
 * attempt switches between them. Showing the connected panel runs its OnEnable, which asks in turn
 * for the connection, the friend ids and the toplist; Replied then starts Render, which makes the
 * cards. The counter generation_ ties that chain to one enabling, so answers to an earlier one are
 * dropped. A set PostJob selects the after-job layout, scroll and drop.
 */
#include "game/jobs/SelectedJobToplist.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "game/common/CameraHandler.h"
#include "game/common/OrvexTween.h"
#include "game/common/SceneKit.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/JobToplistNodes.h"
#include "game/jobs/PostJobController.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Trekvale.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {

using scene::Child;
using scene::Label;
using toplist_nodes::Show;

bool Linked() { return engine::PlayerPrefs::GetInt(JobToplistController::kConnectedPref, 0) != 0; }

}  // namespace

void SelectedJobToplistFriend::SetFriend(const JobToplistFriend& f) {
  Friend = f;
  // A name without a space is kept whole, as find then gives npos. "Anna Maria" in position 2
  // becomes "2. Anna", so Position must be set before this call.
  const std::string first = f.Name.substr(0, f.Name.find(' '));
  if (Name) Name->text = std::to_string(f.Position) + ". " + first;
  if (Score) Score->text = std::to_string(f.Earned);
  if (Image && !f.FacebookId.empty())
    Image->LoadImage(FacebookMethods::GetPictureURL(f.FacebookId, kPictureSize, kPictureSize));
}

SelectedJobToplistFriend* SelectedJobToplistFriend::Build(engine::Transform* parent) {
  // The card starts inactive, so it can be placed and filled before it is first drawn; Render
  // switches each new card on after SetFriend.
  engine::GameObject* card = Child("SelectedJobToplistFriend", parent, {0, 0, 0}, false);
  card->AddComponent<engine::SpriteRenderer>()->size = {2.5f, 2.5f};
  auto* item = card->AddComponent<SelectedJobToplistFriend>();
  engine::Transform* t = card->transform();
  engine::GameObject* picture = Child("Picture", t, {0, 0.3f, -0.01f});
  auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
  item->Image = picture->AddComponent<AsyncImageScript>();
  item->Image->Image = sprite;
  item->Name = Label("Name", t, {0, -0.9f, -0.02f});
  // Names are the players' own: shown as typed, never read as markup.
  item->Name->richText = false;
  item->Score = Label("Score", t, {0, -1.3f, -0.02f});
  return item;
}

int64_t SelectedJobToplistConnected::HostJobId() const {
  // A spinner card takes precedence, and one with no job yet gives 0 rather than falling through
  // to PostJob.
  if (SelectedJob) return SelectedJob->Job ? SelectedJob->Job->Id : 0;
  if (PostJob) return PostJob->JobId;
  return 0;
}

void SelectedJobToplistConnected::RemoveItems() {
  if (FriendsContainer)
    for (engine::Transform* child : FriendsContainer->transform()->children())
      if (!FriendTemplate || child != FriendTemplate->transform())
        engine::Destroy(child->gameObject());
  cards_.clear();
}

std::vector<SelectedJobToplistFriend*> SelectedJobToplistConnected::Cards() const {
  std::vector<SelectedJobToplistFriend*> cards;
  for (const auto& card : cards_)
    if (card) cards.push_back(card.get());
  return cards;
}

void SelectedJobToplistConnected::OnEnable() {
  // Raising the counter first makes pending answers stale, and stopping the old Render keeps it
  // from adding cards after RemoveItems.
  ++generation_;
  drawn_ = false;
  StopCoroutine(render_);
  render_ = {};
  if (PostJob && FriendTemplate)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      if (rig->OrthographicTopCamera)
        if (auto* top = rig->OrthographicTopCamera->GetComponent<engine::Camera>()) {
          // Viewport x 0 and 1 are the screen's left and right edges, so edges at -8 and 8 give a
          // width of 16. Render later adds that width to the scroll limit, and the moved template
          // decides where the first card stands.
          const engine::Vector3 left = top->ViewportToWorldPoint({0, 0, 0});
          const engine::Vector3 right = top->ViewportToWorldPoint({1, 0, 0});
          screenWidth = right.x - left.x;
          engine::Vector3 at = FriendTemplate->transform()->position();
          at.x = left.x + kLeftMargin;
          FriendTemplate->transform()->set_position(at);
        }
  RemoveItems();
  Show(LoadingTimeglass, true);
  engine::Ref<SelectedJobToplistConnected> self(this);
  const int generation = generation_;
  // Each of the three answers checks again that the panel exists and the generation is unchanged,
  // as the panel may be hidden and shown anew between any two.
  Trekvale::ConnectToFacebook([self, generation](bool connected) {
    if (!connected || !self || self->generation_ != generation) return;
    Trekvale::GetFacebookFriends(
        [self, generation](const std::optional<std::vector<std::string>>& ids) {
          if (!ids || !self || self->generation_ != generation) return;
          self->friends = *ids;
          self->toplistFriends.clear();
          WwwManager::DoPost(
              WwwManager::API_URL() + JobToplistFriends::kJobScript,
              FormFields{{JobToplistFriends::kFriendsField, JobToplistFriends::JoinIds(*ids)},
                         {JobToplistFriends::kJobField, std::to_string(self->HostJobId())}},
              [self, generation](const std::optional<std::string>& reply) {
                if (reply && self && self->generation_ == generation) self->Replied(reply);
              });
        });
  });
}

void SelectedJobToplistConnected::Replied(const std::optional<std::string>& reply) {
  auto rows = JobToplistFriends::Parse(*reply);
  if (!rows) return;
  toplistFriends = std::move(*rows);
  // Hiding the panel does not raise generation_, so a reply can still get here while it is hidden;
  // the rows are then kept but not drawn.
  if (gameObject()->activeInHierarchy()) render_ = StartCoroutine(Render());
}

engine::Routine SelectedJobToplistConnected::Render() {
  Show(LoadingTimeglass, false);
  co_await engine::WaitForSeconds(kShowDelay);
  // Objects can go during a wait, so they are tested after it, and again for each card in the
  // loop.
  if (!FriendTemplate || !FriendsContainer) co_return;
  const bool postJob = static_cast<bool>(PostJob);
  const auto me = JobToplistFriends::CurrentUserId();
  engine::Transform* pattern = FriendTemplate->transform();
  const engine::Vector3 origin = pattern->localPosition();
  const engine::Vector3 scale = pattern->localScale();
  float scrollTarget = 0;
  for (size_t i = 0; i < toplistFriends.size(); ++i) {
    SelectedJobToplistFriend* card = SelectedJobToplistFriend::Build(FriendsContainer->transform());
    card->transform()->set_localScale(scale);
    card->transform()->set_localPosition(
        {origin.x + kCardStep * static_cast<float>(i), origin.y, kCardZ});
    // Position is the place in the reply, counted from 1; SetFriend prints it, so it is set first.
    toplistFriends[i].Position = static_cast<int>(i) + 1;
    card->SetFriend(toplistFriends[i]);
    card->gameObject()->SetActive(true);
    card->gameObject()->set_name(kCardNamePrefix + toplistFriends[i].FacebookId + ")");
    cards_.emplace_back(card);
    const float cardX = card->transform()->position().x;
    // Each card overwrites the limit, so the last one decides it: a template at world x -4 and a
    // last card at 6 give -10.
    if (ListScroll) ListScroll->MaxScroll = pattern->position().x - cardX;
    // The target stays 0 when the player is not among the rows. Only the after-job scroll uses it.
    if (me && toplistFriends[i].FacebookId == *me) scrollTarget = -cardX;
    if ((i + 1) % kCardsPerStep == 0) co_await engine::WaitForFixedUpdate{};
    if (!FriendsContainer || !FriendTemplate) co_return;
  }

  const int count = static_cast<int>(toplistFriends.size());
  // Exactly kPostJobStill cards stay still after a job, while exactly kCardScrolling cards already
  // scroll on the job card.
  const bool scrolling = postJob ? count > kPostJobStill : count >= kCardScrolling;
  if (!scrolling) {
    if (ListScroll) ListScroll->set_enabled(false);
  } else {
    co_await engine::WaitForSeconds(postJob ? kPostJobScrollDelay : kCardScrollDelay);
    if (ListScroll) ListScroll->set_enabled(true);
    co_await engine::WaitForSeconds(kShowDelay);
    if (ListScroll) {
      if (postJob) {
        ListScroll->MaxScroll += screenWidth - kScreenMargin;
        ListScroll->AnimateTo(scrollTarget, kScrollSeconds);
      } else {
        ListScroll->AnimateTo(0, kScrollSeconds);
      }
    }
  }
  drawn_ = true;
  if (!postJob) co_return;
  co_await engine::NextFrame{};
  co_await engine::WaitForSeconds(kDropDelay);
  // The whole toplist drops if it is set, otherwise just this panel; x and z are kept while y
  // moves from its present value to kRestY.
  engine::Ref<engine::GameObject> list = Toplist ? Toplist.get() : gameObject();
  if (!list) co_return;
  const engine::Vector3 from = list->transform()->localPosition();
  OrvexTween::Value(from.y, kRestY, kDropSeconds, OrvexTweenEase::EaseOut, [list, from](float y) {
    if (list) list->transform()->set_localPosition({from.x, y, from.z});
  });
}

void SelectedJobToplist::Start() {
  const bool linked = Linked();
  Show(NotConnected, !linked);
  Show(Connected, linked);
}

void SelectedJobToplist::ConnectToFacebook() {
  engine::Ref<SelectedJobToplist> self(this);
  Trekvale::ConnectToFacebook([self](bool connected) {
    if (!self) return;
    Show(self->NotConnected, !connected);
    Show(self->Connected, connected);
  });
}

SelectedJobToplist* SelectedJobToplist::Build(engine::GameObject* parent,
                                              JobSpinnerSelectedJobOverlay* card,
                                              PostJobController* postJob) {
  engine::GameObject* root = Child(kObjectName, parent ? parent->transform() : nullptr, {0, 0, 0});
  auto* toplist = root->AddComponent<SelectedJobToplist>();
  engine::Ref<SelectedJobToplist> self(toplist);
  engine::Transform* t = root->transform();

  // Both panels wait hidden: the list's first frame shows one of them.
  engine::GameObject* connected = Child("SelectedJobToplistConnected", t, {0, 0, 0}, false);
  auto* panel = connected->AddComponent<SelectedJobToplistConnected>();
  toplist->Connected = connected;
  // The panel is still inactive here, so its host is set before OnEnable first runs; OnEnable
  // tests PostJob and needs it in place.
  panel->SelectedJob = card;
  panel->PostJob = postJob;
  panel->Toplist = root;
  engine::GameObject* list = Child("Friends", connected->transform(), {0, 0, -0.1f});
  list->AddComponent<engine::BoxCollider2D>()->size = {12, 3};
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = false;
  // Scrolling stays off until Render has made the cards and found enough of them.
  scroll->set_enabled(false);
  panel->ListScroll = scroll;
  panel->FriendsContainer = list;
  SelectedJobToplistFriend* pattern = SelectedJobToplistFriend::Build(list->transform());
  pattern->gameObject()->set_name("FriendTemplate");
  // Render counts from this place: the first card stands at x -4 and the second at -4 + kCardStep.
  // After a job, OnEnable replaces the x.
  pattern->transform()->set_localPosition({-4, 0, -0.05f});
  panel->FriendTemplate = pattern;
  engine::GameObject* glass =
      Child("LoadingTimeglass", connected->transform(), {0, 0, -0.3f}, false);
  glass->AddComponent<engine::SpriteRenderer>();
  panel->LoadingTimeglass = glass;

  engine::GameObject* offline = Child("SelectedJobToplistNotConnected", t, {0, 0, 0}, false);
  toplist->NotConnected = offline;
  Label("SelectedJobToplistNotConnectedText", offline->transform(), {0, 0.6f, -0.1f},
        "Connect to see how your friends did");
  engine::GameObject* connect =
      Child("SelectedJobToplistConnectButton", offline->transform(), {0, -0.5f, -0.2f});
  connect->AddComponent<engine::BoxCollider2D>()->size = {3, 0.9f};
  connect->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->ConnectToFacebook();
  });
  Label("SelectedJobToplistConnectLabel", connect->transform(), {0, 0, -0.01f}, "Connect");
  return toplist;
}

}  // namespace game
