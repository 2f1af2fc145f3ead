// The passport's flip book: it opens at the chosen city, turns by swipes
// and page buttons, runs a jump as one run that slows down near its
// target, counts the openings in which the statistics were looked at and
// survives replies it cannot use. Also the statistics page's ratings and
// the support id.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/common/TutorialCharacterFlags.h"
#include "game/net/WwwManager.h"
#include "game/passport/PassportLocationPage.h"
#include "game/passport/PassportStatisticsPage.h"
#include "game/passport/PassportTimeline.h"
#include "game/travel/TimelineController.h"
#include "game/ui/PopupsManager.h"
#include "platform/SystemServicesStandIn.h"

namespace game {
namespace {

using engine::Vector3;

// Runs the popup on a prepared reply through real frames: Open answers the script, shows the book
// and waits until it is rendered, then a test sets FlipToPage, drags or sends Clicked, and Idle
// waits for currentPage to catch up with the target. The instance, the forced city and the guide
// flag are static and the preferences outlast an opening, so Close waits until the old popup is
// gone. The second fixture builds the statistics page alone and feeds it JSON directly. This limit
// bounds the waits for a condition.
constexpr double kLimit = 15;
constexpr int kCities = 12;
// With the statistics page at index 0, a city's page index is its id minus 100: 102 is page 2, 112
// is page 12.
constexpr int64_t kFirstCity = 101;

// A passport of twelve cities, ids 101 to 112, after the statistics page.
std::string Reply(const std::string& stats = R"({"job_stat":"2"})") {
  // The cities are joined by hand, with a comma before each but the first. The stats argument is
  // spliced in as it stands, so it must be valid JSON itself.
  std::string locations;
  for (int i = 0; i < kCities; ++i) {
    if (i) locations += ",";
    locations += R"({"id":)" + std::to_string(kFirstCity + i) + R"(,"name":"City)" +
                 std::to_string(i + 1) +
                 R"(","visited":0,"coming_soon":0,"stars_required":0,"unlock_price":0})";
  }
  return R"({"success":true,"data":{"locations":[)" + locations +
         R"(],"user":{"location_id":101,"stats":)" + stats + "}}}";
}

class PassportTimelineTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    ASSERT_TRUE(LoadSeededTexts());
  }
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_FALSE(GiveDevice().empty());
    ASSERT_TRUE(RegisterInStartCity());
    // Drag converts through the main camera, so a rig is built when the scene has none.
    if (!engine::Camera::main()) CameraHandler::BuildRig();
  }
  // Opens the popup and waits for its pages.
  PassportTimeline* Open(int64_t city, const std::string& reply = Reply()) {
    // The reply and the city are set before Show, so that the opening finds both.
    Answer(PassportTimeline::kScript, reply);
    PassportTimeline::ForceCityId() = city;
    PassportTimeline::Show();
    PassportTimeline* t = nullptr;
    // The instance is fetched anew on each poll, since it can be null until the popup exists. The
    // result of the wait is not used; the return below decides.
    RunUntil(
        [&] {
          t = PassportTimeline::Instance();
          return t && t->rendered;
        },
        kLimit);
    Frames(2);
    // Null when the book was not rendered in time, so callers assert on the result.
    return t && t->rendered ? t : nullptr;
  }
  void Close() {
    PopupsManager::Instance()->ClosePopup(PassportTimeline::Instance()->gameObject());
    // Without this wait the next Open could pick up the old instance, whose rendered flag is
    // already true.
    RunUntil([] { return PassportTimeline::Instance() == nullptr; }, kLimit);
  }
  bool Idle(PassportTimeline* t) {
    // Both conditions are needed: just after FlipToPage is set nothing is animating yet, and the
    // flag alone would end the wait before the turn began.
    return RunUntil([t] { return !t->animating && t->currentPage == t->FlipToPage; }, kLimit);
  }
  // A press and release the given world distance apart, as the camera sees them.
  void Drag(Vector3 from, Vector3 by) {
    engine::Camera* cam = engine::Camera::main();
    // Swipes are given in world units and the pointer in screen units, so both ends go through the
    // camera.
    const Vector3 a = cam->WorldToScreenPoint(from);
    const Vector3 b = cam->WorldToScreenPoint(from + by);
    world().input().PointerDown({a.x, a.y});
    // Press, move and release each get a frame of their own, so the book sees them as three
    // separate states.
    Frames(1);
    world().input().PointerMove({b.x, b.y});
    Frames(1);
    world().input().PointerUp({b.x, b.y});
    Frames(1);
  }
  static engine::GameObject* Named(const std::string& name) {
    return engine::GameObject::Find(name);
  }
};

