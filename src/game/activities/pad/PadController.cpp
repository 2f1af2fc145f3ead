/*
 * Runs the Pad popup: its tasks, sights, milestones, news and characters pages, the tab badges,
 * and the claiming of stars. A JSON reply comes in through Post, ReadReply turns it into the Pad
 * model, and renderEnum or the faster fastRender draws the header, rows and cards from that model.
 * A task row posts its own claim, updates the model once the backend accepts, plays its animation
 * and then asks the controller to reorder the page. One claiming flag is shared by the task rows,
 * and tasksStale tells the next render that the rows can no longer be reused. Objects may go while
 * a request or a wait is running, so callbacks and coroutines hold engine::Ref handles and test
 * them before going on.
 */
#include "game/activities/pad/PadController.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/activities/pad/PadRowKit.h"
#include "game/common/AlphaScript.h"
#include "game/common/CurrencyReply.h"
#include "game/common/CurrencyState.h"
#include "game/common/OrvexTween.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/KelmCPEManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/Popup.h"
#include "game/ui/TooltipInfoScript.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

constexpr float kMoveSeconds = 0.5f;
constexpr float kSlideInDelay = 0.2f;
constexpr float kSightsWait = 0.5f;

using pad_rows::HelpAt;
using pad_rows::HudIcon;
using pad_rows::SetBar;
using pad_rows::Show;

// Success takes both signs: the success flag must be true and the code must be 0. A reply with
// success true and code 7 counts as a refusal.
bool ReplySucceeded(const Json& reply) {
  return CurrencyReply::SuccessTrue(reply) && CurrencyReply::Lenient64(reply, "code") == 0;
}

// A claim's reply the row can act on: a refusal, or an acceptance with a
// whole number in "data".
bool ClaimUsable(const Json& reply) {
  // Usable means readable, not accepted. With success true and code 7 the reply passes as a
  // refusal without any data; with success true and code 0 it passes only if data holds a whole
  // number, because that number drives the tickets or the next group.
  const Json* success = JsonReader::Find(reply, CurrencyReply::kSuccessKey);
  if (!success || !JsonReader::ToFlag(*success)) return false;
  const Json* code = JsonReader::Find(reply, "code");
  if (code && !CurrencyReply::WholeNumber(*code)) return false;
  if (!ReplySucceeded(reply)) return true;
  const Json* data = CurrencyReply::Present(reply, CurrencyReply::kDataKey);
  return data && CurrencyReply::WholeNumber(*data).has_value();
}

// The backend has paid: the totals follow it, through the city's display
// when there is one.
void RefreshTotals() {
  if (!CurrencyWallet::RefreshDisplay(true)) CurrencyManager::RefreshCoinsAndTickets();
}

// Kept in the current World and not in a row, so one claim blocks the Claim buttons of the other
// task rows too, and the flag outlives the row that set it. Each way out of a claim therefore has
// to clear it.
struct PadTaskState {
  bool claiming = false;
};

}  // namespace

// ---- tab buttons ----------------------------------------------------------

void PadButton::Selected() {
  // Opening a tab clears its own badge and finger at once. RefreshNotifications keeps to the same
  // rule later by not giving the open tab a badge.
  Show(Content, true);
  Show(ActiveBackground, true);
  Show(InactiveBackground, false);
  Show(NotificationBall, false);
  Show(Finger, false);
}

void PadButton::Deselected() {
  Show(Content, false);
  Show(ActiveBackground, false);
  Show(InactiveBackground, true);
}

// Only the highlight changes while the button is held; the page and the inactive background wait
// for Selected or Deselected.
void PadButton::HeldDown() { Show(ActiveBackground, true); }

// ---- characters ---------------------------------------------------------------

void PadCharacter::SetCharacter(const PadCharacterModel& record) {
  model = record;
  if (Name) Name->text = model.Name;
  // Only pictures near the visible part of the list are requested here. Tiles further away are
  // picked up by Update when scrolling brings them into the band.
  if (std::abs(transform()->position().y) <= kVisibleBand) LoadImage();
  // A character that is neither active nor completed is tinted black, which leaves only its
  // silhouette.
  if (!model.ActiveOrCompleted && Image && Image->Image) Image->Image->set_color({0, 0, 0, 1});
}

void PadCharacter::LoadImage() {
  // Set before the URL is looked at, so a character without a picture is not tried again by Update
  // in each frame.
  imageLoaded = true;
  if (Image && !model.ImageUrl.empty()) Image->LoadImage(model.ImageUrl);
}

void PadCharacter::Update() {
  if (!imageLoaded && std::abs(transform()->position().y) <= kVisibleBand) LoadImage();
}

// ---- the extra tasks' companions ---------------------------------------------

void PadStartExtraTasksButton::Start() {
  Kelm::TrackEvent(kTasksCompletedEvent);
  if (!FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kExtraMissionsAvailable))
    Show(StartButton, false);
}

// Worked out anew each time the button is enabled. ExtraStarsGroup goes up when a claim opens the
// next group, so the button is offered in the first group only, and only while the city has extra
// stars to start.
void PadStartExtraTasksButton::OnEnable() {
  PadLocationModel* city = Pad ? Pad->Location() : nullptr;
  Show(StartButton,
       FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kExtraMissionsAvailable) && city &&
           city->ExtraStarsGroup == 1 && city->StartableExtraStarsExist());
}

void PadTaskStartExtra::ShowHelp() {
  HelpAt(this, HelpButton, TrekvaleManager::GetTranslatedTerm(kHelpTerm));
}

// ---- a task row -------------------------------------------------------------

bool& PadTask::Claiming() { return engine::World::Current().State<PadTaskState>().claiming; }

// A row is bound to one kind of star at a time. Setting one model drops the other, and IsExtraStar
// decides which of them the remaining methods read.
void PadTask::SetStar(std::shared_ptr<PadLocationStarModel> starModel) {
  IsExtraStar = false;
  StarModel = std::move(starModel);
  ExtraStarModel.reset();
  render();
}

void PadTask::SetExtraStar(std::shared_ptr<PadLocationExtraStarModel> starModel) {
  IsExtraStar = true;
  ExtraStarModel = std::move(starModel);
  StarModel.reset();
  render();
}

bool PadTask::BoundClaimed() const {
  if (IsExtraStar) return ExtraStarModel && ExtraStarModel->Claimed;
  return StarModel && StarModel->Claimed;
}

int64_t PadTask::BoundStarId() const {
  if (IsExtraStar) return ExtraStarModel ? ExtraStarModel->StarId : 0;
  return StarModel ? StarModel->StarId : 0;
}

