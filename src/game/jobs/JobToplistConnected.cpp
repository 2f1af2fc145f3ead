/*
 * Fills the friends' panel in stages: Load obtains the list, Render draws a row per friend, and
 * UpdateMyScore rearranges rows already drawn. Load either hands the shared list straight to
 * Render or goes through login, friend ids and a backend post to Replied, which parses the rows
 * and starts Render. Render records each row's slot in toplistPositions, and UpdateMyScore moves
 * rows between those slots, so it animates nothing before they are drawn. generation_ ties network
 * callbacks to the activation that sent them.
 */
#include "game/jobs/JobToplistConnected.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/JobToplistFriendItem.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Trekvale.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/SetSortingOrder.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

// Where the template stands while its draw orders are applied: off screen.
constexpr engine::Vector3 kAsidePosition{1000, 1000, 1000};

const JobToplistFriend* FindById(const std::vector<JobToplistFriend>& list, const std::string& id) {
  for (const JobToplistFriend& f : list)
    if (f.FacebookId == id) return &f;
  return nullptr;
}

JobToplistFriend* FindById(std::vector<JobToplistFriend>& list, const std::string& id) {
  for (JobToplistFriend& f : list)
    if (f.FacebookId == id) return &f;
  return nullptr;
}

}  // namespace

std::optional<JobToplistFriend> JobToplistConnected::Myself() const {
  const auto me = JobToplistFriends::CurrentUserId();
  if (!me) return std::nullopt;
  const auto& cached = JobToplistFriends::Cached();
  const bool fromCache = Controller && Controller->LoadFromCache && cached;
  const JobToplistFriend* mine = FindById(fromCache ? *cached : toplistFriends, *me);
  if (!mine) return std::nullopt;
  return *mine;
}

// Levels count from 1 and the vector from 0: with three diplomas, level 3 takes index 2, while 0
// and 4 change nothing. Rows copy the template's sprite when they are made, so rows already drawn
// keep theirs.
void JobToplistConnected::SetJobLevel(int level) {
  if (!FriendTemplate || !FriendTemplate->Diploma) return;
  if (level < 1 || level > static_cast<int>(JobDiplomas.size())) return;
  FriendTemplate->Diploma->sprite = JobDiplomas[static_cast<size_t>(level - 1)];
}

std::vector<JobToplistFriendItem*> JobToplistConnected::Rows() const {
  std::vector<JobToplistFriendItem*> rows;
  for (const auto& row : rows_)
    if (row) rows.push_back(row.get());
  return rows;
}

void JobToplistConnected::OnEnable() {
  if (!gameObject()->activeInHierarchy()) return;
  // Raising the number makes callbacks of an earlier activation drop their results. Stopping both
  // coroutines keeps an old Render from adding rows to a list that the new Load is about to clear.
  ++generation_;
  drawn_ = false;
  StopCoroutine(render_);
  render_ = {};
  StopCoroutine(load_);
  load_ = StartCoroutine(Load());
}

// The template is a child of the same container and must survive, since the next Render works from
// it.
void JobToplistConnected::DestroyRows() {
  if (FriendsContainer)
    for (engine::Transform* child : FriendsContainer->transform()->children())
      if (!FriendTemplate || child != FriendTemplate->transform())
        engine::Destroy(child->gameObject());
  rows_.clear();
}

