// The touch-keyboard stand-in.
#include <gtest/gtest.h>

#include "StandInTest.h"
#include "platform/CallLog.h"
#include "platform/TouchKeyboardStandIn.h"

using namespace platform;
using platform_test::StandInTest;

namespace {

// Typing, deleting and Done are held back until the next frame, so the text is still "ann" right
// after Type.
TEST_F(StandInTest, KeyboardTakesTypingBackspaceAndDoneAtTheNextFrame) {
  auto& kb = TouchKeyboardStandIn::Current();
  KeyboardOptions o;
  o.layout = KeyboardLayout::EmailAddress;
  o.autocorrection = false;
  auto s = TouchKeyboard::Current().Open("ann", o);
  EXPECT_TRUE(TouchKeyboard::Current().IsVisible());
  EXPECT_EQ(s->text(), "ann");
  kb.Type("@x.seö");
  EXPECT_EQ(s->text(), "ann");
  Frames(1);
  EXPECT_EQ(s->text(), "ann@x.seö");
  // Counts characters, not bytes: "ö" takes two bytes in UTF-8, so removing "ö" and "e" takes off
  // three.
  kb.Backspace(2);  // "ö" is one character
  Frames(1);
  EXPECT_EQ(s->text(), "ann@x.s");
  kb.PressDone();
  Frames(1);
  EXPECT_TRUE(s->done());
  EXPECT_FALSE(TouchKeyboard::Current().IsVisible());
  kb.Type("zzz");  // nothing is open
  Frames(1);
  EXPECT_EQ(s->text(), "ann@x.s");

  const ServiceCall* open = kb.calls().Last("Open");
  EXPECT_EQ(open->Arg("layout"), "email");
  EXPECT_EQ(open->Arg("autocorrection"), "0");
  EXPECT_EQ(open->Arg("multiline"), "0");
}

// In a single-line entry the line feed acts as Done: "ab" is kept and "cd" is dropped. In a
// multi-line entry it is ordinary text and the entry stays active.
TEST_F(StandInTest, KeyboardLineFeedEndsASingleLineEntryOnly) {
  auto& kb = TouchKeyboardStandIn::Current();
  auto single = TouchKeyboard::Current().Open("", {});
  kb.Type("ab\ncd");
  Frames(1);
  EXPECT_TRUE(single->done());
  EXPECT_EQ(single->text(), "ab");

  KeyboardOptions multi;
  multi.multiline = true;
  auto many = TouchKeyboard::Current().Open("", multi);
  kb.Type("ab\ncd");
  Frames(1);
  EXPECT_TRUE(many->active());
  EXPECT_EQ(many->text(), "ab\ncd");
}

TEST_F(StandInTest, KeyboardOpeningAgainTakesTheFocusAndSecureTextStaysOutOfTheRecord) {
  auto& kb = TouchKeyboardStandIn::Current();
  auto first = TouchKeyboard::Current().Open("one", {});
  KeyboardOptions secure;
  secure.secure = true;
  auto second = TouchKeyboard::Current().Open("hunter2", secure);
  // The first entry loses the focus as soon as the second opens, with no frame in between.
  EXPECT_EQ(first->status(), KeyboardStatus::LostFocus);
  EXPECT_EQ(kb.Visible(), second);
  kb.Cancel();
  Frames(1);
  EXPECT_TRUE(second->cancelled());
  // Only the secure entry has its text replaced in the call log; the ordinary one keeps "one".
  EXPECT_EQ(kb.calls().Last("Open")->Arg("text"), kRedacted);
  EXPECT_EQ(kb.calls().All().front().Arg("text"), "one");
}

}  // namespace
