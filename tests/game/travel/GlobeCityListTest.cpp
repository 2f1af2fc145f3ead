// The globe's city list and side controls: the order and look of its rows
// as the globe reply gives them on the loopback backend, a row's tap that
// turns the globe to its city, the slide in and out, the rotator that
// leaves a press on a row alone, the early-access button, the loading
// cover, and the buttons that change scene on their first tap only.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/CurrencyState.h"
#include "game/common/Player.h"
#include "game/events/EarlyAccessTimer.h"
#include "game/travel/GlobeBackButtonScript.h"
#include "game/travel/GlobeCityList.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeSidePanels.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/SingleAlphaScript.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;
constexpr int64_t kKyoto = 2;
constexpr int64_t kAthens = 7;

GlobeCityListCity City(int64_t id, const char* name, bool visited, int stars, bool locked) {
  GlobeCityListCity c;
  c.CityId = id;
  c.Name = name;
  c.Visited = visited;
  c.Stars = stars;
  c.Locked = locked;
  return c;
}

// His city with 2 stars first, then the visited ones by stars, the open
// ones by name, the locked one last.
TEST(GlobeCityListOrder, CurrentThenVisitedByStarsThenOpenByNameThenLocked) {
  std::vector<GlobeCityListCity> cities = {
      City(11, "Zagreb", false, 0, true),  City(12, "Oslo", false, 0, false),
      City(13, "Bern", true, 1, false),    City(kRome, "Rome", true, 2, false),
      City(14, "Athens", false, 0, false), City(15, "Lima", true, 5, false),
  };
  GlobeCityListCity::Sort(cities, kRome);
  std::vector<std::string> names;
  for (const auto& c : cities) names.push_back(c.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Rome", "Lima", "Bern", "Athens", "Oslo", "Zagreb"}));
}

// A city is locked when coming soon, or not visited and beyond his stars;
// "unlocked" is not read, and stars count only for a visited city.
TEST(GlobeCityListOrder, AnEntryIsReadWithItsLockAndStars) {
  const struct {
    const char* entry;
    int64_t playerStars;
    bool locked;
    int stars;
  } cases[] = {
      {R"({"coming_soon":1,"visited":1,"stars_required":0})", 99, true, 0},
      {R"({"stars_required":20,"unlocked":1})", 19, true, 0},
      {R"({"stars_required":20})", 20, false, 0},
      {R"({"stars_required":20,"visited":1,"star1_claimed":1,"star4_claimed":"1"})", 0, false, 2},
      {R"({"visited":0,"star1_claimed":1,"star2_claimed":1})", 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const GlobeCityListCity city =
        GlobeCityListCity::FromEntry(Json::parse(c.entry), c.playerStars);
    EXPECT_EQ(city.Locked, c.locked);
    EXPECT_EQ(city.Stars, c.stars);
  }
}

class GlobeCityListTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    EnterCity(CityArrival::FromStartScreen);
    engine::PlayerPrefs::SetInt(std::string(GlobeScript::kSeenEarlyAccessPref) + "7", 1);
    server().ClearReceived();
  }
  int64_t Account() {
    return server().Db().Query("SELECT account_id FROM devices WHERE uid = ?",
                               {std::stoll(uid_)})[0]["account_id"];
  }
  void Visit(int64_t city, int stars) {
    auto& db = server().Db();
    db.Execute(
        "INSERT OR IGNORE INTO visited_cities (account_id, city_id, visited_at) VALUES "
        "(?, ?, 0)",
        {Account(), city});
    for (int star = 1; star <= stars; ++star)
      db.Execute(
          "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, ?, ?, 1)",
          {Account(), city, "star" + std::to_string(star) + "_claimed"});
  }
  static GlobeScript* Globe() { return engine::FindObjectOfType<GlobeScript>(); }
  static GlobeCityListScript* List() { return Globe()->CityList.get(); }
  static GlobeLocationPopupScript* Panel() { return GlobeLocationPopupScript::Instance(); }
  static GlobeCityListItem* Row(size_t i) {
    return List()->Rows.at(i)->GetComponent<GlobeCityListItem>();
  }
  static GlobeCityListItem* RowOf(int64_t city) {
    for (const auto& row : List()->Rows)
      if (auto* item = row->GetComponent<GlobeCityListItem>(); item->City.CityId == city)
        return item;
    return nullptr;
  }
  // The globe opened from the city, turned to his own and at rest.
  void OpenGlobe() {
    engine::SceneManager::LoadScene(GlobeScript::kSceneName);
    ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 10));
    RunFor(3.5);
  }
  void ToggleList() {
    GameObject::Find(GlobeCityListButtonScript::kObjectName)->SendMessage("Clicked");
    RunFor(0.5);
  }
  // The pointer pressed where the orthographic camera shows `at`.
  engine::Vector3 ScreenOf(const engine::Vector3& at) {
    engine::Camera* flat = CameraHandler::Instance(Globe()->gameObject())
                               ->GetCamera(CameraHandlerCameraType::OrthographicCamera);
    return flat->WorldToScreenPoint(at);
  }

  std::string uid_;
};