// Redraws the row from its bound model and can be called again whenever the model changes. The
// name is masked until the city has been visited, but progress and buttons show either way.
void PadTask::render() {
  const PadLocationModel* city = Pad ? Pad->Location() : nullptr;
  const bool visited = city && city->Visited;
  bool completed = false;
  bool claimed = false;
  if (IsExtraStar && ExtraStarModel) {
    if (TaskName) TaskName->text = visited ? ExtraStarModel->Name : kUnvisitedName;
    SetBar(ProgressGreen, ExtraStarModel->UserProgress());
    completed = ExtraStarModel->Completed();
    claimed = ExtraStarModel->Claimed;
    std::string amount;
    // One reward is shown, and tickets win over coins: 3 tickets with 50 coins reads "x3" beside
    // the ticket icon. With neither, the labels and icons stay as they were.
    if (ExtraStarModel->TicketsGained >= 1)
      amount = "x" + std::to_string(ExtraStarModel->TicketsGained);
    else if (ExtraStarModel->CoinsGained >= 1)
      amount = "x" + std::to_string(ExtraStarModel->CoinsGained);
    if (!amount.empty()) {
      const char* art = ExtraStarModel->TicketsGained >= 1 ? "TicketIcon" : "CoinIcon";
      for (auto* label : {RewardAmount1.get(), RewardAmount2.get()})
        if (label) label->text = amount;
      for (auto* sprite : {RewardSprite1.get(), RewardSprite2.get()})
        if (sprite) sprite->sprite = scene::Art(art);
    }
  } else if (StarModel) {
    if (TaskName) TaskName->text = visited ? StarModel->Name : kUnvisitedName;
    SetBar(ProgressGreen, StarModel->UserProgress());
    completed = StarModel->Completed();
    claimed = StarModel->Claimed;
  }
  // A claimed star gets neither button, so the row cannot be claimed a second time while it is
  // still sliding out.
  Show(ClaimButton, completed && !claimed);
  Show(UnclaimableButton, !completed && !claimed);
}

void PadTask::ShowHelp() {
  const PadLocationModel* city = Pad ? Pad->Location() : nullptr;
  // The description would give away what render masks in an unvisited city, so no help opens
  // there.
  if (!city || !city->Visited) return;
  const std::string text = IsExtraStar ? (ExtraStarModel ? ExtraStarModel->Description : "")
                                       : (StarModel ? StarModel->Description : "");
  HelpAt(this, HelpButton, text);
}

void PadTask::Claim() {
  // The flag is shared, so a tap on a second row is ignored while the first claim is out or still
  // animating.
  if (Claiming()) return;
  if ((IsExtraStar && !ExtraStarModel) || (!IsExtraStar && !StarModel)) return;
  Claiming() = true;
  Show(ClaimFinger, false);
  engine::Ref<PadTask> self(this);
  FormFields fields;
  // The field "s" differs by kind: an extra star sends its StarId, an ordinary one its Star number
  // within the city. BoundStarId, which matches rows to models, uses StarId for both.
  if (IsExtraStar) {
    fields.Set("s", std::to_string(ExtraStarModel->StarId));
    fields.Set("c", std::to_string(ExtraStarModel->LocationId));
  } else {
    fields.Set("s", std::to_string(StarModel->Star));
    fields.Set("c", std::to_string(StarModel->LocationId));
  }
  const bool extra = IsExtraStar;
  const char* script = extra ? kClaimExtraStarScript : kClaimStarScript;
  // While this is set, renderTasks does not bind the row to a newer model, so the reply still
  // finds the star it was sent for.
  claimOut_ = true;
  // The pad, city and star are copied out of the row now, because the reply may come after the row
  // has been destroyed and the star still has to be recorded with the controller.
  engine::Ref<PadController> pad = Pad;
  const int64_t city = extra ? ExtraStarModel->LocationId : StarModel->LocationId;
  const int32_t star = extra ? 0 : StarModel->Star;
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + script, std::move(fields), &ClaimUsable,
      [self, pad, extra, script, city, star](const std::optional<Json>& reply, bool usable) {
        // Only a reply that came but could not be read is reported; having no reply at all is a
        // different case and is left out here.
        if (reply && !usable)
          WwwManager::ReportUnusableReply(script, "its success, code or data is unreadable");
        if (self) self->claimOut_ = false;
        // A star the backend claimed is claimed on every page the Pad draws
        // from now on, also when its row was rebuilt meanwhile.
        if (!extra && usable && reply && ReplySucceeded(*reply) && pad)
          pad->StarAccepted(city, star);
        if (!self) {
          // The row went with its page; the next build lets go too.
          Claiming() = false;
          if (!extra && usable && reply && ReplySucceeded(*reply)) {
            // Without a row there is no StarReply, so the bookkeeping a claimed star needs is done
            // here: one unclaimed star fewer, the claim preference and the totals. The max keeps
            // the count from going below 0.
            CurrencyState& currency = CurrencyManager::Data();
            currency.unclaimedStars = std::max(0, currency.unclaimedStars - 1);
            engine::PlayerPrefs::SetInt(kStarClaimPref, 1);
            RefreshTotals();
            if (pad) {
              // A visible Pad is rebuilt now. A hidden one keeps the mark, and its next renderEnum
              // then builds new rows even when it is asked to reuse the cache.
              pad->tasksStale = true;
              if (pad->isActiveAndEnabled()) pad->render(false);
            }
          }
          return;
        }
        // An unreadable reply is passed on as no reply, so the handlers release the claim without
        // touching the model or the totals.
        const std::optional<Json> used = usable ? reply : std::nullopt;
        if (extra)
          self->ExtraStarReply(used);
        else
          self->StarReply(used);
      });
}

void PadTask::StarReply(const std::optional<Json>& reply) {
  // A refusal or missing reply only releases the shared flag. The star stays unclaimed and its
  // button stays visible, so the player can try again.
  if (!reply || !ReplySucceeded(*reply)) {
    if (reply) engine::Debug::LogWarning(kRefusedLog + WwwManager::LoggedBody(reply->dump()));
    Claiming() = false;
    return;
  }
  // For an ordinary star the reply's data is the number of tickets paid. It is kept in the row
  // because ClaimAnimation shows it later; 0 is not logged as income.
  ticketToReceive = CurrencyReply::Lenient64(*reply, CurrencyReply::kDataKey);
  if (ticketToReceive > 0) CurrencyManager::LogTicketsReceived(ticketToReceive, kStarReason);
  engine::PlayerPrefs::SetInt(kStarClaimPref, 1);
  RefreshTotals();
  StarModel->Claimed = true;
  CurrencyState& currency = CurrencyManager::Data();
  currency.unclaimedStars = std::max(0, currency.unclaimedStars - 1);
  // Present only when this star opened another city. The details go out through ParameterPassing
  // as results, so that whoever reads them after the Pad can announce the city.
  if (const Json* unlocked = JsonReader::Find(*reply, "unlocked_location");
      unlocked && unlocked->is_object()) {
    ParameterPassing::PutResult(kLocationUnlocked, "1");
    ParameterPassing::PutResult("location_unlocked_id", JsonReader::String(*unlocked, "id"));
    ParameterPassing::PutResult("location_unlocked_name", JsonReader::String(*unlocked, "name"));
    ParameterPassing::PutResult("location_unlocked_stars_required",
                                JsonReader::String(*unlocked, "stars_required"));
  }
  // The star just claimed is added to the count held: with Stars() at 11 both events report 12.
  const int64_t stars = CurrencyManager::Stars() + 1;
  Kelm::TrackParametricEvent(kStarEvent, "stars", stars);
  platform::SocialNetwork::Current().LogAppEvent(kLevelEvent, static_cast<double>(stars), {});
  // All lasting changes are done by now, so a row that was hidden while the request was out skips
  // the animation and loses nothing but the show.
  if (!isActiveAndEnabled()) return CutShort();
  StartCoroutine(ClaimAnimation());
}

