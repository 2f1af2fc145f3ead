/*
 * Takes a street question from the request to the recorded answer. Start sets the timer display
 * and LoadQuestion asks the backend; a usable reply starts renderQuestion, which waits for the
 * picture, plays the entrance and then starts the clock. Answer splits into two paths, the delayed
 * close and the request that records the answer, and they meet at answerSettled_. closing_ keeps
 * the popup from closing twice. Rewards enter the result bundle only after the backend has
 * confirmed the answer.
 */
#include "game/quiz/street/SingleQuestion2Controller.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "engine/UIButton.h"
#include "game/city/CityController.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/BoosterTypes.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/UserDataManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/street/StreetQuestionLayout.h"
#include "game/services/Kelm.h"

namespace game {
namespace {

constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";

}  // namespace

using street_layout::FadeGroup;

// Popup comes first in the base list, so its part is already constructed when the card receives
// this pointer.
SingleQuestion2Controller::SingleQuestion2Controller()
    : StreetQuestionCard(this, kPictureFailedLog, true) {}

// Weight 2 gives the country term, for example, while 0 or 5 gives none and the header text stays
// untouched.
std::optional<std::string> SingleQuestion2Controller::HeaderTerm(int64_t weight) {
  switch (weight) {
    case 1:
      return kLocationTerm;
    case 2:
      return kCountryTerm;
    case 3:
      return kContinentTerm;
    case 4:
      return kWorldTerm;
    default:
      return std::nullopt;
  }
}

// ---- loading ---------------------------------------------------------------

void SingleQuestion2Controller::Start() {
  if (const auto bundle = ParameterPassing::GetParameterBundle()) {
    // Only a value that reads as 1 makes this a key question; an absent or unreadable one counts
    // as 0.
    if (auto it = bundle->find(kKeyQuestionParameter); it != bundle->end())
      keyQuestion = JsonReader::ToLong(Json(it->second)).value_or(0) == 1;
  }
  // The timer and bar show the full time while the question loads. Nothing counts down until
  // renderQuestion calls StartClock.
  questionTimerSecondsLeft = static_cast<float>(questionTimerSeconds);
  if (TimerText) TimerText->text = std::to_string(questionTimerSeconds);
  if (ProgressBar)
    ProgressBar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                           QuestionTimerProgressMaxWidth);
  LoadQuestion();
}

void SingleQuestion2Controller::CloseWithoutResult(const std::string& why) {
  // The first close wins. CloseAfter tests and sets the same flag.
  if (closing_) return;
  closing_ = true;
  engine::Debug::LogWarning(why);
  ParameterPassing::ClearResults();
  Close(false);
}

void SingleQuestion2Controller::LoadQuestion() {
  CityController* city = CityController::Instance();
  const SelectedQuestion selected = city ? city->GetQuestionId() : SelectedQuestion{};
  // This exit comes before the energy is taken, so a popup without a question costs nothing.
  if (selected.QuestionId == 0) {
    CloseWithoutResult(kNoQuestionLog);
    return;
  }
  const bool normal = engine::PlayerPrefs::GetInt(kAnsweredSingleQuestionPref, 0) == 1;
  // An intro question shows the location term whatever the selected weight is.
  const std::optional<std::string> header =
      normal ? HeaderTerm(selected.Weight) : std::optional<std::string>(kLocationTerm);
  if (header && HeaderText) HeaderText->text = TrekvaleManager::GetTranslatedTerm(*header);

  const FormFields fields = QuestionRequestFields(selected.QuestionId, normal);
  // Taken once, outside the request's callbacks, so asking again does not take it a second time.
  TakeQuestionEnergy();

  // The question takes energy: asked again once before it is given up.
  engine::Ref<SingleQuestion2Controller> self(this);
  // If the popup is gone when a reply arrives, the check returns true, so the late reply is not
  // treated as unusable.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kGetQuestionScript, fields,
      [self](const Json& reply) { return !self || self->QuestionReplied(reply); },
      [self](const std::optional<Json>& reply, bool usable) {
        if (usable) return;
        if (reply) WwwManager::ReportUnusableReply(kGetQuestionScript, "no question in the reply");
        // The local energy was already lowered for a question that never came, so the balances are
        // refreshed even if the popup no longer exists.
        CurrencyManager::Refresh(true);
        if (self) self->CloseWithoutResult(kUnusableReplyLog);
      });
}

