/*
 * Provides the text entry that the game's fields share, an e-mail check, and a plain field built
 * on both. In a field's Update, TakesKeys admits the frame, FrameKeys and ApplyKeys put typed keys
 * into the entered text and the label, and ReadKeyboard and TakeKeyboard then bring in the touch
 * keyboard. EntryState carries the result from frame to frame. The entered text is the real value,
 * and the label is edited beside it because a password shows only masks.
 */
#include "game/ui/InputTextField.h"

#include <algorithm>
#include <cctype>

#include "engine/Input.h"
#include "engine/Time.h"
#include "game/common/Messages.h"

namespace game {
namespace text_entry {
namespace {

constexpr char kBackspace = '\b';
constexpr char kTab = '\t';

}  // namespace

// UTF-8 continuation bytes have the top bits 10. For "é", bytes C3 A9, C3 & C0 is C0 and A9 & C0
// is 80, so only the second is one and the pair counts as a single character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += !IsContinuation(c);
  return n;
}

void PopCharacter(std::string& s) {
  // On an empty string, size() - 1 would wrap round to a huge index.
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && IsContinuation(s[i])) --i;
  s.erase(i);
}

std::shared_ptr<platform::KeyboardSession> OpenKeyboard(const std::string& text,
                                                        platform::KeyboardLayout layout,
                                                        bool secure) {
  platform::TouchKeyboard& touch = platform::TouchKeyboard::Current();
  if (!touch.IsSupported()) return nullptr;
  platform::KeyboardOptions options;
  options.layout = layout;
  options.autocorrection = false;
  options.multiline = false;
  options.secure = secure;
  options.alert = false;
  return touch.Open(text, options);
}

std::string Trim(const std::string& s) {
  const char* space = " \t\n\r\f\v";
  size_t b = s.find_first_not_of(space);
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(space);
  // For "  ab " b is 2 and e is 3, which gives a length of 2.
  return s.substr(b, e - b + 1);
}

void Select(EntryState& entry, platform::KeyboardLayout layout, bool secure) {
  entry.selected = true;
  entry.selectedFrame = engine::Time::frameCount();
  // Where no keyboard opens, a session the entry already has is kept.
  if (auto session = OpenKeyboard(entry.entered, layout, secure))
    entry.keyboard = std::move(session);
}

bool TakesKeys(const EntryState& entry) {
  // Without the frame test, a Tab that moves the selection could be read again by the next field,
  // if that one updates later in the same frame, and move it on once more.
  return entry.selected && entry.selectedFrame != engine::Time::frameCount();
}

std::string Masked(const std::string& entered, bool password) {
  // Counts characters, not bytes: "añb" is four bytes long but gives three masks.
  return password ? std::string(CharacterCount(entered), kMask) : entered;
}

std::string FrameKeys() {
  std::string keys;
  if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) keys.push_back(kBackspace);
  keys += engine::Input::inputString();
  if (engine::Input::GetKeyDown(engine::KeyCode::Return)) keys.push_back('\r');
  return keys;
}

// The limit is measured on `shown`, not on `entered`. With maxChars 3 and "ab" shown, the keys
// "cd" add the c and refuse the d. A negative maxChars is raised to 0 first, since converting it
// to size_t directly would make the limit enormous.
AfterTyping ApplyKeys(const std::string& keys, std::string& entered, std::string& shown,
                      const TypingRules& rules, const std::function<void(Keystroke)>& onKey) {
  const auto tell = [&onKey](Keystroke key) {
    if (onKey) onKey(key);
  };
  for (size_t i = 0; i < keys.size();) {
    // Takes the continuation bytes along with their lead byte, so that a character is added or
    // refused whole.
    size_t len = 1;
    while (i + len < keys.size() && IsContinuation(keys[i + len])) ++len;
    const std::string ch = keys.substr(i, len);
    i += len;
    if (ch[0] == kTab) return AfterTyping::NextField;
    if (ch[0] == kBackspace) {
      // Skipped without telling `onKey`, so a backspace on an empty label does not count as an
      // edit unless eraseUnshown is set.
      if (shown.empty() && !rules.eraseUnshown) continue;
      // Both strings lose one character, which keeps a password's masks in step with its text.
      PopCharacter(shown);
      PopCharacter(entered);
      tell(Keystroke::Erased);
    } else if (ch[0] == '\n' || ch[0] == '\r') {
      return AfterTyping::Deselect;
    } else if (CharacterCount(shown) < static_cast<size_t>(std::max(rules.maxChars, 0))) {
      entered += ch;
      // One mask a typed sequence, even a stray continuation byte.
      shown += rules.password ? std::string(1, kMask) : ch;
      tell(Keystroke::Added);
    } else {
      tell(Keystroke::Refused);
    }
  }
  return AfterTyping::Stay;
}

KeyboardNews ReadKeyboard(const EntryState& entry) {
  if (!entry.keyboard) return KeyboardNews::None;
  // Asked before active(): a finished session that is also inactive would otherwise be taken for
  // Closed, and its text would not be trimmed.
  if (entry.keyboard->done()) return KeyboardNews::Done;
  if (!entry.keyboard->active()) return KeyboardNews::Closed;
  if (entry.keyboard->text() != entry.oldText) return KeyboardNews::NewText;
  return KeyboardNews::None;
}

void TakeKeyboard(EntryState& entry, KeyboardNews news) {
  switch (news) {
    case KeyboardNews::None:
      break;
    case KeyboardNews::Done:
      entry.keyboard.reset();
      entry.entered = Trim(entry.entered);
      entry.oldText = entry.entered;
      break;
    case KeyboardNews::Closed:
      entry.keyboard.reset();
      break;
    case KeyboardNews::NewText:
      entry.entered = entry.keyboard->text();
      // With the reference moved along, the same keyboard text is not reported again next frame.
      entry.oldText = entry.entered;
      break;
  }
}

}  // namespace text_entry