void PadTask::ExtraStarReply(const std::optional<Json>& reply) {
  if (!reply || !ReplySucceeded(*reply)) {
    if (reply) engine::Debug::LogWarning(kRefusedLog + WwwManager::LoggedBody(reply->dump()));
    Claiming() = false;
    return;
  }
  if (ExtraStarModel->TicketsGained > 0)
    CurrencyManager::LogTicketsReceived(ExtraStarModel->TicketsGained, kExtraStarReason);
  if (ExtraStarModel->CoinsGained > 0)
    CurrencyManager::LogCoinsReceived(ExtraStarModel->CoinsGained, kExtraStarReason);
  RefreshTotals();
  ExtraStarModel->Claimed = true;
  // For an extra star, data is a signal and not an amount: 1 opens the next group. The model moves
  // on before the animation starts, so that ReorderTasks finds the new group's stars when the last
  // row has gone.
  if (CurrencyReply::Lenient64(*reply, CurrencyReply::kDataKey) == 1) {
    if (PadLocationModel* city = Pad ? Pad->Location() : nullptr) {
      ++city->ExtraStarsGroup;
      city->StartExtraTasks();
    }
  }
  Kelm::TrackParametricEvent(kExtraStarEvent, "star", ExtraStarModel->StarId);
  if (!isActiveAndEnabled()) return CutShort();
  StartCoroutine(ClaimAnimation());
}

// Ends a claim whose animation cannot start or finish. The backend has already paid, so nothing is
// undone: the shared flag and the click block are released, and tasksStale has the header and rows
// rebuilt at the next render. Clearing animating_ first keeps OnDisable and OnDestroy from running
// this twice.
void PadTask::CutShort() {
  animating_ = false;
  Claiming() = false;
  engine::Debug::Log(kCutShortLog);
  if (Pad) {
    Pad->tasksStale = true;
    Show(Pad->ClaimClickBlock, false);
  }
}

void PadTask::OnDisable() {
  if (animating_) CutShort();
}

void PadTask::OnDestroy() {
  if (animating_) CutShort();
}

// Plays out an accepted claim and then removes the row. An ordinary star takes about 4 seconds of
// waits (1.5 + 1 + 0.5 + 1), an extra one 1.75 (0.25 + 0.5 + 1). The row or the Pad can go during
// any wait, so the handles are tested after each one before members are used.
engine::Routine PadTask::ClaimAnimation() {
  engine::Ref<PadTask> self(this);
  if (!Pad) {
    Claiming() = false;
    co_return;
  }
  animating_ = true;
  // Blocks clicks on the page until the row has gone, as the rows are about to move under the
  // player's finger.
  Show(Pad->ClaimClickBlock, true);
  const engine::Vector3 at = transform()->localPosition();
  // Captures by reference, which holds because the lambda lives in the coroutine's frame and is
  // called only right after self has been tested.
  auto slideOut = [&] {
    engine::Tweens::MoveLocal(transform(), {PadController::kSlideOutX, at.y, at.z}, 0.75f)
        .SetEase(engine::Ease::InSine);
    if (auto* alpha = GetComponent<AlphaScript>()) alpha->Animate(1, 0, 0.75f);
  };
  if (!IsExtraStar) {
    StarModel->Claimed = true;
    Pad->RefreshNotifications();
    co_await engine::NextFrame{};
    if (!self) co_return;
    // Remembered before the waits: SetNextTargetStar moves the Pad's target on to the next header
    // star while this flight still needs the old one.
    engine::Ref<engine::GameObject> target = Pad->NextTargetStar;
    if (ClaimStar && ClaimButtonStar) {
      engine::Vector3 from = ClaimButtonStar->transform()->position();
      ClaimStar->transform()->set_position({from.x, from.y, -9});
      ClaimStar->SetActive(true);
      ClaimButtonStar->SetActive(false);
      ClaimStar->transform()->set_localScale({1, 1, 1});
      if (target) {
        engine::Vector3 to = target->transform()->position();
        engine::Tweens::Move(ClaimStar->transform(), {to.x, to.y, -9}, 1.5f)
            .SetEase(engine::Ease::InOutSine);
      }
      // Two yoyo loops of 0.75 seconds grow the star to 2.5 and bring it back to 1. That takes 1.5
      // seconds, the same as the flight and the two full turns, so all three end together.
      engine::Tweens::Scale(ClaimStar->transform(), {2.5f, 2.5f, 1}, 0.75f)
          .SetEase(engine::Ease::InOutSine)
          .SetLoops(2, engine::LoopType::Yoyo);
      engine::Tweens::RotateLocal(ClaimStar->transform(), {0, 0, 720}, 1.5f)
          .SetEase(engine::Ease::InOutSine);
    }
    co_await Yielders::Get(1.5f);
    if (!self || !Pad) co_return;
    Show(target, true);
    Show(ClaimStar, false);
    const engine::Vector3 from = target ? target->transform()->position() : engine::Vector3{};
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Tickets, ticketToReceive, from,
                               HudIcon("Tickets"), 1);
    co_await Yielders::Get(1);
    if (!self || !Pad) co_return;
    // Must come after the target has been shown, because the next target is the first header star
    // that is still inactive.
    Pad->SetNextTargetStar();
    slideOut();
    co_await Yielders::Get(0.5f);
    if (!self || !Pad) co_return;
    // ReorderTasks leaves out rows whose star is claimed. Were this still false, the row sliding
    // away would keep its slot and be pulled back into the list.
    StarModel->Claimed = true;
    Pad->ReorderTasks();
    co_await Yielders::Get(1);
  } else {
    ExtraStarModel->Claimed = true;
    const engine::Vector3 from =
        ClaimButton ? ClaimButton->transform()->position() : transform()->position();
    if (ExtraStarModel->TicketsGained > 0)
      FastCurrencyReceived::Init(FastCurrencyReceivedType::Tickets, ExtraStarModel->TicketsGained,
                                 from, HudIcon("Tickets"), 1);
    if (ExtraStarModel->CoinsGained > 0)
      FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, ExtraStarModel->CoinsGained, from,
                                 HudIcon("Coins"), 1);
    co_await Yielders::Get(0.25f);
    if (!self || !Pad) co_return;
    slideOut();
    // The others start moving up 0.5 seconds into a slide of 0.75, so the two movements overlap a
    // little instead of following each other.
    co_await Yielders::Get(0.5f);
    if (!self || !Pad) co_return;
    Pad->ReorderTasks();
    co_await Yielders::Get(1);
  }
  // When this was the last task row, ReorderTasks has cleared the page, destroyed the row and
  // released the flag and the block itself.
  if (!self) co_return;
  // Cleared before the object is destroyed; otherwise OnDestroy would take the finished claim for
  // an interrupted one and mark the page stale.
  animating_ = false;
  Claiming() = false;
  if (Pad) Show(Pad->ClaimClickBlock, false);
  engine::Destroy(gameObject());
}

// ---- the controller ---------------------------------------------------------

PadController::Hooks& PadController::hooks() {
  static Hooks h;
  return h;
}

