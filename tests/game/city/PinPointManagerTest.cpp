// The registry of a city's places: the managers it makes, binding objects
// to places with and without showing them, lookups that find nothing, and
// the seven-step refresh by day and by night with the turn between them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "PinPointTestCity.h"
#include "engine/PlayerPrefs.h"
#include "game/activities/EncountersManager.h"
#include "game/activities/QuestManager.h"
#include "game/activities/SightsManager.h"
#include "game/city/ChestsManager.h"
#include "game/common/DateTime.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/AchievementsManager.h"
#include "game/travel/TravelTicketsManager.h"
#include "platform/CloudServicesStandIn.h"

using namespace game;
using engine::PlayerPrefs;

namespace places_test {
namespace {

// Builds small cities and checks the registry by what their places then hold: the bound id, the
// flags and whether they show. BuildCity makes the city and Settle lets the refresh run on to its
// end; the parameterised tests step through that refresh frame by frame instead. Game day,
// preferences, chest and encounter data are shared through static calls, so a test sets them
// before the step that reads them. Tables that build a city per row call RestartWorld first, so
// that no row inherits the places of the one before.
class PinPointManagerTest : public CityPlacesTestBase {
 protected:
  // Collects kinds, not places: two street questions on show give one entry, so their number is
  // checked with ShownCount. The true argument also reaches inactive objects, which leaves the
  // decision to IsShown.
  std::set<PinPointTypes> ShownTypes() const {
    std::set<PinPointTypes> out;
    for (auto* p : GameObject::Find("PinPoints")->GetComponentsInChildren<PinPointScript>(true))
      if (p->IsShown()) out.insert(p->PinpointType);
    return out;
  }
  // Adds 0 or 1 per recorded event. The record is not emptied between refreshes, so a second
  // refresh that logs again gives 2.
  size_t DiplomaEvents() const {
    size_t n = 0;
    for (auto& e : platform::CloudServicesStandIn::Current().Events())
      n += e.name == PinPointManager::kCityDiplomaDayPassedEvent;
    return n;
  }
};

TEST_F(PinPointManagerTest, InitMakesTheRegistryAndTheCitysManagers) {
  // Stored before the city is built, because the registry's object takes the uid into its name.
  PlayerPrefs::SetString("uid", "u-7");
  BuildCity(1);
  PinPointManager* registry = PinPointManager::Instance();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->gameObject()->name(), "PinPointManager (cityId: 1, uid: u-7)");
  EXPECT_EQ(registry->PinPointsTime, DayTime::Day);
  ASSERT_TRUE(registry->PinPointsContainer);
  // Hidden places must be registered too, so the expected number comes from a search that includes
  // inactive objects.
  EXPECT_EQ(registry->pinPoints.size(),
            GameObject::Find("PinPoints")->GetComponentsInChildren<PinPointScript>(true).size());
  ASSERT_NE(QuestManager::Instance(), nullptr);
  ASSERT_NE(SightsManager::Instance(), nullptr);
  ASSERT_NE(TravelTicketsManager::Instance(), nullptr);
  EXPECT_EQ(SightsManager::Instance()->transform()->parent()->gameObject()->name(), "CityHandler");
  EXPECT_TRUE(AchievementsManager::instance());
}

TEST_F(PinPointManagerTest, ACityWithoutAContainerLogsAndShowsNothing) {
  Player::Data().timeStatus = DayTime::Day;
  PinPointManager::Init(1, nullptr);
  // Ten frames are more than the six a day refresh takes, so a refresh that stumbled over the
  // missing container would show up here.
  Frames(10);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no \"PinPoints\" container"));
  EXPECT_EQ(PinPointManager::ShowPinpoint(PinPointTypes::GUITAR), nullptr);
  EXPECT_EQ(PinPointManager::GetPinpoint(PinPointTypes::GUITAR), nullptr);
}

TEST_F(PinPointManagerTest, ShowPinpointWithoutAMatchLogsAndGivesNone) {
  BuildCity(1);
  Settle();
  // The id to bind is 5 and the extra to match is 9. No sight has that extra, and the message
  // names the extra, not the id.
  EXPECT_EQ(PinPointManager::ShowPinpoint(PinPointTypes::SIGHT, 5, 9), nullptr);
  EXPECT_TRUE(
      Logged(engine::LogLevel::Error, "Could not find pinpoint of type SIGHT and extra = 9"));
  // Every held-job place is taken; one more finds no free one.
  for (int i = 0; i < CityPlaces::kQuizJobs; ++i)
    ASSERT_NE(PinPointManager::ShowPinpoint(PinPointTypes::JOB_QUIZ, 100 + i), nullptr);
  // No extra is passed here, which the message reports as -1.
  EXPECT_EQ(PinPointManager::ShowPinpoint(PinPointTypes::JOB_QUIZ, 200), nullptr);
  EXPECT_TRUE(
      Logged(engine::LogLevel::Error, "Could not find pinpoint of type JOB_QUIZ and extra = -1"));
}

