/*
 * Runs the restore view's text field and judges e-mail addresses. The address check decodes UTF-8
 * into code points, finds the end of the local part, demands an "@" there and tests the rest as a
 * domain. The entered text lives in entry_ and the label shows it, masked for a password. Update
 * passes typed keys and the touch keyboard's text on to it and does nothing unless
 * TakesKeys(entry_) holds, while SetText replaces the text outright.
 */
#include "game/startup/RestoreInputField.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Input.h"
#include "game/common/Messages.h"
#include "game/ui/InputTextField.h"

namespace game {
namespace {

using text_entry::IsContinuation;
using text_entry::Trim;

// ---- the address rule -------------------------------------------------------
// The rule reads as one pattern, ignoring case:
//   ^(?!\.)("([^"\r\\]|\\["\r\\])*"|([-a-z0-9ÅÄÖåäö!#$%&'*+/=?^_`{|}~]|(?<!\.)\.)*)(?<!\.)@
//   [a-z0-9ÅÄÖåäö][\w\.-]*[a-z0-9]\.[a-z][a-z\.]*[a-z]$
// Each part of it leaves only one way to match, except the domain, where
// every dot is tried as the one before the last part. "$" also takes a
// final line feed.

// Code points of UTF-8 text; none when it is not UTF-8.
std::optional<std::u32string> Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length; a stray continuation byte, or 0xF8 and above, gets
    // 0 and is refused. Example: 0xC3 0x85 has length 2 and yields (0x03 << 6) | 0x05 = 0xC5,
    // which is Å.
    size_t len = b < 0x80           ? 1
                 : (b >> 5) == 0x6  ? 2
                 : (b >> 4) == 0xE  ? 3
                 : (b >> 3) == 0x1E ? 4
                                    : 0;
    if (len == 0 || i + len > s.size()) return std::nullopt;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len; ++k) {
      if (!IsContinuation(s[i + k])) return std::nullopt;
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast holds the smallest value that needs each length, so overlong forms fail: 0xC0 0x80
    // decodes to 0, below 0x80.
    if (c < kLeast[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back(c);
    i += len;
  }
  return out;
}

bool AsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool AsciiAlnum(char32_t c) { return AsciiLetter(c) || (c >= '0' && c <= '9'); }
// Å, Ä, Ö in either case.
bool Swedish(char32_t c) {
  return c == 0xC5 || c == 0xC4 || c == 0xD6 || c == 0xE5 || c == 0xE4 || c == 0xF6;
}

// Word characters: letters, decimal digits, combining marks and connector
// punctuation. Beyond ASCII, everything counts except the blocks of spaces,
// punctuation, symbols, private use and emoji below (with the few letters and
// connectors inside them); close enough to the Unicode classes for domains.
bool Word(char32_t c) {
  if (c < 0x80) return AsciiAlnum(c) || c == '_';
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7 || c == 0x1680 || c == 0xFEFF) return false;
  if (c >= 0x2000 && c <= 0x206F) return c == 0x203F || c == 0x2040 || c == 0x2054;
  if (c >= 0x2070 && c <= 0x20CF) return false;
  if (c >= 0x2150 && c <= 0x2BFF) return false;
  if (c >= 0x2E00 && c <= 0x2E7F) return false;
  if (c >= 0x3000 && c <= 0x303F)
    return c == 0x3005 || c == 0x3006 || (c >= 0x3031 && c <= 0x3035) || c == 0x303B || c == 0x303C;
  if (c >= 0xE000 && c <= 0xF8FF) return false;
  if (c >= 0xFE30 && c <= 0xFE4F) return c == 0xFE33 || c == 0xFE34 || (c >= 0xFE4D && c <= 0xFE4F);
  if (c >= 0xFF00 && c <= 0xFFEF)
    return (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || c == 0xFF3F ||
           (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xFF66 && c <= 0xFFDC);
  if (c >= 0xFFF0 && c <= 0xFFFF) return false;
  if (c >= 0x1F000 && c <= 0x1FAFF) return false;
  return true;
}

bool LocalCharacter(char32_t c) {
  static const std::u32string kSigns = U"-!#$%&'*+/=?^_`{|}~";
  return AsciiAlnum(c) || Swedish(c) || kSigns.find(c) != std::u32string::npos;
}

// Where the "@" must stand after the local part, or none.
std::optional<size_t> LocalPartEnd(const std::u32string& s) {
  // A quoted local part runs to the next unescaped quote, and a backslash may only precede a
  // quote, a carriage return or another backslash. The result is the index after the closing
  // quote.
  if (!s.empty() && s[0] == '"') {
    size_t i = 1;
    while (i < s.size() && s[i] != '"') {
      if (s[i] == '\r') return std::nullopt;
      if (s[i] == '\\') {
        if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\r' && s[i + 1] != '\\'))
          return std::nullopt;
        ++i;
      }
      ++i;
    }
    if (i >= s.size()) return std::nullopt;
    return i + 1;
  }
  size_t i = 0;
  // Stops at the first character that cannot belong here and leaves it to the caller to check for
  // the "@". In "a..b@" the second dot stops it at index 2, so the address fails.
  for (; i < s.size(); ++i) {
    if (s[i] == '.') {
      if (i == 0 || s[i - 1] == '.') break;
    } else if (!LocalCharacter(s[i])) {
      break;
    }
  }
  return i;
}

bool ValidDomain(const std::u32string& d) {
  // Five is the shortest match, as in "ab.cd".
  if (d.size() < 5 || !(AsciiAlnum(d[0]) || Swedish(d[0]))) return false;
  // At least two characters stay behind the dot, so tail is never empty. Example: in "a1.b2.com"
  // the dot at 2 fails because "b2.com" holds a digit, then the dot at 5 succeeds with "com".
  for (size_t dot = 2; dot + 2 < d.size(); ++dot) {
    if (d[dot] != '.' || !AsciiAlnum(d[dot - 1])) continue;
    bool middle = true;
    for (size_t i = 1; i + 1 < dot && middle; ++i)
      middle = Word(d[i]) || d[i] == '.' || d[i] == '-';
    if (!middle) continue;
    const std::u32string tail = d.substr(dot + 1);
    if (!AsciiLetter(tail.front()) || !AsciiLetter(tail.back())) continue;
    if (std::all_of(tail.begin(), tail.end(),
                    [](char32_t c) { return AsciiLetter(c) || c == '.'; }))
      return true;
  }
  return false;
}

}  // namespace

bool RestoreInputField::IsValidEmail(const std::string& text) {
  auto decoded = Decode(text);
  if (!decoded || decoded->empty()) return false;
  std::u32string s = std::move(*decoded);
  if (s.back() == '\n') s.pop_back();
  if (!s.empty() && s[0] == '.') return false;
  const auto at = LocalPartEnd(s);
  // LocalPartEnd can return the length of s, so the bound is tested before the index is used.
  if (!at || *at >= s.size() || s[*at] != '@') return false;
  // LocalPartEnd lets one dot pass at the end, as in "a.@", so it is refused here.
  if (*at > 0 && s[*at - 1] == '.') return false;
  return ValidDomain(s.substr(*at + 1));
}

// ---- the field --------------------------------------------------------------

void RestoreInputField::Awake() {
  Handle(messages::kClicked, &RestoreInputField::Clicked);
  if (ErrorBackground) ErrorBackground->SetActive(false);
}

void RestoreInputField::Clicked() {
  SetSelected(true);
  if (ErrorBackground) ErrorBackground->SetActive(false);
}

void RestoreInputField::SetSelected(bool value) {
  if (!value) {
    entry_.selected = false;
    return;
  }
  text_entry::Select(entry_, KeybordType, Password);
  // With nothing entered, this clears the prompt the label was built with. Deselecting does not
  // bring it back.
  if (entry_.entered.empty()) Show("");
}

bool RestoreInputField::IsValidEmail() const {
  // Tests the label, not entry_.entered, so before the first selection the prompt itself is
  // judged.
  const std::string shown = Shown();
  return !shown.empty() && IsValidEmail(shown);
}

void RestoreInputField::ShowError() {
  if (ErrorBackground) ErrorBackground->SetActive(true);
}

void RestoreInputField::SetText(const std::string& text) {
  entry_.entered = Trim(text);
  ShowEntered();
}

std::string RestoreInputField::Shown() const { return tmp ? tmp->text : std::string(); }

void RestoreInputField::Show(const std::string& text) {
  if (tmp) tmp->text = text;
}

void RestoreInputField::ShowEntered() { Show(text_entry::Masked(entry_.entered, Password)); }

void RestoreInputField::Update() {
  using namespace text_entry;
  if (!TakesKeys(entry_)) return;

  bool touched = false;
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    touched = touched || engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
  // A press that begins anywhere drops the selection, and that frame's keys are not read; it is
  // Clicked that selects the field.
  if (engine::Input::GetMouseButtonDown(0) || touched) {
    SetSelected(false);
    return;
  }

  std::string shown = Shown();
  const AfterTyping after =
      ApplyKeys(FrameKeys(), entry_.entered, shown, {.maxChars = maxChars, .password = Password});
  Show(shown);
  if (after != AfterTyping::Stay) {
    // The selection ends here before the next field takes it, and the touch keyboard is not read
    // in this frame.
    SetSelected(false);
    if (after == AfterTyping::NextField && NextTextField) NextTextField->SetSelected(true);
    return;
  }

  const KeyboardNews news = ReadKeyboard(entry_);
  if (news == KeyboardNews::Done) SetSelected(!entry_.selected);
  TakeKeyboard(entry_, news);
  // Comes after TakeKeyboard, so the label is drawn from entry_ as that call left it; other news
  // leaves the label alone.
  if (news == KeyboardNews::Done || news == KeyboardNews::NewText) ShowEntered();
}

}  // namespace game
