/*
 * Plays a waiting encounter as a loop over its conversation steps. Start copies the encounter from
 * EncountersManager; after a pause ShowConversation opens a step, ShowBubble and NextBubble walk
 * through its texts, and PlayerTurn leads to ShowAnswers, which builds the answer buttons.
 * AnswerClicked jumps to another step or ends the talk, then pays the reward. currentConversation
 * and currentText hold the position, while answered and ending keep late taps and callbacks from
 * acting twice. Tweens and image loads can outlast the popup, so their callbacks hold a Ref and
 * test it first.
 */
#include "game/activities/EncounterPopupScript.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/Tween.h"
#include "game/activities/EncountersManager.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/Item.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;

// Keys under which a reward is left as a popup result. The value is the amount, or for an item the
// number it was granted by.
constexpr const char* kOnlyShowCash = "only_show_cash";
constexpr const char* kOnlyShowTickets = "only_show_tickets";
constexpr const char* kOnlyShowItem = "only_show_item";
// The bubble text's size and the width it wraps at, in world units.
constexpr float kBubbleFontSize = 0.25f;
constexpr float kBubbleTextWidth = 4.0f;
// An answer is 0.7 high and kAnswerSpacing is 0.86, so at scale 1 stacked answers keep a gap of
// 0.16.
constexpr engine::Vector2 kAnswerSize{4.2f, 0.7f};

// Scales x and y and sets z to 1. A null object returns at once and done is not called.
void ScaleTo(GameObject* go, float s, float seconds, std::function<void()> done = {}) {
  if (!go) return;
  auto tween = engine::Tweens::Scale(go->transform(), {s, s, 1}, seconds);
  tween.SetEase(engine::Ease::OutSine);
  if (done) tween.OnComplete(std::move(done));
}

// Moves along x only: the target keeps the y and z the object has at the time of the call. done is
// not called for a null object, so a caller whose next step hangs on it must test the object
// first, as PlayerTurn and EndEncounter do.
void MoveXTo(GameObject* go, float x, float seconds, std::function<void()> done = {}) {
  if (!go) return;
  engine::Vector3 to = go->transform()->localPosition();
  to.x = x;
  auto tween = engine::Tweens::MoveLocal(go->transform(), to, seconds);
  tween.SetEase(engine::Ease::OutSine);
  if (done) tween.OnComplete(std::move(done));
}

// Entries whose Ref no longer points at an object do not count, so a list of dead refs means no
// popup is open.
bool PopupsOpen() {
  PopupsManager* stack = PopupsManager::Existing();
  return stack && std::any_of(stack->Popups.begin(), stack->Popups.end(),
                              [](const engine::Ref<GameObject>& p) { return bool(p); });
}

GameObject* DrawnButton(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                        engine::Vector2 size) {
  GameObject* go = scene::Button(name, parent, at, size);
  // Drawn, so the popup's draw order lifts it over the shade and a tap
  // reaches it.
  go->AddComponent<engine::SpriteRenderer>();
  return go;
}

}  // namespace

void EncounterConversationAnswerButton::Awake() {
  Handle(messages::kClicked, &EncounterConversationAnswerButton::Clicked);
}

// The button keeps its own copy of the answer, which AnswerClicked reads back after the tap.
void EncounterConversationAnswerButton::SetAnswer(const EncounterConversationAnswer& answer) {
  Answer = answer;
  if (Text) Text->text = answer.Answer;
}

// Reuses a fader that is already there, so showing a button again adds no second AlphaScript.
void EncounterConversationAnswerButton::Show() {
  gameObject()->SetActive(true);
  AlphaScript* fader = GetComponent<AlphaScript>();
  if (!fader) fader = gameObject()->AddComponent<AlphaScript>();
  fader->Animate(0, 1, EncounterPopupScript::kAnswerFadeSeconds);
}

void EncounterConversationAnswerButton::Hide() {
  if (AlphaScript* fader = GetComponent<AlphaScript>())
    fader->Animate(1, 0, EncounterPopupScript::kAnswerFadeSeconds);
  // A fading answer takes no more taps.
  if (auto* box = GetComponent<engine::Collider2D>()) box->set_enabled(false);
}

void EncounterConversationAnswerButton::Clicked() {
  if (EncounterPopup) EncounterPopup->AnswerClicked(this);
}

