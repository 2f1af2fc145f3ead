// The tasks page's invite row and the SDK's campaign rows.
#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "game/activities/pad/PadController.h"
#include "game/activities/pad/PadRowKit.h"
#include "game/common/AlphaScript.h"
#include "game/common/CurrencyReply.h"
#include "game/common/OrvexTween.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/services/KelmCPEManager.h"
#include "game/services/KelmUtils.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/FastCurrencyReceived.h"
#include "platform/SystemServices.h"

namespace game {
namespace {

using pad_rows::BarWidth;
using pad_rows::HelpAt;
using pad_rows::HudIcon;
using pad_rows::ReplaceAll;
using pad_rows::SetWidth;
using pad_rows::Show;

// The same stored id goes into the invite link and into a campaign's tracking address.
std::string DeviceUserId() { return engine::PlayerPrefs::GetString(TrekvaleKeys::kUidPref); }

// Both the flag and a code of 0 are needed. InviteUsable() and the reply handling share this test,
// so they cannot disagree about what was accepted.
bool Accepted(const Json& reply) {
  return CurrencyReply::SuccessTrue(reply) && CurrencyReply::Lenient64(reply, "code") == 0;
}

// The tickets an accepted invite claim paid, none when it names none.
std::optional<int64_t> PaidTickets(const Json& reply) {
  const Json* data = JsonReader::Object(reply, CurrencyReply::kDataKey);
  const Json* tickets = data ? JsonReader::Find(*data, CurrencyReply::kTicketsMember) : nullptr;
  return tickets ? CurrencyReply::WholeNumber(*tickets) : std::nullopt;
}

// A reply the invite claim can act on: a refusal with a readable flag and
// whole code, or an acceptance that names the tickets it paid.
bool InviteUsable(const Json& reply) {
  const Json* success = JsonReader::Find(reply, CurrencyReply::kSuccessKey);
  if (!success || !JsonReader::ToFlag(*success)) return false;
  const Json* code = JsonReader::Find(reply, "code");
  if (code && !CurrencyReply::WholeNumber(*code)) return false;
  return !Accepted(reply) || PaidTickets(reply).has_value();
}

// The backend has paid: the totals follow it, through the city's display
// when there is one.
void RefreshTotals() {
  if (!CurrencyWallet::RefreshDisplay(true)) CurrencyManager::RefreshCoinsAndTickets();
}

}  // namespace

// ---- the invite row -------------------------------------------------------------

void InviteFriendsPadTask::OnEnable() { render(false); }

// Shows the invited count against the target. The bar jumps to its width when the page opens and
// glides there only after a claim, where ClaimRoutine() passes true. Nothing is drawn until the
// Pad has its model.
void InviteFriendsPadTask::render(bool animated) {
  if (!Pad || !Pad->Pad) return;
  const PadModel& m = *Pad->Pad;
  std::string title = TrekvaleManager::GetTranslatedTerm(kTitleTerm);
  ReplaceAll(title, "[0]", std::to_string(m.InvitedFriends));
  ReplaceAll(title, "[1]", std::to_string(m.InviteFriendsTarget));
  if (TaskName) TaskName->text = title;
  const float progress = m.InvitedFriendsProgress();
  const float width = BarWidth(progress);
  if (animated && ProgressGreen) {
    engine::Ref<engine::SpriteRenderer> bar = ProgressGreen;
    // Starts from the bar's present width, so the glide continues from what the player sees. The
    // lambda holds the bar and not the row, as the tween may outlast the row.
    OrvexTween::Value(ProgressGreen->size.x, width, kBarSeconds, OrvexTweenEase::EaseOut,
                      [bar](float w) { SetWidth(bar, w); });
  } else {
    SetWidth(ProgressGreen, width);
  }
  // The two tests are exact opposites, so one of the buttons is shown and the other hidden: 4 of 5
  // friends leaves the invite button, 5 of 5 brings the claim.
  Show(InviteButton, progress < 1);
  Show(ClaimButton, progress >= 1);
}

void InviteFriendsPadTask::ShowHelp() {
  HelpAt(this, HelpButton, TrekvaleManager::GetTranslatedTerm(kHelpTerm));
}

// Asks for a link first and opens the share sheet when it arrives. The row may be gone by then, in
// which case nothing is shared. The event is sent only if the sheet reports that something was
// shared.
void InviteFriendsPadTask::InviteFriends() {
  engine::Ref<InviteFriendsPadTask> self(this);
  Kelm::GenerateInviteLink(DeviceUserId(), [self](const std::string& link) {
    if (!self) return;
    const std::string body = TrekvaleManager::GetTranslatedTerm(kShareTextTerm) + " " + link;
    KelmUtils::ShareText(
        TrekvaleManager::GetTranslatedTerm(kViaTerm),
        TrekvaleManager::GetTranslatedTerm(kShareTitleTerm), body, [](bool shared) {
          if (shared) Kelm::TrackMultiParametricEvent(kShareEvent, {{kShareTypeKey, kShareType}});
        });
  });
}

// Claims the invite reward. The lock is shared by the task rows, so no other row's claim can start
// until this one ends in a refusal, in ClaimRoutine(), in CutShort(), or in the callback when the
// row is gone.
void InviteFriendsPadTask::Claim() {
  if (PadTask::Claiming() || !Pad || !Pad->Pad) return;
  PadTask::Claiming() = true;
  Show(ClaimFinger, false);
  claimOut_ = true;
  // Each claim lowers the count once, so the mark from an earlier claim must be cleared.
  countLowered_ = false;
  engine::Ref<InviteFriendsPadTask> self(this);
  // Kept apart from the row so that the page can still be marked stale when the reply finds the
  // row destroyed.
  engine::Ref<PadController> pad = Pad;
  // No tickets are added here: the server pays, and the fly-in's refresh
  // brings his new total.
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kClaimScript, FormFields{}, &InviteUsable,
                                [self, pad](const std::optional<Json>& reply, bool usable) {
                                  if (reply && !usable)
                                    WwwManager::ReportUnusableReply(
                                        kClaimScript, "its success or code is unreadable");
                                  const std::optional<Json> used = usable ? reply : std::nullopt;
                                  if (!self) {
                                    // The row went with its page; the page shows the server's count
                                    // when it is drawn again.
                                    PadTask::Claiming() = false;
                                    if (pad && used && Accepted(*used)) pad->tasksStale = true;
                                    return;
                                  }
                                  self->claimOut_ = false;
                                  self->Reply(used);
                                });
}