engine::Routine JobToplistConnected::Load() {
  IsLoading = true;
  while (!Controller || !Controller->AllowLoad) co_await engine::WaitForSeconds(kAllowPollSeconds);
  auto& cached = JobToplistFriends::Cached();
  if (Controller->LoadFromCache && cached) {
    toplistFriends = *cached;
    render_ = StartCoroutine(Render());
    co_return;
  }
  // From here the rows come from the backend, so the shared list is emptied for every toplist;
  // until a new one is stored, its readers find none.
  cached.reset();
  DestroyRows();
  auto& sdk = platform::SocialNetwork::Current();
  if (!sdk.IsInitialized()) {
    FacebookMethods::ActivateApp();
    auto ready = [&sdk] { return sdk.IsInitialized(); };
    co_await engine::WaitUntil(ready);
  }
  if (LoadingTimeglass) {
    LoadingTimeglass->gameObject()->SetActive(true);
    LoadingTimeglass->SetBool(kCloseParameter, false);
  }
  // Replies can come after the panel is destroyed or activated again, so each callback checks both
  // the reference and the generation. Without the second check an old reply would start another
  // Render beside the new one.
  engine::Ref<JobToplistConnected> self(this);
  const int generation = generation_;
  Trekvale::ConnectToFacebook([self, generation](bool connected) {
    if (!self || self->generation_ != generation) return;
    if (!connected) {
      self->IsLoading = false;
      return;
    }
    Trekvale::GetFacebookFriends(
        [self, generation](const std::optional<std::vector<std::string>>& ids) {
          if (!self || self->generation_ != generation) return;
          if (!ids) {
            self->IsLoading = false;
            return;
          }
          self->friends = *ids;
          self->toplistFriends.clear();
          const bool souvenir = self->Controller && self->Controller->souvenirJob;
          const int64_t job = self->Controller ? self->Controller->JobId : 0;
          WwwManager::DoPost(
              WwwManager::API_URL() +
                  (souvenir ? JobToplistFriends::kSouvenirScript : JobToplistFriends::kJobScript),
              FormFields{{JobToplistFriends::kFriendsField, JobToplistFriends::JoinIds(*ids)},
                         {JobToplistFriends::kJobField, std::to_string(job)}},
              [self, generation](const std::optional<std::string>& reply) {
                if (self && self->generation_ == generation) self->Replied(reply);
              });
        });
  });
}

// A missing reply removes the whole panel object, while an unreadable one keeps the panel without
// rows. Both paths clear IsLoading themselves, because Render, which clears it otherwise, is not
// reached.
void JobToplistConnected::Replied(const std::optional<std::string>& reply) {
  if (!reply) {
    IsLoading = false;
    engine::Debug::LogWarning(kNoReplyLog);
    engine::Destroy(gameObject());
    return;
  }
  auto rows = JobToplistFriends::Parse(*reply);
  if (!rows) {
    IsLoading = false;
    // Nothing to draw: the indicator closes and the player is told.
    if (LoadingTimeglass) LoadingTimeglass->SetBool(kCloseParameter, true);
    const bool souvenir = Controller && Controller->souvenirJob;
    WwwManager::ReportUnusableReply(
        souvenir ? JobToplistFriends::kSouvenirScript : JobToplistFriends::kJobScript,
        "no friends' list");
    return;
  }
  toplistFriends = std::move(*rows);
  // With LoadFromCache set, a freshly fetched list stays in this panel at this point; otherwise it
  // becomes the shared list, which UpdateMyScore prefers.
  if (!Controller || !Controller->LoadFromCache) JobToplistFriends::Cached() = toplistFriends;
  if (gameObject()->activeInHierarchy()) render_ = StartCoroutine(Render());
}

