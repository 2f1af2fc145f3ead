#pragma once
// A persistent fade screen that other features lay over the scene to hide a
// change and block taps meanwhile; it also prefetches pictures into the
// image disk cache.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/ui/SetSortingOrder.h"

namespace game {

class SimpleLoadingScreen : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Loading/SimpleLoadingScreen";
  // Above the popup stack.
  static constexpr int kSortingOrder = 5000;
  // A transfer that never ends must not keep its routine forever.
  static constexpr double kCacheTimeoutSeconds = 30;

  // The existing screen, or a new one from the template (null only when the
  // template is missing).
  static SimpleLoadingScreen* Instance();
  static engine::GameObject* BuildTemplate();

  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  engine::Ref<SetSortingOrder> sortingOrder;
  engine::Ref<engine::BoxCollider2D> boxCollider;

  // Fades every sprite in (or out) over alphaSpeed seconds and turns the
  // tap blocker on (or off).
  void Show(float alphaSpeed = 0.5f);
  void Hide(float alphaSpeed = 0.5f);
  // Downloads the address into the image disk cache; empty does nothing.
  void CacheQuest(const std::string& url);

  void Awake() override;
  void OnDestroy() override;

 private:
  void FadeAll(float to, float seconds);
  engine::Routine Cache(std::string url);
};

}  // namespace game
