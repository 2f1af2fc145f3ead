// The dart game's board parts on their own: the pool that lends darts and
// grows, and a stuck dart's landing check and fall.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/dart/Dart.h"
#include "game/minigames/action/dart/DartPool.h"

using namespace game;
using engine::GameObject;

namespace {

class DartPartsTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* go = GameObject::Create("DartPool");
    pool = go->AddComponent<DartPool>();
    pool->pooledAmount = 4;
    pool->dartObject = engine::Prefab("Dart", [] {
      GameObject* dart = GameObject::Create("Dart");
      dart->AddComponent<Dart>();
      GameObject::Create("DartVisual", dart->transform());
      return dart;
    });
    Frames(1);
  }
  // A dart of the pool stuck at that point.
  Dart* Stick(engine::Vector3 at) {
    GameObject* go = pool->GetInactiveDart();
    go->transform()->set_localPosition(at);
    go->SetActive(true);
    return go->GetComponent<Dart>();
  }
  static bool Falling(const Dart* dart) {
    return dart->gameObject()->activeSelf() && dart->transform()->localPosition().y < -5;
  }

  DartPool* pool = nullptr;
};

TEST_F(DartPartsTest, ThePoolLendsItsFirstFreeDartAndGrowsWhenAllAreOut) {
  ASSERT_EQ(pool->darts.size(), 4u);
  for (const auto& dart : pool->darts) {
    EXPECT_FALSE(dart->activeSelf());
    EXPECT_EQ(dart->transform()->parent(), pool->transform());
  }
  std::vector<GameObject*> out;
  for (int i = 0; i < 4; ++i) {
    GameObject* dart = pool->GetInactiveDart();
    EXPECT_EQ(dart, pool->darts[static_cast<size_t>(i)].get());
    dart->SetActive(true);
    out.push_back(dart);
  }
  // All four are out: a fifth is made, inactive, at the end of the list.
  GameObject* fifth = pool->GetInactiveDart();
  ASSERT_NE(fifth, nullptr);
  EXPECT_FALSE(fifth->activeSelf());
  EXPECT_EQ(pool->darts.size(), 5u);
  EXPECT_EQ(pool->darts.back().get(), fifth);
  EXPECT_EQ(fifth->transform()->parent(), pool->transform());
  // A dart given back is the first one lent again.
  out[1]->SetActive(false);
  EXPECT_EQ(pool->GetInactiveDart(), out[1]);
}

TEST_F(DartPartsTest, ALandingKnocksOffEveryDartNearerThanTheLimitAndAMissKnocksOffNone) {
  Dart* near1 = Stick({0.3f, 0, 0});
  Dart* near2 = Stick({0, 0.44f, 0});
  Dart* atLimit = Stick({0.45f, 0, 0});
  Dart* missed = Stick({0, 0.1f, 0});
  missed->CheckCollision(0.2f, true);
  RunFor(1.1);
  // The miss falls by itself and takes nobody with it.
  EXPECT_TRUE(Falling(missed));
  EXPECT_FALSE(Falling(near1));
  EXPECT_FALSE(Falling(near2));

  Dart* landed = Stick({0, 0, 0});
  landed->CheckCollision(0.2f);
  RunFor(0.1);
  EXPECT_FALSE(Falling(near1)) << "the check waits for the delay";
  RunFor(1.0);
  EXPECT_TRUE(Falling(near1));
  EXPECT_TRUE(Falling(near2));
  EXPECT_FALSE(Falling(atLimit));
  EXPECT_FALSE(Falling(landed));
}

TEST_F(DartPartsTest, AFallingDartDropsTurnsOverAndGoesBackToThePoolAfterTwoSeconds) {
  Dart* dart = Stick({1, 2, 0});
  dart->CheckCollision(0, true);
  RunFor(1.0);
  EXPECT_NEAR(dart->transform()->localPosition().y, 2 - 7.5f, 1e-4);
  EXPECT_NEAR(dart->transform()->localPosition().x, 1, 1e-4);
  EXPECT_NEAR(std::abs(dart->Visual()->localEulerAngles().z), 180, 1e-2);
  EXPECT_TRUE(dart->gameObject()->activeSelf());
  RunFor(1.1);
  EXPECT_FALSE(dart->gameObject()->activeSelf());
  EXPECT_EQ(pool->GetInactiveDart(), dart->gameObject());
}

TEST_F(DartPartsTest, ADartKnockedOffTwiceStaysInPlayWhenItIsLentOutAgain) {
  Dart* dart = Stick({0, 0, 0});
  dart->CheckCollision(0, true);
  RunFor(0.5);
  // Hit again on its way down.
  dart->CheckCollision(0, true);
  RunFor(1.7);
  ASSERT_FALSE(dart->gameObject()->activeSelf());
  ASSERT_EQ(Stick({1, 1, 0}), dart);
  // The second fall's return was due half a second after the first.
  RunFor(1);
  EXPECT_TRUE(dart->gameObject()->activeSelf());
  EXPECT_EQ(dart->transform()->localPosition(), engine::Vector3(1, 1, 0));
}

}  // namespace