// Handles the answer. On acceptance the tickets are logged and the totals refreshed before the
// row's visibility is looked at, since the server has paid either way.
void InviteFriendsPadTask::Reply(const std::optional<Json>& reply) {
  if (!reply || !Accepted(*reply)) {
    if (reply) engine::Debug::LogWarning(kRefusedLog + WwwManager::LoggedBody(reply->dump()));
    PadTask::Claiming() = false;
    return;
  }
  // The server's amount, which the model's only announced.
  paidTickets_ = PaidTickets(*reply).value_or(0);
  if (paidTickets_ > 0) CurrencyManager::LogTicketsReceived(paidTickets_, kReason);
  RefreshTotals();
  // A failed report must not stop the claim here: the lock is still held, and it is released only
  // by the steps below.
  try {
    Kelm::TrackEvent(kClaimedEvent);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("The invite claim's report failed: ") + e.what());
  }
  if (!isActiveAndEnabled()) return CutShort();
  StartCoroutine(ClaimRoutine());
}

// Flies the tickets in for a second, then releases the lock, lifts the tap block and lowers the
// count. animating_ marks the span in which hiding the page has to be cleaned up by OnDisable().
engine::Routine InviteFriendsPadTask::ClaimRoutine() {
  engine::Ref<InviteFriendsPadTask> self(this);
  animating_ = true;
  if (Pad) Show(Pad->ClaimClickBlock, true);
  const engine::Vector3 from =
      ClaimButton ? ClaimButton->transform()->position() : transform()->position();
  if (paidTickets_ > 0)
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Tickets, paidTickets_, from,
                               HudIcon("Tickets"), 1);
  co_await Yielders::Get(1);
  if (!self) co_return;
  animating_ = false;
  PadTask::Claiming() = false;
  if (Pad) Show(Pad->ClaimClickBlock, false);
  if (Pad && Pad->Pad && !countLowered_) {
    // Friends beyond the target count towards the next reward.
    PadModel& m = *Pad->Pad;
    // With 7 friends and a target of 5, 2 remain towards the next reward. The floor at 0 covers a
    // count that is below the target by now.
    m.InvitedFriends = std::max<int64_t>(0, m.InvitedFriends - m.InviteFriendsTarget);
    countLowered_ = true;
  }
  render(true);
}

