// A city scene's own start against the real loopback backend: the services
// it asks for again, the result dispatcher under its root, the unlock set
// and the login flag, readiness for the loading cover, the once-per-run
// push question, the HUD counters and the return to focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/city/CityController.h"
#include "game/city/CityMusic.h"
#include "game/city/CityScene.h"
#include "game/city/WeatherScript.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/quiz/QuestionController.h"
#include "game/services/AcceptPushScript.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/Trekvale.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/startup/ParametersManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/SceneLoadingScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;

namespace {

constexpr double kLimit = 10;
constexpr const char* kRome = CityScene::kRomeScene;

class CityStartTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
  }

  // Loads the city and runs its first frame.
  CityController* Enter(const std::string& scene = kRome) {
    SceneManager::LoadScene(scene);
    Frames(2);
    CityController* city = CityController::Instance();
    EXPECT_NE(city, nullptr) << scene;
    return city;
  }
  bool Ready() {
    return RunUntil(
        [] { return CityController::Instance() && CityController::Instance()->initiated; }, kLimit);
  }
  int KelmPosted(const std::string& script) {
    int n = 0;
    for (auto& call : server().kelm().Received()) n += call.script == script;
    return n;
  }
  // Runs frames until the next one has a number that is a multiple of n.
  void ToFrameBeforeMultipleOf(long n) {
    while ((engine::Time::frameCount() + 1) % n != 0) Frames(1);
  }
  bool PushAsked() { return static_cast<bool>(AcceptPushScript::YesCallback()); }
  // Day and night come from the backend's clock with the city's data: noon
  // or midnight UTC of an ordinary day.
  void BackendAt(DayTime time) {
    const int64_t day = 1709510400;  // 2024-03-04 00:00:00 UTC
    const int64_t at = day + (time == DayTime::Night ? 23 : 12) * 3600;
    server().accounts().SetClock([at] { return at; });
    Player::Data().timeStatus = time;
  }
};

TEST_F(CityStartTest, TheCityAsksForTheServicesAgainAndReportsReadyAfterItsStart) {
  // Start-up made remote configuration for a first launch.
  FirebaseManager::Init(/*firstLaunch=*/true);
  PlayerPrefs::SetInt(Trekvale::kJustLoggedInPref, 1);
  const size_t activations = platform::SocialNetworkStandIn::Current().calls().All().size();

  CityController* city = Enter();
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->cityId, CityScene::kRomeCityId);
  EXPECT_FALSE(city->initiated) << "ready before its start-up ran";
  EXPECT_EQ(PlayerPrefs::GetInt(Trekvale::kJustLoggedInPref, -1), 0);
  EXPECT_EQ(Player::Data().currentCityId, 6);
  EXPECT_EQ(Player::Data().currentCitySceneName.value_or(""), kRome);

  ParametersManager* dispatcher = ParametersManager::Instance();
  ASSERT_NE(dispatcher, nullptr);
  EXPECT_EQ(dispatcher->gameObject()->name(), ParametersManager::kObjectName);
  EXPECT_EQ(dispatcher->transform()->parent(), city->transform()->root());
  EXPECT_EQ(dispatcher->City.get(), city);

  ASSERT_NE(FirebaseManager::Instance(), nullptr);
  EXPECT_FALSE(FirebaseManager::Instance()->FirstLaunch);
  EXPECT_NE(TrekvaleManager::Instance(), nullptr);
  EXPECT_GT(platform::SocialNetworkStandIn::Current().calls().All().size(), activations)
      << "the social network was not activated again";

  // Ready once the city's data is handed out, the slow start's pause after.
  const double from = engine::Time::time();
  ASSERT_TRUE(Ready());
  EXPECT_EQ(TimesPosted(CityController::kCityDataScript), 1);
  EXPECT_GE(engine::Time::time() - from,
            CityController::kCityDataSeconds + CityController::kInitiateSeconds - 0.05);
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(UserDataManager::kLoadScript) > 0; }, kLimit));
  EXPECT_EQ(TimesPosted(UserDataManager::kLoadScript), 1);

  // The HUD comes in half a second later, with the city's name.
  CityHUD* hud = CityHUD::Instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->hidden);
  ASSERT_TRUE(RunUntil([&] { return !hud->hidden; }, 1));
  ASSERT_TRUE(hud->CityName);
  EXPECT_EQ(hud->CityName->text, kRome);
}

