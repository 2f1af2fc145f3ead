#pragma once
// The in-app banner of a received message. It waits for a quiet moment (no
// other banner, no question game, no open popup), shows itself, hides after
// a few seconds when asked to, and on a tap reports the message seen and
// follows its route.
#include <functional>
#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/services/QzNotification.h"

namespace engine {
class Animator;
class BoxCollider2D;
}  // namespace engine

namespace game {

class ReceivedNotificationScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/ReceivedNotification";
  static constexpr const char* kObjectPrefix = "ReceivedNotification (";
  static constexpr const char* kDisappearTrigger = "Disappear";
  static constexpr const char* kAnimationCompleted = "AnimationCompleted";
  static constexpr const char* kAboutToShowLog = "About to show notification: ";

  // A banner is on screen; only one shows at a time.
  static bool& ShowingBanner();
  // The quiz popup above, filled in by the quiz's registration; without it
  // no quiz has started.
  struct Hooks {
    // Whether the quiz, made when missing, has started its questions.
    std::function<bool()> quizStarted;
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> LargeIconChat;
  engine::Ref<engine::GameObject> LargeIconArena;
  engine::Ref<engine::GameObject> LargeIconGuitar;
  engine::Ref<engine::GameObject> LargeIconTicket;
  engine::Ref<engine::TextLabel> Title;
  engine::Ref<engine::TextLabel> Message;
  std::optional<QzNotification> notification;
  bool routeHandled = false;

  // The banner for the notification, or null when there is none.
  static ReceivedNotificationScript* Show(const QzNotification* notification);
  static engine::GameObject* BuildTemplate();

  void Clicked();
  // Plays the disappear animation only.
  void Close();
  void AnimationCompleted();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Life();
  // Reports the message seen and starts the disappear animation, once.
  bool Disappear();

  bool disappearing_ = false;
  bool showing_ = false;
};

}  // namespace game
