// The city timeline popup: fetched once and kept until a sight or quest
// drops it, the strip it builds from the reply (how many cities, their
// backgrounds, locks, souvenirs, quest marks and the star bar), play and
// browse mode, every way out releasing the loading cover, and a reply it
// cannot use closing it with the timeline as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/passport/PassportTimeline.h"
#include "game/travel/TimelineController.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr double kLimit = 15;
constexpr const char* kScript = TimelineController::kTimelineScript;

// A city of a scripted reply.
std::string City(int id, const std::string& extra = "") {
  // The stars a city needs follow from its id, five for each step: City1 needs 5, City2 10 and
  // City3 15, figures the tests below count on. The comma is added only when extra has text, since
  // a trailing one would break the JSON.
  return R"({"id": )" + std::to_string(id) + R"(, "name": "City)" + std::to_string(id) +
         R"(", "stars_required": )" + std::to_string(id * 5) + (extra.empty() ? "" : ", ") + extra +
         "}";
}

// The cities keep the order given, so index 0 of the built strip is the first one passed. The
// reply's location_id is always 1; which city is the current one is told by that city's own
// "current" flag.
std::string Reply(int stars, const std::vector<std::string>& cities) {
  std::string list;
  for (const auto& c : cities) list += (list.empty() ? "" : ", ") + c;
  return R"({"success": true, "data": {"stars": )" + std::to_string(stars) +
         R"(, "location_id": 1, "locations": [)" + list + "]}}";
}

class TimelineTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_FALSE(GiveDevice().empty());
    ASSERT_TRUE(RegisterInStartCity());
    // Counts how often the popup lets go of the loading cover. The hook holds this fixture's
    // address, so TearDown has to empty it before the fixture is destroyed.
    TimelineController::hooks().released = [this] { ++released_; };
  }
  void TearDown() override {
    TimelineController::hooks().released = {};
    GameTest::TearDown();
  }

  // Looks the popup up by name on each call, so null tells that it has gone; a pointer kept from
  // Open cannot tell that.
  static TimelineController* Timeline() {
    GameObject* go = GameObject::Find(TimelineController::kPopupName);
    return go ? go->GetComponent<TimelineController>() : nullptr;
  }

  // Opens the popup as the game does; the timeline once built, or null
  // when it went away.
  TimelineController* Open(bool playMode = false) {
    // Play mode is asked for through the sort order, which has to be set before the popup is
    // shown. The popup puts it back to 0, so each play mode opening must set it again.
    if (playMode) TimelineController::SortOrder() = 1000;
    PopupsManager::Instance()->ShowPopup(TimelineController::kPopupName, false, true, true, false,
                                         true, false);
    // The result is left unchecked because some tests expect the popup to close by itself; the
    // wait then runs to its full limit and the return below gives null.
    RunUntil([] { return Timeline() && Timeline()->rendered; }, kLimit);
    // The strip slides in for a second.
    RunFor(1.5);
    // Looked up again after the slide, as the popup may have gone in the meantime.
    return Timeline() && Timeline()->rendered ? Timeline() : nullptr;
  }

  // Does nothing to a popup that has already gone. The half second gives the popup time to
  // disappear, and the kept timeline outlives it.
  void Leave() {
    if (Timeline()) Timeline()->Leave();
    RunFor(0.5);
  }

  int released_ = 0;
};

TEST_F(TimelineTest, IsFetchedOnceAndFetchedAgainOnlyOnceASightOrQuestDropsIt) {
  TimelineController* timeline = Open();
  ASSERT_NE(timeline, nullptr);
  ASSERT_NE(TimelineController::Model(), nullptr);
  // No reply is scripted in this test, so the cities come from the backend's own data.
  EXPECT_FALSE(timeline->Locations.empty()) << "the seeded travel cities";
  Leave();
  EXPECT_EQ(Timeline(), nullptr);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(TimesPosted(kScript), 1) << "the second opening reads the kept timeline";
  Leave();

  // Stands in for the sight or quest that drops the kept timeline; the next opening has to post
  // again, which takes the count from 1 to 2.
  TimelineController::Model().reset();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(TimesPosted(kScript), 2);
  ASSERT_NE(TimelineController::Model(), nullptr);
  const TimelineModel& m = *TimelineController::Model();
  int here = 0;
  for (const auto& l : m.Locations) here += l.Current ? 1 : 0;
  EXPECT_EQ(here, 1) << "the server marks his own city";
}

