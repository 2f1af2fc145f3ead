/*
 * Walks a chain of tutorial items, shows the next unseen part as a speech bubble and keeps the
 * progress in PlayerPrefs. Show and Refresh reach Walk through DelayedWalk; Walk starts at most
 * one part and leaves `loading` set until the bubble's end calls ItemClosed, which walks again.
 * ShowTexts takes a separate path, in which SpeakTexts builds a temporary item and calls itself
 * after each text until all are read. In both paths the stored progress, not a local counter,
 * picks the next part.
 */
#include "game/ui/TutorialScript.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr float kBubbleCloseDelay = 0.3f;
// The speaker's name, above the bubble's text.
constexpr const char* kSpeakerObject = "Speaker";
constexpr float kSpeakerFontSize = 0.3f;
constexpr int kSpeakerOrder = 601;
constexpr float kSpeakerRise = 0.6f;

// Kept in the current World's state, so the flag belongs to that world and not to the whole
// process.
struct SpeechFlags {
  bool nextWithoutImage = false;
};

// Takes the callback by value so that the coroutine's frame owns it, even if the body runs after
// the caller has returned.
engine::Routine RunCallback(std::function<void()> cb) {
  if (cb) cb();
  co_return;
}

// Sets every key of a ";"-separated list to 1; empty entries are keys too.
void SetKeys(const std::string& list) {
  // Without this an empty list would still set one key, the empty one. A list such as "a;;b" sets
  // "a", the empty key and "b".
  if (list.empty()) return;
  size_t from = 0;
  while (true) {
    const size_t at = list.find(';', from);
    // For the last entry `at` is npos, and the huge count that results is cut by substr to the
    // rest of the string.
    engine::PlayerPrefs::SetInt(list.substr(from, at - from), 1);
    if (at == std::string::npos) break;
    from = at + 1;
  }
  engine::PlayerPrefs::Save();
}

std::string WithPlayerName(std::string text) {
  const std::string tag = TutorialScript::kPlayerNameTag;
  const std::optional<std::string>& name = Player::Data().Name;
  const std::string with = name && !name->empty() ? *name : TutorialScript::kNoPlayerName;
  // The search goes on after the inserted name, so a name that itself holds the tag cannot make
  // the loop endless.
  for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + with.size()))
    text.replace(at, tag.size(), with);
  return text;
}

bool Ready() {
  const auto& ready = TutorialScript::hooks().ready;
  // With no hook set the game counts as ready.
  return !ready || ready();
}

}  // namespace

void TutorialChainItemPart::Show(TutorialScript& runner, std::function<void(bool)> closed) {
  std::string text = SpeechBubbleTextIsTerm ? TrekvaleManager::GetTranslatedTerm(SpeechBubbleText)
                                            : SpeechBubbleText;
  closedCallback = std::move(closed);
  // Read (a tap) or closed otherwise, the part ends once. The bubble may
  // outlive the part (a one-off talk goes when it is read), so the second
  // notice must not reach it.
  auto ended = std::make_shared<bool>(false);
  auto end = [this, ended] {
    // A tap runs the bubble's click callback and then its finished callback, and both are this
    // handler. The first call passes and the second returns before touching the part.
    if (std::exchange(*ended, true)) return;
    SetKeys(PlayerPrefKey);
    // Moved into a local before the call, because the callback may free this part; nothing of the
    // part is used afterwards.
    if (auto callback = std::exchange(closedCallback, nullptr)) callback(false);
  };
  SpeechBubble* bubble = SpeechBubble::Show(WithPlayerName(std::move(text)), end, true, end);
  if (bubble && bubble->Container && !SpeakerName.empty()) {
    // A child of the bubble's container, so the name disappears together with the bubble.
    auto* speaker = engine::GameObject::Create(kSpeakerObject, bubble->Container->transform())
                        ->AddComponent<engine::TextLabel>();
    speaker->text = SpeakerName;
    speaker->fontSize = kSpeakerFontSize;
    speaker->sortingOrder = kSpeakerOrder;
    speaker->transform()->set_localPosition({0, kSpeakerRise, 0});
  }
  // These keys are set as soon as the part is on screen; those in PlayerPrefKey wait until it
  // ends.
  SetKeys(PlayerPrefPreKey);
  createHighlights(runner);
}

