// The game's text field: typing with a hardware keyboard, the touch
// keyboard's text and done, masking, the length limit and the e-mail rule.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/Input.h"
#include "engine/TextLabel.h"
#include "game/ui/InputTextField.h"
#include "platform/TouchKeyboardStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

// Feeds text fields through two routes, key presses from the world's input and the touch keyboard,
// and compares the stored text with what the label shows. A field is built by Field, selected by
// Clicked, given its input, and read after a frame or more has let it take that input in. The
// routes differ: typed keys stop at the length limit, while the keyboard's text replaces the
// content whole.
class TextEntryTest : public testing_support::GameTest {
 protected:
  // The label and the field sit on one object and are linked before any frame runs. The label's
  // first text acts as the placeholder.
  InputTextField* Field(bool password = false) {
    GameObject* o = GameObject::Create("NameField");
    auto* label = o->AddComponent<engine::TextLabel>();
    label->text = "Your name";
    auto* f = o->AddComponent<InputTextField>();
    f->tmp = label;
    f->Password = password;
    return f;
  }
  // Differs from GetText when the field shows a placeholder or masks a password, so tests check
  // the two separately.
  static const std::string& Shown(InputTextField* f) { return f->tmp->text; }
  platform::TouchKeyboardStandIn& Keyboard() { return platform::TouchKeyboardStandIn::Current(); }
};

TEST_F(TextEntryTest, TypingFillsTheFieldUpToTheLimitAndEnterLeavesIt) {
  auto* f = Field();
  f->Clicked();
  EXPECT_EQ(Shown(f), "");  // the placeholder goes
  // Keys are applied in order within one frame: Anna, two backspaces to An, then ne gives Anne.
  world().input().TypeText("Anna\b\bne");
  Frames(1);
  EXPECT_EQ(f->GetText(), "Anne");
  world().input().TypeText(std::string(30, 'x'));
  Frames(1);
  // Four letters are already there and the limit is 20, so 16 of the 30 typed are kept and the
  // rest dropped.
  EXPECT_EQ(f->GetText(), "Anne" + std::string(16, 'x'));
  EXPECT_EQ(Shown(f), f->GetText());
  world().input().TypeText("\r");
  Frames(1);
  EXPECT_FALSE(f->Selected());
  world().input().TypeText("more");
  Frames(1);
  EXPECT_EQ(f->GetText().size(), 20u);
}

TEST_F(TextEntryTest, BackspaceOnAnEmptyFieldChangesNothing) {
  auto* f = Field();
  f->Clicked();
  // Backspace must check for empty text before it removes a character. The field also stays
  // selected, and the placeholder does not come back.
  world().input().TypeText("\b\b");
  Frames(1);
  EXPECT_EQ(f->GetText(), "");
  EXPECT_EQ(Shown(f), "");
  EXPECT_TRUE(f->Selected());
}

TEST_F(TextEntryTest, PasswordShowsStarsAndTheSecureKeyboardKeepsTheTextOutOfTheRecord) {
  auto* f = Field(true);
  f->Clicked();
  ASSERT_NE(Keyboard().Visible(), nullptr);
  EXPECT_TRUE(Keyboard().Visible()->options().secure);
  EXPECT_FALSE(Keyboard().Visible()->options().autocorrection);
  EXPECT_FALSE(Keyboard().Visible()->options().multiline);
  Keyboard().Type("s3cr\xC3\xABt");
  Frames(2);
  EXPECT_EQ(f->GetText(), "s3cr\xC3\xABt");
  // The text is seven bytes but six characters, as the accented letter takes two bytes in UTF-8.
  // Stars are counted per character, so there are six.
  EXPECT_EQ(Shown(f), "******");
}

TEST_F(TextEntryTest, TouchKeyboardTextIsTakenWholeAndDoneTrimsAndLeaves) {
  auto* f = Field();
  f->Clicked();
  Keyboard().Type("  " + std::string(25, 'k') + "  ");
  Frames(2);
  // The spaces count until done is pressed: 2 + 25 + 2 is 29. Trimming then leaves 25, still above
  // the 20 allowed for typed keys.
  EXPECT_EQ(f->GetText().size(), 29u);  // no limit on the keyboard's text
  Keyboard().PressDone();
  Frames(2);
  EXPECT_FALSE(f->Selected());
  EXPECT_EQ(f->GetText(), std::string(25, 'k'));
  EXPECT_EQ(Shown(f), std::string(25, 'k'));
}

TEST_F(TextEntryTest, PointerPressAndTabLeaveTheField) {
  auto* first = Field();
  auto* second = Field();
  // Tab moves the selection along this link, so it is set before the key is sent.
  first->NextTextField = second;
  first->Clicked();
  world().input().TypeText("\t");
  Frames(1);
  EXPECT_FALSE(first->Selected());
  EXPECT_TRUE(second->Selected());
  world().input().PointerDown({10, 10});
  Frames(1);
  EXPECT_FALSE(second->Selected());
}

TEST_F(TextEntryTest, SetTextTrimsAndAnUnselectedFieldTakesNoKeys) {
  auto* f = Field();
  // The field is not clicked first: SetText works without selection and updates the label too,
  // while the keys typed afterwards are ignored.
  f->SetText("  mia@example.com \n");
  EXPECT_EQ(f->GetText(), "mia@example.com");
  EXPECT_EQ(Shown(f), "mia@example.com");
  world().input().TypeText("zz");
  Frames(1);
  EXPECT_EQ(f->GetText(), "mia@example.com");
}

TEST_F(TextEntryTest, EmailRule) {
  // The table pins the rule as it behaves, including its lenient side: an empty part before the at
  // sign, a trailing line break, a quoted space and a non-ASCII domain all pass. Misplaced dots, a
  // one-letter domain name, a digit in the last part and non-ASCII letters before the at sign do
  // not.
  struct Case {
    const char* address;
    bool valid;
  } cases[] = {
      {"anna+trips@example.com", true},
      {"anna@mail.example.co.uk", true},
      {"ANNA@EXAMPLE.COM", true},
      {"@example.com", true},
      {"anna@example.com\n", true},
      {"\"a b\"@example.com", true},
      {"anna@m\xC3\xBCnchen.de", true},
      {".anna@example.com", false},
      {"anna.@example.com", false},
      {"an..na@example.com", false},
      {"anna@e.com", false},
      {"anna@example.c0m", false},
      {"an na@example.com", false},
      {"\xC3\xA5sa@example.com", false},
      {"anna", false},
      {"anna@", false},
      {"", false},
      {"\"unclosed@example.com", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InputTextField::IsValidEmail(c.address), c.valid) << c.address;
}

}  // namespace
