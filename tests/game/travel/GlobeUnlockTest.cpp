// The globe's city panel, its controls and the two shortcuts to a city, on
// the loopback backend: what the panel offers for each kind of city, a
// city unlocked for tickets after its animation and one reached by
// travelling now for coins, one purchase at a time, and the drag, flick
// and pinch that turn and zoom the globe.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "backend/UnlockScripts.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/GlobeZoomer.h"
#include "game/travel/UnlockCityPopup.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;
constexpr int64_t kNewYork = 88;

class GlobeUnlockTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    arrived_ = std::make_shared<std::vector<std::string>>();
    for (const char* city : {"Lisbon", "New York"}) {
      const std::string name = std::string(GlobeTraveler::kArrivingPrefix) + city;
      auto arrived = arrived_;
      engine::SceneManager::Register(name, [arrived, city](engine::Scene&) {
        arrived->push_back(city);
        GameObject::Create("Arrived");
      });
    }
  }

  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    EnterCity(CityArrival::FromStartScreen);
    ASSERT_TRUE(LoadSeededTexts());
    server().ClearReceived();
  }

  int64_t Account() {
    return server().Db().Query("SELECT account_id FROM devices WHERE uid = ?",
                               {std::stoll(uid_)})[0]["account_id"];
  }
  int64_t One(const std::string& sql) {
    const auto rows = server().Db().Query(sql, {Account()});
    return rows.empty() ? -1 : rows[0]["n"].get<int64_t>();
  }
  // His coins and tickets on the server, read by the client too.
  void Give(int64_t coins, int64_t tickets) {
    auto& db = server().Db();
    db.Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {Account(), coins});
    db.Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {Account(), tickets});
    bool read = false;
    CurrencyManager::RefreshCoinsAndTickets([&] { read = true; });
    ASSERT_TRUE(RunUntil([&] { return read; }, 10));
  }

  static GlobeScript* Globe() { return engine::FindObjectOfType<GlobeScript>(); }
  static GlobeLocationPopupScript* Panel() { return GlobeLocationPopupScript::Instance(); }
  static UnlockCityPopup* Unlock() { return engine::FindObjectOfType<UnlockCityPopup>(); }
  static GlobeRotator* Rotator(bool tilt) {
    for (GlobeRotator* r : engine::FindObjectsOfType<GlobeRotator>())
      if (r->RotateX == tilt) return r;
    return nullptr;
  }

  // The globe opened from the city, turned to his own city and at rest.
  void OpenGlobe() {
    engine::PlayerPrefs::SetInt(std::string(GlobeScript::kSeenEarlyAccessPref) + "7", 1);
    engine::SceneManager::LoadScene(GlobeScript::kSceneName);
    ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 10));
    RunFor(3.5);
  }
  // A tap on the city's marker turns to it and shows its panel.
  void SelectCity(int64_t id) {
    GlobeLocationPinpointScript* marker = Globe()->FindAnchor(id)->Pinpoint.get();
    ASSERT_NE(marker, nullptr);
    marker->gameObject()->SetActive(true);
    marker->gameObject()->SendMessage("Clicked");
    ASSERT_TRUE(RunUntil([] { return Panel()->gameObject()->activeSelf(); }, 4));
    RunFor(0.5);
  }
  // The panel's button opens the unlock popup, whose content shows.
  void OpenFromPanel(const engine::Ref<GameObject>& button) {
    ASSERT_TRUE(button && button->activeSelf());
    button->SendMessage("Clicked");
    ASSERT_TRUE(RunUntil([] { return Unlock() && Unlock()->Container->activeSelf(); }, 5));
    RunFor(0.5);
  }
  static void TapBuy() {
    Unlock()
        ->Container->transform()
        ->Find(UnlockCityPopup::kButtonObject)
        ->gameObject()
        ->SendMessage("Clicked");
  }
  bool Arrived(const std::string& city) const {
    for (const std::string& s : *arrived_)
      if (s == city) return true;
    return false;
  }
  int TripsLogged() {
    int n = 0;
    for (const auto& line : world().log().Lines())
      if (line.text.find(GlobeScript::kTripLog) != std::string::npos) ++n;
    return n;
  }

  // Presses in a corner of the screen, away from every city, moves the
  // pointer `steps` times by `step` pixels a frame and lets go with the
  // last move (a flick) or a frame after it.
  void Drag(glm::vec2 step, int steps, bool flick = true) {
    engine::InputSystem& input = world().input();
    glm::vec2 at(20, 20);
    input.PointerDown(at);
    Frames(1);
    for (int i = 1; i < steps; ++i) {
      at += step;
      input.PointerMove(at);
      Frames(1);
    }
    at += step;
    if (!flick) {
      input.PointerMove(at);
      Frames(3);
    }
    input.PointerUp(at);
    Frames(2);
  }
  void Pinch(float factor) {
    engine::InputSystem& input = world().input();
    const glm::vec2 middle(400, 300);
    for (int id : {0, 1}) input.TouchBegin(id, middle + glm::vec2(id == 0 ? -100 : 100, 0));
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
      const float half = 100 + 100 * (factor - 1) * static_cast<float>(i) / 8;
      for (int id : {0, 1}) input.TouchMove(id, middle + glm::vec2(id == 0 ? -half : half, 0));
      Frames(1);
    }
    for (int id : {0, 1}) input.TouchEnd(id, middle);
    Frames(2);
  }
  // A first press counts as the globe's double tap (it zooms to the
  // default); later drags are more than its 0.3 s apart.
  void PrimeTaps() {
    world().input().PointerDown({20, 20});
    world().input().PointerUp({20, 20});
    RunFor(1);
  }
  void SetZoom(float s) {
    Globe()->Zoomer->PinchObject->transform()->set_localScale({s, s, s});
    Frames(2);
  }

  std::string uid_;
  std::shared_ptr<std::vector<std::string>> arrived_;
};