// A street question shown by day carries the chest key only while a chest
// is open, keys are missing, no encounter waits and the roll comes in
// under the chest's chance.
TEST_F(PinPointManagerTest, TheStreetQuestionsChestKeyFollowsTheChest) {
  // In the first row every condition holds: no wait, 1 of 3 keys, chance 100 and no encounter.
  // Each later row changes one of them, so a failure points at that condition. The chances 100 and
  // 0 take the luck out of the roll.
  const struct {
    const char* name;
    int startsIn, keys, goal, chance;
    bool encounter, key;
  } cases[] = {
      {"open chest, keys missing, sure chance", 0, 1, 3, 100, false, true},
      {"no chance", 0, 1, 3, 0, false, false},
      {"keys complete", 0, 3, 3, 100, false, false},
      {"chest not open yet", 600, 1, 3, 100, false, false},
      {"an encounter waits", 0, 1, 3, 100, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    Player::Data().timeStatus = DayTime::Day;
    BuildCity(1);
    Settle();
    // The chest data must be in place before the question goes up, because the key is decided
    // while the question is being shown and is checked without a frame in between.
    ChestsManager::Init();
    ChestsManager::ParseResults(true, Json{{"current_keys", c.keys},
                                           {"keys", c.goal},
                                           {"single_question_chance", c.chance},
                                           {"next_start_seconds", c.startsIn}});
    if (c.encounter) EncountersManager::NextEncounter() = Encounter{1};
    PinPointScript* q = PinPointManager::ShowPinpoint(PinPointTypes::SINGLEQUESTION, 1);
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->KeyObject);
    EXPECT_EQ(q->KeyObject->activeSelf(), c.key);
    // Clears the waiting encounter so that the next row starts without one.
    EncountersManager::NextEncounter().reset();
  }
}

// A city with a souvenir store gets the store's places where its data
// puts them, once; a city without gets none.
TEST_F(PinPointManagerTest, TheSouvenirStoreStandsWhereTheCityDataPutsIt) {
  for (const bool store : {true, false}) {
    SCOPED_TRACE(store);
    RestartWorld();
    BuildCity(1, DayTime::Night, /*registry=*/true, store);
    Settle();
    // The first refresh has already placed the store. This second one would add it again if the
    // registry did not remember it, and the counts below must stay at one for each door.
    PinPointManager::RefreshPinpoints();
    Settle();
    PinPointManager* registry = PinPointManager::Instance();
    EXPECT_EQ(static_cast<bool>(registry->SouvenirStorePinPoint), store);
    EXPECT_EQ(Places(PinPointTypes::SOUVENIR_STORE_CLOSED).size(), store ? 1u : 0u);
    EXPECT_EQ(Places(PinPointTypes::SOUVENIR_STORE_OPEN).size(), store ? 1u : 0u);
    // Without a store the pointer is empty, so there is no transform to check.
    if (!store) continue;
    engine::Transform* t = registry->SouvenirStorePinPoint->transform();
    EXPECT_EQ(t->parent(), registry->PinPointsContainer->transform());
    EXPECT_FLOAT_EQ(t->localPosition().x, kStoreX);
    EXPECT_FLOAT_EQ(t->localPosition().y, kStoreY);
    // Known to the registry: by night it shows one of its two doors.
    EXPECT_TRUE(ShownTypes().count(PinPointTypes::SOUVENIR_STORE_CLOSED) ||
                ShownTypes().count(PinPointTypes::SOUVENIR_STORE_OPEN));
  }
}

