#pragma once
// The job phone call after an application: a timed scene of about 14 s in
// which the phone dials a number of the city's country, the employer's
// bubble rings and talks, and the answer is the hire roll's. A tap speeds
// it up threefold. The view's outcome closes the newspaper (hired) or
// brings its page back (rejected).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class JobNewsController;

class JobCallController : public engine::Behaviour {
 public:
  static constexpr double kFastForwardScale = 3;
  // The talk rises with the speed-up.
  static constexpr float kFastTalkPitch = 1.5f;
  static constexpr double kStartWait = 1;
  static constexpr double kDialWait = 2.8;
  static constexpr double kRingWait = 2;
  static constexpr int kCallSeconds = 4;
  static constexpr double kAnswerWait = 4;
  static constexpr double kDialLetterSeconds = 0.1;
  static constexpr double kAnswerTextDelay = 1.8;
  static constexpr double kEndedBlinkSeconds = 0.4;
  static constexpr int kGroupLow = 111;
  static constexpr int kGroupHigh = 998;
  static constexpr const char* kCallingDots = ".................";
  static constexpr double kDotSeconds = 0.12;
  static constexpr const char* kAnswerYesTrigger = "AnswerYes";
  static constexpr const char* kAnswerNoTrigger = "AnswerNo";
  static constexpr const char* kResetTrigger = "Reset";
  static constexpr double kHintFadeSeconds = 0.5;
  static constexpr float kTalkVolume = 0.7f;
  static constexpr float kTalkFadeSeconds = 0.5f;
  // Keypad highlights: the digits by their value, then these.
  static constexpr int kPlusKey = 10;
  static constexpr int kCallKey = 12;
  static constexpr int kKeys = 13;
  static constexpr const char* kBeforeCallSprite = "Phone before call";
  static constexpr const char* kDuringCallSprite = "Phone during call";
  // A hired call inside these cities' tourist centers only hides the center;
  // elsewhere the city scene reloads.
  static constexpr int64_t kTouristCenterSceneCities[] = {3, 6, 34, 88};

  engine::Ref<JobNewsController> JobNewsControllerObject;
  bool GotJob = false;
  bool allowClick = false;
  // The phone's number, its labels and the bubble's answer.
  engine::Ref<engine::TextLabel> PhoneNumber;
  engine::Ref<engine::GameObject> CallingText;
  engine::Ref<engine::TextLabel> DuringCallCounterText;
  engine::Ref<engine::GameObject> CallEndedText;
  engine::Ref<engine::GameObject> SpeechBubble;
  engine::Ref<engine::TextLabel> CallingDots;
  // "AnswerYes" or "AnswerNo" once the employer answers.
  std::string Answer;
  engine::Ref<engine::GameObject> AfterCallYesText;
  engine::Ref<engine::GameObject> AfterCallNoText;
  engine::Ref<engine::GameObject> FastForward;
  // The phone's picture, its keypad highlights and its sounds.
  engine::Ref<engine::SpriteRenderer> PhoneImage;
  std::shared_ptr<engine::Sprite> BeforeCallSprite;
  std::shared_ptr<engine::Sprite> DuringCallSprite;
  std::vector<engine::Ref<engine::GameObject>> NumberClickPositions;
  engine::Ref<engine::AudioSource> DialSound;
  engine::Ref<engine::AudioSource> TonesSound;
  engine::Ref<engine::AudioSource> TalkSound;
  // The bubble's ringing and talking looks; the talking one's animator
  // takes "Reset", "AnswerYes" and "AnswerNo".
  engine::Ref<engine::GameObject> CallingObject;
  engine::Ref<engine::GameObject> DuringCallObject;
  // The call ran to its outcome.
  bool Finished = false;

  // "+" + country code + three groups from kGroupLow to kGroupHigh.
  static std::string PhoneNumberOf(const std::string& countryCode);
  // The call timer: minutes and seconds, two digits each.
  static std::string TimerText(int seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A tap on the view.
  void Clicked();

  static JobCallController* Build(engine::GameObject* view);

  // Filled in by the tourist center, which the call may have been made in.
  struct Hooks {
    std::function<void()> hideTouristCenter;
  };
  static Hooks& hooks();

 private:
  engine::Routine Sequence();
  engine::Routine WriteNumbers(std::string text, double timeBetweenLetters);
  engine::Routine CountUp(int callTime);
  engine::Routine Blink();
  engine::Routine Dots();
  engine::Routine AnswerText(bool yes);
  void Highlight(int key, bool on);
  void Trigger(const char* name);
  void StartTalk(int callTime);
  void Outcome();
  // Leaves the game at normal speed when the call ends or its view goes
  // away before that.
  void NormalSpeed();
  bool running_ = false;
};

}  // namespace game
