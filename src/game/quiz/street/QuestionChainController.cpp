/*
 * Runs the question chain from request to close. Start posts for the job's questions; Replied
 * reads the answer, starts the countdown and makes an inactive card per question. The countdown
 * leads to StartPlay, which shows the first card. From then on the cards drive the flow: an
 * answered card calls PrepareNextQuestion, which moves CurrentQuestion on, and later
 * LoadNextQuestion, which swaps the cards or, past the last one, ends the chain. playStarted_
 * keeps play from beginning twice, and closing_ keeps the popup from closing twice.
 */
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
#include "game/city/CityEvent.h"
#include "game/city/CityMusic.h"
#include "game/common/JsonReader.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/street/StreetQuestionCard.h"
#include "game/quiz/street/StreetQuestionLayout.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/CountdownScript.h"

namespace game {

using street_layout::FadeGroup;
using Card = StreetQuestionCard;

// ---- loading ---------------------------------------------------------------

void QuestionChainController::Start() {
  if (CityMusic* music = CityMusic::Instance()) music->Silence();
  if (QuestionTemplate) QuestionTemplate->SetActive(false);
  QuestionObjects.clear();
  // ProvideHelp becomes true only for a value that reads as 1; an unreadable value counts as 0.
  // Without the parameter the field keeps its value.
  if (const auto bundle = ParameterPassing::GetParameterBundle())
    if (auto it = bundle->find(kHelpParameter); it != bundle->end())
      ProvideHelp = JsonReader::ToLong(Json(it->second)).value_or(0) == 1;
  // The parameter is taken out once read, so a popup opened later does not pick up this one's help
  // setting.
  ParameterPassing::ClearParameter(kHelpParameter);

  // Outside a city event the request also carries a question count, from remote config or else the
  // quiz's default; during an event the count is left out.
  FormFields fields{{"i", std::to_string(JobId)}};
  if (!CityEvent::IsPlayingEvent())
    fields.Set("q_count",
               FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kJobQuestionCount)
                   .value_or(QuestionController::kDefaultQuestionCount));
  // The reply can come after the popup is gone, so the callback holds a reference it can test and
  // not a bare this.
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
  // Results are cleared before closing, as in EndChain, so that nothing left in them can pass for
  // an outcome of this popup.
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
  // A missing job block is no reason to close: only the header text needs it here, and the
  // questions can be played without it.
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
  // Scale 0 keeps the "3" unseen until the grow step brings it up to full size.
  t->set_localScale({0, 0, 1});
  auto say = [label](const char* text) {
    return [label, text] {
      if (label) label->text = text;
    };
  };
  auto go = [self] {
    if (self) self->StartPlay();
  };
  // By the constants, the "3" grows from 1 s to 1.5 s and holds until 1.75 s. Each pulse takes 0.5
  // s up and 0.5 s down, so "2" is set at 2.25 s, "1" at 3.25 s, and play starts at 4.25 s, the
  // peak of the third pulse. The label fades from 5 s and is hidden at 5.5 s.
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
  // As each beat runs twice, it must bear repeating: setting the same text again changes nothing,
  // and StartPlay stops early on its second call.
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
  // Without this check the countdown's last beat, half a second into play, would make the first
  // card appear again.
  if (playStarted_) return;
  playStarted_ = true;
  if (MusicSource) MusicSource->Play();
  LoadNextQuestion();
  // These groups are built with alpha 0, so the header and the boosters stay unseen until play
  // begins.
  for (const auto& group : {DummyContainer, HeaderContainer, BoosterContainer})
    FadeGroup(group, 1, kContainersFadeSeconds, kContainersDelay, engine::Ease::InOutSine);
}

// ---- the cards -------------------------------------------------------------

