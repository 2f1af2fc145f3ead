/*
 * Saves a finished job's result and then plays it out on screen. Start reads the job from the
 * parameter bundle and posts it; Saved judges the reply, feeds the counters and starts Reveal,
 * whose numbered steps end in the tap-to-continue button. That tap runs the closing animation and
 * Closing, while a missing bundle or a failed save goes to Abandon. Both ways out meet in
 * CloseSelf. The members earnings, videoBoostEarnings and walletEarnings are shared between the
 * reveal and a video watched during or after it, with merged_ and boostedHere_ telling which sums
 * the salary text already holds.
 */
#include "game/jobs/PostJobController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/common/ParameterPassing.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/UserDataManager.h"
#include "game/jobs/PostJobDiploma.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/services/OrvexSingular.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/AnimatedSkewText.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CityHUD.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {
namespace {

// Lives in the world's state and not in the popup, because the flag is set before this popup
// exists; Start takes it and clears it.
struct BoostState {
  bool videoExtraBoost = false;
};

constexpr const char* kBoostIgnoredLog = "The extra salary was already counted on this screen";
constexpr double kFastForward = 5;
constexpr float kFirstWait = 0.5f;
constexpr float kParticleSpeedUp = 4;
constexpr float kCountSeconds = 0.75f;
constexpr float kMergeSeconds = 0.5f;
constexpr float kGrowSeconds = 0.75f;
constexpr float kTurns = 1080;
constexpr float kShakeDegrees = 3;
constexpr float kShakeSeconds = 0.03f;
constexpr float kPulseSeconds = 0.05f;
constexpr float kParticleStopDelay = 0.8f;
constexpr float kTapToContinueDelay = 1;
constexpr float kCoinSeconds = 1;
constexpr float kCoinStagger = 0.03f;
constexpr float kCoinTargetDepth = -9;
constexpr int kFlyingCoins = 4;
constexpr float kRefreshDelay = 1;
constexpr float kDestroyDelay = 0.6f;
const engine::Vector3 kJobNameStartScale{0.01f, 0.01f, 1};
const engine::Vector3 kEarningsLow{0, -10, -0.1f};
const engine::Vector3 kEarningsUp{0, -2.7f, -0.1f};
const engine::Vector3 kJobNameUp{0, 2.7f, -0.1f};
const engine::Vector3 kJobNameGone{0, 10, -0.1f};

// A reply number that must be there: a whole number, or its text, that fits
// in 32 bits.
std::optional<int32_t> Required(const Json& data, const char* key) {
  // A missing key, text that is no whole number and a value such as 3000000000, which is above
  // 2147483647, all give none, so a bad number is never cut down to a wrong one.
  const Json* member = JsonReader::Find(data, key);
  if (!member) return std::nullopt;
  const std::optional<int64_t> value = JsonReader::ToLong(*member);
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*value);
}

bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void Fade(engine::GameObject* o, float from, float to, float seconds) {
  if (!o) return;
  auto* fader = o->GetComponent<AlphaScript>();
  if (!fader) fader = o->AddComponent<AlphaScript>();
  fader->Animate(from, to, seconds);
}

// Scale up and back, `times` there-and-back moves.
void Pulse(engine::GameObject* o, engine::Vector3 to, float seconds, int times) {
  if (!o) return;
  // Yoyo counts each direction as one loop, hence the doubling: times 1 gives two loops, up and
  // back, and the object ends at the scale it started from.
  engine::Tweens::Scale(o->transform(), to, seconds)
      .SetEase(engine::Ease::InSine)
      .SetLoops(2 * times, engine::LoopType::Yoyo);
}

void CountTo(const engine::Ref<engine::TextLabel>& label, int64_t value, float seconds) {
  if (label) TextMeshProAnimator::Init(label->gameObject(), value, seconds);
}

// Does not clamp t, so a value outside 0 to 1 overshoots; the diploma's growth clamps its value
// first.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

PostJobController::Hooks& PostJobController::hooks() {
  static Hooks h;
  return h;
}

PostJobController* PostJobController::Instance() {
  return engine::InstanceSlot<PostJobController>().get();
}

bool& PostJobController::VideoExtraBoost() {
  return engine::World::Current().State<BoostState>().videoExtraBoost;
}

