#include "game/quiz/street/QuestionChainController.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/UIButton.h"
#include "game/city/CityMusic.h"
#include "game/common/JsonReader.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/BoosterTypes.h"
#include "game/events/CityEvent.h"
#include "game/minigames/framework/CountdownScript.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/quiz/street/StreetQuestionLayout.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/ParameterPassing.h"
#include "game/ui/BaseButton.h"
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

}  // namespace

// ---- loading ---------------------------------------------------------------

void QuestionChainController::Start() {
  if (CityMusic* music = CityMusic::Instance()) music->Silence();
  if (QuestionTemplate) QuestionTemplate->SetActive(false);
  QuestionObjects.clear();
  if (const auto bundle = ParameterPassing::GetParameterBundle())
    if (auto it = bundle->find(kHelpParameter); it != bundle->end())
      ProvideHelp = JsonReader::ToLong(Json(it->second)).value_or(0) == 1;
  ParameterPassing::ClearParameter(kHelpParameter);

  FormFields fields{{"i", std::to_string(JobId)}};
  if (!CityEvent::IsPlayingEvent())
    fields.Set("q_count",
               FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kJobQuestionCount)
                   .value_or(QuestionController::kDefaultQuestionCount));
  engine::Ref<QuestionChainController> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + QuestionController::kQuestionsScript, fields,
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->Replied(reply);
                     });
}

void QuestionChainController::CloseWithoutResult(const std::string& why) {
  if (closing_) return;
  closing_ = true;
  engine::Debug::LogError(why);
  ParameterPassing::ClearResults();
  Close(false);
}

void QuestionChainController::Replied(const std::optional<std::string>& reply) {
  if (closing_) return;
  if (!reply) {
    CloseWithoutResult(kNoReplyLog);
    return;
  }
  engine::Debug::Log(kReplyLog + *reply);
  std::string why;
  std::optional<QuestionChainJob> job = QuestionChainJob::Read(*reply, &why);
  if (!job) {
    CloseWithoutResult(kUnusableReplyLog + why + ": " + *reply);
    return;
  }
  if (!job->JobData) engine::Debug::LogWarning(kNoJobBlockLog);
  Job = std::move(job);
  Questions = Job->Questions;
  setupChain();
  renderQuestion();
}

// ---- the countdown ---------------------------------------------------------

void QuestionChainController::setupChain() {
  if (Job->JobData && HeaderText) HeaderText->text = Job->JobData->Name;
  if (!CountdownText) {
    StartPlay();
    return;
  }
  engine::Ref<QuestionChainController> self(this);
  engine::Ref<engine::TextLabel> label = CountdownText;
  engine::Transform* t = CountdownText->transform();
  CountdownText->gameObject()->SetActive(true);
  CountdownText->set_alpha(1);
  CountdownText->text = "3";
  t->set_localScale({0, 0, 1});
  auto say = [label](const char* text) {
    return [label, text] {
      if (label) label->text = text;
    };
  };
  auto go = [self] {
    if (self) self->StartPlay();
  };
  auto seq = engine::Tweens::NewSequence();
  seq.AppendInterval(kCountdownDelay)
      .AppendCallback([self] {
        if (self && self->CountdownSource) self->CountdownSource->Play();
      })
      .Append(
          engine::Tweens::Scale(t, {1, 1, 1}, kCountdownGrowSeconds).SetEase(engine::Ease::OutBack))
      .AppendInterval(kCountdownHold);
  // Each pulse reports at its peak and again at its end.
  const std::function<void()> beats[] = {say("2"), say("1"), go};
  for (const auto& beat : beats)
    seq.Append(engine::Tweens::Scale(t, {kPulseScale, kPulseScale, 1}, kPulseSeconds)
                   .SetEase(engine::Ease::InCirc))
        .AppendCallback(beat)
        .Append(engine::Tweens::Scale(t, {1, 1, 1}, kPulseSeconds).SetEase(engine::Ease::InCirc))
        .AppendCallback(beat);
  seq.AppendInterval(kCountdownFadeDelay)
      .Append(engine::Tweens::Value(1, 0, kCountdownFadeSeconds,
                                    [label](float a) {
                                      if (label) label->set_alpha(a);
                                    })
                  .SetEase(engine::Ease::InSine))
      .AppendCallback([label] {
        if (label) label->gameObject()->SetActive(false);
      });
}

