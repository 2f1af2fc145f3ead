/*
 * Drives a street question card: picks its text or picture layout, runs its clock, applies its
 * boosters and builds its UI parts. For a picture, a download and a deadline race, and whichever
 * clears imageLoading first decides the outcome. TickClock does nothing until StartClock has run.
 * A clock that runs out and a dart that lands both call Answer, while MarkAnswered plays the
 * outcome and sets Answered, which stops the clock and refuses further booster spends.
 */
#include "game/quiz/street/StreetQuestionCard.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "engine/Debug.h"
#include "engine/ImageDecoder.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/street/StreetQuestionLayout.h"
#include "game/services/Kelm.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ShineUIFx.h"

namespace game {

using street_layout::FadeGroup;

// The owner stands for the card's lifetime: the booster and dart callbacks hold a Ref to it and do
// nothing once it is gone, so the card must live at least as long as its owner. With ownZoom set,
// a loaded picture also goes into the card's own zoomed view.
StreetQuestionCard::StreetQuestionCard(engine::Object* owner, const char* pictureFailedLog,
                                       bool ownZoom)
    : owner_(owner), pictureFailedLog_(pictureFailedLog), ownZoom_(ownZoom) {}

std::string StreetQuestionCard::Flag(bool on) { return on ? "1" : "0"; }

// Shuffles the indices 0 to 3 by giving each a random key and sorting by key. Rolls of 0.7, 0.2,
// 0.9 and 0.4 give the order 1, 3, 0, 2. Each index appears exactly once, whatever the rolls.
std::array<std::size_t, 4> StreetQuestionCard::RandomOrder() {
  std::uniform_real_distribution<float> roll(0, 1);
  std::array<std::pair<float, std::size_t>, 4> keyed;
  for (std::size_t i = 0; i < keyed.size(); ++i)
    keyed[i] = {roll(engine::World::Current().random()), i};
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::array<std::size_t, 4> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = keyed[i].second;
  return order;
}

// ---- the question and its picture -------------------------------------------

void StreetQuestionCard::ShowQuestion(const std::string& text, const std::string& imageUrl,
                                      engine::Behaviour* runner) {
  // An empty address is what makes this a text question; the picture branch fills a different
  // label.
  const bool picture = !imageUrl.empty();
  if (TextQuestionContainer) TextQuestionContainer->SetActive(!picture);
  if (ImageQuestionContainer) ImageQuestionContainer->SetActive(picture);
  if (!picture) {
    if (QuestionText) QuestionText->text = text;
    return;
  }
  if (ImageQuestionText) ImageQuestionText->text = text;
  // Must be set before the coroutines start, as both take a false value to mean that the other one
  // has already settled the picture.
  imageLoading = true;
  if (runner) {
    runner->StartCoroutine(loadImage(imageUrl));
    runner->StartCoroutine(PictureDeadline());
  }
}

// Loads and decodes the picture, then fits the frame to it. A failed request and undecodable data
// end the same way, with a warning and imageLoading cleared, so the card is not held up by a bad
// picture.
engine::Routine StreetQuestionCard::loadImage(std::string url) {
  auto request = engine::WebRequest::Get(url);
  request->set_timeout(kPictureDeadlineSeconds);
  // Kept so that PictureDeadline can abort the request while this coroutine waits on it.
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
  // The size check also protects FitPicture, which divides by both width and height.
  if (texture && texture->width > 0 && texture->height > 0) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = url;
    sprite->texture = texture;
    sprite->pivot = {0.5f, 0.5f};
    for (auto* image : {QuestionImage.get(), ownZoom_ ? ZoomedQuestionImage.get() : nullptr})
      if (image) {
        image->sprite = sprite;
        // The picture is built with zero alpha, so without this the sprite would stay invisible.
        image->set_color({1, 1, 1, 1});
      }
    if (ImageLoadingIndicator) ImageLoadingIndicator->SetActive(false);
    FitPicture(texture->width, texture->height);
  } else {
    engine::Debug::LogWarning(pictureFailedLog_ + why);
  }
  imageLoading = false;
}