// For a selected id of 57, a normal request carries i=57 and it=0. An intro request carries i=0
// and it=1, plus in aq the list of ids that Recorded has built up.
FormFields SingleQuestion2Controller::QuestionRequestFields(int64_t selectedId, bool normal) {
  FormFields fields;
  fields.Set("i", normal ? std::to_string(selectedId) : "0");
  fields.Set("it", normal ? "0" : "1");
  if (!normal) fields.Set("aq", engine::PlayerPrefs::GetString(kAnsweredIntroQuestionsPref, ""));
  fields.Set("e", Flag(engine::PlayerPrefs::GetInt(kMenuEnergyPref, 0) == 1));
  fields.Set("energy", std::to_string(kEnergyCost));
  return fields;
}

void SingleQuestion2Controller::TakeQuestionEnergy() {
  CurrencyState& record = CurrencyManager::Data();
  // Clamped at zero: 25 energy becomes 15, and 7 becomes 0 rather than -3.
  record.energy = std::max<int64_t>(record.energy - kEnergyCost, 0);
  record.shouldAnimate = true;
}

void SingleQuestion2Controller::CountRightAnswer() {
  const int n = engine::PlayerPrefs::GetInt(kAnsweredSingleQuestionsPref, 0) + 1;
  engine::PlayerPrefs::SetInt(kAnsweredSingleQuestionsPref, n);
  // From the third right answer on, LoadQuestion reads this flag and asks for the selected
  // question instead of an intro one.
  if (n >= kIntroAnswers) engine::PlayerPrefs::SetInt(kAnsweredSingleQuestionPref, 1);
  // Equality, not >=, so the pinpoints are paused at the third right answer and not again at the
  // fourth.
  if (n == kIntroAnswers)
    if (PinPointManager* places = PinPointManager::Instance())
      for (auto& p : places->pinPoints)
        if (p && p->PinpointType == PinPointTypes::SINGLEQUESTION)
          p->PauseClicksSpecificTime(kPinpointPauseSeconds);
}

bool SingleQuestion2Controller::QuestionReplied(const std::optional<Json>& reply) {
  // A closing popup reports the reply as handled, so it neither renders the question nor has it
  // asked for again.
  if (closing_) return true;
  const Json* data = reply ? JsonReader::Find(*reply, kDataKey) : nullptr;
  const bool success = reply && JsonReader::Bool(*reply, kSuccessKey);
  std::optional<SingleQuestion2> question =
      success && data ? SingleQuestion2::FromJson(*data) : std::nullopt;
  // False marks the reply as unusable for the request in LoadQuestion, which decides between
  // asking again and giving up.
  if (!question) return false;
  // Stored before the coroutine starts, because renderQuestion dereferences Question without a
  // test.
  Question = std::move(question);
  StartCoroutine(renderQuestion());
  return true;
}

