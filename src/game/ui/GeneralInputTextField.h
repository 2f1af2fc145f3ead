#pragma once
// The text field of the community, job-name, comment and arena screens. It
// types like InputTextField and also tells a controller object about edits
// ("FieldChanged", "FieldCleared", "Submit"), brings its placeholder back
// when left empty, and can mark a refused value in the error colour.
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/ui/InputTextField.h"
#include "platform/TouchKeyboard.h"

namespace game {

class GeneralInputTextField : public engine::Behaviour {
 public:
  static constexpr char kMask = text_entry::kMask;
  static constexpr const char* kFieldChanged = "FieldChanged";
  static constexpr const char* kFieldCleared = "FieldCleared";
  static constexpr const char* kSubmit = "Submit";

  engine::Ref<engine::TextLabel> tmp;
  platform::KeyboardLayout KeybordType = platform::KeyboardLayout::Default;
  engine::Ref<GeneralInputTextField> NextTextField;
  bool Password = false;
  int maxChars = 20;

  engine::Ref<engine::GameObject> OptionalController;
  bool Changed = false;
  engine::Color ErrorColor{1, 0, 0, 1};
  bool ShouldSubmit = false;
  bool ResetOnEmpty = false;

  bool Selected() const { return entry_.selected; }
  void SetSelected(bool value);

  // Stores and shows the text trimmed of white space at both ends. With
  // resetOrgText the untrimmed text becomes the keyboard reference too.
  void SetText(const std::string& text, bool resetOrgText = false);
  const std::string& GetText() const { return entry_.entered; }
  bool IsValidEmail() const;
  // Shows the text in ErrorColor until the next frame of editing.
  void SetError();
  // Empties the field and shows the placeholder (orgText, when given, is
  // the new placeholder) in the original colour, unselected and unchanged.
  void ResetField(const std::optional<std::string>& orgText = std::nullopt);

  void Awake() override;
  void Start() override;
  void Update() override;
  void Clicked();

 private:
  // The placeholder and colour are those of the label the first time the
  // field sees it, since the label may be wired after the field is added.
  void CaptureOriginal();
  std::string ShownText() const;
  void Show(const std::string& text);
  void ShowEntered();
  void Notify(const char* message);
  void Edited();

  text_entry::EntryState entry_;
  bool captured_ = false;
  std::string originalText_;
  engine::Color originalTextColor_;
};

}  // namespace game
