#pragma once
// The start screen's own text field for the e-mail address and the
// password of the restore view. A tap selects it; on a phone it then opens
// the touch keyboard and mirrors its text, and typed characters are taken
// directly. A password field shows one "*" per character.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/ui/InputTextField.h"
#include "platform/TouchKeyboard.h"

namespace game {

class RestoreInputField : public engine::Behaviour {
 public:
  static constexpr char kMask = text_entry::kMask;

  engine::Ref<engine::TextLabel> tmp;
  platform::KeyboardLayout KeybordType = platform::KeyboardLayout::Default;
  // The general text field that Tab moves to; may be unset.
  engine::Ref<InputTextField> NextTextField;
  // Shown on a refused entry.
  engine::Ref<engine::GameObject> ErrorBackground;
  bool Password = false;
  int maxChars = 20;

  bool Selected() const { return entry_.selected; }
  void SetSelected(bool value);

  // The address rule on the shown text; false when it is empty.
  bool IsValidEmail() const;
  static bool IsValidEmail(const std::string& text);
  void ShowError();
  // Stores and shows the text trimmed of white space at both ends.
  void SetText(const std::string& text);
  const std::string& GetText() const { return entry_.entered; }

  void Awake() override;
  void Update() override;
  void Clicked();

 private:
  std::string Shown() const;
  void Show(const std::string& text);
  void ShowEntered();

  text_entry::EntryState entry_;
};

}  // namespace game
