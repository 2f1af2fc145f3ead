// The full-screen reward claim, driven tap by tap on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "game/ui/FullScreenClaimContent.h"
#include "game/ui/FullScreenClaimController.h"

using namespace game;

namespace {

constexpr const char* kChest = "GlobalResources/FullScreenClaim/ClaimObjects/GoldChest";
// Longer than the opening (about 1.15 s) and the summary's entries.
constexpr double kSettle = 2;

class FullScreenClaimTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterFullScreenClaimContent();
  }

  engine::Ref<FullScreenClaimController> Open(std::vector<FullScreenClaimItem> rewards,
                                              bool activate = true) {
    engine::Ref<FullScreenClaimController> claim(FullScreenClaimController::Show(
        kChest, {1, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}, {1, 1, 0, 0.5f}, [this] { ++closes_; }));
    EXPECT_TRUE(claim);
    if (!claim) return claim;
    claim->SetRewardObjects(std::move(rewards));
    if (activate) {
      claim->Activate();
      RunFor(1);
    }
    return claim;
  }

  // Taps (the tap message the overlay's template answers) and lets the
  // overlay settle; returns the rewards still to come that the reveal shows.
  std::string Tap(const engine::Ref<FullScreenClaimController>& claim) {
    claim->gameObject()->SendMessage("Clicked");
    RunFor(kSettle);
    if (!claim || !claim->Claimer) return "";
    return claim->Claimer->ItemsRemaining->text;
  }

  int closes_ = 0;
};

const std::vector<FullScreenClaimItem> kThree = {
    {"COINS", 50, "", ""}, {"TICKETS", 2, "", ""}, {"ITEM", 0, "Lantern", ""}};

TEST_F(FullScreenClaimTest, ThreeRewardsCountDownAndLineUpCentred) {
  auto claim = Open(kThree);
  struct Step {
    const char* remaining;
    const char* amountText;
  };
  const Step steps[] = {{"2", "x50"}, {"1", "x2"}, {"0", "Lantern"}};
  for (const auto& step : steps) {
    EXPECT_EQ(Tap(claim), step.remaining);
    EXPECT_EQ(claim->Claimer->ItemAmount->text, step.amountText) << step.remaining;
  }
  EXPECT_EQ(claim->Claims(), 3);
  Tap(claim);
  ASSERT_TRUE(claim->SummaryShown());
  const auto& entries = claim->Summary->SummaryItems;
  ASSERT_EQ(entries.size(), 3u);
  const float xs[] = {-3, 0, 3};
  for (size_t i = 0; i < entries.size(); ++i) {
    ASSERT_TRUE(entries[i]);
    EXPECT_FLOAT_EQ(entries[i]->transform()->localPosition().x, xs[i]) << i;
  }
  EXPECT_EQ(entries[0]->ItemName->text, "x50");
  EXPECT_EQ(entries[2]->ItemName->text, "Lantern");
  EXPECT_EQ(closes_, 0);
  claim->ClaimClick();
  RunFor(0.1);
  EXPECT_FALSE(claim);
  EXPECT_EQ(closes_, 1);
}

