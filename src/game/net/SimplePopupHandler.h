#pragma once
// The request client's last-resort message: a title, a text and either an
// OK button or a Restart button. At most one is on screen; the first wins.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SimplePopupHandler : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/SimplePopup";

  std::string title;
  std::string text;
  engine::Ref<engine::GameObject> OkeyButton;
  engine::Ref<engine::GameObject> RestartButton;
  engine::Ref<engine::GameObject> titleTextMesh;
  engine::Ref<engine::GameObject> textTextMesh;
  engine::Ref<engine::GameObject> Background;

  // The buttons' click behaviours live in ui, above this area, which fills
  // these; unset, a button does nothing.
  struct Hooks {
    std::function<void(engine::GameObject* button, engine::GameObject* popup)> closeOnClick;
    std::function<void(engine::GameObject* button, engine::GameObject* popup)> restartOnClick;
  };
  static Hooks& hooks();

  // The live popup, or null.
  static SimplePopupHandler* SimplePopupInstance();
  // buttonText is unused: the labels come from the template.
  static void ShowSimplePopup(const std::string& title, const std::string& text,
                              const std::string& buttonText, bool restartApp = false);
  // Builds the template's objects (registered under kTemplatePath).
  static engine::GameObject* BuildTemplate();

  void Awake() override;
  void Start() override;
};

}  // namespace game