// The count built is the smaller of the cities in the reply and lastBeen + 1 + 4. With lastBeen 2
// of 10 cities that is 7; with 5 of 6 it would be 10 but stops at 6; with -1 it is 4, or 3 when
// the reply has only three.
TEST_F(TimelineTest, BuildsTheCitiesUpToFourPastTheLastOneHeHasBeenTo) {
  struct Case {
    const char* name;
    int cities;
    int lastBeen;  // -1: none
    size_t built;
  };
  const Case cases[] = {
      {"none visited", 10, -1, 4},
      {"the third visited", 10, 2, 7},
      {"the last one current", 6, 5, 6},
      {"fewer cities than four", 3, -1, 3},
  };
  for (const Case& c : cases) {
    std::vector<std::string> cities;
    // lastBeen is an index from 0 while ids start at 1, so 2 marks City3. The mark used is
    // "current", which counts as having been there without a "visited" flag.
    for (int i = 0; i < c.cities; ++i)
      cities.push_back(City(i + 1, i == c.lastBeen ? R"("current": 1)" : ""));
    Answer(kScript, Reply(0, cities));
    // Without this the popup would read the timeline kept from the previous case and never ask for
    // the new reply.
    TimelineController::Model().reset();
    TimelineController* timeline = Open();
    ASSERT_NE(timeline, nullptr) << c.name;
    EXPECT_EQ(timeline->Locations.size(), c.built) << c.name;
    Leave();
  }
}

TEST_F(TimelineTest, EachCityShowsItsBackgroundLockStarsSouvenirsAndQuestMarks) {
  Answer(kScript, Reply(3, {City(1, R"("visited": 1, "current": 1, "stars": 5, "souvenir_1": 0,
                      "souvenir_2": 1, "souvenir_1_image_url": "s1", "souvenir_2_image_url": "s2",
                      "souvenir_3_image_url": "s3", "dropoff_image_url": "d")"),
                            City(2, R"("visited": 1, "stars": 4, "souvenir_1": 1, "souvenir_2": 1,
                      "souvenir_1_image_url": "a", "souvenir_2_image_url": "b",
                      "souvenir_3_image_url": "c", "pickup_image_url": "p",
                      "pickup_completed": 1)"),
                            City(3)}));
  TimelineController* timeline = Open();
  ASSERT_NE(timeline, nullptr);
  ASSERT_EQ(timeline->Locations.size(), 3u);
  // A reference that is not set counts as hidden, so the checks for hidden parts also pass when
  // the part does not exist.
  auto up = [](const engine::Ref<GameObject>& go) { return go && go->activeSelf(); };
  auto stars = [&](const TimelineLocationScript& e) {
    int n = 0;
    for (const auto& s : e.Stars) n += up(s) ? 1 : 0;
    return n;
  };
  const TimelineLocationScript& gold = *timeline->Locations[0];
  EXPECT_TRUE(up(gold.GoldBg) && up(gold.CurrentBg));
  EXPECT_FALSE(up(gold.BlueBg) || up(gold.GreyBg) || up(gold.Locked));
  EXPECT_EQ(stars(gold), 5);
  EXPECT_EQ(gold.requestedSights, std::vector<std::string>{"s1"})
      << "souvenir 1 not earned: the others wait, even an earned second";
  EXPECT_FALSE(up(gold.QuestPickupContainer)) << "no pickup address";
  EXPECT_TRUE(up(gold.QuestDropoffContainer));

  const TimelineLocationScript& blue = *timeline->Locations[1];
  EXPECT_TRUE(up(blue.BlueBg));
  EXPECT_FALSE(up(blue.GoldBg) || up(blue.CurrentBg));
  EXPECT_EQ(stars(blue), 4);
  // Images are asked for up to and including the first souvenir not yet earned. Here 1 and 2 are
  // earned, so the third is requested as well; in City1 the first is missing, so the requests stop
  // at "s1".
  EXPECT_EQ(blue.requestedSights, (std::vector<std::string>{"a", "b", "c"}));

  const TimelineLocationScript& grey = *timeline->Locations[2];
  EXPECT_TRUE(up(grey.GreyBg) && up(grey.Locked)) << "3 stars of the 15 it needs";
  EXPECT_TRUE(grey.requestedSights.empty());
  // City3 has no dropoff address, so its mark falls back to the sprite for no quest.
  EXPECT_EQ(grey.QuestDropoffBg->sprite, grey.QuestNoneImage);

  // A tap tells where he is, what a city needs, or where he may go.
  auto term = [](const char* key, const std::string& name, const std::string& stars = "") {
    // Builds the expected text from the translation itself, so the test does not depend on the
    // wording. Only the first [0] and [1] are filled in, and a term without them stays as it is.
    std::string t = TrekvaleManager::GetTranslatedTerm(key);
    if (auto at = t.find("[0]"); at != std::string::npos) t.replace(at, 3, name);
    if (auto at = t.find("[1]"); at != std::string::npos) t.replace(at, 3, stars);
    return t;
  };
  EXPECT_EQ(gold.ClickedText(), term(TimelineLocationScript::kYouAreInTerm, "City1"));
  EXPECT_EQ(blue.ClickedText(), term(TimelineLocationScript::kTravelToCityTerm, "City2"));
  EXPECT_EQ(grey.ClickedText(), term(TimelineLocationScript::kUnlockCityTerm, "City3", "15"));
}

