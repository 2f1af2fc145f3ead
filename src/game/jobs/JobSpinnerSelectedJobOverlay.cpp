/*
 * Builds and runs the job card shown by the wheel, with Controller set, or by the newspaper, with
 * Newspaper set. SetCategory fetches a job, and SetJob fills the card through Render or, without a
 * job, closes it through BackToWheel. Play posts the start; Answered decides whether a reply is
 * usable or must be asked again, StartReplied sorts its codes, and StartJob passes the job on and
 * opens the scene or the quiz. Render and BackToWheel share the handles hide_ and toplist_, so a
 * reopened card cancels a pending hide and a closed one a pending toplist.
 */
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "game/common/AlphaScript.h"
#include "game/common/BoosterTypes.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobCategoryModel.h"
#include "game/jobs/JobDiplomaView.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/SelectedJobToplist.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/ButtonShine.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

std::string Day() { return std::to_string(CurrencyManager::TrekvaleDay()); }

// Only the first mark is replaced, and a translation without one comes back unchanged.
std::string WithDay(std::string text, int64_t day) {
  const std::string mark = JobSpinnerSelectedJobOverlay::kDayMark;
  if (size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), std::to_string(day));
  return text;
}

void SetActive(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void Enable(engine::Collider2D* c, bool on) {
  if (c) c->set_enabled(on);
}

void SetSprite(engine::SpriteRenderer* r, const std::shared_ptr<engine::Sprite>& s) {
  if (r) r->sprite = s;
}

std::shared_ptr<engine::Sprite> NamedSprite(const char* name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

// One bool drives the animator in both directions: true leads from Open to Closed, false back
// again. Render and BackToWheel therefore just set kCloseParameter.
std::shared_ptr<const engine::AnimatorController> ContentController() {
  static const char* kOpen = "Open";
  static const char* kClosed = "Closed";
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "SelectedJobContent";
  c->AddState(kOpen);
  c->AddState(kClosed);
  c->AddParameter(JobSpinnerSelectedJobOverlay::kCloseParameter,
                  engine::AnimatorParameterType::Bool);
  c->AddTransition(kOpen, kClosed)
      .When(engine::AnimatorCondition::Mode::If, JobSpinnerSelectedJobOverlay::kCloseParameter);
  c->AddTransition(kClosed, kOpen)
      .When(engine::AnimatorCondition::Mode::IfNot, JobSpinnerSelectedJobOverlay::kCloseParameter);
  return c;
}

using scene::Child;

// A tappable object that runs the card operation while the card exists.
GameObject* Button(const char* name, GameObject* parent, Vector3 at,
                   JobSpinnerSelectedJobOverlay* card,
                   void (JobSpinnerSelectedJobOverlay::*action)(),
                   engine::Vector2 size = {1, 0.6f}) {
  GameObject* go = Child(name, parent, at);
  // Drawn, so that its tap ranks with the popup it is in.
  go->AddComponent<engine::SpriteRenderer>();
  go->AddComponent<engine::BoxCollider2D>()->size = size;
  Ref<JobSpinnerSelectedJobOverlay> self(card);
  go->AddComponent<OnClickEvent>()->Receiver.push_back([self, action] {
    if (self) (self.get()->*action)();
  });
  return go;
}

// The button and its unlock notice share one place, so one of them has to be hidden; ShowBooster
// sees to that.
JobSpinnerSelectedJobOverlay::BoosterOffer Offer(const char* buttonName, const char* unlockName,
                                                 GameObject* parent, float x,
                                                 JobSpinnerSelectedJobOverlay* card,
                                                 void (JobSpinnerSelectedJobOverlay::*action)()) {
  JobSpinnerSelectedJobOverlay::BoosterOffer offer;
  offer.Button = Button(buttonName, parent, {x, -1.2f, -0.1f}, card, action, {0.7f, 0.7f});
  GameObject* unlock = Child(unlockName, parent, {x, -1.2f, -0.1f});
  offer.UnlockContainer = unlock;
  offer.UnlockText = Child("Text", unlock)->AddComponent<engine::TextLabel>();
  return offer;
}

}  // namespace

// Null until Render has put a card into the slot; BackToWheel gives the slot up again, so callers
// must test the result.
JobSpinnerSelectedJobOverlay* JobSpinnerSelectedJobOverlay::Instance() {
  return engine::InstanceSlot<JobSpinnerSelectedJobOverlay>().get();
}

JobSpinnerSelectedJobOverlay::Hooks& JobSpinnerSelectedJobOverlay::hooks() {
  static Hooks h;
  return h;
}

// The host decides how the card behaves: with a controller it is the wheel's card, without one the
// newspaper's. Later code tests both pointers for null, and the controller goes first where both
// are set.
JobSpinnerSelectedJobOverlay* JobSpinnerSelectedJobOverlay::Create(GameObject* parent,
                                                                   JobsController* controller,
                                                                   NewspaperPopup* newspaper) {
  using Card = JobSpinnerSelectedJobOverlay;
  GameObject* go = GameObject::Create(kObjectName);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  // In front of its host, so that its taps come first.
  go->transform()->set_localPosition({0, 0, -1});
  auto* card = go->AddComponent<Card>();
  card->Controller = controller;
  card->Newspaper = newspaper;
  GameObject* overlay = Child("Overlay", go, {0, 0, 0.5f});
  overlay->AddComponent<engine::SpriteRenderer>()->size = {20, 20};
  // The card's panel holds the taps meant for the host below it; the
  // host's controls beside the panel stay in reach.
  auto* tap = overlay->AddComponent<engine::BoxCollider2D>();
  tap->size = {7, 6};
  // Off until Render turns it on, so an unfilled card does not hold back taps on its host.
  tap->set_enabled(false);
  card->TapCollider = tap;
  auto* fader = overlay->AddComponent<AlphaScript>();
  fader->alpha = 0;
  card->Overlay = fader;

  GameObject* content = Child("Content", go, {0, 0, -0.1f});
  card->Content = content;
  auto* animator = content->AddComponent<engine::Animator>();
  animator->set_controller(ContentController());
  card->ContentAnimator = animator;

  card->JobName = Child("JobName", content, {0, 2, -0.1f})->AddComponent<engine::TextLabel>();
  GameObject* difficulty = Child("Difficulty", content, {0, 1.5f, -0.1f});
  card->Easy = Child("Easy", difficulty);
  card->Medium = Child("Medium", difficulty);
  card->Hard = Child("Hard", difficulty);

  GameObject* diplomas = Child("Diplomas", content, {0, 0.5f, -0.1f});
  card->DiplomasContainer = diplomas;
  card->Approved = Child("Approved", diplomas);
  card->Failed = Child("Failed", diplomas);
  static const char* kDiplomaNames[] = {"Diploma1", "Diploma2", "Diploma3"};
  static const char* kSuccessNames[] = {"Diploma1Success", "Diploma2Success", "Diploma3Success"};
  for (size_t i = 0; i < 3; ++i) {
    card->Diplomas[i] = Child(kDiplomaNames[i], diplomas);
    card->SuccessDiplomas[i] = Child(kSuccessNames[i], diplomas);
  }
  card->SelectedCategorySprite = Child("SelectedCategorySprite", content, {0, 1, -0.1f})
                                     ->AddComponent<engine::SpriteRenderer>();
  card->Toplist = Child("Toplist", content, {3, 0, -0.1f});
  card->Toplist->SetActive(false);
  SelectedJobToplist::Build(card->Toplist.get(), card, nullptr);

  card->Booster5050 =
      Offer("Booster5050Button", "Booster5050Unlock", content, -2.4f, card, &Card::Buy5050);
  card->BoosterFreeze =
      Offer("BoosterFreezeButton", "BoosterFreezeUnlock", content, -1.6f, card, &Card::BuyFreeze);
  card->BoosterBullseye = Offer("BoosterBullseyeButton", "BoosterBullseyeUnlock", content, -0.8f,
                                card, &Card::BuyBullseye);
  card->SalaryVideo = Offer("ExtraSalaryVideoButton", "ExtraSalaryUnlock", content, 0.8f, card,
                            &Card::VideoEarnMore);
  GameObject* salary = card->SalaryVideo.Button.get();
  card->ExtraSalaryButton = salary->GetComponent<engine::SpriteRenderer>();
  card->ExtraSalaryCollider = salary->GetComponent<engine::BoxCollider2D>();
  card->ExtraSalaryTick = Child("Tick", salary, {0.2f, 0.2f, -0.1f});
  card->ExtraSalaryEnabledSprite = NamedSprite("ExtraSalaryEnabled");
  card->ExtraSalaryEarnedSprite = NamedSprite("ExtraSalaryEarned");
  card->ExtraSalaryDisabledSprite = NamedSprite("ExtraSalaryDisabled");

  card->SpinAgainBoosterButton = Button("SpinAgainBoosterButton", content, {-1.11f, -2.2f, -0.1f},
                                        card, &Card::UseSpinAgainBooster);
  GameObject* spinVideo =
      Button("SpinAgainVideoButton", content, {2.4f, -1.2f, -0.1f}, card, &Card::WatchToSpin);
  card->SpinAgainVideoButton = spinVideo->GetComponent<engine::SpriteRenderer>();
  card->SpinAgainVideoCollider = spinVideo->GetComponent<engine::BoxCollider2D>();
  card->SpinAgainVideoShine = spinVideo->AddComponent<ButtonShine>();
  card->SpinAgainEnabledSprite = NamedSprite("SpinAgainEnabled");
  card->SpinAgainDisabledSprite = NamedSprite("SpinAgainDisabled");

  GameObject* play = Button("PlayButton", content, {0, -2.2f, -0.1f}, card, &Card::Play);
  card->PlayButton = play;
  card->PlayFinger = Child("PlayFinger", play, {0.4f, -0.4f, -0.1f});
  card->CloseButton =
      Button("CloseButton", content, {2.6f, 2.4f, -0.1f}, card, &Card::Skip, {0.6f, 0.6f});

  // The card is handed out inactive, and SetJob does not activate it. Whoever shows it has to do
  // so first: on an inactive card Render starts no toplist wait and BackToWheel does no delayed
  // hide.
  go->SetActive(false);
  return card;
}

bool JobSpinnerSelectedJobOverlay::InOnboarding() const {
  if (Controller) return Controller->InOnboarding;
  return Newspaper && Newspaper->InOnboarding;
}

void JobSpinnerSelectedJobOverlay::SetCategory(int64_t category) {
  // Kept for later: Play drops this category's cached job, and StartReplied its used mark.
  categoryId = category;
  // The backdrop fades in before the job is known, which is why SetJob is called below with showBg
  // false; a second fade would start from 0 again.
  if (Overlay) Overlay->Animate(0, kWheelOverlayAlpha, kFadeSeconds);
  Ref<JobSpinnerSelectedJobOverlay> self(this);
  JobCategoryModel::GetJobInCategory(category, [self](const std::optional<JobModel>& job) {
    if (!self) return;
    if (job)
      self->SetJob(job, false);
    else
      self->BackToWheel();
  });
}

void JobSpinnerSelectedJobOverlay::ShowBooster(BoosterOffer& offer, const std::string& type,
                                               const std::string& unlockText) {
  const bool enabled = FirebaseManager::IsBoosterEnabled(type);
  SetActive(offer.Button, enabled);
  SetActive(offer.UnlockContainer, !enabled);
  if (!enabled && offer.UnlockText) offer.UnlockText->text = unlockText;
}

void JobSpinnerSelectedJobOverlay::SetJob(std::optional<JobModel> job, bool showBg) {
  const bool onboarding = InOnboarding();
  SetActive(CloseButton, !onboarding);
  SetActive(PlayFinger, onboarding);
  if (showBg && Overlay)
    Overlay->Animate(0, Controller ? kWheelOverlayAlpha : kNewspaperOverlayAlpha, kFadeSeconds);

  const std::string unlockTerm = TrekvaleManager::GetTranslatedTerm(kUnlockDayTerm);
  const std::pair<BoosterOffer*, const char*> quizBoosters[] = {
      {&Booster5050, BoosterTypes::Booster5050},
      {&BoosterFreeze, BoosterTypes::BoosterFreeze},
      {&BoosterBullseye, BoosterTypes::BoosterBullseye}};
  // An offer that is not unlocked yet shows its day in place of the button. The three quiz
  // boosters put it into a translated term, the salary video appends it to a fixed text.
  for (auto& [offer, type] : quizBoosters)
    ShowBooster(*offer, type, WithDay(unlockTerm, FirebaseManager::GetBoosterEnabledDay(type)));
  ShowBooster(
      SalaryVideo, kVideoBoostType,
      kVideoUnlockText + std::to_string(FirebaseManager::GetBoosterEnabledDay(kVideoBoostType)));

  // The booster needs a wheel to spin again, so the newspaper's card hides it and the play button
  // moves to the middle, x = 0.
  const bool respin = Controller && FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterRespin);
  SetActive(SpinAgainBoosterButton, respin);
  if (PlayButton) {
    Vector3 p = PlayButton->transform()->localPosition();
    PlayButton->transform()->set_localPosition({respin ? kPlayBesideBoosterX : 0.0f, p.y, p.z});
  }

  Job = std::move(job);
  if (Job)
    Render();
  else
    BackToWheel();
}

