/*
 * Runs one street question, from the request for it to the return to the city. Start spends the
 * energy and posts the request, fixWithJson turns the reply into one shuffled question, and
 * loadNextQuestion fills the card. Answers count once the card and any picture are in; taps, the
 * dart, a settled ticket and the timer's message then all meet in answered. After the final answer
 * loadNextQuestion runs again, finds nothing left and lets EndPopup store the results. The flags
 * answered_, ended_ and removed_ keep late messages and coroutines from acting on a finished
 * question.
 */
#include "game/quiz/street/SingleQuestionController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/PinPointScript.h"
#include "game/common/AlphaScript.h"
#include "game/common/BoosterTypes.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/net/WwwManager.h"
#include "game/quiz/ReportQuestion.h"
#include "game/quiz/ReportQuestionsPopup.h"
#include "game/quiz/street/SingleQuestion2.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/quiz/street/SingleQuestionImageZoomScript.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/SlowDestroy.h"

namespace game {
namespace {

// The street question's shared formats and keys.
using Street = SingleQuestion2Controller;

constexpr const char* kDataKey = "data";
constexpr int kShuffleKeys = 10000;
const engine::Vector3 kFreezeFrostAt{-6.39f, 4.12f, 0.4f};
const engine::Vector3 kFreezeSmokeAt{-6.39f, 3.9f, 0.4f};
const engine::Vector3 kBoltAt{0, 0, -3};

std::string Flag(bool on) { return on ? "1" : "0"; }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// ---- the card's animation events -------------------------------------------

void SingleQuestionContent::Awake() {
  // The card's clip names these two messages in its events. The animator sits on the Content
  // object while the controller sits on the root, so this component passes them up.
  Handle(kShown, &SingleQuestionContent::Shown);
  Handle(kHidden, &SingleQuestionContent::Hidden);
}

void SingleQuestionContent::Shown() {
  if (Controller) Controller->Shown();
}

void SingleQuestionContent::Hidden() {
  if (Controller) Controller->Hidden();
}

// ---- creation and the request ----------------------------------------------

void SingleQuestionController::Awake() {
  // The boosters are built with the root as their EventReceiver, so their use arrives here as
  // messages and not as direct calls.
  Handle(Booster5050::kUseMessage, &SingleQuestionController::UseBooster5050);
  Handle(BoosterFreeze::kUseMessage, &SingleQuestionController::UseBoosterFreeze);
  Handle(BoosterBullseye::kUseMessage, &SingleQuestionController::UseBoosterBullseye);
  Handle(BoosterBullseye::kStreetPauseMessage, &SingleQuestionController::PauseTime);
  Handle(BoosterBullseye::kClickableMessage, &SingleQuestionController::SetAnswerButtonsClickable);
  Handle(GameTimerScript::kPauseGame, &SingleQuestionController::PauseGame);
  Handle(GameTicket::kUseTicketMessage, &SingleQuestionController::UseTicket);

  // Stays false until activateTimer's delay has passed; until then answered returns at its first
  // line.
  mayClick = false;
  if (GameTimer) GameTimer->SetTimer(gameObject(), kQuestionSeconds);
  SetActive(questionObject, false);
  SetActive(imageQuestionObject, false);
  cityMusic = CityMusic::Instance();
  SetActive(Booster5050Container, FirebaseManager::IsBoosterEnabled(BoosterTypes::Booster5050));
  SetActive(BoosterBullseyeContainer,
            FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterBullseye));
  SetActive(BoosterFreezeContainer, FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterFreeze));
  // The boosters take taps only while the question runs: a dart thrown
  // before the answers count would switch them off with nothing to answer.
  boxColliders.clear();
  if (booster5050ButtonParent)
    for (auto* c : booster5050ButtonParent->GetComponentsInChildren<engine::Collider2D>(true)) {
      c->set_enabled(false);
      boxColliders.emplace_back(c);
    }
}

// Both early exits, for a missing city and for a question id of 0, come before the energy is
// taken, so leaving that way costs the player nothing.
void SingleQuestionController::Start() {
  if (const auto bundle = ParameterPassing::GetParameterBundle()) {
    const auto value = [&bundle](const char* key) -> std::optional<std::string> {
      const auto it = bundle->find(key);
      return it == bundle->end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // A value that doesn't parse as a whole number counts as 0, which leaves keyQuestion false.
    if (const auto key = value(PinPointScript::kKeyQuestionKey))
      keyQuestion = ParseWhole(*key).value_or(0) == 1;
    // The help flag is used up here, so a later question that finds the same bundle gets no finger
    // from it.
    if (const auto help = value(PinPointScript::kHelpKey)) {
      ProvideHelp = *help == "1";
      ParameterPassing::ClearParameter(PinPointScript::kHelpKey);
    }
  }

  CityController* city = CityController::Instance();
  if (!city) {
    engine::Debug::LogWarning(kNoCityLog);
    Remove();
    return;
  }
  // Until this pref is 1, no question is asked of the city: selectedId stays 0, and the location
  // term and the city badges are shown.
  const bool normal = engine::PlayerPrefs::GetInt(Street::kAnsweredSingleQuestionPref, 0) == 1;
  int64_t selectedId = 0;
  if (normal) {
    const SelectedQuestion selected = city->GetQuestionId();
    if (selected.QuestionId == 0) {
      engine::Debug::Log(kNoQuestionLog + std::to_string(selected.QuestionId));
      Remove();
      return;
    }
    selectedId = selected.QuestionId;
    // A weight without a term shows no badge at all. With a term, 1 means the city badges, 2 the
    // country ones and any other weight the global ones.
    if (const auto term = Street::HeaderTerm(selected.Weight)) {
      if (selected.Weight == 1)
        ShowBadges(*term, TextQuestionCity.get(), ImageQuestionCity.get());
      else if (selected.Weight == 2)
        ShowBadges(*term, TextQuestionCountry.get(), ImageQuestionCountry.get());
      else
        ShowBadges(*term, TextQuestionGlobal.get(), ImageQuestionGlobal.get());
    }
  } else {
    ShowBadges(Street::kLocationTerm, TextQuestionCity.get(), ImageQuestionCity.get());
  }

  const FormFields fields = Street::QuestionRequestFields(selectedId, normal);
  // The cost is measured around the call, so a failed request gives back exactly what was taken.
  // With 5 energy before and 4 after, energyTaken_ is 1; if nothing was taken it is 0.
  const int64_t before = CurrencyManager::Energy();
  Street::TakeQuestionEnergy();
  energyTaken_ = before - CurrencyManager::Energy();
  // The reply can come after the popup is gone. The Ref then tests false and the callback does
  // nothing.
  engine::Ref<SingleQuestionController> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + Street::kGetQuestionScript, fields,
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->QuestionReplied(reply);
                     });
  ParameterPassing::ClearParameter(PinPointScript::kCityIdKey);
}