// A quarter of the salary, rounded to the nearest whole coin. With the default rounding mode a
// half goes to the even neighbour: 10 gives 2.5 and so 2, while 14 gives 3.5 and so 4.
int32_t PostJobController::VideoBoost(int32_t earnings) {
  const float quarter = static_cast<float>(earnings) * 0.25f;
  return static_cast<int32_t>(std::nearbyint(quarter));
}

void PostJobController::Awake() {
  // Taps on the popup arrive as this message, and Clicked ignores them until the reveal has begun.
  Handle(messages::kClicked, &PostJobController::Clicked);
  SetShown(Content, false);
  engine::PlayerPrefs::SetInt(kHasPlayedJobPref, 1);
  engine::InstanceSlot<PostJobController>() = this;
}

void PostJobController::OnDestroy() {
  // A popup taken down mid-reveal must not leave the game sped up.
  if (spedUp_) engine::Time::set_timeScale(1);
  engine::ReleaseInstanceSlot(this);
}

void PostJobController::Start() {
  // The card's boost belongs to this result alone, whatever way the popup
  // ends: a later job must not post it again.
  const bool boosted = std::exchange(VideoExtraBoost(), false);
  engine::PlayerPrefs::SetInt(kLastJobPlayedPref, static_cast<int>(CurrencyManager::TrekvaleDay()));
  CurrencyManager::Data().pendingPopup = false;
  // Closing stays forbidden until ShowTapToContinue or Abandon lifts it, so the popup cannot be
  // dismissed halfway through the save or the reveal.
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = true;
  if (CurrencyManager::Instance()) CurrencyManager::Refresh(false);

  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  if (!bundle || !bundle->count(kJobIdKey) || !bundle->count(kEarnedCashKey)) {
    Abandon("The result popup got no job result");
    return;
  }
  const std::optional<int64_t> id = ParseWhole<int64_t>(bundle->at(kJobIdKey));
  if (!id) {
    // Frees the slot at once, so Instance() does not hand out this popup while it waits to close.
    engine::InstanceSlot<PostJobController>() = nullptr;
    Abandon(kBadJobIdLog);
  } else {
    JobId = *id;
    // Unreadable cash is sent as 0 and the result is still saved; only an unreadable job id stops
    // the post.
    const int32_t earned = ParseWhole<int32_t>(bundle->at(kEarnedCashKey)).value_or(0);
    const auto diploma = bundle->find(kReceivedDiplomaKey);
    // A missing or unreadable diploma entry counts as 0, and the form sends 1 for exactly 1 and 0
    // for everything else.
    const int32_t received =
        diploma == bundle->end() ? 0 : ParseWhole<int32_t>(diploma->second).value_or(0);
    // The reply may come after the popup is gone, so the callbacks hold a reference they can test.
    // Without a popup the check answers true, as there is no screen left to reveal anything on.
    engine::Ref<PostJobController> self(this);
    WwwManager::DoPostJsonRetried(
        WwwManager::API_URL() + kSaveScript,
        FormFields{{"j", std::to_string(JobId)},
                   {"e", std::to_string(earned)},
                   {"vb", boosted ? "1" : "0"},
                   {"rd", std::to_string(received == 1 ? 1 : 0)}},
        [self](const Json& reply) { return !self || self->Saved(reply); },
        [self](const std::optional<Json>& reply, bool usable) {
          if (usable) return;
          // No pay is shown that the backend did not keep; the totals are its own.
          if (reply) WwwManager::ReportUnusableReply(kSaveScript, "no saved result in the reply");
          // Runs on every failure, even with the popup already destroyed; only the closing needs a
          // living popup.
          CurrencyManager::Refresh(true);
          if (self) self->Abandon(kNoSaveLog);
        });
  }
  // The form has its own copies by now, so the entries can go before the reply arrives, and a
  // later popup does not find this job again.
  ParameterPassing::ClearParameter(kJobIdKey);
  ParameterPassing::ClearParameter(kEarnedCashKey);
}

