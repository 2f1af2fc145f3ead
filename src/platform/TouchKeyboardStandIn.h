#pragma once
// The touch keyboard as a test or a driver works it: typing, backspace,
// done and cancel reach the open session at the next frame, the way touches
// do. On a single-line keyboard a typed line feed presses done.
#include <memory>
#include <string>

#include "platform/CallLog.h"
#include "platform/TouchKeyboard.h"

namespace platform {

class TouchKeyboardStandIn final : public TouchKeyboard {
 public:
  static TouchKeyboardStandIn& Current();

  // The visible session, or null.
  std::shared_ptr<KeyboardSession> Visible() const;

  void Type(const std::string& utf8);
  void Backspace(int count = 1);
  void PressDone();
  void Cancel();

  const CallLog& calls() const { return calls_; }

  // The game's side.
  bool IsSupported() const override { return true; }
  std::shared_ptr<KeyboardSession> Open(const std::string& text,
                                        const KeyboardOptions& options) override;
  bool IsVisible() const override { return Visible() != nullptr; }

 private:
  CallLog calls_;
  std::shared_ptr<KeyboardSession> session_;
};

}  // namespace platform
