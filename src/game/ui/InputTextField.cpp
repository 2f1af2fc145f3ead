#include "game/ui/InputTextField.h"

#include <cctype>

#include "engine/Input.h"
#include "engine/Time.h"

namespace game {
namespace text_entry {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += !IsContinuation(c);
  return n;
}

void PopCharacter(std::string& s) {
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
  return s.substr(b, e - b + 1);
}

}  // namespace text_entry

namespace {

using namespace text_entry;

constexpr char kBackspace = '\b';
constexpr char kTab = '\t';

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
  for (size_t p = 2; p + 2 < d.size() + 1; ++p) {
    if (d[p] != '.') continue;
    if (!AsciiAlnum(d[0]) || !AsciiAlnum(d[p - 1])) continue;
    bool middle = true;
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

void InputTextField::Awake() { Handle("Clicked", &InputTextField::Clicked); }

void InputTextField::Clicked() { SetSelected(true); }

void InputTextField::SetSelected(bool value) {
  if (!value) {
    selected_ = false;
    return;
  }
  selected_ = true;
  selectedFrame_ = engine::Time::frameCount();
  if (auto session = text_entry::OpenKeyboard(enteredString_, KeybordType, Password))
    keyboard_ = std::move(session);
  if (enteredString_.empty()) Show("");
}

void InputTextField::SetText(const std::string& text) {
  enteredString_ = Trim(text);
  ShowEntered();
}

void InputTextField::SetError(bool /*error*/) {}

bool InputTextField::IsValidEmail() const { return IsValidEmail(ShownText()); }

bool InputTextField::IsValidEmail(const std::string& text) {
  std::string s = text;
  if (!s.empty() && s.back() == '\n') s.pop_back();
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (!s.empty() && s[0] == '.') return false;

  size_t at = std::string::npos;
  if (!s.empty() && s[0] == '"') {
    size_t i = 1;
    while (i < s.size() && s[i] != '"') {
      if (s[i] == '\\') {
        if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\r' && s[i + 1] != '\\')) return false;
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
  if (at >= s.size() || s[at] != '@') return false;
  if (at > 0 && s[at - 1] == '.') return false;
  return ValidDomain(s.substr(at + 1));
}

std::string InputTextField::ShownText() const { return tmp ? tmp->text : std::string(); }

void InputTextField::Show(const std::string& text) {
  if (tmp) tmp->text = text;
}

void InputTextField::ShowEntered() {
  Show(Password ? std::string(CharacterCount(enteredString_), kMask) : enteredString_);
}

void InputTextField::Update() {
  if (!selected_ || selectedFrame_ == engine::Time::frameCount()) return;

  if (engine::Input::GetMouseButtonDown(0)) {
    SetSelected(false);
    return;
  }

  std::string typed;
  if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) typed.push_back(kBackspace);
  typed += engine::Input::inputString();
  if (engine::Input::GetKeyDown(engine::KeyCode::Return)) typed.push_back('\r');

  std::string shown = ShownText();
  for (size_t i = 0; i < typed.size();) {
    size_t len = 1;
    while (i + len < typed.size() && IsContinuation(typed[i + len])) ++len;
    std::string ch = typed.substr(i, len);
    i += len;
    if (ch[0] == kTab) {
      Show(shown);
      SetSelected(false);
      if (NextTextField) NextTextField->SetSelected(true);
      return;
    }
    if (ch[0] == kBackspace) {
      PopCharacter(shown);
      PopCharacter(enteredString_);
    } else if (ch[0] == '\n' || ch[0] == '\r') {
      Show(shown);
      SetSelected(false);
      return;
    } else if (CharacterCount(shown) < static_cast<size_t>(std::max(maxChars, 0))) {
      enteredString_ += ch;
      shown += Password ? std::string(1, kMask) : ch;
    }
  }
  Show(shown);

  if (!keyboard_) return;
  if (keyboard_->done()) {
    SetSelected(!selected_);
    keyboard_.reset();
    enteredString_ = Trim(enteredString_);
    ShowEntered();
    oldText_ = enteredString_;
  } else if (!keyboard_->active()) {
    // Cancelled, or another field took the keyboard: keep what was taken.
    keyboard_.reset();
  } else if (keyboard_->text() != oldText_) {
    enteredString_ = keyboard_->text();
    ShowEntered();
    oldText_ = enteredString_;
  }
}

}  // namespace game