// A key shown stays only while the chest still asks for keys and nothing
// more pressing waits.
TEST_F(PinPointManagerTest, AShownChestKeyGoesWhenSomethingMorePressingComes) {
  // Each change breaks one condition for keeping the key. The first raises the keys from 1 to the
  // goal of 3; the other two leave the chest as it is and put something else in front of it.
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"the last key came", [] { ChestsManager::CurrentKeys() = ChestsManager::GoalKeys(); }},
      {"an encounter waits", [] { EncountersManager::NextEncounter() = Encounter{1}; }},
      {"a new early-access city waits unseen",
       [] {
         CurrencyManager::Data().pendingEarlyAccessId = 9;
         CurrencyManager::Data().pendingEarlyAccessEnds = DateTime::Now().AddDays(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    BuildCity(1, DayTime::Day);
    Settle();
    ChestsManager::Init();
    ChestsManager::ParseResults(true, Json{{"current_keys", 1},
                                           {"keys", 3},
                                           {"single_question_chance", 100},
                                           {"next_start_seconds", 0}});
    PinPointScript* q = PinPointManager::ShowPinpoint(PinPointTypes::SINGLEQUESTION, 1);
    ASSERT_NE(q, nullptr);
    Frames(2);
    ASSERT_TRUE(q->KeyObject->activeSelf());
    // The change touches nothing but data, and no call tells the place about it. The key has to go
    // because the place checks again in its own frame, one frame later.
    c.change();
    Frames(1);
    EXPECT_FALSE(q->KeyObject->activeSelf());
    EncountersManager::NextEncounter().reset();
  }
}

TEST_F(PinPointManagerTest, BindingWithoutShowingChangesNoSign) {
  BuildCity(1);
  Settle();
  // The final false binds the object without showing it: id and extra are set while the hide flag
  // stays up.
  PinPointScript* sight = PinPointManager::ShowPinpoint(PinPointTypes::SIGHT, 31, 2, false);
  ASSERT_NE(sight, nullptr);
  EXPECT_EQ(sight->ObjectExtra, 2);
  EXPECT_EQ(sight->ObjectId, 31);
  EXPECT_FALSE(sight->IsShown());
  EXPECT_TRUE(sight->HideFlag());
  // The lookup goes by the extra, here the order number 2, and not by the bound id 31.
  EXPECT_EQ(PinPointManager::GetPinpointOrder(PinPointTypes::SIGHT, 2), sight);
}

struct PhaseCase {
  DayTime time;
  PinPointTypes type;
  bool nightPlace;
  bool shown;
};

// A place asked for in the wrong phase is bound but not shown.
TEST_F(PinPointManagerTest, APlaceShowsOnlyInItsOwnPhase) {
  // A day place shows by day, a night place by night, and NONE counts as neither, so both kinds
  // stay hidden in it.
  const PhaseCase cases[] = {
      {DayTime::Day, PinPointTypes::JOB_GAME, false, true},
      {DayTime::Night, PinPointTypes::JOB_GAME, false, false},
      {DayTime::NONE, PinPointTypes::JOB_GAME, false, false},
      {DayTime::Night, PinPointTypes::SINGLEQUESTION, false, false},
      {DayTime::Day, PinPointTypes::HOTEL, true, false},
      {DayTime::Night, PinPointTypes::HOTEL, true, true},
      {DayTime::NONE, PinPointTypes::HOTEL, true, false},
  };
  BuildCity(1, DayTime::Day, /*registry=*/true);
  Settle();
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(PinPointTypeName(c.type) + " in phase " +
                 std::to_string(static_cast<int>(c.time)));
    // Frees and hides the places of this kind, so that one is available to bind and a place left
    // showing by an earlier row cannot pass for this one.
    for (auto* p : Places(c.type)) p->Hide(false);
    // The registry is not told of the change, so the outcome depends on ShowPinpoint reading the
    // player's phase at the moment of the call.
    Player::Data().timeStatus = c.time;
    PinPointScript* p = PinPointManager::ShowPinpoint(c.type, 77);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nightObject, c.nightPlace);
    EXPECT_EQ(p->ObjectId, 77);
    EXPECT_EQ(p->IsShown(), c.shown);
  }
}

// The street questions have a count of their own because the set of kinds cannot tell one from
// two. By day the flag 0 gives one question and the flag 1 gives two.
struct RefreshCase {
  DayTime time;
  int answered;  // "ANSWERED_SINGLE_QUESTION"
  std::set<PinPointTypes> shown;
  int streetQuestions;
  int frames;  // frames until the refresh has ended
};