// Highlights just the first candidate that is active: of a null, an inactive and two active
// objects, the third gets it. The flag is set before the search, so a part that found none does
// not search again.
void TutorialChainItemPart::createHighlights(TutorialScript& runner) {
  if (highlightsCreated) return;
  highlightsCreated = true;
  Highlights.clear();
  for (const auto& candidate : HighlightedObjects) {
    if (!candidate || !candidate->activeInHierarchy()) continue;
    auto* highlight = candidate->AddComponent<TutorialHighlight>();
    highlight->BlockEverything = HighlightBlocksOther;
    highlight->IsUI = HighlightedObjectsIsUI;
    Highlights.emplace_back(highlight);
    runner.TutorialHighlights.emplace_back(highlight);
    return;
  }
}

// The number of parts started so far, which is also the index of the next one to show.
int TutorialChainItem::Shown() const { return engine::PlayerPrefs::GetInt(ProgressKey(), 0); }

// An item without parts counts as shown, since 0 is not below 0.
bool TutorialChainItem::AlreadyShown() const { return Shown() >= static_cast<int>(Parts.size()); }

bool TutorialChainItem::AllowShow(int64_t gameDay) const {
  if (gameDay < MinDays) return false;
  // Needs exactly 1, the value SetKeys writes, so one part's keys can open a later item.
  return RequiresPlayerPref.empty() || engine::PlayerPrefs::GetInt(RequiresPlayerPref, 0) == 1;
}

// Returns false when no part is left to start, and `closed` is then never called. With three parts
// and a stored 1, it stores 2 and shows Parts[1].
bool TutorialChainItem::StartItem(TutorialScript& runner, std::function<void(bool)> closed) {
  const int shown = Shown();
  if (shown < 0 || shown >= static_cast<int>(Parts.size())) return false;
  // Counted as seen once it starts: an interrupted app goes on with the
  // next part.
  engine::PlayerPrefs::SetInt(ProgressKey(), shown + 1);
  engine::PlayerPrefs::Save();
  // The handler holds a plain pointer to the item, so the item has to outlive its open bubble;
  // SpeakTexts keeps it in speaking_ for this.
  Parts[static_cast<size_t>(shown)].Show(runner, [this, closed = std::move(closed)](bool skipped) {
    if (skipped) Skip();
    if (closed) closed(skipped);
  });
  return true;
}

void TutorialChainItem::Skip() {
  engine::PlayerPrefs::SetInt(ProgressKey(), kSkipped);
  // Sets the keys of all parts, so whatever requires one of them is not held up by parts that were
  // passed over.
  for (const auto& part : Parts) {
    SetKeys(part.PlayerPrefPreKey);
    SetKeys(part.PlayerPrefKey);
  }
  engine::PlayerPrefs::Save();
}

TutorialScript::Hooks& TutorialScript::hooks() {
  static Hooks h;
  return h;
}

TutorialScript* TutorialScript::Instance() { return engine::InstanceSlot<TutorialScript>().get(); }

void TutorialScript::Awake() { engine::InstanceSlot<TutorialScript>() = this; }

void TutorialScript::Start() {
  if (!WaitWithShowing) Show();
}

void TutorialScript::Show(float delay) {
  if (IntroTutorial && engine::PlayerPrefs::GetInt(kBlockIntroTutorialPref, 0) == 1) return;
  StartCoroutine(DelayedWalk(delay));
}

void TutorialScript::Refresh() {
  // Takes the slot even when the object is inactive and no walk starts.
  engine::InstanceSlot<TutorialScript>() = this;
  if (gameObject()->activeInHierarchy()) StartCoroutine(DelayedWalk(kRefreshDelay));
}