// The pointer leads into the current Pad model, and ReadReply replaces that model. Ask again after
// every wait instead of keeping the result. It is null until a reply with a city has been read.
PadLocationModel* PadController::Location() const {
  return Pad && Pad->Location ? &*Pad->Location : nullptr;
}

// The templates stay hidden and serve as patterns: new rows take their parent and position from
// them.
void PadController::Awake() {
  if (hooks().ensureAchievements) hooks().ensureAchievements();
  for (auto* t : {TaskTemplate.get(), ExtraTaskTemplate.get()})
    if (t) t->gameObject()->SetActive(false);
  if (InviteTaskTemplate) InviteTaskTemplate->gameObject()->SetActive(false);
  if (CrosspromoTaskTemplate) CrosspromoTaskTemplate->gameObject()->SetActive(false);
}

// Without a location id the request names no city and leaves the choice to the backend. The
// callback runs only when there is a reply and this controller still exists, which is why the
// callers use their own self without testing it.
void PadController::Post(std::optional<int64_t> locationId,
                         const std::function<void(const Json&)>& then) {
  FormFields fields;
  if (locationId) fields.Set("location_id", std::to_string(*locationId));
  fields.Set("include_characters", "1");
  // Set when the request goes out and not when it is answered, so Start does not send a second one
  // while the first is on its way.
  loadRequested = true;
  engine::Ref<PadController> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kPadScript, fields,
                         [self, then](const std::optional<Json>& reply) {
                           // No reply: the request client has told the player.
                           if (self && reply) then(*reply);
                         });
}

bool PadController::ReadReply(const Json& reply) {
  auto model = PadModel::Parse(reply);
  // An unreadable reply leaves the previous model in place, and the page keeps showing it.
  if (!model) {
    engine::Debug::LogWarning(kUnreadableLog);
    WwwManager::ReportUnusableReply(kPadScript, "a flag or its data is unreadable");
    return false;
  }
  Pad = std::move(*model);
  // A reply may still list a star as open although its claim was accepted in this session. The
  // accepted stars are laid over each new model, or the star would be offered again. Star numbers
  // start at 1: star 3 sets StarClaimed[2].
  if (PadLocationModel* city = Location())
    for (const auto& [cityId, star] : acceptedStars)
      if (cityId == city->LocationId) {
        if (star >= 1 && star <= kSlots) city->StarClaimed[star - 1] = true;
        for (auto& s : city->Stars)
          if (s.Star == star) s.Claimed = true;
      }
  return true;
}

// Remembers the star once, however often it is reported, and updates the shown model only if it is
// of the same city. For another city the entry waits until ReadReply loads that city again.
void PadController::StarAccepted(int64_t cityId, int32_t star) {
  if (std::find(acceptedStars.begin(), acceptedStars.end(), std::make_pair(cityId, star)) ==
      acceptedStars.end())
    acceptedStars.emplace_back(cityId, star);
  PadLocationModel* city = Location();
  if (!city || city->LocationId != cityId) return;
  if (star >= 1 && star <= kSlots) city->StarClaimed[star - 1] = true;
  for (auto& s : city->Stars)
    if (s.Star == star) s.Claimed = true;
}

// Fills the Pad ahead of its opening. It draws through fastRender, which has no waits and starts
// no coroutine, so it does not depend on the Pad being active.
void PadController::LoadCache() {
  engine::Ref<PadController> self(this);
  Post(std::nullopt, [self](const Json& reply) {
    if (!self->ReadReply(reply)) return;
    self->fastRender(true);
  });
}

// Shows the tasks page as it is and then asks for newer data. Passing true to parseJson lets the
// rows there are take the new progress without being rebuilt.
void PadController::RefreshCache() {
  RefreshNotifications();
  SelectedTab(kTasksTab);
  engine::Ref<PadController> self(this);
  Post(std::nullopt, [self](const Json& reply) {
    if (self->isActiveAndEnabled()) self->StartCoroutine(self->parseJson(reply, true));
  });
}

// Loads another city. The false given to parseJson forces new rows, as those on the page belong to
// the city being left, and locationChanged lets OnDisable know that the cached page may need
// replacing.
void PadController::SetLocation(int64_t locationId) {
  StopDrags();
  locationChanged = true;
  engine::Debug::Log(kSetLocationLog + std::to_string(locationId));
  Show(ChangeLocationContainer, false);
  engine::Ref<PadController> self(this);
  Post(locationId, [self](const Json& reply) {
    if (self->isActiveAndEnabled()) self->StartCoroutine(self->parseJson(reply, false));
  });
}

void PadController::ChangeLocation() {
  // With every tab deselected no page shows behind the city chooser. The render after SetLocation
  // opens the tasks tab again.
  for (auto& b : Buttons)
    if (b) b->Deselected();
  StopDrags();
  Show(ChangeLocationContainer, true);
}

// Drops a drag on any of the three lists, so a list that is hidden in mid-drag does not come back
// with mouseDown still set.
void PadController::StopDrags() {
  for (auto* list : {NewsScroller.get(), CharacterScroller.get(), MilestoneScroller.get()})
    if (list) list->mouseDown = false;
}

void PadController::OnEnable() {
  StopDrags();
  Show(ClaimClickBlock, false);
  Show(Container, true);
}

void PadController::Start() {
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
  Show(Container, true);
  engine::PlayerPrefs::SetInt(kSeenPassportPref, 1);
  // Opened without the cache: nothing has loaded it yet.
  if (!loadRequested) {
    engine::Ref<PadController> self(this);
    Post(std::nullopt, [self](const Json& reply) {
      if (self->isActiveAndEnabled()) self->StartCoroutine(self->parseJson(reply, false));
    });
  }
}

void PadController::OnDisable() {
  Show(ChangeLocationContainer, false);
  StopDrags();
  PadLocationModel* city = Location();
  // After browsing another city, the page is filled again without a location id, so the next
  // opening does not start with the city the player only looked at.
  if (locationChanged && city && city->LocationId != Player::Data().currentCityId) LoadCache();
}

// Takes the reply by value, because the coroutine runs on after the callback's reference has gone.
// Reading and drawing happen in separate frames, which spreads the work.
engine::Routine PadController::parseJson(Json reply, bool fromCache) {
  engine::Ref<PadController> self(this);
  co_await engine::NextFrame{};
  if (!self || !ReadReply(reply)) co_return;
  co_await engine::NextFrame{};
  if (!self) co_return;
  render(fromCache);
}

void PadController::render(bool fromCache) {
  if (!Location()) {
    engine::Debug::LogError(kPadNullLog);
    return;
  }
  StartCoroutine(renderEnum(fromCache));
}

void PadController::renderHeader(bool loadImage) {
  PadLocationModel* city = Location();
  if (!city) return;
  // The picture is loaded only if none is shown yet or its URL has changed, so drawing the same
  // city again does not request it anew.
  if (CityName) CityName->text = city->Name;
  if (loadImage && CityImage && !city->PadImageUrl.empty() &&
      (!CityImage->Image || !CityImage->Image->sprite || CityImage->ImageUrl != city->PadImageUrl))
    CityImage->LoadImage(city->PadImageUrl);
}