engine::Routine SingleQuestion2Controller::renderQuestion() {
  // The buttons are shuffled, not the texts: slot 0 always gets the right alternative, but which
  // button sits in that slot is random. The reported index thus follows the alternative and not
  // the screen position, 1 for the right one and 2 to 4 for the wrong ones.
  Shuffle(Answers);
  const SingleQuestion2& q = *Question;
  const std::string* texts[] = {&q.CorrectAlternative, &q.WrongAlternative1, &q.WrongAlternative2,
                                &q.WrongAlternative3};
  for (size_t i = 0; i < Answers.size(); ++i)
    if (Answers[i]) Answers[i]->SetAnswer(*texts[i], static_cast<int>(i) + 1, i == 0);

  // The coroutine then waits until imageLoading clears, so a slow picture takes no time from the
  // player's clock.
  ShowQuestion(q.Question, q.ImageURL, this);
  while (imageLoading) co_await engine::NextFrame{};

  if (QuestionContainer) {
    engine::Transform* t = QuestionContainer->transform();
    const engine::Vector3 rest = t->localPosition();
    engine::Tweens::NewSequence()
        .Append(
            engine::Tweens::MoveLocal(t, {rest.x, rest.y + kBounceHeight, rest.z}, kBounceSeconds)
                .SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::MoveLocal(t, rest, kBounceSeconds).SetEase(engine::Ease::InOutSine))
        .SetDelay(kBounceDelay);
    // The fade starts at 0.35 s, 0.1 s into the bounce, so the container is already moving when it
    // becomes visible.
    FadeGroup(QuestionContainer, 1, kQuestionFadeSeconds, kQuestionFadeDelay);
  }

  float delay = kFirstAnswerDelay;
  for (auto* a : InAppearOrder(Answers)) {
    a->Appear(delay);
    delay += kAnswerDelayStep;
  }
  // With four buttons the delays are 0.75, 0.85, 0.95 and 1.05, which leaves 1.15 here. The clock
  // therefore starts as the last answer begins to fade in, before its hop has ended.
  co_await Yielders::Get(delay);
  StartClock();
}

// ---- the timer -------------------------------------------------------------

void SingleQuestion2Controller::Update() { TickClock(); }

// ---- answering -------------------------------------------------------------

std::vector<SingleQuestion2Answer*> SingleQuestion2Controller::AnswerButtons() const {
  return Present(Answers);
}

void SingleQuestion2Controller::Answer(bool correct, int answerIndex) {
  // Taps before the clock starts and second answers are dropped here, so one question sends one
  // record.
  if (Answered || !QuestionStarted) return;
  const float closeDelay = MarkAnswered(correct);
  // The record is requested at once, while the marks are still on screen, so its round trip
  // overlaps the closing delay.
  LogAnswer(correct, answerIndex);
  StartCoroutine(CloseAfter(closeDelay));
}

engine::Routine SingleQuestion2Controller::CloseAfter(float seconds) {
  co_await Yielders::Get(seconds);
  auto settled = [this] { return answerSettled_; };
  // Whichever takes longer decides: with a delay of 2 s and a record that returns after 3 s, the
  // popup closes at about 3 s. Both outcomes of the request must set answerSettled_, or the popup
  // would stay open.
  co_await engine::WaitUntil(settled);
  if (closing_) co_return;
  closing_ = true;
  Close(false);
}

// The pay and what counts a right answer wait for the backend's record of
// it: a pay shown before would be one the next start takes back.
void SingleQuestion2Controller::LogAnswer(bool correct, int answerIndex) {
  const SingleQuestion2& q = *Question;
  const std::string id = std::to_string(q.QuestionId);
  Kelm::TrackEvent(correct ? kCorrectEvent : kWrongEvent);
  TrackAnswer(id, "0", answerIndex);
  engine::Ref<SingleQuestion2Controller> self(this);
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kAnsweredScript,
      FormFields{{"c", Flag(correct)}, {"q", id}, {"coins", std::to_string(q.Salary)}},
      [self, correct](const Json& reply) {
        const std::optional<int64_t> credited = CreditedCoins(reply);
        if (!credited) return false;
        // Recorded touches the popup and needs it alive, but the reply counts as usable either
        // way.
        if (self) self->Recorded(correct, *credited);
        return true;
      },
      [self](const std::optional<Json>& reply, bool usable) {
        if (usable) return;
        // No pay is shown that the backend did not record.
        if (reply)
          WwwManager::ReportUnusableReply(kAnsweredScript, "no recorded answer in the reply");
        CurrencyManager::Refresh(true);
        // Giving up also settles the answer: the popup may close, with no earned cash in the
        // results.
        if (self) self->answerSettled_ = true;
      });
}