void QuestionChainController::StartPlay() {
  if (CountdownText)
    CountdownText->text = TrekvaleManager::GetTranslatedTerm(CountdownScript::kGoTerm);
  if (playStarted_) return;
  playStarted_ = true;
  if (MusicSource) MusicSource->Play();
  LoadNextQuestion();
  for (const auto& group : {DummyContainer, HeaderContainer, BoosterContainer})
    FadeGroup(group, 1, kContainersFadeSeconds, kContainersDelay, engine::Ease::InOutSine);
}

// ---- the cards -------------------------------------------------------------

void QuestionChainController::renderQuestion() {
  engine::Transform* parent = QuestionTemplate ? QuestionTemplate->transform()->parent() : nullptr;
  engine::Ref<QuestionChainController> self(this);
  for (const QuestionChainQuestion& question : Questions) {
    engine::GameObject* copy = engine::Instantiate(card_, parent ? parent : transform());
    if (!copy) continue;
    // Earlier cards lie on top of later ones.
    copy->transform()->SetAsFirstSibling();
    copy->SetActive(false);
    auto* card = copy->GetComponent<QuestionChainQuestionScript>();
    card->Controller = self;
    card->ZoomedQuestionImage = ZoomedQuestionImage;
    card->ZoomedQuestionImageContainer = ZoomedQuestionImageContainer;
    if (card->QuestionImage)
      if (auto* button = card->QuestionImage->GetComponent<engine::UIButton>())
        button->onClick.AddListener([self] {
          if (self) self->ZoomImage();
        });
    QuestionObjects.emplace_back(card);
    card->SetQuestion(question);
  }
}

QuestionChainQuestionScript* QuestionChainController::CardInPlay() const {
  if (!playStarted_ || CurrentQuestion < 0 ||
      CurrentQuestion >= static_cast<int>(QuestionObjects.size()))
    return nullptr;
  return QuestionObjects[static_cast<size_t>(CurrentQuestion)].get();
}

void QuestionChainController::PrepareNextQuestion() {
  ++CurrentQuestion;
  if (CurrentQuestion >= static_cast<int>(QuestionObjects.size())) return;
  if (QuestionChainQuestionScript* next =
          QuestionObjects[static_cast<size_t>(CurrentQuestion)].get()) {
    next->gameObject()->SetActive(true);
    next->PreAppear();
  }
}

void QuestionChainController::LoadNextQuestion() {
  const int n = static_cast<int>(QuestionObjects.size());
  if (CurrentQuestion < n) {
    if (CurrentQuestion > 0)
      if (auto& previous = QuestionObjects[static_cast<size_t>(CurrentQuestion - 1)])
        previous->gameObject()->SetActive(false);
    if (auto& card = QuestionObjects[static_cast<size_t>(CurrentQuestion)]) {
      card->gameObject()->SetActive(true);
      card->Appear();
    }
    return;
  }
  if (closing_) return;
  closing_ = true;
  StartCoroutine(EndChain());
}

engine::Routine QuestionChainController::EndChain() {
  if (MusicSource) {
    engine::Ref<engine::AudioSource> music = MusicSource;
    engine::Tweens::Value(music->volume(), 0, kMusicFadeSeconds, [music](float v) {
      if (music) music->set_volume(v);
    }).SetEase(engine::Ease::InOutSine);
  }
  co_await Yielders::Get(kCloseDelay);
  ParameterPassing::ClearResults();
  Close(false);
}

// ---- the buttons -----------------------------------------------------------

void QuestionChainController::Use5050() {
  if (QuestionChainQuestionScript* card = CardInPlay()) card->Use5050Booster();
}

void QuestionChainController::UseFreeze() {
  if (QuestionChainQuestionScript* card = CardInPlay()) card->UseFreezeBooster();
}

void QuestionChainController::UseBullseye() {
  if (QuestionChainQuestionScript* card = CardInPlay()) card->UseBullseyeBooster();
}

void QuestionChainController::ZoomImage() {
  QuestionChainQuestionScript* card = CardInPlay();
  if (!card || !ZoomedQuestionImageContainer) return;
  // The cards load their pictures side by side; the view shows this one's.
  const auto sprite = card->QuestionImage ? card->QuestionImage->sprite : nullptr;
  if (ZoomedQuestionImage) ZoomedQuestionImage->sprite = sprite;
  engine::GameObject* view = ZoomedQuestionImageContainer->gameObject();
  // The fit sets one side only: start from the full size, as the view
  // serves one card after another.
  if (auto* rect = view->GetComponent<engine::RectTransform>()) {
    rect->set_sizeDelta({Street::kZoomMaxWidth, Street::kZoomHeight});
    if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0)
      Street::FitPicture(sprite->texture->width, sprite->texture->height, nullptr, nullptr, rect);
  }
  view->SetActive(true);
  engine::Tweens::Scale(view->transform(), {1, 1, 1}, Street::kZoomSeconds)
      .SetEase(engine::Ease::OutBack);
  FadeGroup(ZoomedQuestionImageContainer, 1, Street::kZoomSeconds);
}