engine::Routine PadController::renderEnum(bool fromCache) {
  engine::Ref<PadController> self(this);
  co_await engine::NextFrame{};
  if (!self || !Location()) co_return;
  renderHeader(true);
  // A claim cut short left the header and rows behind the backend.
  const bool reuse = fromCache && !tasksStale;
  // reuse was worked out before renderTasks, which clears tasksStale. Header stars are left alone
  // when rows are reused, because a claim animation may be flying a star to one of them.
  if (!reuse || Tasks.empty()) renderHeaderStars();
  renderTasks(reuse);
  if (!fromCache) co_await engine::NextFrame{};
  if (!self || !Location()) co_return;
  RefreshNotifications();
  SelectedTab(kTasksTab);
  // Gives the tasks page half a second before the sights and their pictures are loaded.
  co_await Yielders::Get(kSightsWait);
  if (!self || !Location()) co_return;
  renderSights(true);
  co_await engine::NextFrame{};
  if (!self || !Location()) co_return;
  // Rows are built when there are none, also from the cache: the store may
  // have had no achievements yet when the hidden Pad was filled.
  renderMilestones(!Milestones.empty(), false);
}

// Draws everything in one go, without the waits of renderEnum. For the cache the header and sight
// pictures are left out until the Pad is really shown, and milestone rows are built inactive.
void PadController::fastRender(bool cache) {
  if (!Location()) return;
  renderHeader(!cache);
  renderHeaderStars();
  renderTasks(false);
  RefreshNotifications();
  SelectedTab(kTasksTab);
  renderSights(!cache);
  if (Milestones.empty()) renderMilestones(false, true);
}

// Shows as many header stars as the city has claimed and aims at the one after them. With 2
// claimed, Stars[0] and Stars[1] show and Stars[2] is the target; when all are claimed there is no
// target.
void PadController::renderHeaderStars() {
  PadLocationModel* city = Location();
  for (auto& s : Stars) Show(s, false);
  NextTargetStar = Stars.empty() ? engine::Ref<engine::GameObject>() : Stars[0];
  if (!city) return;
  for (int i = 0; i < city->StarsClaimed() && i < static_cast<int>(Stars.size()); ++i) {
    Show(Stars[i], true);
    NextTargetStar =
        i + 1 < static_cast<int>(Stars.size()) ? Stars[i + 1] : engine::Ref<engine::GameObject>();
  }
}

void PadController::SetNextTargetStar() {
  NextTargetStar = {};
  for (auto& s : Stars)
    if (s && !s->activeSelf()) {
      NextTargetStar = s;
      return;
    }
}

void PadController::renderSights(bool loadImages) {
  PadLocationModel* city = Location();
  if (!city) return;
  PadSight* cards[] = {Sight1.get(), Sight2.get(), Sight3.get()};
  for (size_t i = 0; i < city->Sights.size() && i < 3; ++i)
    if (cards[i]) cards[i]->SetSight(city->Sights[i], !loadImages);
}

// ---- the tasks page -----------------------------------------------------------

void PadController::ClearRows() {
  // Hiding a row runs its OnDisable, which calls CutShort as long as animating_ is set, so
  // DropClaim has to come before SetActive(false).
  for (auto& row : Tasks)
    if (row) {
      row->DropClaim();
      row->gameObject()->SetActive(false);
      engine::Destroy(row->gameObject());
    }
  for (auto& row : InviteTasks)
    if (row) engine::Destroy(row->gameObject());
  for (auto& row : CrosspromoTasks)
    if (row) engine::Destroy(row->gameObject());
  Tasks.clear();
  InviteTasks.clear();
  CrosspromoTasks.clear();
}

PadTask* PadController::NewTaskRow(bool extra, float x, float y) {
  // The template gives the parent and the depth. Without one the row hangs directly under the
  // controller, at depth 0.
  PadTask* pattern = TaskTemplate.get();
  engine::Transform* parent = pattern ? pattern->transform()->parent() : transform();
  const engine::Vector3 at = pattern ? pattern->transform()->localPosition() : engine::Vector3{};
  PadTask* row = PadTask::Build(parent, this, extra);
  row->transform()->set_localScale({1, 1, 1});
  row->transform()->set_localPosition({x, y, at.z});
  return row;
}

InviteFriendsPadTask* PadController::NewInviteRow(float y) {
  engine::Transform* parent = TaskTemplate ? TaskTemplate->transform()->parent() : transform();
  const engine::Vector3 at =
      TaskTemplate ? TaskTemplate->transform()->localPosition() : engine::Vector3{};
  InviteFriendsPadTask* row = InviteFriendsPadTask::Build(parent, this);
  row->transform()->set_localScale({1, 1, 1});
  row->transform()->set_localPosition({at.x, y, at.z});
  return row;
}

// Works in two ways. With the cache and existing rows it only binds newer models to rows of the
// same StarId and moves nothing; otherwise it drops all rows and builds the page from the top slot
// down.
void PadController::renderTasks(bool fromCache) {
  PadLocationModel* city = Location();
  if (!city) return;
  tasksStale = false;
  if (fromCache && !Tasks.empty()) {
    // New progress on the rows there are, nothing moves.
    if (city->StarsUnclaimed() > 0 || std::any_of(city->Stars.begin(), city->Stars.end(),
                                                  [](const auto& s) { return !s.Claimed; })) {
      for (auto& star : city->Stars) {
        // Rows with a claim out or an animation running are passed over, as a new model would
        // change the star under their feet.
        if (star.Claimed) continue;
        for (auto& row : Tasks)
          if (row && !row->IsExtraStar && !row->ClaimOut() && !row->Animating() &&
              row->BoundStarId() == star.StarId)
            row->SetStar(std::shared_ptr<PadLocationStarModel>(Pad, &star));
      }
    } else {
      for (auto* extra : city->ActiveExtraStars()) {
        if (extra->Claimed) continue;
        for (auto& row : Tasks)
          if (row && row->IsExtraStar && !row->ClaimOut() && !row->Animating() &&
              row->BoundStarId() == extra->StarId)
            row->SetExtraStar(std::shared_ptr<PadLocationExtraStarModel>(Pad, extra));
      }
    }
    // The invite counts come with every model.
    for (auto& row : InviteTasks)
      if (row && !row->ClaimRunning()) row->render();
    Show(AllTasksCompleted, false);
    return;
  }
  Show(AllTasksCompleted, false);
  ClearRows();
  // The rows that could have released a claim have just been dropped, so the flag is cleared here;
  // otherwise the new rows could not be claimed.
  PadTask::Claiming() = false;
  const float x = TaskTemplate ? TaskTemplate->transform()->localPosition().x : 0;
  // n counts the slots used by every kind of row and y is the next free position. Both are carried
  // through tasks, invite and campaigns so that the kinds share one column of kSlots places.
  int n = 0;
  float y = kFirstSlotY;
  // Extra stars come only after all ordinary ones: a single unclaimed ordinary star keeps them off
  // the page.
  const bool starsLeft =
      std::any_of(city->Stars.begin(), city->Stars.end(), [](const auto& s) { return !s.Claimed; });
  if (starsLeft) {
    for (auto& star : city->Stars) {
      if (star.Claimed || n >= kSlots) continue;
      PadTask* row = NewTaskRow(false, x, y);
      // This shared_ptr points at the star but shares ownership of the whole Pad model, so the
      // row's star stays valid after a newer model has replaced it in Pad.
      row->SetStar(std::shared_ptr<PadLocationStarModel>(Pad, &star));
      row->gameObject()->SetActive(true);
      Tasks.emplace_back(row);
      ++n;
      y -= kSlotStep;
    }
  } else {
    for (auto* extra : city->ActiveExtraStars()) {
      if (extra->Claimed || n >= kSlots) continue;
      PadTask* row = NewTaskRow(true, x, y);
      row->SetExtraStar(std::shared_ptr<PadLocationExtraStarModel>(Pad, extra));
      row->gameObject()->SetActive(true);
      Tasks.emplace_back(row);
      ++n;
      y -= kSlotStep;
    }
  }
  // The invite row comes after the tasks, and only if there is at least one task and a slot is
  // left.
  if (n >= 1 && n <= kSlots - 1) {
    InviteFriendsPadTask* invite = NewInviteRow(y);
    invite->gameObject()->SetActive(true);
    InviteTasks.emplace_back(invite);
    ++n;
    y -= kSlotStep;
  }
  AddCrosspromoRows(n, y);
  // Judged by task rows alone, so it also shows above campaign rows on a page without tasks.
  Show(AllTasksCompleted, Tasks.empty());
}

