#include "game/quiz/street/QuestionChainQuestionScript.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/ImageDecoder.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/BoosterTypes.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/street/QuestionChainController.h"
#include "game/quiz/street/SingleQuestion2BoosterButton.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/services/Kelm.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ShineUIFx.h"

namespace game {
namespace {

using Street = SingleQuestion2Controller;

void FadeGroup(const engine::Ref<engine::CanvasGroup>& group, float to, float seconds,
               float delay = 0, engine::Ease ease = engine::Ease::Linear,
               std::function<void()> done = {}) {
  if (!group) return;
  auto tween = engine::Tweens::Value(group->alpha, to, seconds, [target = group](float a) {
    if (target) target->alpha = a;
  });
  tween.SetDelay(delay).SetEase(ease);
  if (done) tween.OnComplete(std::move(done));
}

std::string Flag(bool on) { return on ? "1" : "0"; }

// The buttons in the order they appear, or the reverse.
std::vector<QuestionChainAnswer*> InAppearOrder(
    const std::array<engine::Ref<QuestionChainAnswer>, 4>& answers, bool descending) {
  std::vector<QuestionChainAnswer*> order;
  for (const auto& a : answers)
    if (a) order.push_back(a.get());
  std::stable_sort(order.begin(), order.end(), [descending](const auto* x, const auto* y) {
    return descending ? x->AppearIndex > y->AppearIndex : x->AppearIndex < y->AppearIndex;
  });
  return order;
}

}  // namespace

// ---- setting up ------------------------------------------------------------

void QuestionChainQuestionScript::SetQuestion(const QuestionChainQuestion& question) {
  Question = question;
  if (Controller) Controller->StartCoroutine(renderQuestion());
}

engine::Routine QuestionChainQuestionScript::renderQuestion() {
  std::uniform_real_distribution<float> roll(0, 1);
  std::vector<std::pair<float, engine::Ref<QuestionChainAnswer>>> keyed;
  for (auto& a : Answers) keyed.emplace_back(roll(engine::World::Current().random()), a);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < Answers.size(); ++i) Answers[i] = keyed[i].second;
  // The reader lets no question through with fewer than four.
  for (size_t i = 0; i < Answers.size() && i < Question.Alternatives.size(); ++i) {
    const QuestionChainAlternative& alternative = Question.Alternatives[i];
    if (Answers[i])
      Answers[i]->SetAnswer(alternative.Answer, alternative.AnswerIndex, alternative.IsCorrect());
  }
  const bool picture = !Question.ImageURL.empty();
  if (TextQuestionContainer) TextQuestionContainer->SetActive(!picture);
  if (ImageQuestionContainer) ImageQuestionContainer->SetActive(picture);
  if (!picture) {
    if (QuestionText) QuestionText->text = Question.Question;
    co_return;
  }
  if (ImageQuestionText) ImageQuestionText->text = Question.Question;
  imageLoading = true;
  if (Controller) {
    Controller->StartCoroutine(loadImage(Question.ImageURL));
    Controller->StartCoroutine(PictureDeadline());
  }
  while (imageLoading) co_await engine::NextFrame{};
}

engine::Routine QuestionChainQuestionScript::loadImage(std::string url) {
  auto request = engine::WebRequest::Get(url);
  request->set_timeout(Street::kPictureDeadlineSeconds);
  imageRequest_ = request->SendWebRequest();
  co_await request;
  if (!imageLoading) co_return;
  imageRequest_.reset();
  std::string why;
  std::shared_ptr<engine::Texture2D> texture;
  if (request->result() == engine::WebResult::Success)
    texture = engine::ImageDecoder::Decode(request->text(), &why);
  else
    why = request->error();
  if (texture && texture->width > 0 && texture->height > 0) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = url;
    sprite->texture = texture;
    sprite->pivot = {0.5f, 0.5f};
    if (QuestionImage) {
      QuestionImage->sprite = sprite;
      QuestionImage->set_color({1, 1, 1, 1});
    }
    if (ImageLoadingIndicator) ImageLoadingIndicator->SetActive(false);
    Street::FitPicture(
        texture->width, texture->height, ImageContainer.get(),
        ImageQuestionText ? ImageQuestionText->GetComponent<engine::RectTransform>() : nullptr,
        nullptr);
  } else {
    engine::Debug::LogWarning(kPictureFailedLog + why);
  }
  imageLoading = false;
}