void QuestionChainController::Unzoom() {
  if (!ZoomedQuestionImageContainer) return;
  engine::GameObject* view = ZoomedQuestionImageContainer->gameObject();
  engine::Tweens::Scale(view->transform(), {Street::kUnzoomScale, Street::kUnzoomScale, 1},
                        Street::kZoomSeconds)
      .SetEase(engine::Ease::InBack);
  engine::Ref<engine::GameObject> hide(view);
  FadeGroup(ZoomedQuestionImageContainer, 0, Street::kZoomSeconds, 0, engine::Ease::Linear, [hide] {
    if (hide) hide->SetActive(false);
  });
}

// ---- the template ----------------------------------------------------------

namespace {

using engine::GameObject;

using street_layout::Label;
using street_layout::NamedSprite;
using street_layout::Overlay;
using street_layout::Ui;

engine::CanvasGroup* Group(const char* name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 at, bool shown) {
  GameObject* o = Ui(name, parent, size, at);
  auto* group = o->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  o->SetActive(shown);
  return group;
}

GameObject* BuildCard() {
  GameObject* root = GameObject::Create("QuestionCard");
  root->AddComponent<engine::RectTransform>()->set_sizeDelta({1000, 1000});
  auto* card = root->AddComponent<QuestionChainQuestionScript>();
  engine::Ref<QuestionChainQuestionScript> self(card);
  engine::Transform* top = root->transform();

  engine::CanvasGroup* question = Group("QuestionContainer", top, {1000, 600}, {0, 0}, true);
  card->QuestionContainer = question;
  engine::Transform* body = question->transform();
  question->gameObject()->AddComponent<engine::UIImage>();
  card->TimerText = Label("TimerText", body, {120, 90}, {0, 250}, "15");
  GameObject* bar = Ui("ProgressBar", body, {card->QuestionTimerProgressMaxWidth, 24}, {0, 200});
  bar->AddComponent<engine::UIImage>();
  card->ProgressBar = bar->GetComponent<engine::RectTransform>();
  GameObject* textLayout = Ui("TextQuestionContainer", body, {1000, 380}, {0, 0});
  card->TextQuestionContainer = textLayout;
  card->QuestionText = Label("QuestionText", textLayout->transform(), {960, 360}, {0, 0});
  GameObject* imageLayout = Ui("ImageQuestionContainer", body, {1000, 380}, {0, 0});
  imageLayout->SetActive(false);
  card->ImageQuestionContainer = imageLayout;
  GameObject* frame = Ui("ImageContainer", imageLayout->transform(),
                         {Street::kFrameMaxWidth, Street::kFrameHeight}, {-280, 0});
  card->ImageContainer = frame->GetComponent<engine::RectTransform>();
  GameObject* picture = Ui("QuestionImage", frame->transform(),
                           {Street::kFrameMaxWidth, Street::kFrameHeight}, {0, 0});
  card->QuestionImage = picture->AddComponent<engine::UIImage>();
  card->QuestionImage->set_color({1, 1, 1, 0});
  picture->AddComponent<engine::UIButton>();
  card->ImageLoadingIndicator = Ui("ImageLoadingIndicator", frame->transform(), {80, 80}, {0, 0});
  card->ImageLoadingIndicator->AddComponent<engine::UIImage>();
  card->ImageQuestionText = Label("ImageQuestionText", imageLayout->transform(),
                                  {Street::kLabelBaseWidth, 360}, {200, 0});

  for (int i = 0; i < 4; ++i)
    card->Answers[i] = street_layout::AnswerButton<QuestionChainAnswer>(top, i, -380, self);

  GameObject* frost = Ui("FreezeImage", top, {1000, 1000}, {0, 0});
  frost->AddComponent<engine::UIImage>()->raycastTarget = false;
  card->FreezeImage = frost->AddComponent<engine::CanvasGroup>();
  card->FreezeImage->alpha = 0;
  card->FreezeImage->blocksRaycasts = false;
  GameObject* glint = Ui("Shine", frost->transform(), {200, 1000}, {-700, 0});
  glint->AddComponent<engine::UIImage>()->raycastTarget = false;
  frost->AddComponent<ShineUIFx>()->shine = glint->GetComponent<engine::RectTransform>();
  frost->SetActive(false);
  return root;
}

}  // namespace