// Only a plain yes with the five numbers is a save: anything else would show
// a salary the backend never kept.
bool PostJobController::Saved(const std::optional<Json>& reply) {
  if (!reply || !reply->is_object()) return false;
  const Json* ok = JsonReader::Find(*reply, "success");
  const Json* data = JsonReader::Object(*reply, "data");
  // ToFlag yields an optional, so comparing with true turns down both a false flag and a value
  // that cannot be read as a flag.
  if (!ok || JsonReader::ToFlag(*ok) != true || !data || !data->is_object()) return false;
  // The job id only names the analytics events and is read leniently.
  for (const char* key :
       {"job_level", "earnings", "video_earnings", "wallet_earnings", "has_received_diploma"})
    if (!Required(*data, key)) {
      engine::Debug::LogWarning(std::string("The result save has no usable \"") + key + "\"");
      return false;
    }
  // Counted before the reveal starts, so the counters are right even if the popup is destroyed in
  // the middle of it.
  FeedCounters(*Required(*data, "earnings"), *Required(*data, "has_received_diploma") == 1);
  StartCoroutine(Reveal(*data));
  return true;
}

// The saved salary and diploma, as the backend kept them.
void PostJobController::FeedCounters(int32_t coins, bool success) {
  // The piggy gets the salary of a failed job too; everything below is for a success only.
  UserDataManager::IncreasePiggy(coins);
  if (!success) return;
  const int completed = engine::PlayerPrefs::GetInt(kJobsCompletedPref, 0);
  engine::PlayerPrefs::SetInt(kJobsCompletedPref, completed + 1);
  // completed is the count before this job, so 19 here means the twentieth success. Each event
  // fires on that one job and not on later ones.
  if (completed == 19) OrvexSingular::LogEvent(kLevelPassed20);
  if (completed == 29) OrvexSingular::LogEvent(kLevelPassed30);
  if (hooks().collectPassMissionScores) {
    hooks().collectPassMissionScores(UserPassMissionType::Jobs, 1);
    hooks().collectPassMissionScores(UserPassMissionType::Coins, coins);
  }
}

void PostJobController::Abandon(const std::string& why) {
  engine::Debug::LogWarning(why);
  // Ends fast-forwarding and allows closing before CloseSelf is called. With spedUp_ cleared,
  // OnDestroy has no time scale left to restore.
  shouldFastForward = false;
  spedUp_ = false;
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = false;
  engine::Time::set_timeScale(1);
  CloseSelf();
}

void PostJobController::CloseSelf() {
  // Several paths may ask for the close; the flag lets just the first one start the waiting
  // coroutine.
  if (closing_) return;
  closing_ = true;
  StartCoroutine(CloseWhenAllowed());
}

// The stack refuses to close anything for a moment after an opening.
engine::Routine PostJobController::CloseWhenAllowed() {
  auto blocked = [] {
    // Looked up afresh on each check, because the stack may go away during the wait. Without a
    // stack nothing blocks, and the popup is destroyed directly.
    PopupsManager* stack = PopupsManager::Existing();
    return stack && stack->blockClicks;
  };
  co_await engine::WaitWhile(blocked);
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject());
  else
    engine::Destroy(gameObject());
}

int32_t PostJobController::ShownTotal() const {
  // A boost taken here is inside earnings already.
  return walletEarnings + earnings + (boostedHere_ ? 0 : videoBoostEarnings);
}

