#pragma once
// What the street question's popup and a chain card share: the question in
// a text or a picture layout, the picture loaded against a deadline, the
// 15 s clock with the freeze over it, the boosters' effects on the four
// answers and the answer's report. Each owner keeps its answers and what
// comes after an answer.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/WebRequest.h"
#include "game/quiz/street/SingleQuestion2Answer.h"

namespace game {

class StreetQuestionCard {
 public:
  static constexpr const char* kPictureTimedOut = "no picture after the deadline";
  static constexpr const char* kQuestionEvent = "question";
  static constexpr const char* kLocaleIdTerm = "LOCALE_ID";
  // The energy is spent and the popup has no way out while it waits, so a
  // picture that never comes must not hold the question.
  static constexpr float kPictureDeadlineSeconds = 10;
  static constexpr float kFreezeSeconds = 5;
  static constexpr float kClockSoundSeconds = 5;
  static constexpr float kCorrectCloseDelay = 2;
  static constexpr float kWrongCloseDelay = 3;
  static constexpr float kShowCorrectDelay = 1;
  static constexpr float kFreezeFadeIn = 0.2f;
  static constexpr float kFreezeFadeOut = 0.5f;
  static constexpr float kDartAngle = 20;
  static constexpr float kDartTurnSeconds = 0.3f;
  static constexpr float kDartFlySeconds = 0.3f;
  static constexpr float kDartBackDelay = 1;
  static constexpr float kDartDropSeconds = 0.5f;
  static constexpr float kDartRestY = -500;
  static constexpr float kZoomSeconds = 0.25f;
  static constexpr float kUnzoomScale = 0.7f;
  // The picture frame's layout: its height, widest width and the label
  // width beside it; the full-size view's height and widest width.
  static constexpr float kFrameHeight = 290;
  static constexpr float kFrameMaxWidth = 420;
  static constexpr float kLabelBaseWidth = 611;
  static constexpr float kZoomHeight = 696;
  static constexpr float kZoomMaxWidth = 1008;

  virtual ~StreetQuestionCard() = default;

  engine::Ref<engine::CanvasGroup> QuestionContainer;
  engine::Ref<engine::GameObject> ImageQuestionContainer;
  engine::Ref<engine::GameObject> TextQuestionContainer;
  engine::Ref<engine::TextLabel> QuestionText;
  engine::Ref<engine::TextLabel> ImageQuestionText;
  engine::Ref<engine::UIImage> QuestionImage;
  // The full-size view; a chain card's is the popup's, which shows the
  // card in play's picture.
  engine::Ref<engine::UIImage> ZoomedQuestionImage;
  engine::Ref<engine::CanvasGroup> ZoomedQuestionImageContainer;
  engine::Ref<engine::RectTransform> ImageContainer;
  engine::Ref<engine::TextLabel> TimerText;
  engine::Ref<engine::CanvasGroup> FreezeImage;
  float QuestionTimerProgressMaxWidth = 600;
  engine::Ref<engine::RectTransform> ProgressBar;
  engine::Ref<engine::GameObject> ImageLoadingIndicator;

  bool Booster5050Used = false;
  bool BoosterFreezeUsed = false;
  bool BoosterBullseyeUsed = false;
  bool Answered = false;
  int questionTimerSeconds = 15;
  float questionTimerSecondsLeft = 15;
  float freezeTimerSecondsLeft = 0;
  bool QuestionStarted = false;
  float lastSeenTime = 0;
  bool playing5SecSound = false;
  bool imageLoading = false;

  virtual void Answer(bool correct, int answerIndex) = 0;

  // Sizes the picture frame, the label beside it and, where the view is
  // this one's own, the full-size view to a picture of that many pixels.
  void FitPicture(int width, int height);
  // The same for any such parts; a missing part is left out.
  static void FitPicture(int width, int height, engine::RectTransform* frame,
                         engine::RectTransform* label, engine::RectTransform* zoomed);

  // The full-size view opens over everything or closes again.
  static void OpenZoom(const engine::Ref<engine::CanvasGroup>& view);
  static void CloseZoom(const engine::Ref<engine::CanvasGroup>& view);