TEST_F(TimelineTest, TheStarBarMarksHisStarsAndLabelsTheOthers) {
  struct Case {
    int stars;
    bool marker;
    bool templateLabel;
  };
  // The template label is the one for 1 star. With 0 stars there is no marker and the label shows;
  // with 1 the marker takes its place; with 3 both are seen.
  for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{3, true, true}}) {
    Answer(kScript, Reply(c.stars, {City(1, R"("current": 1)"), City(2)}));
    TimelineController::Model().reset();
    TimelineController* timeline = Open();
    ASSERT_NE(timeline, nullptr) << c.stars;
    EXPECT_EQ(timeline->ProgressBarCurrentStars->activeSelf(), c.marker) << c.stars;
    EXPECT_EQ(timeline->ProgressBarNum->gameObject()->activeSelf(), c.templateLabel) << c.stars;
    std::vector<std::string> labels;
    for (const auto& l : timeline->StarLabels) labels.push_back(l->text);
    // The labels 2 to 10 make nine. His own count drops out when it lies in that range, so 3 stars
    // leave eight, while 0 and 1 take nothing away.
    EXPECT_EQ(labels.size(), c.stars >= 2 ? 8u : 9u) << "2 to 10 but his own count";
    EXPECT_EQ(std::count(labels.begin(), labels.end(), std::to_string(c.stars)), 0) << c.stars;
    if (c.marker) {
      EXPECT_EQ(timeline->ProgressBarCurrentStarsText->text, std::to_string(c.stars));
      // The marker is measured from the label for 1: three stars put it two steps to the right,
      // and one star puts it exactly on that label.
      EXPECT_FLOAT_EQ(timeline->ProgressBarCurrentStars->transform()->localPosition().x,
                      timeline->ProgressBarNum->transform()->localPosition().x +
                          static_cast<float>(c.stars - 1) * TimelineController::kStarStep);
    }
    // City 2 needs 10 stars: that label is its own.
    ASSERT_TRUE(timeline->Locations[1]->StarTextObject);
    EXPECT_EQ(timeline->Locations[1]->StarTextObject->text, "10");
    Leave();
  }
}

// The bar's spring pulls it until the centred city's star label sits under
// the city; while the passport shows its own timeline the strip holds still.
TEST_F(TimelineTest, TheBarFollowsTheCentredCityAndThePassportTimelineHoldsTheStrip) {
  Answer(kScript, Reply(0, {City(1, R"("current": 1)"), City(2), City(3)}));
  TimelineController* timeline = Open();
  ASSERT_NE(timeline, nullptr);
  // Gives the spring time to settle before positions are compared; the check below allows only
  // 0.05 of difference.
  RunFor(3);
  ASSERT_NE(timeline->CenteredLocation, nullptr);
  const TimelineLocationScript& centred = *timeline->CenteredLocation;
  ASSERT_TRUE(centred.StarTextObject);
  EXPECT_EQ(centred.StarTextObject->text, "5") << "City1 needs 5 stars";
  EXPECT_NEAR(centred.StarTextObject->transform()->position().x, centred.transform()->position().x,
              0.05);
  // Makes sure the label and the city met because the bar travelled, and not because they happened
  // to line up at the start.
  EXPECT_GT(std::abs(timeline->ProgressBar->transform()->position().x), 1) << "the bar moved";

  ASSERT_TRUE(timeline->Scroller->enabled());
  GameObject* passport = GameObject::Create("PassportTimeline");
  passport->AddComponent<PassportTimeline>();
  // The strip notices the passport's timeline as frames run, not at the moment the component is
  // added; the same goes for its removal below.
  Frames(2);
  EXPECT_FALSE(timeline->Scroller->enabled()) << "the passport's timeline is open";
  engine::Destroy(passport);
  Frames(2);
  EXPECT_TRUE(timeline->Scroller->enabled());
}

