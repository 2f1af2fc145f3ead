/*
 * Runs one golden ad slot that is either locked behind a countdown or open as an ordinary ad.
 * SetJob fills the slot and hands over to RefreshJob, which compares UnlocksAt with the clock and
 * shows one of the two containers. While locked, a once-a-second routine rewrites the label and
 * calls RefreshJob when the time is up. Paying takes the other path: a confirmation, a ticket
 * check, a backend request, and on success UnlocksAt is moved to the present so that the same
 * RefreshJob opens the ad.
 */
#include "game/jobs/JobNewsGoldenJob.h"

#include <cmath>

#include "engine/Physics2D.h"
#include "game/common/AlphaScript.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/net/WwwManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

std::string Term(const char* term) { return TrekvaleManager::GetTranslatedTerm(term); }

}  // namespace

// Negative input counts as zero. From an hour on the seconds are dropped: 3725 gives 1 hour and 2
// minutes. Below that, 125 gives 2 minutes and 5 seconds, 60 gives 1 minute and 0 seconds, and 45
// gives the seconds alone.
std::string JobNewsGoldenJob::RemainingText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t hours = seconds / 3600;
  const int64_t minutes = seconds / 60 % 60;
  const int64_t secs = seconds % 60;
  if (hours >= 1)
    return std::to_string(hours) + kHourTag + " " + std::to_string(minutes) + kMinuteTag;
  if (minutes == 0 && secs == 0) return kReady;
  std::string text;
  if (minutes != 0) text = std::to_string(minutes) + kMinuteTag + " ";
  return text + std::to_string(secs) + kSecondTag;
}

void JobNewsGoldenJob::SetJob(const Job& j, int64_t unlockSeconds, int64_t unlockPrice) {
  // Before the first day the slot is left as it was, and since Build turns it off, a new slot
  // stays hidden.
  if (CurrencyManager::TrekvaleDay() < kFirstDay) return;
  gameObject()->SetActive(true);
  // Zero or negative seconds leave UnlocksAt unchanged and schedule no push.
  if (unlockSeconds > 0) {
    UnlocksAt = DateTime::Now() + TimeSpan::FromSeconds(static_cast<double>(unlockSeconds));
    TrekvaleManager::SchedulePush(
        JobNewsJobPrefab::kGoldenPushKey,
        JobNewsJobPrefab::kGoldenPushPrefix + Term(JobNewsJobPrefab::kGoldenPushTerm), UnlocksAt);
  }
  UnlockNowPrice = unlockPrice;
  if (UnlockNowPriceText) UnlockNowPriceText->text = std::to_string(UnlockNowPrice);
  if (UnlockedContainer) {
    const engine::Vector3 at = transform()->position();
    UnlockedContainer->SetJob(j, {at.x, kPopupY, kPopupZ});
  }
  // Comes last, because it reads UnlocksAt and may fade in the ad that was filled just above.
  RefreshJob();
}

void JobNewsGoldenJob::RefreshJob() {
  if (UnlocksAt > DateTime::Now()) {
    counting_ = true;
    // RefreshJob can be called again while locked, so a routine that is already running is kept
    // and no second one writes the label.
    if (!countdown_.running()) countdown_ = StartCoroutine(Countdown());
    if (UnlockedContainer) UnlockedContainer->gameObject()->SetActive(false);
    if (LockedContainer) LockedContainer->SetActive(true);
    return;
  }
  // Cleared so that OnEnable does not restart a countdown for an open slot.
  counting_ = false;
  if (LockedContainer) LockedContainer->SetActive(false);
  if (!UnlockedContainer) return;
  engine::GameObject* ad = UnlockedContainer->gameObject();
  ad->SetActive(true);
  AlphaScript* fade = ad->GetComponent<AlphaScript>();
  // The fade component is added on the first opening and reused afterwards.
  if (!fade) fade = ad->AddComponent<AlphaScript>();
  fade->Animate(0, 1, static_cast<float>(kFadeSeconds));
}

void JobNewsGoldenJob::OnEnable() {
  // Turning the page off for the phone call stops the slot's routines.
  if (counting_ && !countdown_.running()) countdown_ = StartCoroutine(Countdown());
}

// Measures the time left from the clock on each pass instead of counting ticks, so a restart after
// a pause shows the right time at once.
engine::Routine JobNewsGoldenJob::Countdown() {
  while (true) {
    const double left = (UnlocksAt - DateTime::Now()).TotalSeconds();
    // Rounding down means 0.4 seconds left already reads as ready, although the slot opens only on
    // the next pass.
    if (CountdownText)
      CountdownText->text = Term(kUnlocksInTerm) + "\n" +
                            RemainingText(static_cast<int64_t>(std::floor(std::max(0.0, left))));
    if (!(UnlocksAt > DateTime::Now())) {
      RefreshJob();
      co_return;
    }
    co_await engine::WaitForSeconds(1);
  }
}