TEST_F(PassportTimelineTest, OpensAtTheChosenCityWithItsPageLoadedAndNoOtherCityPageLoaded) {
  PassportTimeline* t = Open(kFirstCity + 1);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->Pages->size(), 1u + kCities) << "the statistics page, then the cities";
  EXPECT_EQ(t->currentPage, 2);
  EXPECT_EQ(t->FlipToPage, 2);
  auto* city2 = dynamic_cast<PassportLocationPage*>((*t->Pages)[2].get());
  ASSERT_TRUE(city2);
  EXPECT_EQ(city2->gameObject()->name(), "Page: City2");
  EXPECT_TRUE(city2->gameObject()->activeSelf());
  EXPECT_TRUE(city2->loaded);
  // Starts at 1 because page 0 is the statistics page, for which the cast would give null.
  for (int i = 1; i <= kCities; ++i) {
    if (i != 2) {
      EXPECT_FALSE(dynamic_cast<PassportLocationPage*>((*t->Pages)[i].get())->loaded) << i;
    }
  }
  EXPECT_FALSE(t->HourGlass->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PassportTimeline::kOpenedPref), 1);
  EXPECT_TRUE(PassportTimeline::Seen());
  // The slide takes time, so the resting position is read only after a second.
  RunFor(1);
  EXPECT_NEAR(t->Container->transform()->localPosition().y, PassportTimeline::kContainerY, 1e-3)
      << "the book slid in";
}

TEST_F(PassportTimelineTest, AJumpFromPageTwoToTwelveIsOneRunThatSlowsDownNearItsTarget) {
  PassportTimeline* t = Open(kFirstCity + 1);
  ASSERT_TRUE(t);
  std::vector<float> flipTimes;
  int soundsStarted = 0;
  bool wasPlaying = false;
  // Setting the target is all a jump needs; the book starts the run itself on a later frame.
  t->FlipToPage = 12;
  const double start = world().time().unscaledTime;
  double end = 0;
  // The shortest step time is 0.5 / 20 = 0.025 s, so frames of a millisecond cannot miss a step.
  constexpr double kDt = 0.001;
  // Stops after 4000 frames, that is 4 s, if the run never ends; an end of 0 means not arrived
  // yet.
  for (int i = 0; i < 4000 && !end; ++i) {
    Frames(1, kDt);
    // A time is recorded only when it changes. This gives one entry per step because the ten times
    // all differ, from 0.025 up to 0.25.
    if (t->animating && (flipTimes.empty() || flipTimes.back() != PassportPage::FlipTime()))
      flipTimes.push_back(PassportPage::FlipTime());
    const bool playing = t->flipSound->isPlaying();
    // Counts changes from silent to playing, so one sound lasting through the whole run counts
    // once.
    if (playing && !wasPlaying) ++soundsStarted;
    wasPlaying = playing;
    if (!t->animating && t->currentPage == 12) end = world().time().unscaledTime;
  }
  EXPECT_EQ(soundsStarted, 1);
  ASSERT_EQ(flipTimes.size(), 10u) << "ten page steps";
  // The time depends on the pages left: ten left gives 0.5 / 20 = 0.025, two left 0.125, and the
  // last step 0.25, which is also the cap.
  for (int k = 0; k < 10; ++k)
    EXPECT_NEAR(flipTimes[k], std::min(0.5f / (2.0f * static_cast<float>(10 - k)), 0.25f), 1e-5)
        << "step " << k;
  // The step times add up to 0.25 * (1 + 1/2 + ... + 1/10), about 0.73 s. The run takes twice
  // that, so a page step lasts two flip times.
  EXPECT_NEAR(end - start, 1.46, 0.05);
}

