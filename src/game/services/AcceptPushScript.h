#pragma once
// The popup that asks whether the player wants notifications, answering
// the code that opened it; and the city's step that asks it or, once it
// has been answered, registers for push messages while they are on.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class AcceptPushScript : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "AcceptPushPopup";
  static constexpr const char* kTryAcceptPushPref = "TRY_ACCEPT_PUSH";
  static constexpr const char* kSeenPushQuestionPref = "SEEN_PUSH_QUESTION";
  using Callback = std::function<void()>;

  engine::Ref<engine::GameObject> Content;

  // Replaced on every Show.
  static Callback& YesCallback();
  static Callback& NoCallback();

  static void Show(Callback yesCallback, Callback noCallback);
  // Only while asking or registering is allowed: the question when it was
  // never answered, else registration when notifications are on.
  static void AskOrRegister();

  void Start() override;
  void YesClicked();
  void NoClicked();

  // The scene's objects, wired.
  static void BuildScene();

 private:
  void Close();
};

class AcceptPushYesButton : public engine::Behaviour {
 public:
  engine::Ref<AcceptPushScript> Script;
  void Awake() override;
  void Clicked();
};

class AcceptPushNoButton : public engine::Behaviour {
 public:
  engine::Ref<AcceptPushScript> Script;
  void Awake() override;
  void Clicked();
};

}  // namespace game