// Does nothing without a positive price. The first [0] in the translated text is replaced by that
// price; a translation without the mark is shown as it is.
void JobNewsGoldenJob::Unlock() {
  if (UnlockNowPrice <= 0) return;
  std::string text = Term(kConfirmText);
  if (const auto at = text.find("[0]"); at != std::string::npos)
    text.replace(at, 3, std::to_string(UnlockNowPrice));
  engine::Ref<JobNewsGoldenJob> self(this);
  TextPopupScript::Show(
      Term(kConfirmTitle), text, Term(kYesTerm),
      [self] {
        if (self) self->UnlockConfirmed();
      },
      Term(kNoTerm));
}

// Compares with the local ticket total first: 3 tickets against a price of 5 shows the popup for
// the missing 2 and sends no request.
void JobNewsGoldenJob::UnlockConfirmed() {
  const int64_t tickets = CurrencyManager::Tickets();
  if (tickets < UnlockNowPrice) {
    CurrencyManager::ShowInsufficientTicketsPopUp(UnlockNowPrice - tickets);
    return;
  }
  engine::Ref<JobNewsGoldenJob> self(this);
  // The unlock spends tickets: a reply without its success and code is
  // asked again with the same request id, and given up on, it is told and
  // the totals are the backend's own.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kUnlockScript, FormFields{{"p", std::to_string(UnlockNowPrice)}},
      [self](const Json& reply) {
        const Json* success = JsonReader::Find(reply, "success");
        const Json* code = JsonReader::Find(reply, "code");
        const auto number = code ? JsonReader::ToLong(*code) : std::nullopt;
        if (!success || !JsonReader::ToBool(*success) || !number) return false;
        // An unlock comes with its data object; a refusal needs none.
        const Json* data = JsonReader::Find(reply, "data");
        // Returning false marks the reply as unusable, which leads to another try.
        if (*number == 0 && (!data || !data->is_object())) return false;
        if (self) self->Unlocked(reply);
        return true;
      },
      [](const std::optional<Json>& reply, bool usable) {
        // A usable reply was already handled by Unlocked. Otherwise a reply that did arrive is
        // reported, while plain silence only refreshes the totals.
        if (usable) return;
        if (reply) WwwManager::ReportUnusableReply(kUnlockScript, "no answer to the unlock");
        CurrencyManager::Refresh(true);
      });
}

void JobNewsGoldenJob::Unlocked(const std::optional<Json>& reply) {
  const Json* success = reply ? JsonReader::Find(*reply, "success") : nullptr;
  if (!success || JsonReader::ToBool(*success) != true) return;
  const Json* codeValue = JsonReader::Find(*reply, "code");
  // A missing or unreadable code becomes -1, which matches neither case below.
  const int64_t code = codeValue ? JsonReader::ToLong(*codeValue).value_or(-1) : -1;
  if (code == 0) {
    // Must be set before RefreshJob, which treats a time no later than now as unlocked.
    UnlocksAt = DateTime::Now();
    CurrencyManager::Refresh(true);
    RefreshJob();
    return;
  }
  // Code 1 is the refusal for lack of tickets, and its amount goes to the popup as the number
  // missing.
  if (code != 1) return;
  const Json* amount = JsonReader::Find(*reply, "amount");
  if (const auto missing = amount ? JsonReader::ToLong(*amount) : std::nullopt)
    CurrencyManager::ShowInsufficientTicketsPopUp(*missing);
}

// Builds the slot switched off with both looks inside it. SetJob turns the slot on, and RefreshJob
// then picks the look.
JobNewsGoldenJob* JobNewsGoldenJob::Build(engine::GameObject* parent,
                                          JobNewsController* controller) {
  using engine::GameObject;
  GameObject* root = GameObject::Create("GoldenJob", parent->transform());
  auto* slot = root->AddComponent<JobNewsGoldenJob>();
  engine::Ref<JobNewsGoldenJob> self(slot);
  GameObject* locked = GameObject::Create("LockedContainer", root->transform());
  slot->LockedContainer = locked;
  slot->CountdownText =
      GameObject::Create("CountdownText", locked->transform())->AddComponent<engine::TextLabel>();
  GameObject* button = GameObject::Create("UnlockButton", locked->transform());
  button->AddComponent<engine::BoxCollider2D>()->size = {1.4f, 0.5f};
  button->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Unlock();
  });
  slot->UnlockNowPriceText = GameObject::Create("UnlockNowPriceText", button->transform())
                                 ->AddComponent<engine::TextLabel>();
  // No detail popup is given here, and the ad's Clicked opens none while JobDetailPopup is null.
  slot->UnlockedContainer = JobNewsJobPrefab::Build(root, controller, nullptr);
  slot->UnlockedContainer->gameObject()->set_name("GoldenAd");
  slot->UnlockedContainer->gameObject()->SetActive(false);
  root->SetActive(false);
  return slot;
}

}  // namespace game