// Per kind of city: which of the unlock button, the travel-now button and
// the coming-soon box the panel shows, with the stars he holds against
// those needed.
TEST_F(GlobeUnlockTest, ThePanelOffersWhatTheCityAllows) {
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  CurrencyManager::Data().stars = 12;
  Player::Data().currentCityId = kRome;
  struct Case {
    const char* what;
    int64_t id;
    bool locked, comingSoon;
    bool unlock, travelNow, soon;
  };
  const Case cases[] = {
      {"a locked city", kNewYork, true, false, true, false, false},
      {"an open city elsewhere", kLisbon, false, false, false, true, false},
      {"his own city", kRome, false, false, false, false, false},
      {"coming soon, locked too", 9, true, true, false, false, true},
  };
  GlobeLocationPopupScript* panel = Panel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlobeLocation l;
    l.Id = c.id;
    l.Name = "City" + std::to_string(c.id);
    l.RequiredStars = 20;
    l.TravelNowPrice = 150;
    l.Locked = c.locked;
    l.ComingSoon = c.comingSoon;
    panel->SetLocation(l, nullptr, l.Locked);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->NameText->text, l.Name);
    EXPECT_EQ(panel->StarsDescriptionText->text, "You need 20 stars to open this city.");
    EXPECT_EQ(panel->StarsText->text, "12/20");
    EXPECT_EQ(panel->UnlockButton->activeSelf(), c.unlock);
    EXPECT_EQ(panel->TravelNowButton->activeSelf(), c.travelNow);
    EXPECT_EQ(panel->ComingSoonContainer->activeSelf(), c.soon);
    if (c.travelNow) {
      EXPECT_EQ(panel->PriceText->text, "150");
    }
  }
  // Early access opens its popup over the panel; the travel-now button
  // goes, the rest stays as it was.
  GlobeLocation early;
  early.Id = 7;
  early.Name = "Athens";
  early.IsEarlyAccess = true;
  early.Locked = false;
  panel->SetLocation(early, nullptr, false);
  EXPECT_EQ(ParameterPassing::GetParameterBundle()->at(EarlyAccessPopup::kLocationParameter), "7");
  EXPECT_FALSE(panel->TravelNowButton->activeSelf());
  EXPECT_TRUE(panel->ComingSoonContainer->activeSelf()) << "kept from the city before";
}

