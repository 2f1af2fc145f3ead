#pragma once
// The quest conversation: the character speaks one text per tap, then,
// when asked for, the player answers yes or no, and both speakers slide
// away before the owner hears the result. Runs once per Talk.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/TextMeshProWriter.h"

namespace game {

class QuestTalkScript;
class QuestPopupScript;

// One answer of the player.
class QuestConversationAnswerButton : public engine::Behaviour {
 public:
  engine::Ref<QuestTalkScript> QuestTalk;
  engine::Ref<engine::TextLabel> Text;
  bool success = false;
  bool clicked = false;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr double kGoneSeconds = 0.6;

  void SetAnswer(const std::string& answer, bool isSuccess);
  // Fades in; fades out and leaves after 0.6 s. The buttons wait for the
  // next conversation, so they are put away, not destroyed.
  void Show();
  void Hide();
  void Clicked();
  void Awake() override;

 private:
  engine::Routine PutAway();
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
  static constexpr float kSpeakerSeconds = 0.5f;
  static constexpr float kBubbleSeconds = 0.1f;
  static constexpr float kFadeInSeconds = 0.2f;
  static constexpr float kBackScale = 0.8f;
  static constexpr float kCharacterX = -2.32f;
  static constexpr float kPlayerX = 2.32f;
  static constexpr float kOutX = 15;
  // The bubble is the speech's height and a margin, and never lower than
  // one line needs.
  static constexpr float kBubbleMargin = 0.9f;
  static constexpr float kBubbleMinHeight = 1.23f;
  static constexpr int kPictureSize = 250;

  engine::Ref<QuestPopupScript> QuestPopup;
  // The character's picture.
  engine::Ref<AsyncImageScript> Image;
  engine::Ref<engine::GameObject> CharacterContainer;
  engine::Ref<engine::GameObject> PlayerContainer;
  engine::Ref<engine::TextLabel> CharacterName;
  engine::Ref<engine::TextLabel> PlayerName;
  engine::Ref<engine::TextLabel> CharacterText;
  engine::Ref<engine::TextLabel> PlayerText;
  // The hidden copy a speech is measured in, and the bubble that follows it.
  engine::Ref<engine::TextLabel> CharacterTextMeassure;
  engine::Ref<engine::SpriteRenderer> CharacterTextBubble;
  // The typewriters of the two speeches.
  engine::Ref<TextMeshProWriter> CharacterWriter;
  engine::Ref<TextMeshProWriter> PlayerWriter;
  // The player's picture, or the silhouette.
  engine::Ref<AsyncImageScript> PlayerSilouhette;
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
  // The bubble's height for a speech, as the measuring text lays it out.
  float BubbleHeight(const std::string& speech) const;

  void Awake() override;

 private:
  void ShowSpeech();
  void ShowAnswers();
  void OfferAnswers();
  void Type(TextMeshProWriter* writer, engine::TextLabel* label, const std::string& text);
  void Slide(engine::GameObject* speaker, float scale, std::optional<float> x,
             std::function<void()> arrived = {});
  engine::Routine End(bool result);
  bool offerNo_ = true;
  // Counts the speeches shown, so that a bubble tween of an earlier one,
  // ending late, does not write over the next.
  int shownSpeech_ = -1;
  int talks_ = 0;
};

}  // namespace game
