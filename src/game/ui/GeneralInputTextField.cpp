/*
 * Runs a text field with a placeholder, an error colour and a controller that is told of edits.
 * Update applies typed keys first and the touch keyboard second, both through the text_entry
 * helpers working on entry_. The label may show the placeholder or masks, so entry_.entered is the
 * value to read. Methods that change the label call CaptureOriginal beforehand, or the new text
 * could be kept as the placeholder.
 */
#include "game/ui/GeneralInputTextField.h"

#include "engine/Input.h"
#include "game/common/Messages.h"
#include "game/ui/InputTextField.h"

namespace game {
namespace {

using namespace text_entry;

}  // namespace

void GeneralInputTextField::Awake() {
  Handle(messages::kClicked, &GeneralInputTextField::Clicked);
  CaptureOriginal();
}

void GeneralInputTextField::Start() { CaptureOriginal(); }

void GeneralInputTextField::Clicked() { SetSelected(true); }

void GeneralInputTextField::CaptureOriginal() {
  // Without a label captured_ stays false, so a later call tries again; after one success the
  // placeholder and colour are not read from the label again.
  if (captured_ || !tmp) return;
  captured_ = true;
  originalText_ = tmp->text;
  originalTextColor_ = tmp->color();
}

void GeneralInputTextField::SetSelected(bool value) {
  CaptureOriginal();
  if (!value) {
    entry_.selected = false;
    if (ResetOnEmpty && entry_.entered.empty()) Show(originalText_);
    return;
  }
  Select(entry_, KeybordType, Password);
  // ApplyKeys appends to the label's text and counts it toward maxChars, so a placeholder left
  // there would be typed onto and use up the limit.
  if (entry_.entered.empty()) Show("");
}

void GeneralInputTextField::SetText(const std::string& text, bool resetOrgText) {
  CaptureOriginal();
  entry_.entered = Trim(text);
  ShowEntered();
  // A keyboard that holds this same untrimmed text then counts as unchanged, and ReadKeyboard does
  // not report it as NewText.
  if (resetOrgText) entry_.oldText = text;
}

bool GeneralInputTextField::IsValidEmail() const {
  return InputTextField::IsValidEmail(ShownText());
}

void GeneralInputTextField::SetError() {
  CaptureOriginal();
  if (tmp) tmp->set_color(ErrorColor);
}

void GeneralInputTextField::ResetField(const std::optional<std::string>& orgText) {
  CaptureOriginal();
  if (orgText) originalText_ = *orgText;
  Show(originalText_);
  if (tmp) tmp->set_color(originalTextColor_);
  entry_.entered.clear();
  Changed = false;
  SetSelected(false);
}

std::string GeneralInputTextField::ShownText() const { return tmp ? tmp->text : std::string(); }

void GeneralInputTextField::Show(const std::string& text) {
  if (tmp) tmp->text = text;
}

void GeneralInputTextField::ShowEntered() { Show(Masked(entry_.entered, Password)); }

void GeneralInputTextField::Notify(const char* message) {
  if (OptionalController) OptionalController->SendMessage(message);
}

void GeneralInputTextField::Edited() {
  Changed = true;
  Notify(kFieldChanged);
}

void GeneralInputTextField::Update() {
  if (!TakesKeys(entry_)) return;

  // Editing clears the error marking.
  if (tmp && tmp->color() == ErrorColor) tmp->set_color(originalTextColor_);

  // A press anywhere ends the selection, and the keys of that frame are not read.
  if (engine::Input::GetMouseButtonDown(0)) {
    SetSelected(false);
    return;
  }

  const std::string keys = FrameKeys();
  if (ShouldSubmit && keys.find_first_of("\r\n") != std::string::npos) Notify(kSubmit);

  std::string shown = ShownText();
  // The label is up to date before the controller hears of an edit; a
  // refused character still counts as one.
  const AfterTyping after =
      ApplyKeys(keys, entry_.entered, shown, {.maxChars = maxChars, .password = Password},
                [&](Keystroke key) {
                  if (key != Keystroke::Refused) Show(shown);
                  Edited();
                  // Erasing the last shown character sends "FieldCleared" after the "FieldChanged"
                  // from Edited.
                  if (key == Keystroke::Erased && shown.empty() && ResetOnEmpty)
                    Notify(kFieldCleared);
                });
  Show(shown);
  if (after == AfterTyping::NextField) {
    SetSelected(false);
    if (NextTextField) NextTextField->SetSelected(true);
    return;
  }
  if (after == AfterTyping::Deselect) {
    // Return leaves the field as it is: no placeholder comes back.
    entry_.selected = false;
    return;
  }

  const KeyboardNews news = ReadKeyboard(entry_);
  // This runs before TakeKeyboard trims. An entry of two spaces is not yet empty here, so
  // SetSelected brings no placeholder back; trimming then empties it, and the check at the end
  // shows the placeholder.
  if (news == KeyboardNews::Done) SetSelected(!entry_.selected);
  if (news == KeyboardNews::NewText) Edited();
  TakeKeyboard(entry_, news);
  // A closed keyboard changes no text, so the label can stay as it is.
  if (news != KeyboardNews::Done && news != KeyboardNews::NewText) return;
  ShowEntered();
  if (ShownText().empty()) Notify(kFieldCleared);
  // Showing the trimmed value must not wipe the placeholder that leaving
  // the field just brought back.
  if (news == KeyboardNews::Done && !entry_.selected && ResetOnEmpty && entry_.entered.empty())
    Show(originalText_);
}

}  // namespace game
