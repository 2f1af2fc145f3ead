// The passport profile's row: a spoiled nationality list opens no wheel,
// is told with a line naming the script, and frees the picker; the next
// tap asks again and opens the server's list.
#include <gtest/gtest.h>

#include "BadReplies.h"
#include "engine/GameObject.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportBook.h"
#include "game/passport/PassportMyProfilePage.h"
#include "game/passport/PassportSelectPopup.h"

using namespace game;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 30;

BAD_REPLY_DRIVER(PassportSelectPopup::kNationalitiesScript) {
  const char* script = PassportSelectPopup::kNationalitiesScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 5, 10));
  PassportSelectPopup::nationalities().reset();
  engine::Ref<Passport> book(BuildPassportBook());
  ASSERT_TRUE(test.RunUntil([&book] { return book && book->Loaded; }, kLimit));
  auto* picker =
      book->ProfilePage->gameObject()->GetComponentInChildren<PassportNationaliySelect>(true);
  auto* wheel = book->SelectPopup->GetComponent<PassportSelectPopup>();
  ASSERT_TRUE(picker && wheel);

  test.Spoil(script, kind, std::nullopt);
  picker->Clicked();
  test.RunUntil([wheel] { return !wheel->fetching; }, kLimit);
  test.Settle();
  test.Heal();
  EXPECT_FALSE(book->SelectPopup->activeSelf()) << "no wheel opens";
  EXPECT_FALSE(picker->clicked) << "the picker takes the next tap";
  EXPECT_FALSE(PassportSelectPopup::nationalities().has_value()) << "nothing is kept";
  test.ExpectToldAndClosed(script);

  picker->Clicked();
  ASSERT_TRUE(test.RunUntil([wheel] { return !wheel->SelectListItems.empty(); }, kLimit));
  test.RunFor(0.7);
  ASSERT_TRUE(wheel->SelectedItem);
  EXPECT_EQ(wheel->SelectedItem->ItemId, PassportNationaliySelect::kDefaultNationality);
  wheel->Close();
  test.RunFor(0.6);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