// The order's whole mix on the seeded world: Rome (his, 2 stars), Lisbon (5) and
// Kyoto (1) visited; Athens, Mombasa and Washington open; New York (put
// behind 20 stars) and Reykjavik (coming soon) locked.
TEST_F(GlobeCityListTest, TheRowsFollowTheListsOrderWithTheirIconsAndStars) {
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  Visit(kRome, 2);
  Visit(kLisbon, 5);
  Visit(kKyoto, 1);
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  const struct {
    const char* name;
    const char* icon;
    int stars;
  } rows[] = {{"Rome", "CityListCurrent", 2},       {"Lisbon", "CityListCompleted", 5},
              {"Kyoto", "CityListVisited", 1},      {"Athens", "CityListNotVisited", 0},
              {"Mombasa", "CityListNotVisited", 0}, {"Washington", "CityListNotVisited", 0},
              {"New York", "CityListLocked", 0},    {"Reykjavik", "CityListLocked", 0}};
  ASSERT_EQ(List()->Rows.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    GlobeCityListItem* row = Row(i);
    EXPECT_EQ(row->Name->text, rows[i].name);
    ASSERT_TRUE(row->CityIcon->sprite);
    EXPECT_EQ(row->CityIcon->sprite->name, rows[i].icon);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(row->StarContainers[k - 1]->activeSelf(), k == rows[i].stars) << k;
      EXPECT_EQ(row->ProgressContainers[k - 1]->activeSelf(), k == rows[i].stars) << k;
    }
    EXPECT_EQ(row->Background->sprite == row->AltBackground, i % 2 == 0)
        << "even rows, the first among them, have the other background";
    EXPECT_NEAR(row->transform()->localPosition().y,
                List()->TemplatePosition.y - List()->diffY * static_cast<float>(i), 1e-4f);
  }
}

// A row turns the globe to its city, opens its panel and slides the list
// out; a row of a city without a marker does nothing.
TEST_F(GlobeCityListTest, ARowTurnsTheGlobeToItsCityAndTheListSlidesOut) {
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  GlobeCityListScript* list = List();
  const float hidden = list->transform()->localPosition().x;
  ToggleList();
  ASSERT_TRUE(list->Shown);
  EXPECT_NEAR(list->transform()->localPosition().x, hidden - list->Width, 1e-3f);
  EXPECT_GT(list->Width, 1);
  EXPECT_TRUE(list->Scroll->enabled()) << "the list scrolls while it is in";

  // A city the list has that the globe has no marker for.
  GlobeLocationScript* athens = Globe()->FindAnchor(kAthens);
  engine::Ref<GlobeLocationPinpointScript> marker = athens->Pinpoint;
  athens->Pinpoint = nullptr;
  RowOf(kAthens)->gameObject()->SendMessage("Clicked");
  RunFor(1.5);
  EXPECT_TRUE(list->Shown) << "the list stays in";
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  athens->Pinpoint = marker;

  // A real tap on Lisbon's row.
  const engine::Vector3 at = ScreenOf(RowOf(kLisbon)->transform()->position());
  world().input().PointerDown({at.x, at.y});
  Frames(2);
  world().input().PointerUp({at.x, at.y});
  ASSERT_TRUE(RunUntil([] { return Panel()->gameObject()->activeSelf(); }, 4));
  EXPECT_EQ(Panel()->Location.Id, kLisbon);
  RunFor(0.5);
  EXPECT_FALSE(list->Shown);
  EXPECT_NEAR(list->transform()->localPosition().x, hidden, 1e-3f);
  EXPECT_FALSE(list->Scroll->enabled());
}

