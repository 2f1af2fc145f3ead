#pragma once
// The phone's touch keyboard. Opening it gives a session whose text follows
// what the player types and whose status tells when the player is done.
#include <memory>
#include <string>
#include <utility>

namespace platform {

enum class KeyboardLayout {
  Default,
  AsciiCapable,
  NumbersAndPunctuation,
  Url,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  Social,
  Search,
};

struct KeyboardOptions {
  KeyboardLayout layout = KeyboardLayout::Default;
  bool autocorrection = true;
  bool multiline = false;
  bool secure = false;  // the keyboard hides what is typed
  bool alert = false;
  std::string placeholder;
};

enum class KeyboardStatus { Visible, Done, Cancelled, LostFocus };

// One opening of the keyboard. The game reads it every frame; the keyboard
// writes it between frames.
class KeyboardSession {
 public:
  KeyboardSession(std::string text, KeyboardOptions options)
      : text_(std::move(text)), options_(std::move(options)) {}

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  KeyboardStatus status() const { return status_; }
  bool active() const { return status_ == KeyboardStatus::Visible; }
  bool done() const { return status_ == KeyboardStatus::Done; }
  bool cancelled() const { return status_ == KeyboardStatus::Cancelled; }
  const KeyboardOptions& options() const { return options_; }

  // The keyboard's side.
  void set_status(KeyboardStatus status) { status_ = status; }

 private:
  std::string text_;
  KeyboardOptions options_;
  KeyboardStatus status_ = KeyboardStatus::Visible;
};

class TouchKeyboard {
 public:
  virtual ~TouchKeyboard() = default;

  static TouchKeyboard& Current();

  virtual bool IsSupported() const = 0;
  // Opening while another session is visible closes that one (lost focus).
  virtual std::shared_ptr<KeyboardSession> Open(const std::string& text,
                                                const KeyboardOptions& options) = 0;
  virtual bool IsVisible() const = 0;
};

}  // namespace platform
