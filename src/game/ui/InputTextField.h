#pragma once
// The game's own single-line text field, drawn as a world-space text. A tap
// selects it; on a phone it then opens the touch keyboard and mirrors its
// text, and with a hardware keyboard it takes typed characters. A password
// field shows one "*" per character.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"
#include "platform/TouchKeyboard.h"

namespace game {

// UTF-8 helpers both text fields use.
namespace text_entry {
bool IsContinuation(char c);
size_t CharacterCount(const std::string& s);
// Removes the last whole character.
void PopCharacter(std::string& s);
std::string Trim(const std::string& s);
// Opens the touch keyboard the way both fields need it (single line, no
// autocorrection, masked for passwords); null where there is none.
std::shared_ptr<platform::KeyboardSession> OpenKeyboard(const std::string& text,
                                                        platform::KeyboardLayout layout,
                                                        bool secure);
}  // namespace text_entry

class InputTextField : public engine::Behaviour {
 public:
  static constexpr char kMask = '*';

  engine::Ref<engine::TextLabel> tmp;
  platform::KeyboardLayout KeybordType = platform::KeyboardLayout::Default;
  engine::Ref<InputTextField> NextTextField;
  bool Password = false;
  int maxChars = 20;

  bool Selected() const { return selected_; }
  void SetSelected(bool value);

  // Stores and shows the text trimmed of white space at both ends.
  void SetText(const std::string& text);
  const std::string& GetText() const { return enteredString_; }
  // The e-mail rule, on the shown text.
  bool IsValidEmail() const;
  static bool IsValidEmail(const std::string& text);
  // A refused value has no mark of its own in this field.
  void SetError(bool error);

  void Awake() override;
  void Update() override;
  void Clicked();

 private:
  std::string ShownText() const;
  void Show(const std::string& text);
  // Shows the entered value, masked for a password.
  void ShowEntered();

  std::shared_ptr<platform::KeyboardSession> keyboard_;
  bool selected_ = false;
  std::string enteredString_;
  std::string oldText_;
  // Keys of the frame a field was selected in belong to the field before.
  long selectedFrame_ = -1;
};

}  // namespace game