void SingleQuestionController::ShowBadges(const std::string& term, engine::GameObject* text,
                                          engine::GameObject* image) {
  if (nameText) nameText->text = TrekvaleManager::GetTranslatedTerm(term);
  if (text) text->SetActive(true);
  if (image) image->SetActive(true);
}

// No reply at all gives the energy back to the local data and closes the popup. With a reply the
// currencies are refreshed, and fixWithJson decides whether the content is usable.
void SingleQuestionController::QuestionReplied(const std::optional<std::string>& reply) {
  if (!reply) {
    CurrencyManager::Data().energy += energyTaken_;
    energyTaken_ = 0;
    engine::Debug::LogError(kFetchErrorLog);
    Remove();
    return;
  }
  EnergyProgressCircle::WaitForPopups() = true;
  CurrencyManager::Refresh(true);
  fixWithJson(reply);
}

// A missing text, broken JSON, an absent data object and a record that FromJson refuses all end in
// the same error branch. That branch leaves through goBack and not EndPopup, so ended_ stays false
// and Remove doesn't ask for the results to be refreshed.
void SingleQuestionController::fixWithJson(const std::optional<std::string>& jsonString) {
  const std::optional<Json> root = jsonString ? JsonReader::ParseObject(*jsonString) : std::nullopt;
  const Json* data = root ? JsonReader::Object(*root, kDataKey) : nullptr;
  // The street question's own reader: an id, the question and its four
  // alternatives.
  const std::optional<SingleQuestion2> record =
      data ? SingleQuestion2::FromJson(*data) : std::nullopt;
  if (!record) {
    engine::Debug::LogError(kFetchErrorLog);
    ParameterPassing::ClearParameter(PinPointScript::kCityIdKey);
    ParameterPassing::ClearResults();
    goBack();
    return;
  }
  questionId = record->QuestionId;
  // A negative salary would take coins where a right answer pays.
  cashGainForSingleCorrect = std::max(record->Salary, 0);

  Question q;
  q.id = record->QuestionId;
  q.question = record->Question;
  if (!record->ImageURL.empty()) q.imageUrl = record->ImageURL;
  const std::string* texts[] = {&record->CorrectAlternative, &record->WrongAlternative1,
                                &record->WrongAlternative2, &record->WrongAlternative3};
  // The shuffle gives each alternative a random key and sorts by it. If the alternatives 1 to 4
  // draw 812, 47, 9001 and 300, they are shown in the order 2, 4, 1, 3.
  std::vector<std::pair<int, Answer>> keyed;
  keyed.reserve(4);
  std::uniform_int_distribution<int> roll(0, kShuffleKeys - 1);
  // The right alternative is the first text, so it has index 1 and the wrong ones have 2 to 4. The
  // index travels with the answer through the shuffle, and 0 stays free to mean that nothing was
  // picked.
  for (int i = 0; i < 4; ++i)
    keyed.emplace_back(roll(engine::World::Current().random()),
                       Answer{i == 0, *texts[static_cast<size_t>(i)], i + 1});
  // Just the keys are compared, and the stable sort leaves alternatives with equal keys in their
  // earlier order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, answer] : keyed) q.answers.push_back(std::move(answer));
  QuestionItem item;
  item.Initiate(q);
  // The list holds this one item, so a currentQuestionNumber of 1 already means the end.
  questions = {item};

  rqGo = ReportQuestion::Show(q, {kFlagX, kFlagY, 0}, true);
  if (rqGo && Content) {
    // The flag is hung under the card so that it moves with it. Its depth is read before the
    // change of parent and put back afterwards, while x, y and the scale are set anew in the
    // card's own space.
    engine::Transform* flag = rqGo->transform();
    const float depth = flag->localPosition().z;
    flag->SetParent(Content->transform(), false);
    flag->set_localPosition({kFlagX, kFlagY, depth});
    flag->set_localScale({kFlagScale, kFlagScale, 1});
  }
  StartCoroutine(loadNextQuestion());
}

// ---- the question ------------------------------------------------------------

SingleQuestionAnswer* SingleQuestionController::Button(int k) const {
  return textAnswerObjects[static_cast<size_t>(k)].get();
}

