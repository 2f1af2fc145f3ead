/*
 * Keeps the current tutorial runner in a shared instance slot and gives the highlight, its overlay
 * and the speech bubble their click and closing behaviour. Clickable parts register a "Clicked"
 * handler as they wake, and the overlay passes its click on to the object it follows.
 */
#include "game/tutorial/TutorialScript.h"

#include "engine/InstanceSlot.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

constexpr float kBubbleCloseDelay = 0.3f;

engine::Routine RunCallback(std::function<void()> cb) {
  if (cb) cb();
  co_return;
}

}  // namespace

TutorialScript* TutorialScript::Instance() { return engine::InstanceSlot<TutorialScript>().get(); }

void TutorialScript::Awake() { engine::InstanceSlot<TutorialScript>() = this; }

// Takes the slot back for this runner after another one has woken and claimed it.
void TutorialScript::Refresh() { engine::InstanceSlot<TutorialScript>() = this; }

// The talk is only recorded here, and the callback runs before this returns, not after the texts
// have been read.
void TutorialScript::ShowTexts(const std::string& keyName, const std::vector<std::string>& texts,
                               const std::function<void()>& callback) {
  talks.push_back({keyName, texts});
  if (callback) callback();
}

void TutorialScript::EnableAllSteps() { allStepsEnabled = true; }

void TutorialScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

// The callback runs as a coroutine, which needs an active object, so on an inactive one it is not
// called. The overlay is hidden either way.
void TutorialHighlight::HideHighlight(std::function<void()> callback) {
  if (Overlay) Overlay->SetActive(false);
  if (callback && gameObject()->activeInHierarchy())
    StartCoroutine(RunCallback(std::move(callback)));
}

void TutorialHighlightOverlay::Awake() { Handle("Clicked", &TutorialHighlightOverlay::Clicked); }

void TutorialHighlightOverlay::Clicked() {
  if (FollowObject)
    FollowObject->BroadcastMessage(kTutorialClicked, {},
                                   engine::SendMessageOptions::RequireReceiver);
}

void CharacterSpeech::Awake() { Handle("Clicked", &CharacterSpeech::Clicked); }

void SpeechBubble::Awake() { Handle("Clicked", &SpeechBubble::Clicked); }

void SpeechBubble::ForceClosed() {
  // Repeated calls are ignored, so the bubble is renamed and scheduled for destruction once. The
  // new name takes effect at once, so a lookup by the old name misses the bubble during its last
  // 0.3 seconds.
  if (closing_) return;
  closing_ = true;
  gameObject()->set_name(kClosingName);
  engine::Destroy(gameObject(), kBubbleCloseDelay);
}

}  // namespace game
