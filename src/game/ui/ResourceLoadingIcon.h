#pragma once
// A spinner in place of an interface picture until the picture has come:
// it starts by itself when created and stops at the end of the first frame
// that finds a picture.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/UIImage.h"

namespace game {

class ResourceLoadingIcon : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> loadingIcon;
  bool startOnAwake = true;
  bool destroyOnStop = false;
  bool removeValueOnStart = true;
  float animationDuration = 0.8f;
  engine::Ref<engine::UIImage> imageResource;
  // For screens whose picture is a world sprite rather than an interface
  // image (the settings profile); watched the same way.
  engine::Ref<engine::SpriteRenderer> spriteResource;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Hides the picture (clearing it when removeCurrent) and spins the
  // spinner about its forward vector, taken as a local axis when `local`.
  void StartLoadingIcon(bool removeCurrent, bool local = false);
  // Shows the picture; destroys this object or hides the spinner.
  void StopLoadingIcon(bool destroy);
  bool spinning() const { return spinning_; }

 private:
  engine::Routine Spin(bool local);
  engine::Tweener HalfTurn(bool local, engine::Ease ease);
  void ShowPictures(bool show, bool clear);
  bool HasPicture() const;

  bool spinning_ = false;
  engine::Tweener turn_;
};

}  // namespace game
