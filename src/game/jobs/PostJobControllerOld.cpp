/*
 * Runs a result popup from save to close. Start passes the bundle's job id to Save, whose reply
 * check, Saved, starts the Reveal coroutine; with no id or no usable reply, control goes to
 * Abandon, which closes the popup. Reveal fills the widgets from the reply, steps through bar,
 * award, counting and toplist, and ends in Finish, which restores normal speed and makes the popup
 * closable. totalEarnings is shared state: Reveal sets it, WatchedAd raises it, and both put it in
 * the result bundle. The header bar and award are driven through hooks, so each use first checks
 * that the object and its hook exist.
 */
#include "game/jobs/PostJobControllerOld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/ProgressBar.h"
#include "game/common/ParameterPassing.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UpgradeWalletScript.h"
#include "game/jobs/JobToplistConnected.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/PostJobCollectButton.h"
#include "game/jobs/PostJobValues.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {
namespace {

// Held in the current World's state and not in the popup, so the flag can be set before any popup
// exists.
struct OldPopupState {
  bool hideX2 = false;
};

constexpr float kNoticeSeconds = 0.5f;
constexpr float kTotalCountSeconds = 0.5f;
constexpr float kScoreSeconds = 0.4f;
constexpr float kScoreWait = 0.8f;
constexpr float kFullBar = 1.06f;
// Indexed by the diploma level minus one, so the order matters.
constexpr const char* kDiplomaItems[] = {"90", "91", "92"};

// Every key up to "have_wallet" must be there and read as its type.
constexpr const char* kRequiredWholeKeys[] = {
    "job_id",         "job_level",           "max_salary",    "earnings",
    "total_earnings", "wallet_earnings",     "wallet_factor", "has_received_diploma",
    "next_wallet_id", "have_maximum_wallet", "have_wallet"};
constexpr const char* kRequiredDecimalKey = "min_success_salary_float";

// A missing key and a value that does not convert both give nullopt, so callers cannot tell the
// two apart.
std::optional<int64_t> Whole(const Json& data, const char* key) {
  const Json* v = JsonReader::Find(data, key);
  return v ? JsonReader::ToLong(*v) : std::nullopt;
}

// Reads a whole number and pins it to the 32-bit range instead of letting it wrap: 3000000000
// becomes 2147483647. A missing or unreadable value becomes 0, which matters only for keys that
// Saved does not check.
int32_t Int32(const Json& data, const char* key) {
  const int64_t v = Whole(data, key).value_or(0);
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Sets the close flag on the button's animator and leaves the object active. A button without an
// animator stays as it is.
void CloseButton(const engine::Ref<engine::GameObject>& button) {
  if (!button) return;
  if (auto* animator = button->GetComponent<engine::Animator>())
    animator->SetBool(PostJobControllerOld::kCloseFlag, true);
}

}  // namespace

PostJobControllerOld* PostJobControllerOld::Instance() {
  return engine::InstanceSlot<PostJobControllerOld>().get();
}

PostJobControllerOld::Hooks& PostJobControllerOld::hooks() {
  static Hooks h;
  return h;
}

bool& PostJobControllerOld::HideX2() {
  return engine::World::Current().State<OldPopupState>().hideX2;
}

// Rounds with nearbyint, so in the default rounding mode a total of 10 gives 2.5 and then 2, while
// 14 gives 3.5 and then 4.
int32_t PostJobControllerOld::VideoBonus(int32_t total) {
  return static_cast<int32_t>(std::nearbyint(static_cast<float>(total) * 0.25f));
}

void PostJobControllerOld::Awake() {
  Handle(Popup::kRefreshPopup, &PostJobControllerOld::RefreshPopup);
  // The exchange reads the flag and clears it in one step, so one booster hides the x2 for one
  // popup only.
  if (std::exchange(HideX2(), false)) {
    SetShown(X2Object, false);
    if (HeaderBarObject && hooks().releaseX2) hooks().releaseX2(HeaderBarObject.get());
  }
  // The content stays hidden until step 1 of Reveal, so a popup that is abandoned before then
  // never shows empty fields.
  SetShown(PopUpContentObject, false);
  engine::PlayerPrefs::SetInt(kHasPlayedJobPref, 1);
  engine::InstanceSlot<PostJobControllerOld>() = this;
}

void PostJobControllerOld::OnDestroy() {
  // Whatever way the popup ends, the game goes on at normal speed.
  engine::Time::set_timeScale(1);
  engine::ReleaseInstanceSlot(this);
}

void PostJobControllerOld::Start() {
  // Closing stays blocked while the save and the reveal run. Finish and Abandon are the two places
  // that lift the block, so every path must end in one of them.
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = true;
  if (ProgressBar_) {
    // A bar that is not drawn as a sliced sprite starts collapsed to zero width and height; a
    // sliced one keeps its scale.
    auto* sprite = ProgressBar_->GetComponent<engine::SpriteRenderer>();
    if (!sprite || sprite->drawMode != engine::SpriteRenderer::DrawMode::Sliced)
      ProgressBar_->transform()->set_localScale({0, 0, 1});
  }
  if (CurrencyManager::Instance()) CurrencyManager::Refresh(false);
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  if (bundle && bundle->count(kUserJobIdKey))
    Save();
  else
    Abandon(kNoJobLog);
}

// Expects the bundle to hold the user job id, which Start has checked; at() would throw without
// it. An id that is present but not a whole number ends in Abandon, and missing or unreadable cash
// is sent as 0.
void PostJobControllerOld::Save() {
  const Bundle bundle = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  const std::optional<int64_t> userJob = ParseWhole<int64_t>(bundle.at(kUserJobIdKey));
  if (!userJob) {
    engine::InstanceSlot<PostJobControllerOld>() = nullptr;
    Abandon(kNoJobLog);
  } else {
    const auto earned = bundle.find(kEarnedCashKey);
    const int32_t cash =
        earned == bundle.end() ? 0 : ParseWhole<int32_t>(earned->second).value_or(0);
    // The callbacks can run after the popup has gone, so both test this reference first. With no
    // popup left, the first one accepts any reply, which ends the asking.
    engine::Ref<PostJobControllerOld> self(this);
    // The save pays: a reply it cannot use is asked again with the same
    // request id, and given up on, the totals are the backend's own.
    WwwManager::DoPostJsonRetried(
        WwwManager::API_URL() + kSaveScript,
        FormFields{{"j", std::to_string(*userJob)}, {"e", std::to_string(cash)}},
        [self](const Json& reply) { return !self || self->Saved(reply); },
        [self](const std::optional<Json>& reply, bool usable) {
          // Nothing is left to do for a usable reply, because Saved has already started the
          // reveal.
          if (usable) return;
          if (reply) WwwManager::ReportUnusableReply(kSaveScript, "no saved result in the reply");
          CurrencyManager::Refresh(true);
          if (self) self->Abandon(kNoSaveLog);
        });
  }
  ParameterPassing::ClearParameter(kJobIdKey);
  ParameterPassing::ClearParameter(kEarnedCashKey);
}

// Only a plain yes with every number the reveal needs is a save.
bool PostJobControllerOld::Saved(const Json& reply) {
  if (!reply.is_object()) return false;
  const Json* ok = JsonReader::Find(reply, "success");
  const Json* data = JsonReader::Object(reply, "data");
  // ToFlag gives an optional, and an empty one also compares unequal to true, so an unreadable
  // flag is refused just like a plain no.
  if (!ok || JsonReader::ToFlag(*ok) != true || !data || !data->is_object()) return false;
  // Checking every key here is what lets Reveal read them without further tests; a key that Reveal
  // comes to rely on belongs in this list too.
  for (const char* key : kRequiredWholeKeys)
    if (!Whole(*data, key)) {
      engine::Debug::LogWarning(std::string(kNoSaveLog) + ": no usable \"" + key + "\"");
      return false;
    }
  const Json* required = JsonReader::Find(*data, kRequiredDecimalKey);
  if (!required || !JsonReader::ToDouble(*required)) {
    engine::Debug::LogWarning(std::string(kNoSaveLog) + ": no usable \"" + kRequiredDecimalKey +
                              "\"");
    return false;
  }
  // Reveal takes its Json by value, so the coroutine keeps its own copy after the reply is gone.
  StartCoroutine(Reveal(*data));
  return true;
}

void PostJobControllerOld::Abandon(const std::string& why) {
  engine::Debug::LogWarning(why);
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = false;
  engine::Time::set_timeScale(1);
  // Logging, unblocking and the speed reset may repeat, but the closing coroutine must start only
  // once.
  if (closing_) return;
  closing_ = true;
  StartCoroutine(CloseWhenAllowed());
}

// The stack refuses to close anything for a moment after an opening.
engine::Routine PostJobControllerOld::CloseWhenAllowed() {
  auto blocked = [] {
    PopupsManager* stack = PopupsManager::Existing();
    return stack && stack->blockClicks;
  };
  co_await engine::WaitWhile(blocked);
  // The stack is looked up again because it may have gone during the wait; without one the popup
  // destroys itself.
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject());
  else
    engine::Destroy(gameObject());
}