// Takes the data by value, so the coroutine owns it across its waits; a reference to the reply
// could outlive the reply.
engine::Routine PostJobController::Reveal(Json data) {
  co_await Yielders::Get(kFirstWait);

  // 1.
  shouldFastForward = true;
  if (!ParticleSystems.empty() && ParticleSystems[0]) {
    engine::Ref<engine::ParticleSystem> first = ParticleSystems[0];
    first->main.simulationSpeed = kParticleSpeedUp;
    OrvexTween::Value(
        0, 1, 1, OrvexTweenEase::Linear,
        [first](float v) {
          // Falls from 4 to 1 over one second: halfway, at v 0.5, the speed is 2.5.
          if (first) first->main.simulationSpeed = kParticleSpeedUp - 3 * v;
        },
        [first] {
          if (first) first->main.simulationSpeed = 1;
        });
  }
  const int64_t id = JsonReader::Long(data, "id");
  // Saved has checked these five numbers before starting the reveal, so the dereferences always
  // find a value.
  const int32_t level = *Required(data, "job_level");
  earnings = *Required(data, "earnings");
  videoBoostEarnings = *Required(data, "video_earnings");
  walletEarnings = *Required(data, "wallet_earnings");
  success_ = *Required(data, "has_received_diploma") == 1;
  // Set after the amounts are filled in, because WatchedVideo relies on it before it computes a
  // boost from earnings.
  revealed_ = true;
  // The cast makes the whole sum 64-bit, so three large 32-bit amounts cannot overflow. A boost
  // taken later is logged separately by WatchedVideo.
  CurrencyManager::LogCoinsReceived(
      static_cast<int64_t>(walletEarnings) + earnings + videoBoostEarnings, CurrencyReasons::Job);
  AudioHandler* audio = AudioHandler::Instance();
  if (success_) {
    ParameterPassing::PutResult(kRefreshAchievements, "1");
    Kelm::TrackParametricEvent(kSuccessEvent, kJobIdKey, id);
    if (audio) audio->PlayJobSuccessSound(1, 1.2f);
  } else {
    Kelm::TrackParametricEvent(kFailEvent, kJobIdKey, id);
    if (audio) audio->PlayJobFailedSound(1, 1.2f);
  }
  // Shown first, so the wallet picture loads on an active object.
  SetShown(Content, true);
  // A result either shows its video salary or, having none, may offer the button to earn one;
  // never both at this point.
  SetShown(VideoBoostEarnings, videoBoostEarnings > 0);
  if (videoBoostEarnings < 1 && QzSupersonicManager::Instance() &&
      QzSupersonicManager::IsExtraSalaryRewardedVideoAvailable())
    SetShown(VideoBoostButton, true);
  const Json* wallet = JsonReader::Find(data, "wallet");
  if (wallet && !wallet->is_null()) {
    SetShown(WalletContainer, true);
    const std::string url = JsonReader::String(*wallet, "image_url");
    if (WalletImage && !url.empty()) {
      // Must be set before the load starts: if the callback ran within the call, setting it
      // afterwards would leave step 2 waiting forever.
      imagePending_ = true;
      engine::Ref<PostJobController> self(this);
      WalletImage->LoadImage(url, [self] {
        if (self) self->imagePending_ = false;
      });
    }
  } else {
    SetShown(WalletContainer, false);
  }
  if (JobName) {
    JobName->gameObject()->SetActive(false);
    JobName->text = JsonReader::String(data, "job_name");
  }

  // 2.
  auto pending = [this] { return imagePending_; };
  co_await engine::WaitWhile(pending);
  co_await Yielders::Get(1);

  // 3.
  SetShown(Toplist, true);
  // Levels 3 and 2 have their own diploma, and any other level falls back to the first one. The
  // earned mark below must follow the same choice.
  engine::GameObject* diploma = level == 3   ? Diploma3.get()
                                : level == 2 ? Diploma2.get()
                                             : Diploma1.get();
  chosenEarned_ = level == 3 ? Diploma3Earned : level == 2 ? Diploma2Earned : Diploma1Earned;
  SelectedDiplomaInactive = diploma;
  // A reference and not the raw pointer, since the tweens and the later steps use the diploma
  // after waits in which it may be destroyed.
  engine::Ref<engine::GameObject> chosen(diploma);
  if (diploma) {
    // Scaled to nothing before it is activated, so it does not flash at full size ahead of step 4.
    diploma->transform()->set_localScale({0, 0, 0});
    diploma->SetActive(true);
  }
  engine::Ref<engine::GameObject> nameBox = JobNameContainer;
  engine::Ref<engine::GameObject> earningsBox = EarningsContainer;
  if (nameBox) nameBox->transform()->set_localScale(kJobNameStartScale);
  if (earningsBox) earningsBox->transform()->set_localPosition(kEarningsLow);
  co_await Yielders::Get(0.5f);

  // 4.
  engine::PlayerPrefs::SetInt(kReceivedDiplomaPrefix + std::to_string(JobId), 1);
  if (chosen)
    if (auto* stamp = chosen->GetComponent<PostJobDiploma>()) stamp->StampDiploma(success_);
  if (!success_) StartCoroutine(StopParticlesLater());
  if (JobName) JobName->gameObject()->SetActive(true);
  if (JobNameSkew) JobNameSkew->set_enabled(true);
  // Diploma and name box grow together, the diploma from zero and the box from its tiny start
  // scale. The clamp keeps both from passing full size.
  OrvexTween::Value(0, 1, kGrowSeconds, OrvexTweenEase::EaseOut, [chosen, nameBox](float v) {
    const float c = std::clamp(v, 0.0f, 1.0f);
    if (chosen) chosen->transform()->set_localScale({c, c, c});
    if (nameBox) nameBox->transform()->set_localScale(Lerp(kJobNameStartScale, {1, 1, 1}, c));
  });
  if (chosen)
    diplomaTweens_.push_back(engine::Tweens::Value(0, kTurns, kGrowSeconds, [chosen](float z) {
                               if (chosen) chosen->transform()->set_localEulerAngles({0, 0, z});
                             }).SetEase(engine::Ease::InSine));
  co_await Yielders::Get(kGrowSeconds);

  // 5.
  if (chosen) {
    // Both shakes loop without end (-1) until step 6 kills them.
    engine::Tweens::RotateLocal(chosen->transform(), {0, 0, kShakeDegrees}, kShakeSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::Scale(chosen->transform(), {1.02f, 1.02f, 1}, kShakeSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  co_await Yielders::Get(1);

  // 6.
  for (engine::Tweener& t : diplomaTweens_) t.Kill();
  diplomaTweens_.clear();
  if (chosen) {
    engine::Tweens::Kill(chosen.get());
    chosen->transform()->set_localScale({1, 1, 1});
    chosen->transform()->set_localEulerAngles({0, 0, 0});
  }
  // Captures the reference by value, because the tween goes on after this step has moved on. The
  // two branches below call it at different moments.
  auto raiseEarnings = [earningsBox] {
    OrvexTween::Value(0, 1, kGrowSeconds, OrvexTweenEase::EaseOut, [earningsBox](float v) {
      if (earningsBox)
        earningsBox->transform()->set_localPosition(Lerp(kEarningsLow, kEarningsUp, v));
    });
  };
  if (success_) {
    SetShown(DiplomaHalo, true);
    co_await Yielders::Get(0.1f);
    // 7.
    if (chosen) Pulse(chosen.get(), {1.1f, 1.1f, 1}, 0.2f, 1);
    // The pulse takes 0.2 seconds each way, so this wait ends at its peak and the earned mark
    // appears on the enlarged diploma.
    co_await Yielders::Get(0.2f);
    // 8.
    SetShown(chosenEarned_, true);
    raiseEarnings();
    co_await Yielders::Get(2);
  } else {
    raiseEarnings();
    co_await Yielders::Get(2);
  }

  // 9.
  CountTo(JobEarnings, earnings, kCountSeconds);
  // Six pulses are twelve moves of 0.05 seconds, 0.6 in all, so they end within the 0.75 seconds
  // of counting.
  if (JobEarnings) Pulse(JobEarnings->gameObject(), {1.15f, 1.15f, 1}, kPulseSeconds, 6);
  co_await Yielders::Get(kCountSeconds);

  // 10.
  if (Shown(WalletContainer)) {
    CountTo(WalletAmount, walletEarnings, kCountSeconds);
    if (WalletAmount) Pulse(WalletAmount->gameObject(), {1.15f, 1.15f, 1}, kPulseSeconds, 6);
    co_await Yielders::Get(kCountSeconds);
  }

  // 11.
  const bool walletShown = Shown(WalletContainer);
  // False as well when only the outer line is hidden, as it is after a boost taken on this screen,
  // since Shown looks at the whole hierarchy.
  const bool videoShown = Shown(VideoBoostContainer);
  if (videoShown) {
    CountTo(VideoBoostAmount, videoBoostEarnings, kCountSeconds);
    if (VideoBoostAmount)
      Pulse(VideoBoostAmount->gameObject(), {1.15f, 1.15f, 1}, kPulseSeconds, 6);
  }
  if (walletShown || videoShown) {
    co_await Yielders::Get(1);

    // 12.
    const float targetX = JobEarnings ? JobEarnings->transform()->position().x : 0;
    auto merge = [targetX](engine::GameObject* box, engine::TextLabel* amount) {
      Fade(box, 1, 0, kMergeSeconds);
      if (!amount) return;
      engine::Transform* t = amount->transform();
      engine::Tweens::MoveX(t, targetX, kMergeSeconds);
      // Half a unit up and back in two moves of 0.25 seconds, which together match the 0.5 seconds
      // of the sideways move and form an arc.
      engine::Tweens::MoveY(t, t->position().y + 0.5f, 0.25f)
          .SetEase(engine::Ease::InOutSine)
          .SetLoops(2, engine::LoopType::Yoyo);
    };
    if (Shown(WalletContainer)) merge(WalletContainer.get(), WalletAmount.get());
    // Tested again because a video watched during the last wait hides the line; its boost is then
    // inside earnings and must not fly in.
    if (Shown(VideoBoostEarnings)) merge(VideoBoostContainer.get(), VideoBoostAmount.get());
    co_await Yielders::Get(0.25f);

    // 13.
    merged_ = true;
    CountTo(JobEarnings, ShownTotal(), kMergeSeconds);
    if (JobEarnings) Pulse(JobEarnings->gameObject(), {1.15f, 1.15f, 1}, kPulseSeconds, 5);
    co_await Yielders::Get(0.25f);

    // 14.
    SetShown(WalletContainer, false);
    if (videoBoostEarnings > 0) SetShown(VideoBoostContainer, false);
  }

  // F.
  shouldFastForward = false;
  spedUp_ = false;
  engine::Time::set_timeScale(1);
  StartCoroutine(ShowTapToContinue());
}

engine::Routine PostJobController::ShowTapToContinue() {
  co_await Yielders::Get(kTapToContinueDelay);
  // Closing is allowed at the same moment as the button appears, so the popup offers no way out
  // before that.
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = false;
  SetShown(TapToContinue, true);
}

engine::Routine PostJobController::StopParticlesLater() {
  co_await Yielders::Get(kParticleStopDelay);
  for (auto& p : ParticleSystems)
    if (p) p->Stop();
}

void PostJobController::Clicked() {
  // Clearing the flag makes just the first tap of a reveal count. The time scale is global, so
  // whatever ends the popup early has to restore it; spedUp_ tells OnDestroy to do so.
  if (!shouldFastForward) return;
  shouldFastForward = false;
  spedUp_ = true;
  engine::Time::set_timeScale(kFastForward);
}

void PostJobController::WatchVideo() {
  // The popup is on its way out: a reward would land on nothing.
  if (ended) return;
  // Asked again at the tap, because the video that was there when the button was shown may be
  // gone; then the button goes too.
  if (QzSupersonicManager::IsExtraSalaryRewardedVideoAvailable())
    QzSupersonicManager::ShowExtraSalaryRewardedVideo();
  else
    SetShown(VideoBoostButton, false);
}

void PostJobController::WatchedVideo() {
  // The backend keeps one video credit per save, so a second boost, or one
  // on a result that has its video salary already, would be refused.
  if (!revealed_ || boostedHere_ || videoBoostEarnings > 0) {
    engine::Debug::LogWarning(kBoostIgnoredLog);
    return;
  }
  // Example: earnings 200 give a boost of 50, and earnings becomes 250. The boost must be computed
  // before the addition, or it would grow with itself.
  const int32_t boost = VideoBoost(earnings);
  videoBoostEarnings = boost;
  earnings += boost;
  boostedHere_ = true;
  SetShown(VideoBoostButton, false);
  // The boost is counted into the main salary text, so its own line would show it a second time.
  SetShown(VideoBoostEarnings, false);
  // The salary text shows the wallet too once the reveal has merged it in.
  if (!ended) CountTo(JobEarnings, merged_ ? ShownTotal() : earnings, kCountSeconds);
  // The reveal logged its amounts before this boost existed, so only the boost is logged and added
  // here.
  CurrencyManager::LogCoinsReceived(boost, CurrencyReasons::VideoReward);
  CurrencyManager::AddCoins(boost, false);
  if (hooks().collectPassMissionScores)
    hooks().collectPassMissionScores(UserPassMissionType::Coins, boost);
}

void PostJobController::TappedToContinue() {
  if (ended) return;
  // Set before the animations, so a second tap cannot send off more coins and WatchVideo starts no
  // video from here on.
  ended = true;

  engine::Ref<engine::GameObject> diploma = SelectedDiplomaInactive;
  if (diploma) {
    const engine::Vector3 s = diploma->transform()->localScale();
    engine::Tweens::Scale(diploma->transform(), {s.x * 0.95f, s.y * 0.95f, s.z}, 0.02f)
        .SetLoops(2, engine::LoopType::Yoyo);
    Fade(diploma.get(), 1, 0, 1);
  }
  SetShown(TapToContinue, false);
  SetShown(VideoBoostButton, false);
  for (auto& p : ParticleSystems)
    if (p) {
      p->Stop();
      p->main.simulationSpeed = 6;
    }
  Fade(EarningsContainer.get(), 1, 0, 0.5f);
  CountTo(JobEarnings, 0, kCountSeconds);

  engine::Ref<engine::TextLabel> name = JobName;
  engine::Ref<AnimatedSkewText> skew = JobNameSkew;
  engine::Ref<engine::GameObject> toplist = Toplist;
  // The starting place is read once, before the tween, and each update offsets from it; reading it
  // inside the tween would add up the offsets.
  const engine::Vector3 toplistFrom =
      toplist ? toplist->transform()->localPosition() : engine::Vector3{0, 0, 0};
  OrvexTween::Value(0, 1, 1, OrvexTweenEase::EaseOut, [name, skew, toplist, toplistFrom](float v) {
    if (name) name->transform()->set_localPosition(Lerp(kJobNameUp, kJobNameGone, v));
    if (skew) skew->ShearAmount = 0.5f + 3 * v;
    if (toplist)
      toplist->transform()->set_localPosition(toplistFrom + engine::Vector3{0, -5 * v, 0});
  });

  // The coins fly to the HUD's coin icon when there is one, else to the top right corner of the
  // orthographic view, else to the origin. The salary sound plays only in the first case.
  engine::Vector3 target{0, 0, 0};
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    if (engine::Camera* camera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera))
      target = camera->ViewportToWorldPoint({1, 1, kCoinTargetDepth});
  CityHUD* hud = CityHUD::Instance();
  if (hud && hud->Coins && hud->Coins->Icon) {
    target = hud->Coins->Icon->transform()->position();
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayJobSalarySound(1, 0);
  }
  if (SingleCoin) {
    engine::Transform* from = SingleCoin->transform();
    auto* look = SingleCoin->GetComponent<engine::SpriteRenderer>();
    for (int i = 0; i < kFlyingCoins; ++i) {
      engine::GameObject* coin =
          engine::GameObject::Create(SingleCoin->name() + "(Clone)", from->parent());
      coin->transform()->set_localPosition(from->localPosition());
      coin->transform()->set_localScale(from->localScale());
      auto* sprite = coin->AddComponent<engine::SpriteRenderer>();
      if (look) {
        sprite->sprite = look->sprite;
        sprite->sortingOrder = look->sortingOrder;
        sprite->set_color(look->color());
      }
      sprite->set_alpha(0);
      engine::Tweens::Alpha(sprite, 1, 0.5f);
      // The delays are 0, 0.03, 0.06 and 0.09 seconds, so the last coin lands after 1.09 seconds.
      const float delay = static_cast<float>(i) * kCoinStagger;
      engine::Tweens::MoveX(coin->transform(), target.x, kCoinSeconds)
          .SetEase(engine::Ease::InSine)
          .SetDelay(delay);
      engine::Ref<engine::GameObject> ref(coin);
      // Same length, ease and delay as the sideways move, which gives a straight path; this one
      // alone destroys the coin on arrival.
      engine::Tweens::MoveY(coin->transform(), target.y, kCoinSeconds)
          .SetEase(engine::Ease::InSine)
          .SetDelay(delay)
          .OnComplete([ref] {
            if (ref) engine::Destroy(ref.get());
          });
    }
  }

  engine::Time::set_timeScale(1);
  StartCoroutine(Closing());
}

engine::Routine PostJobController::Closing() {
  co_await Yielders::Get(kRefreshDelay);
  if (CurrencyManager::Instance()) CurrencyManager::Refresh(true);
  co_await Yielders::Get(kDestroyDelay);
  CloseSelf();
}

}  // namespace game
