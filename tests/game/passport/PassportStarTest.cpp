// A city's star goals on its passport page: the progress its kind counts,
// clamped to the goal, fills the text, the bar and the star; the ribbon
// finds the first page with something to claim.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportLocationPage.h"
#include "game/passport/PassportPageTemplate.h"
#include "game/passport/PassportStar.h"
#include "game/passport/PassportStarRibbon.h"

namespace game {
namespace {

// Builds city pages from the page template, feeds a star two JSON objects (its goal and its city)
// and reads back the fields and scene objects that SetStar filled. The derived fixture puts such
// pages into a small book by hand and sets Completed and Claimed directly, so the ribbon is tried
// without any parsing. Its one test is a sequence: each Refresh sees the flags left by the steps
// before it.
class PassportStarTest : public testing_support::GameTest {
 protected:
  // Gives a fresh copy on each call, or null when nothing was instantiated or the object has no
  // page component; the star tests assert on that before they reach for a star.
  static PassportLocationPage* NewPage() {
    engine::GameObject* go =
        engine::Instantiate(engine::Resources::Load(kPassportLocationPageTemplate));
    return go ? go->GetComponent<PassportLocationPage>() : nullptr;
  }
};

TEST_F(PassportStarTest, TheProgressOfItsKindFillsTheGoal) {
  const struct {
    const char* name;
    Json star;
    Json location;
    const char* text;
    // Expected visibility of the bar, which is off when the shown progress is 0, even for a
    // reached goal of 0.
    bool bar;
    // Checked only in rows where the bar shows; elsewhere the value has no effect.
    float width;
    bool reached;
    bool claimed;
  } cases[] = {
      {"goal 5, progress 7, claimed",
       {{"star", 2}, {"name", "Jobs [0]/[1]"}, {"star_value", 5}, {"star_type", "JOBS"}},
       {{"id", 6}, {"jobs", 7}, {"star2_claimed", 1}},
       "Jobs 5/5",
       true,
       PassportStarProgressBar::kFullWidth,
       true,
       true},
      {"goal 5, progress 7, not claimed",
       {{"star", 2}, {"name", "Jobs [0]/[1]"}, {"star_value", 5}, {"star_type", "JOBS"}},
       {{"id", 6}, {"jobs", 7}, {"star2_claimed", 0}, {"star1_claimed", 1}},
       "Jobs 5/5",
       true,
       PassportStarProgressBar::kFullWidth,
       true,
       false},
      {"goal 5, progress 0",
       {{"star", 1}, {"name", "Nights [0]/[1]"}, {"star_value", 5}, {"star_type", "STREET"}},
       {{"id", 6}, {"street", 0}},
       "Nights 0/5",
       false,
       PassportStarProgressBar::kEmptyWidth,
       false,
       false},
      {"numbers sent as text",
       {{"star", "4"}, {"name", "Earn [0] of [1]"}, {"star_value", "5"}, {"star_type", "EARNED"}},
       {{"id", "6"}, {"earned", "3"}},
       "Earn 3 of 5",
       true,
       PassportStarProgressBar::kEmptyWidth +
           0.6f * (PassportStarProgressBar::kFullWidth - PassportStarProgressBar::kEmptyWidth),
       false,
       false},
      {"CUSTOM number 3 reads custom_star_3",
       {{"star", 3}, {"name", "Custom [0]/[1]"}, {"star_value", 1}, {"star_type", "CUSTOM"}},
       {{"id", 6}, {"custom_star_3", 1}, {"custom_star_1", 0}, {"star3_claimed", 0}},
       "Custom 1/1",
       true,
       PassportStarProgressBar::kFullWidth,
       true,
       false},
      {"the right word in lower case counts nothing",
       {{"star", 1}, {"name", "Jobs [0]/[1]"}, {"star_value", 2}, {"star_type", "jobs"}},
       {{"id", 6}, {"jobs", 9}},
       "Jobs 0/2",
       false,
       PassportStarProgressBar::kEmptyWidth,
       false,
       false},
      {"goal 0 of an unknown kind is reached",
       {{"star", 5}, {"name", "Arrive [0]/[1]"}, {"star_value", 0}, {"star_type", "NOPE"}},
       {{"id", 6}, {"star5_claimed", 1}},
       "Arrive 0/0",
       false,
       PassportStarProgressBar::kEmptyWidth,
       true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PassportLocationPage* page = NewPage();
    ASSERT_NE(page, nullptr);
    // Every row uses the Star1 slot whatever its "star" number, so the number in the JSON alone
    // selects the flag: with star 2, star2_claimed 0 counts and star1_claimed 1 is ignored.
    PassportStar* star = page->Star1.get();
    // A claimed flag is needed only once the goal is reached, so the rows at 0 of 5, 3 of 5 and 0
    // of 2 succeed without one.
    ASSERT_TRUE(star->SetStar(c.star, c.location));
    EXPECT_EQ(star->MissionText->text, c.text);
    EXPECT_EQ(star->ProgressBar->gameObject()->activeSelf(), c.bar);
    if (c.bar) {
      // FillFactor holds the drawn width, not a share from 0 to 1. For 3 of 5 that is the empty
      // width plus 0.6 of the way to the full width.
      EXPECT_NEAR(star->ProgressBar->FillFactor, c.width, 1e-4);
      EXPECT_NEAR(star->ProgressBar->Fill->size.x, c.width, 1e-4);
    }
    EXPECT_EQ(star->Completed, c.reached);
    EXPECT_EQ(star->GoldStar->activeSelf(), c.reached);
    EXPECT_EQ(star->Star->activeSelf(), !c.reached);
    EXPECT_EQ(star->Claimed, c.claimed);
    // Holds for the id sent as the text "6" as well.
    EXPECT_EQ(star->LocationId, 6);
    engine::Destroy(page->gameObject());
  }
}

TEST_F(PassportStarTest, TheDescriptionTakesTheGoalAndAnUnreadableGoalLeavesTheStarAsLaidOut) {
  PassportLocationPage* page = NewPage();
  ASSERT_NE(page, nullptr);
  PassportStar* star = page->Star1.get();
  // In the description [1] is replaced wherever it occurs, here twice with the goal 4.
  ASSERT_TRUE(star->SetStar({{"star", 1},
                             {"name", "Jobs [0]/[1]"},
                             {"description", "Do [1] jobs, [1] in all."},
                             {"star_value", 4},
                             {"star_type", "JOBS"}},
                            {{"id", 6}, {"jobs", 1}}));
  EXPECT_EQ(star->Description, "Do 4 jobs, 4 in all.");
  // SetStar has not run on Star2 yet, so this is the state of a freshly built page.
  EXPECT_FALSE(page->Star2->Description.has_value()) << "none without a description";

  // The counter its kind needs is missing, or the reached star has no
  // claimed flag: nothing is shown half, and the reason is logged.
  PassportStar* other = page->Star2.get();
  // Fails at the first need: there is no "days" counter to measure progress by.
  EXPECT_FALSE(other->SetStar(
      {{"star", 2}, {"name", "Days [0]/[1]"}, {"star_value", 2}, {"star_type", "DAYS"}},
      {{"id", 6}}));
  // Here the counter is present and 3 reaches the goal of 2, which makes star2_claimed necessary,
  // and it is absent.
  EXPECT_FALSE(other->SetStar(
      {{"star", 2}, {"name", "Days [0]/[1]"}, {"star_value", 2}, {"star_type", "DAYS"}},
      {{"id", 6}, {"days", 3}}));
  // The second call already had all it needed for "Days 2/2", so an empty text shows that nothing
  // is written until every value has been read.
  EXPECT_EQ(other->MissionText->text, "");
  EXPECT_FALSE(other->Completed);
  EXPECT_FALSE(other->GoldStar->activeSelf());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, PassportStar::kUnreadableLog));
}

class PassportStarRibbonTest : public PassportStarTest {
 protected:
  void SetUpWorld() override {
    PassportStarTest::SetUpWorld();
    engine::GameObject* go = engine::GameObject::Create("Passport");
    book_ = go->AddComponent<Passport>();
    engine::GameObject* ribbon = engine::GameObject::Create("StarRibbon");
    ribbon_ = ribbon->AddComponent<PassportStarRibbon>();
    ribbon_->Pass = book_;
    ribbon_->Button = engine::GameObject::Create("RibbonButton");
    // A fixed page first, then four city pages.
    book_->Pages.push_back(engine::GameObject::Create("Fixed")->AddComponent<PassportPage>());
    // The fixed page is index 0, so the cities take 1 to 4, the same numbering as pageToShow and
    // FlipToPage.
    for (int i = 0; i < 4; ++i) book_->Pages.push_back(NewPage());
  }
  // Takes an index into the book. Page 0 is no city page and would give null; an index past the
  // end throws.
  PassportLocationPage* City(int page) {
    return dynamic_cast<PassportLocationPage*>(book_->Pages.at(page).get());
  }