engine::Routine PostJobControllerOld::Reveal(Json data) {
  // Sped up only once there is a reveal to speed up.
  if (engine::PlayerPrefs::GetInt(kFastForwardPref, 0) == 1)
    engine::Time::set_timeScale(kFastForwardSpeed);

  // 0.
  const int64_t jobId = Whole(data, "job_id").value_or(0);
  const int32_t level = Int32(data, "job_level");
  const int32_t maxSalary = Int32(data, "max_salary");
  const int32_t earnings = Int32(data, "earnings");
  const int32_t walletEarnings = Int32(data, "wallet_earnings");
  const int32_t factor = Int32(data, "wallet_factor");
  const bool success = Int32(data, "has_received_diploma") == 1;
  // The dereference relies on Saved having found this key.
  const double minSuccess =
      JsonReader::ToDouble(*JsonReader::Find(data, kRequiredDecimalKey)).value_or(0);
  totalEarnings = Int32(data, "total_earnings");
  if (const Json* next = JsonReader::Find(data, "next_wallet_image_url"))
    nextWalletImageUrl = JsonReader::ToString(*next);
  else
    nextWalletImageUrl.reset();
  if (UpgradeWalletButton)
    UpgradeWalletButton->NextWalletId = Whole(data, "next_wallet_id").value_or(0);
  ParameterPassing::PutResult(kOnlyShowCash, std::to_string(totalEarnings));
  if (JobNameText) JobNameText->text = JsonReader::String(data, "job_name");
  if (SalaryWalletPercentObject)
    SalaryWalletPercentObject->text = "+" + std::to_string(factor) + "%";
  if (JobToplistControllerObject) {
    JobToplistControllerObject->LoadFromCache = true;
    JobToplistControllerObject->JobId = jobId;
    JobToplistControllerObject->SetJobLevel(level);
  }
  if (PostJobValuesObject) {
    PostJobValuesObject->SalaryValue = earnings;
    PostJobValuesObject->SalaryWalletValue = walletEarnings;
    PostJobValuesObject->SalaryWalletPercent = factor;
    PostJobValuesObject->TotalValue = totalEarnings;
  }
  if (success) {
    ParameterPassing::PutResult(kRefreshAchievements, "1");
    Kelm::TrackParametricEvent(kSuccessEvent, kJobIdKey, jobId);
  } else {
    Kelm::TrackParametricEvent(kFailEvent, kJobIdKey, jobId);
  }
  if (const Json* tickets = JsonReader::Find(data, "tickets_granted"))
    if (const auto granted = JsonReader::ToLong(*tickets); granted && *granted > 0)
      ParameterPassing::PutResult(kOnlyShowTickets, std::to_string(*granted));
  // A job without a maximum has no share to show.
  int resultPercent = 0;
  float required = 0;
  // With a maximum of 600, earnings of 450 give 75 percent, and a required salary of 300 gives a
  // share of 0.5. The percentage is cut, not rounded, so 599 of 600 stays at 99, and anything
  // above the maximum is capped at 100. Without a maximum both values stay 0.
  if (maxSalary > 0) {
    const float share = static_cast<float>(earnings) / static_cast<float>(maxSalary) * 100.0f;
    resultPercent = std::min(static_cast<int>(std::trunc(share)), 100);
    required = static_cast<float>(minSuccess) / static_cast<float>(maxSalary);
  }
  if (HeaderBarObject && hooks().showResult)
    hooks().showResult(HeaderBarObject.get(), level, success, required,
                       JsonReader::String(data, "scene_name") == kQuizScene);
  co_await Yielders::Get(kNoticeSeconds);

  // 1.
  SetShown(PopUpContentObject, true);
  if (UpgradeWalletButton)
    UpgradeWalletButton->SetUpWalletButton(Int32(data, "have_wallet") == 1,
                                           Int32(data, "have_maximum_wallet") == 1,
                                           JsonReader::String(data, "wallet_image_url"));
  co_await Yielders::Get(1);

  // 2.
  if (JobToplistControllerObject) JobToplistControllerObject->AllowLoad = true;
  // Nothing to fill: the bar, award, counting and toplist steps are skipped and the popup goes
  // straight to its end state. Earnings of 5 out of 600 also land here, since 0.83 is cut to 0.
  if (resultPercent <= 0) {
    Finish();
    co_return;
  }
  SetShown(FastForwardButton, true);
  if (ProgressBar_) {
    ProgressBar_->isPostJob = true;
    // A full salary overshoots a little, so that the bar reads as full.
    const bool full = resultPercent == 100;
    ProgressBar_->filledScale = full ? kFullBar : 1;
    ProgressBar_->SetCapacity(full ? 1 : static_cast<float>(resultPercent) / 100.0f, true, false);
  }
  const std::string diplomaKey = kReceivedDiplomaPrefix + std::to_string(jobId);
  // The award's calls, for the bar the quiz built; none without it.
  auto showAward = [this](bool won, float delay) {
    if (DiplomaAwardObject && hooks().showAward)
      hooks().showAward(DiplomaAwardObject.get(), won, delay);
  };
  // Must be read before the success branch writes the same key, or no diploma would ever count as
  // the first.
  const bool firstDiploma = engine::PlayerPrefs::GetInt(diplomaKey, 0) != 1;
  if (DiplomaAwardObject && hooks().setAwardStamp)
    hooks().setAwardStamp(DiplomaAwardObject.get(), firstDiploma);
  if (!success) {
    co_await Yielders::Get(1);
    showAward(false, 0);
    co_await Yielders::Get(1);
  } else {
    engine::PlayerPrefs::SetInt(diplomaKey, 1);
    const float barSeconds = ProgressBar_ ? ProgressBar_->animationTime : 0;
    const bool stamps = DiplomaAwardObject && hooks().setAwardStamp && firstDiploma;
    // The delay is the required share of the bar's running time: a share of 0.5 and a bar of 2
    // seconds give 1 second.
    showAward(true, required * barSeconds);
    // The level is clamped before indexing: 2 picks the second item, 0 the first and 5 the third.
    if (stamps && engine::PlayerPrefs::GetInt(kMenuBackpackPref, 0) == 1)
      ParameterPassing::PutResult(kOnlyShowItem, kDiplomaItems[std::clamp(level, 1, 3) - 1]);
    co_await Yielders::Get(1);
  }

  // 3.
  engine::Ref<engine::GameObject> awardRef = DiplomaAwardObject;
  // Counts as done at once when there is no award or no hook to ask, so the reveal cannot hang on
  // a missing bar.
  auto awardDone = [awardRef] {
    return !awardRef || !hooks().awardDone || hooks().awardDone(awardRef.get());
  };
  co_await engine::WaitUntil(awardDone);
  if (PostJobValuesObject) co_await PostJobValuesObject->CountUpValues();

  // 4.
  if (JobToplistControllerObject && JobToplistControllerObject->Connected) {
    JobToplistConnected* panel = JobToplistControllerObject->Connected.get();
    const std::optional<JobToplistFriend> me = panel->Myself();
    // The row is only ever raised: a stored score equal to or above the new total is left alone,
    // and so is a hidden panel.
    if (panel->gameObject()->activeInHierarchy() && me && me->Earned < totalEarnings) {
      panel->UpdateMyScore(totalEarnings, success, kScoreSeconds);
      co_await Yielders::Get(kScoreWait);
    }
  }

  // 5.
  Finish();
}