engine::Routine QuestionChainQuestionScript::PictureDeadline() {
  co_await engine::WaitForSecondsRealtime{Street::kPictureDeadlineSeconds};
  if (!imageLoading) co_return;
  engine::Debug::LogWarning(std::string(kPictureFailedLog) + kPictureTimedOut);
  imageLoading = false;
  if (imageRequest_) std::exchange(imageRequest_, nullptr)->Abort();
}

// ---- coming in -------------------------------------------------------------

void QuestionChainQuestionScript::PreAppear() {
  preAppeared = true;
  if (!QuestionContainer) return;
  engine::Transform* t = QuestionContainer->transform();
  const engine::Vector3 at = t->localPosition();
  t->set_localEulerAngles({0, 0, kSwingAngle});
  t->set_localPosition({at.x, at.y + kSwingRise, at.z});
  FadeGroup(QuestionContainer, 1, kSwingFadeSeconds, 0, engine::Ease::InOutSine);
  engine::Tweens::RotateLocal(t, {0, 0, 0}, kSwingTurnSeconds).SetEase(engine::Ease::InOutSine);
  engine::Tweens::MoveLocal(t, {at.x, 0, at.z}, kSwingMoveSeconds).SetEase(engine::Ease::InOutSine);
}

void QuestionChainQuestionScript::Appear() {
  QuestionStarted = false;
  if (Controller) Controller->StartCoroutine(waitForImage());
}

engine::Routine QuestionChainQuestionScript::waitForImage() {
  questionTimerSecondsLeft = static_cast<float>(questionTimerSeconds);
  ShowTime();
  float delay = kStartDelay;
  if (!preAppeared && QuestionContainer) {
    engine::Transform* t = QuestionContainer->transform();
    const engine::Vector3 rest = t->localPosition();
    engine::Tweens::NewSequence()
        .Append(
            engine::Tweens::MoveLocal(t, {rest.x, rest.y + kBounceHeight, rest.z}, kBounceSeconds)
                .SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::MoveLocal(t, rest, kBounceSeconds).SetEase(engine::Ease::InOutSine))
        .SetDelay(delay);
    FadeGroup(QuestionContainer, 1, kFadeInSeconds, delay + kFadeInLag);
  }
  while (imageLoading) co_await engine::NextFrame{};
  for (auto* a : InAppearOrder(Answers, false)) {
    a->Appear(delay);
    delay += kAnswerDelayStep;
  }
  co_await Yielders::Get(delay);
  lastSeenTime = static_cast<float>(engine::Time::realtimeSinceStartup());
  QuestionStarted = true;
  if (Controller)
    for (auto* b : {Controller->Booster5050.get(), Controller->BoosterFreeze.get(),
                    Controller->BoosterBullseye.get()})
      if (b) b->Refresh(false);
}

// ---- the timer -------------------------------------------------------------

void QuestionChainQuestionScript::Update() {
  if (!QuestionStarted || Answered) return;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  const float dt = now - lastSeenTime;
  if (freezeTimerSecondsLeft > 0)
    freezeTimerSecondsLeft -= dt;
  else
    questionTimerSecondsLeft -= dt;
  if (freezeTimerSecondsLeft <= 0 && questionTimerSecondsLeft <= Street::kClockSoundSeconds &&
      !playing5SecSound) {
    playing5SecSound = true;
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayClock5Sound();
  }
  lastSeenTime = now;
  ShowTime();
  if (questionTimerSecondsLeft <= 0) {
    Answer(false, 0);
    QuestionStarted = false;
    Answered = true;
  }
}

void QuestionChainQuestionScript::ShowTime() {
  const float left = std::max(questionTimerSecondsLeft, 0.0f);
  if (TimerText) TimerText->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (ProgressBar)
    ProgressBar->SetSizeWithCurrentAnchors(
        engine::RectTransform::Axis::Horizontal,
        QuestionTimerProgressMaxWidth * left / static_cast<float>(questionTimerSeconds));
}

// ---- answering -------------------------------------------------------------

QuestionChainAnswer* QuestionChainQuestionScript::CorrectAnswer() const {
  for (const auto& a : Answers)
    if (a && a->IsCorrect) return a.get();
  return nullptr;
}

