/*
 * Types out a label's text by wrapping each character in a fully transparent colour tag and
 * removing the tags in order. Update notices a new text, StartWriting hides it, and the Reveal
 * coroutine uncovers it and then runs the callback. HiddenTag must give the same string in both
 * steps, because Reveal finds the characters by searching for it.
 */
#include "game/ui/TextMeshProWriter.h"

#include <algorithm>
#include <cstdio>

#include "engine/GameObject.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

// Truncates, so 0.5 gives 127. The clamp keeps each channel to two hex digits, which the small
// buffer in HiddenTag relies on.
int Channel(float c) { return std::clamp(static_cast<int>(c * 255), 0, 255); }

// One UTF-8 code point starting at i.
size_t CodePointLength(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length, so a two-byte character such as "é" stays whole inside one tag
  // pair. A stray byte counts as one, and the result never runs past the end of the string.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

}  // namespace

void TextMeshProWriter::Awake() {
  if (!Text) Text = GetComponent<engine::TextLabel>();
  currentText.clear();
  if (!Text) return;
  // Taken before the label is made transparent, so StartWriting can restore the true colour.
  textColor = Text->color();
  Text->set_alpha(0);
}

void TextMeshProWriter::Update() {
  // The flag keeps the writer from taking its own tagged text for a new one.
  if (startedWriting || !Text) return;
  if (!Text->text.empty() && Text->text != currentText) StartWriting(Text->text);
}

std::string TextMeshProWriter::HiddenTag() const {
  char rgb[8];
  std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", Channel(textColor.r), Channel(textColor.g),
                Channel(textColor.b));
  return std::string(kOpenTagStart) + rgb + kOpenTagEnd;
}

void TextMeshProWriter::StartWriting(const std::string& text) {
  textToWrite = text;
  currentText = text;
  startedWriting = true;
  if (!Text) return;
  Text->set_color(textColor);
  const std::string open = HiddenTag();
  std::string hidden;
  // With a white label, "Hi" becomes <color=#FFFFFF00>H</color><color=#FFFFFF00>i</color>.
  for (size_t i = 0; i < text.size();) {
    const size_t n = CodePointLength(text, i);
    hidden += open;
    hidden.append(text, i, n);
    hidden += kCloseTag;
    i += n;
  }
  Text->text = hidden;
  StopAllCoroutines();
  StartCoroutine(Reveal());
}

engine::Routine TextMeshProWriter::Reveal() {
  writing_ = true;
  co_await Yielders::Get(Delay);
  const std::string open = HiddenTag();
  const std::string close = kCloseTag;
  for (int i = 0; Text; ++i) {
    // Fetched anew on each pass, as the label may go during a wait.
    std::string& shown = Text->text;
    const size_t at = shown.find(open);
    if (at == std::string::npos) break;
    shown.erase(at, open.size());
    const size_t end = shown.find(close);
    if (end != std::string::npos) shown.erase(end, close.size());
    // Pauses after characters 1, 5, 9 and so on: one first, then four at a time.
    if (i % kCharactersPerStep == 0) co_await Yielders::Get(kStepSeconds);
  }
  writing_ = false;
  // A label that went mid-reveal was never shown whole.
  if (!Text) co_return;
  if (callback) callback();
}

void TextMeshProWriter::SetCallback(std::function<void()> fn) { callback = std::move(fn); }

void TextMeshProWriter::Reset() {
  // A reveal cut short would leave its hidden tags for the next typing.
  if (writing_ && Text) Text->text = textToWrite;
  // A stopped Reveal never reaches its last lines, so writing_ is cleared here and the callback is
  // not run. With currentText empty too, Update types the label's text again, even the same one.
  StopAllCoroutines();
  writing_ = false;
  currentText.clear();
  startedWriting = false;
}

}  // namespace game
