// The game-day marker: the frame of each tier, the pulse that brings a new
// day 2 s after the currency HUD appears (and none for day 0 or the same
// day), and the tooltip a tap shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/city/SpriteSets.h"
#include "game/city/TrekvaleDayMarker.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/ui/TooltipInfoScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr Vector3 kMarkerAt{1, 2.8f, 0};
constexpr Vector3 kMarkerScale{0.8f, 0.8f, 1};

struct Host : engine::Behaviour {
  bool ready = false;
  engine::Routine Init(std::string server) {
    co_await LoadingSceneScript::InitAssetBundles(std::move(server));
    ready = true;
  }
};

class DayMarkerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    TrekvaleDayMarker::RegisterSprites();
  }

  TrekvaleDayMarker* Marker() {
    GameObject* o = GameObject::Create("DayMarker");
    o->transform()->set_position(kMarkerAt);
    o->transform()->set_localScale(kMarkerScale);
    auto* marker = o->AddComponent<TrekvaleDayMarker>();
    marker->Marker = o->AddComponent<engine::SpriteRenderer>();
    marker->DayNumberText =
        GameObject::Create("Number", o->transform())->AddComponent<engine::TextLabel>();
    marker->DayText = GameObject::Create("Word", o->transform())->AddComponent<engine::TextLabel>();
    marker->DayText->gameObject()->SetActive(false);
    Frames(1);
    return marker;
  }
  // The currency HUD appears with its manager; popups hide it later.
  void ShowHud() {
    if (!currency_) currency_ = GameObject::Create("Currency")->AddComponent<CurrencyManager>();
    currency_->menuShown = true;
    Frames(1);
  }
  void HideHud() {
    currency_->menuShown = false;
    Frames(1);
  }
  // Runs for that long; the largest horizontal scale seen meanwhile.
  float Watch(TrekvaleDayMarker* marker, double seconds) {
    float most = 0;
    for (double t = 0; t < seconds; t += kFrame) {
      Frames(1);
      most = std::max(most, marker->transform()->localScale().x);
    }
    return most;
  }
  static std::shared_ptr<engine::Sprite> Frame(const std::string& tier) {
    return SpriteSets::Find(SpriteSets::LoadAll(TrekvaleDayMarker::kSpriteFolder + tier),
                            TrekvaleDayMarker::kMarkerSprite);
  }

  CurrencyManager* currency_ = nullptr;
};

TEST_F(DayMarkerTest, EachTierOfDaysHasItsFrame) {
  struct Case {
    int64_t day;
    const char* tier;
  };
  const Case cases[] = {{1, "Wood"},     {49, "Wood"},    {50, "Bronze"}, {249, "Bronze"},
                        {250, "Silver"}, {499, "Silver"}, {500, "Gold"},  {1200, "Gold"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    CurrencyManager::SetTrekvaleDay(c.day);
    TrekvaleDayMarker* marker = Marker();
    const float most = Watch(marker, 0.6);
    ASSERT_TRUE(Frame(c.tier));
    EXPECT_EQ(marker->Marker->sprite, Frame(c.tier));
    EXPECT_EQ(marker->DayNumberText->text, std::to_string(c.day));
    EXPECT_TRUE(marker->DayText->gameObject()->activeSelf());
    // Out to 1.25 times its size and back.
    EXPECT_NEAR(most, kMarkerScale.x * 1.25f, 0.01f);
    EXPECT_EQ(marker->transform()->localScale(), kMarkerScale);
    EXPECT_FALSE(marker->isRefreshing);
    engine::Destroy(marker->gameObject());
    Frames(1);
  }
}

TEST_F(DayMarkerTest, DayZeroShowsNothingAndDoesNotPulse) {
  CurrencyManager::SetTrekvaleDay(0);
  ShowHud();
  TrekvaleDayMarker* marker = Marker();
  EXPECT_EQ(Watch(marker, 3), kMarkerScale.x);
  EXPECT_FALSE(marker->DayText->gameObject()->activeSelf());
  EXPECT_EQ(marker->DayNumberText->text, "");
  EXPECT_EQ(marker->Marker->sprite, nullptr);
}

TEST_F(DayMarkerTest, ANewDayPulsesTwoSecondsAfterTheHudAppearsAndTheSameDayDoesNot) {
  CurrencyManager::SetTrekvaleDay(10);
  TrekvaleDayMarker* marker = Marker();
  Watch(marker, 0.6);
  ASSERT_EQ(marker->DayNumberText->text, "10");

  // The HUD shows: the day it has not seen since comes after 2 s.
  ShowHud();
  EXPECT_EQ(Watch(marker, 1.8), kMarkerScale.x);
  EXPECT_GT(Watch(marker, 0.8), kMarkerScale.x);
  EXPECT_EQ(marker->lastSeenDay, 10);
  // The same day again: no pulse however long the HUD stays.
  EXPECT_EQ(Watch(marker, 4), kMarkerScale.x);

  // Hidden, the time shown starts over; day 60 waits for 2 s of HUD.
  HideHud();
  CurrencyManager::SetTrekvaleDay(60);
  EXPECT_EQ(Watch(marker, 3), kMarkerScale.x);
  ShowHud();
  Watch(marker, 1.8);
  EXPECT_EQ(marker->DayNumberText->text, "10");
  EXPECT_EQ(marker->Marker->sprite, Frame("Wood"));
  EXPECT_GT(Watch(marker, 0.8), kMarkerScale.x);
  EXPECT_EQ(marker->DayNumberText->text, "60");
  EXPECT_EQ(marker->Marker->sprite, Frame("Bronze"));
}

TEST_F(DayMarkerTest, ATapShowsTheDayTooltipBelowRightFlipped) {
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  host->StartCoroutine(host->Init(BaseUrl() + "bundles/"));
  ASSERT_TRUE(RunUntil([&] { return host->ready; }));
  CurrencyManager::SetTrekvaleDay(3);
  TrekvaleDayMarker* marker = Marker();

  marker->gameObject()->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return !engine::FindObjectsOfType<TooltipInfoScript>().empty(); }));
  TooltipInfoScript* tip = engine::FindObjectsOfType<TooltipInfoScript>().front();
  EXPECT_EQ(tip->text->text, TrekvaleManager::GetTranslatedTerm(TrekvaleDayMarker::kTooltipTerm));
  EXPECT_FLOAT_EQ(tip->transform()->position().x, kMarkerAt.x + 1.8f);
  EXPECT_FLOAT_EQ(tip->transform()->position().y, kMarkerAt.y - 0.5f);
  EXPECT_EQ(tip->transform()->localScale(), Vector3(1, -1, 1));
  // The arrow points back at the marker.
  EXPECT_FLOAT_EQ(tip->tail->position().x, kMarkerAt.x);
}

}  // namespace