void JobSpinnerSelectedJobOverlay::Render() {
  engine::InstanceSlot<JobSpinnerSelectedJobOverlay>() = this;
  // A hide left over from BackToWheel would switch the refilled card off after its wait, so it is
  // stopped before anything is shown.
  StopCoroutine(hide_);
  hide_ = {};

  const bool spinVideo =
      QzSupersonicManager::Instance() && QzSupersonicManager::IsSpinAgainRewardedVideoAvailable();
  SetSprite(SpinAgainVideoButton, spinVideo ? SpinAgainEnabledSprite : SpinAgainDisabledSprite);
  Enable(SpinAgainVideoCollider, spinVideo);
  Enable(TapCollider, true);

  const JobModel& job = *Job;
  if (JobName) JobName->text = job.Name;

  const float ratio = job.JobSuccessRatio();
  // A job without tries is hard whatever its ratio. The limits are exclusive: a ratio equal to
  // kHardBelow is no longer hard, and one equal to kMediumBelow no longer medium. Exactly one of
  // the three labels is shown.
  const bool hard = job.JobTotalTries() == 0 || ratio < kHardBelow;
  const bool medium = !hard && ratio < kMediumBelow;
  SetActive(Hard, hard);
  SetActive(Medium, medium);
  SetActive(Easy, !hard && !medium);

  JobDiplomaView{Approved, Failed, Diplomas, SuccessDiplomas}.Show(job);
  if (SelectedCategorySprite) SelectedCategorySprite->gameObject()->SetActive(true);

  // The boost belongs to one showing of the card: it is cleared here, and VideoEarnMoreEarned sets
  // it again.
  PostJobController::VideoExtraBoost() = false;
  videoEarned = false;
  const bool salaryVideo = QzSupersonicManager::IsExtraSalaryRewardedVideoAvailable();
  Enable(ExtraSalaryCollider, salaryVideo);
  SetSprite(ExtraSalaryButton, salaryVideo ? ExtraSalaryEnabledSprite : ExtraSalaryDisabledSprite);
  SetActive(ExtraSalaryTick, false);

  if (ContentAnimator) ContentAnimator->SetBool(kCloseParameter, false);
  StopCoroutine(toplist_);
  toplist_ = {};
  if (gameObject()->activeInHierarchy()) toplist_ = StartCoroutine(ShowToplist());
}