// Runs once to fill the card and again after the final answer. By the second run
// currentQuestionNumber has gone from 0 to 1, which is no longer below the list's size, so it ends
// the popup.
engine::Routine SingleQuestionController::loadNextQuestion(float delay) {
  if (delay > 0) co_await Yielders::Get(delay);
  co_await engine::NextFrame{};
  if (currentQuestionNumber >= static_cast<int>(questions.size())) {
    EndPopup();
    co_return;
  }
  // Set before the card is switched on, because Shown looks at this question's imageUrl to decide
  // whether it must wait for a picture.
  question = questions[static_cast<size_t>(currentQuestionNumber)];
  const Question& q = question.question;
  const bool picture = q.imageUrl.has_value();
  SetActive(questionObject, !picture);
  SetActive(imageQuestionObject, picture);
  if (picture) {
    if (shortQuestionText) shortQuestionText->text = q.question;
  } else {
    if (imageObject && imageObject->Image) imageObject->Image->sprite = nullptr;
    if (questionText) questionText->text = q.question;
  }
  // Switching the card on starts its clip, whose event leads to Shown. This happens before the
  // wait for the picture, so the card can be in while the picture is still loading.
  SetActive(Content, true);

  if (picture && imageObject) {
    engine::Ref<SingleQuestionController> self(this);
    imageObject->LoadImage(*q.imageUrl, [self] {
      if (self) self->hideLoading();
    });
    // hideLoading sets imageLoaded from the loader's callback. The test for a vanished popup keeps
    // the condition from reading a destroyed object.
    auto arrived = [self] { return !self || self->imageLoaded; };
    co_await engine::WaitUntil(arrived);
    // The mask follows the frame over the picture as it was fitted.
    if (imageMaskSprite && imageSprite && imageObject->MeasureImage) {
      // Each side of the mask is scaled by frame over measured picture. A mask 2.4 wide with a
      // frame of 2.4 and a picture measured at 1.2 becomes 2.4 * 2.4 / 1.2 = 4.8 wide. The check
      // on measure rules out a division by zero.
      const engine::Vector3 frame = imageSprite->boundsSize();
      const engine::Vector3 measure = imageObject->MeasureImage->boundsSize();
      if (measure.x > 0 && measure.y > 0)
        imageMaskSprite->size = {imageMaskSprite->size.x * frame.x / measure.x,
                                 imageMaskSprite->size.y * frame.y / measure.y};
    }
  }

  // Button k shows the answer in place k after the shuffle. The answer's own index still tells
  // which alternative it was before, and that index is what goes back to answered.
  for (int k = 0; k < 4; ++k)
    if (SingleQuestionAnswer* b = Button(k); b && static_cast<size_t>(k) < q.answers.size())
      b->SetAnswer(q.answers[static_cast<size_t>(k)]);
  // Has to follow SetAnswer, since it finds the right button by the answer stored there.
  if (ProvideHelp)
    for (int k = 0; k < 4; ++k)
      if (SingleQuestionAnswer* b = Button(k); b && b->answer.correct) b->ShowFinger();
  if (gameTicketObject) gameTicketObject->Show();
}

void SingleQuestionController::Shown() {
  // The card's clip stays in its first state until this trigger lets it go on to Idle.
  if (Content)
    if (auto* animator = Content->GetComponent<engine::Animator>())
      animator->SetTrigger(kShownTrigger);
  // Stored before the picture is checked. If the picture is still missing, this method returns and
  // hideLoading, seeing the flag, starts the timer later.
  cardShown_ = true;
  if (question.question.imageUrl && !imageLoaded) return;
  activateTimer();
  if (rqGo)
    if (auto* fader = rqGo->GetComponent<AlphaScript>()) fader->Animate(0, 1, kFlagFadeSeconds);
}

void SingleQuestionController::hideLoading() {
  SetActive(ImageLoadingObject, false);
  imageLoaded = true;
  // The timer waits for the later of the card and the picture.
  if (cardShown_) activateTimer();
}

void SingleQuestionController::activateTimer() {
  // Shown and hideLoading can both get here, and the first one through does the work. A second
  // timer start would otherwise follow for the same question.
  if (activated) return;
  activated = true;
  engine::Ref<SingleQuestionController> self(this);
  Invoke(
      "activateTimer",
      [self] {
        // The question is checked again when the delay is over, as the popup may be gone by then.
        if (!self || self->answered_) return;
        if (self->GameTimer) self->GameTimer->StartTimer();
        // From this moment answered accepts calls. The clock, the answers and the boosters all
        // start in the same step, so no time runs while taps are still refused.
        self->mayClick = true;
        self->SetBoostersClickable(true);
      },
      kActivateSeconds);
}

// Switching on is a permission and not an order: a booster whose own isClickable is false stays
// off. The casts bring the three button types to their common base so that one list can hold them.
void SingleQuestionController::SetBoostersClickable(bool on) {
  for (QuizBoosterButton* b : {static_cast<QuizBoosterButton*>(booster5050.get()),
                               static_cast<QuizBoosterButton*>(boosterFreeze.get()),
                               static_cast<QuizBoosterButton*>(boosterBullseye.get())})
    if (b)
      if (auto* c = b->GetComponent<engine::Collider2D>()) c->set_enabled(on && b->isClickable);
}

// ---- answering ---------------------------------------------------------------

int SingleQuestionController::WrongLeft() const {
  // Counts wrong alternatives that can still be tapped. Fade sets hasBeenRemoved at once, so an
  // alternative that is just greying out is already left out.
  int n = 0;
  for (int k = 0; k < 4; ++k)
    if (const SingleQuestionAnswer* b = Button(k); b && !b->answer.correct && !b->hasBeenRemoved)
      ++n;
  return n;
}

// Withdraws the ticket offer once the bought tries cover the wrong alternatives that are left.
// With three wrong ones and one try, 1 >= 3 is false and the offer stays. After a 50/50 one wrong
// one is left, and 1 >= 1 fades it. It must be called again whenever either number changes.
void SingleQuestionController::LimitTicketOffer() {
  if (gameTicketObject && !answered_ && extraTries >= WrongLeft()) gameTicketObject->Fade();
}