void QuestionChainController::renderQuestion() {
  // The copies go beside the template, under its parent, and so take its place in the layering;
  // without a template they go straight under the popup.
  engine::Transform* parent = QuestionTemplate ? QuestionTemplate->transform()->parent() : nullptr;
  engine::Ref<QuestionChainController> self(this);
  for (const QuestionChainQuestion& question : Questions) {
    engine::GameObject* copy = engine::Instantiate(card_, parent ? parent : transform());
    // A failed copy is skipped, so QuestionObjects can be shorter than Questions; the bounds
    // checks therefore go by QuestionObjects.
    if (!copy) continue;
    // Earlier cards lie on top of later ones.
    copy->transform()->SetAsFirstSibling();
    copy->SetActive(false);
    auto* card = copy->GetComponent<QuestionChainQuestionScript>();
    // This has to be set before SetQuestion, which runs the card's loading through the popup and
    // without it would only store the question.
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
  // CurrentQuestion is already 0 during the countdown, so it is playStarted_ that keeps boosters
  // and zoom without effect until play begins.
  if (!playStarted_ || CurrentQuestion < 0 ||
      CurrentQuestion >= static_cast<int>(QuestionObjects.size()))
    return nullptr;
  return QuestionObjects[static_cast<size_t>(CurrentQuestion)].get();
}

void QuestionChainController::PrepareNextQuestion() {
  // The index moves first, so card 0 is never prepared here. With ten cards the tenth answer takes
  // it from 9 to 10, nothing is prepared, and LoadNextQuestion reads 10 as the end.
  ++CurrentQuestion;
  if (CurrentQuestion >= static_cast<int>(QuestionObjects.size())) return;
  if (QuestionChainQuestionScript* next =
          QuestionObjects[static_cast<size_t>(CurrentQuestion)].get()) {
    next->gameObject()->SetActive(true);
    next->PreAppear();
  }
}

// Shows the card at CurrentQuestion without moving the index, which is PrepareNextQuestion's part.
// After the first answer the index is 1: card 0 is hidden and card 1 appears.
void QuestionChainController::LoadNextQuestion() {
  const int n = static_cast<int>(QuestionObjects.size());
  if (CurrentQuestion < n) {
    if (CurrentQuestion > 0)
      if (auto& previous = QuestionObjects[static_cast<size_t>(CurrentQuestion - 1)])
        previous->gameObject()->SetActive(false);
    if (auto& card = QuestionObjects[static_cast<size_t>(CurrentQuestion)]) {
      // A prepared card is active already; the first card, which comes straight from StartPlay, is
      // not.
      card->gameObject()->SetActive(true);
      card->Appear();
    }
    return;
  }
  if (closing_) return;
  // Set before the coroutine starts, so that another call during its wait cannot begin a second
  // ending.
  closing_ = true;
  StartCoroutine(EndChain());
}

engine::Routine QuestionChainController::EndChain() {
  // The fade runs beside the wait below. Both take 1 s, so a longer fade needs a longer
  // kCloseDelay, or the popup closes before the music has faded out.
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
  // The booster buttons belong to the popup and serve every card; a tap goes to the card in play
  // and is dropped when there is none.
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
  // A card without a picture gives null here, which also takes the previous card's picture out of
  // the view.
  if (ZoomedQuestionImage) ZoomedQuestionImage->sprite = sprite;
  engine::GameObject* view = ZoomedQuestionImageContainer->gameObject();
  // The fit sets one side only: start from the full size, as the view
  // serves one card after another.
  if (auto* rect = view->GetComponent<engine::RectTransform>()) {
    rect->set_sizeDelta({Card::kZoomMaxWidth, Card::kZoomHeight});
    if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0)
      Card::FitPicture(sprite->texture->width, sprite->texture->height, nullptr, nullptr, rect);
  }
  Card::OpenZoom(ZoomedQuestionImageContainer);
}

void QuestionChainController::Unzoom() { Card::CloseZoom(ZoomedQuestionImageContainer); }

// ---- the template ----------------------------------------------------------

namespace {

using engine::GameObject;

using street_layout::Label;
using street_layout::Ui;

// The shown flag only decides whether the object is active. Even an active group stays invisible
// at alpha 0 until it is faded in, by StartPlay for the popup's groups and by the card's own
// entrance for QuestionContainer.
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
  // The popup gives the picture's button its zoom as it copies the card.
  card->BuildQuestionLayouts(body, 380, 360);

  // The answers hang from the card's root and not from QuestionContainer, so the container's swing
  // and fade leave them alone; they come and go by their own Appear and Hide.
  for (int i = 0; i < 4; ++i)
    card->Answers[i] = street_layout::AnswerButton<QuestionChainAnswer>(top, i, -380, self);

  // Made after the question and the answers, the frost lies over both; it starts hidden.
  card->BuildFrost(top, {1000, 1000});
  card->FreezeImage->gameObject()->SetActive(false);
  return root;
}

}  // namespace

engine::GameObject* QuestionChainController::BuildTemplate() {
  GameObject* root = GameObject::Create("QuestionChain");
  root->AddComponent<engine::RectTransform>()->set_sizeDelta({1080, 1920});
  auto* popup = root->AddComponent<QuestionChainController>();
  engine::Ref<QuestionChainController> self(popup);
  engine::Transform* top = root->transform();
  // This must be set before the template is made from it below; renderQuestion uses it again for
  // each question.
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
  // Both lists run in the same order, 5050, freeze, bullseye; a swap in only one would tie a
  // button to another booster's handler.
  street_layout::BoosterRow<QuestionChainController>(
      popup->BoosterContainer->transform(), 0, self,
      {&popup->Booster5050, &popup->BoosterFreeze, &popup->BoosterBullseye},
      {&QuestionChainController::Use5050, &QuestionChainController::UseFreeze,
       &QuestionChainController::UseBullseye});

  popup->CountdownText = Label("CountdownText", top, {400, 300}, {0, 100});
  popup->CountdownText->gameObject()->SetActive(false);

  popup->Dart = Ui("Dart", top, {120, 240}, {0, Card::kDartRestY});
  // The dart lies over the cards, so it must not catch taps meant for the answers beneath it.
  popup->Dart->AddComponent<engine::UIImage>()->raycastTarget = false;

  // Made after the cards, the boosters and the dart, so the open view covers them.
  popup->ZoomedQuestionImageContainer =
      Card::BuildZoomView(top, &popup->ZoomedQuestionImage, [self] {
        if (self) self->Unzoom();
      });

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
  // Started 1 s in and 3.5 s long, this sound ends at 4.5 s, just after play begins at 4.25 s.
  popup->CountdownSource = source("CountdownSource", kCountdownSoundSeconds);
  return root;
}

}  // namespace game