// Gives up on a picture that takes too long. It waits in real time, so a changed time scale does
// not stretch the limit.
engine::Routine StreetQuestionCard::PictureDeadline() {
  co_await engine::WaitForSecondsRealtime{kPictureDeadlineSeconds};
  if (!imageLoading) co_return;
  engine::Debug::LogWarning(std::string(pictureFailedLog_) + kPictureTimedOut);
  // Cleared before the abort, so that loadImage, when it resumes, sees that the wait is over and
  // leaves the card alone.
  imageLoading = false;
  // The member is emptied before Abort runs, so nothing reached from the abort can find the old
  // request there.
  if (imageRequest_) std::exchange(imageRequest_, nullptr)->Abort();
}

void StreetQuestionCard::FitPicture(int width, int height) {
  FitPicture(width, height, ImageContainer.get(),
             ImageQuestionText ? ImageQuestionText->GetComponent<engine::RectTransform>() : nullptr,
             ownZoom_ && ZoomedQuestionImageContainer
                 ? ZoomedQuestionImageContainer->GetComponent<engine::RectTransform>()
                 : nullptr);
}

// Keeps the picture's proportions by changing one side of the frame and leaving the other, which
// must therefore still have its built size of kFrameMaxWidth by kFrameHeight. Null parts are
// skipped.
void StreetQuestionCard::FitPicture(int width, int height, engine::RectTransform* frame,
                                    engine::RectTransform* label, engine::RectTransform* zoomed) {
  using Axis = engine::RectTransform::Axis;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The width the picture would need at full frame height. A 2:1 picture needs twice kFrameHeight;
  // if that exceeds kFrameMaxWidth, the width stays at its maximum and the height shrinks to half
  // of it.
  const float g = w / h * kFrameHeight;
  if (g > kFrameMaxWidth) {
    if (frame) frame->SetSizeWithCurrentAnchors(Axis::Vertical, h / w * kFrameMaxWidth);
  } else {
    if (frame) frame->SetSizeWithCurrentAnchors(Axis::Horizontal, g);
    // The label gains the width that the frame gives up: a picture needing 60% of kFrameMaxWidth
    // leaves the label its base width plus the other 40%.
    if (label)
      label->SetSizeWithCurrentAnchors(Axis::Horizontal, kFrameMaxWidth - g + kLabelBaseWidth);
  }
  if (!zoomed) return;
  // The zoomed view follows the same rule with its own limits.
  const float r = w / h * kZoomHeight;
  if (r > kZoomMaxWidth)
    zoomed->SetSizeWithCurrentAnchors(Axis::Vertical, h / w * kZoomMaxWidth);
  else
    zoomed->SetSizeWithCurrentAnchors(Axis::Horizontal, r);
}

void StreetQuestionCard::OpenZoom(const engine::Ref<engine::CanvasGroup>& view) {
  if (!view) return;
  engine::GameObject* o = view->gameObject();
  // Activated first, since the view is inactive while closed and would otherwise animate unseen.
  o->SetActive(true);
  engine::Tweens::Scale(o->transform(), {1, 1, 1}, kZoomSeconds).SetEase(engine::Ease::OutBack);
  FadeGroup(view, 1, kZoomSeconds);
}

void StreetQuestionCard::CloseZoom(const engine::Ref<engine::CanvasGroup>& view) {
  if (!view) return;
  engine::GameObject* o = view->gameObject();
  engine::Tweens::Scale(o->transform(), {kUnzoomScale, kUnzoomScale, 1}, kZoomSeconds)
      .SetEase(engine::Ease::InBack);
  // The object may be destroyed before the fade ends, hence a Ref instead of the raw pointer.
  // Deactivation waits for the end of the fade, or the closing animation would be cut off.
  engine::Ref<engine::GameObject> hide(o);
  FadeGroup(view, 0, kZoomSeconds, 0, engine::Ease::Linear, [hide] {
    if (hide) hide->SetActive(false);
  });
}

// ---- the clock -------------------------------------------------------------