// BackToWheel stops this wait through toplist_, so a card closed early does not bring up the
// toplist.
engine::Routine JobSpinnerSelectedJobOverlay::ShowToplist() {
  co_await engine::WaitForSeconds(kToplistSeconds);
  SetActive(Toplist, true);
}

void JobSpinnerSelectedJobOverlay::BackToWheel() {
  engine::ReleaseInstanceSlot(this);
  if (Overlay) Overlay->Animate(Overlay->alpha, 0, kFadeSeconds);
  if (Controller) Controller->EnableRespin();
  StopCoroutine(toplist_);
  toplist_ = {};
  SetActive(Toplist, false);
  if (ContentAnimator) ContentAnimator->SetBool(kCloseParameter, true);
  StopCoroutine(hide_);
  hide_ = {};
  // An open card keeps its tap collider until Hide has run, which holds taps off the host while
  // the card closes. On an inactive card there is no coroutine to wait for, so the collider goes
  // off at once.
  if (gameObject()->activeInHierarchy()) {
    hide_ = StartCoroutine(Hide());
  } else {
    Enable(TapCollider, false);
  }
}

engine::Routine JobSpinnerSelectedJobOverlay::Hide() {
  co_await engine::WaitForSeconds(kHideSeconds);
  // The toplist was already switched off by BackToWheel, so the search has to include inactive
  // objects. The card switches itself off last.
  if (Toplist)
    if (auto* friends = Toplist->GetComponentInChildren<SelectedJobToplistConnected>(true))
      friends->RemoveItems();
  Enable(TapCollider, false);
  gameObject()->SetActive(false);
}

