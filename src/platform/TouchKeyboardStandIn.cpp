/*
 * Plays the touch keyboard for one World. Open replaces the current session and hands it to the
 * game, which shares ownership. Typing, backspace, done and cancel are posted to the service queue
 * and act on whichever session is visible when they run.
 */
#include "platform/TouchKeyboardStandIn.h"

#include "engine/World.h"
#include "platform/ServiceQueue.h"

namespace platform {

namespace {

const char* LayoutName(KeyboardLayout l) {
  switch (l) {
    case KeyboardLayout::Default:
      return "default";
    case KeyboardLayout::AsciiCapable:
      return "ascii";
    case KeyboardLayout::NumbersAndPunctuation:
      return "numbers_punctuation";
    case KeyboardLayout::Url:
      return "url";
    case KeyboardLayout::NumberPad:
      return "number_pad";
    case KeyboardLayout::PhonePad:
      return "phone_pad";
    case KeyboardLayout::NamePhonePad:
      return "name_phone_pad";
    case KeyboardLayout::EmailAddress:
      return "email";
    case KeyboardLayout::Social:
      return "social";
    case KeyboardLayout::Search:
      return "search";
  }
  // Reached just for a value outside the enumerators.
  return "";
}

// Drops the last UTF-8 character.
void PopCharacter(std::string& s) {
  if (s.empty()) return;
  // Continuation bytes look like 10xxxxxx, so step back over them to the lead byte. For "aé" (61
  // C3 A9), i goes from 2 to 1 and the erase leaves "a".
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

// Runs fn on the session that is visible when the keystroke lands.
void Later(std::function<void(KeyboardSession&)> fn) {
  // The session is looked up when the task runs, not when it is posted. Input that finds no
  // visible session is dropped.
  ServiceQueue::Current().Post([fn = std::move(fn)] {
    if (auto s = TouchKeyboardStandIn::Current().Visible()) fn(*s);
  });
}

}  // namespace

TouchKeyboard& TouchKeyboard::Current() { return TouchKeyboardStandIn::Current(); }

TouchKeyboardStandIn& TouchKeyboardStandIn::Current() {
  return engine::World::Current().State<TouchKeyboardStandIn>();
}

std::shared_ptr<KeyboardSession> TouchKeyboardStandIn::Visible() const {
  // session_ still holds a session after it has ended, so its status must be checked too.
  return session_ && session_->active() ? session_ : nullptr;
}

std::shared_ptr<KeyboardSession> TouchKeyboardStandIn::Open(const std::string& text,
                                                            const KeyboardOptions& options) {
  // What the player types into a secure keyboard stays out of the record.
  calls_.Record("Open", {{"text", options.secure ? kRedacted : text},
                         {"layout", LayoutName(options.layout)},
                         {"autocorrection", options.autocorrection ? "1" : "0"},
                         {"multiline", options.multiline ? "1" : "0"},
                         {"secure", options.secure ? "1" : "0"},
                         {"alert", options.alert ? "1" : "0"}});
  // This must come before session_ is replaced, as Visible() reads it. A game still holding the
  // old session then sees why it ended.
  if (auto old = Visible()) old->set_status(KeyboardStatus::LostFocus);
  session_ = std::make_shared<KeyboardSession>(text, options);
  return session_;
}

void TouchKeyboardStandIn::Type(const std::string& utf8) {
  Later([utf8](KeyboardSession& s) {
    std::string text = s.text();
    for (char c : utf8) {
      // Text before the line break is kept and the rest dropped: "ab\ncd" typed after "x" on a
      // single-line keyboard leaves "xab" and Done.
      if ((c == '\n' || c == '\r') && !s.options().multiline) {
        s.set_text(text);
        s.set_status(KeyboardStatus::Done);
        return;
      }
      text.push_back(c);
    }
    s.set_text(text);
  });
}

void TouchKeyboardStandIn::Backspace(int count) {
  Later([count](KeyboardSession& s) {
    std::string text = s.text();
    // A count beyond the text's length just empties it; zero or less changes nothing.
    for (int i = 0; i < count; ++i) PopCharacter(text);
    s.set_text(text);
  });
}

void TouchKeyboardStandIn::PressDone() {
  Later([](KeyboardSession& s) { s.set_status(KeyboardStatus::Done); });
}

void TouchKeyboardStandIn::Cancel() {
  // The typed text stays in the session; the status alone tells cancel from done.
  Later([](KeyboardSession& s) { s.set_status(KeyboardStatus::Cancelled); });
}

}  // namespace platform
