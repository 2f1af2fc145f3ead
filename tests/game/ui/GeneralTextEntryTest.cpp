// The controller-aware text field: edits reach the controller, the
// placeholder comes back when the field is left empty, the error colour,
// the submit key and setting the text from code.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "WorldTest.h"
#include "engine/Input.h"
#include "engine/TextLabel.h"
#include "game/ui/GeneralInputTextField.h"
#include "platform/TouchKeyboardStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

// Feeds a text field typed characters, key presses, pointer presses and touch keyboard input, then
// checks its text, its label, its flags and the messages it sends. A recording component notes
// each message it handles by name; the fixture creates it first, and every field that is built
// reports to it. Input takes effect when a frame runs, so checks on typing follow at least one
// frame. Reading the messages also empties the list, so an expectation covers just what arrived
// since the last reading.
class Controller : public engine::Behaviour {
 public:
  std::vector<std::string> got;
  // Each handler records the same string it is registered under, so comparing the list checks the
  // names, the count and the order of the messages at once.
  void Awake() override {
    Handle("FieldChanged", &Controller::Changed);
    Handle("FieldCleared", &Controller::Cleared);
    Handle("Submit", &Controller::Submit);
  }
  void Changed() { got.push_back("FieldChanged"); }
  void Cleared() { got.push_back("FieldCleared"); }
  void Submit() { got.push_back("Submit"); }
  std::vector<std::string> Take() { return std::exchange(got, {}); }
};

const engine::Color kInk{0.2f, 0.3f, 0.4f, 1};

class GeneralTextEntryTest : public testing_support::WorldTest {
 protected:
  // The label gets its text and colour before the field is added, because the tests expect exactly
  // these back as placeholder and normal colour. All fields share one controller, so messages of
  // two fields land in the same list.
  GeneralInputTextField* Field(bool resetOnEmpty = true) {
    GameObject* o = GameObject::Create("QuestionField");
    auto* label = o->AddComponent<engine::TextLabel>();
    label->text = "Ask a question";
    label->set_color(kInk);
    auto* f = o->AddComponent<GeneralInputTextField>();
    f->tmp = label;
    f->ResetOnEmpty = resetOnEmpty;
    f->OptionalController = controller_->gameObject();
    Frames(1);
    return f;
  }
  static const std::string& Shown(GeneralInputTextField* f) { return f->tmp->text; }
  platform::TouchKeyboardStandIn& Keyboard() { return platform::TouchKeyboardStandIn::Current(); }
  // The whole string is queued for a single frame, yet its characters are still handled one by
  // one: "abcd" leads to four messages.
  void Type(const std::string& text) {
    world().input().TypeText(text);
    Frames(1);
  }
  std::vector<std::string> Messages() { return controller_->Take(); }

  // The controller has to exist before the first Field call, which reads its object through
  // controller_.
  void SetUp() override {
    WorldTest::SetUp();
    controller_ = GameObject::Create("Controller")->AddComponent<Controller>();
  }
  Controller* controller_ = nullptr;
};

using Msgs = std::vector<std::string>;

TEST_F(GeneralTextEntryTest, TypingNotifiesTheControllerAlsoPastTheLimit) {
  auto* f = Field();
  f->maxChars = 3;
  f->Clicked();
  Frames(1);
  EXPECT_EQ(Messages(), Msgs{});  // opening the keyboard is no edit
  EXPECT_FALSE(f->Changed);

  Type("\b");  // nothing to remove
  EXPECT_EQ(Messages(), Msgs{});
  EXPECT_FALSE(f->Changed);

  Type("abcd");
  EXPECT_EQ(f->GetText(), "abc");
  EXPECT_EQ(Shown(f), "abc");
  EXPECT_EQ(Messages(), Msgs(4, "FieldChanged"));  // the dropped "d" counts too
  EXPECT_TRUE(f->Changed);

  // One backspace takes "abc" to "ab": the dropped "d" left nothing behind that would have to be
  // deleted first.
  Type("\b");
  EXPECT_EQ(f->GetText(), "ab");
  EXPECT_EQ(Messages(), Msgs{"FieldChanged"});
}

TEST_F(GeneralTextEntryTest, BackspacingToEmptyClearsOnlyWithResetOnEmpty) {
  for (bool resetOnEmpty : {true, false}) {
    SCOPED_TRACE(resetOnEmpty);
    auto* f = Field(resetOnEmpty);
    f->Clicked();
    // The letter and the backspace each count as a change; the clearing message comes third, after
    // the change that emptied the field.
    Type("a\b");
    Msgs expected{"FieldChanged", "FieldChanged"};
    if (resetOnEmpty) expected.push_back("FieldCleared");
    EXPECT_EQ(Messages(), expected);
    // This field stays in the world, so it gives up the selection before the next pass types into
    // its own field.
    f->SetSelected(false);
  }
}