TEST_F(FullScreenClaimTest, TheFirstTapOpensTheChestThenALightBurstsAndFadesBehindIt) {
  auto claim = Open(kThree);
  ASSERT_TRUE(claim->ClosedSprite && claim->OpenSprite && claim->ClaimGlow);
  EXPECT_TRUE(claim->ClosedSprite->enabled());
  EXPECT_FALSE(claim->OpenSprite->enabled());
  EXPECT_FALSE(claim->ClaimGlow->gameObject()->activeSelf());
  const double tapped = engine::Time::time();
  claim->gameObject()->SendMessage("Clicked");
  // The open picture replaces the closed one a tenth into the stretch,
  // which starts 0.2 s after the 0.15 s squash.
  const double stretch =
      FullScreenClaimController::kSquashSeconds + FullScreenClaimController::kStretchAfter;
  ASSERT_TRUE(RunUntil([&] { return claim->OpenSprite->enabled(); }, 1));
  EXPECT_NEAR(engine::Time::time() - tapped,
              stretch + 0.1 * FullScreenClaimController::kStretchSeconds, 2 * kFrame);
  EXPECT_FALSE(claim->ClosedSprite->enabled());
  // The light shows 0.4 s after the squash, grows to full light, and the
  // chest goes when it is full.
  const double burst =
      FullScreenClaimController::kSquashSeconds + FullScreenClaimController::kBurstAfter;
  ASSERT_TRUE(RunUntil([&] { return claim->ClaimGlow->gameObject()->activeSelf(); }, 1));
  EXPECT_NEAR(engine::Time::time() - tapped, burst, 2 * kFrame);
  RunFor(FullScreenClaimController::kBurstLegSeconds + kFrame);
  EXPECT_NEAR(claim->ClaimGlow->transform()->localScale().x, 20, 0.5f);
  EXPECT_NEAR(claim->ClaimGlow->color().a, 1, 0.05f);
  EXPECT_FALSE(claim->ClaimObject->activeSelf());
  // Then it shrinks away and fades out.
  RunFor(FullScreenClaimController::kBurstLegSeconds + kFrame);
  EXPECT_NEAR(claim->ClaimGlow->transform()->localScale().x, 0, 1e-3f);
  EXPECT_NEAR(claim->ClaimGlow->color().a, 0, 1e-3f);
}

TEST_F(FullScreenClaimTest, TapsThatComeTooEarlyChangeNothing) {
  // Before Activate (the caller's request still runs) and before the claim
  // object shows, then during the opening.
  auto claim = Open(kThree, false);
  claim->ClaimClick();
  RunFor(kSettle);
  EXPECT_EQ(claim->Claims(), 0);
  EXPECT_FALSE(claim->SummaryShown());
  claim->Activate();
  RunFor(0.3);
  claim->ClaimClick();
  RunFor(kSettle);
  EXPECT_EQ(claim->Claims(), 0) << "the claim object was not showing yet";

  claim->ClaimClick();
  RunFor(0.5);
  claim->ClaimClick();
  claim->ClaimClick();
  RunFor(kSettle);
  EXPECT_EQ(claim->Claims(), 1) << "taps during the opening count for nothing";
  EXPECT_EQ(claim->Claimer->ItemsRemaining->text, "2");
  EXPECT_EQ(closes_, 0);
}

TEST_F(FullScreenClaimTest, ShortListsTakeOneTapPerStep) {
  struct Case {
    const char* name;
    std::vector<FullScreenClaimItem> rewards;
    int tapsToSummary;
  };
  const Case cases[] = {
      {"one reward", {{"TICKETS", 5, "", ""}}, 2},
      {"empty list", {}, 1},
  };
  for (const auto& c : cases) {
    closes_ = 0;
    auto claim = Open(c.rewards);
    for (int i = 0; i < c.tapsToSummary; ++i) {
      EXPECT_FALSE(claim->SummaryShown()) << c.name << " tap " << i;
      Tap(claim);
    }
    ASSERT_TRUE(claim) << c.name;
    EXPECT_TRUE(claim->SummaryShown()) << c.name;
    EXPECT_EQ(claim->Summary->SummaryItems.size(), c.rewards.size()) << c.name;
    EXPECT_EQ(closes_, 0) << c.name;
    Tap(claim);
    EXPECT_FALSE(claim) << c.name;
    EXPECT_EQ(closes_, 1) << c.name;
  }
}

TEST_F(FullScreenClaimTest, AReplyForAClosedOverlayDoesNothing) {
  auto claim = Open({});
  Tap(claim);
  ASSERT_TRUE(claim->SummaryShown());
  claim->ClaimClick();
  // A late reply in the frame the overlay closes, then after it is gone.
  if (claim) {
    claim->SetRewardObjects(kThree);
    claim->Activate();
    claim->ClaimClick();
  }
  RunFor(kSettle);
  EXPECT_FALSE(claim);
  EXPECT_EQ(closes_, 1);
}

}  // namespace