// A call that passes the mayClick guard has one of three outcomes. A wrong pick with a bought try
// uses up the try and the question goes on; a wrong pick while tickets are being spent is held;
// everything else is final. Index 0 stands for no pick and skips the first two, so neither a try
// nor a ticket can absorb it.
void SingleQuestionController::answered(bool correct, int answerIndex) {
  if (!mayClick) return;
  AudioHandler* audio = AudioHandler::Instance();
  if (!correct && answerIndex != 0 && extraTries > 0) {
    // A bought try: the wrong alternative greys out and the question goes on.
    --extraTries;
    for (int k = 0; k < 4; ++k)
      if (SingleQuestionAnswer* b = Button(k); b && b->answer.index == answerIndex)
        b->markAsTried();
    if (audio) audio->PlayWrongSound();
    // Comes after markAsTried, so the alternative just greyed is no longer counted. Starting with
    // three wrong ones and two tries, the comparison is now 1 >= 2 and the offer stays.
    LimitTicketOffer();
    return;
  }
  if (!correct && answerIndex != 0 && gameTicketObject && gameTicketObject->Spending()) {
    // The try on its way is for this answer: the question stands still
    // until the backend has taken or refused the tickets.
    mayClick = false;
    ticketHold_ = true;
    HoldTimer();
    SetBoostersClickable(false);
    // AwaitTicket comes back with this same index when the spending is settled, so the player's
    // pick isn't lost during the hold.
    StartCoroutine(AwaitTicket(answerIndex));
    return;
  }

  engine::PlayerPrefs::SetInt(kLastPlayedPref,
                              static_cast<int32_t>(CurrencyManager::TrekvaleDay()));
  if (GameTimer) GameTimer->StopTimer();
  for (auto& c : boxColliders)
    if (c) c->set_enabled(false);
  // mayClick turns away any further answer, while answered_ tells the boosters, a waiting dart and
  // a late ticket that the question is over. Both are set before the buttons are recoloured and
  // the follow-up work starts.
  mayClick = false;
  answered_ = true;
  if (freezeAnimationObj) SetFreezeEffectSpeed(kFrozenEffectSpeed);

  if (correct) {
    if (audio) audio->PlayCorrectSound();
    // The sum is kept here until EndPopup puts it into the results for the city.
    currentCash += cashGainForSingleCorrect;
  } else {
    if (audio) audio->PlayWrongSound();
    for (int k = 0; k < 4; ++k)
      if (SingleQuestionAnswer* b = Button(k)) b->colorIfCorrect();
  }
  for (int k = 0; k < 4; ++k)
    if (SingleQuestionAnswer* b = Button(k))
      if (auto* c = b->Collider()) c->set_enabled(false);
  // The index reported is the one from before the shuffle: 1 for the right alternative, 2 to 4 for
  // the wrong ones and 0 when nothing was picked.
  Kelm::TrackMultiParametricEvent(Street::kQuestionEvent, {{"q_id", std::to_string(questionId)},
                                                           {"j_id", "0"},
                                                           {"answer", std::to_string(answerIndex)},
                                                           {"5050_used", Flag(used5050_)},
                                                           {"freeze_used", Flag(usedFreeze_)},
                                                           {"bullseye_used", Flag(usedBullseye_)}});
  if (gameTicketObject) gameTicketObject->Fade();
  // Moves past the single question, so the loadNextQuestion started at the end of this method
  // closes the popup.
  ++currentQuestionNumber;

  if (correct) {
    // A right answer alone takes the question out of the city's stock, and a key is handed over
    // just when the popup was opened for a key question.
    if (CityController* city = CityController::Instance()) city->RemoveQuestionId(questionId);
    if (keyQuestion) ParameterPassing::PutResult(Street::kKeyReceivedResult, "1");
  }
  // A pitch below 1 means a freeze has slowed the music. It is brought back here, and
  // BoosterFreezeTime sees answered_ and leaves out its own way up.
  if (musicPitch < 1) TweenMusicPitch(1, kPitchBackSeconds);
  LogAnswer(correct, answerIndex);
  StartCoroutine(loadNextQuestion(kNextQuestionSeconds));
}

// Keeps the local record and tells the services about the answer. Right ids are appended with a
// leading comma, so 12 and then 7 give ",12,7" from an empty list. The post goes out for wrong
// answers too, with the question's worth in coins and c telling whether it was earned.
void SingleQuestionController::LogAnswer(bool correct, int /*answerIndex*/) {
  const std::string id = std::to_string(questionId);
  if (correct) {
    engine::PlayerPrefs::SetString(
        Street::kAnsweredIntroQuestionsPref,
        engine::PlayerPrefs::GetString(Street::kAnsweredIntroQuestionsPref, "") + "," + id);
    CurrencyManager::LogCoinsReceived(cashGainForSingleCorrect, CurrencyReasons::Question);
  }
  Kelm::TrackEvent(correct ? Street::kCorrectEvent : Street::kWrongEvent);
  // The hook may be unset, so it is tested before the call.
  if (correct && hooks().collectPassMissionScores)
    hooks().collectPassMissionScores(UserPassMissionType::Questions, 1);
  WwwManager::DoPost(
      WwwManager::API_URL() + Street::kAnsweredScript,
      FormFields{
          {"c", Flag(correct)}, {"q", id}, {"coins", std::to_string(cashGainForSingleCorrect)}});
}

// Ends the hold and repeats the held answer. A completed purchase has raised extraTries through
// UseTicket, which sends the repeated call into the branch for a bought try; otherwise it becomes
// the final wrong answer.
engine::Routine SingleQuestionController::AwaitTicket(int answerIndex) {
  engine::Ref<GameTicket> ticket = gameTicketObject;
  auto settled = [ticket] { return !ticket || !ticket->Spending(); };
  co_await engine::WaitUntil(settled);
  ticketHold_ = false;
  HoldTimer();
  // Has to be true again before the call below, or answered would return at its guard and the
  // question would stand still.
  mayClick = true;
  SetBoostersClickable(true);
  // With the try bought the alternative greys out; without it the answer
  // stands.
  answered(false, answerIndex);
}

// The timer's message counts as a wrong answer without a pick. While a ticket holds the question
// mayClick is false, so the message has no effect then.
void SingleQuestionController::PauseGame() { answered(false, 0); }

void SingleQuestionController::UseTicket() {
  if (answered_ || ended_) {
    engine::Debug::LogWarning(kLateTicketLog);
    return;
  }
  // One message is worth one try. The offer is checked straight away, since this try may already
  // cover the last wrong alternative.
  ++extraTries;
  LimitTicketOffer();
}

// Switching the buttons back on must not revive one that was greyed out or already tapped, so
// those keep their colliders off whatever the message says.
void SingleQuestionController::SetAnswerButtonsClickable(bool clickable) {
  for (int k = 0; k < 4; ++k)
    if (SingleQuestionAnswer* b = Button(k))
      if (auto* c = b->Collider()) c->set_enabled(clickable && !b->hasBeenRemoved && !b->isClicked);
}

// ---- the way out ---------------------------------------------------------------

void SingleQuestionController::EndPopup() {
  // The final results are stored once. They have to be in place before goBack, because without a
  // visible card goBack reaches Remove at once, and Remove has the city read them.
  if (ended_) return;
  ended_ = true;
  ParameterPassing::PutResult(Street::kEarnedCashResult, std::to_string(currentCash));
  if (currentCash < 1) {
    CurrencyManager::Refresh(true);
  } else {
    Street::CountRightAnswer();
    ParameterPassing::PutResult(Street::kRefreshAchievementsResult, "1");
  }
  ReportQuestion::Destroy();
  rqGo = nullptr;
  goBack();
}