engine::Routine JobToplistConnected::Render() {
  IsLoading = false;
  const bool souvenir = Controller && Controller->souvenirJob;
  const auto me = JobToplistFriends::CurrentUserId();
  bool climb = false;
  bool myDiploma = false;
  // A souvenir toplist is first drawn with the player's earlier earnings and then climbs. With
  // PreviousEarnings 100, a new value of 300 and one friend at 200, the player is sorted and drawn
  // second; the UpdateMyScore call at the end puts 300 back and moves the row to first.
  if (souvenir) {
    if (JobToplistFriend* mine = me ? FindById(toplistFriends, *me) : nullptr) {
      currentEarnings = mine->Earned;
      mine->Earned = Controller->PreviousEarnings;
      myDiploma = mine->ReceivedDiploma;
      climb = Controller->PreviousEarnings < currentEarnings;
    }
    JobToplistFriends::SortByEarned(toplistFriends);
    JobToplistFriends::Cached() = toplistFriends;
  }
  if (LoadingTimeglass) LoadingTimeglass->SetBool(kCloseParameter, true);
  DestroyRows();
  if (!FriendTemplate || !FriendsContainer) co_return;

  // The template's draw orders are applied once, off screen; the rows are
  // made without them.
  engine::GameObject* pattern = FriendTemplate->gameObject();
  // Rows are laid out from this place, so it is read before the template is moved aside.
  const engine::Vector3 home = pattern->transform()->localPosition();
  pattern->transform()->set_localPosition(kAsidePosition);
  pattern->SetActive(true);
  co_await engine::WaitForSeconds(kTemplateShowSeconds);
  if (!FriendTemplate) co_return;
  for (SetSortingOrder* order : pattern->GetComponentsInChildren<SetSortingOrder>(true))
    engine::Destroy(order);
  pattern->SetActive(false);
  pattern->transform()->set_localPosition(home);

  scrollToY = 0;
  toplistPositions.clear();
  const engine::Vector3 scale = pattern->transform()->localScale();
  engine::Transform* list = FriendsContainer->transform();
  JobToplistFriendItem* last = nullptr;
  for (size_t i = 0; i < toplistFriends.size(); ++i) {
    JobToplistFriendItem* row = FriendTemplate->CloneUnder(list);
    row->transform()->set_localScale(scale);
    // Row i stands 1.3 times i below the template: from 2.4, the third row is at 2.4 - 2.6 = -0.2.
    // Place and rank must be set before SetFriend, which takes the current place as the end of the
    // row's slide, and SetActive must follow it, because activation starts that slide.
    row->transform()->set_localPosition({home.x, home.y - kRowStep * static_cast<float>(i), kRowZ});
    toplistFriends[i].Position = static_cast<int>(i) + 1;
    // The shared list holds the same people: they keep the rank they are
    // drawn with there too, which a score update climbs from.
    if (auto& shared = JobToplistFriends::Cached())
      if (JobToplistFriend* kept = FindById(*shared, toplistFriends[i].FacebookId))
        kept->Position = toplistFriends[i].Position;
    row->SetFriend(toplistFriends[i]);
    row->gameObject()->SetActive(true);
    row->gameObject()->set_name(kRowNamePrefix + toplistFriends[i].FacebookId + ")");
    rows_.emplace_back(row);
    // SetFriend may have shifted the row sideways for its slide, so the slot keeps x as 0 and
    // takes just y and z.
    const engine::Vector3 local = row->transform()->localPosition();
    toplistPositions[static_cast<int>(i)] = {0, local.y, local.z};
    const float rowWorldY = list->TransformPoint(local).y;
    if (ListScroll) ListScroll->MaxScroll = pattern->transform()->position().y - rowWorldY;
    if (me && toplistFriends[i].FacebookId == *me) scrollToY = -rowWorldY;
    last = row;
    if ((i + 1) % kRowsPerStep == 0) co_await engine::WaitForFixedUpdate{};
    if (!FriendsContainer) co_return;
  }

  if (static_cast<int>(toplistFriends.size()) < kScrollingRows) {
    if (ListScroll) ListScroll->set_enabled(false);
  } else {
    co_await engine::WaitForSeconds(kScrollDelaySeconds);
    if (ListScroll) {
      ListScroll->set_enabled(true);
      float bottom = 0;
      if (HeightObject) bottom = HeightObject->boundsCenter().y - HeightObject->boundsSize().y / 2;
      const float lastY = last ? last->transform()->position().y : 0;
      // Replaces the limit set row by row above with one measured from the lower edge of
      // HeightObject. With that edge at -2.7, the last row at -4.1 and the panel at 0, it is -2.7
      // + 4.1 + 0 + 0.4 = 1.8.
      ListScroll->MaxScroll = bottom - lastY + transform()->position().y + kScrollMargin;
    }
    if (scrollToY != 0) {
      co_await engine::WaitForSeconds(kScrollToMeSeconds);
      if (ListScroll) ListScroll->AnimateTo(scrollToY, kScrollSeconds);
    }
  }
  drawn_ = true;
  if (souvenir && climb) {
    co_await engine::WaitForSeconds(kClimbDelaySeconds);
    UpdateMyScore(currentEarnings, myDiploma, kClimbSeconds);
  }
}