// From the globe: New York's panel offers the unlock; the popup shows the
// tickets side, posts 7.5 s after the tap with exactly enough tickets, and
// the flight it is answered with takes him there.
TEST_F(GlobeUnlockTest, ACityUnlockedForTicketsIsFlownToAfterItsAnimation) {
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  ASSERT_NO_FATAL_FAILURE(Give(0, 8));
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  ASSERT_NO_FATAL_FAILURE(SelectCity(kNewYork));
  EXPECT_FALSE(Panel()->TravelNowButton->activeSelf());
  ASSERT_NO_FATAL_FAILURE(OpenFromPanel(Panel()->UnlockButton));
  UnlockCityPopup* popup = Unlock();
  EXPECT_TRUE(popup->TicketsContainer->activeSelf());
  EXPECT_TRUE(popup->UnlockTitle->activeSelf());
  EXPECT_FALSE(popup->CoinsContainer->activeSelf());
  EXPECT_FALSE(popup->TicketTitle->activeSelf());
  EXPECT_EQ(popup->CityDescriptionText->text, "Unlock New York now and fly there at once!");
  EXPECT_EQ(popup->PriceText->text, "8");
  EXPECT_TRUE(popup->CitiesContainer->transform()->Find("City_88")->gameObject()->activeSelf());

  TapBuy();
  RunFor(7.4);
  EXPECT_TRUE(popup->UnlockAnim->activeSelf());
  EXPECT_FALSE(Posted(UnlockCityPopup::kUnlockScript)) << "not before 7.5 s";
  RunFor(0.2);
  EXPECT_TRUE(Posted(UnlockCityPopup::kUnlockScript));
  ASSERT_TRUE(RunUntil([&] { return Arrived("New York"); }, 60));
  EXPECT_EQ(One("SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?"), 0);
  EXPECT_EQ(One("SELECT COUNT(*) AS n FROM unlocked_cities WHERE account_id = ? AND city_id = 88"),
            1);
  EXPECT_EQ(One("SELECT current_city_id AS n FROM accounts WHERE id = ?"), kNewYork);
  EXPECT_EQ(TimesPosted(UnlockCityPopup::kUnlockScript), 1);
}

// Lisbon is open: its panel offers travelling now at its price; the popup
// shows the coins side and posts half a second after the tap.
TEST_F(GlobeUnlockTest, AnOpenCityIsReachedByTravellingNowForCoins) {
  ASSERT_NO_FATAL_FAILURE(Give(500, 0));
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  ASSERT_NO_FATAL_FAILURE(SelectCity(kLisbon));
  EXPECT_FALSE(Panel()->UnlockButton->activeSelf());
  EXPECT_EQ(Panel()->PriceText->text, "100");
  ASSERT_NO_FATAL_FAILURE(OpenFromPanel(Panel()->TravelNowButton));
  UnlockCityPopup* popup = Unlock();
  EXPECT_TRUE(popup->CoinsContainer->activeSelf());
  EXPECT_TRUE(popup->TicketTitle->activeSelf());
  EXPECT_FALSE(popup->TicketsContainer->activeSelf());
  EXPECT_FALSE(popup->UnlockTitle->activeSelf());

  TapBuy();
  RunFor(0.4);
  EXPECT_FALSE(Posted(UnlockCityPopup::kVipScript));
  RunFor(0.2);
  EXPECT_TRUE(Posted(UnlockCityPopup::kVipScript));
  EXPECT_FALSE(popup->UnlockAnim->activeSelf()) << "no animation for coins";
  ASSERT_TRUE(RunUntil([&] { return Arrived("Lisbon"); }, 60));
  EXPECT_EQ(One("SELECT coins AS n FROM wallets WHERE account_id = ?"), 400);
  EXPECT_EQ(One("SELECT current_city_id AS n FROM accounts WHERE id = ?"), kLisbon);
}