void JobSpinnerSelectedJobOverlay::Skip() {
  if (Controller)
    Controller->Skip();
  else
    BackToWheel();
}

// Gives the wheel back without taking a booster; UseSpinAgainBooster reaches the same point after
// it has taken one.
void JobSpinnerSelectedJobOverlay::GrantRespin() { BackToWheel(); }

void JobSpinnerSelectedJobOverlay::Play() {
  // A second tap during the request is dropped here. playing is cleared when the start fails, but
  // stays set after a start, so one job is not started twice.
  if (playing || !Job) return;
  const int64_t jobEnergy = CurrencyManager::JobEnergy();
  // The local check runs only with this remote setting on; otherwise too little energy shows up as
  // code 1 in the reply. It returns before playing is set, so the button still works once the
  // player has more energy.
  if (FirebaseManager::IsRemoteSettingEnabled(kTimeBasedEnergy) &&
      CurrencyManager::Energy() < jobEnergy) {
    BuyEnergyPopup::AUTO() = true;
    if (PopupsManager* stack = PopupsManager::Instance())
      stack->ShowPopup(kBuyEnergyPopup, transform()->position(), true, true, false, true, true,
                       false, false);
    return;
  }
  playing = true;
  // The wheel has already shown its energy cost at the first spin, so the cost is shown here for
  // the newspaper's card alone.
  if (Newspaper && !Controller && jobEnergy > 0) {
    // The backend takes the energy at the start; this only shows it gone.
    CurrencyManager::ShowEnergySpent(jobEnergy);
    const Vector3 from = PlayButton ? PlayButton->transform()->position() : transform()->position();
    FastCurrencyReceived::Init(FastCurrencyReceivedType::EnergyDecrease, jobEnergy, from, nullptr);
  }
  engine::PlayerPrefs::DeleteKey(JobCategoryModel::CacheKey(categoryId));
  Ref<JobSpinnerSelectedJobOverlay> self(this);
  // The start takes energy: a reply that says neither a start nor a
  // refusal is asked again with the same request id before it is given up.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kApplyAndStartScript,
      FormFields{{kJobField, std::to_string(Job->Id)}},
      [self](const Json& reply) {
        // False asks for another try, true ends the request. The totals are refreshed for refusals
        // as well, since those are usable answers.
        if (!Answered(reply)) return false;
        // Whatever the answer, the totals come from the backend again.
        if (CurrencyManager::Instance())
          CurrencyManager::Refresh(true);
        else
          CurrencyManager::RefreshCoinsAndTickets();
        if (self) self->StartReplied(reply);
        return true;
      },
      [self](const std::optional<Json>& reply, bool usable) {
        // A usable reply was handled above. What is left is a reply that makes no sense, which is
        // reported, or none; in both cases StartFailed makes Play work again.
        if (usable) return;
        if (reply) WwwManager::ReportUnusableReply(kApplyAndStartScript, "no start in the reply");
        CurrencyManager::Refresh(true);
        if (self) self->StartFailed();
      });
  Kelm::TrackParametricEvent(kReceivedJobEvent, kJobIdParameter, Job->Id);
}