// Works on a copy of the shared list, or of this panel's when there is none, and stores the sorted
// result as the shared list.
void JobToplistConnected::UpdateMyScore(int myscore, bool receivedDiploma, float animateDuration) {
  const auto me = JobToplistFriends::CurrentUserId();
  if (!me) return;
  auto& cached = JobToplistFriends::Cached();
  std::vector<JobToplistFriend> list = cached ? *cached : toplistFriends;
  JobToplistFriend* mine = FindById(list, *me);
  if (!mine) return;
  // Read before sorting, which moves entries and can leave mine pointing at somebody else.
  const int oldRank = mine->Position;
  mine->Earned = myscore;
  mine->ReceivedDiploma = receivedDiploma;
  JobToplistFriends::SortByEarned(list);
  cached = list;

  for (JobToplistFriendItem* row : Rows()) {
    const auto at = std::find_if(list.begin(), list.end(), [row](const JobToplistFriend& f) {
      return f.FacebookId == row->Friend.FacebookId;
    });
    if (at == list.end()) continue;
    const int k = static_cast<int>(at - list.begin());
    // k is the row's new index, so its rank is k + 1. An index with no slot recorded while drawing
    // has no place to move to, and the row is skipped.
    const auto slotAt = toplistPositions.find(k);
    if (slotAt == toplistPositions.end()) continue;
    const engine::Vector3 slot = slotAt->second;
    float targetZ = slot.z;
    // SetFriend shows this background for the current user's row. Lowering that row's z both now
    // and at its target keeps it at a different depth from the rows it crosses.
    const bool mineRow = row->MeBackground && row->MeBackground->activeSelf();
    if (mineRow) {
      engine::Vector3 world = row->transform()->position();
      world.z -= kMeLift;
      row->transform()->set_position(world);
      if (ListScroll)
        ListScroll->AnimateTo(-(slot.y * row->transform()->lossyScale().y), animateDuration);
      targetZ = slot.z - kMeTargetLift;
      if (k + 1 < oldRank)
        if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayToplistSound(1, 0);
    }
    row->ReloadCachedMovedFriend(*at, k + 1);
    row->Friend.Earned = at->Earned;
    row->Friend.ReceivedDiploma = at->ReceivedDiploma;
    row->StartCoroutine(Climb(engine::Ref<JobToplistFriendItem>(row), {slot.x, slot.y, targetZ},
                              animateDuration, mineRow));
  }
}

// Moves in a straight line from the place held at the start. A duration of 0 or less skips the
// loop and sets the target at once. The row can be destroyed between frames, hence the test after
// each wait.
engine::Routine JobToplistConnected::Climb(engine::Ref<JobToplistFriendItem> row,
                                           engine::Vector3 target, float duration, bool pulse) {
  const engine::Vector3 from = row->transform()->localPosition();
  const engine::Vector3 scale = row->transform()->localScale();
  const engine::Vector3 big{kMeScale, kMeScale, 1};
  float elapsed = 0;
  while (duration > 0 && elapsed < duration) {
    co_await engine::NextFrame{};
    if (!row) co_return;
    elapsed += static_cast<float>(engine::Time::deltaTime());
    const float t = std::min(elapsed / duration, 1.0f);
    row->transform()->set_localPosition(from + (target - from) * t);
    if (pulse) {
      // The size grows to 1.2 in the first half and returns in the second: from scale 1, t = 0.25
      // and t = 0.75 both give 1.1.
      const float half = std::min(t * 2, 1.0f);
      const float back = std::max(t * 2 - 1, 0.0f);
      row->transform()->set_localScale(t <= 0.5f ? scale + (big - scale) * half
                                                 : big + (scale - big) * back);
    }
  }
  if (!row) co_return;
  row->transform()->set_localPosition(target);
  if (pulse) row->transform()->set_localScale(scale);
}

}  // namespace game
