#pragma once
// A popup's own side of the stack protocol: it steps aside under a newer
// popup, comes back, closes itself, answers the back key and plays its
// swoosh once. Its companions fade content in, slide content up from below,
// and close the top popup on a tap on the stack's overlay.
#include <functional>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace game {

class Popup : public engine::Behaviour {
 public:
  static constexpr const char* kClosingSuffix = " - CLOSING";
  static constexpr const char* kCachedSuffix = " - CACHED";
  static constexpr const char* kRefreshPopup = "RefreshPopup";
  static constexpr const char* kClosing = "Closing";

  bool SilenceCityMusic = false;
  std::vector<engine::Ref<engine::GameObject>> ObjectsToDisable;
  bool AllowShow = true;
  bool AllowClose = true;
  bool IsFastPopup = false;
  bool isAside = false;
  bool ShouldCache = false;
  engine::Vector3 originalPosition{0, 0, 0};
  bool playedSvoosh = false;
  bool DisableClosing = false;
  // Switched off by MoveAside, on again by MoveIn; none until then.
  std::optional<std::vector<engine::Ref<engine::Collider2D>>> Colliders;

  void MoveAside();
  void MoveIn();
  void Close(bool cache = false);
  // The back key and the swoosh. A popup type with its own step replaces it.
  void Update() override;

 private:
  void Finish(bool cache);

  // The batches of MoveAside still switching colliders off.
  engine::Coroutine collidersOff_;
};

class PopupContent : public engine::Behaviour {
 public:
  bool keepSpritesAtValue = false;
  float spritesValue = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FadeInContent();

 private:
  void Reset();
};

class PopupContentFromBelow : public engine::Behaviour {
 public:
  engine::Vector3 toPosition{0, 0, 0};
  float Offset = 15;

  void Awake() override;
  void Start() override;
  void Hide(std::function<void()> callback);
};

// The tap handler of the stack's dark overlay.
class PopupBackground : public engine::Behaviour {
 public:
  bool allowClose = false;

  void Awake() override;
  void Clicked();
  void EnableCollider();
  void DisableCollider();
};

}  // namespace game