TEST_F(PassportTimelineTest, OnlyAWideEnoughLevelSwipeTurnsAndNotWhileTheGuideIsOnScreen) {
  PassportTimeline* t = Open(kFirstCity + 1);
  ASSERT_TRUE(t);
  const struct {
    const char* name;
    // A swipe counts from a width of 1.5 on, that value included, and only if it is wider than it
    // is steep: 2 by 1.9 turns, 2 by 2.1 does not. Left goes to the next page, right to the
    // previous one.
    Vector3 by;
    bool guide;
    int page;
  } cases[] = {
      {"a tap", {0, 0, 0}, false, 2},
      {"1.4 to the left", {-1.4f, 0, 0}, false, 2},
      {"steeper than wide", {-2, 2.1f, 0}, false, 2},
      {"barely wider than steep", {-2, 1.9f, 0}, false, 3},
      {"1.5 to the left", {-1.5f, 0, 0}, false, 3},
      {"to the right", {2, 0.5f, 0}, false, 1},
      {"to the left under the guide", {-3, 0, 0}, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before may have ended on page 1 or 3, so each starts again from a resting page 2.
    t->FlipToPage = 2;
    ASSERT_TRUE(Idle(t));
    // The flag is static, so it is raised for the drag alone and cleared before the book is
    // awaited.
    TutorialCharacterFlags::Shown() = c.guide;
    Drag({-1, 0.5f, 0}, c.by);
    TutorialCharacterFlags::Shown() = false;
    // The release itself sets the target; currentPage follows only when the turn is done.
    EXPECT_EQ(t->FlipToPage, c.page);
    ASSERT_TRUE(Idle(t));
    EXPECT_EQ(t->currentPage, c.page);
  }
}

TEST_F(PassportTimelineTest, TheStatisticsCountOncePerOpeningThroughSwipeOrButton) {
  // Zero views is what makes the message show on opening.
  engine::PlayerPrefs::SetInt(PassportTimeline::kStatViewsPref, 0);
  // City 101 is page 1, a single turn away from the statistics.
  PassportTimeline* t = Open(kFirstCity);
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->StatisticsMessage->activeSelf()) << "never looked at yet";
  EXPECT_EQ(t->currentPage, 1);
  Drag({-1, 0, 0}, {2, 0, 0});
  EXPECT_EQ(t->FlipToPage, 0);
  ASSERT_TRUE(Idle(t));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PassportTimeline::kStatViewsPref), 1);
  EXPECT_FALSE(t->StatisticsMessage->activeSelf());
  Named("NextPageButton")->SendMessage("Clicked");
  ASSERT_TRUE(Idle(t));
  EXPECT_EQ(t->currentPage, 1);
  // Comes back to the statistics in the same opening, which must leave the count at 1.
  Named("PreviousPageButton")->SendMessage("Clicked");
  ASSERT_TRUE(Idle(t));
  EXPECT_EQ(t->currentPage, 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PassportTimeline::kStatViewsPref), 1)
      << "a second look in one opening";
  Close();

  // A new opening may count again, while the stored 1 from the last one keeps the message hidden.
  t = Open(kFirstCity);
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->StatisticsMessage->activeSelf());
  Named("PreviousPageButton")->SendMessage("Clicked");
  ASSERT_TRUE(Idle(t));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PassportTimeline::kStatViewsPref), 2);
}

