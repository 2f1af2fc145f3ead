// A passport city page in the text view, filled from the backend's own
// passport: the current city with its stamp, souvenirs and goals, a locked
// city with the stars it needs, and one coming soon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTextViewSupport.h"
#include "engine/SceneManager.h"
#include "game/common/Player.h"
#include "game/passport/PassportData.h"
#include "game/passport/PassportLocationPage.h"
#include "game/passport/PassportPageTemplate.h"

namespace {

using testing::HasSubstr;

// Fetches the passport from the test backend, builds a page for each of three chosen cities and
// checks how the text view words them. The player is registered and New York locked before the
// request, so the reply already carries those states. Each page is instantiated from the template,
// given its location's JSON and then loaded, and a single screen is read once all of them stand.
class PassportTextViewTest : public text_view_test::GameTextViewTest {};

TEST_F(PassportTextViewTest, ACityPageReadsAsItsStampSouvenirsGoalsOrLock) {
  ASSERT_FALSE(GiveDevice().empty());
  ASSERT_TRUE(RegisterInStartCity());
  LockNewYork();
  ASSERT_TRUE(LoadSeededTexts());
  game::Player::Data().currentCityId = 6;
  std::optional<game::PassportReply> reply;
  bool answered = false;
  // The reply arrives through a callback while frames run. The separate flag tells an answer
  // without a passport from no answer yet: the first fails on has_value, the second on the wait.
  game::PassportData::Get("", [&](std::optional<game::PassportReply> r) {
    reply = std::move(r);
    answered = true;
  });
  ASSERT_TRUE(RunUntil([&answered] { return answered; }, 30));
  ASSERT_TRUE(reply.has_value());
  for (const game::PassportLocation& l : reply->Locations) {
    // Other cities get no page. One of these three missing from the reply would show up below as a
    // page text that isn't found.
    if (l.Id != 6 && l.Id != 88 && l.Id != 9) continue;
    engine::GameObject* go =
        engine::Instantiate(engine::Resources::Load(game::kPassportLocationPageTemplate));
    auto* page = go->GetComponent<game::PassportLocationPage>();
    ASSERT_TRUE(page->SetLocation(*l.json));
    page->Load();
  }
  const std::string screen = Screen();
  // The goal of 0 days counts as met at 0 of 0, hence its gold star and the claim note, while the
  // goals with a target above zero stay grey at 0.
  EXPECT_THAT(screen,
              HasSubstr("Passport page: Rome (here); arrival stamp; souvenir 1 not collected; "
                        "souvenir 2 not collected; souvenir 3 not collected; "
                        "Answer street questions (0/3): 0 of 3, grey star; "
                        "Do jobs (0/2): 0 of 2, grey star; "
                        "Spend days here (0/0): 0 of 0, gold star, to claim in the Pad; "
                        "Earn coins (0/500): 0 of 500, grey star; "
                        "Win souvenirs (0/3): 0 of 3, grey star"));
  EXPECT_THAT(screen, HasSubstr("Passport page: New York; locked, needs 20 stars (0/20), unlock "
                                "for tickets"));
  EXPECT_THAT(screen, HasSubstr("Passport page: Reykjavik; coming soon"));
}

}  // namespace