void StreetQuestionCard::StartClock() {
  // Without this the first tick would charge the player for the time before the question started.
  lastSeenTime = static_cast<float>(engine::Time::realtimeSinceStartup());
  QuestionStarted = true;
}

// Advances the clock by the real time since the last tick, so uneven frames and the time scale do
// not change how long the player has. Expected to be called repeatedly while the question is open.
void StreetQuestionCard::TickClock() {
  if (!QuestionStarted || Answered) return;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  const float dt = now - lastSeenTime;
  // A tick is charged to one timer only. With 0.1 s of freeze left and a tick of 0.5 s, the freeze
  // drops to -0.4 and the question's time loses nothing.
  if (freezeTimerSecondsLeft > 0)
    freezeTimerSecondsLeft -= dt;
  else
    questionTimerSecondsLeft -= dt;
  // The flag makes the sound start once instead of on each tick; freezeTime clears it so the sound
  // can start again after the freeze.
  if (freezeTimerSecondsLeft <= 0 && questionTimerSecondsLeft <= kClockSoundSeconds &&
      !playing5SecSound) {
    playing5SecSound = true;
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayClock5Sound();
  }
  lastSeenTime = now;
  ShowTime();
  if (questionTimerSecondsLeft <= 0) {
    // Answer runs while Answered is still false, and the two flags after it make the next tick
    // return early whatever Answer did. Answer must not destroy the card, as its members are
    // written afterwards.
    Answer(false, 0);
    QuestionStarted = false;
    Answered = true;
  }
}

// Rounds up, so 0.2 s left still reads 1 and 0 appears only when time is up. The bar is
// proportional: 5 s left of 20 gives a quarter of its full width. Negative time is clamped to zero
// for both.
void StreetQuestionCard::ShowTime() {
  const float left = std::max(questionTimerSecondsLeft, 0.0f);
  if (TimerText) TimerText->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (ProgressBar)
    ProgressBar->SetSizeWithCurrentAnchors(
        engine::RectTransform::Axis::Horizontal,
        QuestionTimerProgressMaxWidth * left / static_cast<float>(questionTimerSeconds));
}

// ---- answering -------------------------------------------------------------

SingleQuestion2Answer* StreetQuestionCard::CorrectAnswer() const {
  for (auto* a : AnswerButtons())
    if (a->IsCorrect) return a;
  return nullptr;
}

// Plays the outcome and returns how long the card should stay up before closing. A wrong answer,
// which includes a timeout, also highlights the right button after a short delay and has its own
// closing time.
float StreetQuestionCard::MarkAnswered(bool correct) {
  for (auto* a : AnswerButtons()) a->SetPressFeedback(false);
  AudioHandler* audio = AudioHandler::Instance();
  if (playing5SecSound && audio) audio->StopClock5Sound();
  float shown = kCorrectCloseDelay;
  if (correct) {
    if (audio) audio->PlayCorrectSound();
  } else {
    if (audio) audio->PlayWrongSound();
    if (SingleQuestion2Answer* right = CorrectAnswer()) right->Highlight(kShowCorrectDelay, true);
    shown = kWrongCloseDelay;
  }
  Answered = true;
  return shown;
}

void StreetQuestionCard::TrackAnswer(const std::string& questionId, const std::string& jobId,
                                     int answerIndex) const {
  Kelm::TrackMultiParametricEvent(
      kQuestionEvent, {{"q_id", questionId},
                       {"j_id", jobId},
                       {"answer", std::to_string(answerIndex)},
                       {"5050_used", Flag(Booster5050Used)},
                       {"freeze_used", Flag(BoosterFreezeUsed)},
                       {"bullseye_used", Flag(BoosterBullseyeUsed)},
                       {"locale_id", TrekvaleManager::GetTranslatedTerm(kLocaleIdTerm)}});
}

// ---- boosters --------------------------------------------------------------