// Every tap used to start its own purchase: two taps posted twice and
// started two trips. One runs at a time; a not-enough popup ends it.
TEST_F(GlobeUnlockTest, OnePurchaseRunsAtATime) {
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  ASSERT_NO_FATAL_FAILURE(Give(0, 5));
  UnlockCityPopup::ShowUnlockPopup(kNewYork, "New York", 8);
  ASSERT_TRUE(RunUntil([] { return Unlock() && Unlock()->Container->activeSelf(); }, 5));
  // Short locally: the missing tickets, nothing posted, and another tap may
  // try again.
  TapBuy();
  RunFor(1);
  EXPECT_EQ(ParameterPassing::GetParameterBundle()->at(CurrencyWallet::kAmountParameter), "3");
  EXPECT_FALSE(Unlock()->purchasing);
  EXPECT_FALSE(Posted(UnlockCityPopup::kUnlockScript));
  PopupsManager::Instance()->CloseAllPopups();
  RunFor(1);

  ASSERT_NO_FATAL_FAILURE(Give(0, 20));
  UnlockCityPopup::ShowUnlockPopup(kNewYork, "New York", 8);
  ASSERT_TRUE(RunUntil([] { return Unlock() && Unlock()->Container->activeSelf(); }, 5));
  TapBuy();
  RunFor(0.2);
  TapBuy();
  RunFor(4);
  TapBuy();
  RunFor(6);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, UnlockCityPopup::kBusyLog));
  RunFor(3);
  EXPECT_EQ(TimesPosted(UnlockCityPopup::kUnlockScript), 1);
  EXPECT_EQ(TripsLogged(), 1);
  EXPECT_EQ(One("SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?"), 12);
}

// The popup reads and removes its five keys when it is made; without a
// city it removes itself.
TEST_F(GlobeUnlockTest, ThePopupTakesItsKeysAndGoesWithoutACity) {
  const char* keys[] = {UnlockCityPopup::kCityIdKey, UnlockCityPopup::kCityNameKey,
                        UnlockCityPopup::kPriceKey, UnlockCityPopup::kWithTicketsKey,
                        UnlockCityPopup::kWithCoinsKey};
  auto noKeys = [&] {
    const auto bundle = ParameterPassing::GetParameterBundle();
    for (const char* key : keys)
      if (bundle && bundle->count(key)) return false;
    return true;
  };
  for (const char* id : {"", "x12"}) {
    SCOPED_TRACE(id);
    if (*id) ParameterPassing::PutParameter(UnlockCityPopup::kCityIdKey, id);
    ParameterPassing::PutParameter(UnlockCityPopup::kCityNameKey, "Nowhere");
    ParameterPassing::PutParameter(UnlockCityPopup::kWithCoinsKey, "1");
    PopupsManager::Instance()->ShowPopup(UnlockCityPopup::kPopupName);
    RunFor(1);
    EXPECT_EQ(Unlock(), nullptr);
    EXPECT_TRUE(noKeys());
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, UnlockCityPopup::kNoCityLog));
  PopupsManager::Instance()->CloseAllPopups();
  RunFor(1);
  UnlockCityPopup::ShowTravelNowPopup(kLisbon, "Lisbon", 100);
  ASSERT_TRUE(RunUntil([] { return Unlock() != nullptr; }, 5));
  EXPECT_TRUE(noKeys());
  EXPECT_EQ(Unlock()->CityId, kLisbon);
  EXPECT_EQ(Unlock()->cityPrice, 100);
  EXPECT_FALSE(Unlock()->withTickets);
}

