// The energy gauge's needle: the angle of a fill, the timed swing, the
// angle a new city starts from, the wait for popups after a job (and the
// fill dropped meanwhile), the bad-weather warnings and the label.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/startup/GameContent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// One string names both the registered scene and the object its builder creates.
constexpr const char* kPopup = "GaugeTestPopup";

class EnergyGaugeTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterGameContent();
    engine::SceneManager::Register(
        kPopup, [](engine::Scene&) { GameObject::Create(kPopup)->AddComponent<Popup>(); });
    // Clouds cost no energy warning, so a test that lowers the fill lights no effect unless it
    // picks other weather itself.
    Player::Data().weather = WeatherTypes::Cloud;
  }

  // Needle and effects are siblings under one parent, so a test removes a whole gauge by
  // destroying the needle's parent. The effects are assigned before the frame runs, so the
  // needle's first update already finds them.
  EnergyProgressCircle* Gauge() {
    GameObject* gauge = GameObject::Create("Gauge");
    GameObject* needle = GameObject::Create("Needle", gauge->transform());
    auto* circle = needle->AddComponent<EnergyProgressCircle>();
    for (auto* effect : {&circle->SunEffect, &circle->RainEffect, &circle->SnowEffect}) {
      *effect = GameObject::Create("Effect", gauge->transform());
      (*effect)->SetActive(false);
    }
    Frames(1);
    return circle;
  }
  // Folds the engine's reading into the needle's own range: 350 becomes -10 and 205 becomes -155,
  // while 0 stays 0.
  static float Angle(const EnergyProgressCircle* c) {
    float z = c->transform()->localEulerAngles().z;
    // The needle's angles lie between -360 and 0.
    return z > 0 ? z - 360 : z;
  }
  // A swing lasts 0.5 s; the extra 0.05 s is three frames of 1/60 s, so the needle has surely
  // arrived.
  void Swing() { RunFor(0.5 + 0.05); }
};

// The scale runs 145 degrees, from -155 to -10: a fill of 0.25 gives -155 + 36.25 = -118.75, and
// 0.001 gives -154.855. Exactly 0 is a case of its own at -155 - 45 = -200, whereas a negative
// fill is held at -155.
TEST_F(EnergyGaugeTest, TheNeedleSwingsToTheAngleOfTheFill) {
  struct Case {
    float fill;
    float angle;
  };
  // Empty points 45 degrees past the scale's start; the least fill is at
  // its start; anything from full up is full.
  const Case cases[] = {{0, -200}, {0.001f, -154.855f}, {1, -10},         {0.5f, -82.5f},
                        {2, -10},  {-0.5f, -155},       {0.25f, -118.75f}};
  EnergyProgressCircle* gauge = Gauge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    gauge->SetCapacity(c.fill);
    // The target angle is readable as soon as SetCapacity returns; the needle itself gets there
    // only after the swing.
    EXPECT_NEAR(EnergyProgressCircle::Rotation(), c.angle, 1e-3f);
    Swing();
    EXPECT_NEAR(Angle(gauge), c.angle, 1e-3f);
  }
}

TEST_F(EnergyGaugeTest, TheSwingIsLinearOverItsTimeAndANewGaugeStartsWhereTheLastEnded) {
  EnergyProgressCircle* gauge = Gauge();
  EXPECT_NEAR(Angle(gauge), -155, 1e-3f) << "the first gauge of a run";
  gauge->SetCapacity(1);
  // Half of the 0.5 s swing covers half of the 145 degrees: -155 + 72.5 = -82.5. At 290 degrees a
  // second, the tolerance of 3 degrees is about 0.01 s.
  RunFor(0.25);
  // Frames of 1/60 s land a little after the middle.
  EXPECT_NEAR(Angle(gauge), -82.5f, 3);
  EXPECT_GT(Angle(gauge), -155);
  EXPECT_LT(Angle(gauge), -10);
  Swing();
  EXPECT_NEAR(Angle(gauge), -10, 1e-3f);

  // The angle must outlive the gauge, so the old one is destroyed whole and given a frame to go
  // before its successor is built.
  engine::Destroy(gauge->transform()->parent()->gameObject());
  Frames(1);
  EXPECT_NEAR(Angle(Gauge()), -10, 1e-3f) << "a new city's gauge forgot the last angle";
}

