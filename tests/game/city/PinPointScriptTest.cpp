// One place of the city: the onboarding lock and a show that waits for it,
// hiding and the object it frees, the click pause, and where each click
// goes with the bundle keys its screen reads.
#include <gtest/gtest.h>

#include <string>

#include "PinPointTestCity.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/activities/EncountersManager.h"
#include "game/activities/SightsManager.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/city/SightSeeingAnimations.h"
#include "game/city/SightSeeingPinPoint.h"
#include "game/city/SouvenirStorePinpoint.h"
#include "game/common/DateTime.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::PlayerPrefs;

namespace places_test {
namespace {

// Works on single places: when they show, which object they keep when hidden, and what a tap on
// them opens. TapPlace makes the tap, Opened tells what was opened, and BundleValue reads what the
// click left for the screen. Tests of locks and hiding build the city without the registry, so
// that no refresh shows or hides places in between, while the tap tests build it whole and let it
// settle first. A popup still open is closed before the next tap, and a place that was clicked
// takes no other until its pause is over.
class PinPointScriptTest : public CityPlacesTestBase {};

// Cities 6 and 34 obey the flag, while city 1 ignores it and shows the place even with a stored 0.
struct LockCase {
  int64_t city;
  int flag;  // -1: no flag stored
  bool shown;
};

class PinPointLockTest : public CityPlacesTestBase,
                         public ::testing::WithParamInterface<LockCase> {};

TEST_P(PinPointLockTest, OnlyTheOnboardingCitiesReadTheKindsFlag) {
  const LockCase c = GetParam();
  // A negative value stores nothing, which is a case of its own: in an onboarding city a missing
  // flag locks the place just as 0 does.
  if (c.flag >= 0) PlayerPrefs::SetInt("NEWSPAPER_UNLOCKED", c.flag);
  BuildCity(c.city, DayTime::Day, /*registry=*/false);
  // The one place the scene shows from the start.
  PinPointScript* newspaper = Place(PinPointTypes::NEWSPAPER);
  ASSERT_NE(newspaper, nullptr);
  EXPECT_EQ(newspaper->IsTypeUnlocked(), c.shown);
  EXPECT_EQ(newspaper->HideFlag(), !c.shown) << "a locked kind starts hidden";

  // A show that meets the lock is not lost. It is kept in pendingShow, so that field is expected
  // to be the exact opposite of being shown.
  newspaper->Show();
  Frames(1);
  EXPECT_EQ(newspaper->IsShown(), c.shown);
  EXPECT_EQ(newspaper->pendingShow, !c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cities, PinPointLockTest,
                         ::testing::Values(LockCase{6, -1, false}, LockCase{6, 0, false},
                                           LockCase{6, 1, true}, LockCase{34, -1, false},
                                           LockCase{34, 1, true}, LockCase{1, -1, true},
                                           LockCase{1, 0, true}));

TEST_F(PinPointScriptTest, APendingShowComesInTheFirstFrameAfterTheFlag) {
  BuildCity(6, DayTime::Day, /*registry=*/false);
  PinPointScript* newspaper = Place(PinPointTypes::NEWSPAPER);
  newspaper->Show();
  // Several frames pass to prove that the wish is kept while the flag is missing and is not
  // dropped after the first look.
  Frames(3);
  EXPECT_FALSE(newspaper->IsShown());
  EXPECT_TRUE(newspaper->pendingShow);

  // Show is not called again. The place looks at the flag in its own frame and carries out the
  // pending show, which also clears both hiding flags.
  PlayerPrefs::SetInt("NEWSPAPER_UNLOCKED", 1);
  Frames(1);
  EXPECT_FALSE(newspaper->pendingShow);
  EXPECT_FALSE(newspaper->HideFlag());
  EXPECT_FALSE(newspaper->PopInFlag());
  EXPECT_TRUE(newspaper->IsShown());
}

TEST_F(PinPointScriptTest, ALockedSightDoesNotShow) {
  BuildCity(1, DayTime::Day, /*registry=*/false);
  PinPointScript* sight = Place(PinPointTypes::SIGHT);
  // Starts from a hidden place, so a Show that overlooked the status would be seen.
  sight->Hide(false);
  // The status sits in a component of its own on the same object. Show reads it during the call,
  // so no frame is run between setting it and checking.
  auto* state = sight->gameObject()->AddComponent<SightSeeingPinPoint>();
  state->Status = SightPinPointStatus::Locked;
  sight->Show();
  EXPECT_FALSE(sight->IsShown());
  state->Status = SightPinPointStatus::Unlocked;
  sight->Show();
  EXPECT_TRUE(sight->IsShown());
}

struct HideCase {
  PinPointTypes type;
  bool temporary;
  bool keepsObject;
};

TEST_F(PinPointScriptTest, HidingFreesTheObjectButASightsAndTemporarilyAJobs) {
  // Together the rows give the rule: a sight keeps its object either way, a street question loses
  // it either way, and a job keeps it only while hidden temporarily.
  const HideCase cases[] = {
      {PinPointTypes::SIGHT, false, true},          {PinPointTypes::SIGHT, true, true},
      {PinPointTypes::SINGLEQUESTION, true, false}, {PinPointTypes::SINGLEQUESTION, false, false},
      {PinPointTypes::JOB_QUIZ, true, true},        {PinPointTypes::JOB_QUIZ, false, false},
  };
  BuildCity(1, DayTime::Day, /*registry=*/false);
  for (const HideCase& c : cases) {
    PinPointScript* p = Place(c.type);
    p->Show();
    // Bound after Show, so that 42 is certain to be the id in place when the hiding starts.
    p->ObjectId = 42;
    p->Hide(c.temporary);
    EXPECT_EQ(p->ObjectId, c.keepsObject ? 42 : 0)
        << PinPointTypeName(c.type) << " temporary " << c.temporary;
    EXPECT_TRUE(p->HideFlag());
    EXPECT_TRUE(p->PopInFlag());
    EXPECT_FALSE(p->IsShown());
  }
}

TEST_F(PinPointScriptTest, ASouvenirStoreIsADayPlaceUnderTimeBasedEnergy) {
  // The setting comes before the build, because a place learns whether it belongs to the night
  // when it is made.
  SetRemote("time_based_energy", "1");
  BuildCity(1, DayTime::Day, /*registry=*/false);
  // There is no registry here to put the store up, so the test places it itself.
  PlaceStore();
  EXPECT_FALSE(Place(PinPointTypes::SOUVENIR_STORE_OPEN)->nightObject);
  EXPECT_FALSE(Place(PinPointTypes::SOUVENIR_STORE_CLOSED)->nightObject);
  // The hotel stays a night place, which shows that the setting moves the store and not the whole
  // night.
  EXPECT_TRUE(Place(PinPointTypes::HOTEL)->nightObject);
}

TEST_F(PinPointScriptTest, TappingTwiceWithinThePauseClicksOnce) {
  BuildCity(1);
  Settle();
  PinPointScript* travel = Place(PinPointTypes::TRAVEL_CENTER);
  ASSERT_TRUE(travel->IsShown());
  // Taken before the tap, so the time measured from here is never shorter than the pause has
  // really run.
  const double clickedAt = engine::Time::time();
  // Opened tells only whether something was opened; this counts how often, which a repeated click
  // needs.
  auto clicks = [&] {
    return std::count(opened_->begin(), opened_->end(), std::string(kFromTemplate) + "TravelPad");
  };
  ASSERT_TRUE(TapPlace(travel));
  EXPECT_EQ(clicks(), 1);
  EXPECT_FALSE(travel->mayClick);

  // The popup goes, the place is still paused.
  ASSERT_TRUE(ClosePopups(travel));
  // Guards the test itself: if closing the popup used up more than 0.7 s of the 0.8 s pause, the
  // next tap might fall outside it and the check would mean nothing.
  ASSERT_LT(engine::Time::time() - clickedAt, PinPointScript::kClickPauseSeconds - 0.1);
  ASSERT_TRUE(TapPlace(travel));
  EXPECT_EQ(clicks(), 1) << "a second tap within 0.8 s clicked again";

  RunFor(0.4);
  EXPECT_TRUE(travel->mayClick);
  ASSERT_TRUE(TapPlace(travel));
  EXPECT_EQ(clicks(), 2);
}

TEST_F(PinPointScriptTest, AReleaseOffThePlaceOrAPressElsewhereDoesNotClick) {
  BuildCity(1);
  Settle();
  PinPointScript* travel = Place(PinPointTypes::TRAVEL_CENTER);
  engine::Camera* cam = engine::Camera::main();
  const engine::Vector3 on = cam->WorldToScreenPoint(travel->transform()->position());
  // A world point far from the place, turned into screen coordinates because the pointer works in
  // those.
  const engine::Vector3 off = cam->WorldToScreenPoint({40, 40, 0});

  world().input().PointerDown({on.x, on.y});
  Frames(1);
  // MouseDown is shared by the places as a whole, while thisMouseDown belongs to one place. Both
  // must be cleared by a release elsewhere, or a later release could count as a click.
  EXPECT_TRUE(PinPointScript::MouseDown());
  world().input().PointerUp({off.x, off.y});
  Frames(3);
  EXPECT_FALSE(PinPointScript::MouseDown());
  EXPECT_FALSE(travel->thisMouseDown);

  world().input().PointerDown({off.x, off.y});
  Frames(1);
  world().input().PointerUp({on.x, on.y});
  Frames(3);
  // One check covers both halves, the release off the place and the press elsewhere, since Opened
  // looks back over what was opened so far.
  EXPECT_FALSE(Opened(std::string(kFromTemplate) + "TravelPad"));
}

// The key is null where the click passes no id on. The first word of opens tells whether the popup
// comes from a scene or from a template.
struct ClickCase {
  PinPointTypes type;
  int64_t objectId;
  const char* key;  // the bundle key the click puts, or none
  const char* opens;
};

// Day places, each bound to an object, tapped one after another.
TEST_F(PinPointScriptTest, EachClickPutsItsKeysAndOpensItsScreen) {
  const ClickCase cases[] = {
      {PinPointTypes::JOB_QUIZ, 501, PinPointScript::kSelectUserJobIdKey, "scene PreJobPopup"},
      {PinPointTypes::JOB_GAME, 502, PinPointScript::kSelectUserJobIdKey, "scene PreJobPopup"},
      {PinPointTypes::QUEST, 77, PinPointScript::kQuestPopupIdKey, "template QuestPopup"},
      {PinPointTypes::SIGHT, 12, PinPointScript::kSouvenirIdKey, "scene SouvenirPopup"},
      {PinPointTypes::GUITAR, 0, nullptr, "template GuitarPopup"},
      {PinPointTypes::CITY_DIPLOMA, 0, nullptr, "template CityDiplomaPopup"},
      {PinPointTypes::NEWSPAPER, 0, nullptr, "scene NewspaperPopup"},
      {PinPointTypes::TRAVEL_CENTER, 0, nullptr, "template TravelPad"},
  };
  BuildCity(1);
  Settle();
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(PinPointTypeName(c.type));
    PinPointScript* p = Place(c.type);
    ASSERT_TRUE(ClosePopups(p));
    // Both job rows use this key, so it is cleared to make sure that the value read below was put
    // by this row's click.
    ParameterPassing::ClearParameter(PinPointScript::kSelectUserJobIdKey);
    // A sight leads to the souvenir popup when it is completed, so the status is set by hand
    // before the tap.
    if (c.type == PinPointTypes::SIGHT) {
      p->gameObject()->AddComponent<SightSeeingPinPoint>()->Status = SightPinPointStatus::Completed;
    }
    p->ObjectId = c.objectId;
    p->Show();
    ASSERT_TRUE(TapPlace(p));
    ASSERT_TRUE(RunUntil([&] { return Opened(c.opens); }, 2)) << c.opens;
    if (c.key) {
      // Ids travel as text: the job 501 arrives as "501".
      EXPECT_EQ(BundleValue(c.key), std::to_string(c.objectId));
    }
  }
  // The sight's click also hands over its status, outside the bundle, and the later rows have not
  // changed it.
  EXPECT_EQ(SightPopupState::SouvenirStatus(), SightPinPointStatus::Completed);
}

TEST_F(PinPointScriptTest, AJobPlaceOpenedByTheJobsManagerPutsItsJobFirst) {
  BuildCity(1);
  Settle();
  PinPointScript* job = Place(PinPointTypes::JOB_QUIZ);
  job->ObjectId = 9001;
  // Called directly, without a tap, so this path has to put the job's id before it opens the
  // screen.
  job->OpenJobPinpoint();
  EXPECT_EQ(BundleValue(PinPointScript::kSelectUserJobIdKey), "9001");
  EXPECT_TRUE(RunUntil([&] { return Opened("scene PreJobPopup"); }, 2));
}

TEST_F(PinPointScriptTest, TheCinemaWithoutAFilmShowsAOneButtonTextPopup) {
  BuildCity(1, DayTime::Night);
  Settle();
  PinPointScript* cinema = Place(PinPointTypes::MOVIES_CLOSED);
  ASSERT_TRUE(cinema->IsShown());
  ASSERT_TRUE(TapPlace(cinema));
  EXPECT_EQ(TextPopupScript::Title(),
            TrekvaleManager::GetTranslatedTerm("Movies/MOVIES_CLOSED_TITLE"));
  EXPECT_EQ(TextPopupScript::YesText(),
            TrekvaleManager::GetTranslatedTerm("Common texts/COMMON_OK"));
  // A missing second text is what gives the popup a single button.
  EXPECT_FALSE(TextPopupScript::NoText().has_value());
}

TEST_F(PinPointScriptTest, TheShutSouvenirStoreSaysItOpensAfterTheFirstTrip) {
  BuildCity(1, DayTime::Night);
  Settle();
  PinPointScript* shut = Place(PinPointTypes::SOUVENIR_STORE_CLOSED);
  ASSERT_TRUE(shut->IsShown());
  ASSERT_TRUE(TapPlace(shut));
  EXPECT_EQ(TextPopupScript::Title(),
            TrekvaleManager::GetTranslatedTerm(SouvenirStorePinpoint::kTitleTerm));
  EXPECT_EQ(TextPopupScript::Text(),
            TrekvaleManager::GetTranslatedTerm(SouvenirStorePinpoint::kAfterTravelTerm));
}

TEST_F(PinPointScriptTest, AClickOnAPlaceWhosePopupIsMissingLeavesTheCityRunning) {
  BuildCity(1, DayTime::Night);
  Settle();
  // Removed after the city is built, so the place stands normally and only the opening at the
  // click fails.
  engine::Resources::Unregister("Popups/HotelPopup");
  PinPointScript* hotel = Place(PinPointTypes::HOTEL);
  ASSERT_TRUE(hotel->IsShown());
  ASSERT_TRUE(TapPlace(hotel));
  RunFor(1);
  EXPECT_FALSE(Opened("template HotelPopup"));
  EXPECT_NE(PinPointManager::Instance(), nullptr);
  // The second that has passed is longer than the 0.8 s pause, so the place must take clicks again
  // although its popup never came.
  EXPECT_TRUE(hotel->mayClick);

  // A growing popup from a scene nobody registered.
  PinPointScript* newspaper = Place(PinPointTypes::NEWSPAPER);
  // Points the place at an unknown scene, which takes the other way of opening a popup through the
  // same kind of failure.
  newspaper->sceneToOpen = "NoSuchPopupScene";
  ASSERT_TRUE(ClosePopups(newspaper));
  ASSERT_TRUE(TapPlace(newspaper));
  RunFor(1);
  EXPECT_TRUE(newspaper->mayClick);
  EXPECT_TRUE(newspaper->IsShown());
}

TEST_F(PinPointScriptTest, AStreetQuestionPutsItsKeysAndOpensTheQuestion) {
  // Day 1 makes the click ask for help, which is checked below.
  CurrencyManager::SetTrekvaleDay(1);
  BuildCity(1);
  Settle();
  // Takes the last street question on show; it stays null if there is none, and the assertion
  // stops the test before the tap.
  PinPointScript* q = nullptr;
  for (auto* p : Places(PinPointTypes::SINGLEQUESTION))
    if (p->IsShown()) q = p;
  ASSERT_NE(q, nullptr);
  ASSERT_TRUE(TapPlace(q));
  EXPECT_TRUE(RunUntil([&] { return Opened("template CanvasPopups/SingleQuestion"); }, 2));

  EXPECT_EQ(BundleValue(PinPointScript::kSingleQuestionKey), "1");
  EXPECT_EQ(BundleValue(PinPointScript::kCityIdKey), "1");
  EXPECT_EQ(BundleValue(PinPointScript::kKeyQuestionKey), "0");
  EXPECT_EQ(BundleValue(PinPointScript::kHelpKey), "1") << "help on game day 1";
  // The question is spent by the tap: hidden, unbound with id 0 and not clickable, so the same
  // place cannot ask it twice.
  EXPECT_FALSE(q->IsShown());
  EXPECT_EQ(q->ObjectId, 0);
  EXPECT_FALSE(q->mayClick);
}

// A new early-access city waiting unseen is announced in place of the
// question, once; the next tap opens the question.
TEST_F(PinPointScriptTest, AStreetQuestionAnnouncesANewEarlyAccessCityFirst) {
  // Set before the city is built, with an end one day ahead so that the offer is still running
  // when the tap comes.
  CurrencyManager::Data().pendingEarlyAccessId = 7;
  CurrencyManager::Data().pendingEarlyAccessEnds = DateTime::Now().AddDays(1);
  BuildCity(1);
  Settle();
  auto shownQuestion = [this] {
    for (auto* p : Places(PinPointTypes::SINGLEQUESTION))
      if (p->IsShown()) return p;
    // The cast gives both returns the same type. A bare nullptr would have a type of its own, and
    // the lambda's return type could not be deduced.
    return static_cast<PinPointScript*>(nullptr);
  };
  PinPointScript* q = shownQuestion();
  ASSERT_NE(q, nullptr);
  ASSERT_TRUE(TapPlace(q));
  EXPECT_TRUE(
      RunUntil([&] { return Opened(std::string(kFromScene) + EarlyAccessPopup::kPopupName); }, 2));
  EXPECT_FALSE(Opened("template CanvasPopups/SingleQuestion"));
  EXPECT_EQ(BundleValue(EarlyAccessPopup::kLocationParameter), "7");
  // The city's id is appended to the prefix and stored as seen, which is why the next tap goes on
  // to the question.
  EXPECT_EQ(PlayerPrefs::GetInt(std::string(EarlyAccessPopup::kSeenPrefPrefix) + "7", 0), 1);
  RunFor(0.5);  // a popup just opened does not close yet
  if (PopupsManager* popups = PopupsManager::Existing()) popups->CloseAllPopups();
  RunFor(1);
  // Looked up again, because the question on show need not be at the place tapped before.
  PinPointScript* next = shownQuestion();
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(TapPlace(next));
  EXPECT_TRUE(RunUntil([&] { return Opened("template CanvasPopups/SingleQuestion"); }, 2));
}

TEST_F(PinPointScriptTest, AStreetQuestionWithTooLittleEnergyOpensTheEnergyPopup) {
  SetRemote("time_based_energy", "1");
  // With time-based energy on, 9 is too little for a question. Both settings are in place before
  // the city is built.
  SetEnergy(9);
  BuildCity(1);
  Settle();
  PinPointScript* q = nullptr;
  for (auto* p : Places(PinPointTypes::SINGLEQUESTION))
    if (p->IsShown()) q = p;
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(BuyEnergyPopup::AUTO());
  ASSERT_TRUE(TapPlace(q));
  EXPECT_TRUE(RunUntil([&] { return Opened("template BuyEnergyPopup"); }, 2));
  EXPECT_TRUE(BuyEnergyPopup::AUTO()) << "the popup knows energy ran short";
  EXPECT_FALSE(Opened("template CanvasPopups/SingleQuestion"));
  // Unlike an answered question, this one is not spent: it keeps its place and takes another tap
  // once there is energy.
  EXPECT_TRUE(q->IsShown()) << "the question stays for later";
  EXPECT_TRUE(q->mayClick);
}

TEST_F(PinPointScriptTest, AStreetQuestionWhileAnEncounterWaitsOpensTheEncounter) {
  BuildCity(1);
  Settle();
  // Set after the city has settled, so the question is already on show and the click itself has to
  // notice the encounter.
  EncountersManager::NextEncounter() = Encounter{3};
  PinPointScript* q = nullptr;
  for (auto* p : Places(PinPointTypes::SINGLEQUESTION))
    if (p->IsShown()) q = p;
  ASSERT_NE(q, nullptr);
  ASSERT_TRUE(TapPlace(q));
  EXPECT_TRUE(RunUntil([&] { return Opened("template EncounterPopup"); }, 2));
  EXPECT_FALSE(Opened("template CanvasPopups/SingleQuestion"));
  EXPECT_FALSE(q->IsShown()) << "the question is spent";
  EXPECT_EQ(BundleValue(PinPointScript::kSingleQuestionKey), "");
}

// The tapped question goes and a new one comes, so the count normally holds: 2 - 1 + 1 = 2, or 1 -
// 1 + 1 = 1 with the flag set. Only a single question without the flag ends higher, as two go up:
// 1 - 1 + 2 = 2.
struct NextQuestionCase {
  int shownBefore;
  int answeredFlag;
  int shownAfter;
};

class StreetQuestionNextTest : public CityPlacesTestBase,
                               public ::testing::WithParamInterface<NextQuestionCase> {};

TEST_P(StreetQuestionNextTest, TheNextQuestionGoesUpElsewhere) {
  const NextQuestionCase c = GetParam();
  BuildCity(1, DayTime::Day);
  // Only the clicked question and the ones the case names show.
  for (auto* p : Places(PinPointTypes::SINGLEQUESTION)) p->Hide(false);
  PlayerPrefs::SetInt("ANSWERED_SINGLE_QUESTION", c.answeredFlag);
  Settle();
  // Hidden a second time because the refresh run by Settle puts street questions up, which would
  // spoil the starting count.
  for (auto* p : Places(PinPointTypes::SINGLEQUESTION)) p->Hide(false);
  auto places = Places(PinPointTypes::SINGLEQUESTION);
  for (int i = 0; i < c.shownBefore; ++i) {
    // A freed place has id 0, so binding an id makes these places count as taken.
    places[i]->ObjectId = 1;
    places[i]->Show();
  }
  ASSERT_EQ(ShownCount(PinPointTypes::SINGLEQUESTION), c.shownBefore);
  ASSERT_TRUE(TapPlace(places[0]));
  EXPECT_FALSE(places[0]->IsShown());
  EXPECT_EQ(ShownCount(PinPointTypes::SINGLEQUESTION), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Counts, StreetQuestionNextTest,
                         ::testing::Values(NextQuestionCase{1, 0, 2}, NextQuestionCase{2, 0, 2},
                                           NextQuestionCase{1, 1, 1}, NextQuestionCase{2, 1, 2}));

}  // namespace
}  // namespace places_test

namespace places_test {
namespace {

TEST_F(PinPointScriptTest, ABlockingTutorialLetsOnlyItsHighlightedPlaceBeTapped) {
  BuildCity(1);
  Settle();
  GameObject* tutorialObject = GameObject::Create("Tutorial");
  auto* tutorial = tutorialObject->AddComponent<TutorialScript>();
  PinPointScript* travel = Place(PinPointTypes::TRAVEL_CENTER);
  PinPointScript* guitar = Place(PinPointTypes::GUITAR);
  auto* highlight = guitar->gameObject()->AddComponent<TutorialHighlight>();
  // Only the guitar carries a highlight, so with blocking on it is the one place that may be
  // tapped.
  highlight->BlockEverything = true;
  GameObject* overlay = GameObject::Create("Overlay");
  highlight->Overlay = overlay;
  tutorial->TutorialHighlights = {highlight};

  // TapPlace reports that the tap was made, not that it was accepted. The place turns it down
  // before starting its pause, so mayClick stays true.
  ASSERT_TRUE(TapPlace(travel));
  EXPECT_FALSE(Opened("template TravelPad"));
  EXPECT_TRUE(travel->mayClick) << "a blocked tap changes nothing";
  EXPECT_FALSE(PinPointScript::MouseDown());

  ASSERT_TRUE(TapPlace(guitar));
  EXPECT_TRUE(RunUntil([&] { return Opened("template GuitarPopup"); }, 2));
  EXPECT_FALSE(overlay->activeSelf()) << "the highlight that let the tap through is hidden";
}

TEST_F(PinPointScriptTest, TheTutorialsClickSkipsTheTapChecks) {
  BuildCity(1);
  Settle();
  PinPointScript* quest = Place(PinPointTypes::QUEST);
  quest->ObjectId = 4;
  quest->Show();
  // Sends the overlay's message straight to the place. No pointer is involved, so the checks made
  // for a tap play no part, yet the quest's id must still reach the popup.
  quest->gameObject()->SendMessage(TutorialHighlightOverlay::kTutorialClicked);
  EXPECT_TRUE(RunUntil([&] { return Opened("template QuestPopup"); }, 2));
  EXPECT_EQ(BundleValue(PinPointScript::kQuestPopupIdKey), "4");
}

TEST_F(PinPointScriptTest, AHighlightGlowsAfterASecondAndAJobsAddsTheSuperHighlight) {
  BuildCity(1);
  Settle();
  PinPointScript* job = PinPointManager::ShowPinpoint(PinPointTypes::JOB_QUIZ, 3);
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(job->ShouldSuperHighlight);
  job->HighlightPinPoint();
  // The waits of 0.9 s and then 0.2 s lie on both sides of the one-second delay: no glow at 0.9 s,
  // glow at 1.1 s.
  RunFor(0.9);
  EXPECT_FALSE(job->HighlightObject->RotatingGlow->activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(job->HighlightObject->RotatingGlow->activeSelf());
  EXPECT_TRUE(job->HighlightObject->ParticleHighlight->isPlaying());
  EXPECT_TRUE(job->SuperHighlightRoutine.running());

  // Hiding stops the glow and the running routine at once but keeps the wish for them, so the next
  // Show starts the delay again without another call to HighlightPinPoint.
  job->Hide(false);
  EXPECT_FALSE(job->HighlightObject->RotatingGlow->activeSelf());
  EXPECT_FALSE(job->SuperHighlightRoutine.running());
  EXPECT_TRUE(job->ShouldShowHighlightAnimation) << "only a permanent stop forgets the wish";
  job->Show();
  RunFor(1.1);
  EXPECT_TRUE(job->HighlightObject->RotatingGlow->activeSelf()) << "shown again, it glows again";
  job->StopHighlight(true);
  EXPECT_FALSE(job->ShouldShowHighlightAnimation);
}

TEST_F(PinPointScriptTest, AnOpenSightFlashesFourSecondsAfterEveryTwoOfRest) {
  BuildCity(1);
  // One sight that is not completed and comes first in order is open, and an open sight gets the
  // flash.
  SightsManager::Instance()->RenderSights(
      Json::array({Json{{"id", 11}, {"completed", 0}, {"order_number", 1}}}));
  Settle();
  PinPointScript* sight = PinPointManager::GetPinpointOrder(PinPointTypes::SIGHT, 1);
  ASSERT_TRUE(sight->AttentionAnimation);
  auto* flash = sight->AttentionAnimation->GetComponent<SightSeeingAnimations>();
  ASSERT_NE(flash, nullptr);
  ASSERT_TRUE(flash->mainFlash);
  ASSERT_TRUE(flash->childFlash);
  auto flashing = [&] { return flash->mainFlash->isPlaying() && flash->childFlash->isPlaying(); };
  // Seven seconds are enough for a whole round of 4 s flashing and 2 s rest, wherever in the round
  // the wait begins.
  ASSERT_TRUE(RunUntil(flashing, 7));
  double from = engine::Time::time();
  // The end of a flash is read from the emission being switched off and not from isPlaying; the
  // rest is then timed from there until both systems play again.
  ASSERT_TRUE(RunUntil([&] { return !flash->mainFlash->emission.enabled; }, 5));
  EXPECT_NEAR(engine::Time::time() - from, SightSeeingAnimations::kFlashSeconds, 0.05);
  from = engine::Time::time();
  ASSERT_TRUE(RunUntil(flashing, 3));
  EXPECT_NEAR(engine::Time::time() - from, SightSeeingAnimations::kRestSeconds, 0.05);

  // Folded away and shown again, the sight flashes on.
  sight->PopIn();
  EXPECT_FALSE(sight->AttentionAnimation->activeSelf());
  sight->Show();
  EXPECT_TRUE(sight->AttentionAnimation->activeSelf());
  // An active object alone would not prove it, so the test waits until both systems really play
  // again.
  EXPECT_TRUE(RunUntil(flashing, 7));
}

}  // namespace
}  // namespace places_test