void SingleQuestionController::goBack() {
  // With a visible card this starts the way out and nothing more: the clip's event calls Hidden,
  // and that calls Remove. Otherwise Remove runs right here.
  auto* animator = Content ? Content->GetComponent<engine::Animator>() : nullptr;
  // A card that never came in has no way out to play.
  if (animator && Content->activeInHierarchy())
    animator->SetTrigger(kHideTrigger);
  else
    Remove();
  if (!ReportQuestion::QuestionsToReport().empty()) {
    reportsOpened_ = true;
    ReportQuestionsPopup::ShowPopup();
  }
}

void SingleQuestionController::Hidden() { Remove(); }

void SingleQuestionController::Remove() {
  // Failed starts, goBack and the card's event can all lead here, and a second call does nothing.
  // Since EndPopup alone sets ended_, a question that failed to load never triggers refreshResults
  // below.
  if (removed_) return;
  removed_ = true;
  engine::Destroy(ObjectToDestroy ? ObjectToDestroy.get() : gameObject());
  // Not a popup of the stack, whose close would have the city pay the
  // results; the reports popup's close does when it was opened.
  if (ended_ && !reportsOpened_)
    if (hooks().refreshResults) hooks().refreshResults();
}

void SingleQuestionController::OnDestroy() {
  // The tween goes first, so it can't write to musicPitch after the pitch has been put back to 1.
  pitchTween_.Kill();
  musicPitch = 1;
  if (freezeAnimationObj) {
    SetFreezeEffectSpeed(1);
    // It sits beside the card, not in it.
    engine::Destroy(freezeAnimationObj.get());
  }
}

// ---- boosters ------------------------------------------------------------------

void SingleQuestionController::TweenMusicPitch(float to, float seconds) {
  // Two tweens would fight over the same field, so the old one is stopped. The new one starts from
  // the pitch reached so far, which avoids a jump when it takes over halfway.
  pitchTween_.Kill();
  engine::Ref<SingleQuestionController> self(this);
  pitchTween_ = engine::Tweens::Value(musicPitch, to, seconds, [self](float v) {
                  if (self) self->musicPitch = v;
                }).SetEase(engine::Ease::InCubic);
}

// The animator and the smoke keep separate speeds, so both are set to hold the effect together.
void SingleQuestionController::SetFreezeEffectSpeed(float speed) {
  if (!freezeAnimationObj) return;
  if (auto* animator = freezeAnimationObj->GetComponent<engine::Animator>())
    animator->speed = speed;
  if (smokeParticles) smokeParticles->main.simulationSpeed = speed;
}

// The freeze, the bullseye's pause and a pending ticket each have a flag, and the clock runs when
// none is set. If the freeze ends while a ticket is pending, ticketHold_ keeps the clock still.
// Callers therefore change their own flag and call this, and don't write timeIsFrozen themselves.
void SingleQuestionController::HoldTimer() {
  if (GameTimer) GameTimer->timeIsFrozen = freezeHold_ || pauseHold_ || ticketHold_;
}

void SingleQuestionController::PauseTime(bool pause) {
  pauseHold_ = pause;
  HoldTimer();
}

void SingleQuestionController::UseBooster5050() {
  if (answered_) return;
  // Kept for the event that answered sends; the flag has no part in what the booster does.
  used5050_ = true;
  StartCoroutine(BoosterRemoveTwo());
}

// Greys out up to two wrong alternatives, one per frame. The list is rebuilt for each pick, so the
// same button can't be drawn twice: with wrong ones at 0, 2 and 3 and 2 drawn first, the second
// draw is between 0 and 3. An answer given between the frames stops it.
engine::Routine SingleQuestionController::BoosterRemoveTwo() {
  co_await engine::NextFrame{};
  for (int n = 0; n < 2; ++n) {
    if (n > 0) co_await engine::NextFrame{};
    if (answered_) co_return;
    // Among the wrong alternatives still shown: a try may have greyed one.
    std::vector<int> left;
    for (int k = 0; k < 4; ++k)
      if (SingleQuestionAnswer* b = Button(k); b && !b->answer.correct && !b->hasBeenRemoved)
        left.push_back(k);
    // The draw below includes both ends, so its upper end is size - 1. With an empty list that
    // unsigned value would wrap round to a huge index.
    if (left.empty()) break;
    lookingIndex = left[std::uniform_int_distribution<size_t>(
        0, left.size() - 1)(engine::World::Current().random())];
    SingleQuestionAnswer* removed = Button(lookingIndex);
    removed->markAsRemoved();
    if (booster5050ButtonParent)
      if (engine::GameObject* bolt =
              engine::Instantiate(booster5050Bolt, booster5050ButtonParent->transform())) {
        bolt->transform()->set_localPosition(kBoltAt);
        if (auto* tune = bolt->GetComponent<Booster5050Bolt>()) tune->SetValues(lookingIndex);
      }
    StartCoroutine(ParticlesDelay(engine::Ref<engine::Transform>(removed->transform())));
  }
  // Fewer wrong alternatives are left now, so tries bought earlier may already cover them.
  LimitTicketOffer();
}

engine::Routine SingleQuestionController::ParticlesDelay(engine::Ref<engine::Transform> at) {
  co_await Yielders::Get(kBoltHitSeconds);
  // The button may have been destroyed while the bolt was on its way.
  if (!at) co_return;
  if (engine::GameObject* hit = engine::Instantiate(booster5050BoltHit))
    hit->transform()->set_position(at->position());
}

void SingleQuestionController::UseBoosterFreeze() {
  if (answered_) return;
  usedFreeze_ = true;
  StartCoroutine(BoosterFreezeTime());
}