// A drag turns the spin rotator by the pointer's movement over the zoom; a
// flick leaves it spinning with a short spin sound until it slows down, and
// a press stops it at once. The tilt stays within its limits.
TEST_F(GlobeUnlockTest, DragsTurnTheGlobeAndAFlickLeavesItSpinning) {
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  ASSERT_NO_FATAL_FAILURE(PrimeTaps());
  GlobeRotator* spin = Rotator(false);
  GlobeRotator* tilt = Rotator(true);
  ASSERT_TRUE(spin && tilt && spin->r);

  // The same movement, held still before the release: turned by the drag
  // alone, 2.5 times less at zoom 2.5.
  auto turned = [&](float zoom) {
    SetZoom(zoom);
    const engine::Quaternion before = spin->transform()->localRotation();
    Drag({10, 0}, 5, /*flick=*/false);
    const float degrees =
        glm::degrees(glm::angle(glm::inverse(before) * spin->transform()->localRotation()));
    EXPECT_LT(glm::length(spin->r->angularVelocity()), 1e-3f) << "no flick, no spin";
    RunFor(0.5);
    return degrees;
  };
  const float atOne = turned(1);
  const float atMax = turned(2.5f);
  EXPECT_GT(atOne, 1);
  EXPECT_NEAR(atOne / atMax, 2.5f, 0.1f);

  SetZoom(1);
  AudioHandler* audio = AudioHandler::Instance();
  ASSERT_NE(audio, nullptr);
  // 0.1 world units in the last step at zoom 1: a torque of 55, a short
  // spin sound.
  engine::Camera* flat = CameraHandler::Instance(spin->gameObject())
                             ->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  ASSERT_NE(flat, nullptr);
  const float tenth =
      flat->WorldToScreenPoint({0.1f, 0, 0}).x - flat->WorldToScreenPoint({0, 0, 0}).x;
  Drag({tenth, 0}, 5);
  const float spinning = std::abs(spin->r->angularVelocity().y);
  EXPECT_GT(spinning, 0.1f) << "a flick spins it";
  // The hub plays a sound from its next routine step on.
  RunFor(0.1);
  bool shortSound = false;
  for (size_t i = 2; i < audio->globeRotateSound.size(); ++i)
    shortSound = shortSound || audio->globeRotateSound[i]->isPlaying();
  EXPECT_TRUE(shortSound);
  RunFor(1);
  EXPECT_LT(std::abs(spin->r->angularVelocity().y), spinning) << "it slows down";
  EXPECT_GT(std::abs(spin->r->angularVelocity().y), 0.0f);
  world().input().PointerDown({20, 20});
  Frames(3);
  EXPECT_EQ(spin->r->angularVelocity(), engine::Vector3(0, 0, 0)) << "a press stops it";
  world().input().PointerUp({20, 20});
  RunFor(0.5);

  // A long drag upwards: the tilt stops at its limit.
  Drag({0, 200}, 8);
  const float x = tilt->transform()->localEulerAngles().x;
  const float signedX = x > 180 ? x - 360 : x;
  EXPECT_LE(std::abs(signedX), tilt->MaxRotation + 0.01f);
  EXPECT_GT(std::abs(signedX), 1);

  // While a city is shown by script, a drag does nothing.
  spin->IsAnimating = tilt->IsAnimating = true;
  const engine::Quaternion held = spin->transform()->localRotation();
  Drag({30, 0}, 5);
  EXPECT_LT(glm::degrees(glm::angle(glm::inverse(held) * spin->transform()->localRotation())),
            0.01f);
  spin->IsAnimating = tilt->IsAnimating = false;
}

// Two fingers zoom the globe between its bounds: past the largest scale
// the zoom stays at its last value below it.
TEST_F(GlobeUnlockTest, APinchZoomsWithinItsBounds) {
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  GlobeZoomer* zoom = Globe()->Zoomer.get();
  SetZoom(1);
  Pinch(1.5f);
  EXPECT_NEAR(zoom->CurrentZoom, 1.5f, 0.01f);
  Pinch(3);
  EXPECT_LT(zoom->CurrentZoom, zoom->MAX_SCALE);
  EXPECT_GT(zoom->CurrentZoom, 2);
  const float before = zoom->CurrentZoom;
  Pinch(0.1f);
  EXPECT_GT(zoom->CurrentZoom, zoom->MIN_SCALE);
  EXPECT_LT(zoom->CurrentZoom, before);
}

}  // namespace
