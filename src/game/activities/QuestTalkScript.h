#pragma once
// The quest conversation: the character speaks one text per tap, then,
// when asked for, the player answers yes or no, and both speakers slide
// away before the owner hears the result. Runs once per Talk.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class QuestTalkScript;

// One answer of the player.
class QuestConversationAnswerButton : public engine::Behaviour {
 public:
  engine::Ref<QuestTalkScript> QuestTalk;
  engine::Ref<engine::TextLabel> Text;
  bool success = false;
  bool clicked = false;

  void SetAnswer(const std::string& answer, bool isSuccess);
  void Show();
  void Hide();
  void Clicked();
  void Awake() override;
};

class QuestTalkScript : public engine::Behaviour {
 public:
  using Callback = std::function<void(bool)>;
  static constexpr const char* kYesTerm = "Quests/QUEST_CONVERSATION_YES";
  static constexpr const char* kNoTerm = "Quests/QUEST_CONVERSATION_NO";
  static constexpr const char* kDefaultPlayerName = "Trekvale";
  static constexpr const char* kThinking = "...";
  // The ending waits, then both speakers slide out.
  static constexpr double kEndWaitSeconds = 0.5;
  static constexpr double kSlideSeconds = 0.5;

  engine::Ref<engine::TextLabel> CharacterName;
  engine::Ref<engine::TextLabel> PlayerName;
  engine::Ref<engine::TextLabel> CharacterText;
  engine::Ref<engine::TextLabel> PlayerText;
  engine::Ref<engine::GameObject> NextBubbleButton;
  // The yes and the no answer, waiting inactive.
  std::vector<engine::Ref<QuestConversationAnswerButton>> AnswerButtons;
  std::vector<std::string> texts;
  int currentText = 0;
  Callback callback;
  bool shouldShowAnswers = false;
  bool playerShown = false;
  // The conversation has its result; later answers change nothing.
  bool ended = false;

  // The character's and the player's names; a player's name shows its first
  // word.
  void SetNames(const std::string& character, const std::string& player);
  // Starts the conversation; `offerNo` false leaves only the yes answer.
  void Talk(const std::string& imageUrl, std::vector<std::string> speeches, Callback onEnd,
            bool withAnswers, bool offerNo = true);
  void NextBubble();
  void SetPlayerAnswer(const std::string& a);
  void AnswerClicked(bool success);
  // The answers on screen; none before the last speech.
  bool AnswersShown() const;

  void Awake() override;

 private:
  void ShowSpeech();
  void ShowAnswers();
  engine::Routine End(bool result);
  bool offerNo_ = true;
};

}  // namespace game