TEST_F(CityStartTest, TheWholeCityOpensOutsideTheStartCityOrRightAfterALogin) {
  struct Case {
    const char* name;
    const char* scene;
    int cityId;
    int justLoggedIn;
    bool unlocked;
    bool hintsSkipped;
  } cases[] = {
      {"new player in the start city", "Rome", 6, 0, false, false},
      {"logged in, start city", "Rome", 6, 1, true, true},
      {"another city", "Lisbon", 1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    PlayerPrefs::DeleteAll();
    GiveDevice();
    SceneManager::Register("Lisbon", [](engine::Scene&) { CityScene::Build("Lisbon", 1); });
    PlayerPrefs::SetInt(Trekvale::kJustLoggedInPref, c.justLoggedIn);
    CityController* city = Enter(c.scene);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->cityId, c.cityId);
    EXPECT_EQ(PlayerPrefs::GetInt(Trekvale::kJustLoggedInPref, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(CityController::kBlockIntroTutorialPref), c.unlocked ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(CityController::kAllowDailyRewardsPref), c.unlocked ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PASSPORT_STAR_CLAIM"), c.unlocked ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(AcceptPushScript::kTryAcceptPushPref), c.unlocked ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(CityController::kAnsweredSingleQuestionsPref),
              c.unlocked ? CityController::kAnsweredSingleQuestionsOpen : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(CityController::kSeenSuggestedItemPref), c.hintsSkipped ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(CityController::kSeenEnergyTooltipPref), c.hintsSkipped ? 1 : 0);
    // Every city shows the coin and ticket counters.
    EXPECT_EQ(PlayerPrefs::GetInt(CityController::kMenuCoinsPref), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(CityController::kMenuTicketsPref), 1);
  }
}

TEST_F(CityStartTest, ThePushQuestionIsAskedOncePerRunOnAFrameMultipleOfSixtyWhileAllowed) {
  PlayerPrefs::SetInt(AcceptPushScript::kSeenPushQuestionPref, 0);
  PlayerPrefs::SetInt(AcceptPushScript::kTryAcceptPushPref, 0);
  Enter();
  Frames(130);
  EXPECT_FALSE(PushAsked()) << "asked while not allowed";
  EXPECT_FALSE(CityController::PushRegistered()) << "a disallowed look used up the run's question";

  PlayerPrefs::SetInt(AcceptPushScript::kTryAcceptPushPref, 1);
  ToFrameBeforeMultipleOf(CityController::kPushCheckFrames);
  EXPECT_FALSE(PushAsked());
  Frames(1);
  EXPECT_TRUE(PushAsked()) << "frame " << engine::Time::frameCount();

  // Not again in this run, not even in the next city.
  AcceptPushScript::YesCallback() = nullptr;
  Enter();
  Frames(130);
  EXPECT_FALSE(PushAsked());

  // The next run asks again while the question is unanswered.
  RestartWorld();
  Enter();
  Frames(static_cast<int>(CityController::kPushCheckFrames) + 1);
  EXPECT_TRUE(PushAsked());
}

// The city's currency display fills the HUD's counters on the frame after
// a render, and only then.
TEST_F(CityStartTest, TheHudCountersShowTheTotalsOnTheFrameAfterARender) {
  CurrencyManager::RenderCurrency(
      Json{{"coins", 1200}, {"tickets", 30}, {"energy", 7}, {"max_energy", 40}});
  Enter();
  CityHUD* hud = CityHUD::Instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->Coins && hud->Tickets && hud->Energy && hud->EnergyText);
  ASSERT_TRUE(hud->Coins->ButtonText && hud->Tickets->ButtonText);
  ASSERT_TRUE(hud->Coins->Icon && hud->Tickets->Icon && hud->Energy->Icon);
  ASSERT_TRUE(hud->Backpack && hud->Backpack->Icon);
  // Received locations fly to the globe's icon.
  ASSERT_TRUE(hud->Globe && hud->Globe->Icon);
  engine::TextLabel* coins = hud->Coins->ButtonText.get();
  engine::TextLabel* tickets = hud->Tickets->ButtonText.get();
  EXPECT_EQ(hud->EnergyText.get(), hud->Energy->ButtonText.get());
  EXPECT_EQ(coins->text, "1200");
  EXPECT_EQ(tickets->text, "30");
  EXPECT_EQ(hud->EnergyText->text, "7/40");

  // The city's own data brings the backend's totals; once they are shown,
  // the next render is drawn on the frame after it.
  ASSERT_TRUE(Ready());
  RunFor(1.1);
  CurrencyManager::RenderCurrency(
      Json{{"coins", 45}, {"tickets", 2}, {"energy", 3}, {"max_energy", 40}});
  EXPECT_NE(coins->text, "45");
  Frames(1);
  EXPECT_EQ(coins->text, "45");
  EXPECT_EQ(tickets->text, "2");
  EXPECT_EQ(hud->EnergyText->text, "3/40");
}