void StreetQuestionCard::SpendBooster(const char* type, bool& used, bool& pending,
                                      const char* refusedLog, std::function<void()> applied) {
  if (!QuestionStarted || Answered || used || pending) return;
  pending = true;
  engine::Ref<engine::Object> self(owner_);
  bool* usedFlag = &used;
  bool* pendingFlag = &pending;
  const std::string boosterType = type;
  CurrencyManager::AddBoosters(type, -1,
                               [self, usedFlag, pendingFlag, refusedLog, boosterType,
                                applied = std::move(applied)](bool ok) {
                                 if (!self) return;
                                 *pendingFlag = false;
                                 if (!ok) {
                                   engine::Debug::LogWarning(refusedLog + boosterType);
                                   return;
                                 }
                                 *usedFlag = true;
                                 applied();
                               });
}

// Disables two wrong answers picked by random key, as in RandomOrder. With three wrong answers one
// stays beside the right one; with fewer than two, all of them go.
void StreetQuestionCard::Apply5050() {
  std::uniform_real_distribution<float> roll(0, 1);
  std::vector<std::pair<float, SingleQuestion2Answer*>> wrong;
  for (auto* a : AnswerButtons())
    if (!a->IsCorrect) wrong.emplace_back(roll(engine::World::Current().random()), a);
  std::stable_sort(wrong.begin(), wrong.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < wrong.size() && i < 2; ++i) wrong[i].second->Disable();
}

void StreetQuestionCard::freezeTime(engine::Behaviour* runner) {
  // Set, not added to, so a freeze always starts at its full length.
  freezeTimerSecondsLeft = kFreezeSeconds;
  if (playing5SecSound) {
    playing5SecSound = false;
    if (AudioHandler* audio = AudioHandler::Instance()) audio->StopClock5Sound();
  }
  // The frost is decoration: without it the clock is still frozen, because TickClock counts the
  // freeze down by itself.
  if (!FreezeImage) return;
  FreezeImage->gameObject()->SetActive(true);
  if (auto* shine = FreezeImage->GetComponent<ShineUIFx>())
    shine->StartShine(FreezeImage->gameObject(), FreezeImage->transform()->localScale());
  FadeGroup(FreezeImage, 1, kFreezeFadeIn);
  if (runner) runner->StartCoroutine(FreezeEnds());
}

engine::Routine StreetQuestionCard::FreezeEnds() {
  co_await Yielders::Get(kFreezeSeconds);
  engine::Ref<engine::CanvasGroup> frost = FreezeImage;
  // The shine stops only after the frost has faded out, and the Ref covers a frost destroyed in
  // the meantime.
  FadeGroup(FreezeImage, 0, kFreezeFadeOut, 0, engine::Ease::Linear, [frost] {
    if (!frost) return;
    if (auto* shine = frost->GetComponent<ShineUIFx>()) shine->StopShine(false);
  });
}

// Throws the dart at the right answer, and the question is answered when it lands, not when it is
// thrown. Does nothing without a dart or a correct button.
void StreetQuestionCard::ThrowDart(engine::GameObject* dart) {
  SingleQuestion2Answer* right = CorrectAnswer();
  if (!right || !dart) return;
  engine::Transform* t = dart->transform();
  // The tilt follows the parity of the button's place: index 3 turns by kDartAngle, index 2 by its
  // negative.
  const float angle = right->AppearIndex % 2 != 0 ? kDartAngle : -kDartAngle;
  engine::Tweens::RotateLocal(t, {0, 0, angle}, kDartTurnSeconds).SetEase(engine::Ease::InSine);
  // Read once in world space, which Move expects; a button that moves during the flight is not
  // followed.
  const engine::Vector3 target = right->DartTarget ? right->DartTarget->transform()->position()
                                                   : right->transform()->position();
  engine::Ref<engine::Object> self(owner_);
  engine::Ref<SingleQuestion2Answer> hit(right);
  engine::Ref<engine::GameObject> thrown(dart);
  engine::Tweens::Move(t, target, kDartFlySeconds)
      .SetEase(engine::Ease::InQuart)
      .OnComplete([this, self, hit, thrown] {
        if (!self || !hit) return;
        hit->Highlight(0, true);
        Answer(true, 1);
        // Checked after Answer because the dart can be gone by now while the answer must still
        // count.
        if (!thrown) return;
        engine::Transform* d = thrown->transform();
        engine::Tweens::RotateLocal(d, {0, 0, 0}, kDartTurnSeconds)
            .SetEase(engine::Ease::InSine)
            .SetDelay(kDartBackDelay);
        // Local this time, to match MoveLocal: x and z are kept, so the dart drops straight down
        // to its resting height.
        const engine::Vector3 at = d->localPosition();
        engine::Tweens::MoveLocal(d, {at.x, kDartRestY, at.z}, kDartDropSeconds)
            .SetEase(engine::Ease::InQuart)
            .SetDelay(kDartBackDelay);
      });
}

