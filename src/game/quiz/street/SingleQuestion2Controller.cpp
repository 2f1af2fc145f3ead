#include "game/quiz/street/SingleQuestion2Controller.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/ImageDecoder.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UIButton.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/BoosterTypes.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/events/TrekvalePassManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/street/StreetQuestionLayout.h"
#include "game/services/Kelm.h"
#include "game/startup/ParameterPassing.h"
#include "game/startup/UserDataManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ShineUIFx.h"

namespace game {
namespace {

constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";

void FadeGroup(const engine::Ref<engine::CanvasGroup>& group, float to, float seconds,
               float delay = 0, std::function<void()> done = {}) {
  if (!group) return;
  auto tween = engine::Tweens::Value(group->alpha, to, seconds, [target = group](float a) {
    if (target) target->alpha = a;
  });
  tween.SetDelay(delay);
  if (done) tween.OnComplete(std::move(done));
}

std::string Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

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
    if (auto it = bundle->find(kKeyQuestionParameter); it != bundle->end())
      keyQuestion = JsonReader::ToLong(Json(it->second)).value_or(0) == 1;
  }
  questionTimerSecondsLeft = static_cast<float>(questionTimerSeconds);
  if (TimerText) TimerText->text = std::to_string(questionTimerSeconds);
  if (ProgressBar)
    ProgressBar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                           QuestionTimerProgressMaxWidth);
  LoadQuestion();
}

void SingleQuestion2Controller::CloseWithoutResult(const std::string& why) {
  if (closing_) return;
  closing_ = true;
  engine::Debug::LogWarning(why);
  ParameterPassing::ClearResults();
  Close(false);
}

void SingleQuestion2Controller::LoadQuestion() {
  CityController* city = CityController::Instance();
  const SelectedQuestion selected = city ? city->GetQuestionId() : SelectedQuestion{};
  if (selected.QuestionId == 0) {
    CloseWithoutResult(kNoQuestionLog);
    return;
  }
  const bool normal = engine::PlayerPrefs::GetInt(kAnsweredSingleQuestionPref, 0) == 1;
  const std::optional<std::string> header =
      normal ? HeaderTerm(selected.Weight) : std::optional<std::string>(kLocationTerm);
  if (header && HeaderText) HeaderText->text = TrekvaleManager::GetTranslatedTerm(*header);

  const FormFields fields = QuestionRequestFields(selected.QuestionId, normal);
  TakeQuestionEnergy();

  engine::Ref<SingleQuestion2Controller> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kGetQuestionScript, fields,
                         [self](const std::optional<Json>& reply) {
                           if (self) self->QuestionReplied(reply);
                         });
}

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
  record.energy = std::max<int64_t>(record.energy - kEnergyCost, 0);
  record.shouldAnimate = true;
}

void SingleQuestion2Controller::CountRightAnswer() {
  const int n = engine::PlayerPrefs::GetInt(kAnsweredSingleQuestionsPref, 0) + 1;
  engine::PlayerPrefs::SetInt(kAnsweredSingleQuestionsPref, n);
  if (n >= kIntroAnswers) engine::PlayerPrefs::SetInt(kAnsweredSingleQuestionPref, 1);
  if (n == kIntroAnswers)
    if (PinPointManager* places = PinPointManager::Instance())
      for (auto& p : places->pinPoints)
        if (p && p->PinpointType == PinPointTypes::SINGLEQUESTION)
          p->PauseClicksSpecificTime(kPinpointPauseSeconds);
}

void SingleQuestion2Controller::QuestionReplied(const std::optional<Json>& reply) {
  if (closing_) return;
  const Json* data = reply ? JsonReader::Find(*reply, kDataKey) : nullptr;
  const bool success = reply && JsonReader::Bool(*reply, kSuccessKey);
  std::optional<SingleQuestion2> question =
      success && data ? SingleQuestion2::FromJson(*data) : std::nullopt;
  if (!question) {
    CloseWithoutResult(kUnusableReplyLog);
    return;
  }
  Question = std::move(question);
  StartCoroutine(renderQuestion());
}

