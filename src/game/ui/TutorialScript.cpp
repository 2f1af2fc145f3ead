#include "game/ui/TutorialScript.h"

#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/Messages.h"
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

void TutorialScript::Refresh() { engine::InstanceSlot<TutorialScript>() = this; }

void TutorialScript::ShowTexts(const std::string& keyName, const std::vector<std::string>& texts,
                               const std::function<void()>& callback) {
  talks.push_back({keyName, texts});
  if (callback) callback();
}

void TutorialScript::EnableAllSteps() { allStepsEnabled = true; }

void TutorialScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void TutorialHighlight::HideHighlight(std::function<void()> callback) {
  if (Overlay) Overlay->SetActive(false);
  if (callback && gameObject()->activeInHierarchy())
    StartCoroutine(RunCallback(std::move(callback)));
}

void TutorialHighlightOverlay::Awake() {
  Handle(messages::kClicked, &TutorialHighlightOverlay::Clicked);
}

void TutorialHighlightOverlay::Clicked() {
  if (FollowObject)
    FollowObject->BroadcastMessage(kTutorialClicked, {},
                                   engine::SendMessageOptions::RequireReceiver);
}

void CharacterSpeech::Awake() { Handle(messages::kClicked, &CharacterSpeech::Clicked); }

void SpeechBubble::Awake() { Handle(messages::kClicked, &SpeechBubble::Clicked); }

SpeechBubble* SpeechBubble::Show(const std::string& text, std::function<void()> callback,
                                 bool /*waitForTutorialCharacter*/,
                                 const std::function<void()>& /*bubbleFinnishedCallback*/,
                                 bool /*first*/) {
  engine::BuildScope scope;
  engine::GameObject* root = engine::GameObject::Create(kObjectName);
  auto* bubble = root->AddComponent<SpeechBubble>();
  bubble->clickCallback = std::move(callback);
  engine::GameObject* container = engine::GameObject::Create("Container", root->transform());
  bubble->Container = container;
  auto* label = container->AddComponent<engine::TextLabel>();
  label->text = text;
  label->fontSize = 0.4f;
  label->sortingOrder = 600;
  root->AddComponent<engine::BoxCollider2D>()->size = {4, 1.5f};
  return bubble;
}

void SpeechBubble::Clicked() {
  if (closing_) return;
  if (clickCallback) {
    auto callback = clickCallback;
    callback();
  }
  ForceClosed();
}

void SpeechBubble::ForceClosed() {
  if (closing_) return;
  closing_ = true;
  gameObject()->set_name(kClosingName);
  engine::Destroy(gameObject(), kBubbleCloseDelay);
}

}  // namespace game
