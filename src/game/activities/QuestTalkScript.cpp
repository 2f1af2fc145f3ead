#include "game/activities/QuestTalkScript.h"

#include <utility>

#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"

namespace game {

void QuestConversationAnswerButton::Awake() {
  Handle(messages::kClicked, &QuestConversationAnswerButton::Clicked);
}

void QuestConversationAnswerButton::SetAnswer(const std::string& answer, bool isSuccess) {
  if (Text) Text->text = answer;
  success = isSuccess;
  clicked = false;
}

void QuestConversationAnswerButton::Show() { gameObject()->SetActive(true); }

void QuestConversationAnswerButton::Hide() { gameObject()->SetActive(false); }

void QuestConversationAnswerButton::Clicked() {
  if (clicked || !QuestTalk) return;
  clicked = true;
  QuestTalk->SetPlayerAnswer(Text ? Text->text : std::string());
  QuestTalk->AnswerClicked(success);
}

void QuestTalkScript::Awake() {
  if (NextBubbleButton) NextBubbleButton->SetActive(false);
}

void QuestTalkScript::SetNames(const std::string& character, const std::string& player) {
  if (CharacterName) CharacterName->text = character;
  const std::string first = player.substr(0, player.find(' '));
  if (PlayerName) PlayerName->text = first.empty() ? kDefaultPlayerName : first;
}

void QuestTalkScript::Talk(const std::string& /*imageUrl*/, std::vector<std::string> speeches,
                           Callback onEnd, bool withAnswers, bool offerNo) {
  texts = std::move(speeches);
  callback = std::move(onEnd);
  shouldShowAnswers = withAnswers;
  offerNo_ = offerNo;
  currentText = 0;
  ended = false;
  playerShown = false;
  if (PlayerText) PlayerText->text.clear();
  for (auto& b : AnswerButtons)
    if (b) b->Hide();
  ShowSpeech();
}

void QuestTalkScript::ShowSpeech() {
  if (currentText < static_cast<int>(texts.size())) {
    if (CharacterText) CharacterText->text = texts[static_cast<size_t>(currentText)];
    if (NextBubbleButton) NextBubbleButton->SetActive(true);
    return;
  }
  if (NextBubbleButton) NextBubbleButton->SetActive(false);
  if (shouldShowAnswers)
    ShowAnswers();
  else
    AnswerClicked(false);
}

void QuestTalkScript::NextBubble() {
  if (ended || currentText >= static_cast<int>(texts.size())) return;
  ++currentText;
  ShowSpeech();
}

void QuestTalkScript::ShowAnswers() {
  playerShown = true;
  if (PlayerText) PlayerText->text = kThinking;
  const std::pair<const char*, bool> answers[] = {{kYesTerm, true}, {kNoTerm, false}};
  for (size_t i = 0; i < AnswerButtons.size() && i < 2; ++i) {
    if (!AnswerButtons[i]) continue;
    if (i == 1 && !offerNo_) continue;
    AnswerButtons[i]->SetAnswer(TrekvaleManager::GetTranslatedTerm(answers[i].first),
                                answers[i].second);
    AnswerButtons[i]->Show();
  }
}

bool QuestTalkScript::AnswersShown() const {
  for (const auto& b : AnswerButtons)
    if (b && b->gameObject()->activeSelf()) return true;
  return false;
}

void QuestTalkScript::SetPlayerAnswer(const std::string& a) {
  if (!ended && PlayerText) PlayerText->text = a;
}

void QuestTalkScript::AnswerClicked(bool success) {
  // A second answer, tapped before the first has slid away, is not heard.
  if (ended) return;
  ended = true;
  for (auto& b : AnswerButtons)
    if (b) b->Hide();
  StartCoroutine(End(success));
}

engine::Routine QuestTalkScript::End(bool result) {
  co_await engine::WaitForSeconds(kEndWaitSeconds + kSlideSeconds);
  if (callback) callback(result);
}

}  // namespace game