// Continues the column where the caller stopped, through the references n and y, and fills only
// the slots left. Nothing is added if the setting is off or no campaigns have been loaded.
void PadController::AddCrosspromoRows(int& n, float& y) {
  if (n > kSlots - 1 ||
      !FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kCrosspromoEnabled))
    return;
  KelmCPEManager* manager = KelmCPEManager::IsCreated() ? KelmCPEManager::Instance() : nullptr;
  if (!manager || !manager->Campaigns) return;
  engine::Transform* parent = TaskTemplate ? TaskTemplate->transform()->parent() : transform();
  const engine::Vector3 at = CrosspromoTaskTemplate
                                 ? CrosspromoTaskTemplate->transform()->localPosition()
                             : TaskTemplate ? TaskTemplate->transform()->localPosition()
                                            : engine::Vector3{};
  for (const KelmCPECampaign& campaign : *manager->Campaigns) {
    if (n > kSlots - 1) break;
    // A campaign paid in this run is not offered again.
    if (campaign.Claimed) continue;
    CrosspromoCPEPadTask* row = CrosspromoCPEPadTask::Build(parent, this);
    row->Campaign = campaign;
    row->transform()->set_localScale({1, 1, 1});
    row->transform()->set_localPosition({at.x, y, at.z});
    row->gameObject()->SetActive(true);
    CrosspromoTasks.emplace_back(row);
    ++n;
    y -= kSlotStep;
  }
}

// Closes the gap after a row has left. While unclaimed tasks remain, the rows just glide up to
// their new slots; once none is left, the page is built again from the active extra stars.
void PadController::ReorderTasks() {
  PadLocationModel* city = Location();
  int n = 0;
  float y = kFirstSlotY;
  for (auto& row : Tasks) {
    // A claimed row takes no slot, although it is still in the list: its own animation is sliding
    // it out and destroys it afterwards.
    if (!row || row->BoundClaimed()) continue;
    const engine::Vector3 at = row->transform()->localPosition();
    engine::Tweens::MoveLocal(row->transform(), {at.x, y, at.z}, kMoveSeconds)
        .SetEase(engine::Ease::InOutSine);
    ++n;
    y -= kSlotStep;
  }
  for (auto& row : InviteTasks) {
    if (!row) continue;
    const engine::Vector3 at = row->transform()->localPosition();
    engine::Tweens::MoveLocal(row->transform(), {at.x, y, at.z}, kMoveSeconds)
        .SetEase(engine::Ease::InOutSine);
    y -= kSlotStep;
  }
  for (auto& row : CrosspromoTasks) {
    if (!row) continue;
    const engine::Vector3 at = row->transform()->localPosition();
    engine::Tweens::MoveLocal(row->transform(), {at.x, y, at.z}, kMoveSeconds)
        .SetEase(engine::Ease::InOutSine);
    y -= kSlotStep;
  }
  if (n >= 1 && n <= kSlots - 1 && InviteTasks.empty()) {
    // Room for an invite has come free. It is created one slot below its place and glides up with
    // the rest.
    InviteFriendsPadTask* invite = NewInviteRow(y - kSlotStep);
    invite->gameObject()->SetActive(true);
    const engine::Vector3 at = invite->transform()->localPosition();
    engine::Tweens::MoveLocal(invite->transform(), {at.x, y, at.z}, kMoveSeconds)
        .SetEase(engine::Ease::InOutSine);
    InviteTasks.emplace_back(invite);
  }
  if (n >= 1) {
    Show(AllTasksCompleted, false);
    return;
  }
  // A campaign row went from a page without task rows: the others only
  // moved up. Rebuilding would drop them and count a city completed that
  // had nothing left to claim.
  const bool hadTaskRows = std::any_of(Tasks.begin(), Tasks.end(),
                                       [](const auto& row) { return static_cast<bool>(row); });
  if (!hadTaskRows && city) {
    // Lets StartExtraTasks come through here: on a page without task rows the stars just started
    // are unclaimed, so the page is built. With nothing unclaimed there is nothing to build.
    const auto extras = city->ActiveExtraStars();
    if (std::none_of(extras.begin(), extras.end(), [](const auto* e) { return !e->Claimed; }))
      return;
  }
  // No task row is left: the page is built again with what comes next.
  ClearRows();
  Show(ClaimClickBlock, false);
  PadTask::Claiming() = false;
  if (!city) return;
  const float x = TaskTemplate ? TaskTemplate->transform()->localPosition().x : 0;
  int m = 0;
  y = kFirstSlotY;
  int k = 0;
  // position counts every active star, m only the rows built. Each row starts kSlideOutX to the
  // side and waits 0.2 seconds per position, so the third star in the list sets off after 0.4
  // seconds.
  for (auto* extra : city->ActiveExtraStars()) {
    const int position = k++;
    if (extra->Claimed || m >= kSlots) continue;
    PadTask* row = NewTaskRow(true, x + kSlideOutX, y);
    row->SetExtraStar(std::shared_ptr<PadLocationExtraStarModel>(Pad, extra));
    row->gameObject()->SetActive(true);
    engine::Tweens::MoveLocal(row->transform(), {x, y, row->transform()->localPosition().z},
                              kMoveSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(kSlideInDelay * static_cast<float>(position));
    Tasks.emplace_back(row);
    ++m;
    y -= kSlotStep;
  }
  if (Tasks.empty() && city->StartableExtraStarsExist()) {
    engine::Debug::Log(kStartableLog);
  } else if (m >= 1 && m <= kSlots - 1) {
    InviteFriendsPadTask* invite = NewInviteRow(y);
    invite->gameObject()->SetActive(true);
    InviteTasks.emplace_back(invite);
  }
  if (m >= 1) {
    Show(AllTasksCompleted, false);
  } else {
    // Remembered until the player closes the Pad; Close then plays the completed animation first.
    ShouldShowCityCompleted = true;
    Show(AllTasksCompleted, true);
  }
}

void PadController::StartExtraTasks() {
  PadLocationModel* city = Location();
  if (!city) return;
  FormFields fields;
  fields.Set("c", std::to_string(city->LocationId));
  // The backend decides what starting costs; the client's word is none.
  fields.Set("price", "0");
  engine::Ref<PadController> self(this);
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kStartExtraStarsScript, std::move(fields),
      [](const Json& reply) {
        // A start the backend made answers its data object; a refusal
        // needs none.
        const Json* code = JsonReader::Find(reply, "code");
        // The reply must have a success field and, if it has a code, a whole number there. An
        // accepted start must also bring its data object.
        if (!JsonReader::Has(reply, CurrencyReply::kSuccessKey) ||
            (code && !CurrencyReply::WholeNumber(*code)))
          return false;
        if (!ReplySucceeded(reply)) return true;
        const Json* data = JsonReader::Find(reply, CurrencyReply::kDataKey);
        return data && data->is_object();
      },
      [self](const std::optional<Json>& reply, bool usable) {
        if (reply && !usable)
          WwwManager::ReportUnusableReply(kStartExtraStarsScript,
                                          "its success or code is unreadable");
        if (!self || !reply || !usable) return;
        if (CurrencyReply::Lenient64(*reply, "code") != 0) {
          engine::Debug::LogWarning(std::string("The extra tasks were not started: ") +
                                    WwwManager::LoggedBody(reply->dump()));
          return;
        }
        PadLocationModel* shown = self->Location();
        if (!shown) return;
        // The model is started first, because ReorderTasks builds its rows from the stars that are
        // active then.
        shown->StartExtraTasks();
        self->ReorderTasks();
      });
}

