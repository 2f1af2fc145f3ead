#pragma once
// The tutorial chain runner and the pieces of it that taps meet: the
// highlights of the current step, their overlay, the guide's speech and its
// bubbles. The chain itself grows here.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/common/Messages.h"

namespace game {

class TutorialHighlight;

class TutorialScript : public engine::Behaviour {
 public:
  // The runner of the current tutorial, or null when none runs.
  static TutorialScript* Instance();
  // The highlights shown for the current step.
  std::vector<engine::Ref<TutorialHighlight>> TutorialHighlights;

  // Makes this the current tutorial. The walk of the chain that follows
  // 0.5 s later while the object is active comes with the chain.
  void Refresh();

  // A keyed talk of the guide, as asked for.
  struct Talk {
    std::string keyName;
    std::vector<std::string> texts;
  };
  // The talks asked of this runner, oldest first.
  std::vector<Talk> talks;
  // Lets the guide say the texts; the callback runs when the talk ends. The
  // speech panel comes with the chain: until then no talk can start, so it
  // is only recorded and the callback runs at once.
  void ShowTexts(const std::string& keyName, const std::vector<std::string>& texts,
                 const std::function<void()>& callback);
  // Every step may run whatever its minimum game day.
  bool allStepsEnabled = false;
  void EnableAllSteps();

  void Awake() override;
  void OnDestroy() override;
};

class TutorialHighlight : public engine::Behaviour {
 public:
  bool BlockEverything = false;
  // The overlay drawn around this object, if any.
  engine::Ref<engine::GameObject> Overlay;
  void HideHighlight(std::function<void()> callback = {});
};

// The dark overlay with a hole around a highlighted object; a tap on it
// passes on to that object as "TutorialClicked".
class TutorialHighlightOverlay : public engine::Behaviour {
 public:
  static constexpr const char* kTutorialClicked = messages::kTutorialClicked;
  engine::Ref<engine::GameObject> FollowObject;
  void Awake() override;
  void Clicked();
};

// The guide character's talk panel.
class CharacterSpeech : public engine::Behaviour {
 public:
  void Awake() override;
  void Clicked() {}
};

// The guide's speech bubble, named "SpeechBubble" while it is shown.
class SpeechBubble : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "SpeechBubble";
  static constexpr const char* kClosingName = "SpeechBubble - Destroying";

  // Creates and shows a bubble with the text; a tap on it runs the
  // callback and closes it. The guide's character, the finished callback
  // and the first-bubble look come with the tutorial chain.
  static SpeechBubble* Show(const std::string& text, std::function<void()> clickCallback,
                            bool waitForTutorialCharacter = true,
                            const std::function<void()>& bubbleFinnishedCallback = {},
                            bool first = false);

  // The bubble's content.
  engine::Ref<engine::GameObject> Container;
  std::function<void()> clickCallback;

  void Awake() override;
  void Clicked();
  void ForceClosed();

 private:
  bool closing_ = false;
};

}  // namespace game