// A credit of 0 is a valid amount and differs from none. Success with coins 0 returns 0, while a
// missing amount, -5 or a reply without success returns none and makes the reply unusable.
std::optional<int64_t> SingleQuestion2Controller::CreditedCoins(const std::optional<Json>& reply) {
  if (!reply || !JsonReader::Bool(*reply, kSuccessKey)) return std::nullopt;
  const Json* data = JsonReader::Object(*reply, kDataKey);
  const Json* coins = data && data->is_object() ? JsonReader::Find(*data, "coins") : nullptr;
  const std::optional<int64_t> credited = coins ? JsonReader::ToLong(*coins) : std::nullopt;
  if (!credited || *credited < 0) return std::nullopt;
  return credited;
}

void SingleQuestion2Controller::Recorded(bool correct, int64_t credited) {
  // Set before the early return, since a wrong answer has to let CloseAfter finish too.
  answerSettled_ = true;
  if (!correct) return;
  const std::string id = std::to_string(Question->QuestionId);
  if (keyQuestion) ParameterPassing::PutResult(kKeyReceivedResult, "1");
  CountRightAnswer();
  ParameterPassing::PutResult(kRefreshAchievementsResult, "1");
  // The amount is the one the backend credited, not the question's Salary that was sent along.
  ParameterPassing::PutResult(kEarnedCashResult, std::to_string(credited));
  UserDataManager::IncreasePiggy(credited);
  // Each id is added behind a comma, so the list starts with one: ",12,40" becomes ",12,40,57".
  // QuestionRequestFields sends this string as it stands.
  engine::PlayerPrefs::SetString(
      kAnsweredIntroQuestionsPref,
      engine::PlayerPrefs::GetString(kAnsweredIntroQuestionsPref, "") + "," + id);
  CurrencyManager::LogCoinsReceived(credited, CurrencyReasons::Question);
  // Calling an empty std::function throws, so the slot is tested first.
  if (hooks().collectPassMissionScores)
    hooks().collectPassMissionScores(UserPassMissionType::Questions, 1);
}

// ---- boosters --------------------------------------------------------------

void SingleQuestion2Controller::SpendBooster(const char* type, bool& used, bool& pending,
                                             SingleQuestion2BoosterButton* button,
                                             std::function<void()> effect) {
  // The effect runs later, when the spend has gone through, so the button is held by a reference
  // that can be tested again then.
  engine::Ref<SingleQuestion2BoosterButton> shownOn(button);
  StreetQuestionCard::SpendBooster(type, used, pending, kBoosterRefusedLog,
                                   [shownOn, effect = std::move(effect)] {
                                     if (shownOn) shownOn->Refresh(true);
                                     effect();
                                   });
}

// Each booster passes its own used and pending flags. They go by reference, so the shared spend
// changes the popup's members directly.
void SingleQuestion2Controller::Use5050Booster() {
  SpendBooster(BoosterTypes::Booster5050, Booster5050Used, pending5050_, Booster5050.get(),
               [this] { Apply5050(); });
}

void SingleQuestion2Controller::UseFreezeBooster() {
  SpendBooster(BoosterTypes::BoosterFreeze, BoosterFreezeUsed, pendingFreeze_, BoosterFreeze.get(),
               [this] { ApplyFreeze(); });
}

void SingleQuestion2Controller::UseBullseyeBooster() {
  SpendBooster(BoosterTypes::BoosterBullseye, BoosterBullseyeUsed, pendingBullseye_,
               BoosterBullseye.get(), [this] { ApplyBullseye(); });
}

void SingleQuestion2Controller::ApplyFreeze() {
  freezeTime(this);
  if (FreezeSource) FreezeSource->Play();
}

void SingleQuestion2Controller::ApplyBullseye() {
  if (BullseyeSource) BullseyeSource->Play();
  ThrowDart(Dart.get());
}

// ---- the picture's zoom ----------------------------------------------------