engine::GameObject* QuestionChainController::BuildTemplate() {
  GameObject* root = GameObject::Create("QuestionChain");
  root->AddComponent<engine::RectTransform>()->set_sizeDelta({1080, 1920});
  auto* popup = root->AddComponent<QuestionChainController>();
  engine::Ref<QuestionChainController> self(popup);
  engine::Transform* top = root->transform();
  popup->card_ = engine::Prefab("QuestionCard", &BuildCard);
  Ui("Background", top, {1080, 1920}, {0, 0})->AddComponent<engine::UIImage>();

  popup->DummyContainer = Group("DummyContainer", top, {1080, 200}, {0, 860}, true);
  GameObject* progress = Ui("ChainProgress", popup->DummyContainer->transform(), {900, 30}, {0, 0});
  popup->ChainProgress = progress->AddComponent<engine::UIImage>();
  popup->HeaderContainer = Group("HeaderContainer", top, {1080, 120}, {0, 760}, true);
  popup->HeaderText = Label("HeaderText", popup->HeaderContainer->transform(), {900, 90}, {0, 0});

  // The cards; each is made first among the template's siblings.
  GameObject* cards = Ui("Cards", top, {1000, 1000}, {0, 100});
  popup->QuestionTemplate = engine::Instantiate(popup->card_, cards->transform());

  popup->BoosterContainer = Group("BoosterContainer", top, {1080, 200}, {0, -720}, true);
  const struct {
    const char* name;
    const char* type;
    float x;
    engine::Ref<SingleQuestion2BoosterButton>* slot;
    void (QuestionChainController::*use)();
  } boosters[] = {
      {"Booster5050", BoosterTypes::Booster5050, -300, &popup->Booster5050,
       &QuestionChainController::Use5050},
      {"BoosterFreeze", BoosterTypes::BoosterFreeze, 0, &popup->BoosterFreeze,
       &QuestionChainController::UseFreeze},
      {"BoosterBullseye", BoosterTypes::BoosterBullseye, 300, &popup->BoosterBullseye,
       &QuestionChainController::UseBullseye},
  };
  for (const auto& b : boosters) {
    GameObject* o = Ui(b.name, popup->BoosterContainer->transform(), {180, 180}, {b.x, 0});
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

  popup->CountdownText = Label("CountdownText", top, {400, 300}, {0, 100});
  popup->CountdownText->gameObject()->SetActive(false);

  popup->Dart = Ui("Dart", top, {120, 240}, {0, Street::kDartRestY});
  popup->Dart->AddComponent<engine::UIImage>()->raycastTarget = false;

  GameObject* zoom =
      Ui("ZoomedQuestionImageContainer", top, {Street::kZoomMaxWidth, Street::kZoomHeight}, {0, 0});
  popup->ZoomedQuestionImageContainer = zoom->AddComponent<engine::CanvasGroup>();
  popup->ZoomedQuestionImageContainer->alpha = 0;
  zoom->transform()->set_localScale({Street::kUnzoomScale, Street::kUnzoomScale, 1});
  GameObject* zoomed = Ui("ZoomedQuestionImage", zoom->transform(),
                          {Street::kZoomMaxWidth, Street::kZoomHeight}, {0, 0});
  popup->ZoomedQuestionImage = zoomed->AddComponent<engine::UIImage>();
  zoomed->AddComponent<engine::UIButton>()->onClick.AddListener([self] {
    if (self) self->Unzoom();
  });
  zoom->SetActive(false);

  GameObject* sounds = GameObject::Create("Sounds", top);
  auto source = [sounds](const char* name, double seconds, bool loop = false) {
    auto* s = GameObject::Create(name, sounds->transform())->AddComponent<engine::AudioSource>();
    s->clip = engine::AudioClip::Create(name, seconds);
    s->loop = loop;
    return s;
  };
  popup->FreezeSource = source("FreezeSource", 1);
  popup->BullseyeSource = source("BullseyeSource", 1);
  popup->MusicSource = source("MusicSource", kMusicLoopSeconds, true);
  popup->CountdownSource = source("CountdownSource", kCountdownSoundSeconds);
  return root;
}

}  // namespace game