class PinPointRefreshTest : public PinPointManagerTest,
                            public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(PinPointRefreshTest, TheRefreshShowsThePlacesOfThePhaseOneStepAFrame) {
  const RefreshCase c = GetParam();
  // Day 4 is late enough for the closed store's sign, which needs day 3, and too early for the
  // diploma, which needs day 30.
  CurrencyManager::SetTrekvaleDay(4);
  PlayerPrefs::SetInt("ANSWERED_SINGLE_QUESTION", c.answered);
  BuildCity(1, c.time);
  PinPointManager* registry = PinPointManager::Instance();
  // Puts the registry back to no phase, so that finding Day or Night in it afterwards shows that
  // the refresh wrote it.
  registry->PinPointsTime = DayTime::NONE;
  Frames(1);
  int steps = registry->refreshStepsRun;
  EXPECT_EQ(steps, 1) << "the first step runs in the registry's first frame";
  // With 6 frames, the frame above made step 1 and this loop runs for f = 1 to 5, ending at step
  // 6.
  for (int f = 1; f < c.frames; ++f) {
    Frames(1);
    EXPECT_EQ(registry->refreshStepsRun, ++steps) << "one step a frame";
  }
  // Three idle frames would let a refresh that starts over, or has a step left, push the count
  // past the expected number.
  Frames(3);
  EXPECT_EQ(registry->refreshStepsRun, c.frames) << "the refresh has ended";
  EXPECT_EQ(registry->PinPointsTime, c.time);
  EXPECT_EQ(ShownTypes(), c.shown);
  EXPECT_EQ(ShownCount(PinPointTypes::SINGLEQUESTION), c.streetQuestions);
  // The NONE row expects 1 as well, because whatever is not Day goes through the night branch.
  EXPECT_EQ(PlayerPrefs::GetInt("SOUVENIR_STORE_CLOSED_UNLOCKED", 0),
            c.time == DayTime::Day ? 0 : 1)
      << "from game day 3 every night refresh opens the closed store's sign";
}

using T = PinPointTypes;
INSTANTIATE_TEST_SUITE_P(
    Phases, PinPointRefreshTest,
    ::testing::Values(RefreshCase{DayTime::Day,
                                  0,
                                  {T::NEWSPAPER, T::TOURIST_CENTER, T::TRAVEL_CENTER, T::GUITAR,
                                   T::SINGLEQUESTION},
                                  1,
                                  6},
                      RefreshCase{DayTime::Day,
                                  1,
                                  {T::NEWSPAPER, T::TOURIST_CENTER, T::TRAVEL_CENTER, T::GUITAR,
                                   T::SINGLEQUESTION},
                                  2,
                                  6},
                      RefreshCase{DayTime::Night,
                                  0,
                                  {T::NEWSPAPER, T::SLEEP_ON_STREET, T::HOTEL,
                                   T::SOUVENIR_STORE_CLOSED, T::MOVIES_CLOSED},
                                  0,
                                  4},
                      // Neither day nor night yet: the night branch, but nothing shows.
                      RefreshCase{DayTime::NONE, 0, {T::NEWSPAPER}, 0, 4}));

TEST_F(PinPointManagerTest, TheDayRefreshShowsTheQuestSightsAndTheDiplomaFromItsDay) {
  // Day 30 is the first with a diploma; a test further down checks that day 29 neither shows nor
  // logs it.
  CurrencyManager::SetTrekvaleDay(30);
  PlayerPrefs::SetString("uid", "u");
  BuildCity(1);
  // Quest and sights are handed over before Settle, so that the refresh finds them when it reaches
  // their steps.
  QuestManager::Instance()->RenderQuest(
      Json{{"code", 0},
           {"data", {{"id", 8}, {"position_x", "0"}, {"position_y", "0"}, {"position_z", "0"}}}});
  // The completed flag comes both as the text "1" and as the number 0, and the last entry has no
  // id. Sight 1 is done, sight 2 is the first one not done and so open, and sight 3 stays locked
  // behind it.
  SightsManager::Instance()->RenderSights(Json::array(
      {Json{{"id", 11}, {"completed", "1"}, {"order_number", 1}},
       Json{{"id", 12}, {"completed", 0}, {"order_number", 2}},
       Json{{"id", 13}, {"completed", 0}, {"order_number", 3}}, Json{{"order_number", 3}}}));
  Settle();
  std::set<PinPointTypes> shown = ShownTypes();
  EXPECT_TRUE(shown.count(T::CITY_DIPLOMA));
  EXPECT_TRUE(shown.count(T::QUEST));
  EXPECT_EQ(DiplomaEvents(), 1u);
  EXPECT_TRUE(PinPointManager::GetPinpointOrder(T::SIGHT, 1)->IsShown());
  EXPECT_TRUE(PinPointManager::GetPinpointOrder(T::SIGHT, 2)->IsShown());
  EXPECT_FALSE(PinPointManager::GetPinpointOrder(T::SIGHT, 3)->IsShown()) << "a locked sight";
  EXPECT_EQ(PinPointManager::GetPinpointOrder(T::SIGHT, 2)->ObjectId, 12);
  EXPECT_TRUE(PinPointManager::GetPinpointOrder(T::SIGHT, 2)->AttentionAnimation)
      << "an open sight wears the camera flash";
  EXPECT_FALSE(PinPointManager::GetPinpointOrder(T::SIGHT, 3)->AttentionAnimation);

  // Without the diploma setting the day is only logged.
  SetRemote("city_diploma_available", "0");
  Place(T::CITY_DIPLOMA)->Hide(false);
  // The diploma was hidden by hand just above, so it could come back only through this refresh.
  // The refresh still logs the day, which takes the events from 1 to 2.
  PinPointManager::RefreshPinpoints();
  Settle();
  EXPECT_FALSE(Place(T::CITY_DIPLOMA)->IsShown());
  EXPECT_EQ(DiplomaEvents(), 2u);
}

