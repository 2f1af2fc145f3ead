// The city component's playtime: measured on every 60th frame into the
// stored total (whole seconds, halves to even), the first measurement of a
// city counting from the app's start, and the three-hour event sent once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/economy/CurrencyManager.h"
#include "platform/AttributionStandIn.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class PlaytimeTest : public testing_support::WorldTest {
 protected:
  CurrencyManager* City() {
    return GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  }
  // Runs up to and through the next frame whose number is a multiple of 60.
  void ToMeasurement(double dt = kFrame) {
    do {
      Frames(1, dt);
    } while (engine::Time::frameCount() % CurrencyManager::kPlaytimeFrames != 0);
  }
  static int SessionEvents() {
    int n = 0;
    for (const auto& e : platform::AttributionStandIn::Current().Events())
      n += e.name == CurrencyManager::kSessionLengthEvent ? 1 : 0;
    return n;
  }
  static int Stored() { return PlayerPrefs::GetInt(CurrencyManager::kPlaytimePref); }
};

TEST_F(PlaytimeTest, EverySixtiethFrameAddsTheTimeSinceTheLastMeasurement) {
  // Time has passed before the city: its first measurement counts it too.
  Frames(30, 0.5);
  PlayerPrefs::SetInt(CurrencyManager::kPlaytimePref, 100);
  CurrencyManager* currency = City();
  ToMeasurement();
  const float firstAt = static_cast<float>(engine::Time::time());
  EXPECT_FLOAT_EQ(currency->lastMeassure, firstAt);
  EXPECT_FLOAT_EQ(currency->totalTimePlayed, 100 + firstAt);
  EXPECT_EQ(Stored(), static_cast<int>(std::nearbyint(100 + firstAt)));

  // Nothing between the measurements; then the frames since.
  const int before = Stored();
  Frames(static_cast<int>(CurrencyManager::kPlaytimeFrames) - 1);
  EXPECT_EQ(Stored(), before);
  Frames(1);
  EXPECT_FLOAT_EQ(currency->totalTimePlayed, 100 + static_cast<float>(engine::Time::time()));
  EXPECT_EQ(SessionEvents(), 0);
}

TEST_F(PlaytimeTest, TheStoredTotalRoundsHalvesToEven) {
  const struct {
    float played;
    int stored;
  } cases[] = {{10.5f, 10}, {11.5f, 12}, {11.25f, 11}, {11.75f, 12}};
  // Frames of a binary fraction keep the engine times exact in floats.
  constexpr double kExactFrame = 1.0 / 64;
  CurrencyManager* currency = City();
  ToMeasurement(kExactFrame);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    // Each measurement adds the frames since the last one: take them back.
    currency->totalTimePlayed = c.played;
    currency->lastMeassure = static_cast<float>(engine::Time::time()) +
                             static_cast<float>(CurrencyManager::kPlaytimeFrames * kExactFrame);
    ToMeasurement(kExactFrame);
    EXPECT_EQ(Stored(), c.stored);
  }
}

TEST_F(PlaytimeTest, PassingThreeHoursSendsTheEventOnceForEver) {
  PlayerPrefs::SetInt(CurrencyManager::kPlaytimePref, 10795);
  CurrencyManager* currency = City();
  ToMeasurement();
  EXPECT_EQ(SessionEvents(), 0) << "10795 s and a second are not over three hours";

  // A few seconds later it is.
  Frames(static_cast<int>(CurrencyManager::kPlaytimeFrames) * 5, 0.1);
  ToMeasurement();
  EXPECT_EQ(SessionEvents(), 1);
  EXPECT_TRUE(currency->loggedSessionLength);
  EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::kLoggedSessionLengthPref), 1);
  const int stored = Stored();
  RunFor(30);
  EXPECT_EQ(SessionEvents(), 1);
  EXPECT_EQ(Stored(), stored) << "measured after the event";

  // The next city reads the flag and never measures.
  engine::Destroy(currency->gameObject());
  CurrencyManager* next = City();
  RunFor(10);
  EXPECT_TRUE(next->loggedSessionLength);
  EXPECT_FLOAT_EQ(next->totalTimePlayed, 0);
  EXPECT_EQ(Stored(), stored);
  EXPECT_EQ(SessionEvents(), 1);
}

}  // namespace