// Closes an accepted claim whose animation cannot run or finish. The local count was not lowered,
// so the page is marked stale instead of being left to offer the reward again.
void InviteFriendsPadTask::CutShort() {
  animating_ = false;
  PadTask::Claiming() = false;
  engine::Debug::Log(kCutShortLog);
  if (!Pad) return;
  Pad->tasksStale = true;
  Show(Pad->ClaimClickBlock, false);
}

void InviteFriendsPadTask::OnDisable() {
  // Only a running animation is cut short. A claim still waiting for its answer keeps the lock,
  // and Reply() settles it when the answer comes.
  if (animating_) CutShort();
}

// ---- a campaign row --------------------------------------------------------------

void CrosspromoCPEPadTask::OnEnable() { render(); }

// Serves both the title and the help text, the caller choosing the pair of terms. A level goal
// fills [LEVEL] and a task goal fills [TASK] with the completion value; a type that is neither
// gives an empty text.
std::string CrosspromoCPEPadTask::GoalText(const char* levelTerm, const char* taskTerm) const {
  const bool level = Campaign.CompletionType == kLevel;
  if (!level && Campaign.CompletionType != kTask) return "";
  std::string text = TrekvaleManager::GetTranslatedTerm(level ? levelTerm : taskTerm);
  ReplaceAll(text, "[GAME]", Campaign.GameName);
  ReplaceAll(text, level ? "[LEVEL]" : "[TASK]", std::to_string(Campaign.CompletionValue));
  return text;
}

// Draws the row from Campaign. The icon is loaded only when its address differs from the one the
// loader holds, so showing the page again does not fetch it anew.
void CrosspromoCPEPadTask::render() {
  if (CrosspromoTitle) CrosspromoTitle->text = GoalText(kLevelTitleTerm, kTaskTitleTerm);
  if (IconImageLoader && !Campaign.GameIconUrl.empty() &&
      IconImageLoader->ImageUrl != Campaign.GameIconUrl)
    IconImageLoader->LoadImage(Campaign.GameIconUrl);
  const bool coins = Campaign.RewardType == kCoins;
  // Ticket amounts get an "x" in front and coin amounts stand alone.
  const std::string amount =
      (coins ? "" : "x") + TrekvaleManager::GetPrettyNumber(Campaign.RewardAmount);
  for (auto& text : AmountTexts)
    if (text) text->text = amount;
  for (auto& image : CoinImages)
    if (image) image->gameObject()->SetActive(coins);
  for (auto& image : TicketImages)
    if (image) image->gameObject()->SetActive(Campaign.RewardType == kTickets);
  // Three stages: not installed gives an empty bar and the install button, installed gives
  // kHalfBar and the greyed button, completed gives a full bar and the claim button. Completion
  // counts only with the install, so just one button shows.
  const bool installed = Campaign.Installed;
  const bool completed = installed && Campaign.Completed;
  SetWidth(ProgressGreen, !installed ? 0 : completed ? PadTask::kBarWidth : kHalfBar);
  Show(InviteButton, !installed);
  Show(ClaimButton, completed);
  Show(UnclaimableButton, installed && !completed);
}

void CrosspromoCPEPadTask::ShowHelp() {
  HelpAt(this, HelpButton, GoalText(kLevelHelpTerm, kTaskHelpTerm));
}

void CrosspromoCPEPadTask::Install() {
  KelmCPEManager::ClickedCampaign(Campaign.Id);
  const std::string url = Campaign.TrackingAddress(DeviceUserId());
  // An empty address is never handed to the system; it ends in the same warning as one that could
  // not be opened.
  if (url.empty() || !platform::SystemServices::Current().OpenUrl(url))
    engine::Debug::LogWarning(kNotOpenedLog);
}

// First step of a chain: Claim() records the reward, Pay() asks for the currency, Paid() shows it
// and Hide() removes the row. claimed stays set after success, so the row cannot be claimed again
// while it leaves; only a failed payment clears it.
void CrosspromoCPEPadTask::Claim() {
  if (PadTask::Claiming() || claimed || paying_ || hiding_) return;
  Show(ClaimFinger, false);
  PadTask::Claiming() = true;
  claimed = true;
  paying_ = true;
  engine::Ref<CrosspromoCPEPadTask> self(this);
  // The service records the reward first; the currency change asks for it
  // only once the claim has been answered.
  KelmCPEManager::ClaimedCampaign(Campaign.InstallId, [self] {
    if (!self) {
      PadTask::Claiming() = false;
      return;
    }
    self->Pay();
  });
}

