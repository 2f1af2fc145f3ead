// The piggy bank's HUD button on the text view, for each state of the
// record: what is inside of the most it takes, locked below the least,
// full with its time left, and an expired one read as a new, empty one;
// the count on its face shown at the record's amount.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/PiggyHUDButton.h"
#include "game/economy/PiggybankData.h"
#include "game/economy/UserDataManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/GameContent.h"
#include "game/ui/CityHUD.h"
#include "game/ui/RaycastHandler.h"

namespace {

constexpr int64_t kHour = 3600;

class PiggyTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    game::RegisterGameContent();
    world().clock().Set(1'700'000'000, 2 * 3600);
    game::FirebaseManager::EnsureCreated();
    game::CurrencyManager::SetTrekvaleDay(15);
    game::Player::Data().timeStatus = game::DayTime::Day;
  }
  static int64_t LocalNow() { return engine::World::Current().clock().LocalUnixNow(); }
  // The record loaded with this piggy bank, then a shown HUD with the
  // button.
  void Show(std::optional<game::PiggybankData> piggy) {
    game::UserDataManager::Initialized() = false;
    game::UserDataManager::Init();
    ASSERT_TRUE(RunUntil([] { return !game::UserDataManager::Instance()->pendingInit; }, 30));
    game::UserDataManager::AdditionalData()->Piggybank = piggy;
    game::UserDataManager::Instance()->IsDirty = false;
    engine::PlayerPrefs::SetString(game::UserDataManager::kLastSeenPiggyScorePref,
                                   std::to_string(piggy ? piggy->Amount : 0));
    game::CameraHandler::BuildRig()->AddComponent<game::RaycastHandler>();
    hud_ = engine::GameObject::Create("HUD")->AddComponent<game::CityHUD>();
    hud_->Show();
    game::PiggyHUDButton::Build(hud_, {-2, 0, 0}, {-2.5f, 0, 0});
    RunFor(1.5);
  }
  std::string Screen() {
    std::ostringstream out;
    trekvale::TextView view(out);
    trekvale::AddGameDescribers(view);
    view.Show();
    return out.str();
  }
  game::CityHUD* hud_ = nullptr;
};

TEST_F(PiggyTextViewTest, TheButtonTellsWhatIsInsideForEachStateOfTheRecord) {
  const std::optional<game::PiggySettings> settings = game::PiggybankData::Settings();
  ASSERT_TRUE(settings);
  const std::string max = std::to_string(settings->MaxAmount);
  const std::string min = std::to_string(settings->MinAmount);
  struct Case {
    const char* name;
    bool stored;
    int64_t expiresIn;  // seconds from now; 0 for no window
    int64_t amount;
    std::string state;  // the button's line after its name
  };
  const Case cases[] = {
      {"none yet", false, 0, 0, "0 of " + max + " coins, locked below " + min},
      {"below the least", true, 0, 500, "500 of " + max + " coins, locked below " + min},
      {"open", true, 0, settings->MinAmount, min + " of " + max + " coins, open"},
      {"full", true, 2 * kHour + 30, settings->MaxAmount,
       max + " of " + max + " coins, full, 2h 0m left"},
      {"expired: a new one", true, -10, settings->MaxAmount,
       "0 of " + max + " coins, locked below " + min},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<game::PiggybankData> piggy;
    if (c.stored)
      piggy = game::PiggybankData{c.expiresIn ? LocalNow() + c.expiresIn : 0, c.amount, true, true};
    Show(piggy);
    const std::string screen = Screen();
    EXPECT_TRUE(std::regex_search(
        screen, std::regex("\n\\[[0-9]+\\] PiggyButtonFace [^\n]*\\(piggy bank: " + c.state +
                           ", opens PiggybankPopup\\)\n")))
        << screen;
    engine::Destroy(hud_->gameObject());
    Frames(1);
  }
}

}  // namespace
