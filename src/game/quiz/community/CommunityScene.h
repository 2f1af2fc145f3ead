#pragma once
// The community scene "ContentCommunity": the hub, its start, create and
// job-name views, the overlay and the writer. The reviewer and the list
// views add themselves under the scene's root from their own builders,
// with the helpers below so that every view taps and reads alike.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"

namespace game {

class CommunityAnswer;
class CommunityController;
class CommunityQuestionObject;

void RegisterCommunityContent();
// Builds the scene's objects into the scene being loaded.
void BuildCommunityScene();

namespace community_build {

// A label for what another player wrote: shown as typed, markup and all.
engine::TextLabel* LiteralLabel(const std::string& name, engine::Transform* parent,
                                engine::Vector3 at = {0, 0, -0.05f});
// A tappable object with its caption; a tap runs `action` (none: the
// object's own "Clicked" handlers take it).
engine::GameObject* Button(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                           const std::string& caption, std::function<void()> action = {},
                           engine::Vector2 size = {3, 0.8f});
// The animator of a view that plays a hide animation on `flag`.
void HideAnimator(engine::GameObject* view, const std::string& flag);
// An answer field: entry field, looks, pen and lock; in control mode the
// field itself takes the tap.
CommunityAnswer* AnswerField(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                             CommunityController* hub, bool controlMode);
CommunityQuestionObject* QuestionField(const std::string& name, engine::Transform* parent,
                                       engine::Vector3 at);

template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
  engine::Ref<T> ref(target);
  return [ref, method] {
    if (ref) (ref.get()->*method)();
  };
}

}  // namespace community_build
}  // namespace game
