#pragma once
// Fades a whole subtree of sprites and world-space texts by one alpha. The
// alpha is applied on the frame after it changes; a sprite or text whose own
// object is tagged "IgnoreAlphaScript" is left alone (its children are not).
//
// With inheritParent, the fader shows its own alpha times the shown alpha
// of the nearest fader above (found when it starts), without storing the
// product: a parent at 0 hides the child, a parent back at 1 shows the
// child's own alpha again. The parent is applied first, so its pass over
// the shared subtree never overwrites the child's.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class AlphaScript : public engine::Behaviour {
 public:
  static constexpr const char* kIgnoreTag = "IgnoreAlphaScript";

  float alpha = 1;
  // The alpha last shown; -1 forces the next application.
  float lastSetValue = -1;
  bool inheritParent = false;
  // The subtree's sprites (the root's own included) and world-space texts,
  // inactive ones too.
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  std::vector<engine::Ref<engine::TextLabel>> textLabels;
  engine::Ref<AlphaScript> parentRenderer;

  void Start() override;
  void Update() override;

  // A linear fade on game time; on an inactive object only sets alpha to
  // `to`, which shows when the object next runs. A second fade does not stop
  // the first.
  void Animate(float from, float to, float time);
  // Collects the subtree again and shows the current alpha on the next frame.
  void Refresh();
  // The alpha this fader shows: its own, times its parent's when inheriting.
  float ShownAlpha() const;

 private:
  void Apply();
  void CollectSprites();
  void CollectTexts();
  void SetAll(float a);
  engine::Routine Fade(float from, float to, float time);

  // Counts this fader's applications, so that a child sees when its parent
  // has painted over the shared subtree.
  long applied_ = 0;
  long parentAppliedSeen_ = 0;
};

}  // namespace game