void SingleQuestion2Controller::ZoomImage() {
  // Zooming is refused while the picture loads and once the question is answered, so the large
  // picture cannot be opened over the marked answers.
  if (imageLoading || Answered || !ZoomedQuestionImageContainer) return;
  OpenZoom(ZoomedQuestionImageContainer);
}

// Closing has no such condition, so a picture opened before the answer can still be dismissed
// afterwards.
void SingleQuestion2Controller::Unzoom() { CloseZoom(ZoomedQuestionImageContainer); }

// ---- the template ----------------------------------------------------------

using engine::GameObject;
using street_layout::Label;
using street_layout::Ui;

SingleQuestion2Controller::Hooks& SingleQuestion2Controller::hooks() {
  // One instance serves every popup and is created on first use, so the slots can be filled before
  // any popup exists.
  static Hooks h;
  return h;
}

engine::GameObject* SingleQuestion2Controller::BuildTemplate() {
  GameObject* root = GameObject::Create("SingleQuestion");
  root->AddComponent<engine::RectTransform>()->set_sizeDelta({1080, 1920});
  auto* popup = root->AddComponent<SingleQuestion2Controller>();
  engine::Ref<SingleQuestion2Controller> self(popup);
  engine::Transform* top = root->transform();
  Ui("Background", top, {1080, 1920}, {0, 0})->AddComponent<engine::UIImage>();

  popup->HeaderText = Label("HeaderText", top, {900, 90}, {0, 760});
  popup->TimerText = Label("TimerText", top, {120, 90}, {0, 640}, "15");
  GameObject* bar = Ui("ProgressBar", top, {popup->QuestionTimerProgressMaxWidth, 24}, {0, 580});
  bar->AddComponent<engine::UIImage>();
  popup->ProgressBar = bar->GetComponent<engine::RectTransform>();

  // The question, in a text or a picture layout.
  GameObject* question = Ui("QuestionContainer", top, {1000, 420}, {0, 300});
  popup->QuestionContainer = question->AddComponent<engine::CanvasGroup>();
  // Starts invisible; renderQuestion fades it to 1 once the picture is ready.
  popup->QuestionContainer->alpha = 0;
  // The listener tests its reference, as a tap handler holds no guarantee that the popup still
  // exists.
  popup->BuildQuestionLayouts(question->transform(), 420, 380)->onClick.AddListener([self] {
    if (self) self->ZoomImage();
  });

  // Four answers in two rows; the layout's order of appearance.
  for (int i = 0; i < 4; ++i)
    popup->Answers[i] = street_layout::AnswerButton<SingleQuestion2Answer>(top, i, -60, self);

  // The boosters under the answers.
  street_layout::BoosterRow<SingleQuestion2Controller>(
      top, -520, self, {&popup->Booster5050, &popup->BoosterFreeze, &popup->BoosterBullseye},
      {&SingleQuestion2Controller::Use5050Booster, &SingleQuestion2Controller::UseFreezeBooster,
       &SingleQuestion2Controller::UseBullseyeBooster});

  popup->BuildFrost(top, {1080, 1920});

  popup->Dart = Ui("Dart", top, {120, 240}, {0, kDartRestY});
  // The dart is only a picture and must not catch taps meant for what lies under it.
  popup->Dart->AddComponent<engine::UIImage>()->raycastTarget = false;

  // The full-size picture over everything, closed by a tap on it.
  popup->ZoomedQuestionImageContainer = BuildZoomView(top, &popup->ZoomedQuestionImage, [self] {
    if (self) self->Unzoom();
  });

  GameObject* sounds = GameObject::Create("Sounds", top);
  popup->FreezeSource =
      GameObject::Create("FreezeSource", sounds->transform())->AddComponent<engine::AudioSource>();
  popup->BullseyeSource = GameObject::Create("BullseyeSource", sounds->transform())
                              ->AddComponent<engine::AudioSource>();
  return root;
}

}  // namespace game
