#pragma once
// The three booster buttons of a quiz question: 50/50, freeze and
// bullseye. Each spends one booster of the player's stock and then sends
// its use message to its receiver, which applies the effect. A button
// whose booster the player owns none of offers the booster shop once per
// quiz instead. The bolt of the 50/50 effect is tuned here as well.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class QuestionController;

// What the three buttons share: fields, look, tap and spend.
class QuizBoosterButton : public engine::Behaviour {
 public:
  // The animator bool all three buttons raise while used.
  static constexpr const char* kButtonUpBool = "Booster5050ButtonUp";
  static constexpr float kFadeDelaySeconds = 0.3f;
  static constexpr float kCountSeconds = 0.1f;

  engine::Ref<QuestionController> questionController;
  engine::Ref<engine::GameObject> EventReceiver;
  engine::Ref<engine::GameObject> Finger;
  std::shared_ptr<engine::Sprite> normalSprite;
  std::shared_ptr<engine::Sprite> fadedSprite;
  std::shared_ptr<engine::Sprite> normalCircleSprite;
  std::shared_ptr<engine::Sprite> fadedCircleSprite;
  engine::Ref<engine::SpriteRenderer> circleSprite;
  bool isClickable = true;
  bool hasBeenUsed = false;
  engine::Ref<engine::TextLabel> BoostersText;
  bool isOnSingleQuestion = false;
  engine::Ref<engine::AudioSource> audioSource;
  int64_t lastSeenBoosters = 0;

  // The booster type this button spends ("5050", "freeze", "bullseye").
  virtual const char* Type() const = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Clicked();
  // Usable or faded, from the stock, the use on this question and the
  // quiz's state.
  void SetColor();
  // A new question: usable again, unless a spend is still on its way.
  void Reset();

 protected:
  virtual const char* UseMessage() const = 0;
  virtual const char* NoReceiverLog() const = 0;
  // The 50/50 also fades, and offers no shop, while the timer is paused.
  virtual bool BlockedByPause() const { return false; }
  // Once the spend went through, before the use message (the bullseye
  // holds the question still: a refused spend must leave it playable).
  virtual void BeforeUse() {}
  // After an accepted spend and the use message.
  virtual void Used() = 0;

 private:
  bool Owned() const;
  bool QuizPaused() const;
  // Whether the question tapped on still takes answers.
  bool StillOn(int question) const;
  void Look(bool usable);
  void SetButtonUp(bool up);
  engine::Routine FadeDelay();

  // A spend is on its way: the button stays used until its reply is in.
  bool spendPending_ = false;
};

class Booster5050 : public QuizBoosterButton {
 public:
  static constexpr const char* kUseMessage = "UseBooster5050";
  static constexpr const char* kNoReceiverLog = "EventReceiver on Booster5050 is null.";
  const char* Type() const override;

 protected:
  const char* UseMessage() const override { return kUseMessage; }
  const char* NoReceiverLog() const override { return kNoReceiverLog; }
  bool BlockedByPause() const override { return true; }
  void Used() override;
};

class BoosterFreeze : public QuizBoosterButton {
 public:
  static constexpr const char* kUseMessage = "UseBoosterFreeze";
  static constexpr const char* kNoReceiverLog = "EventReceiver on BoosterFreeze is null.";
  const char* Type() const override;

 protected:
  const char* UseMessage() const override { return kUseMessage; }
  const char* NoReceiverLog() const override { return kNoReceiverLog; }
  void Used() override;
};

class BoosterBullseye : public QuizBoosterButton {
 public:
  static constexpr const char* kUseMessage = "UseBoosterBullseye";
  static constexpr const char* kNoReceiverLog = "EventReceiver on BoosterBullseye is null.";
  static constexpr const char* kClickableMessage = "SetAnswerButtonsClickable";
  static constexpr const char* kQuizPauseMessage = "NonBoosterPauseTime";
  static constexpr const char* kStreetPauseMessage = "PauseTime";
  const char* Type() const override;

 protected:
  const char* UseMessage() const override { return kUseMessage; }
  const char* NoReceiverLog() const override { return kNoReceiverLog; }
  void BeforeUse() override;
  void Used() override;
};

// The 50/50's bolt: aimed at the removed answer button by the screen's
// shape. The particles' start speed and gravity are kept here for the
// effect's content to read.
class Booster5050Bolt : public engine::Behaviour {
 public:
  float startSpeed = 0;
  float gravityModifier = 0;

  // Aims the bolt at answer button `value` (0 to 3).
  void SetValues(int value);
};

}  // namespace game