void QuestionChainQuestionScript::Answer(bool correct, int answerIndex) {
  if (Answered || !QuestionStarted) return;
  for (auto& a : Answers)
    if (a) a->SetPressFeedback(false);
  AudioHandler* audio = AudioHandler::Instance();
  if (playing5SecSound && audio) audio->StopClock5Sound();
  float delay = Street::kCorrectCloseDelay;
  if (correct) {
    if (audio) audio->PlayCorrectSound();
  } else {
    if (audio) audio->PlayWrongSound();
    if (QuestionChainAnswer* right = CorrectAnswer())
      right->Highlight(Street::kShowCorrectDelay, true);
    delay = Street::kWrongCloseDelay;
  }
  Answered = true;
  LogAnswer(answerIndex);
  if (Controller) Controller->StartCoroutine(Leave(delay));
}

void QuestionChainQuestionScript::LogAnswer(int answerIndex) {
  const int64_t job = Controller ? Controller->JobId : 0;
  Kelm::TrackMultiParametricEvent(
      Street::kQuestionEvent,
      {{"q_id", std::to_string(Question.QuestionId)},
       {"j_id", std::to_string(job)},
       {"answer", std::to_string(answerIndex)},
       {"5050_used", Flag(Booster5050Used)},
       {"freeze_used", Flag(BoosterFreezeUsed)},
       {"bullseye_used", Flag(BoosterBullseyeUsed)},
       {"locale_id", TrekvaleManager::GetTranslatedTerm(Street::kLocaleIdTerm)}});
}

engine::Routine QuestionChainQuestionScript::Leave(float delay) {
  co_await Yielders::Get(delay);
  if (QuestionContainer) {
    engine::Transform* t = QuestionContainer->transform();
    const engine::Vector3 at = t->localPosition();
    FadeGroup(QuestionContainer, 0, kLeaveFadeSeconds, 0, engine::Ease::InSine);
    engine::Tweens::MoveLocal(t, {at.x, at.y - kLeaveDrop, at.z}, kLeaveSeconds)
        .SetEase(engine::Ease::InOutSine);
    engine::Tweens::RotateLocal(t, {0, 0, kLeaveAngle}, kLeaveSeconds)
        .SetEase(engine::Ease::InOutSine);
  }
  engine::Ref<QuestionChainController> popup = Controller;
  if (popup) popup->PrepareNextQuestion();
  float hide = kAnswersLeaveDelay;
  for (auto* a : InAppearOrder(Answers, true)) {
    a->Hide(hide);
    hide += kAnswerDelayStep;
  }
  co_await Yielders::Get(kNextCardSeconds);
  if (popup) popup->LoadNextQuestion();
}

// ---- boosters --------------------------------------------------------------

bool QuestionChainQuestionScript::InPlay() const {
  if (!Controller) return false;
  const auto& cards = Controller->QuestionObjects;
  const int at = Controller->CurrentQuestion;
  return at >= 0 && at < static_cast<int>(cards.size()) &&
         cards[static_cast<size_t>(at)].get() == this;
}

SingleQuestion2BoosterButton* QuestionChainQuestionScript::Button(const char* type) const {
  if (!Controller) return nullptr;
  const std::string t = type;
  if (t == BoosterTypes::Booster5050) return Controller->Booster5050.get();
  if (t == BoosterTypes::BoosterFreeze) return Controller->BoosterFreeze.get();
  return Controller->BoosterBullseye.get();
}

void QuestionChainQuestionScript::SpendBooster(const char* type, bool& used, bool& pending,
                                               void (QuestionChainQuestionScript::*effect)()) {
  if (!QuestionStarted || Answered || used || pending) return;
  pending = true;
  engine::Ref<QuestionChainQuestionScript> self(this);
  bool* usedFlag = &used;
  bool* pendingFlag = &pending;
  const std::string boosterType = type;
  CurrencyManager::AddBoosters(
      type, -1, [self, usedFlag, pendingFlag, effect, boosterType](bool ok) {
        if (!self) return;
        *pendingFlag = false;
        if (!ok) {
          engine::Debug::LogWarning(kBoosterRefusedLog + boosterType);
          return;
        }
        *usedFlag = true;
        // The buttons serve every card: a late reply must not grey them for
        // the card that has come in since.
        if (self->InPlay())
          if (SingleQuestion2BoosterButton* button = self->Button(boosterType.c_str()))
            button->Refresh(true);
        (self.get()->*effect)();
      });
}