// ---- tabs and badges ----------------------------------------------------------

void PadController::SelectedTab(int index) {
  // An index outside the buttons is ignored, so the open tab stays as it is.
  if (index >= 0 && index < static_cast<int>(Buttons.size())) SelectedButton(Buttons[index].get());
}

void PadController::SelectedButton(PadButton* button) {
  // The open tab stays open: hiding its page would cut a claim on it short.
  for (auto& b : Buttons)
    if (b && b.get() != button) b->Deselected();
  if (button) button->Selected();
  // Has to follow Selected and Deselected, since the badges and the finger depend on which tab is
  // open.
  RefreshNotifications();
  const auto at = std::find_if(Buttons.begin(), Buttons.end(),
                               [&](const auto& b) { return b.get() == button; });
  // A button that is not in the list gives -1, which matches none of the pages below.
  const int index = at == Buttons.end() ? -1 : static_cast<int>(at - Buttons.begin());
  // The news page renders itself and records what was seen when shown.
  if (index == kNewsTab && NewsScroller) NewsScroller->set_enabled(true);
  if (index == kMilestonesTab && MilestoneScroller) MilestoneScroller->set_enabled(true);
  if (index == kCharactersTab) RenderCharacters();
}

void PadController::RefreshNotifications() {
  PadLocationModel* city = Location();
  if (!city) return;
  const int s = city->StarsUnclaimed();
  const int v = city->SouvenirsUnclaimed();
  const int a = hooks().unclaimedAchievements ? hooks().unclaimedAchievements() : 0;
  auto open = [&](int tab) {
    return tab < static_cast<int>(Buttons.size()) && Buttons[tab] && Buttons[tab]->IsOpen();
  };
  Show(TasksNotification, s >= 1 && !open(kTasksTab));
  Show(SightsNotification, v >= 1 && !open(kSightsTab));
  Show(MilestonesNotification, a >= 1 && !open(kMilestonesTab));
  // A stored value that is no number counts as 0, so any news with a higher id gets the badge
  // instead of an exception ending the refresh.
  int64_t seen = 0;
  try {
    seen = std::stoll(engine::PlayerPrefs::GetString(kLastSeenNewsPref, "0"));
  } catch (const std::exception&) {
    seen = 0;
  }
  // Only the first record is compared, which relies on the list starting with the newest. With 41
  // seen and 42 in front the badge shows.
  Show(NewsfeedNotification, !Pad->News.empty() && Pad->News.front().Id > seen && !open(kNewsTab));
  // The finger: at most one, to the first tab with something to claim.
  const int claimable[] = {s, v, a};
  int openTab = -1;
  for (int t = 0; t < static_cast<int>(Buttons.size()); ++t)
    if (open(t)) openTab = t;
  int finger = -1;
  // The finger shows only if a tab is open that has nothing to claim itself. With counts {2, 0, 1}
  // and tab 1 open it points to tab 0; with tab 0 open there is none. The test for openTab below 3
  // also keeps the index within the array.
  if (openTab >= 0 && !(openTab < 3 && claimable[openTab] >= 1))
    for (int t = 0; t < 3; ++t)
      if (t != openTab && claimable[t] >= 1) {
        finger = t;
        break;
      }
  for (int t = 0; t < static_cast<int>(Buttons.size()); ++t)
    if (Buttons[t]) Show(Buttons[t]->Finger, t == finger);
}

// ---- milestones, news and characters ----------------------------------------------

namespace {

// The list scrolls until the row below the last one, at y in the rows'
// parent, comes up to the list's lower edge.
void SetScrollLimit(const engine::Ref<ListScrollScript>& list, float y) {
  if (!list) return;
  // The row position becomes a world height, and half the box's scaled height is the distance from
  // the list's middle to its edge. With the end at -20 and half a height of 5, the list may scroll
  // by 15.
  const float b = list->transform()->TransformPoint({0, y, 0}).y;
  auto* box = list->GetComponent<engine::BoxCollider2D>();
  const float extent = box ? box->size.y * std::abs(list->transform()->lossyScale().y) / 2 : 0;
  list->MaxScroll = -b - extent;
}

}  // namespace

// Gives the achievements still open, the furthest along first: progress 0.8 comes before 0.5, and
// at equal progress SortOrder 1 before 4. The stable sort keeps full ties in their incoming order,
// so rows do not swap places between renders.
std::vector<PadAchievement> PadController::MilestoneOrder() const {
  std::vector<PadAchievement> order;
  const auto all = hooks().achievements ? hooks().achievements() : std::nullopt;
  if (!all) return order;
  for (const auto& a : *all)
    if (!a.Completed) order.push_back(a);
  std::stable_sort(order.begin(), order.end(), [](const auto& l, const auto& r) {
    if (l.Progress != r.Progress) return l.Progress > r.Progress;
    return l.SortOrder < r.SortOrder;
  });
  return order;
}

