// The job wheel: where a spin lands (locked bands, the first visit, the
// magnet), the drag rule, the day's locks, the energy shown as spent, and
// the respin booster.
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "JobWheelFixture.h"
#include "backend/Fault.h"
#include "engine/SpriteRenderer.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobSpinnerSymbol.h"
#include "game/jobs/JobsTodaysJobsToggle.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/Popup.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
using wheel_test::JobWheelTest;
using wheel_test::kDay;
using wheel_test::kLimit;

namespace {

// One row of the landing table: the categories already used today, then the angle in degrees and
// the category where the first-visit spin must stop.
struct LandingCase {
  const char* name;
  std::vector<int64_t> lockedCategories;
  float landing;
  int64_t category;
};

class JobWheelLandingTest : public JobWheelTest,
                            public ::testing::WithParamInterface<LandingCase> {};

// The first visit aims at 202.5 degrees; a locked band there moves the aim on
// in steps of 10 degrees, past 360 when it must.
TEST_P(JobWheelLandingTest, TheFirstVisitLandsOnItsFixedAngleOrTenDegreeStepsPastLockedBands) {
  const LandingCase& c = GetParam();
  // SetUp marks onboarding as done, so this write turns the visit back into a first one. It has to
  // come before Open, as do the locks below, because the popup takes both from the prefs while it
  // opens.
  PlayerPrefs::SetInt(JobsController::kOnboardingPref, 0);
  for (int64_t id : c.lockedCategories) LockToday(id);
  Open();
  ASSERT_TRUE(Controller()->InOnboarding);
  // The first visit keeps today's jobs and the boosters out of the way.
  EXPECT_FALSE(Controller()->TodaysJobsContainer->activeSelf());
  EXPECT_FALSE(Controller()->BoosterContainer->activeSelf());
  // Opening alone uses up the first visit: the pref is back at 1 before any spin, so the next
  // opening is an ordinary one.
  EXPECT_EQ(PlayerPrefs::GetInt(JobsController::kOnboardingPref), 1);

  SpinAndLand();
  // CurrentRotation is compared as an angle below 360, so a landing that went past a full turn
  // must come back wrapped.
  EXPECT_NEAR(Spinner()->CurrentRotation, c.landing, 0.01);
  ASSERT_TRUE(Spinner()->SelectedWheelArea);
  EXPECT_EQ(Spinner()->SelectedWheelArea->CategoryId, c.category);
  EXPECT_TRUE(LockedToday(c.category));
}

// With 5 locked the aim goes 202.5, 212.5, 222.5, 232.5, and the last is the first angle outside
// band 5. The wrap case takes 21 steps: 202.5 + 210 = 412.5, which is 52.5 after the full turn and
// lies in band 2.
INSTANTIATE_TEST_SUITE_P(Cases, JobWheelLandingTest,
                         ::testing::Values(LandingCase{"open", {}, 202.5f, 5},
                                           LandingCase{"next", {5}, 232.5f, 6},
                                           LandingCase{"two", {5, 6}, 272.5f, 7},
                                           LandingCase{"wrap", {5, 6, 7, 8, 1}, 52.5f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobWheelTest, ALandingLocksItsCategoryAndHandsItToTheCard) {
  Open();
  auto* card = Controller()->SelectedJobOverlayContainer.get();
  ASSERT_NE(card, nullptr);
  // The card is still inactive here, so its picture is reached through the controller's reference.
  // It is fetched before the spin because the landing fills it in while the card is hidden.
  engine::SpriteRenderer* picture = card->SelectedCategorySprite.get();
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(card->gameObject()->activeSelf());

  ASSERT_TRUE(Tap("SpinButton"));
  // SpinAndLand is not used here: its extra half second would let the card open, and the checks
  // below need the moment between the landing and the card.
  ASSERT_TRUE(RunUntil([&] { return !Spinner()->spinning; }, kLimit));
  JobSpinnerWheelArea* band = Spinner()->SelectedWheelArea.get();
  ASSERT_NE(band, nullptr);
  EXPECT_TRUE(band->IsRotationInArea(Spinner()->CurrentRotation));
  EXPECT_EQ(Spinner()->CurrentZone, band->WheelOrder);
  // The key is written out by hand, not taken from LockedKey, so a change to the stored format
  // fails here. Category 3 on day 5 gives CategoryLocked_3_5.
  EXPECT_EQ(PlayerPrefs::GetInt("CategoryLocked_" + std::to_string(band->CategoryId) + "_" +
                                std::to_string(kDay)),
            1);
  ASSERT_TRUE(picture->sprite);
  EXPECT_EQ(picture->sprite->name, band->Symbol->Sprite->sprite->name);
  // The card opens a moment later with the category's job of the day; the
  // band greys only when the card goes back.
  EXPECT_FALSE(card->gameObject()->activeSelf());
  RunFor(0.4);
  EXPECT_TRUE(card->gameObject()->activeSelf());
  // The card can be visible before its job is known, since the job comes with the backend's reply.
  // The scripted reply gives category 4 the job 104, for example.
  ASSERT_TRUE(RunUntil([&] { return card->Job.has_value(); }, kLimit));
  EXPECT_EQ(card->Job->Id, 100 + band->CategoryId);
  // Two states are involved: the day's pref is already written at the landing, while the band's
  // own Locked flag follows only when the card hands back to the wheel.
  EXPECT_FALSE(band->Locked);
  EXPECT_FALSE(Spinner()->SpinEnabled);

  BackFromCard();
  EXPECT_TRUE(band->Locked);
  EXPECT_TRUE(band->GreyArea->activeSelf());
  EXPECT_TRUE(Spinner()->SpinEnabled);
}

TEST_F(JobWheelTest, EveryNextSpinAvoidsTheBandsUsedToday) {
  Open();
  std::vector<int64_t> seen;
  // Eight spins use up the eight bands. The last pass leaves the loop before going back, so the
  // card is still open for the checks on the greyed button.
  for (int spin = 0; spin < 8; ++spin) {
    SpinAndLand();
    const int64_t id = Spinner()->SelectedWheelArea->CategoryId;
    // No category may come up twice. Chance alone could let a single spin pass, but eight landings
    // without a repeat must cover every band.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << "spin " << spin;
    seen.push_back(id);
    if (spin == 7) break;
    // The spin-again button greys on the last open band.
    EXPECT_TRUE(Spinner()->SpinAgainCollider->enabled()) << "spin " << spin;
    BackFromCard();
    ASSERT_TRUE(Spinner()->SpinEnabled);
  }
  EXPECT_FALSE(Spinner()->SpinAgainCollider->enabled());
  EXPECT_EQ(Spinner()->SpinAgainSprite->sprite, Spinner()->SpinAgainGreySprite);
  // Every band used: the card's way back leaves spinning off.
  BackFromCard();
  EXPECT_FALSE(Spinner()->SpinEnabled);
  EXPECT_FALSE(Spinner()->SpinButtonCollider->enabled());
}

TEST_F(JobWheelTest, TheLocksLastForTheGameDay) {
  // Category ids run from 1 to 8 while band orders run from 0 to 7, so category 3 sits at order 2.
  for (int64_t id = 1; id <= 8; ++id) LockToday(id);
  Open();
  for (int order = 0; order < 8; ++order) EXPECT_TRUE(Band(order)->Locked) << order;
  EXPECT_FALSE(Spinner()->SpinEnabled);
  // Passes either when the button cannot be tapped or when the tap has no effect; what matters is
  // that the wheel does not turn.
  EXPECT_FALSE(Tap("SpinButton") && Spinner()->spinning);

  PopupsManager::Instance()->ClosePopup();
  RunFor(1);
  // The old popup must be gone before Open runs again, or Open would find the old controller and
  // return at once with yesterday's bands.
  ASSERT_EQ(Controller(), nullptr);
  // The day is part of the lock's key, so the locks of day 5 stay in the prefs but no longer match
  // on day 6. Nothing has to be deleted.
  CurrencyManager::SetTrekvaleDay(kDay + 1);
  Open();
  for (int order = 0; order < 8; ++order) EXPECT_FALSE(Band(order)->Locked) << order;
  EXPECT_TRUE(Spinner()->SpinEnabled);
}

TEST_F(JobWheelTest, ASpinWithEveryBandLockedClosesTheWheel) {
  Open();
  // The bands are locked after opening, so the wheel still starts out able to spin. Spin is then
  // called directly, past the button, and has to cope by itself with having no band to land on.
  for (int order = 0; order < 8; ++order) Band(order)->Lock();
  Spinner()->Spin(true);
  RunFor(1);
  EXPECT_EQ(Controller(), nullptr);
}

TEST_F(JobWheelTest, TheFirstSpinShowsTheJobEnergySpentAndPostsNothing) {
  Open();
  const int64_t before = CurrencyManager::Energy();
  const int64_t jobEnergy = CurrencyManager::JobEnergy();
  // Guards the checks below: with a job energy of 0, the energy before and after would be equal
  // and the test would prove nothing.
  ASSERT_GT(jobEnergy, 0);
  SpinAndLand();
  EXPECT_EQ(CurrencyManager::Energy(), before - jobEnergy);
  EXPECT_TRUE(CurrencyManager::ShouldAnimate());
  EXPECT_TRUE(Spinner()->EnergyWithdrawn);
  // The deduction is local only: the energy shown drops at the landing, but no energy change goes
  // to the backend from the wheel.
  EXPECT_FALSE(Posted(CurrencyManager::kAddEnergyScript));

  BackFromCard();
  SpinAndLand();
  EXPECT_EQ(CurrencyManager::Energy(), before - jobEnergy) << "the second spin takes nothing";
  EXPECT_FALSE(Posted(CurrencyManager::kAddEnergyScript));
}

TEST_F(JobWheelTest, TheEnergyShownNeverGoesBelowZero) {
  // A plain subtraction would turn 5 negative for any job costing more than that; the shown value
  // has to stop at 0.
  CurrencyManager::Data().energy = 5;
  Open();
  SpinAndLand();
  EXPECT_EQ(CurrencyManager::Energy(), 0);
}

// One drag: the wheel's angle at the press, how far the pointer travels round the centre, and the
// expected outcome. spinRight means clockwise and is not read when spins is false, because the
// test returns first.
struct DragCase {
  const char* name;
  float startAngle;
  float dragDegrees;  // positive: anticlockwise
  bool spins;
  bool spinRight;
};

class JobWheelDragTest : public JobWheelTest, public ::testing::WithParamInterface<DragCase> {};

// A drag further than 15 degrees spins the way it went, also across 0,
// where the engine's angles wrap.
TEST_P(JobWheelDragTest, AReleaseBeyondFifteenDegreesSpinsTheWayOfTheDrag) {
  const DragCase& c = GetParam();
  Open();
  GameObject* wheel = Spinner()->Wheel.get();
  wheel->transform()->set_localEulerAngles({0, 0, c.startAngle});
  Frames(1);
  const engine::Vector3 centre = wheel->transform()->position();
  // Gives the screen point at an angle on a circle of radius 2 round the wheel's centre, in world
  // units: at(0) is to the right of the centre and at(90) above it. The radius keeps the pointer
  // on the wheel; a press at 3.5 is off it.
  auto at = [&](float degrees) {
    const float rad = degrees * 3.14159265f / 180.0f;
    return Screen(centre + engine::Vector3{2 * std::cos(rad), 2 * std::sin(rad), 0});
  };
  auto& input = world().input();
  input.PointerDown(at(0));
  Frames(1);
  // The pointer moves in four equal parts with a frame after each, so the wheel can follow. A drag
  // of 20 degrees passes 5, 10, 15 and 20.
  for (int step = 1; step <= 4; ++step) {
    input.PointerMove(at(c.dragDegrees * static_cast<float>(step) / 4));
    Frames(1);
  }
  input.PointerUp(at(c.dragDegrees));
  Frames(2);
  EXPECT_EQ(Spinner()->spinning, c.spins);
  if (!c.spins) {
    EXPECT_TRUE(Spinner()->SpinEnabled);
    return;
  }
  // The arrow knocks against the turning bands: negative when spun right.
  float arrow = Spinner()->Arrow->transform()->localEulerAngles().z;
  // The engine reports angles from 0 up to 360, so a small knock to the negative side reads as,
  // say, 350. Taking off 360 gives -10 and makes the sign usable.
  if (arrow > 180) arrow -= 360;
  EXPECT_EQ(arrow < 0, c.spinRight);
  ASSERT_TRUE(RunUntil([&] { return !Spinner()->spinning; }, kLimit));
}

// The cases across 0 catch a plain subtraction of angles. From 5, a drag of -10 ends at 355 and
// would look like +350, a spin where none is due. From 355, a drag of 20 ends at 15 and would look
// like -340, the wrong way round.
INSTANTIATE_TEST_SUITE_P(Cases, JobWheelDragTest,
                         ::testing::Values(DragCase{"ten", 100, 10, false, false},
                                           DragCase{"tenBack", 100, -10, false, false},
                                           DragCase{"clockwise", 100, -20, true, true},
                                           DragCase{"anticlockwise", 100, 20, true, false},
                                           DragCase{"shortAcrossZero", 5, -10, false, false},
                                           DragCase{"acrossZero", 5, -20, true, true},
                                           DragCase{"backAcrossZero", 355, 20, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobWheelTest, APressOffTheWheelDoesNotTurnIt) {
  Open();
  GameObject* wheel = Spinner()->Wheel.get();
  const float before = wheel->transform()->localEulerAngles().z;
  const engine::Vector3 centre = wheel->transform()->position();
  auto& input = world().input();
  input.PointerDown(Screen(centre + engine::Vector3{3.5f, 0, 0}));
  Frames(1);
  // The pointer travels a quarter turn, far over the 15 degrees that start a spin, so only the
  // press point outside the wheel can keep it still.
  input.PointerMove(Screen(centre + engine::Vector3{0, 3.5f, 0}));
  Frames(1);
  input.PointerUp(Screen(centre + engine::Vector3{0, 3.5f, 0}));
  Frames(2);
  EXPECT_FALSE(Spinner()->spinning);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, before, 0.01);
}

TEST_F(JobWheelTest, AMagnetPullsTheSpinOntoItsBand) {
  Open();
  ASSERT_TRUE(Tap("MagnetButton"));
  // MagnetUsed is set only after the spend has been answered, so the wait covers the round trip to
  // the backend.
  ASSERT_TRUE(RunUntil([&] { return Spinner()->MagnetUsed; }, kLimit));
  EXPECT_EQ(TimesPosted("add_boosters.php"), 1);
  EXPECT_EQ(Calls("add_boosters.php").at(0).Field("b").value_or(""), "magnet");
  EXPECT_EQ(PlayerPrefs::GetInt("MANGET_USED"), 1);
  // Between buying the magnet and choosing its band, ordinary spinning is off; the choice of a row
  // starts the spin.
  EXPECT_FALSE(Spinner()->SpinEnabled);
  RunFor(0.6);
  ASSERT_TRUE(Controller()->TodaysJobsToggle->Shown);

  // Category 3 is the band of order 2.
  ASSERT_TRUE(Tap("MagnetClickArea3"));
  EXPECT_TRUE(Band(2)->HasMagnet);
  EXPECT_TRUE(Band(2)->Magnet->activeSelf());
  // No button is pressed here: placing the magnet starts the spin by itself within a second.
  ASSERT_TRUE(RunUntil([&] { return Spinner()->spinning; }, 1));
  ASSERT_TRUE(RunUntil([&] { return !Spinner()->spinning; }, kLimit));
  // The magnet leads to one exact angle inside the band, not to a random one, so the value can be
  // checked closely.
  EXPECT_NEAR(Spinner()->CurrentRotation, 113.82, 0.01);
  EXPECT_EQ(Spinner()->SelectedWheelArea->CategoryId, 3);
  EXPECT_FALSE(Band(2)->HasMagnet);
  // The magnet's choice is over: no row is a target any more.
  EXPECT_FALSE(GameObject::Find("MagnetClickArea3"));
  EXPECT_FALSE(Controller()->TodaysJobsToggle->ClickBlock->activeSelf());
}

TEST_F(JobWheelTest, AMagnetOnALockedBandIsRefusedAndItsRowOffered) {
  LockToday(3);
  Open();
  Controller()->MagnetFree = true;
  ASSERT_TRUE(Tap("MagnetButton"));
  RunFor(0.6);
  EXPECT_FALSE(Posted("add_boosters.php")) << "a free magnet spends nothing";
  EXPECT_FALSE(GameObject::Find("MagnetClickArea3"));
  EXPECT_TRUE(GameObject::Find("MagnetClickArea4"));
  // A locked category has no row to tap, so the band is called directly. It must refuse the magnet
  // on its own, without relying on the list to hide the row.
  Band(2)->MagnetPlaced();
  EXPECT_FALSE(Band(2)->HasMagnet);
  // An accepted magnet starts its spin within a second, so this wait is long enough to show that
  // none began.
  RunFor(1);
  EXPECT_FALSE(Spinner()->spinning);
}

TEST_F(JobWheelTest, BoostersMissingOpenTheShopAndSpendNothing) {
  // The counts are emptied before Open so that the badges are drawn from them; swap_jobs keeps its
  // 2 and still shows an amount.
  auto& boosters = *CurrencyManager::Data().boosters;
  boosters["magnet"] = 0;
  boosters["respin"] = 0;
  Open();
  ASSERT_TRUE(Tap("MagnetButton"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, std::string(BuyBoostersPopup::kOpenLog) + "magnet"));
  Controller()->Respin();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, std::string(BuyBoostersPopup::kOpenLog) + "respin"));
  RunFor(1);
  EXPECT_FALSE(Posted("add_boosters.php"));
  EXPECT_FALSE(Spinner()->MagnetUsed);
  // An empty count shows the plus badge.
  EXPECT_TRUE(GameObject::Find("BoosterPlus_respin"));
  EXPECT_FALSE(GameObject::Find("BoosterAmount_respin"));
  EXPECT_TRUE(GameObject::Find("BoosterAmount_swap_jobs"));
}

TEST_F(JobWheelTest, TheCountersRedrawWhenThePopupComesBackToTheFront) {
  Open();
  auto& boosters = *CurrencyManager::Data().boosters;
  boosters["5050"] = 7;
  boosters["freeze"] = 0;
  // The counts changed while the popup was already open. This message, sent to the controller's
  // object, makes it draw the counters again from the current data.
  Controller()->gameObject()->SendMessage(Popup::kRefreshPopup);
  GameObject* text = GameObject::Find("BoosterAmountText_5050");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<engine::TextLabel>()->text, "7");
  EXPECT_FALSE(GameObject::Find("BoosterAmount_freeze"));
  EXPECT_TRUE(GameObject::Find("BoosterPlus_freeze"));
}

TEST_F(JobWheelTest, TheCategoryViewPutsTheCardAndTheSpinnerAwayAndLeavesAWayOut) {
  engine::PlayerPrefs::SetInt("HAS_PLAYED_JOB", 1);
  Open();
  SpinAndLand();
  auto* card = Controller()->SelectedJobOverlayContainer.get();
  ASSERT_TRUE(card->gameObject()->activeSelf());
  ASSERT_TRUE(Controller()->CloseButton);
  ASSERT_FALSE(Controller()->CloseButton->activeSelf());
  Controller()->ShowCategories();
  EXPECT_FALSE(card->gameObject()->activeSelf());
  EXPECT_TRUE(Controller()->CloseButton->activeSelf());
  // The card goes at once, but the spinner needs a moment to slide to its hidden height before it
  // is switched off.
  RunFor(0.5);
  EXPECT_FALSE(Spinner()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Spinner()->transform()->localPosition().y, JobsController::kSpinnerHiddenY);
}

TEST_F(JobWheelTest, TwoTapsOnRespinSpendOneBoosterAndSpinningComesBack) {
  Open();
  SpinAndLand();
  ASSERT_FALSE(Spinner()->SpinEnabled);
  // The second tap comes while the first spend is on its way.
  server().InjectFault("add_boosters.php", backend::Fault::Delay(std::chrono::milliseconds(300)),
                       1);
  ASSERT_TRUE(Tap("SpinAgainButton"));
  // Both taps must reach the button, so the repeat is not stopped by a dead button. It has to be
  // dropped because a spend is already loading, which the single post below confirms.
  ASSERT_TRUE(Tap("SpinAgainButton"));
  ASSERT_TRUE(RunUntil([&] { return !Controller()->loading; }, kLimit));
  RunFor(1);
  EXPECT_EQ(TimesPosted("add_boosters.php"), 1);
  EXPECT_EQ(Calls("add_boosters.php").at(0).Field("b").value_or(""), "respin");
  EXPECT_TRUE(Spinner()->SpinEnabled);
  // Counter 0 is the respin booster. The scripted backend starts at 2 and answers 1 to the first
  // spend, and the label shows that answer.
  EXPECT_EQ(Controller()->Counters.at(0).AmountText->text, "1");
  // The arrows may have made whole turns, so only the remainder after 360 is checked: they must
  // end upright.
  float arrows = Controller()->SwapArrows->transform()->localEulerAngles().z;
  EXPECT_NEAR(std::fmod(arrows, 360.0f), 0, 0.1);
}

TEST_F(JobWheelTest, ARefusedRespinClearsTheSpendButKeepsTheWheelStill) {
  Open();
  SpinAndLand();
  // The scripted backend now answers with a failure and an amount of 2, so the label must still
  // read 2. Loading has to end on this path too, or later spends would stay blocked.
  refuseSpends = true;
  Controller()->Respin();
  ASSERT_TRUE(RunUntil([&] { return !Controller()->loading; }, kLimit));
  EXPECT_FALSE(Spinner()->SpinEnabled);
  EXPECT_EQ(Controller()->Counters.at(0).AmountText->text, "2");
}

TEST_F(JobWheelTest, ANewPlayerCannotCloseTheWheelBeforeHisFirstJob) {
  // SetUp marks a job as played, so the key is removed before Open to get a new player. A landing
  // does not count as a played job, which is why the button is still absent after the spin.
  PlayerPrefs::DeleteKey(JobsController::kHasPlayedJobPref);
  Open();
  EXPECT_FALSE(GameObject::Find("JobsCloseButton"));
  SpinAndLand();
  BackFromCard();
  EXPECT_FALSE(GameObject::Find("JobsCloseButton"));
}

TEST_F(JobWheelTest, TheCloseButtonHidesWhileTheWheelTurns) {
  Open();
  ASSERT_TRUE(GameObject::Find("JobsCloseButton"));
  ASSERT_TRUE(Tap("SpinButton"));
  // Checked straight after the tap with no time run in between: the button must go as the spin
  // starts, so the popup cannot be closed in mid-turn. It is back once the card has returned to
  // the wheel.
  EXPECT_FALSE(GameObject::Find("JobsCloseButton"));
  ASSERT_TRUE(RunUntil([&] { return !Spinner()->spinning; }, kLimit));
  RunFor(0.5);
  BackFromCard();
  EXPECT_TRUE(GameObject::Find("JobsCloseButton"));
}

TEST_F(JobWheelTest, SkippingAsksFirstAndYesLeavesTheWheel) {
  Open();
  // Asks to skip, waits for the question and presses the named button by message. A failed ASSERT
  // leaves only this lambda, not the test, so the checks after each call still run.
  auto answer = [&](const char* button) {
    Controller()->Skip();
    ASSERT_TRUE(RunUntil([] { return TextPopupScript::Showing(); }, kLimit));
    GameObject* o = GameObject::Find(button);
    ASSERT_NE(o, nullptr);
    o->SendMessage("Clicked");
    RunFor(1);
  };
  answer("NoButton");
  ASSERT_NE(Controller(), nullptr);
  EXPECT_TRUE(Spinner()->SpinEnabled);
  answer("YesButton");
  EXPECT_EQ(Controller(), nullptr);
  // Yes has to take both the question and the wheel off the stack, not just hide them.
  EXPECT_TRUE(PopupsManager::Instance()->Popups.empty());
}

}  // namespace