// Tells a usable reply from one worth asking again. A success field other than true is a refusal
// and needs no code; without the field, or with true, a readable code is required. So {"code":1}
// is usable, {"success":true} is not, and neither is {"code":0,"data":[]}, because a start's data
// must be an object.
bool JobSpinnerSelectedJobOverlay::Answered(const std::optional<Json>& reply) {
  if (!reply || !reply->is_object()) return false;
  const Json* success = JsonReader::Find(*reply, "success");
  if (success && JsonReader::ToBool(*success) != true) return true;  // a refusal
  const Json* codeValue = JsonReader::Find(*reply, "code");
  const std::optional<int64_t> code = codeValue ? JsonReader::ToLong(*codeValue) : std::nullopt;
  if (!code) return false;
  // A start's "data", when sent, is an object.
  const Json* data = JsonReader::Find(*reply, "data");
  return *code != 0 || !data || data->is_object();
}

void JobSpinnerSelectedJobOverlay::StartFailed() {
  engine::Debug::LogWarning("The job start was refused or not answered.");
  // Offers the spin-again video as a way on, or greys its button when no video is ready.
  WatchToSpin();
  playing = false;
}

void JobSpinnerSelectedJobOverlay::StartReplied(const Json& reply) {
  const Json* success = JsonReader::Find(reply, "success");
  if (success && JsonReader::ToBool(*success) != true) {
    StartFailed();
    return;
  }
  // The code is read through the pointer without a test: Answered must have accepted the reply
  // first, and it demands a code unless the reply is a refusal, which has returned above.
  const int64_t code = JsonReader::ToLong(*JsonReader::Find(reply, "code")).value_or(-1);
  if (code == 1) {
    engine::Debug::LogError(kInsufficientEnergyLog);
    // The unused pick is given back: for category 7 on day 40 the key ends in 7_40, built the same
    // way as the played mark in StartJob.
    engine::PlayerPrefs::DeleteKey(kCategoryUsedPrefix + std::to_string(categoryId) + "_" + Day());
    if (Controller) Controller->ShowCategories();
    playing = false;
    return;
  }
  if (code != 0) {
    engine::Debug::LogWarning("The job start answered code " + std::to_string(code) + ".");
    playing = false;
    return;
  }
  StartJob();
}