TEST_F(CityStartTest, RegainingFocusReportsTheAppStartAndOnceReadyTheActivity) {
  // The activity report is only for players past the introduction.
  PlayerPrefs::SetInt(CityController::kAllowDailyRewardsPref, 1);
  Enter();
  auto settle = [&] { RunFor(1); };

  struct Step {
    const char* name;
    bool focus;
    // Reports since the city was entered, this step's included.
    int appStarts;
    int activities;
    // Reloads of the currency totals.
    int reloads;
  };
  const int appStartsBefore = KelmPosted(Kelm::kSavePlayerScript);
  const int activitiesBefore = TimesPosted(TrekvaleManager::kActivityScript);
  const int reloadsBefore = TimesPosted(CurrencyManager::kUserCurrencyScript);

  // Before the city is ready only the app start is reported.
  ASSERT_FALSE(CityController::Instance()->initiated);
  world().SetFocus(true);
  ASSERT_TRUE(
      RunUntil([&] { return KelmPosted(Kelm::kSavePlayerScript) == appStartsBefore + 1; }, kLimit));
  EXPECT_EQ(TimesPosted(TrekvaleManager::kActivityScript), activitiesBefore);
  EXPECT_EQ(TimesPosted(CurrencyManager::kUserCurrencyScript), reloadsBefore);
  ASSERT_TRUE(Ready());
  // The hand-out of the city's data reports the activity once itself.
  ASSERT_TRUE(RunUntil(
      [&] { return TimesPosted(TrekvaleManager::kActivityScript) == activitiesBefore + 1; },
      kLimit));
  const int handOutActivities = 1;

  const Step steps[] = {
      {"losing focus does nothing", false, 1, 0, 0},
      {"regaining it reports both and reloads the totals", true, 2, 1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    world().SetFocus(s.focus);
    if (s.activities > 0) {
      ASSERT_TRUE(RunUntil(
          [&] {
            return KelmPosted(Kelm::kSavePlayerScript) == appStartsBefore + s.appStarts &&
                   TimesPosted(TrekvaleManager::kActivityScript) ==
                       activitiesBefore + handOutActivities + s.activities &&
                   TimesPosted(CurrencyManager::kUserCurrencyScript) == reloadsBefore + s.reloads;
          },
          kLimit));
    }
    settle();
    EXPECT_EQ(KelmPosted(Kelm::kSavePlayerScript), appStartsBefore + s.appStarts);
    EXPECT_EQ(TimesPosted(TrekvaleManager::kActivityScript),
              activitiesBefore + handOutActivities + s.activities);
    EXPECT_EQ(TimesPosted(CurrencyManager::kUserCurrencyScript), reloadsBefore + s.reloads);
  }
}

TEST_F(CityStartTest, TheDayMusicFadesInByDayAndNotAtNight) {
  struct Case {
    DayTime time;
    bool plays;
  } cases[] = {{DayTime::Day, true}, {DayTime::Night, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.time));
    RestartWorld();
    BackendAt(c.time);
    Enter();
    CityMusic* music = CityMusic::Instance();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->Source);
    ASSERT_NE(music->Source->clip, nullptr);
    RunFor(CityMusic::kDayMusicSeconds + 0.5);
    EXPECT_EQ(music->MusicDayTime, c.time);
    EXPECT_EQ(music->Source->isPlaying(), c.plays);
    EXPECT_FLOAT_EQ(music->Source->volume(), c.plays ? 1.0f : 0.0f);
  }
}

