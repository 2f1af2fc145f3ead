#include "game/tutorial/TutorialScript.h"

#include "engine/World.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

struct TutorialSlot {
  engine::Ref<TutorialScript> instance;
};

constexpr float kBubbleCloseDelay = 0.3f;

engine::Routine RunCallback(std::function<void()> cb) {
  if (cb) cb();
  co_return;
}

}  // namespace

TutorialScript* TutorialScript::Instance() {
  return engine::World::Current().State<TutorialSlot>().instance.get();
}

void TutorialScript::Awake() { engine::World::Current().State<TutorialSlot>().instance = this; }

void TutorialScript::Refresh() { engine::World::Current().State<TutorialSlot>().instance = this; }

void TutorialScript::OnDestroy() {
  auto& slot = engine::World::Current().State<TutorialSlot>().instance;
  if (slot.get() == this) slot.reset();
}

void TutorialHighlight::HideHighlight(std::function<void()> callback) {
  if (Overlay) Overlay->SetActive(false);
  if (callback && gameObject()->activeInHierarchy()) StartCoroutine(RunCallback(std::move(callback)));
}

void TutorialHighlightOverlay::Awake() { Handle("Clicked", &TutorialHighlightOverlay::Clicked); }

void TutorialHighlightOverlay::Clicked() {
  if (FollowObject)
    FollowObject->BroadcastMessage(kTutorialClicked, {}, engine::SendMessageOptions::RequireReceiver);
}

void CharacterSpeech::Awake() { Handle("Clicked", &CharacterSpeech::Clicked); }

void SpeechBubble::Awake() { Handle("Clicked", &SpeechBubble::Clicked); }

void SpeechBubble::ForceClosed() {
  if (closing_) return;
  closing_ = true;
  gameObject()->set_name(kClosingName);
  engine::Destroy(gameObject(), kBubbleCloseDelay);
}

}  // namespace game