TEST_F(TimelineTest, PlayModeShowsOnlyThePlayControlAndTheBackKeyAsksToQuit) {
  TimelineController* timeline = Open(/*playMode=*/true);
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(TimelineController::SortOrder(), 0) << "the next opening browses";
  EXPECT_TRUE(timeline->playMode);
  EXPECT_TRUE(timeline->PlayButton->activeSelf());
  EXPECT_FALSE(timeline->GlobeButton->activeSelf() || timeline->PassportButton->activeSelf());
  // In play mode the close control is absent altogether, not merely inactive, and the back key
  // then asks whether to quit. In browse mode the control exists and the same key raises no
  // question.
  EXPECT_FALSE(timeline->CloseButton);
  world().input().PressBack();
  RunFor(0.2);
  EXPECT_TRUE(TextPopupScript::Showing());
  // The flag is cleared by hand, as nobody answers the question here, and the play control is
  // tried next.
  TextPopupScript::Showing() = false;

  const int before = released_;
  timeline->PlayButton->SendMessage(messages::kClicked);
  RunFor(0.5);
  EXPECT_EQ(Timeline(), nullptr);
  EXPECT_EQ(released_, before + 1) << "the cover may lift";
}

TEST_F(TimelineTest, BrowseModeClosesByItsControlOrThePopupStackAndReleasesEachTime) {
  TimelineController* timeline = Open();
  ASSERT_NE(timeline, nullptr);
  EXPECT_FALSE(timeline->PlayButton->activeSelf());
  EXPECT_TRUE(timeline->Background->activeSelf());
  ASSERT_TRUE(timeline->CloseButton);
  EXPECT_TRUE(timeline->CloseButton->activeSelf()) << "once the strip has slid in";
  world().input().PressBack();
  RunFor(0.2);
  EXPECT_FALSE(TextPopupScript::Showing()) << "the close control is there";
  timeline->CloseButton->SendMessage(messages::kClicked);
  RunFor(0.5);
  EXPECT_EQ(Timeline(), nullptr);
  // The exact count matters: closing must release the cover once, neither skipping it nor doing it
  // twice. The second way out below brings it to 2.
  EXPECT_EQ(released_, 1);

  ASSERT_NE(Open(), nullptr);
  // Closes the popup from outside, without its own control or Leave, and the cover must be
  // released on this path too.
  PopupsManager::Instance()->ClosePopup(Timeline()->gameObject());
  RunFor(0.5);
  EXPECT_EQ(Timeline(), nullptr);
  EXPECT_EQ(released_, 2);
}

// The first three replies report success but hold data that cannot be used; the last is refused
// outright. All of them must end alike: no popup, no kept timeline, one release and a log line
// giving the cause.
TEST_F(TimelineTest, AReplyItCannotUseClosesItKeepsNoTimelineAndSaysSo) {
  struct Case {
    const char* name;
    std::string body;
    const char* log;
  };
  const Case cases[] = {
      {"a flag not an integer", Reply(1, {City(1, R"("visited": "yes")")}), "\"visited\""},
      {"stars past five", Reply(1, {City(1, R"("stars": 9)")}), "\"stars\""},
      {"no list", R"({"success": true, "data": {"stars": 1}})", "no list"},
      {"refused", R"({"success": false, "code": 3})", TimelineController::kRefusedLog},
  };
  for (const Case& c : cases) {
    Answer(kScript, c.body);
    TimelineController::Model().reset();
    const int before = released_;
    EXPECT_EQ(Open(), nullptr) << c.name;
    EXPECT_EQ(Timeline(), nullptr) << c.name;
    EXPECT_EQ(released_, before + 1) << c.name << ": the cover may lift";
    EXPECT_EQ(TimelineController::Model(), nullptr) << c.name;
    // Either level will do, since the cases need not log at the same one; what counts is that the
    // text names the cause.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.log) || Logged(engine::LogLevel::Error, c.log))
        << c.name;
    // Clears any popup a failed opening may have left, so the next case starts with none open.
    PopupsManager::Instance()->CloseAllPopups();
    RunFor(1);
  }
}

}  // namespace