TEST_F(CityStartTest, LoadingTheCityBehindTheCoverArrivesWithTheCoverLifted) {
  SceneLoadingScript::Load(kRome, /*isFast=*/true, /*endWithTimeline=*/true);
  ASSERT_TRUE(RunUntil(
      [] {
        engine::Scene* active = SceneManager::GetActiveScene();
        return active && active->name() == kRome && !FastSceneLoadingScript::Instance() &&
               !SceneManager::GetSceneByName(LoadingSceneScript::kSceneName);
      },
      30));
  ASSERT_NE(CityController::Instance(), nullptr);
  EXPECT_TRUE(CityController::Instance()->initiated);
  EXPECT_FALSE(FastSceneLoadingScript::IsHiding());
  EXPECT_NE(GameObject::Find(ParametersManager::kObjectName), nullptr);
}

// The fixed fades other screens call, from full day volume: their levels,
// their lengths, and the ease-out sine on the way.
TEST_F(CityStartTest, TheFixedFadesReachTheirLevelsInTheirTimes) {
  struct Case {
    const char* name;
    void (CityMusic::*fade)();
    float music, musicSeconds, noise, noiseSeconds;
  } cases[] = {
      {"tune down", &CityMusic::TuneDown, 0.3f, 1, 0.1f, 2},
      {"silence", &CityMusic::Silence, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    BackendAt(DayTime::Day);
    Enter();
    CityMusic* music = CityMusic::Instance();
    ASSERT_NE(music, nullptr);
    RunFor(CityMusic::kDayMusicSeconds + 0.5);
    ASSERT_FLOAT_EQ(music->Source->volume(), 1);
    ASSERT_FLOAT_EQ(music->NoiceSource->volume(), 0.4f);

    (music->*c.fade)();
    RunFor(c.musicSeconds / 2);
    // Ease-out sine: past the straight line's midpoint at half time.
    EXPECT_NEAR(music->Source->volume(), 1 + (c.music - 1) * std::sin(3.14159265f / 4), 0.03);
    RunFor(c.musicSeconds / 2);
    EXPECT_FLOAT_EQ(music->Source->volume(), c.music);
    if (c.noiseSeconds > c.musicSeconds) {
      EXPECT_GT(music->NoiceSource->volume(), c.noise);
    }
    RunFor(c.noiseSeconds - c.musicSeconds);
    EXPECT_FLOAT_EQ(music->NoiceSource->volume(), c.noise);

    music->TuneUp();
    RunFor(1);
    EXPECT_FLOAT_EQ(music->Source->volume(), 1);
    EXPECT_FLOAT_EQ(music->NoiceSource->volume(), 0.4f);
  }
}

// A popup right after the city's start: the day music is still fading in
// over 3 s, and a further tune-up runs beside it. Tuning down stops both.
TEST_F(CityStartTest, TuningDownStopsEveryFadeStillRunning) {
  BackendAt(DayTime::Day);
  Enter();
  CityMusic* music = CityMusic::Instance();
  ASSERT_NE(music, nullptr);
  RunFor(0.5);
  music->TuneUp();
  RunFor(0.5);
  music->TuneDown();
  RunFor(CityMusic::kDayMusicSeconds + 1);
  EXPECT_FLOAT_EQ(music->Source->volume(), 0.3f);
  EXPECT_FLOAT_EQ(music->NoiceSource->volume(), 0.1f);
}

// At night or while the quiz is shown only silence works.
TEST_F(CityStartTest, AtNightOrUnderTheQuizOnlySilenceWorks) {
  for (bool quiz : {false, true}) {
    SCOPED_TRACE(quiz ? "quiz shown" : "night");
    RestartWorld();
    BackendAt(quiz ? DayTime::Day : DayTime::Night);
    Enter();
    CityMusic* music = CityMusic::Instance();
    ASSERT_NE(music, nullptr);
    RunFor(CityMusic::kDayMusicSeconds + 0.5);
    if (quiz) {
      QuestionController* controller = QuestionController::Instance();
      ASSERT_NE(controller, nullptr);
      controller->Shown = true;
    }
    music->Source->set_volume(0.5f);
    music->NoiceSource->set_volume(0.5f);
    music->TuneDown();
    RunFor(2.5);
    music->TuneUp();
    RunFor(1.5);
    EXPECT_FLOAT_EQ(music->Source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(music->NoiceSource->volume(), 0.5f);
    music->Silence();
    RunFor(1.5);
    EXPECT_FLOAT_EQ(music->Source->volume(), 0);
    EXPECT_FLOAT_EQ(music->NoiceSource->volume(), 0);
  }
}

// The pieces other screens call work without the parts a city may lack.
TEST_F(CityStartTest, MusicZoomAndFireworksWorkWithPartsMissing) {
  Player::Data().timeStatus = DayTime::Day;
  GameObject::Create("BareWeather")->AddComponent<WeatherScript>();
  auto* bare = GameObject::Create("BareMusic")->AddComponent<CityMusic>();
  Frames(2);
  bare->TuneDown();
  bare->Silence();
  bare->TuneUp();
  bare->StopTuneUpAndSilence();
  bare->TuneDownForSpeech();
  bare->RevertTuneDownForSpeech();
  Player::Data().timeStatus = DayTime::Night;
  Frames(2);
  EXPECT_TRUE(bare->IsNight());

  auto* pinch = GameObject::Create("BarePinch")->AddComponent<CityPinchController>();
  pinch->DefaultZoom();
  Frames(30);
  EXPECT_EQ(pinch->defaultZoomRequests, 0);

  // A show without background, sounds or templates runs to its end.
  auto* fireworks = GameObject::Create("Fireworks")->AddComponent<CityFireworks>();
  fireworks->NoOfFireworks = 5;
  CityFireworks::Show() = true;
  fireworks->Refresh();
  EXPECT_FALSE(CityFireworks::Show());
  RunFor(CityFireworks::kFanfareSeconds + CityFireworks::kBeforeBurstsSeconds +
         CityFireworks::kAfterShowSeconds + 1);
  EXPECT_EQ(fireworks->transform()->childCount(), 0);
}

// Back to rest size in 0.4 s from a zoom; nothing at rest size.
TEST_F(CityStartTest, DefaultZoomGlidesBackToRestSizeOnlyWhenZoomed) {
  auto* pinch = GameObject::Create("Pinch")->AddComponent<CityPinchController>();
  pinch->PinchObject = GameObject::Create("Picture");
  Frames(1);
  pinch->DefaultZoom();
  EXPECT_EQ(pinch->defaultZoomRequests, 0) << "a glide started at rest size";

  engine::Transform* picture = pinch->PinchObject->transform();
  picture->set_localScale({1.5f, 1.5f, 1});
  pinch->DefaultZoom();
  EXPECT_EQ(pinch->defaultZoomRequests, 1);
  RunFor(CityPinchController::kDefaultZoomSeconds / 2);
  EXPECT_GT(picture->localScale().x, 1.0f);
  EXPECT_LT(picture->localScale().x, 1.5f);
  RunFor(CityPinchController::kDefaultZoomSeconds / 2 + 0.05);
  EXPECT_EQ(picture->localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