void PadController::renderMilestones(bool update, bool hidden) {
  if (!MilestoneTemplate) return;
  const auto all = hooks().achievements ? hooks().achievements() : std::nullopt;
  // Without achievements the rows there are remain untouched.
  if (!all) return;
  const std::vector<PadAchievement> order = MilestoneOrder();
  const engine::Vector3 at = MilestoneTemplate->transform()->localPosition();
  engine::Transform* parent = MilestoneTemplate->transform()->parent();
  float y = kFirstMilestoneY;
  if (update) {
    // An achievement that has no row is skipped and takes no space; only a rebuild creates new
    // rows.
    for (const PadAchievement& a : order) {
      for (auto& row : Milestones) {
        if (!row || row->Achievement.Id != a.Id) continue;
        row->SetMilestone(a);
        row->transform()->set_localPosition({at.x, y, at.z});
        row->gameObject()->SetActive(true);
        y -= kMilestoneStep;
        break;
      }
    }
  } else {
    for (auto& row : Milestones)
      if (row) engine::Destroy(row->gameObject());
    Milestones.clear();
    MilestoneTemplate->gameObject()->SetActive(false);
    for (const PadAchievement& a : order) {
      PadMilestone* row = PadMilestone::Build(parent, this);
      row->transform()->set_localScale({1, 1, 1});
      row->transform()->set_localPosition({at.x, y, at.z});
      row->SetMilestone(a);
      // Rows built for a hidden Pad stay inactive until a later update pass turns them on.
      row->gameObject()->SetActive(!hidden);
      Milestones.emplace_back(row);
      y -= kMilestoneStep;
    }
  }
  SetScrollLimit(MilestoneScroller, y);
}

void PadController::ReorderMilestones() {
  float y = kFirstMilestoneY;
  for (const PadAchievement& a : MilestoneOrder()) {
    for (auto& row : Milestones) {
      // The row's own record is tested too, so a milestone already marked completed there is not
      // pulled back into the list.
      if (!row || row->Achievement.Id != a.Id || row->Achievement.Completed) continue;
      row->gameObject()->SetActive(true);
      // Ends a move still running from an earlier reorder, so that two tweens do not pull the row
      // to different places.
      engine::Tweens::Kill(row->transform());
      const engine::Vector3 at = row->transform()->localPosition();
      engine::Tweens::MoveLocal(row->transform(), {at.x, y, at.z}, kMoveSeconds)
          .SetEase(engine::Ease::InOutSine);
      y -= kMilestoneStep;
      break;
    }
  }
}

void PadController::RenderNews() {
  if (renderedNews || !Pad || !NewsTemplate) return;
  // News rows are built once; later calls return at the top.
  renderedNews = true;
  NewsTemplate->gameObject()->SetActive(false);
  const engine::Vector3 at = NewsTemplate->transform()->localPosition();
  float y = 5;
  for (const PadNewsModel& record : Pad->News) {
    PadNews* row = PadNews::Build(NewsTemplate->transform()->parent(), {at.x, y, at.z});
    // The text goes in before SizeY is read, as rows differ in height. A first row of height 2 at
    // y 5 puts the next one at 2.7.
    row->SetNews(record);
    News.emplace_back(row);
    y -= row->SizeY() + 0.3f;
  }
  SetScrollLimit(NewsScroller, y);
}

void PadController::RenderCharacters() {
  if (renderedCharacters || !Pad || !CharacterTemplate) return;
  renderedCharacters = true;
  CharacterTemplate->gameObject()->SetActive(false);
  const engine::Vector3 start = CharacterTemplate->transform()->localPosition();
  float x = start.x;
  float y = start.y;
  for (size_t i = 0; i < Pad->Characters.size(); ++i) {
    engine::GameObject* go =
        scene::Child("Character", CharacterTemplate->transform()->parent(), {x, y, start.z});
    auto* tile = go->AddComponent<PadCharacter>();
    tile->Name = scene::Label("Name", go->transform(), {0, -1.6f, 0});
    engine::GameObject* picture = scene::Child("Image", go->transform());
    tile->Image = picture->AddComponent<AsyncImageScript>();
    tile->Image->Image = picture->AddComponent<engine::SpriteRenderer>();
    // Called after Name and Image have been set, because it fills both and may start loading the
    // picture.
    tile->SetCharacter(Pad->Characters[i]);
    Characters.emplace_back(tile);
    // Three tiles make a line: 0 to 2 stand 4.43 apart, and tile 3 starts again at the left, 4
    // units lower.
    if (i % 3 == 2) {
      x = start.x;
      y -= 4;
    } else {
      x += 4.43f;
    }
  }
  if (CharacterScroller) CharacterScroller->set_enabled(true);
}

// ---- closing ------------------------------------------------------------------

void PadController::ClosePopup() {
  auto* popup = GetComponent<Popup>();
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject(), popup && popup->ShouldCache);
}

void PadController::Close() {
  if (ShouldShowCityCompleted) {
    // Cleared before the animation starts, so the completion plays once and a second call to Close
    // shuts the popup directly.
    ShouldShowCityCompleted = false;
    StartCoroutine(completedClose());
    return;
  }
  ClosePopup();
}

// Hides the Pad's content, plays the city's animation to its end, grows the title, holds for 2
// seconds, shrinks both and closes the popup. Without a skeleton it goes straight to the closing
// steps.
engine::Routine PadController::completedClose() {
  engine::Ref<PadController> self(this);
  Show(Container, false);
  const engine::Vector3 startScale{0.01f, 0.01f, 1};
  const engine::Vector3 endScale{1, 1, 1};
  auto* skeleton =
      CityCompleted ? CityCompleted->GetComponent<engine::SkeletonAnimation>() : nullptr;
  if (skeleton) {
    Show(CityCompleted, true);
    skeleton->ClearTrack(0);
    skeleton->SetAnimation(0, kCompletedAnimation, false);
    AudioHandler::Instance()->PlayCityCompletedSound(1, 0);
    CityCompleted->transform()->set_localScale({0.75f, 0.75f, 1});
    // Polled every 0.1 seconds through a Ref, so the wait also ends if the skeleton is destroyed
    // before its animation completes.
    engine::Ref<engine::SkeletonAnimation> watched(skeleton);
    while (watched && !watched->CurrentComplete(0)) co_await Yielders::Get(0.1f);
    if (!self) co_return;
    engine::Ref<engine::GameObject> title = CityCompletedTitleContainer;
    if (title) {
      title->transform()->set_localScale(startScale);
      title->SetActive(true);
      Show(CityCompletedTitle, true);
      OrvexTween::Value(
          0, 1, 0.75f, OrvexTweenEase::EaseOut, [title, startScale, endScale](float v) {
            if (title) title->transform()->set_localScale(startScale + (endScale - startScale) * v);
          });
    }
    co_await Yielders::Get(2);
    if (!self) co_return;
    engine::Tweens::Scale(CityCompleted->transform(), {0, 0, 0}, 0.5f)
        .SetEase(engine::Ease::InSine);
    if (title)
      OrvexTween::Value(
          0, 1, 0.5f, OrvexTweenEase::EaseOut, [title, startScale, endScale](float v) {
            if (title) title->transform()->set_localScale(endScale + (startScale - endScale) * v);
          });
    co_await Yielders::Get(1);
    if (!self) co_return;
    if (watched) watched->ClearTrack(0);
  }
  // Puts the completion objects back to hidden and the title to its tiny start size, because the
  // popup may be cached and opened again.
  Show(CityCompleted, false);
  Show(CityCompletedTitleContainer, false);
  Show(CityCompletedTitle, false);
  if (CityCompletedTitleContainer)
    CityCompletedTitleContainer->transform()->set_localScale(startScale);
  ClosePopup();
}

}  // namespace game
