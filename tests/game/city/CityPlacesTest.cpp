// The places as scene data: a place of every kind under "PinPoints", each
// with the sign's animator parameters and a collider that taps reach, the
// weather under the drag object and the night overlay waiting inactive.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PinPointTestCity.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/city/WeatherScript.h"
#include "game/common/AlphaScript.h"

using namespace game;

namespace places_test {
namespace {

// The parameter is a city id. The base class is also used directly by the unparameterised test at
// the end.
class CityPlacesTest : public CityPlacesTestBase, public ::testing::WithParamInterface<int> {};

TEST_P(CityPlacesTest, TheCityHasAPlaceOfEveryKindAndItsWeatherAndNight) {
  const int city = GetParam();
  if (city == CityScene::kRomeCityId) {
    // The start city as its scene builds it; its store comes with the
    // city data.
    GiveDevice();
    // Noon on the backend's clock, so that the city comes in by day.
    server().accounts().SetClock([] { return int64_t{1709510400 + 12 * 3600}; });
    engine::SceneManager::LoadScene(CityScene::kRomeScene);
    // The scene is not complete when it has loaded: the souvenir store and the quest character
    // arrive later. Both must be there before the places are collected, or their kinds would be
    // missing from the check below.
    ASSERT_TRUE(RunUntil(
        [] {
          PinPointManager* registry = PinPointManager::Instance();
          return registry && registry->SouvenirStorePinPoint &&
                 GameObject::Find(QuestPinpointScript::kCloneName);
        },
        30));
  } else {
    // Built directly and without the registry; the store is then placed by hand, because the check
    // of kinds below needs one here as well.
    BuildCity(city, DayTime::Day, /*registry=*/false);
    PlaceStore();
  }
  GameObject* container = GameObject::Find(CityPlaces::kContainer);
  ASSERT_NE(container, nullptr);
  std::set<int> kinds;
  std::set<std::string> names;
  // The true takes in inactive objects too, so a place that is not active yet is still checked.
  for (auto* p : container->GetComponentsInChildren<PinPointScript>(true)) {
    SCOPED_TRACE(p->gameObject()->name());
    kinds.insert(static_cast<int>(p->PinpointType));
    EXPECT_TRUE(names.insert(p->gameObject()->name()).second) << "names are unique";
    auto* animator = p->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* param :
         {PinPointScript::kHideParam, PinPointScript::kPopInParam, PinPointScript::kClickedParam,
          PinPointScript::kMouseIsDownParam, PinPointScript::kSuperHighlightTrigger})
      EXPECT_TRUE(animator->HasParameter(param)) << param;
    ASSERT_NE(p->GetComponent<engine::Collider2D>(), nullptr);
    const engine::Vector3 at = p->transform()->position();
    // A tap at the place's own position must reach its own collider. This fails both when the
    // collider does not cover that point and when another object's collider is hit instead.
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({at.x, at.y});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject(), p->gameObject()) << "another object covers the place";
    // These three kinds are the only ones allowed to have no scene; any other place without one
    // fails.
    const bool opensNothing = p->PinpointType == PinPointTypes::SOUVENIR_STORE_CLOSED ||
                              p->PinpointType == PinPointTypes::MOVIES_CLOSED ||
                              p->PinpointType == PinPointTypes::MOVIES_OPEN;
    if (!opensNothing) {
      EXPECT_FALSE(p->sceneToOpen.empty());
    }
  }
  // Counts through the enum by number, from 0 up to CITY_DIPLOMA. Kinds numbered after that one
  // are not checked, so the end of the loop has to move when such a kind is added.
  for (int kind = 0; kind <= static_cast<int>(PinPointTypes::CITY_DIPLOMA); ++kind)
    EXPECT_TRUE(kinds.count(kind)) << PinPointTypeName(static_cast<PinPointTypes>(kind));
  // The sights carry their order in ObjectExtra; exactly 1, 2 and 3 must occur, with no gap and no
  // other value.
  std::set<int64_t> sightOrders;
  for (auto* s : Places(PinPointTypes::SIGHT)) sightOrders.insert(s->ObjectExtra);
  EXPECT_EQ(sightOrders, (std::set<int64_t>{1, 2, 3}));
  EXPECT_EQ(Place(PinPointTypes::QUEST)->transform()->parent()->gameObject()->name(),
            QuestPinpointScript::kCloneName)
      << "the quest place stands under its character";

  GameObject* weather = GameObject::Find(WeatherScript::kWeatherObject);
  ASSERT_NE(weather, nullptr);
  ASSERT_NE(weather->GetComponent<WeatherScript>(), nullptr);
  EXPECT_EQ(weather->transform()->parent()->gameObject()->name(), WeatherScript::kDragObject);
  for (const char* effect :
       {WeatherScript::kCloudObject, WeatherScript::kRainObject, WeatherScript::kSnowObject})
    EXPECT_NE(weather->transform()->Find(effect), nullptr) << effect;
  WeatherScript* script = weather->GetComponent<WeatherScript>();
  // Checked with ASSERT because the next lines reach through this reference.
  ASSERT_TRUE(script->NightOverlay);
  EXPECT_NE(script->NightOverlay->GetComponent<AlphaScript>(), nullptr);
  EXPECT_FALSE(script->NightOverlay->activeSelf()) << "the night overlay waits for night";
  EXPECT_TRUE(script->SunriseObject);
  EXPECT_TRUE(script->SunsetObject);
  EXPECT_TRUE(script->SunriseSleepingParticles);
  EXPECT_TRUE(script->soundRain);
}

// Runs the test above once for each id; 6 is the start city, which the test below builds as well.
INSTANTIATE_TEST_SUITE_P(Cities, CityPlacesTest, ::testing::Values(6, 1));

TEST_F(CityPlacesTestBase, TheStartCityKeepsItsPlacesLockedUntilTheirFlags) {
  BuildCity(6);
  Settle();
  EXPECT_FALSE(Place(PinPointTypes::TRAVEL_CENTER)->IsShown());
  // Hidden but waiting: the place has been asked to appear and is held back only by its flag.
  EXPECT_TRUE(Place(PinPointTypes::TRAVEL_CENTER)->pendingShow);
  // Written while the city is already running; the place has to notice it within the next frame,
  // without a rebuild.
  engine::PlayerPrefs::SetInt("TRAVEL_CENTER_UNLOCKED", 1);
  Frames(1);
  EXPECT_TRUE(Place(PinPointTypes::TRAVEL_CENTER)->IsShown());
  // The travel centre's flag releases that place alone, so the guitar remains hidden.
  EXPECT_FALSE(Place(PinPointTypes::GUITAR)->IsShown());
}

}  // namespace
}  // namespace places_test
