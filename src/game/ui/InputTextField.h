#pragma once
// The game's own single-line text field, drawn as a world-space text. A tap
// selects it; on a phone it then opens the touch keyboard and mirrors its
// text, and with a hardware keyboard it takes typed characters. A password
// field shows one "*" per character.
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"
#include "platform/TouchKeyboard.h"

namespace game {

// What the game's text fields share: UTF-8 helpers, the touch keyboard and
// the typing of a frame.
namespace text_entry {
inline constexpr char kMask = '*';

bool IsContinuation(char c);
size_t CharacterCount(const std::string& s);
// Removes the last whole character.
void PopCharacter(std::string& s);
std::string Trim(const std::string& s);
// Opens the touch keyboard the way the fields need it (single line, no
// autocorrection, masked for passwords); null where there is none.
std::shared_ptr<platform::KeyboardSession> OpenKeyboard(const std::string& text,
                                                        platform::KeyboardLayout layout,
                                                        bool secure);

// What a field keeps while it is typed into.
struct EntryState {
  std::shared_ptr<platform::KeyboardSession> keyboard;
  bool selected = false;
  std::string entered;
  // The keyboard text last taken into `entered`.
  std::string oldText;
  // Keys of the frame a field was selected in belong to the field before.
  long selectedFrame = -1;
};

// Marks the entry selected from this frame on and opens the touch keyboard
// on its text where there is one.
void Select(EntryState& entry, platform::KeyboardLayout layout, bool secure);
// Selected, and past the frame it was selected in.
bool TakesKeys(const EntryState& entry);
// The entered text as the label shows it: one kMask a character for a
// password.
std::string Masked(const std::string& entered, bool password);

// This frame's keys as text: a backspace first, then the typed characters,
// then a return.
std::string FrameKeys();

struct TypingRules {
  int maxChars = 20;
  bool password = false;
  // Backspace takes from the entered text even when the label shows nothing.
  bool eraseUnshown = false;
};

enum class Keystroke { Added, Refused, Erased };
enum class AfterTyping { Stay, Deselect, NextField };

// Applies `keys` a whole character at a time to the entered text and to
// `shown`, the label's text: backspace erases the last character, others are
// added while the label has fewer than maxChars. Tab (next field) or a line
// end (deselect) stops it, dropping the keys after it. `onKey` hears of each
// added, refused or erased character.
AfterTyping ApplyKeys(const std::string& keys, std::string& entered, std::string& shown,
                      const TypingRules& rules, const std::function<void(Keystroke)>& onKey = {});

enum class KeyboardNews { None, Done, Closed, NewText };
// What the open keyboard did since its text was last taken; None without one.
KeyboardNews ReadKeyboard(const EntryState& entry);
// Done trims the entered text and drops the keyboard; Closed (cancelled, or
// another field took it) drops it keeping what was taken; NewText replaces
// the entered text with the keyboard's.
void TakeKeyboard(EntryState& entry, KeyboardNews news);
}  // namespace text_entry

class InputTextField : public engine::Behaviour {
 public:
  static constexpr char kMask = text_entry::kMask;

  engine::Ref<engine::TextLabel> tmp;
  platform::KeyboardLayout KeybordType = platform::KeyboardLayout::Default;
  engine::Ref<InputTextField> NextTextField;
  bool Password = false;
  int maxChars = 20;

  bool Selected() const { return entry_.selected; }
  void SetSelected(bool value);

  // Stores and shows the text trimmed of white space at both ends.
  void SetText(const std::string& text);
  const std::string& GetText() const { return entry_.entered; }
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

  text_entry::EntryState entry_;
};

}  // namespace game