engine::Routine TutorialScript::DelayedWalk(float delay) {
  while (!Ready()) co_await Yielders::Get(kPollSeconds);
  co_await Walk(delay);
}

engine::Routine TutorialScript::Walk(float delay) {
  engine::InstanceSlot<TutorialScript>() = this;
  // One part at a time: a walk begun while a part is open ends here and leaves `loading` to that
  // part.
  if (loading) {
    engine::Debug::Log(kBreakingLoadingLog);
    co_return;
  }
  // Tested again because the preference may have been set while DelayedWalk waited, and because
  // Refresh and ItemClosed come here without testing it.
  if (IntroTutorial && engine::PlayerPrefs::GetInt(kBlockIntroTutorialPref, 0) == 1) {
    engine::Debug::Log(kBreakingBlockLog);
    co_return;
  }
  loading = true;
  // With every step enabled no minimum day holds an item back.
  const int64_t day = allStepsEnabled   ? std::numeric_limits<int64_t>::max()
                      : hooks().gameDay ? hooks().gameDay()
                                        : 0;
  // Finished items are passed over, but the first one that may not show yet ends the walk. If the
  // second of three is held back, the third waits as well, which keeps the chain in order.
  for (TutorialChainItem& item : TutorialChain) {
    if (item.AlreadyShown()) continue;
    if (!item.AllowShow(day)) {
      engine::Debug::Log(kNotAllowedLog + item.TutorialChainItemKey);
      break;
    }
    PopupsManager* popups = PopupsManager::Existing();
    if (!item.AllowedInPopup && popups && !popups->Popups.empty()) {
      const auto& first = popups->Popups.front();
      engine::Debug::Log(kNotAllowedLog + item.TutorialChainItemKey + kWhilePopupLog +
                         (first ? first->name() : std::string()));
      break;
    }
    if (hooks().quizShown && hooks().quizShown()) {
      engine::Debug::Log(kNotAllowedLog + item.TutorialChainItemKey + kWhileQuizLog);
      break;
    }
    // Nothing could be started, as with a negative stored progress, so the walk tries the next
    // item.
    if (!item.StartItem(*this, [this](bool) { ItemClosed(); })) continue;
    // The item stays on screen with `loading` set until its part ends.
    if (delay > 0) co_await Yielders::Get(delay);
    // Another runner may have taken the slot during the wait, so it is claimed again while this
    // item is up.
    engine::InstanceSlot<TutorialScript>() = this;
    co_return;
  }
  // Reached with no part open; cleared so that a later Refresh can walk again.
  loading = false;
}

void TutorialScript::ItemClosed() {
  // Has to come before the walk, which would otherwise stop at its own `loading` test.
  loading = false;
  if (gameObject()->activeInHierarchy()) StartCoroutine(Walk(0));
}

void TutorialScript::ShowTexts(const std::string& keyName, const std::vector<std::string>& texts,
                               const std::function<void()>& callback,
                               const std::string& specificCharacterName,
                               const std::string& imageUrl, float /*pivotX*/, float /*pivotY*/,
                               bool allowSkip) {
  Talk talk{keyName, texts, specificCharacterName, imageUrl, false, allowSkip};
  // Read and reset in one step, so the request covers this talk and not the one after it.
  talk.withoutImage = std::exchange(CharacterSpeech::NextWithoutImage(), false);
  talks.push_back(std::move(talk));
  SpeakTexts(keyName, texts, callback, specificCharacterName);
}