namespace {

using namespace text_entry;

bool AsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool AsciiAlnum(char c) { return AsciiLower(c) || (c >= '0' && c <= '9'); }
// Word characters of the domain: ASCII letters, digits and "_"; every
// non-ASCII character counts as a letter.
bool Word(char c) { return AsciiAlnum(c) || c == '_' || (static_cast<unsigned char>(c) & 0x80); }

bool LocalAtom(char c) {
  static const std::string extra = "-!#$%&'*+/=?^_{|}~`";
  return AsciiAlnum(c) || extra.find(c) != std::string::npos;
}

// The domain after "@": a letter or digit, word characters, dots or
// hyphens, a letter or digit, ".", then letters and dots that start and end
// with a letter. Tries every dot as the one before the last part.
bool ValidDomain(const std::string& d) {
  // Starting at 2 leaves room for separate first and last characters before the dot, so "a.com"
  // fails. In "ab.x9.org" the dot at 2 fails because the tail "x9.org" has a digit; the dot at 5
  // passes with the tail "org".
  for (size_t p = 2; p + 2 < d.size() + 1; ++p) {
    if (d[p] != '.') continue;
    if (!AsciiAlnum(d[0]) || !AsciiAlnum(d[p - 1])) continue;
    bool middle = true;
    // Stops short of d[p - 1], which has already met the stricter letter-or-digit test.
    for (size_t i = 1; i + 1 < p && middle; ++i) middle = Word(d[i]) || d[i] == '.' || d[i] == '-';
    if (!middle) continue;
    std::string tail = d.substr(p + 1);
    if (tail.size() < 2 || !AsciiLower(tail.front()) || !AsciiLower(tail.back())) continue;
    bool letters = true;
    for (char c : tail) letters = letters && (AsciiLower(c) || c == '.');
    if (letters) return true;
  }
  return false;
}

}  // namespace

void InputTextField::Awake() { Handle(messages::kClicked, &InputTextField::Clicked); }

void InputTextField::Clicked() { SetSelected(true); }

void InputTextField::SetSelected(bool value) {
  if (!value) {
    entry_.selected = false;
    return;
  }
  Select(entry_, KeybordType, Password);
  if (entry_.entered.empty()) Show("");
}

void InputTextField::SetText(const std::string& text) {
  entry_.entered = Trim(text);
  ShowEntered();
}

void InputTextField::SetError(bool /*error*/) {}

bool InputTextField::IsValidEmail() const { return IsValidEmail(ShownText()); }

// Works on a copy with one final line feed dropped and ASCII capitals lowered, which the helpers
// rely on, as they accept only lower-case letters. It then finds the "@" that ends the local part,
// quoted or plain, and leaves the rest to ValidDomain.
bool InputTextField::IsValidEmail(const std::string& text) {
  std::string s = text;
  if (!s.empty() && s.back() == '\n') s.pop_back();
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (!s.empty() && s[0] == '.') return false;

  size_t at = std::string::npos;
  if (!s.empty() && s[0] == '"') {
    // In "a b"@ab.com, with its quotes, the closing quote is at 4, so the "@" must be at 5. A
    // backslash is consumed together with the character it escapes, so an escaped quote does not
    // end the part.
    size_t i = 1;
    while (i < s.size() && s[i] != '"') {
      if (s[i] == '\\') {
        if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\r' && s[i + 1] != '\\'))
          return false;
        i += 2;
      } else if (s[i] == '\r') {
        return false;
      } else {
        ++i;
      }
    }
    if (i >= s.size()) return false;
    at = i + 1;
  } else {
    size_t i = 0;
    for (; i < s.size() && s[i] != '@'; ++i) {
      if (s[i] == '.') {
        if (i > 0 && s[i - 1] == '.') return false;
      } else if (!LocalAtom(s[i])) {
        return false;
      }
    }
    at = i;
  }
  // `at` equals the size when a plain text has no "@" or a closing quote comes last, so the bound
  // is tested before the character is read.
  if (at >= s.size() || s[at] != '@') return false;
  if (at > 0 && s[at - 1] == '.') return false;
  return ValidDomain(s.substr(at + 1));
}

std::string InputTextField::ShownText() const { return tmp ? tmp->text : std::string(); }

void InputTextField::Show(const std::string& text) {
  if (tmp) tmp->text = text;
}

void InputTextField::ShowEntered() { Show(Masked(entry_.entered, Password)); }

void InputTextField::Update() {
  if (!TakesKeys(entry_)) return;

  if (engine::Input::GetMouseButtonDown(0)) {
    SetSelected(false);
    return;
  }

  std::string shown = ShownText();
  const AfterTyping after =
      ApplyKeys(FrameKeys(), entry_.entered, shown,
                {.maxChars = maxChars, .password = Password, .eraseUnshown = true});
  Show(shown);
  if (after != AfterTyping::Stay) {
    SetSelected(false);
    if (after == AfterTyping::NextField && NextTextField) NextTextField->SetSelected(true);
    return;
  }

  const KeyboardNews news = ReadKeyboard(entry_);
  // The field is still selected here, since TakesKeys let the frame through and a tab or line end
  // has already returned, so the negation deselects it.
  if (news == KeyboardNews::Done) SetSelected(!entry_.selected);
  TakeKeyboard(entry_, news);
  // Typed keys are already on the label; only a trimmed or replaced value needs showing again.
  if (news == KeyboardNews::Done || news == KeyboardNews::NewText) ShowEntered();
}

}  // namespace game