engine::Routine SingleQuestionController::BoosterFreezeTime() {
  // The effect is made on the first use and kept for later ones. It hangs under the popup's
  // parent, so destroying the popup doesn't take it along and OnDestroy has to.
  if (!freezeAnimationObj) {
    freezeAnimationObj = engine::Instantiate(freezeAnimation, transform()->parent());
    engine::Transform* effect = freezeAnimationObj ? freezeAnimationObj->transform() : nullptr;
    if (effect && effect->childCount() > 0) {
      engine::Transform* smoke = effect->GetChild(0);
      smokeParticles = smoke->gameObject()->GetComponent<engine::ParticleSystem>();
      smoke->set_localPosition(kFreezeSmokeAt);
    }
    if (effect && effect->childCount() > 1) effect->GetChild(1)->set_localPosition(kFreezeFrostAt);
  }
  // The way down starts from full pitch, even if an earlier tween had left the music part of the
  // way.
  musicPitch = 1;
  TweenMusicPitch(kFrozenPitch, kPitchDownSeconds);
  // The clock stands still for kPitchHoldSeconds plus kPitchUpSeconds, so it runs again when the
  // music is back at its normal pitch.
  freezeHold_ = true;
  HoldTimer();
  co_await Yielders::Get(kPitchHoldSeconds);
  // The answer has brought the pitch back already.
  if (!answered_) TweenMusicPitch(1, kPitchUpSeconds);
  co_await Yielders::Get(kPitchUpSeconds);
  freezeHold_ = false;
  HoldTimer();
}

void SingleQuestionController::UseBoosterBullseye() {
  if (answered_) return;
  usedBullseye_ = true;
  StartCoroutine(BoosterThrowDart());
}

// Shows the dart's flight; the answer itself comes from the Bullseye routine, which is started on
// the right button and taps without waiting for this one. If no button holds the right answer, no
// dart is thrown.
engine::Routine SingleQuestionController::BoosterThrowDart() {
  SingleQuestionAnswer* right = nullptr;
  engine::Vector3 target{0, 0, 0};
  for (int k = 0; k < 4 && !right; ++k) {
    lookingIndexDart = k;
    SingleQuestionAnswer* b = Button(k);
    if (!b || !b->answer.correct) continue;
    right = b;
    // A local position is enough because the dart is created under the same parent as the button.
    // Just the depth is replaced, so that the dart has its own layer.
    target = b->transform()->localPosition();
    target.z = kDartDepth;
    b->StartCoroutine(b->Bullseye());
  }
  if (!right) co_return;
  // The plain pointer can't be relied on after a wait, so a Ref is kept and tested when the
  // routine goes on.
  engine::Ref<SingleQuestionAnswer> rightRef(right);
  co_await Yielders::Get(kDartStepSeconds);
  if (!rightRef) co_return;

  auto& random = engine::World::Current().random();
  engine::GameObject* dart = engine::Instantiate(bullseyeDart, rightRef->transform()->parent());
  if (!dart) co_return;
  engine::Ref<engine::GameObject> dartRef(dart);
  engine::Transform* d = dart->transform();
  // The dart starts at a random spot well below the answers, between 8 and 10 units under the
  // parent's origin.
  d->set_localPosition({std::uniform_real_distribution<float>(-8, 8)(random),
                        std::uniform_real_distribution<float>(-10, -8)(random), 0});
  if (d->childCount() > 0) d->GetChild(0)->set_localEulerAngles({0, 0, 0});
  const engine::Vector3 from = d->localPosition();
  // atan2 gives the direction in degrees from the x axis, and the 90 taken off makes straight up
  // the zero. A target directly above gives 90 - 90 = 0; one equally far to the right and up gives
  // 45 - 90 = -45, a tilt to the right.
  const float angle =
      std::atan2(target.y - from.y, target.x - from.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
  d->set_localEulerAngles({0, 0, angle});
  engine::Tweens::MoveLocal(d, target, kDartStepSeconds);
  engine::Tweens::Scale(d, {kDartScale, kDartScale, 1}, kDartStepSeconds);
  // The delay equals the flight time, so the dart lands first and then swings elastically to an
  // angle 5 degrees further.
  engine::Tweens::RotateLocal(d, {0, 0, angle + 5}, kDartTurnSeconds)
      .SetDelay(kDartStepSeconds)
      .SetEase(engine::Ease::OutElastic);
  co_await Yielders::Get(kDartStepSeconds);
  if (!dartRef) co_return;
  if (engine::GameObject* hit = engine::Instantiate(bullseyeHitEffect))
    hit->transform()->set_position(dartRef->transform()->position());
}

// ---- the template ----------------------------------------------------------------

namespace {

using engine::GameObject;

using scene::Art;
using scene::Child;
using scene::Label;

engine::SpriteRenderer* Box(GameObject* o, engine::Vector2 size, const std::string& sprite = "") {
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  // Sliced drawing makes the renderer fill the given size instead of the sprite's own.
  r->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  r->size = size;
  if (!sprite.empty()) r->sprite = Art(sprite);
  return r;
}

// An effect that plays its particles and goes after a while.
GameObject* Effect(const char* name, float seconds) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<engine::ParticleSystem>();
  o->AddComponent<SlowDestroy>()->Time = seconds;
  return o;
}

// The card comes in and calls "Shown", waits, and goes out calling "Hidden".
std::shared_ptr<const engine::AnimatorController> CardClip() {
  // The controller is built on the first call and shared by the cards after that, so it must hold
  // nothing that belongs to one popup.
  static const auto clip = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "SingleQuestionCard";
    c->AddState("In", 0.6).AddEvent(0.5, SingleQuestionContent::kShown);
    c->AddState("Idle", 1, true);
    c->AddState("Out", 0.6).AddEvent(0.5, SingleQuestionContent::kHidden);
    c->AddParameter(SingleQuestionController::kShownTrigger,
                    engine::AnimatorParameterType::Trigger);
    c->AddParameter(SingleQuestionController::kHideTrigger, engine::AnimatorParameterType::Trigger);
    // Leaving is possible from any state, so goBack can send the card out even while it is still
    // coming in.
    c->AddAnyStateTransition("Out").When(engine::AnimatorCondition::Mode::If,
                                         SingleQuestionController::kHideTrigger);
    c->AddTransition("In", "Idle")
        .When(engine::AnimatorCondition::Mode::If, SingleQuestionController::kShownTrigger);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return clip;
}

std::shared_ptr<const engine::AnimatorController> AnswerClip() {
  // The state lengths match the button's own waits: 0.35 is kFadedDelaySeconds and 0.4 is
  // kBullseyeTapSeconds. Change them together, or the sprite and the tap fall out of step with the
  // animation.
  static const auto clip = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "SingleQuestionAnswer";
    c->AddState("Normal", 1, true);
    c->AddState("Removed", 0.35);
    c->AddState("Target", 0.4);
    c->AddParameter(SingleQuestionAnswer::kBooster5050Trigger,
                    engine::AnimatorParameterType::Trigger);
    c->AddParameter(SingleQuestionAnswer::kBullseyeTrigger, engine::AnimatorParameterType::Trigger);
    c->AddAnyStateTransition("Removed").When(engine::AnimatorCondition::Mode::If,
                                             SingleQuestionAnswer::kBooster5050Trigger);
    c->AddAnyStateTransition("Target").When(engine::AnimatorCondition::Mode::If,
                                            SingleQuestionAnswer::kBullseyeTrigger);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return clip;
}

// Builds a container with the button inside it. Awake switches the container to hide a booster,
// while the button's collider decides whether it takes taps. The art names come from the booster's
// name: "BoosterFreeze" asks for "BoosterFreezeNormal" and "BoosterFreezeFaded".
template <class T>
T* BuildBooster(const char* name, engine::Transform* parent, float x,
                SingleQuestionController* receiver, bool sound) {
  GameObject* container = Child(std::string(name) + "Container", parent, {x, 0, 0});
  GameObject* o = Child(name, container->transform());
  auto* button = o->AddComponent<T>();
  button->isOnSingleQuestion = true;
  button->EventReceiver = receiver->gameObject();
  button->normalSprite = Art(std::string(name) + "Normal");
  button->fadedSprite = Art(std::string(name) + "Faded");
  button->normalCircleSprite = Art("BoosterCircleNormal");
  button->fadedCircleSprite = Art("BoosterCircleFaded");
  o->AddComponent<engine::SpriteRenderer>()->sprite = button->normalSprite;
  o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  GameObject* circle = Child("BoosterCircle", o->transform(), {0.35f, -0.35f, -0.05f});
  button->circleSprite = circle->AddComponent<engine::SpriteRenderer>();
  button->circleSprite->sprite = button->normalCircleSprite;
  button->BoostersText = Label("BoostersText", circle->transform(), {0, 0, -0.05f});
  button->BoostersText->text = std::to_string(CurrencyManager::GetBoosters(button->Type()));
  // Starts equal to the count just written into the label, so the two agree from the outset.
  button->lastSeenBoosters = CurrencyManager::GetBoosters(button->Type());
  if (sound) {
    button->audioSource = o->AddComponent<engine::AudioSource>();
    button->audioSource->playOnAwake = false;
  }
  return button;
}

}  // namespace