TEST_F(GlobeCityListTest, APressOnARowDoesNotTurnTheGlobeAndASlideIgnoresTheButton) {
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  // The globe's first press counts as its double tap.
  world().input().PointerDown({20, 20});
  world().input().PointerUp({20, 20});
  RunFor(1);
  GlobeCityListScript* list = List();
  GameObject* button = GameObject::Find(GlobeCityListButtonScript::kObjectName);
  button->SendMessage("Clicked");
  Frames(3);
  button->SendMessage("Clicked");
  RunFor(0.5);
  ASSERT_TRUE(list->Shown) << "the second tap came during the slide";

  GlobeRotator* spin = nullptr;
  for (GlobeRotator* r : engine::FindObjectsOfType<GlobeRotator>())
    if (!r->RotateX) spin = r;
  ASSERT_NE(spin, nullptr);
  const engine::Quaternion before = spin->transform()->localRotation();
  // A drag from a row, up and sideways, as a scroll of the list goes.
  engine::Vector3 at = ScreenOf(Row(2)->transform()->position());
  world().input().PointerDown({at.x, at.y});
  Frames(1);
  for (int i = 0; i < 5; ++i) {
    at += engine::Vector3(-12, 30, 0);
    world().input().PointerMove({at.x, at.y});
    Frames(1);
  }
  world().input().PointerUp({at.x, at.y});
  Frames(3);
  EXPECT_LT(glm::degrees(glm::angle(glm::inverse(before) * spin->transform()->localRotation())),
            0.01f);
  EXPECT_FALSE(spin->IsRotating);
}

// The early-access button turns the globe to his pending city; the panel's
// countdown counts to the city's time; the loading cover shows and goes.
TEST_F(GlobeCityListTest, TheSideControlsDoWhatTheySay) {
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  CurrencyState::Current().pendingEarlyAccessId = kAthens;
  Globe()->EarlyAccessButton->SetActive(true);
  Globe()->EarlyAccessButton->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return Panel()->gameObject()->activeSelf(); }, 4));
  EXPECT_EQ(Panel()->Location.Id, kAthens);

  auto* early = engine::FindObjectOfType<GlobeEarlyAccessPopup>(true);
  ASSERT_NE(early, nullptr);
  early->gameObject()->SetActive(true);
  GlobeLocation athens = *Globe()->FindAnchor(kAthens)->Location;
  athens.EarlyAccessTime = world().clock().LocalUnixNow() + 2 * 3600 + 5 * 60 + 30;
  early->SetUpEarlyAccessPopup(athens);
  Frames(2);
  auto* text = early->EarlyAccessTimerObject->GetComponentInChildren<engine::TextLabel>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "2h 5m");
  auto* timer = early->EarlyAccessTimerObject->GetComponent<EarlyAccessTimer>();
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->ended);
  world().clock().Set(kNoon + 3 * 3600);
  Frames(EarlyAccessTimer::kRedrawFrames + 1);
  EXPECT_TRUE(timer->ended) << "the time has passed";
  EXPECT_EQ(text->text, "00 00 00");

  auto* cover = engine::FindObjectOfType<GlobeLoading>();
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->content->activeSelf());
  cover->ShowLoading();
  RunFor(0.3);
  EXPECT_TRUE(cover->content->activeSelf());
  EXPECT_FLOAT_EQ(cover->blackCoverAlpha->alpha, GlobeLoading::kCoverAlpha);
  EXPECT_FLOAT_EQ(cover->timeglassAlpha->alpha, 1);
  cover->HideLoading();
  Frames(2);
  // Shown again before it went: the pending switch-off is dropped.
  cover->ShowLoading();
  RunFor(0.3);
  EXPECT_TRUE(cover->content->activeSelf());
  cover->HideLoading();
  RunFor(0.3);
  EXPECT_FALSE(cover->content->activeSelf());
}

// Back and the globe button change scene on the first tap only.
TEST_F(GlobeCityListTest, TheSceneButtonsTakeTheirFirstTapOnly) {
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  std::vector<std::string> loads;
  SceneLoadingScript::Loaders& loaders = SceneLoadingScript::Handlers();
  const auto kept = loaders.load;
  loaders.load = [&loads](const std::string& scene, bool) { loads.push_back(scene); };
  GameObject* back = Globe()->BackButton.get();
  back->SendMessage("Clicked");
  back->SendMessage("Clicked");
  GameObject* other = GameObject::Create("GlobeButton");
  other->AddComponent<GlobeButtonScript>();
  other->SendMessage("Clicked");
  other->SendMessage("Clicked");
  loaders.load = kept;
  EXPECT_EQ(loads, (std::vector<std::string>{Player::Data().currentCitySceneName.value_or("?"),
                                             GlobeScript::kSceneName}));
}

}  // namespace