// Each call builds the item anew and lets the progress stored under keyName choose the text. For
// two fresh texts the first call shows text 0, the second text 1, and the third finds all shown
// and runs the callback. A key already read to the end runs the callback straight away.
void TutorialScript::SpeakTexts(const std::string& keyName, const std::vector<std::string>& texts,
                                const std::function<void()>& callback, const std::string& speaker) {
  engine::InstanceSlot<TutorialScript>() = this;
  auto item = std::make_shared<TutorialChainItem>();
  item->TutorialChainItemKey = keyName;
  for (const std::string& text : texts) {
    TutorialChainItemPart part;
    part.SpeechBubbleTextIsTerm = false;
    part.SpeechBubbleText = text;
    part.SpeakerName = speaker;
    item->Parts.push_back(std::move(part));
  }
  // The item lives while its bubble is up; the next text replaces it.
  // The bubble may outlive its runner (a tourist center left while its
  // guide speaks): then the talk ends with it.
  auto next = [self = engine::Ref<TutorialScript>(this), keyName, texts, callback, speaker](bool) {
    if (!self) return;
    self->speaking_.erase(keyName);
    self->SpeakTexts(keyName, texts, callback, speaker);
  };
  if (!item->AlreadyShown() && item->StartItem(*this, next)) {
    // The shared pointer stored here is what keeps the item alive after this function returns.
    speaking_[keyName] = item;
    return;
  }
  speaking_.erase(keyName);
  if (callback) callback();
}

void TutorialScript::EnableAllSteps() { allStepsEnabled = true; }

void TutorialScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void TutorialHighlight::HideHighlight(std::function<void()> callback) {
  if (Overlay) Overlay->SetActive(false);
  // The callback runs as a coroutine of this object, so while the object is inactive it is dropped
  // and not run later.
  if (callback && gameObject()->activeInHierarchy())
    StartCoroutine(RunCallback(std::move(callback)));
}

void TutorialHighlightOverlay::Awake() {
  Handle(messages::kClicked, &TutorialHighlightOverlay::Clicked);
}

void TutorialHighlightOverlay::Clicked() {
  // The overlay takes the tap and passes it on to the object it follows.
  if (FollowObject)
    FollowObject->BroadcastMessage(kTutorialClicked, {},
                                   engine::SendMessageOptions::RequireReceiver);
}

bool& CharacterSpeech::NextWithoutImage() {
  return engine::World::Current().State<SpeechFlags>().nextWithoutImage;
}

void CharacterSpeech::Awake() { Handle(messages::kClicked, &CharacterSpeech::Clicked); }

void SpeechBubble::Awake() { Handle(messages::kClicked, &SpeechBubble::Clicked); }

SpeechBubble* SpeechBubble::Show(const std::string& text, std::function<void()> callback,
                                 bool /*waitForTutorialCharacter*/,
                                 const std::function<void()>& bubbleFinnishedCallback,
                                 bool /*first*/) {
  engine::BuildScope scope;
  engine::GameObject* root = engine::GameObject::Create(kObjectName);
  auto* bubble = root->AddComponent<SpeechBubble>();
  bubble->clickCallback = std::move(callback);
  bubble->finishedCallback = bubbleFinnishedCallback;
  engine::GameObject* container = engine::GameObject::Create("Container", root->transform());
  bubble->Container = container;
  auto* label = container->AddComponent<engine::TextLabel>();
  label->text = text;
  label->fontSize = 0.4f;
  label->sortingOrder = 600;
  // The collider sits on the root beside the SpeechBubble, whose Awake registers the tap handler.
  root->AddComponent<engine::BoxCollider2D>()->size = {4, 1.5f};
  return bubble;
}

void SpeechBubble::Clicked() {
  if (closing_) return;
  if (clickCallback) {
    // Works on a copy, so the function stays whole if the callback changes clickCallback while it
    // runs.
    auto callback = clickCallback;
    callback();
  }
  // Does nothing if the callback has already closed the bubble.
  ForceClosed();
}

void SpeechBubble::ForceClosed() {
  if (closing_) return;
  // Set before the finished callback runs, so a callback that closes the bubble again returns at
  // once. It also turns away taps during the 0.3 seconds before the object is destroyed.
  closing_ = true;
  gameObject()->set_name(kClosingName);
  if (auto finished = std::exchange(finishedCallback, nullptr)) finished();
  engine::Destroy(gameObject(), kBubbleCloseDelay);
}

}  // namespace game
