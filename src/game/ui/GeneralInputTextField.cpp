#include "game/ui/GeneralInputTextField.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Time.h"
#include "game/ui/InputTextField.h"

namespace game {
namespace {

using namespace text_entry;

constexpr char kBackspace = '\b';
constexpr char kTab = '\t';

}  // namespace

void GeneralInputTextField::Awake() {
  Handle("Clicked", &GeneralInputTextField::Clicked);
  CaptureOriginal();
}

void GeneralInputTextField::Start() { CaptureOriginal(); }

void GeneralInputTextField::Clicked() { SetSelected(true); }

void GeneralInputTextField::CaptureOriginal() {
  if (captured_ || !tmp) return;
  captured_ = true;
  originalText_ = tmp->text;
  originalTextColor_ = tmp->color();
}

void GeneralInputTextField::SetSelected(bool value) {
  CaptureOriginal();
  if (!value) {
    selected_ = false;
    if (ResetOnEmpty && enteredString_.empty()) Show(originalText_);
    return;
  }
  selected_ = true;
  selectedFrame_ = engine::Time::frameCount();
  if (auto session = text_entry::OpenKeyboard(enteredString_, KeybordType, Password))
    keyboard_ = std::move(session);
  if (enteredString_.empty()) Show("");
}

void GeneralInputTextField::SetText(const std::string& text, bool resetOrgText) {
  CaptureOriginal();
  enteredString_ = Trim(text);
  ShowEntered();
  if (resetOrgText) oldText_ = text;
}

bool GeneralInputTextField::IsValidEmail() const { return InputTextField::IsValidEmail(ShownText()); }

void GeneralInputTextField::SetError() {
  CaptureOriginal();
  if (tmp) tmp->set_color(ErrorColor);
}

void GeneralInputTextField::ResetField(const std::optional<std::string>& orgText) {
  CaptureOriginal();
  if (orgText) originalText_ = *orgText;
  Show(originalText_);
  if (tmp) tmp->set_color(originalTextColor_);
  enteredString_.clear();
  Changed = false;
  SetSelected(false);
}

std::string GeneralInputTextField::ShownText() const { return tmp ? tmp->text : std::string(); }

void GeneralInputTextField::Show(const std::string& text) {
  if (tmp) tmp->text = text;
}

void GeneralInputTextField::ShowEntered() {
  Show(Password ? std::string(CharacterCount(enteredString_), kMask) : enteredString_);
}

void GeneralInputTextField::Notify(const char* message) {
  if (OptionalController) OptionalController->SendMessage(message);
}

void GeneralInputTextField::Edited() {
  Changed = true;
  Notify(kFieldChanged);
}

void GeneralInputTextField::Update() {
  if (!selected_ || selectedFrame_ == engine::Time::frameCount()) return;

  // Editing clears the error marking.
  if (tmp && tmp->color() == ErrorColor) tmp->set_color(originalTextColor_);

  if (engine::Input::GetMouseButtonDown(0)) {
    SetSelected(false);
    return;
  }

  std::string typed;
  if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) typed.push_back(kBackspace);
  typed += engine::Input::inputString();
  bool returnPressed = engine::Input::GetKeyDown(engine::KeyCode::Return);
  if (returnPressed) typed.push_back('\r');
  returnPressed = returnPressed || typed.find_first_of("\r\n") != std::string::npos;
  if (ShouldSubmit && returnPressed) Notify(kSubmit);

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
      if (shown.empty()) continue;
      PopCharacter(shown);
      PopCharacter(enteredString_);
      Show(shown);
      Edited();
      if (shown.empty() && ResetOnEmpty) Notify(kFieldCleared);
    } else if (ch[0] == '\n' || ch[0] == '\r') {
      Show(shown);
      selected_ = false;
      return;
    } else {
      if (CharacterCount(shown) < static_cast<size_t>(std::max(maxChars, 0))) {
        enteredString_ += ch;
        shown += Password ? std::string(1, kMask) : ch;
        Show(shown);
      }
      Edited();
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
    if (ShownText().empty()) Notify(kFieldCleared);
    // Showing the trimmed value must not wipe the placeholder that leaving
    // the field just brought back.
    if (!selected_ && ResetOnEmpty && enteredString_.empty()) Show(originalText_);
  } else if (!keyboard_->active()) {
    // Cancelled, or another field took the keyboard: keep what was taken.
    keyboard_.reset();
  } else if (keyboard_->text() != oldText_) {
    Edited();
    enteredString_ = keyboard_->text();
    ShowEntered();
    oldText_ = enteredString_;
    if (ShownText().empty()) Notify(kFieldCleared);
  }
}

}  // namespace game
