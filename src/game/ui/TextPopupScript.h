/*
 * Declares a popup whose request lives in static accessors while its scene references live in the
 * component. The accessors return references, so whoever reads or writes through them shares one
 * stored value. Three small button components each keep a reference to the popup and have their
 * own Awake and Clicked.
 */
#pragma once
// The ready-made message popup: a title, a message and one or two buttons,
// answering the code that opened it. One pending request for the whole game.
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class TextPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "TextPopup";
  using Callback = std::function<void()>;

  static bool& Showing();
  static std::string& Title();
  static std::string& Text();
  static std::string& YesText();
  // An absent value differs from an empty label: nullopt, the default in Show, stands for no
  // second button at all.
  static std::optional<std::string>& NoText();
  static Callback& YesCallback();
  static Callback& NoCallback();

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> TitleText;
  engine::Ref<engine::TextLabel> MessageText;
  engine::Ref<engine::TextLabel> YesButtonText;
  engine::Ref<engine::TextLabel> NoButtonText;
  engine::Ref<engine::TextLabel> OkButtonText;
  engine::Ref<engine::GameObject> OneButtonsContainer;
  engine::Ref<engine::GameObject> TwoButtonsContainer;

  // With the trailing defaults left out, noCallback is an empty function; calling an empty
  // std::function throws, so it has to be tested first.
  static void Show(const std::string& title, const std::string& text, const std::string& yesButton,
                   Callback yesCallback, std::optional<std::string> noButton = std::nullopt,
                   Callback noCallback = {}, bool usePopupManager = false);
  void YesClicked();
  void NoClicked();
  void Close();

  // The scene's objects, wired.
  static void BuildScene();

  void Start() override;
  void Update() override;

 private:
  void FillLabels();
};

class TextPopupYesButton : public engine::Behaviour {
 public:
  // The trailing underscore keeps the member's name apart from the type's name within this class.
  engine::Ref<TextPopupScript> TextPopupScript_;
  void Awake() override;
  void Clicked();
};

class TextPopupNoButton : public engine::Behaviour {
 public:
  engine::Ref<TextPopupScript> TextPopupScript_;
  void Awake() override;
  void Clicked();
};

class TextPopupCloseButton : public engine::Behaviour {
 public:
  engine::Ref<TextPopupScript> TextPopupScript_;
  void Awake() override;
  void Clicked();
};

}  // namespace game
