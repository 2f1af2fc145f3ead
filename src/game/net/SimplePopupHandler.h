#pragma once
// The request client's last-resort message: a title, a text and either an
// OK button or a Restart button. At most one is on screen; the first wins.
// It is drawn over everything else and takes every tap until it closes: a
// screen-wide blocker under it eats the taps that miss its buttons, for the
// scene's colliders and the interface canvases alike.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SimplePopupHandler : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/SimplePopup";
  static constexpr const char* kBlockerName = "Blocker";
  // Above every popup (their orders grow by a hundred per open popup from
  // two hundred), every cover, HUD and loading screen; its parts stack up
  // from here.
  static constexpr int kSortingOrder = 32000;
  // Far past any screen, so no tap misses it wherever the camera is.
  static constexpr float kBlockerSize = 100000;

  std::string title;
  std::string text;
  engine::Ref<engine::GameObject> OkeyButton;
  engine::Ref<engine::GameObject> RestartButton;
  engine::Ref<engine::GameObject> titleTextMesh;
  engine::Ref<engine::GameObject> textTextMesh;
  engine::Ref<engine::GameObject> Background;
  engine::Ref<engine::GameObject> Blocker;

  // The buttons' click behaviours live in ui, above this area, which fills
  // these; unset, a button does nothing.
  struct Hooks {
    std::function<void(engine::GameObject* button, engine::GameObject* popup)> closeOnClick;
    std::function<void(engine::GameObject* button, engine::GameObject* popup)> restartOnClick;
  };
  static Hooks& hooks();

  // The live popup, or null.
  static SimplePopupHandler* SimplePopupInstance();
  // buttonText is unused: the labels come from the template. Whether it
  // opened (false while another is on screen).
  static bool ShowSimplePopup(const std::string& title, const std::string& text,
                              const std::string& buttonText, bool restartApp = false);
  // Builds the template's objects (registered under kTemplatePath).
  static engine::GameObject* BuildTemplate();

  void Awake() override;
  void Start() override;
  // Stays where the camera looks, so it is on screen whatever the scene
  // under it does.
  void LateUpdate() override;
};

}  // namespace game