// After a job the needle waits for every popup to close; a fill asked for
// meanwhile is dropped.
TEST_F(EnergyGaugeTest, AfterAJobTheNeedleWaitsForThePopupsAndDropsFillsMeanwhile) {
  EnergyProgressCircle* gauge = Gauge();
  PopupsManager* stack = PopupsManager::Instance();
  stack->ShowPopup(kPopup, true, false, false, true);
  Frames(5);
  // With an empty stack there would be nothing to wait for, and the checks below would prove
  // nothing about waiting.
  ASSERT_FALSE(stack->Popups.empty());

  // The flag is static, shared by all gauges, and has to be up before SetCapacity is called.
  EnergyProgressCircle::WaitForPopups() = true;
  gauge->SetCapacity(0.5f);
  EXPECT_TRUE(gauge->waitingForPopups);
  gauge->SetCapacity(1);
  // Two seconds would hold four swings, so a needle still at -155 is waiting and not merely slow.
  RunFor(2);
  EXPECT_NEAR(Angle(gauge), -155, 1e-3f);
  EXPECT_TRUE(EnergyProgressCircle::WaitForPopups());

  stack->CloseAllPopups();
  ASSERT_TRUE(RunUntil([&] { return stack->Popups.empty(); }));
  Swing();
  // -82.5 belongs to the first fill, 0.5; the later fill of 1 would have put the needle at -10.
  EXPECT_NEAR(Angle(gauge), -82.5f, 1e-3f) << "the dropped fill won";
  EXPECT_FALSE(gauge->waitingForPopups);
  // The wait uses up the job's flag, so the next fill is free to move at once.
  EXPECT_FALSE(EnergyProgressCircle::WaitForPopups());

  // Without the job's flag an open popup does not hold the needle.
  stack->ShowPopup(kPopup, true, false, false, true);
  Frames(5);
  gauge->SetCapacity(1);
  Swing();
  EXPECT_NEAR(Angle(gauge), -10, 1e-3f);
}

TEST_F(EnergyGaugeTest, AFallInWeatherThatCostsEnergyLightsItsWarning) {
  struct Case {
    const char* name;
    WeatherTypes weather;
    bool hasItem;
    float from, to;
    bool sun, rain, snow;
  };
  const Case cases[] = {
      {"sun, falling", WeatherTypes::Sun, false, 1, 0.5f, true, false, false},
      {"sun, falling, with the sun item", WeatherTypes::Sun, true, 1, 0.5f, false, false, false},
      {"sun, rising", WeatherTypes::Sun, false, 0.5f, 1, false, false, false},
      {"sun, unchanged", WeatherTypes::Sun, false, 0.5f, 0.5f, false, false, false},
      {"rain, falling", WeatherTypes::Rain, false, 1, 0.2f, false, true, false},
      {"rain, falling, with the rain item", WeatherTypes::Rain, true, 1, 0.2f, false, false, false},
      {"snow, falling to empty", WeatherTypes::Snow, false, 0.3f, 0, false, false, true},
      {"snow, falling, with the snow item", WeatherTypes::Snow, true, 1, 0, false, false, false},
      {"clouds, falling", WeatherTypes::Cloud, false, 1, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRecord& player = Player::Data();
    // The last angle carries over from the case before, which ended at full. Moving to a start of
    // 0.5 is therefore itself a fall, and under the case's own weather it could light a warning
    // too early.
    player.weather = WeatherTypes::Cloud;
    EnergyProgressCircle* gauge = Gauge();
    gauge->SetCapacity(c.from);
    Swing();
    player.weather = c.weather;
    // Player data is shared between cases, so all three flags are written each time and an item
    // from an earlier case cannot protect this one.
    player.HasSunItem = c.hasItem && c.weather == WeatherTypes::Sun;
    player.HasRainItem = c.hasItem && c.weather == WeatherTypes::Rain;
    player.HasSnowItem = c.hasItem && c.weather == WeatherTypes::Snow;
    gauge->SetCapacity(c.to);
    Swing();
    EXPECT_EQ(gauge->SunEffect->activeSelf(), c.sun);
    EXPECT_EQ(gauge->RainEffect->activeSelf(), c.rain);
    EXPECT_EQ(gauge->SnowEffect->activeSelf(), c.snow);
    // A warning once lit stays on when the energy rises again.
    gauge->SetCapacity(1);
    Swing();
    EXPECT_EQ(gauge->SunEffect->activeSelf(), c.sun);
    // A lit warning does not go out by itself, so each case needs a fresh gauge.
    engine::Destroy(gauge->transform()->parent()->gameObject());
    Frames(1);
  }
}

TEST_F(EnergyGaugeTest, TheLabelShowsTheEnergyOverTheMaximum) {
  CurrencyManager::RenderCurrency(Json{{"energy", 35}, {"max_energy", 100}});
  EnergyProgressCircle* gauge = Gauge();
  gauge->SetCapacity(0.35f);
  Swing();
  gauge->Text = gauge->gameObject()->AddComponent<engine::TextLabel>();
  CurrencyManager::RenderCurrency(Json{{"energy", 55}, {"max_energy", 100}});
  gauge->SetCapacity(0.55f);
  // Read with no frame in between: the text is written within SetCapacity and does not wait for
  // the swing.
  EXPECT_EQ(gauge->Text->text, "55/100");
}

}  // namespace