// One set of hooks serves all the popups and is created on first use. A hook can be empty, so
// callers test it before calling.
SingleQuestionController::Hooks& SingleQuestionController::hooks() {
  static Hooks h;
  return h;
}

// Builds the whole popup in code and connects the controller's references as it goes. The
// controller sits on the root, and what the player sees hangs under Content, so the card can be
// off while the question is being fetched.
engine::GameObject* SingleQuestionController::BuildTemplate() {
  GameObject* root = GameObject::Create("SingleQuestion");
  root->transform()->set_localPosition({0, 0, -5});
  auto* popup = root->AddComponent<SingleQuestionController>();
  popup->ObjectToDestroy = root;

  GameObject* content = Child("Content", root->transform());
  // Off until loadNextQuestion has a question to show. goBack also reads this state to tell
  // whether there is a card to play out.
  content->SetActive(false);
  popup->Content = content;
  content->AddComponent<engine::Animator>()->set_controller(CardClip());
  content->AddComponent<SingleQuestionContent>()->Controller = popup;
  engine::Transform* c = content->transform();
  Box(Child("Card", c, {0, 0, 0.5f}), {6, 9}, "SingleQuestionCard");

  popup->nameText = Label("NameText", c, {0, 3.6f, -0.1f});
  // The slots point at the popup's own fields, so one loop can fill all six. The text flag merely
  // picks the x position, and the badges stay off until ShowBadges chooses a pair.
  const struct {
    const char* name;
    engine::Ref<GameObject>* slot;
    bool text;
  } badges[] = {{"TextQuestionGlobal", &popup->TextQuestionGlobal, true},
                {"TextQuestionCountry", &popup->TextQuestionCountry, true},
                {"TextQuestionCity", &popup->TextQuestionCity, true},
                {"ImageQuestionGlobal", &popup->ImageQuestionGlobal, false},
                {"ImageQuestionCountry", &popup->ImageQuestionCountry, false},
                {"ImageQuestionCity", &popup->ImageQuestionCity, false}};
  for (const auto& b : badges) {
    GameObject* o = Child(b.name, c, {b.text ? -2.2f : -2.6f, 3.6f, -0.1f});
    o->AddComponent<engine::SpriteRenderer>()->sprite = Art(b.name);
    o->SetActive(false);
    *b.slot = o;
  }

  GameObject* timer = Child(GameTimerScript::kObjectName, c, {2.2f, 2.9f, -0.1f});
  popup->GameTimer = timer->AddComponent<GameTimerScript>();
  popup->GameTimer->timerText = Label("GameTimerText", timer->transform(), {0, 0, -0.01f});

  GameObject* text = Child("QuestionObject", c, {0, 1.6f, -0.1f});
  popup->questionObject = text;
  popup->questionText = Label("QuestionText", text->transform(), {0, 0, 0});
  GameObject* picture = Child("ImageQuestionObject", c, {0, 1.6f, -0.1f});
  popup->imageQuestionObject = picture;
  popup->shortQuestionText = Label("ShortQuestionText", picture->transform(), {1.4f, 0, 0});
  GameObject* holder = Child("QuestionImage", picture->transform(), {-1.2f, 0, -0.1f});
  auto* loader = holder->AddComponent<AsyncImageScript>();
  loader->Image = Child("Image", holder->transform())->AddComponent<engine::SpriteRenderer>();
  loader->MeasureImage =
      Box(Child("MeasureImage", holder->transform(), {0, 0, 0.05f}), {2.4f, 1.6f});
  popup->imageObject = loader;
  holder->AddComponent<engine::BoxCollider2D>()->size = {2.4f, 1.6f};
  holder->AddComponent<SingleQuestionImageZoomScript>();
  // Mask, frame and measure start at the same 2.4 by 1.6. loadNextQuestion corrects the mask when
  // the picture has been fitted.
  popup->imageMaskSprite =
      Box(Child("ImageMask", holder->transform(), {0, 0, -0.01f}), {2.4f, 1.6f}, "ImageMask");
  popup->imageSprite =
      Box(Child("ImageFrame", picture->transform(), {-1.2f, 0, -0.2f}), {2.4f, 1.6f}, "ImageFrame");
  popup->ImageLoadingObject = Child("ImageLoadingObject", picture->transform(), {-1.2f, 0, -0.3f});
  popup->ImageLoadingObject->AddComponent<engine::SpriteRenderer>()->sprite = Art("ImageLoading");
  GameObject* hint = Child("ImageFinger", picture->transform(), {-0.2f, -0.5f, -0.4f});
  hint->AddComponent<engine::SpriteRenderer>()->sprite = Art("Finger");
  hint->AddComponent<SingleQuestionImageFingerScript>();

  const auto normal = Art("AnswerNormal");
  const auto correct = Art("AnswerCorrect");
  const auto incorrect = Art("AnswerIncorrect");
  const auto faded = Art("AnswerFaded");
  const auto target = Art("AnswerTarget");
  const auto correctTarget = Art("AnswerCorrectTarget");
  for (int i = 0; i < 4; ++i) {
    // Two columns and two rows: i = 0 is at (-1.3, -0.2), 1 at (1.3, -0.2), 2 at (-1.3, -1.4) and
    // 3 at (1.3, -1.4).
    const engine::Vector3 at{i % 2 == 0 ? -1.3f : 1.3f, i < 2 ? -0.2f : -1.4f, -0.1f};
    GameObject* o = Child("TextAnswerObject" + std::to_string(i + 1), c, at);
    o->AddComponent<engine::SpriteRenderer>()->sprite = normal;
    o->AddComponent<engine::BoxCollider2D>()->size = {2.4f, 1};
    o->AddComponent<engine::Animator>()->set_controller(AnswerClip());
    auto* answer = o->AddComponent<SingleQuestionAnswer>();
    answer->Controller = popup;
    answer->normalSprite = normal;
    answer->correctSprite = correct;
    answer->incorrectSprite = incorrect;
    answer->fadedSprite = faded;
    answer->targetSprite = target;
    answer->correctTargetSprite = correctTarget;
    // SetAnswer finds this label by searching the button's children, so no reference is stored.
    Label("AnswerText", o->transform(), {0, 0, -0.05f});
    answer->Finger = Child("Finger", o->transform(), {0.8f, -0.3f, -0.1f});
    answer->Finger->AddComponent<engine::SpriteRenderer>()->sprite = Art("Finger");
    answer->Finger->SetActive(false);
    popup->textAnswerObjects[static_cast<size_t>(i)] = answer;
  }

  GameObject* boosters = Child("BoosterButtons", c, {0, -2.9f, -0.1f});
  // Awake collects the booster colliders from under this object, and the 50/50's bolts are created
  // here too.
  popup->booster5050ButtonParent = boosters;
  engine::Transform* b = boosters->transform();
  popup->booster5050 = BuildBooster<Booster5050>("Booster5050", b, -1.5f, popup, false);
  popup->boosterFreeze = BuildBooster<BoosterFreeze>("BoosterFreeze", b, 0, popup, true);
  popup->boosterBullseye = BuildBooster<BoosterBullseye>("BoosterBullseye", b, 1.5f, popup, true);
  // BuildBooster returns the button, so its container is reached as the button's parent.
  popup->Booster5050Container = popup->booster5050->transform()->parent()->gameObject();
  popup->BoosterFreezeContainer = popup->boosterFreeze->transform()->parent()->gameObject();
  popup->BoosterBullseyeContainer = popup->boosterBullseye->transform()->parent()->gameObject();

  popup->gameTicketObject = GameTicket::Build(c, root);
  popup->gameTicketObject->transform()->set_localPosition({2.2f, -3.9f, -0.1f});

  popup->booster5050Bolt = engine::Prefab("Booster5050Bolt", [] {
    GameObject* bolt = Effect("Booster5050Bolt", 1);
    // BoosterRemoveTwo looks for this component on the new bolt to tell it which button was hit.
    bolt->AddComponent<Booster5050Bolt>();
    return bolt;
  });
  popup->booster5050BoltHit =
      engine::Prefab("Booster5050BoltHit", [] { return Effect("Booster5050BoltHit", 1); });
  popup->bullseyeHitEffect =
      engine::Prefab("BullseyeHitEffect", [] { return Effect("BullseyeHitEffect", 1); });
  popup->freezeAnimation = engine::Prefab("FreezeAnimation", [] {
    GameObject* freeze = GameObject::Create("FreezeAnimation");
    freeze->AddComponent<engine::Animator>();
    // Smoke must stay the first child and frost the second, because BoosterFreezeTime finds them
    // by number.
    Child("FreezeSmoke", freeze->transform())->AddComponent<engine::ParticleSystem>();
    Child("FreezeFrost", freeze->transform())->AddComponent<engine::SpriteRenderer>()->sprite =
        Art("FreezeFrost");
    return freeze;
  });
  popup->bullseyeDart = engine::Prefab("BullseyeDart", [] {
    GameObject* dart = GameObject::Create("BullseyeDart");
    // The picture sits on a child whose own angles the throw sets to zero, so turning the parent
    // alone aims the dart.
    Child("DartBody", dart->transform())->AddComponent<engine::SpriteRenderer>()->sprite =
        Art("BullseyeDart");
    return dart;
  });
  return root;
}

}  // namespace game
