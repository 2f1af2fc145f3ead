// The sight photo scene: the sight drawn from the world's seeded source,
// the giving buttons only at the fountain, the purse they empty, the
// camera's flash and the photo it leaves; and the seeded sight whose card
// opens the scene, with the scene's way back to the city.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/activities/SightCameraButton.h"
#include "game/activities/SightController.h"
#include "game/activities/SightGiveButton.h"
#include "game/activities/SightPhotoContent.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/city/CityController.h"
#include "game/city/SightSeeingPinPoint.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 20;

class SightPhotoTest : public testing_support::GameTest {
 protected:
  // The scene with the world's source seeded; the controller has drawn and
  // the buttons have started.
  SightController* Open(unsigned seed) {
    world().random().seed(seed);
    engine::SceneManager::LoadScene(kSightPhotoScene);
    if (!RunUntil([] { return SightController::Find() && SightController::Find()->draw > 0; }, 5))
      return nullptr;
    Frames(2);
    return SightController::Find();
  }
  // The draw the scene makes first from a source with that seed.
  static int DrawFor(unsigned seed) {
    std::mt19937 source(seed);
    return std::uniform_int_distribution<int>(1, 99)(source);
  }
  static unsigned FountainSeed() {
    unsigned seed = 1;
    while (DrawFor(seed) >= 26) ++seed;
    return seed;
  }
  static SightGiveButton* Give(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<SightGiveButton>() : nullptr;
  }
  static engine::Color Tint(const char* name) {
    GameObject* go = GameObject::Find(name);
    auto* sprite = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->color() : engine::Color::clear();
  }
  static float FlashAlpha() { return Tint(SightController::kFlashRectName).a; }
  static size_t Count(const char* name) {
    size_t n = 0;
    for (auto* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>())
      n += sprite->gameObject()->name() == name ? 1 : 0;
    return n;
  }
};

TEST(SightPhotoDraw, TheDrawChoosesTheSightAtItsBounds) {
  struct Case {
    int draw;
    const char* sight;
  };
  const Case cases[] = {{1, SightController::kFountain},   {25, SightController::kFountain},
                        {26, SightController::kColosseum}, {75, SightController::kColosseum},
                        {76, SightController::kTower},     {99, SightController::kTower}};
  for (const Case& c : cases) EXPECT_STREQ(SightController::SightOf(c.draw), c.sight) << c.draw;
}

// About a quarter of the visits stand at the fountain, and only those keep
// the giving buttons; the seed decides which, and each sight shows its own
// picture.
TEST_F(SightPhotoTest, AboutAQuarterOfVisitsShowTheFountainWithGivingButtons) {
  constexpr unsigned kVisits = 120;
  unsigned fountains = 0;
  for (unsigned seed = 1; seed <= kVisits; ++seed) {
    SCOPED_TRACE(seed);
    SightController* sight = Open(seed);
    ASSERT_NE(sight, nullptr);
    const bool fountain = DrawFor(seed) < 26;
    fountains += fountain ? 1 : 0;
    EXPECT_EQ(sight->imageName == SightController::kFountain, fountain);
    EXPECT_EQ(sight->canDonateCash, fountain);
    EXPECT_EQ(engine::FindObjectsOfType<SightGiveButton>().size(), fountain ? 2u : 0u);
    const auto pictures =
        engine::Resources::LoadAllSprites(SightController::kSpriteFolder + sight->imageName);
    ASSERT_FALSE(pictures.empty());
    ASSERT_TRUE(sight->imageHolder);
    EXPECT_EQ(sight->imageHolder->GetComponent<engine::SpriteRenderer>()->sprite, pictures[0]);
    EXPECT_EQ(sight->cashText->text, "$50");
  }
  EXPECT_GE(fountains, kVisits / 8);
  EXPECT_LE(fountains, kVisits * 3 / 8);
}

// Ten gifts of 5 empty the purse of 50; the button then turns red and
// ignores presses, as the 10 did once the purse held less than 10.
TEST_F(SightPhotoTest, TenGiftsOfFiveEmptyThePurseAndTheButtonTurnsRed) {
  SightController* sight = Open(FountainSeed());
  ASSERT_NE(sight, nullptr);
  ASSERT_NE(Give("Give5"), nullptr);
  for (int gift = 1; gift <= 10; ++gift) {
    ASSERT_TRUE(Tap("Give5"));
    EXPECT_EQ(sight->currentCash, 50 - 5 * gift);
    EXPECT_TRUE(sight->soundCashDrop->isPlaying());
    EXPECT_EQ(Give("Give10")->canAfford, sight->currentCash >= 10) << gift;
  }
  EXPECT_EQ(sight->cashText->text, "$0");
  EXPECT_FALSE(Give("Give5")->canAfford);
  EXPECT_EQ(Tint("Give5"), SightGiveButton::kShortColor);
  EXPECT_EQ(Tint("Give10"), SightGiveButton::kShortColor);
  ASSERT_TRUE(Tap("Give5"));
  ASSERT_TRUE(Tap("Give10"));
  EXPECT_EQ(sight->currentCash, 0) << "a red button gives nothing";

  sight->addCash(5);
  Frames(1);
  EXPECT_TRUE(Give("Give5")->canAfford);
  EXPECT_EQ(Tint("Give5"), engine::Color::white());
  EXPECT_TRUE(sight->soundCash->isPlaying());
}