// The range check is what ends a talk that runs off its list: with three steps, index 3 gives null
// and ShowConversation ends the encounter. The pointer leads into encounter, so it is good only
// while that copy is left unchanged.
const EncounterConversation* EncounterPopupScript::Step() const {
  if (!encounter || currentConversation < 0 ||
      currentConversation >= static_cast<int>(encounter->Conversation.size()))
    return nullptr;
  return &encounter->Conversation[static_cast<size_t>(currentConversation)];
}

void EncounterPopupScript::Start() {
  // This is a copy, so EndEncounter can empty the manager's slot without touching the conversation
  // shown here.
  encounter = EncountersManager::NextEncounter();
  if (!encounter) {
    engine::Debug::LogWarning(kNothingWaitingLog);
    Remove();
    return;
  }
  if (NextBubbleButton) NextBubbleButton->SetActive(false);
  if (PlayerText) PlayerText->text.clear();
  if (CharacterText) CharacterText->text.clear();
  StartCoroutine(Begin());
}

// Waits a second, then shows the player and the character. The first step waits for the picture's
// callback; with no loader or no picture address it starts at once.
engine::Routine EncounterPopupScript::Begin() {
  co_await engine::WaitForSeconds(kStartSeconds);
  ShowPlayer();
  engine::Ref<EncounterPopupScript> self = this;
  if (Silouhette && !encounter->CharacterImageUrl.empty()) {
    Silouhette->SetPivot({0.5f, 0});
    Silouhette->LoadImage(encounter->CharacterImageUrl, [self] {
      if (self) self->ShowConversation();
    });
  } else {
    ShowConversation();
  }
}

// Without a Facebook id the default silhouette is switched on and faded in. Otherwise the profile
// picture is loaded and the default stays hidden, as BuildScene left it.
void EncounterPopupScript::ShowPlayer() {
  if (PlayerName) PlayerName->text = encounter->PlayerName;
  if (encounter->PlayerFacebookId.empty()) {
    if (PlayerDefaultSilouhette) {
      PlayerDefaultSilouhette->SetActive(true);
      AlphaScript* fader = PlayerDefaultSilouhette->GetComponent<AlphaScript>();
      if (!fader) fader = PlayerDefaultSilouhette->AddComponent<AlphaScript>();
      fader->Animate(0, 1, kSilhouetteFadeSeconds);
    }
  } else if (PlayerSilouhette) {
    PlayerSilouhette->LoadImage(
        FacebookMethods::GetPictureURL(encounter->PlayerFacebookId, kPictureSize, kPictureSize));
  }
}

// The way into a step, whether it is the first, the one an answer leads to or the one that follows
// a step without answers. The bubble index restarts at 0 here; an index outside the list ends the
// encounter instead.
void EncounterPopupScript::ShowConversation() {
  if (ending || !encounter) return;
  if (CharacterName) CharacterName->text = encounter->Name;
  if (!Step()) {
    EndEncounter();
    return;
  }
  currentText = 0;
  ShowBubble();
}

// Shows the text at currentText, or passes the turn to the player when the texts are used up. With
// two texts, indexes 0 and 1 show bubbles and index 2 shrinks the character and calls PlayerTurn.
// A step without texts goes to PlayerTurn directly.
void EncounterPopupScript::ShowBubble() {
  const EncounterConversation* step = Step();
  if (!step || ending) return;
  if (currentText >= static_cast<int>(step->Texts.size())) {
    ScaleTo(CharacterContainer.get(), kAsideScale, kMoveSeconds);
    if (NextBubbleButton) NextBubbleButton->SetActive(false);
    PlayerTurn();
    return;
  }
  // The speakers change places in size only at a step's first bubble; later bubbles of the same
  // step leave them as they are.
  if (currentText == 0) {
    ScaleTo(PlayerContainer.get(), kAsideScale, kMoveSeconds);
    ScaleTo(CharacterContainer.get(), 1, kMoveSeconds);
    MoveXTo(CharacterContainer.get(), -kSpeakerX, kMoveSeconds);
  }
  const std::string& text = step->Texts[static_cast<size_t>(currentText)];
  // The bubble is as high as its text plus 0.9, but at least 1.23. A text measured at 0.25 would
  // give 1.15 and is raised to 1.23, while one measured at 1 gives 1.9.
  float height = kMinBubbleHeight;
  if (CharacterTextMeassure) {
    CharacterTextMeassure->text = text;
    height = std::max(CharacterTextMeassure->PreferredHeight(kBubbleTextWidth) + kBubblePadding,
                      kMinBubbleHeight);
  }
  engine::Ref<EncounterPopupScript> self = this;
  engine::Ref<engine::SpriteRenderer> bubble = CharacterTextBubble;
  // Without a bubble sprite the tween runs from height to height. It is still needed, because its
  // completion is what writes the text.
  const float from = bubble ? bubble->size.y : height;
  engine::Tweens::Value(from, height, kBubbleSeconds,
                        [bubble](float h) {
                          if (bubble) bubble->size.y = h;
                        })
      .SetEase(engine::Ease::OutSine)
      .OnComplete([self, text] {
        if (!self || !self->CharacterText) return;
        if (auto* writer = self->CharacterText->GetComponent<TextMeshProWriter>())
          writer->StartWriting(text);
        else
          self->CharacterText->text = text;
      });
  // NextBubble takes this active state as its permission to advance.
  if (NextBubbleButton) NextBubbleButton->SetActive(true);
}

