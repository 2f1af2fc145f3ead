#pragma once
// "EncounterPopup": the waiting encounter played out. The character speaks
// a step's bubbles one tap at a time, the player picks one of the step's
// answers, which may pay a reward and report the encounter completed, and
// leads to another step or ends the talk; then both speakers slide out and
// the popup goes. The popup plays the encounter it found when it opened.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/activities/Encounter.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/TextMeshProWriter.h"

namespace game {

class EncounterPopupScript;

class EncounterConversationAnswerButton : public engine::Behaviour {
 public:
  engine::Ref<EncounterPopupScript> EncounterPopup;
  EncounterConversationAnswer Answer;
  // The step whose answer it is.
  size_t Step = 0;
  engine::Ref<engine::TextLabel> Text;

  void SetAnswer(const EncounterConversationAnswer& answer);
  void Show();
  void Hide();
  void Clicked();
  void Awake() override;
};

class EncounterPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "EncounterPopup";
  static constexpr const char* kNothingWaitingLog = "EncounterPopup: no encounter waits; removed";
  static constexpr const char* kBadRewardLog = "EncounterPopup: a reward that is no amount: ";
  static constexpr const char* kThinking = "...";
  static constexpr double kStartSeconds = 1;
  static constexpr float kSilhouetteFadeSeconds = 0.2f;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kBubbleSeconds = 0.1f;
  static constexpr float kAnswerFadeSeconds = 0.5f;
  static constexpr float kAnswerGoneSeconds = 0.6f;
  static constexpr float kAnswerSpacing = 0.86f;
  static constexpr float kSpeakerX = 2.32f;
  static constexpr float kLeaveX = 15;
  static constexpr float kAsideScale = 0.8f;
  static constexpr float kBubblePadding = 0.9f;
  static constexpr float kMinBubbleHeight = 1.23f;
  static constexpr int kPictureSize = 250;

  engine::Ref<AsyncImageScript> Silouhette;
  engine::Ref<engine::GameObject> SilouhetteContainer;
  engine::Ref<engine::GameObject> AnswerButton;
  std::vector<engine::Ref<EncounterConversationAnswerButton>> AnswerButtons;
  int currentConversation = 0;
  int currentText = 0;
  engine::Ref<engine::GameObject> CharacterContainer;
  engine::Ref<engine::TextLabel> CharacterName;
  engine::Ref<engine::TextLabel> CharacterText;
  engine::Ref<engine::TextLabel> CharacterTextMeassure;
  engine::Ref<engine::SpriteRenderer> CharacterTextBubble;
  engine::Ref<engine::GameObject> NextBubbleButton;
  engine::Ref<engine::GameObject> PlayerContainer;
  engine::Ref<AsyncImageScript> PlayerSilouhette;
  engine::Ref<engine::GameObject> PlayerDefaultSilouhette;
  engine::Ref<engine::TextLabel> PlayerName;
  engine::Ref<engine::TextLabel> PlayerText;
  bool playerShown = false;
  // The encounter shown, taken when the popup opened.
  std::optional<Encounter> encounter;
  // The shown step's answer was chosen: later taps on its answers count
  // for nothing.
  bool answered = false;
  bool ending = false;

  void NextBubble();
  void AnswerClicked(EncounterConversationAnswerButton* button);
  // The step shown, or null.
  const EncounterConversation* Step() const;

  void Start() override;

  static engine::GameObject* BuildScene();

 private:
  engine::Routine Begin();
  void ShowPlayer();
  void ShowConversation();
  void ShowBubble();
  void PlayerTurn();
  void ShowAnswers();
  void LeaveStep();
  void GrantReward(const EncounterConversationAnswer& answer);
  void EndEncounter();
  void Remove();
  engine::Routine LeaveStack();
  bool removing_ = false;
};

}  // namespace game