// ---- layout parts ----------------------------------------------------------

using street_layout::Label;
using street_layout::Ui;

engine::UIButton* StreetQuestionCard::BuildQuestionLayouts(engine::Transform* body,
                                                           float layoutHeight, float textHeight) {
  engine::GameObject* textLayout = Ui("TextQuestionContainer", body, {1000, layoutHeight}, {0, 0});
  TextQuestionContainer = textLayout;
  QuestionText = Label("QuestionText", textLayout->transform(), {960, textHeight}, {0, 0});
  engine::GameObject* imageLayout =
      Ui("ImageQuestionContainer", body, {1000, layoutHeight}, {0, 0});
  imageLayout->SetActive(false);
  ImageQuestionContainer = imageLayout;
  engine::Transform* layout = imageLayout->transform();
  engine::GameObject* frame =
      Ui("ImageContainer", layout, {kFrameMaxWidth, kFrameHeight}, {-280, 0});
  ImageContainer = frame->GetComponent<engine::RectTransform>();
  engine::GameObject* picture =
      Ui("QuestionImage", frame->transform(), {kFrameMaxWidth, kFrameHeight}, {0, 0});
  QuestionImage = picture->AddComponent<engine::UIImage>();
  QuestionImage->set_color({1, 1, 1, 0});
  auto* button = picture->AddComponent<engine::UIButton>();
  ImageLoadingIndicator = Ui("ImageLoadingIndicator", frame->transform(), {80, 80}, {0, 0});
  ImageLoadingIndicator->AddComponent<engine::UIImage>();
  ImageQuestionText = Label("ImageQuestionText", layout, {kLabelBaseWidth, textHeight}, {200, 0});
  return button;
}

void StreetQuestionCard::BuildFrost(engine::Transform* parent, engine::Vector2 size) {
  engine::GameObject* frost = Ui("FreezeImage", parent, size, {0, 0});
  frost->AddComponent<engine::UIImage>()->raycastTarget = false;
  FreezeImage = frost->AddComponent<engine::CanvasGroup>();
  FreezeImage->alpha = 0;
  FreezeImage->blocksRaycasts = false;
  engine::GameObject* glint = Ui("Shine", frost->transform(), {200, size.y}, {-700, 0});
  glint->AddComponent<engine::UIImage>()->raycastTarget = false;
  frost->AddComponent<ShineUIFx>()->shine = glint->GetComponent<engine::RectTransform>();
}

engine::CanvasGroup* StreetQuestionCard::BuildZoomView(engine::Transform* parent,
                                                       engine::Ref<engine::UIImage>* picture,
                                                       std::function<void()> tapped) {
  engine::GameObject* zoom =
      Ui("ZoomedQuestionImageContainer", parent, {kZoomMaxWidth, kZoomHeight}, {0, 0});
  auto* view = zoom->AddComponent<engine::CanvasGroup>();
  view->alpha = 0;
  zoom->transform()->set_localScale({kUnzoomScale, kUnzoomScale, 1});
  engine::GameObject* zoomed =
      Ui("ZoomedQuestionImage", zoom->transform(), {kZoomMaxWidth, kZoomHeight}, {0, 0});
  *picture = zoomed->AddComponent<engine::UIImage>();
  zoomed->AddComponent<engine::UIButton>()->onClick.AddListener(std::move(tapped));
  zoom->SetActive(false);
  return view;
}

}  // namespace game
