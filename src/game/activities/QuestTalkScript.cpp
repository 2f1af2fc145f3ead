/*
 * Plays a two-sided talk: the character's speeches come one at a time, then the player gets answer
 * buttons or the talk ends by itself. Talk() resets the state and waits for the character's
 * picture, and ShowSpeech() and NextBubble() then step currentText through texts. Past the last
 * speech, control goes to ShowAnswers() or straight to AnswerClicked(), which starts End() to
 * slide both speakers out and hand the result to the callback. The ended flag, shownSpeech_ and
 * the talk counter talks_ are shared by these steps, so that late taps, pictures and tweens can be
 * told from current ones.
 */
#include "game/activities/QuestTalkScript.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Tween.h"
#include "game/activities/QuestPopupScript.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/services/FacebookMethods.h"

namespace game {
namespace {

constexpr engine::Vector2 kBottomCentre{0.5f, 0};

// Gets the object's fader, adding one if it has none, so callers need no prepared component. Null
// in gives null out.
AlphaScript* Fader(engine::GameObject* go) {
  if (!go) return nullptr;
  auto* fader = go->GetComponent<AlphaScript>();
  return fader ? fader : go->AddComponent<AlphaScript>();
}

}  // namespace

void QuestConversationAnswerButton::Awake() {
  Handle(messages::kClicked, &QuestConversationAnswerButton::Clicked);
}

// Clearing clicked lets a button used in an earlier talk be tapped again.
void QuestConversationAnswerButton::SetAnswer(const std::string& answer, bool isSuccess) {
  if (Text) Text->text = answer;
  success = isSuccess;
  clicked = false;
}

void QuestConversationAnswerButton::Show() {
  // A put-away still under way must not take the new answer with it.
  StopAllCoroutines();
  gameObject()->SetActive(true);
  if (AlphaScript* fader = Fader(gameObject())) fader->Animate(0, 1, kFadeSeconds);
}

// A button that is inactive in the hierarchy is switched off without a fade. Its own active flag
// is cleared too, so it does not reappear when its parent is shown.
void QuestConversationAnswerButton::Hide() {
  if (!gameObject()->activeInHierarchy()) {
    gameObject()->SetActive(false);
    return;
  }
  if (AlphaScript* fader = Fader(gameObject())) fader->Animate(1, 0, kFadeSeconds);
  StartCoroutine(PutAway());
}

engine::Routine QuestConversationAnswerButton::PutAway() {
  co_await engine::WaitForSeconds(kGoneSeconds);
  gameObject()->SetActive(false);
}

void QuestConversationAnswerButton::Clicked() {
  if (clicked || !QuestTalk) return;
  clicked = true;
  // The answer must be written first, since SetPlayerAnswer() does nothing once AnswerClicked()
  // has set ended.
  QuestTalk->SetPlayerAnswer(Text ? Text->text : std::string());
  QuestTalk->AnswerClicked(success);
}

void QuestTalkScript::Awake() {
  if (NextBubbleButton) NextBubbleButton->SetActive(false);
}

void QuestTalkScript::SetNames(const std::string& character, const std::string& player) {
  if (CharacterName) CharacterName->text = character;
  // Keeps the text before the first space: "Ann Lee" gives "Ann", and a name without a space stays
  // whole. An empty name, or one that starts with a space, falls back to the default.
  const std::string first = player.substr(0, player.find(' '));
  if (PlayerName) PlayerName->text = first.empty() ? kDefaultPlayerName : first;
}

// Prefers the animated writer, reset first so that an earlier text does not run on. The label is
// set directly when there is no writer.
void QuestTalkScript::Type(TextMeshProWriter* writer, engine::TextLabel* label,
                           const std::string& text) {
  if (writer) {
    writer->Reset();
    writer->StartWriting(text);
  } else if (label) {
    label->text = text;
  }
}

// Scales the speaker and, if x is given, moves it sideways with y and z kept. With no speaker or
// no x there is no move to wait for, so arrived runs at once, before Slide() returns.
void QuestTalkScript::Slide(engine::GameObject* speaker, float scale, std::optional<float> x,
                            std::function<void()> arrived) {
  if (!speaker) {
    if (arrived) arrived();
    return;
  }
  engine::Transform* t = speaker->transform();
  engine::Tweens::Scale(t, {scale, scale, 1}, kSpeakerSeconds).SetEase(engine::Ease::OutSine);
  if (!x) {
    if (arrived) arrived();
    return;
  }
  engine::Tweener move = engine::Tweens::MoveLocal(
      t, {*x, t->localPosition().y, t->localPosition().z}, kSpeakerSeconds);
  move.SetEase(engine::Ease::OutSine);
  // Told however the move ends, so a waiting talk never hangs on it.
  if (arrived) move.OnKill(std::move(arrived));
}

void QuestTalkScript::Talk(const std::string& imageUrl, std::vector<std::string> speeches,
                           Callback onEnd, bool withAnswers, bool offerNo) {
  texts = std::move(speeches);
  callback = std::move(onEnd);
  shouldShowAnswers = withAnswers;
  offerNo_ = offerNo;
  currentText = 0;
  // -1 means no speech has been shown yet. NextBubble() ignores taps in that state, and
  // ShowSpeech() uses it to bring the character forward.
  shownSpeech_ = -1;
  ended = false;
  playerShown = false;
  // Numbers this talk, so a picture that arrives for an earlier one cannot start the speeches of
  // this one.
  const int talk = ++talks_;
  Type(PlayerWriter.get(), PlayerText.get(), "");
  if (PlayerText) PlayerText->text.clear();
  for (auto& b : AnswerButtons)
    if (b) b->gameObject()->SetActive(false);
  if (NextBubbleButton) NextBubbleButton->SetActive(false);

  // The player's picture, or his silhouette without a social-network id.
  const std::string facebookId = QuestPopup ? QuestPopup->PlayerFacebookId : std::string();
  if (PlayerSilouhette) {
    if (facebookId.empty()) {
      if (AlphaScript* fader = Fader(PlayerSilouhette->gameObject()))
        fader->Animate(0, 1, kFadeInSeconds);
    } else {
      PlayerSilouhette->LoadImage(
          FacebookMethods::GetPictureURL(facebookId, kPictureSize, kPictureSize));
    }
  }

  // The first speech waits for the character's picture.
  engine::Ref<QuestTalkScript> self = this;
  // May run long after Talk() has returned, so it checks that the script still exists, that the
  // talk is the same and that no speech has been shown.
  auto start = [self, talk] {
    if (self && self->talks_ == talk && self->shownSpeech_ < 0) self->ShowSpeech();
  };
  if (Image && !imageUrl.empty()) {
    Image->SetPivot(kBottomCentre);
    Image->LoadImage(imageUrl, start);
  } else {
    start();
  }
}

// Measures with a separate label at the bubble's width, leaving the visible text alone. Without
// that label the height counts as 0 before the margin and the minimum are applied.
float QuestTalkScript::BubbleHeight(const std::string& speech) const {
  float height = 0;
  if (CharacterTextMeassure) {
    CharacterTextMeassure->text = speech;
    height = CharacterTextMeassure->PreferredHeight(
        CharacterTextBubble ? CharacterTextBubble->size.x : 0);
  }
  return std::max(height + kBubbleMargin, kBubbleMinHeight);
}

void QuestTalkScript::ShowSpeech() {
  // Also reached at once when the list of speeches is empty, so such a talk goes directly to its
  // answers or its end.
  if (currentText >= static_cast<int>(texts.size())) {
    if (NextBubbleButton) NextBubbleButton->SetActive(false);
    if (shouldShowAnswers)
      ShowAnswers();
    else
      AnswerClicked(false);
    return;
  }
  if (shownSpeech_ < 0) {
    // The character steps forward for his first speech.
    if (PlayerContainer)
      engine::Tweens::Scale(PlayerContainer->transform(), {kBackScale, kBackScale, 1},
                            kSpeakerSeconds)
          .SetEase(engine::Ease::OutSine);
    Slide(CharacterContainer.get(), 1, kCharacterX);
  }
  shownSpeech_ = currentText;
  const std::string speech = texts[static_cast<size_t>(currentText)];
  // A speech cut short by a tap is shown no further.
  if (CharacterWriter) CharacterWriter->Reset();
  engine::Ref<QuestTalkScript> self = this;
  const int shown = shownSpeech_;
  // Runs when the bubble has finished resizing. If the player has tapped on by then, shownSpeech_
  // differs and the old speech is not written over the new one.
  auto write = [self, shown, speech] {
    if (self && !self->ended && self->shownSpeech_ == shown)
      self->Type(self->CharacterWriter.get(), self->CharacterText.get(), speech);
  };
  const float height = BubbleHeight(speech);
  if (engine::SpriteRenderer* bubble = CharacterTextBubble.get()) {
    engine::Ref<engine::SpriteRenderer> bubbleRef = bubble;
    engine::Tweens::Value(bubble->size.y, height, kBubbleSeconds, [bubbleRef](float h) {
      if (bubbleRef) bubbleRef->size.y = h;
    }).OnComplete(write);
  } else {
    write();
  }
  if (NextBubbleButton) NextBubbleButton->SetActive(true);
}

// With two speeches, the first tap moves currentText from 0 to 1 and shows the second. The next
// tap makes it 2 and brings the answers or the end, and further taps are ignored.
void QuestTalkScript::NextBubble() {
  // Nothing is said before the first speech or after the last.
  if (ended || shownSpeech_ < 0 || currentText >= static_cast<int>(texts.size())) return;
  ++currentText;
  ShowSpeech();
}

void QuestTalkScript::ShowAnswers() {
  if (CharacterContainer)
    engine::Tweens::Scale(CharacterContainer->transform(), {kBackScale, kBackScale, 1},
                          kSpeakerSeconds)
        .SetEase(engine::Ease::OutSine);
  engine::Ref<QuestTalkScript> self = this;
  // A player already in place is just scaled up again, without a second move.
  if (playerShown) {
    Slide(PlayerContainer.get(), 1, std::nullopt);
  } else {
    Slide(PlayerContainer.get(), 1, kPlayerX, [self] {
      if (self) self->playerShown = true;
    });
  }
  OfferAnswers();
}

void QuestTalkScript::OfferAnswers() {
  Type(PlayerWriter.get(), PlayerText.get(), kThinking);
  // The order matches AnswerButtons: the first button is yes, the second no. Further buttons stay
  // hidden, as Talk() left them.
  const std::pair<const char*, bool> answers[] = {{kYesTerm, true}, {kNoTerm, false}};
  for (size_t i = 0; i < AnswerButtons.size() && i < 2; ++i) {
    if (!AnswerButtons[i]) continue;
    // Without a no on offer, the second button keeps the hidden state set by Talk().
    if (i == 1 && !offerNo_) continue;
    AnswerButtons[i]->SetAnswer(TrekvaleManager::GetTranslatedTerm(answers[i].first),
                                answers[i].second);
    AnswerButtons[i]->Show();
  }
}

// A tapped button stays active while it fades, so clicked is checked as well.
bool QuestTalkScript::AnswersShown() const {
  for (const auto& b : AnswerButtons)
    if (b && b->gameObject()->activeSelf() && !b->clicked) return true;
  return false;
}

void QuestTalkScript::SetPlayerAnswer(const std::string& a) {
  if (!ended) Type(PlayerWriter.get(), PlayerText.get(), a);
}

// Reached from a tapped button, or from ShowSpeech() with false when the talk has no answers.
void QuestTalkScript::AnswerClicked(bool success) {
  // A second answer, tapped before the first has slid away, is not heard.
  if (ended) return;
  ended = true;
  for (auto& b : AnswerButtons)
    if (b && b->gameObject()->activeSelf()) b->Hide();
  StartCoroutine(End(success));
}

engine::Routine QuestTalkScript::End(bool result) {
  co_await engine::WaitForSeconds(kEndWaitSeconds);
  const int talk = talks_;
  // Shared with the tween's callback, so the flag stays valid for whichever of the two lasts
  // longer.
  auto arrived = std::make_shared<bool>(false);
  // Slide() needs a scale, so passing the current one moves the speaker out without resizing it.
  auto scaleOf = [](const engine::Ref<engine::GameObject>& speaker) {
    return speaker ? speaker->transform()->localScale().x : 1.0f;
  };
  Slide(CharacterContainer.get(), scaleOf(CharacterContainer), -kOutX);
  // The end waits for the player's move alone. With no player container the flag is set at once
  // and the wait is over immediately.
  Slide(PlayerContainer.get(), scaleOf(PlayerContainer), kOutX, [arrived] { *arrived = true; });
  auto there = [arrived] { return *arrived; };
  co_await engine::WaitUntil(there);
  // If Talk() is called again during the slide, talks_ has moved on and the new talk's callback is
  // not run with the old result.
  if (talks_ == talk && callback) callback(result);
}

}  // namespace game