// currentText may be raised to the number of texts here, which ShowBubble reads as the end of the
// character's turn.
void EncounterPopupScript::NextBubble() {
  const EncounterConversation* step = Step();
  // Only a shown bubble moves on: the button is up while one is.
  if (!step || ending || !NextBubbleButton || !NextBubbleButton->activeSelf() ||
      currentText >= static_cast<int>(step->Texts.size()))
    return;
  ++currentText;
  ShowBubble();
}

// The slide in from the right happens on the player's first turn; afterwards playerShown is set
// and the answers come at once. Without a PlayerContainer no slide would call back, so that case
// skips it too.
void EncounterPopupScript::PlayerTurn() {
  ScaleTo(PlayerContainer.get(), 1, kMoveSeconds);
  if (playerShown || !PlayerContainer) {
    playerShown = true;
    ShowAnswers();
    return;
  }
  engine::Ref<EncounterPopupScript> self = this;
  const int step = currentConversation;
  MoveXTo(PlayerContainer.get(), kSpeakerX, kMoveSeconds, [self, step] {
    // The answers are built only if the step that started the slide is still the one shown.
    if (!self || self->currentConversation != step) return;
    self->playerShown = true;
    self->ShowAnswers();
  });
}

// A step without answers ends the talk when End is set, and otherwise leads to the next step in
// the list. After the last step the raised index is out of range, so ShowConversation ends the
// encounter.
void EncounterPopupScript::ShowAnswers() {
  const EncounterConversation* step = Step();
  if (!step || ending) return;
  if (step->Answers.empty()) {
    if (step->End) {
      EndEncounter();
    } else {
      ++currentConversation;
      ShowConversation();
    }
    return;
  }
  if (PlayerText) PlayerText->text = kThinking;
  // Opens the step for one choice; AnswerClicked sets it again on the first tap it accepts.
  answered = false;
  // AnswerButton is a template that lends its parent, position and scale. Without it the answers
  // hang under the popup itself, starting at y -1.5.
  engine::Transform* parent = AnswerButton && AnswerButton->transform()->parent()
                                  ? AnswerButton->transform()->parent()
                                  : transform();
  const engine::Vector3 at =
      AnswerButton ? AnswerButton->transform()->localPosition() : engine::Vector3{0, -1.5f, 0};
  const engine::Vector3 scale =
      AnswerButton ? AnswerButton->transform()->localScale() : engine::Vector3{1, 1, 1};
  // Answers run downwards from the template: if it sits at y 0, they land at 0, -0.86, -1.72 and
  // so on.
  for (size_t i = 0; i < step->Answers.size(); ++i) {
    GameObject* b =
        DrawnButton("Answer" + std::to_string(i + 1), parent,
                    {at.x, at.y - kAnswerSpacing * static_cast<float>(i), -1}, kAnswerSize);
    b->transform()->set_localScale(scale);
    auto* button = b->AddComponent<EncounterConversationAnswerButton>();
    button->EncounterPopup = this;
    // Marks which step the button belongs to, so a tap on one left over from an earlier step can
    // be told apart.
    button->Step = static_cast<size_t>(currentConversation);
    button->Text = scene::Label("Text", b->transform(), {0, 0, 0});
    button->SetAnswer(step->Answers[i]);
    button->Show();
    AnswerButtons.emplace_back(button);
  }
}

// The list is emptied at once, ready for the next step's buttons, while the old objects fade out
// and are destroyed later.
void EncounterPopupScript::LeaveStep() {
  for (auto& b : AnswerButtons) {
    if (!b) continue;
    b->Hide();
    engine::Destroy(b->gameObject(), kAnswerGoneSeconds);
  }
  AnswerButtons.clear();
}

