/*
 * Slides a question card away and destroys it once the tween ends. The timer and booster objects
 * are shared with the scene, so they are moved to the card's parent first; as children they would
 * be destroyed along with the card.
 */
#include "game/quiz/QuestionObjectScript.h"

#include "engine/Tween.h"

namespace game {

void QuestionObjectScript::Disappear() {
  engine::Transform* t = transform();
  engine::Ref<QuestionObjectScript> self(this);
  engine::Tweens::MoveLocal(t, t->localPosition() + engine::Vector3(kSlideDistance, 0, 0),
                            kSlideSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([self] {
        if (!self) return;
        self->ReleaseShared();
        engine::Destroy(self->gameObject());
      });
}

void QuestionObjectScript::ReleaseShared() {
  for (engine::GameObject* shared : {Timer.get(), Boosters.get()})
    if (shared && shared->transform()->IsChildOf(transform()))
      shared->transform()->SetParent(transform()->parent(), true);
}

}  // namespace game