TEST_F(PassportTimelineTest, ThePageButtonsFollowThePage) {
  // No cities at all, so the book holds just the statistics page.
  const std::string single = R"({"data":{"locations":[],"user":{"location_id":6}}})";
  const struct {
    const char* name;
    std::string reply;
    int64_t city;
    // With a single page, index 0 is first and last at once, and that row expects the same pair as
    // the last page. The city 999 is in no reply, which opens the statistics.
    bool previous, next;
  } cases[] = {
      {"statistics", Reply(), 999, false, true},
      {"middle", Reply(), kFirstCity + 4, true, true},
      {"last", Reply(), kFirstCity + kCities - 1, true, false},
      {"the only page", single, 6, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PassportTimeline* t = Open(c.city, c.reply);
    ASSERT_TRUE(t);
    Frames(2);
    EXPECT_EQ(t->PreviousPageButton->activeSelf(), c.previous);
    EXPECT_EQ(t->NextPageButton->activeSelf(), c.next);
    Close();
  }
}

TEST_F(PassportTimelineTest, ACityWithoutAPageOrAnUnusableReplyLeavesTheBookUsable) {
  // A city the reply lacks: the statistics page, no city page loaded.
  PassportTimeline* t = Open(999);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->currentPage, 0);
  EXPECT_TRUE((*t->Pages)[0]->gameObject()->activeSelf());
  for (int i = 1; i <= kCities; ++i)
    EXPECT_FALSE(dynamic_cast<PassportLocationPage*>((*t->Pages)[i].get())->loaded);
  Close();

  // A broken city is skipped with a line; the others stay.
  std::string oneBroken = Reply();
  // Only the first match is replaced, so City1 alone breaks; 11 is the length of the text
  // "visited":0 with its quotes.
  oneBroken.replace(oneBroken.find(R"("visited":0)"), 11, R"("visited":"x")");
  t = Open(kFirstCity + 1, oneBroken);
  ASSERT_TRUE(t);
  // The statistics page and the eleven remaining cities make twelve, which happens to equal
  // kCities.
  EXPECT_EQ(t->Pages->size(), static_cast<size_t>(kCities));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, PassportTimeline::kUnreadableLog));
  Close();

  // One body has no data, the other has an array where an object is needed. Both are valid JSON,
  // and the book still counts as rendered.
  for (const char* body : {R"({"success":true})", R"({"data":[1]})"}) {
    SCOPED_TRACE(body);
    // Cleared so that the error found below belongs to this body and not to the one before.
    world().log().Clear();
    t = Open(kFirstCity, body);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Pages->size(), 1u) << "the layout's page alone";
    EXPECT_FALSE((*t->Pages)[0]->gameObject()->activeSelf());
    EXPECT_FALSE(t->HourGlass->activeSelf());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, PassportTimeline::kScript));
    Close();
  }

  // No reply, or text that is none: the hourglass keeps turning, no page.
  for (bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "dropped" : "not json");
    if (dropped)
      server().InjectFault(PassportTimeline::kScript, backend::Fault::Drop());
    else
      Answer(PassportTimeline::kScript, "not json");
    // Open is not used here: it waits for rendered, which stays false, and would return null after
    // the full limit.
    PassportTimeline::Show();
    RunUntil([] { return PassportTimeline::Instance() != nullptr; }, kLimit);
    // The call must be over before the state is judged; the further three seconds give a late
    // rendering time to show itself.
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit);
    RunFor(3);
    t = PassportTimeline::Instance();
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->rendered);
    EXPECT_TRUE(t->HourGlass->activeSelf());
    // Unlike a JSON reply of the wrong shape, which leaves one page, this leaves none.
    EXPECT_TRUE(t->Pages->empty());
    Close();
  }
}

TEST_F(PassportTimelineTest, TheCityTimelinesPassportButtonOpensItAtHisCityFromTheServer) {
  Player::Data().currentCityId = 6;
  // Zeroed so that the 6 found after the click can only have come from the button.
  PassportTimeline::ForceCityId() = 0;
  engine::GameObject* timeline = TimelineController::BuildTemplate();
  timeline->SetActive(true);
  Frames(1);
  engine::GameObject* button = timeline->transform()->Find("PassportButton")->gameObject();
  button->SendMessage("Clicked");
  PassportTimeline* t = nullptr;
  // No reply was prepared in this test, so the pages come from the test server's own data.
  ASSERT_TRUE(RunUntil(
      [&] {
        t = PassportTimeline::Instance();
        return t && t->rendered;
      },
      kLimit));
  EXPECT_EQ(PassportTimeline::ForceCityId(), 6);
  // The page is looked up through currentPage because the server's list decides where the city
  // stands. Had the book opened on the statistics, the cast would give null.
  auto* rome = dynamic_cast<PassportLocationPage*>((*t->Pages)[t->currentPage].get());
  ASSERT_TRUE(rome);
  EXPECT_EQ(rome->LocationId, 6);
  EXPECT_TRUE(rome->loaded);
  // 1 is the neutral rating, the same as for an absent key.
  EXPECT_EQ(t->StatisticsPage->CorrectItem->value, 1) << "he has answered nothing yet";
}

// ---- the statistics page ----------------------------------------------------

class PassportStatisticsTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    // The transport labels, such as "Plane", are looked up in these texts.
    ASSERT_TRUE(LoadSeededTexts());
  }
  PassportStatisticsPage* Page() {
    // Each call builds a new page under its own root, so no row inherits bars or pictures from
    // another.
    engine::GameObject* root = engine::GameObject::Create("Book");
    return PassportStatisticsPage::Build(root->transform());
  }
};