void JobSpinnerSelectedJobOverlay::StartJob() {
  const JobModel job = *Job;
  engine::PlayerPrefs::SetInt(kJobPlayedPrefix + std::to_string(job.Id) + "_" + Day(), 1);
  // The job is handed over as text, and before the scene or quiz opens, so that its values are
  // there when the next screen asks for them.
  ParameterPassing::PutParameter(kJobNameKey, job.Name);
  ParameterPassing::PutParameter(kJobIdKey, std::to_string(job.Id));
  ParameterPassing::PutParameter(kUserJobIdKey, "0");
  ParameterPassing::PutParameter(kSalaryPerItemKey, std::to_string(job.SalaryPerItem));
  ParameterPassing::PutParameter(kDescriptionKey, job.Description);
  ParameterPassing::PutParameter(kMinSuccessSalaryKey, std::to_string(job.MinSuccessSalary));
  ParameterPassing::PutParameter(kJobLevelKey, std::to_string(job.JobLevel));
  CurrencyManager::Data().blockAdsUntilNextCity = true;
  for (const char* key : kUnlockKeys) engine::PlayerPrefs::SetInt(key, 1);

  // The newspaper's jobs of today are asked again after a job.
  auto dropNewspaper = [] {
    NewspaperPopup::JobModels() = std::nullopt;
    WwwManager::ClearCache(WwwManager::API_URL() + NewspaperPopup::kNewspaperScript, std::nullopt);
    CurrencyManager::Data().pendingPopup = true;
  };
  if (job.SceneName != kQuizScene) {
    dropNewspaper();
    SceneLoadingScript::Load(job.SceneName);
    return;
  }
  // Asked before the host popup is closed below, because it reads the newspaper that may be that
  // host.
  const bool onboarding = !Controller && Newspaper && Newspaper->InOnboarding;
  GameObject* host =
      Controller ? Controller->gameObject() : (Newspaper ? Newspaper->gameObject() : nullptr);
  // The quiz is opened through a hook, so the host popup is closed first; a mini game has left
  // through its own scene load above. With no hook set, no quiz opens.
  if (host)
    if (PopupsManager* stack = PopupsManager::Instance()) stack->ClosePopup(host, false);
  dropNewspaper();
  if (hooks().openQuiz) hooks().openQuiz(onboarding, CurrencyManager::TrekvaleDay() == 1);
}