// Reached both from the short path for a zero result and from the full reveal, so it relies on
// nothing that the later steps set up.
void PostJobControllerOld::Finish() {
  if (FastForwardButton) engine::Destroy(FastForwardButton.get());
  engine::Time::set_timeScale(1);
  if (FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kPostJobVideoEnabled) &&
      QzSupersonicManager::IsExtraSalaryRewardedVideoAvailable())
    SetShown(ExtraSalaryButton, true);
  if (AcceptSalaryButton) AcceptSalaryButton->ActivateButton();
  if (engine::PlayerPrefs::GetInt(kMenuEnergyPref, 0) == 0) SetShown(Highlight, true);
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = false;
}

void PostJobControllerOld::WatchAd() {
  // One video per popup: a second tap, or no video to show, just closes the button.
  if (adWatched || !QzSupersonicManager::Instance() ||
      !QzSupersonicManager::IsExtraSalaryRewardedVideoAvailable()) {
    CloseButton(ExtraSalaryButton);
    return;
  }
  adWatched = true;
  QzSupersonicManager::ShowExtraSalaryRewardedVideo();
}

// A total of 1000 gives a bonus of 250 and a new total of 1250. The result bundle and the display
// get the new total, while the currency manager is handed only the 250.
void PostJobControllerOld::WatchedAd() {
  const int32_t bonus = VideoBonus(totalEarnings);
  totalEarnings += bonus;
  ParameterPassing::PutResult(kOnlyShowCash, std::to_string(totalEarnings));
  CurrencyManager::AddCoins(bonus, false);
  CloseButton(ExtraSalaryButton);
  if (PostJobValuesObject) {
    PostJobValuesObject->TotalValue = totalEarnings;
    if (PostJobValuesObject->TotalValueObject)
      TextMeshProAnimator::Init(PostJobValuesObject->TotalValueObject->gameObject(), totalEarnings,
                                kTotalCountSeconds);
  }
}

void PostJobControllerOld::RefreshPopup() {
  // Set only by Reveal, and only if the reply names a next wallet image, so a refresh before that
  // does nothing.
  if (!nextWalletImageUrl) return;
  const std::optional<Bundle> results = ParameterPassing::GetResultBundle();
  if (!results) return;
  const auto bought = results->find(kItemBought);
  if (bought != results->end() && bought->second == "1" && UpgradeWalletButton)
    UpgradeWalletButton->WalletUpgraded(*nextWalletImageUrl);
}

}  // namespace game