  engine::Ref<Passport> book_;
  engine::Ref<PassportStarRibbon> ribbon_;
};

TEST_F(PassportStarRibbonTest, PointsAtTheFirstPageToClaimASouvenirPageWinning) {
  City(1)->Star2->Completed = true;
  City(1)->Star2->Claimed = true;  // claimed already: nothing to do there
  City(2)->Star4->Completed = true;
  City(3)->Star1->Completed = true;
  ribbon_->Refresh();
  EXPECT_TRUE(ribbon_->Button->activeSelf());
  // Page 1 is passed over because its star is claimed, and page 2 comes before page 3.
  EXPECT_EQ(ribbon_->pageToShow, 2) << "the first page with a reached, unclaimed star";

  // The souvenir on page 3 is reached but claimed, so it must not win; the first open souvenir is
  // on page 4.
  City(4)->Souvenir3->Completed = true;
  City(3)->Souvenir1->Completed = true;
  City(3)->Souvenir1->Claimed = true;
  ribbon_->Refresh();
  EXPECT_EQ(ribbon_->pageToShow, 4) << "a souvenir to claim wins over an earlier star";

  // A click only hands pageToShow to the book as its target page.
  ribbon_->Clicked();
  EXPECT_EQ(book_->FlipToPage, 4);

  // While a claim runs the ribbon turns nothing.
  book_->FlipToPage = 0;
  // A static flag shared by all books, so it is set back by hand below.
  Passport::Claiming() = true;
  ribbon_->Clicked();
  // The target was zeroed first, so a click that got through would show as 4.
  EXPECT_EQ(book_->FlipToPage, 0);
  Passport::Claiming() = false;

  // Nothing left to claim: hidden, its last page kept.
  City(2)->Star4->Claimed = true;
  City(3)->Star1->Claimed = true;
  City(4)->Souvenir3->Claimed = true;
  // By now each reached star and souvenir is claimed, so the search finds no page.
  ribbon_->Refresh();
  EXPECT_FALSE(ribbon_->Button->activeSelf());
  // The 4 is left from the earlier Refresh; only the button's visibility says whether it is
  // current.
  EXPECT_EQ(ribbon_->pageToShow, 4);
}

}  // namespace
}  // namespace game