void EncounterPopupScript::AnswerClicked(EncounterConversationAnswerButton* button) {
  // Only the first answer of the shown step counts: the others fade with
  // it and must not pay or move on a second time.
  if (!button || ending || answered || button->Step != static_cast<size_t>(currentConversation) ||
      !encounter)
    return;
  answered = true;
  // Copied because LeaveStep sends the button to its destruction, while the text, reward and
  // success flag are needed afterwards.
  const EncounterConversationAnswer answer = button->Answer;
  // Taken now because the manager's slot may be empty by the time Success reports the encounter.
  const int64_t shownId = encounter->Id;
  LeaveStep();
  if (!answer.NextConversation) {
    EndEncounter();
  } else {
    currentConversation = static_cast<int>(*answer.NextConversation);
    ShowConversation();
  }
  if (PlayerText) PlayerText->text = answer.Answer;
  GrantReward(answer);
  if (answer.Success) EncountersManager::Success(shownId);
}

// An empty type and ROBBED pay nothing and log nothing; an unknown type or a number below one is
// logged. COINS with 50 adds 50 coins, leaves "50" for the city to show and counts 50 for the
// pass. For ITEM the number says which item, not how many.
void EncounterPopupScript::GrantReward(const EncounterConversationAnswer& answer) {
  const std::string& type = answer.RewardType;
  if (type.empty() || type == EncounterConversationAnswer::kRobbed) return;
  const int64_t amount = answer.Reward;
  if (amount <= 0) {
    // A reward below one would take from the player or name no item.
    engine::Debug::LogWarning(kBadRewardLog + answer.ToString());
    return;
  }
  if (type == EncounterConversationAnswer::kCoins) {
    CurrencyManager::AddCoins(amount, false);
    ParameterPassing::PutResult(kOnlyShowCash, std::to_string(amount));
    // The hook may be unset, and calling an empty std::function would throw.
    if (auto& collect = EncountersManager::hooks().collectPassMissionScores)
      collect(UserPassMissionType::Coins, amount);
    CurrencyManager::LogCoinsReceived(amount, CurrencyReasons::Encounter);
  } else if (type == EncounterConversationAnswer::kTickets) {
    CurrencyManager::AddTickets(amount, false);
    ParameterPassing::PutResult(kOnlyShowTickets, std::to_string(amount));
    CurrencyManager::LogTicketsReceived(amount, CurrencyReasons::Encounter);
  } else if (type == EncounterConversationAnswer::kItem) {
    // The callback captures only the number and not the popup, so it can still run once the popup
    // is gone.
    Item::Grant(amount, [amount](bool) {
      ParameterPassing::PutResult(kOnlyShowItem, std::to_string(amount));
      // A grant answered after the popup went would wait for some later
      // popup to close before the city showed the item.
      if (!PopupsOpen())
        if (auto& refresh = PopupsManager::Hooks().refreshParameters) refresh();
    });
  } else {
    engine::Debug::LogWarning(kBadRewardLog + answer.ToString());
  }
}

// Runs once, and from then on ending makes the bubble and answer methods return early. Emptying
// the slot keeps ShowEncounter from opening the same talk again and lets RefreshEncounters ask for
// a new one after daybreak. The popup goes when the player's slide is done.
void EncounterPopupScript::EndEncounter() {
  if (ending) return;
  ending = true;
  EncountersManager::NextEncounter().reset();
  EncountersManager::PlayedToday() = true;
  if (NextBubbleButton) NextBubbleButton->SetActive(false);
  MoveXTo(CharacterContainer.get(), -kLeaveX, kMoveSeconds);
  engine::Ref<EncounterPopupScript> self = this;
  // With no player to slide there is no completion to wait for, so the popup is removed right
  // here.
  if (!PlayerContainer) {
    Remove();
    return;
  }
  MoveXTo(PlayerContainer.get(), kLeaveX, kMoveSeconds, [self] {
    if (self) self->Remove();
  });
}

// removing_ keeps a second call from starting another LeaveStack.
void EncounterPopupScript::Remove() {
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
  if (!removing_) StartCoroutine(LeaveStack());
  removing_ = true;
}