engine::Routine SingleQuestion2Controller::renderQuestion() {
  // The right answer lands on a random button.
  std::uniform_real_distribution<float> roll(0, 1);
  std::vector<std::pair<float, engine::Ref<SingleQuestion2Answer>>> keyed;
  for (auto& a : Answers) keyed.emplace_back(roll(engine::World::Current().random()), a);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < Answers.size(); ++i) Answers[i] = keyed[i].second;
  const SingleQuestion2& q = *Question;
  const std::string* texts[] = {&q.CorrectAlternative, &q.WrongAlternative1, &q.WrongAlternative2,
                                &q.WrongAlternative3};
  for (size_t i = 0; i < Answers.size(); ++i)
    if (Answers[i]) Answers[i]->SetAnswer(*texts[i], static_cast<int>(i) + 1, i == 0);

  const bool picture = !q.ImageURL.empty();
  if (TextQuestionContainer) TextQuestionContainer->SetActive(!picture);
  if (ImageQuestionContainer) ImageQuestionContainer->SetActive(picture);
  if (picture) {
    if (ImageQuestionText) ImageQuestionText->text = q.Question;
    imageLoading = true;
    StartCoroutine(loadImage(q.ImageURL));
    StartCoroutine(PictureDeadline());
    while (imageLoading) co_await engine::NextFrame{};
  } else if (QuestionText) {
    QuestionText->text = q.Question;
  }

  if (QuestionContainer) {
    engine::Transform* t = QuestionContainer->transform();
    const engine::Vector3 rest = t->localPosition();
    engine::Tweens::NewSequence()
        .Append(
            engine::Tweens::MoveLocal(t, {rest.x, rest.y + kBounceHeight, rest.z}, kBounceSeconds)
                .SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::MoveLocal(t, rest, kBounceSeconds).SetEase(engine::Ease::InOutSine))
        .SetDelay(kBounceDelay);
    FadeGroup(QuestionContainer, 1, kQuestionFadeSeconds, kQuestionFadeDelay);
  }

  std::vector<SingleQuestion2Answer*> shown;
  for (auto& a : Answers)
    if (a) shown.push_back(a.get());
  std::stable_sort(shown.begin(), shown.end(),
                   [](const auto* x, const auto* y) { return x->AppearIndex < y->AppearIndex; });
  float delay = kFirstAnswerDelay;
  for (auto* a : shown) {
    a->Appear(delay);
    delay += kAnswerDelayStep;
  }
  co_await Yielders::Get(delay);
  lastSeenTime = static_cast<float>(engine::Time::realtimeSinceStartup());
  QuestionStarted = true;
}

engine::Routine SingleQuestion2Controller::loadImage(std::string url) {
  auto request = engine::WebRequest::Get(url);
  request->set_timeout(kPictureDeadlineSeconds);
  imageRequest_ = request->SendWebRequest();
  co_await request;
  // The deadline has already gone on without it.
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
    for (auto* image : {QuestionImage.get(), ZoomedQuestionImage.get()})
      if (image) {
        image->sprite = sprite;
        image->set_color({1, 1, 1, 1});
      }
    if (ImageLoadingIndicator) ImageLoadingIndicator->SetActive(false);
    FitPicture(texture->width, texture->height);
  } else {
    engine::Debug::LogWarning(kPictureFailedLog + why);
  }
  imageLoading = false;
}

engine::Routine SingleQuestion2Controller::PictureDeadline() {
  co_await engine::WaitForSecondsRealtime{kPictureDeadlineSeconds};
  if (!imageLoading) co_return;
  engine::Debug::LogWarning(std::string(kPictureFailedLog) + kPictureTimedOut);
  imageLoading = false;
  if (imageRequest_) std::exchange(imageRequest_, nullptr)->Abort();
}

void SingleQuestion2Controller::FitPicture(int width, int height) {
  FitPicture(width, height, ImageContainer.get(),
             ImageQuestionText ? ImageQuestionText->GetComponent<engine::RectTransform>() : nullptr,
             ZoomedQuestionImageContainer
                 ? ZoomedQuestionImageContainer->GetComponent<engine::RectTransform>()
                 : nullptr);
}