TEST_F(PassportStatisticsTest, ARatingDrawsRedBelowOneAndGreenFromOneToThree) {
  const struct {
    // Below 1 the red width is (1 - value) * 1.9, so 0.5 gives 0.95. From 1 on the green width is
    // (value - 1) / 2 * 1.9, so 2 gives 0.95. Values are held to 0 to 3: -1 draws like 0 and 7
    // like 3. Text is read as a number, "abc" as 0, and null counts as the neutral 1.
    Json value;
    bool red;
    float width;
  } cases[] = {
      {0, true, 1.9f},  {0.5, true, 0.95f},  {1, false, 0},       {2, false, 0.95f},
      {3, false, 1.9f}, {7, false, 1.9f},    {"abc", true, 1.9f}, {"0.5", true, 0.95f},
      {-1, true, 1.9f}, {nullptr, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    PassportStatisticsPage* page = Page();
    page->SetData({{"robbed_stat", c.value}});
    const PassportStatisticsItem* bar = page->RobbedItem.get();
    const engine::SpriteRenderer* drawn = c.red ? bar->Red.get() : bar->Green.get();
    const engine::SpriteRenderer* other = c.red ? bar->Green.get() : bar->Red.get();
    EXPECT_TRUE(drawn->gameObject()->activeSelf());
    EXPECT_NEAR(drawn->size.x, c.width, 1e-4);
    EXPECT_NEAR(drawn->size.y, 0.3f, 1e-4) << "the height stays";
    EXPECT_FALSE(other->gameObject()->activeSelf());
    // The other nine keys are absent: the neutral empty green bar.
    EXPECT_EQ(page->CorrectItem->value, 1);
    EXPECT_EQ(page->CorrectItem->Green->size.x, 0);
  }
}

TEST_F(PassportStatisticsTest, TheFavouriteTransportShowsOnlyItsOwnPicture) {
  const struct {
    Json type;
    bool plane, bus, boat;
    // The match is exact, so "bus" finds neither picture nor text and the label shows the lookup
    // key with the raw type at its end. TRAIN has a text but no picture.
    const char* label;
  } cases[] = {
      {"FLIGHT", true, false, false, "Plane"},
      {"BUS", false, true, false, "Bus"},
      {"BOAT", false, false, true, "Boat"},
      {"TRAIN", false, false, false, "Train"},
      {"bus", false, false, false, "Travel pad/TRAVEL_PAD_bus"},
      {nullptr, false, false, false, "Travel pad/TRAVEL_PAD_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PassportStatisticsPage* page = Page();
    Json stats = {{"most_days", "Rome"}, {"most_days_image_url", ""}};
    // For the null row the key is left out altogether, so it tries an absent type and not a null
    // one.
    if (!c.type.is_null()) stats["favorite_transport_type"] = c.type;
    page->SetData(stats);
    EXPECT_EQ(page->PlaneImage->activeSelf(), c.plane);
    EXPECT_EQ(page->BusImage->activeSelf(), c.bus);
    EXPECT_EQ(page->BoatImage->activeSelf(), c.boat);
    EXPECT_EQ(page->TravelTypeText->text, c.label);
    EXPECT_EQ(page->MostDaysName->text, "Rome");
    EXPECT_EQ(page->MostVisitsName->text, "") << "absent names stay empty";
  }
}

TEST_F(PassportStatisticsTest, TheSupportIdIsTheDigestOfTheDigestAndATapOpensTheSupportPage) {
  // The well-known SHA-1 test value for "abc", in lower-case hex.
  EXPECT_EQ(PassportSupportId::hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  auto& system = platform::SystemServicesStandIn::Current();
  // Keeps scheme and host: the inner search skips past "://", the outer one finds the next slash
  // and the path from there on is cut. Without such a slash the whole address stays.
  const std::string host = ApiUrl().substr(0, ApiUrl().find('/', ApiUrl().find("://") + 3));
  const struct {
    const char* uid;
    const char* id;
  } cases[] = {{"abc", "9ef2bdeea2b1bae79b9ddb930427d0b2c880bdac"}, {nullptr, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.uid)
      engine::PlayerPrefs::SetString("uid", c.uid);
    else
      engine::PlayerPrefs::DeleteKey("uid");
    // SupportId is optional; value_or lets the row without a uid compare with an empty text.
    EXPECT_EQ(PassportSupportId::SupportId().value_or(""), c.id);
    PassportStatisticsPage* page = Page();
    engine::GameObject* label = page->transform()->Find("LeftPage/SupportId")->gameObject();
    EXPECT_EQ(label->GetComponentInChildren<engine::TextLabel>()->text,
              std::string("Support ID: ") + c.id);
    // The tap opens the page even without an id, with an empty s parameter.
    label->SendMessage("Clicked");
    ASSERT_FALSE(system.OpenedUrls().empty());
    // The list keeps the addresses of earlier rows, so the last entry is the one this tap opened.
    EXPECT_EQ(system.OpenedUrls().back(), host + "/support?s=" + c.id + "&fbt=");
  }
}

}  // namespace
}  // namespace game