TEST_F(PinPointManagerTest, BeforeTheDiplomaDayNothingIsLogged) {
  // One day short of the diploma, the last day on which nothing may be logged.
  CurrencyManager::SetTrekvaleDay(29);
  BuildCity(1);
  Settle();
  EXPECT_FALSE(Place(T::CITY_DIPLOMA)->IsShown());
  EXPECT_EQ(DiplomaEvents(), 0u);
}

TEST_F(PinPointManagerTest, TheTurnToNightFoldsEveryPlaceAndFreesTheStreetQuestions) {
  BuildCity(1);
  Settle();
  ASSERT_NE(PinPointManager::ShowPinpoint(T::JOB_QUIZ, 900), nullptr);
  ASSERT_EQ(ShownCount(T::SINGLEQUESTION), 1);
  Player::Data().timeStatus = DayTime::Night;
  PinPointManager::TimeChanged(DayTime::Night);
  // Checked without running a frame: freeing the questions, folding the places and starting the
  // hotel's particles happen inside TimeChanged. The hotel itself shows only after the refresh
  // that follows.
  for (auto* p : Places(T::SINGLEQUESTION)) EXPECT_EQ(p->ObjectId, 0);
  for (auto* p : Places(T::JOB_QUIZ)) EXPECT_TRUE(p->PopInFlag());
  PinPointScript* hotel = Place(T::HOTEL);
  ASSERT_TRUE(hotel->SleepingParticleSystem);
  EXPECT_TRUE(hotel->SleepingParticleSystem->activeSelf());
  Settle();
  EXPECT_EQ(PinPointManager::Instance()->PinPointsTime, DayTime::Night);
  EXPECT_TRUE(hotel->IsShown());
  EXPECT_FALSE(Place(T::GUITAR)->IsShown());
  bool jobBound = false;
  // The job may sit at any quiz place after the turn, so the loop asks whether one of them still
  // holds id 900.
  for (auto* p : Places(T::JOB_QUIZ)) jobBound |= p->ObjectId == 900;
  EXPECT_TRUE(jobBound) << "a held job stays bound through the night";

  Player::Data().timeStatus = DayTime::Day;
  PinPointManager::TimeChanged(DayTime::Day);
  EXPECT_FALSE(hotel->SleepingParticleSystem->activeSelf());
  Settle();
  EXPECT_FALSE(hotel->IsShown());
  EXPECT_TRUE(Place(T::GUITAR)->IsShown());
  EXPECT_EQ(PinPointManager::Instance()->PinPointsTime, DayTime::Day);
}

TEST_F(PinPointManagerTest, EveryPlacementShufflesWhichFreePlaceIsTaken) {
  BuildCity(1);
  Settle();
  std::set<PinPointScript*> taken;
  // Hiding for good frees the place again, so each round has the same places to choose from. A
  // choice in fixed order would leave a single entry in the set; the 20 rounds must reach each
  // game place at least once.
  for (int i = 0; i < 20; ++i) {
    PinPointScript* p = PinPointManager::ShowPinpoint(T::JOB_GAME, 5);
    ASSERT_NE(p, nullptr);
    taken.insert(p);
    p->Hide(false);
  }
  EXPECT_EQ(taken.size(), static_cast<size_t>(CityPlaces::kGameJobs));
}

}  // namespace
}  // namespace places_test