// Starts the video but gives no spin itself; handing the wheel back is done in GrantRespin.
// Without a video the button goes grey, and Render decides anew for the next job.
void JobSpinnerSelectedJobOverlay::WatchToSpin() {
  if (QzSupersonicManager::Instance() && QzSupersonicManager::IsSpinAgainRewardedVideoAvailable()) {
    QzSupersonicManager::ShowSpinAgainRewardedVideo();
    return;
  }
  SetSprite(SpinAgainVideoButton, SpinAgainDisabledSprite);
  Enable(SpinAgainVideoCollider, false);
  if (SpinAgainVideoShine) SpinAgainVideoShine->Stop();
}

void JobSpinnerSelectedJobOverlay::VideoEarnMore() {
  if (QzSupersonicManager::Instance() &&
      QzSupersonicManager::IsExtraSalaryRewardedVideoAvailable()) {
    QzSupersonicManager::ShowExtraSalaryRewardedVideo();
    return;
  }
  Enable(ExtraSalaryCollider, false);
  SetSprite(ExtraSalaryButton, ExtraSalaryDisabledSprite);
  SetActive(ExtraSalaryTick, false);
}

void JobSpinnerSelectedJobOverlay::VideoEarnMoreEarned() {
  PostJobController::VideoExtraBoost() = true;
  videoEarned = true;
  // The collider goes off, so the salary is boosted by one video per showing of the card.
  Enable(ExtraSalaryCollider, false);
  SetSprite(ExtraSalaryButton, ExtraSalaryEarnedSprite);
  SetActive(ExtraSalaryTick, true);
}

void JobSpinnerSelectedJobOverlay::UseSpinAgainBooster() {
  if (CurrencyManager::GetBoosters(BoosterTypes::BoosterRespin) < 1) {
    BuyBoostersPopup::Show(BoosterTypes::BoosterRespin);
    return;
  }
  // Blocks a second tap while the first booster is still being taken; the reply clears it whether
  // or not it worked.
  if (loading) return;
  loading = true;
  if (Controller) Controller->SpinSwapArrows();
  Ref<JobSpinnerSelectedJobOverlay> self(this);
  CurrencyManager::AddBoosters(BoosterTypes::BoosterRespin, -1, [self](bool ok) {
    if (!self) return;
    self->loading = false;
    if (self->Controller) self->Controller->RefreshPopup();
    // The card closes only when the booster was really taken; otherwise it stays and can be tapped
    // again.
    if (ok) self->BackToWheel();
  });
}

void JobSpinnerSelectedJobOverlay::Buy5050() { BuyBoostersPopup::Show(BoosterTypes::Booster5050); }
void JobSpinnerSelectedJobOverlay::BuyFreeze() {
  BuyBoostersPopup::Show(BoosterTypes::BoosterFreeze);
}
void JobSpinnerSelectedJobOverlay::BuyBullseye() {
  BuyBoostersPopup::Show(BoosterTypes::BoosterBullseye);
}

}  // namespace game