// Picks the currency call by reward type. The callback must release the shared lock even when the
// row is gone, or no task could be claimed afterwards.
void CrosspromoCPEPadTask::Pay() {
  const int64_t amount = Campaign.RewardAmount;
  const bool tickets = Campaign.RewardType == kTickets;
  engine::Ref<CrosspromoCPEPadTask> self(this);
  auto paid = [self](bool success) {
    if (!self) {
      PadTask::Claiming() = false;
      return;
    }
    self->Paid(success);
  };
  if (amount > 0 && tickets) return CurrencyManager::AddTickets(amount, false, paid);
  if (amount > 0 && Campaign.RewardType == kCoins)
    return CurrencyManager::AddCoins(amount, false, paid);
  // Nothing the currency calls can pay, and they would never answer a zero.
  engine::Debug::LogWarning(kNothingToPayLog + Campaign.RewardType + " " + std::to_string(amount));
  // No callback will come on this path, so the claim is closed here and the row slides away
  // unpaid.
  paying_ = false;
  PadTask::Claiming() = false;
  if (isActiveAndEnabled()) StartCoroutine(Hide());
}

// Ends the payment. The lock is released first, for success and failure alike, before the row
// decides whether to leave or to offer the claim again.
void CrosspromoCPEPadTask::Paid(bool success) {
  paying_ = false;
  PadTask::Claiming() = false;
  if (!success) {
    // The service keeps the recorded reward: another claim takes it.
    engine::Debug::LogWarning(kNotPaidLog + Campaign.GameName);
    claimed = false;
    Show(ClaimFinger, true);
    return;
  }
  const int64_t amount = Campaign.RewardAmount;
  const engine::Vector3 from =
      ClaimButton ? ClaimButton->transform()->position() : transform()->position();
  if (Campaign.RewardType == kTickets) {
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Tickets, amount, from, HudIcon("Tickets"),
                               1);
    CurrencyManager::LogTicketsReceived(amount, kReason);
  } else {
    // Only coins count towards the pass mission; the ticket branch has no such call.
    if (auto& collect = PadController::hooks().collectPassMissionScores)
      collect(UserPassMissionType::Coins, amount);
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, amount, from, HudIcon("Coins"), 1);
    CurrencyManager::LogCoinsReceived(amount, kReason);
  }
  // Done only after a successful payment, so a failed one leaves the campaign unmarked and open to
  // another claim.
  KelmCPEManager::MarkClaimed(Campaign.InstallId);
  if (isActiveAndEnabled()) {
    StartCoroutine(Hide());
  } else if (Pad) {
    // A hidden row cannot slide out, so the page is marked stale instead.
    Pad->tasksStale = true;
  }
}

engine::Routine CrosspromoCPEPadTask::Hide() {
  engine::Ref<CrosspromoCPEPadTask> self(this);
  hiding_ = true;
  co_await Yielders::Get(1);
  if (!self) co_return;
  const engine::Vector3 at = transform()->localPosition();
  engine::Tweens::MoveLocal(transform(), {PadController::kSlideOutX, at.y, at.z}, 0.75f)
      .SetEase(engine::Ease::InSine);
  if (auto* alpha = GetComponent<AlphaScript>()) alpha->Animate(1, 0, 0.75f);
  co_await Yielders::Get(0.5f);
  if (!self) co_return;
  if (Leave()) Pad->ReorderTasks();
  co_await Yielders::Get(0.25f);
  if (!self) co_return;
  engine::Destroy(gameObject());
}

void CrosspromoCPEPadTask::OnDisable() {
  // The page was hidden under the slide: the row goes now rather than
  // coming back half faded.
  if (hiding_ && Leave()) {
    Pad->tasksStale = true;
    engine::Destroy(gameObject());
  }
}

// Takes the row off the Pad's list and tells whether it was still there. Hide() and OnDisable()
// both call it, and only the first to do so gets true. A true result also means Pad is set, which
// both rely on when they use it straight afterwards.
bool CrosspromoCPEPadTask::Leave() {
  if (!Pad) return false;
  auto& rows = Pad->CrosspromoTasks;
  const auto at =
      std::find_if(rows.begin(), rows.end(), [this](const auto& r) { return r.get() == this; });
  if (at == rows.end()) return false;
  rows.erase(at);
  return true;
}

}  // namespace game