void QuestionChainQuestionScript::Use5050Booster() {
  SpendBooster(BoosterTypes::Booster5050, Booster5050Used, pending5050_,
               &QuestionChainQuestionScript::Apply5050);
}

void QuestionChainQuestionScript::UseFreezeBooster() {
  SpendBooster(BoosterTypes::BoosterFreeze, BoosterFreezeUsed, pendingFreeze_,
               &QuestionChainQuestionScript::ApplyFreeze);
}

void QuestionChainQuestionScript::UseBullseyeBooster() {
  SpendBooster(BoosterTypes::BoosterBullseye, BoosterBullseyeUsed, pendingBullseye_,
               &QuestionChainQuestionScript::ApplyBullseye);
}

void QuestionChainQuestionScript::Apply5050() {
  std::uniform_real_distribution<float> roll(0, 1);
  std::vector<std::pair<float, QuestionChainAnswer*>> wrong;
  for (auto& a : Answers)
    if (a && !a->IsCorrect) wrong.emplace_back(roll(engine::World::Current().random()), a.get());
  std::stable_sort(wrong.begin(), wrong.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < wrong.size() && i < 2; ++i) wrong[i].second->Disable();
}

void QuestionChainQuestionScript::ApplyFreeze() {
  freezeTime();
  if (Controller && Controller->FreezeSource) Controller->FreezeSource->Play();
}

void QuestionChainQuestionScript::freezeTime() {
  freezeTimerSecondsLeft = Street::kFreezeSeconds;
  if (playing5SecSound) {
    playing5SecSound = false;
    if (AudioHandler* audio = AudioHandler::Instance()) audio->StopClock5Sound();
  }
  if (!FreezeImage) return;
  FreezeImage->gameObject()->SetActive(true);
  if (auto* shine = FreezeImage->GetComponent<ShineUIFx>())
    shine->StartShine(FreezeImage->gameObject(), FreezeImage->transform()->localScale());
  FadeGroup(FreezeImage, 1, Street::kFreezeFadeIn);
  if (Controller) Controller->StartCoroutine(FreezeEnds());
}

engine::Routine QuestionChainQuestionScript::FreezeEnds() {
  co_await Yielders::Get(Street::kFreezeSeconds);
  engine::Ref<engine::CanvasGroup> frost = FreezeImage;
  FadeGroup(FreezeImage, 0, Street::kFreezeFadeOut, 0, engine::Ease::Linear, [frost] {
    if (!frost) return;
    if (auto* shine = frost->GetComponent<ShineUIFx>()) shine->StopShine(false);
  });
}

void QuestionChainQuestionScript::ApplyBullseye() {
  if (Controller && Controller->BullseyeSource) Controller->BullseyeSource->Play();
  QuestionChainAnswer* right = CorrectAnswer();
  if (!right || !Controller || !Controller->Dart) return;
  engine::Transform* dart = Controller->Dart->transform();
  const float angle = right->AppearIndex % 2 != 0 ? Street::kDartAngle : -Street::kDartAngle;
  engine::Tweens::RotateLocal(dart, {0, 0, angle}, Street::kDartTurnSeconds)
      .SetEase(engine::Ease::InSine);
  const engine::Vector3 target = right->DartTarget ? right->DartTarget->transform()->position()
                                                   : right->transform()->position();
  engine::Ref<QuestionChainQuestionScript> self(this);
  engine::Ref<QuestionChainAnswer> hit(right);
  engine::Ref<engine::GameObject> thrown = Controller->Dart;
  engine::Tweens::Move(dart, target, Street::kDartFlySeconds)
      .SetEase(engine::Ease::InQuart)
      .OnComplete([self, hit, thrown] {
        if (!self || !hit) return;
        hit->Highlight(0, true);
        self->Answer(true, 1);
        if (!thrown) return;
        engine::Transform* d = thrown->transform();
        engine::Tweens::RotateLocal(d, {0, 0, 0}, Street::kDartTurnSeconds)
            .SetEase(engine::Ease::InSine)
            .SetDelay(Street::kDartBackDelay);
        const engine::Vector3 at = d->localPosition();
        engine::Tweens::MoveLocal(d, {at.x, Street::kDartRestY, at.z}, Street::kDartDropSeconds)
            .SetEase(engine::Ease::InQuart)
            .SetDelay(Street::kDartBackDelay);
      });
}

}  // namespace game