  // Layout parts: under `body`, the text layout and the picture layout
  // (the picture frame with its picture, loading indicator and the label
  // beside it), the picture's button returned; the frost the freeze
  // shows; the full-size view with its picture, which calls `tapped`.
  engine::UIButton* BuildQuestionLayouts(engine::Transform* body, float layoutHeight,
                                         float textHeight);
  void BuildFrost(engine::Transform* parent, engine::Vector2 size);
  static engine::CanvasGroup* BuildZoomView(engine::Transform* parent,
                                            engine::Ref<engine::UIImage>* picture,
                                            std::function<void()> tapped);

 protected:
  // `owner` is the object this is part of; `pictureFailedLog` starts the
  // warning for a picture that does not come; `ownZoom`: the full-size
  // view takes the picture as it loads.
  StreetQuestionCard(engine::Object* owner, const char* pictureFailedLog, bool ownZoom);
  StreetQuestionCard(const StreetQuestionCard&) = delete;
  StreetQuestionCard& operator=(const StreetQuestionCard&) = delete;

  // The answer buttons there are, in the order they are kept.
  virtual std::vector<SingleQuestion2Answer*> AnswerButtons() const = 0;
  template <class A>
  static std::vector<SingleQuestion2Answer*> Present(const std::array<engine::Ref<A>, 4>& answers) {
    std::vector<SingleQuestion2Answer*> shown;
    for (const auto& a : answers)
      if (a) shown.push_back(a.get());
    return shown;
  }
  // The buttons in a random order, so the right answer lands anywhere.
  template <class A>
  static void Shuffle(std::array<engine::Ref<A>, 4>& answers) {
    const std::array<engine::Ref<A>, 4> was = answers;
    const std::array<std::size_t, 4> order = RandomOrder();
    for (std::size_t i = 0; i < answers.size(); ++i) answers[i] = was[order[i]];
  }
  // The buttons in the order they appear, or the reverse.
  template <class A>
  static std::vector<A*> InAppearOrder(const std::array<engine::Ref<A>, 4>& answers,
                                       bool descending = false) {
    std::vector<A*> order;
    for (const auto& a : answers)
      if (a) order.push_back(a.get());
    std::stable_sort(order.begin(), order.end(), [descending](const A* x, const A* y) {
      return descending ? x->AppearIndex > y->AppearIndex : x->AppearIndex < y->AppearIndex;
    });
    return order;
  }
  static std::string Flag(bool on);

  // Shows the question's text, in the picture layout where it has a
  // picture; the picture loads on `runner` and `imageLoading` holds until
  // it is in or given up.
  void ShowQuestion(const std::string& text, const std::string& imageUrl,
                    engine::Behaviour* runner);
  // The clock runs from now.
  void StartClock();
  // One step of the clock: a question out of time is answered wrong.
  void TickClock();
  void ShowTime();
  // The answer is in: the buttons go still, the clock's sound stops, the
  // result's sound plays and a wrong answer shows the right one. Returns
  // how long the result stays shown.
  float MarkAnswered(bool correct);
  void TrackAnswer(const std::string& questionId, const std::string& jobId, int answerIndex) const;
  // Spends one booster of the type; `applied` runs once the backend took
  // it, with `used` set.
  void SpendBooster(const char* type, bool& used, bool& pending, const char* refusedLog,
                    std::function<void()> applied);
  SingleQuestion2Answer* CorrectAnswer() const;
  void Apply5050();
  // The frost's end runs on `runner`.
  void freezeTime(engine::Behaviour* runner);
  // The dart flies to the right answer, which then counts as answered.
  void ThrowDart(engine::GameObject* dart);

 private:
  static std::array<std::size_t, 4> RandomOrder();
  engine::Routine loadImage(std::string url);
  engine::Routine PictureDeadline();
  engine::Routine FreezeEnds();

  engine::Object* owner_;
  const char* pictureFailedLog_;
  bool ownZoom_;
  std::shared_ptr<engine::WebRequest> imageRequest_;
};

}  // namespace game