// The camera flashes and leaves a photo with its close and share buttons;
// pressed during the flash it does nothing, pressed over a photo it takes
// that photo down at once and shows a new one after the flash.
TEST_F(SightPhotoTest, TheCameraFlashesThenShowsAPhotoAndIgnoresPressesDuringTheFlash) {
  SightController* sight = Open(FountainSeed());
  ASSERT_NE(sight, nullptr);
  auto* camera = GameObject::Find("CameraButton")->GetComponent<SightCameraButton>();
  ASSERT_TRUE(Tap("CameraButton"));
  EXPECT_FALSE(camera->isActive);
  EXPECT_EQ(Tint("CameraButton"), SightCameraButton::kPressedColor);
  EXPECT_GT(FlashAlpha(), 0);
  ASSERT_TRUE(Tap("CameraButton"));  // during the flash
  float highest = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, FlashAlpha());
        return camera->isActive;
      },
      2));
  EXPECT_FLOAT_EQ(highest, 1);
  EXPECT_EQ(FlashAlpha(), 0);
  EXPECT_EQ(Tint("CameraButton"), engine::Color::white());
  ASSERT_TRUE(sight->photoShown());
  EXPECT_EQ(Count("Photo"), 1u) << "one flash, one photo";
  EXPECT_TRUE(sight->redCross && sight->facebookShare);
  const float y = sight->photo->transform()->position().y;
  EXPECT_NEAR(y, sight->cameraPositionY + 0.05f * sight->cameraHeight, 1e-4f);
  EXPECT_GT(sight->redCross->transform()->position().x, 0);
  EXPECT_LT(sight->facebookShare->transform()->position().x, 0);

  engine::Ref<GameObject> first = sight->photo;
  ASSERT_TRUE(Tap("CameraButton"));
  EXPECT_FALSE(first) << "the shown photo goes when the flash starts";
  EXPECT_FALSE(sight->photoShown());
  ASSERT_TRUE(RunUntil([&] { return sight->photoShown(); }, 2));
  EXPECT_EQ(Count("Photo"), 1u);
  EXPECT_EQ(Count("WhiteFrame"), 1u);

  ASSERT_TRUE(Tap("FacebookShare(Clone)"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Facebook shared: "));
  EXPECT_TRUE(sight->photoShown()) << "sharing leaves the photo";
  ASSERT_TRUE(Tap("RedCross(Clone)"));
  EXPECT_FALSE(sight->photoShown());
  EXPECT_FALSE(sight->redCross || sight->facebookShare || sight->whiteFrame);
}

// The seeded sight of Athens opens the photo scene from its card, and the
// scene's own button goes back to the city.
TEST_F(SightPhotoTest, TheSeededSightOpensThePhotoSceneAndItsButtonGoesBackToTheCity) {
  constexpr int64_t kAthens = 7;
  constexpr int64_t kPhotoSight = 4;
  world().clock().Set(kNoon);
  KeepBackendOnWorldClock();
  const std::string uid = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
  server().Db().Execute(
      "UPDATE accounts SET current_city_id = ? WHERE id = "
      "(SELECT account_id FROM devices WHERE uid = ?)",
      {kAthens, std::stoll(uid)});
  Player::Data().currentCityId = kAthens;
  Player::Data().currentCitySceneName = "Athens";
  auto inAthens = [] {
    CityController* city = CityController::Instance();
    return city && city->initiated && engine::SceneManager::GetActiveScene() &&
           engine::SceneManager::GetActiveScene()->name() == "Athens";
  };
  CityController::FromSplash() = true;
  engine::SceneManager::LoadScene("Athens");
  ASSERT_TRUE(RunUntil(inAthens, 30));
  RunFor(2);

  ParameterPassing::PutParameter("souvenir_id", std::to_string(kPhotoSight));
  SightPopupState::SouvenirStatus() = SightPinPointStatus::Unlocked;
  PopupsManager::Instance()->ShowPopup(SouvenirPopupScript::kPopupName);
  auto card = [] {
    GameObject* go = GameObject::Find(SouvenirPopupScript::kPopupName);
    return go ? go->GetComponent<SouvenirPopupScript>() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return card() && card()->JobId > 0; }, kLimit));
  EXPECT_EQ(card()->SceneName, kSightPhotoScene);
  RunFor(1.2);  // the start button arms after a second
  card()->StartButtonContainer->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return SightController::Find() != nullptr; }, kLimit));
  RunFor(2);

  ASSERT_TRUE(Tap("BackToCity"));
  ASSERT_TRUE(RunUntil(inAthens, 30));
  EXPECT_EQ(SightController::Find(), nullptr);
}

}  // namespace