// Looks again each frame until blockClicks is off, then closes through the stack. The stack and
// the popup's place in it are looked up anew each time, as both can change during the wait. A
// popup that is on no stack is destroyed directly.
engine::Routine EncounterPopupScript::LeaveStack() {
  // The stack ignores a close while the taps after an opening are held.
  while (PopupsManager* stack = PopupsManager::Existing()) {
    if (!std::any_of(stack->Popups.begin(), stack->Popups.end(),
                     [&](const auto& p) { return p.get() == gameObject(); }))
      break;
    if (!stack->blockClicks) {
      stack->ClosePopup(gameObject(), false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
  engine::Destroy(gameObject());
}

// The root stays inactive until the parts are built and linked, and is switched on last, since
// Start and the steps after it work through those links.
GameObject* EncounterPopupScript::BuildScene() {
  GameObject* root = GameObject::Create(kPopupName);
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<EncounterPopupScript>();
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {6, 6});

  GameObject* character = scene::Child("CharacterContainer", root, {-kSpeakerX, 0.8f, 0});
  popup->CharacterContainer = character;
  GameObject* silhouettes = scene::Child("SilouhetteContainer", character, {0, -0.5f, 0});
  popup->SilouhetteContainer = silhouettes;
  GameObject* picture = scene::Child("Silouhette", silhouettes);
  auto* loader = picture->AddComponent<AsyncImageScript>();
  loader->Image = picture->AddComponent<engine::SpriteRenderer>();
  popup->Silouhette = loader;
  popup->CharacterName = scene::Label("CharacterName", character->transform(), {0, 1.9f, 0});
  GameObject* bubble = scene::Child("CharacterTextBubble", character, {1.8f, 1.1f, 0.05f});
  auto* bubbleSprite = bubble->AddComponent<engine::SpriteRenderer>();
  bubbleSprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  // The sprite is 0.4 wider than the wrap width and shares its centre x of 1.8 with the text,
  // which leaves 0.2 free on either side.
  bubbleSprite->size = {kBubbleTextWidth + 0.4f, kMinBubbleHeight};
  popup->CharacterTextBubble = bubbleSprite;
  popup->CharacterText =
      scene::Label("CharacterText", character->transform(), {1.8f, 1.1f, 0}, "", kBubbleFontSize);
  auto* writer = popup->CharacterText->gameObject()->AddComponent<TextMeshProWriter>();
  writer->Text = popup->CharacterText;
  writer->Delay = 0;
  // An inactive twin of CharacterText. Its font size must match, or ShowBubble would size the
  // bubble for a different text height.
  popup->CharacterTextMeassure = scene::Label("CharacterTextMeassure", character->transform(),
                                              {1.8f, 1.1f, 0}, "", kBubbleFontSize);
  popup->CharacterTextMeassure->gameObject()->SetActive(false);
  GameObject* next = DrawnButton("NextBubbleButton", root->transform(), {0, 0.6f, 0}, {5, 1.6f});
  engine::Ref<EncounterPopupScript> self = popup;
  next->AddComponent<OnClickEvent>()->Receiver.emplace_back([self] {
    if (self) self->NextBubble();
  });
  next->SetActive(false);
  popup->NextBubbleButton = next;

  // Waits off to the right at x 15 and at the smaller scale until PlayerTurn slides it to 2.32.
  GameObject* player = scene::Child("PlayerContainer", root, {kLeaveX, -0.6f, 0});
  player->transform()->set_localScale({kAsideScale, kAsideScale, 1});
  popup->PlayerContainer = player;
  GameObject* fallback = scene::Child("PlayerDefaultSilouhette", player, {0, 0, 0}, false);
  fallback->AddComponent<engine::SpriteRenderer>();
  popup->PlayerDefaultSilouhette = fallback;
  GameObject* playerPicture = scene::Child("PlayerSilouhette", player);
  auto* playerLoader = playerPicture->AddComponent<AsyncImageScript>();
  playerLoader->Image = playerPicture->AddComponent<engine::SpriteRenderer>();
  popup->PlayerSilouhette = playerLoader;
  popup->PlayerName = scene::Label("PlayerName", player->transform(), {0, 1.2f, 0});
  popup->PlayerText = scene::Label("PlayerText", player->transform(), {-1.6f, 0.6f, 0});

  // The answers are laid out from here downwards.
  GameObject* answers = scene::Child("Answers", root, {0, -1.6f, 0});
  // Stays inactive: ShowAnswers reads its placement and builds separate buttons.
  popup->AnswerButton = scene::Child("AnswerButton", answers, {0.8f, 0, -1}, false);
  root->SetActive(true);
  return root;
}

}  // namespace game