TEST_F(GeneralTextEntryTest, LeavingAnEmptyFieldBringsThePlaceholderBack) {
  enum class Leave { Pointer, Tab, KeyboardDone };
  struct Case {
    Leave how;
    bool resetOnEmpty;
    const char* shownAfter;
  } cases[] = {
      {Leave::Pointer, true, "Ask a question"},
      {Leave::Tab, true, "Ask a question"},
      {Leave::KeyboardDone, true, "Ask a question"},
      {Leave::Pointer, false, ""},
      {Leave::KeyboardDone, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    SCOPED_TRACE(c.resetOnEmpty);
    auto* f = Field(c.resetOnEmpty);
    auto* next = Field();
    f->NextTextField = next;
    f->Clicked();
    // The click blanks the label at once, before any frame has run.
    EXPECT_EQ(Shown(f), "");
    Frames(1);
    switch (c.how) {
      case Leave::Pointer:
        world().input().PointerDown({5, 5});
        break;
      case Leave::Tab:
        world().input().TypeText("\t");
        break;
      case Leave::KeyboardDone:
        // Two spaces count as empty: the text ends as "" and the placeholder returns just as if
        // nothing had been typed.
        Keyboard().Type("  ");
        Keyboard().PressDone();
        break;
    }
    Frames(2);
    EXPECT_FALSE(f->Selected());
    EXPECT_EQ(f->GetText(), "");
    EXPECT_EQ(Shown(f), c.shownAfter);
    if (c.how == Leave::Tab) {
      EXPECT_TRUE(next->Selected());
    }
    // Deselecting the second field and draining the shared list lets the next case start from
    // nothing.
    next->SetSelected(false);
    Messages();
  }
}

TEST_F(GeneralTextEntryTest, KeyboardEditsNotifyBeforeTheTextIsTaken) {
  auto* f = Field();
  f->Clicked();
  // Six letters from the touch keyboard are picked up as one edit, so one FieldChanged is
  // expected, where typed characters would give six.
  Keyboard().Type("Lisbon");
  Frames(2);
  EXPECT_EQ(f->GetText(), "Lisbon");
  EXPECT_TRUE(f->Changed);
  EXPECT_EQ(Messages(), Msgs{"FieldChanged"});
  Keyboard().Backspace(6);
  Frames(2);
  EXPECT_EQ(Messages(), (Msgs{"FieldChanged", "FieldCleared"}));
  // Done on a field that is already empty sends FieldCleared once more, but no FieldChanged.
  Keyboard().PressDone();
  Frames(2);
  EXPECT_EQ(Messages(), Msgs{"FieldCleared"});
  EXPECT_EQ(Shown(f), "Ask a question");
}

TEST_F(GeneralTextEntryTest, ErrorColourLastsUntilEditingAndResetFieldRestoresAll) {
  auto* f = Field();
  f->SetText("bad name");
  f->SetError();
  EXPECT_EQ(f->tmp->color(), f->ErrorColor);
  Frames(2);
  EXPECT_EQ(f->tmp->color(), f->ErrorColor);  // not being edited

  f->Clicked();
  Frames(2);
  EXPECT_EQ(f->tmp->color(), kInk);

  // Text, error colour and selection are all set before the reset, so the one call has to undo
  // each of them.
  Type("x");
  f->SetError();
  f->ResetField();
  EXPECT_EQ(f->tmp->color(), kInk);
  EXPECT_EQ(Shown(f), "Ask a question");
  EXPECT_EQ(f->GetText(), "");
  EXPECT_FALSE(f->Changed);
  EXPECT_FALSE(f->Selected());

  f->ResetField("Name your job");
  EXPECT_EQ(Shown(f), "Name your job");
  f->Clicked();
  Frames(1);
  f->SetSelected(false);
  EXPECT_EQ(Shown(f), "Name your job");  // the new placeholder is the one that returns
}

TEST_F(GeneralTextEntryTest, ReturnSubmitsOnlyWhenAskedAndLeavesTheField) {
  struct Case {
    bool shouldSubmit;
    bool byKey;  // the Return key rather than a typed carriage return
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shouldSubmit);
    SCOPED_TRACE(c.byKey);
    auto* f = Field();
    f->ShouldSubmit = c.shouldSubmit;
    f->Clicked();
    Type("Porto");
    // Drops the messages from typing "Porto", so that the check below sees only what the Return
    // causes.
    Messages();
    if (c.byKey)
      world().input().PressKey(engine::KeyCode::Return);
    else
      world().input().TypeText("\r");
    Frames(1);
    EXPECT_EQ(Messages(), c.shouldSubmit ? Msgs{"Submit"} : Msgs{});
    EXPECT_FALSE(f->Selected());
    EXPECT_EQ(f->GetText(), "Porto");
  }
}

TEST_F(GeneralTextEntryTest, SetTextTrimsAndResetOrgTextKeepsTheKeyboardFromReportingAnEdit) {
  auto* f = Field();
  f->SetText("  Where is Faro?\n");
  EXPECT_EQ(f->GetText(), "Where is Faro?");
  EXPECT_EQ(Shown(f), "Where is Faro?");

  // Without the reference, the keyboard opened on the value looks edited.
  f->Clicked();
  Frames(2);
  EXPECT_EQ(Messages(), Msgs{"FieldChanged"});
  f->SetSelected(false);

  auto* g = Field();
  // With true the value also becomes the reference for the keyboard's text: "Faro" equals "Faro",
  // so opening the keyboard reports no edit.
  g->SetText("Faro", true);
  g->Clicked();
  Frames(2);
  EXPECT_EQ(Messages(), Msgs{});
  EXPECT_FALSE(g->Changed);
  EXPECT_EQ(Shown(g), "Faro");
}

TEST_F(GeneralTextEntryTest, NoControllerIsFine) {
  auto* f = Field();
  f->OptionalController = nullptr;
  f->ShouldSubmit = true;
  f->Clicked();
  // One frame brings a change, a clearing and a submit, the three occasions on which a message
  // would go to the controller.
  Type("a\b\r");
  EXPECT_FALSE(f->Selected());
  EXPECT_EQ(f->GetText(), "");
  EXPECT_EQ(Messages(), Msgs{});
}

}  // namespace