void SingleQuestion2Controller::FitPicture(int width, int height, engine::RectTransform* frame,
                                           engine::RectTransform* label,
                                           engine::RectTransform* zoomed) {
  using Axis = engine::RectTransform::Axis;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float g = w / h * kFrameHeight;
  if (g > kFrameMaxWidth) {
    if (frame) frame->SetSizeWithCurrentAnchors(Axis::Vertical, h / w * kFrameMaxWidth);
  } else {
    if (frame) frame->SetSizeWithCurrentAnchors(Axis::Horizontal, g);
    if (label)
      label->SetSizeWithCurrentAnchors(Axis::Horizontal, kFrameMaxWidth - g + kLabelBaseWidth);
  }
  if (!zoomed) return;
  const float r = w / h * kZoomHeight;
  if (r > kZoomMaxWidth)
    zoomed->SetSizeWithCurrentAnchors(Axis::Vertical, h / w * kZoomMaxWidth);
  else
    zoomed->SetSizeWithCurrentAnchors(Axis::Horizontal, r);
}

// ---- the timer -------------------------------------------------------------

void SingleQuestion2Controller::Update() {
  if (!QuestionStarted || Answered) return;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  const float dt = now - lastSeenTime;
  if (freezeTimerSecondsLeft > 0)
    freezeTimerSecondsLeft -= dt;
  else
    questionTimerSecondsLeft -= dt;
  if (freezeTimerSecondsLeft <= 0 && questionTimerSecondsLeft <= kClockSoundSeconds &&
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

void SingleQuestion2Controller::ShowTime() {
  const float left = std::max(questionTimerSecondsLeft, 0.0f);
  if (TimerText) TimerText->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (ProgressBar)
    ProgressBar->SetSizeWithCurrentAnchors(
        engine::RectTransform::Axis::Horizontal,
        QuestionTimerProgressMaxWidth * left / static_cast<float>(questionTimerSeconds));
}

// ---- answering -------------------------------------------------------------

SingleQuestion2Answer* SingleQuestion2Controller::CorrectAnswer() const {
  for (const auto& a : Answers)
    if (a && a->IsCorrect) return a.get();
  return nullptr;
}

void SingleQuestion2Controller::Answer(bool correct, int answerIndex) {
  if (Answered || !QuestionStarted) return;
  for (auto& a : Answers)
    if (a) a->SetPressFeedback(false);
  AudioHandler* audio = AudioHandler::Instance();
  if (playing5SecSound && audio) audio->StopClock5Sound();
  float closeDelay = kCorrectCloseDelay;
  if (correct) {
    if (audio) audio->PlayCorrectSound();
  } else {
    if (audio) audio->PlayWrongSound();
    if (SingleQuestion2Answer* right = CorrectAnswer()) right->Highlight(kShowCorrectDelay, true);
    closeDelay = kWrongCloseDelay;
  }
  Answered = true;
  LogAnswer(correct, answerIndex);
  StartCoroutine(CloseAfter(closeDelay));
}

engine::Routine SingleQuestion2Controller::CloseAfter(float seconds) {
  co_await Yielders::Get(seconds);
  if (closing_) co_return;
  closing_ = true;
  Close(false);
}

void SingleQuestion2Controller::LogAnswer(bool correct, int answerIndex) {
  const SingleQuestion2& q = *Question;
  const std::string id = std::to_string(q.QuestionId);
  const std::string salary = std::to_string(q.Salary);
  if (correct) {
    if (keyQuestion) ParameterPassing::PutResult(kKeyReceivedResult, "1");
    CountRightAnswer();
    ParameterPassing::PutResult(kRefreshAchievementsResult, "1");
    ParameterPassing::PutResult(kEarnedCashResult, salary);
    UserDataManager::IncreasePiggy(q.Salary);
    engine::PlayerPrefs::SetString(
        kAnsweredIntroQuestionsPref,
        engine::PlayerPrefs::GetString(kAnsweredIntroQuestionsPref, "") + "," + id);
    CurrencyManager::LogCoinsReceived(q.Salary, CurrencyReasons::Question);
  }
  Kelm::TrackEvent(correct ? kCorrectEvent : kWrongEvent);
  if (correct) TrekvalePassManager::CollectMissionScores(UserPassMissionType::Questions, 1);
  Kelm::TrackMultiParametricEvent(
      kQuestionEvent, {{"q_id", id},
                       {"j_id", "0"},
                       {"answer", std::to_string(answerIndex)},
                       {"5050_used", Flag(Booster5050Used)},
                       {"freeze_used", Flag(BoosterFreezeUsed)},
                       {"bullseye_used", Flag(BoosterBullseyeUsed)},
                       {"locale_id", TrekvaleManager::GetTranslatedTerm(kLocaleIdTerm)}});
  WwwManager::DoPost(WwwManager::API_URL() + kAnsweredScript,
                     FormFields{{"c", Flag(correct)}, {"q", id}, {"coins", salary}});
}

// ---- boosters --------------------------------------------------------------

void SingleQuestion2Controller::SpendBooster(const char* type, bool& used, bool& pending,
                                             SingleQuestion2BoosterButton* button,
                                             void (SingleQuestion2Controller::*effect)()) {
  if (!QuestionStarted || Answered || used || pending) return;
  pending = true;
  engine::Ref<SingleQuestion2Controller> self(this);
  engine::Ref<SingleQuestion2BoosterButton> shownOn(button);
  bool* usedFlag = &used;
  bool* pendingFlag = &pending;
  const std::string boosterType = type;
  CurrencyManager::AddBoosters(
      type, -1, [self, shownOn, usedFlag, pendingFlag, effect, boosterType](bool ok) {
        if (!self) return;
        *pendingFlag = false;
        if (!ok) {
          engine::Debug::LogWarning(kBoosterRefusedLog + boosterType);
          return;
        }
        *usedFlag = true;
        if (shownOn) shownOn->Refresh(true);
        (self.get()->*effect)();
      });
}

void SingleQuestion2Controller::Use5050Booster() {
  SpendBooster(BoosterTypes::Booster5050, Booster5050Used, pending5050_, Booster5050.get(),
               &SingleQuestion2Controller::Apply5050);
}

void SingleQuestion2Controller::UseFreezeBooster() {
  SpendBooster(BoosterTypes::BoosterFreeze, BoosterFreezeUsed, pendingFreeze_, BoosterFreeze.get(),
               &SingleQuestion2Controller::ApplyFreeze);
}

void SingleQuestion2Controller::UseBullseyeBooster() {
  SpendBooster(BoosterTypes::BoosterBullseye, BoosterBullseyeUsed, pendingBullseye_,
               BoosterBullseye.get(), &SingleQuestion2Controller::ApplyBullseye);
}

void SingleQuestion2Controller::Apply5050() {
  std::uniform_real_distribution<float> roll(0, 1);
  std::vector<std::pair<float, SingleQuestion2Answer*>> wrong;
  for (auto& a : Answers)
    if (a && !a->IsCorrect) wrong.emplace_back(roll(engine::World::Current().random()), a.get());
  std::stable_sort(wrong.begin(), wrong.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < wrong.size() && i < 2; ++i) wrong[i].second->Disable();
}

void SingleQuestion2Controller::ApplyFreeze() {
  freezeTime();
  if (FreezeSource) FreezeSource->Play();
}

void SingleQuestion2Controller::freezeTime() {
  freezeTimerSecondsLeft = kFreezeSeconds;
  if (playing5SecSound) {
    playing5SecSound = false;
    if (AudioHandler* audio = AudioHandler::Instance()) audio->StopClock5Sound();
  }
  if (!FreezeImage) return;
  FreezeImage->gameObject()->SetActive(true);
  if (auto* shine = FreezeImage->GetComponent<ShineUIFx>())
    shine->StartShine(FreezeImage->gameObject(), FreezeImage->transform()->localScale());
  FadeGroup(FreezeImage, 1, kFreezeFadeIn);
  StartCoroutine(FreezeEnds());
}

engine::Routine SingleQuestion2Controller::FreezeEnds() {
  co_await Yielders::Get(kFreezeSeconds);
  engine::Ref<engine::CanvasGroup> frost = FreezeImage;
  FadeGroup(FreezeImage, 0, kFreezeFadeOut, 0, [frost] {
    if (!frost) return;
    if (auto* shine = frost->GetComponent<ShineUIFx>()) shine->StopShine(false);
  });
}

void SingleQuestion2Controller::ApplyBullseye() {
  if (BullseyeSource) BullseyeSource->Play();
  SingleQuestion2Answer* right = CorrectAnswer();
  if (!right || !Dart) return;
  engine::Transform* dart = Dart->transform();
  const float angle = right->AppearIndex % 2 != 0 ? kDartAngle : -kDartAngle;
  engine::Tweens::RotateLocal(dart, {0, 0, angle}, kDartTurnSeconds).SetEase(engine::Ease::InSine);
  const engine::Vector3 target = right->DartTarget ? right->DartTarget->transform()->position()
                                                   : right->transform()->position();
  engine::Ref<SingleQuestion2Controller> self(this);
  engine::Ref<SingleQuestion2Answer> hit(right);
  engine::Tweens::Move(dart, target, kDartFlySeconds)
      .SetEase(engine::Ease::InQuart)
      .OnComplete([self, hit] {
        if (!self || !hit) return;
        hit->Highlight(0, true);
        self->Answer(true, 1);
        if (!self->Dart) return;
        engine::Transform* d = self->Dart->transform();
        engine::Tweens::RotateLocal(d, {0, 0, 0}, kDartTurnSeconds)
            .SetEase(engine::Ease::InSine)
            .SetDelay(kDartBackDelay);
        const engine::Vector3 at = d->localPosition();
        engine::Tweens::MoveLocal(d, {at.x, kDartRestY, at.z}, kDartDropSeconds)
            .SetEase(engine::Ease::InQuart)
            .SetDelay(kDartBackDelay);
      });
}

// ---- the picture's zoom ----------------------------------------------------

void SingleQuestion2Controller::ZoomImage() {
  if (imageLoading || Answered || !ZoomedQuestionImageContainer) return;
  engine::GameObject* view = ZoomedQuestionImageContainer->gameObject();
  view->SetActive(true);
  engine::Tweens::Scale(view->transform(), {1, 1, 1}, kZoomSeconds).SetEase(engine::Ease::OutBack);
  FadeGroup(ZoomedQuestionImageContainer, 1, kZoomSeconds);
}

void SingleQuestion2Controller::Unzoom() {
  if (!ZoomedQuestionImageContainer) return;
  engine::GameObject* view = ZoomedQuestionImageContainer->gameObject();
  engine::Tweens::Scale(view->transform(), {kUnzoomScale, kUnzoomScale, 1}, kZoomSeconds)
      .SetEase(engine::Ease::InBack);
  engine::Ref<engine::GameObject> hide(view);
  FadeGroup(ZoomedQuestionImageContainer, 0, kZoomSeconds, 0, [hide] {
    if (hide) hide->SetActive(false);
  });
}

// ---- the template ----------------------------------------------------------

using engine::GameObject;
using street_layout::Label;
using street_layout::NamedSprite;
using street_layout::Overlay;
using street_layout::Ui;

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
  popup->QuestionContainer->alpha = 0;
  GameObject* textLayout = Ui("TextQuestionContainer", question->transform(), {1000, 420}, {0, 0});
  popup->TextQuestionContainer = textLayout;
  popup->QuestionText = Label("QuestionText", textLayout->transform(), {960, 380}, {0, 0});
  GameObject* imageLayout =
      Ui("ImageQuestionContainer", question->transform(), {1000, 420}, {0, 0});
  imageLayout->SetActive(false);
  popup->ImageQuestionContainer = imageLayout;
  GameObject* frame =
      Ui("ImageContainer", imageLayout->transform(), {kFrameMaxWidth, kFrameHeight}, {-280, 0});
  popup->ImageContainer = frame->GetComponent<engine::RectTransform>();
  GameObject* picture =
      Ui("QuestionImage", frame->transform(), {kFrameMaxWidth, kFrameHeight}, {0, 0});
  popup->QuestionImage = picture->AddComponent<engine::UIImage>();
  popup->QuestionImage->set_color({1, 1, 1, 0});
  auto* zoomIn = picture->AddComponent<engine::UIButton>();
  zoomIn->onClick.AddListener([self] {
    if (self) self->ZoomImage();
  });
  popup->ImageLoadingIndicator = Ui("ImageLoadingIndicator", frame->transform(), {80, 80}, {0, 0});
  popup->ImageLoadingIndicator->AddComponent<engine::UIImage>();
  popup->ImageQuestionText =
      Label("ImageQuestionText", imageLayout->transform(), {kLabelBaseWidth, 380}, {200, 0});

  // Four answers in two rows; the layout's order of appearance.
  for (int i = 0; i < 4; ++i)
    popup->Answers[i] = street_layout::AnswerButton<SingleQuestion2Answer>(top, i, -60, self);

  // The boosters under the answers.
  const struct {
    const char* name;
    const char* type;
    float x;
    engine::Ref<SingleQuestion2BoosterButton>* slot;
    void (SingleQuestion2Controller::*use)();
  } boosters[] = {
      {"Booster5050", BoosterTypes::Booster5050, -300, &popup->Booster5050,
       &SingleQuestion2Controller::Use5050Booster},
      {"BoosterFreeze", BoosterTypes::BoosterFreeze, 0, &popup->BoosterFreeze,
       &SingleQuestion2Controller::UseFreezeBooster},
      {"BoosterBullseye", BoosterTypes::BoosterBullseye, 300, &popup->BoosterBullseye,
       &SingleQuestion2Controller::UseBullseyeBooster},
  };
  for (const auto& b : boosters) {
    GameObject* o = Ui(b.name, top, {180, 180}, {b.x, -520});
    auto* image = o->AddComponent<engine::UIImage>();
    image->sprite = NamedSprite(b.name);
    auto* button = o->AddComponent<engine::UIButton>();
    auto use = b.use;
    button->onClick.AddListener([self, use] {
      if (self) (self.get()->*use)();
    });
    auto* booster = o->AddComponent<SingleQuestion2BoosterButton>();
    booster->ButtonImage = image;
    booster->BoosterSpriteDisabled = NamedSprite(std::string(b.name) + "Disabled");
    booster->BoosterType = b.type;
    GameObject* amount = Ui("BoosterAmountContainer", o->transform(), {60, 60}, {60, 60});
    amount->AddComponent<engine::UIImage>();
    booster->BoosterAmountContainer = amount;
    booster->BoosterAmount = Label("BoosterAmount", amount->transform(), {60, 60}, {0, 0});
    *b.slot = booster;
  }

  GameObject* frost = Ui("FreezeImage", top, {1080, 1920}, {0, 0});
  frost->AddComponent<engine::UIImage>()->raycastTarget = false;
  popup->FreezeImage = frost->AddComponent<engine::CanvasGroup>();
  popup->FreezeImage->alpha = 0;
  popup->FreezeImage->blocksRaycasts = false;
  GameObject* glint = Ui("Shine", frost->transform(), {200, 1920}, {-700, 0});
  glint->AddComponent<engine::UIImage>()->raycastTarget = false;
  auto* shine = frost->AddComponent<ShineUIFx>();
  shine->shine = glint->GetComponent<engine::RectTransform>();

  popup->Dart = Ui("Dart", top, {120, 240}, {0, kDartRestY});
  popup->Dart->AddComponent<engine::UIImage>()->raycastTarget = false;

  // The full-size picture over everything, closed by a tap on it.
  GameObject* zoom = Ui("ZoomedQuestionImageContainer", top, {kZoomMaxWidth, kZoomHeight}, {0, 0});
  popup->ZoomedQuestionImageContainer = zoom->AddComponent<engine::CanvasGroup>();
  popup->ZoomedQuestionImageContainer->alpha = 0;
  zoom->transform()->set_localScale({kUnzoomScale, kUnzoomScale, 1});
  GameObject* zoomed =
      Ui("ZoomedQuestionImage", zoom->transform(), {kZoomMaxWidth, kZoomHeight}, {0, 0});
  popup->ZoomedQuestionImage = zoomed->AddComponent<engine::UIImage>();
  zoomed->AddComponent<engine::UIButton>()->onClick.AddListener([self] {
    if (self) self->Unzoom();
  });
  zoom->SetActive(false);

  GameObject* sounds = GameObject::Create("Sounds", top);
  popup->FreezeSource =
      GameObject::Create("FreezeSource", sounds->transform())->AddComponent<engine::AudioSource>();
  popup->BullseyeSource = GameObject::Create("BullseyeSource", sounds->transform())
                              ->AddComponent<engine::AudioSource>();
  return root;
}

}  // namespace game
