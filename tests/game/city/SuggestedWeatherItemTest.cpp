// The suggested weather item against the loopback backend: nothing asked
// for an item the player owns, the item that stays in cloud, the one
// curved fly-away into the energy icon in sun, rain and snow, replies that
// leave it idle, and the tap that opens the buy popup; and the city's
// weather item reaching it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameTest.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UIImage.h"
#include "engine/World.h"
#include "game/city/CityCinematicContent.h"
#include "game/city/SuggestedWeatherItem.h"
#include "game/city/WeatherScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/Popup.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/TutorialHighlightJumper.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

constexpr const char* kInfo = SuggestedWeatherItem::kItemInfoScript;
// Reads as 0 until the item counts as seen. The tests use 0 as the default, so a key never written
// and a stored 0 look the same.
constexpr const char* kSeen = SuggestedWeatherItem::kSeenSuggestedItemPref;
// The seeded items against rain and sun.
constexpr int64_t kPoncho = 3;
constexpr int64_t kSunHat = 17;
// The curve check divides by the distance from the shown item to this icon on each axis, so the
// icon must share neither x nor y with the item's shown place.
constexpr Vector3 kEnergyAt{2.2f, 3.6f, 0};

// Builds just what the item meets on its way: a camera rig that takes taps, a HUD with an energy
// icon, and the cinematic content that holds the item. The tests reach the item and the HUD
// through their Instance() accessors, so one of each is built per test.
class SuggestedWeatherItemTest : public testing_support::GameTest {
 protected:
  // Registers a stand-alone scene holding a bare Popup, so a tap has something to open. What the
  // popup would show is checked through the parameter bundle instead.
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::SceneManager::Register(BuyItemPopup::kSceneName, [](engine::Scene&) {
      GameObject::Create(BuyItemPopup::kSceneName)->AddComponent<Popup>();
    });
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    engine::BuildScope scope;
    CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
    GameObject* root = GameObject::Create("City");
    // The HUD's energy icon, where the item flies to.
    GameObject* hud = GameObject::Create("HUD", root->transform());
    auto* hudScript = hud->AddComponent<CityHUD>();
    GameObject* energy = GameObject::Create("Energy", hud->transform());
    energy->transform()->set_localPosition(kEnergyAt);
    auto* button = energy->AddComponent<ButtonTemplate>();
    button->Icon = GameObject::Create("Icon", energy->transform())->AddComponent<engine::UIImage>();
    hudScript->Energy = button;
    CityCinematicContent::Build(root);
  }

  static SuggestedWeatherItem* Item() { return SuggestedWeatherItem::Instance(); }
  // The collider serves as the sign that the item is on show: it is expected off while idle, on
  // once the item appears and off again after the fly-away.
  static bool Tappable() { return Item()->Image->GetComponent<engine::BoxCollider2D>()->enabled(); }
  static GameObject* Icon() { return CityHUD::Instance()->Energy->Icon->gameObject(); }
  // Overwrites all three ownership flags, so a call with the weather alone means the player owns
  // none of the items.
  static void SetWeather(WeatherTypes w, bool sun = false, bool rain = false, bool snow = false) {
    PlayerRecord& p = Player::Data();
    p.weather = w;
    p.HasSunItem = sun;
    p.HasRainItem = rain;
    p.HasSnowItem = snow;
  }
  // The first two frames let a request get under way; without them the wait could find no pending
  // calls and end at once. The last two let the reply be acted on. A wait that runs out does not
  // fail here, so the checks after it must catch that.
  void Settle() {
    Frames(2);
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 20);
    Frames(2);
  }
  bool RunUntilShown() {
    return RunUntil([] { return Tappable(); }, 20);
  }
  // The body is captured by value because the handler runs later, when the caller's string may be
  // gone. Each request gets the same body, whatever id it asked for.
  void ReplyWith(const std::string& body) {
    server().Handle(kInfo, [body](const backend::ScriptCall&) {
      return backend::Reply::Text(body, backend::kJsonType);
    });
  }
  // The id goes in without quotes, so "3" arrives as the JSON number 3. The IdAsText reply case
  // covers the quoted form.
  std::string InfoOf(const std::string& id) const {
    return R"({"success":true,"data":{"id":)" + id + R"(,"consumable":"1","image_url":")" +
           BaseUrl() + R"(missing/item.png"}})";
  }
};

// `asks` is true when the item should be requested, which is when the flag matching the current
// weather is not set.
struct OwnedCase {
  const char* name;
  WeatherTypes weather;
  bool sun, rain, snow;
  bool asks;
};

class SuggestedItemOwnedTest : public SuggestedWeatherItemTest,
                               public ::testing::WithParamInterface<OwnedCase> {};

TEST_P(SuggestedItemOwnedTest, AnOwnedWeatherItemIsNotAskedFor) {
  const OwnedCase& c = GetParam();
  SetWeather(c.weather, c.sun, c.rain, c.snow);
  // The poncho's id is used in each case, sun and snow included: the weather and the ownership
  // flags decide, not the id.
  Item()->LoadItem(kPoncho);
  // Before any reply: a shown rain item would count as seen too.
  EXPECT_EQ(PlayerPrefs::GetInt(kSeen, 0), c.asks ? 0 : 1) << "seen without a show";
  // Checked before a frame has run, so the id must be stored within LoadItem itself. For an owned
  // item it stays 0.
  EXPECT_EQ(Item()->ItemId, c.asks ? kPoncho : 0);
  Settle();
  EXPECT_EQ(TimesPosted(kInfo), c.asks ? 1 : 0);
}

// The last two cases guard against a test for owning just anything. In rain the hat and the boots
// do not count, so the poncho is still asked for; cloud has no item of its own, so even a player
// with all three gets a suggestion.
INSTANTIATE_TEST_SUITE_P(
    Weathers, SuggestedItemOwnedTest,
    ::testing::Values(OwnedCase{"RainWithPoncho", WeatherTypes::Rain, false, true, false, false},
                      OwnedCase{"SunWithHat", WeatherTypes::Sun, true, false, false, false},
                      OwnedCase{"SnowWithBoots", WeatherTypes::Snow, false, false, true, false},
                      OwnedCase{"RainWithOnlyTheHat", WeatherTypes::Rain, true, false, true, true},
                      OwnedCase{"CloudWithEverything", WeatherTypes::Cloud, true, true, true,
                                true}),
    [](const ::testing::TestParamInfo<OwnedCase>& info) { return info.param.name; });

TEST_F(SuggestedWeatherItemTest, InCloudTheItemSlidesInAndStaysTappable) {
  SetWeather(WeatherTypes::Cloud);
  EXPECT_FALSE(Tappable()) << "idle until an item is loaded";
  EXPECT_FALSE(Item()->ItemHalo->activeSelf());
  Item()->LoadItem(kPoncho);
  ASSERT_TRUE(RunUntilShown());
  // Lets the slide finish, since the position below is compared with its exact end point.
  RunFor(2);
  EXPECT_TRUE(Item()->ItemHalo->activeSelf());
  const Vector3 at = Item()->transform()->localPosition();
  EXPECT_FLOAT_EQ(at.x, SuggestedWeatherItem::kShownAt.x);
  EXPECT_FLOAT_EQ(at.y, SuggestedWeatherItem::kShownAt.y);
  EXPECT_FLOAT_EQ(at.z, SuggestedWeatherItem::kRestAt.z) << "the slide keeps its depth";

  // In sun the fly-away starts 1 + 0.5 + 6 + 0.3 = 7.8 s after the show. Fifteen more seconds go
  // well past that, so an item still in place at full scale was never sent off.
  RunFor(15);
  EXPECT_TRUE(Tappable());
  EXPECT_FLOAT_EQ(Item()->transform()->localPosition().x, SuggestedWeatherItem::kShownAt.x);
  EXPECT_FLOAT_EQ(Item()->ItemObject->transform()->localScale().x, 1);
  // A jumper on the icon would mean something had flown into it. The seen flag stays 0 as well, so
  // in cloud a show alone does not count as seen.
  EXPECT_EQ(Icon()->GetComponent<TutorialHighlightJumper>(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt(kSeen, 0), 0);

  // The tap goes through the image's object name and the raycast handler, so it also proves that
  // the enabled collider can be hit.
  ASSERT_TRUE(Tap(CityCinematicContent::kItemImage));
  Frames(2);
  auto bundle = ParameterPassing::GetParameterBundle();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->at(BuyItemPopup::kItemIdKey), std::to_string(kPoncho));
  EXPECT_EQ(bundle->at(BuyItemPopup::kConsumableKey), "0") << "the poncho is kept, not drunk";
}

TEST_F(SuggestedWeatherItemTest, InSunTheItemFliesOnceAlongACurveIntoTheEnergyIcon) {
  SetWeather(WeatherTypes::Sun);
  Item()->LoadItem(kSunHat);
  ASSERT_TRUE(RunUntilShown());
  // Taken on the frame the item first turns tappable; the flight time below counts from here.
  const double shownAt = engine::Time::time();
  EXPECT_EQ(PlayerPrefs::GetInt(kSeen, 0), 1) << "seen as it shows";

  engine::Transform* item = Item()->ItemObject->transform();
  // Read in world space before the flight, because the icon itself moves when it jumps. It is both
  // the end of the curve and the height the icon must come back to.
  const Vector3 end = Icon()->transform()->position();
  Vector3 start{};
  // Stays negative until a flight is seen, so an item that never flies fails the ASSERT below
  // instead of passing with no samples.
  double flightAt = -1;
  int jumpersSeen = 0;
  size_t mostJumpers = 0;
  bool hadJumper = false;
  float worstCurve = 0;
  // Both the end of the show and the backstop ask for the fly-away.
  for (double t = 0; t < 16; t += 1.0 / 60) {
    // The flight shows itself by the first drop in scale, when the item has already moved one
    // step. The position from before that frame is therefore the true start of the curve.
    const Vector3 before = item->position();
    Frames(1);
    const float scale = item->localScale().x;
    if (flightAt < 0 && scale < 1) {
      flightAt = engine::Time::time() - shownAt;
      start = before;
    }
    // Samples are taken strictly between full size and nothing. After landing the item is back at
    // rest with scale 1, and its position there would spoil the curve figures.
    if (flightAt >= 0 && scale > 0 && scale < 1) {
      const Vector3 p = item->position();
      // Both axes become fractions of the way covered. Halfway across, kx is 0.5, so ky should be
      // 0.5 * 0.5 = 0.25 and the scale 1 - 0.5 = 0.5.
      const float kx = (p.x - start.x) / (end.x - start.x);
      const float ky = (p.y - start.y) / (end.y - start.y);
      worstCurve = std::max(worstCurve, std::abs(ky - kx * kx));
      EXPECT_NEAR(scale, 1 - kx, 1e-3) << "it shrinks as it goes";
    }
    // Two counts, for two ways of flying twice: mostJumpers catches two jumps at the same time,
    // jumpersSeen counts each new appearance and so catches one after another.
    const size_t jumpers = Icon()->GetComponents<TutorialHighlightJumper>().size();
    mostJumpers = std::max(mostJumpers, jumpers);
    if (jumpers > 0 && !hadJumper) ++jumpersSeen;
    hadJumper = jumpers > 0;
  }
  ASSERT_GE(flightAt, 0) << "it flew";
  EXPECT_NEAR(flightAt, 1 + 0.5 + 6 + 0.3, 0.2) << "about 7.5 s after the show";
  EXPECT_LT(worstCurve, 1e-3) << "x evenly, y with the square of the time";
  EXPECT_EQ(jumpersSeen, 1);
  EXPECT_EQ(mostJumpers, 1u) << "one fly-away, one jump";
  EXPECT_FALSE(Tappable());
  // Back at rest, out of view again.
  EXPECT_EQ(Item()->transform()->localPosition(), SuggestedWeatherItem::kRestAt);
  // Two transforms move, the outer one for the slide and ItemObject for the flight. Both must be
  // put back, or the next suggestion would start from the wrong place or size.
  EXPECT_EQ(item->localPosition(), Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(item->localScale().x, 1);
  EXPECT_NEAR(Icon()->transform()->position().y, end.y, 1e-4) << "the icon landed";
}

struct ReplyCase {
  const char* name;
  std::string body;  // "{id}" stands for the asked id
  bool shows;
};

class SuggestedItemReplyTest : public SuggestedWeatherItemTest,
                               public ::testing::WithParamInterface<ReplyCase> {};

// The ways of being idle are checked together: not tappable, no halo, not at the shown place and
// no consumable flag taken over.
TEST_P(SuggestedItemReplyTest, OnlyAUsableReplyForTheCurrentItemShowsIt) {
  const ReplyCase& c = GetParam();
  std::string body = c.body;
  // Only the first {url} is replaced, and 5 is its length. A body without one, such as "<html>",
  // is sent as it stands.
  if (const size_t at = body.find("{url}"); at != std::string::npos)
    body.replace(at, 5, BaseUrl() + "images/red.png");
  ReplyWith(body);
  SetWeather(WeatherTypes::Cloud);
  Item()->LoadItem(kPoncho);
  Settle();
  // Time for the picture; an idle item never turns tappable.
  RunUntil([] { return Tappable(); }, 15);
  RunFor(2);
  EXPECT_EQ(Tappable(), c.shows);
  EXPECT_EQ(Item()->ItemHalo->activeSelf(), c.shows);
  EXPECT_EQ(Item()->transform()->localPosition().x == SuggestedWeatherItem::kShownAt.x, c.shows);
  // The refused replies and the one for item 4 also carry "consumable":"1", so a flag set from
  // them would show that the fields were read before success and id were checked.
  EXPECT_EQ(Item()->itemConsumable, c.shows) << "read from a usable reply only";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SuggestedItemReplyTest,
    ::testing::Values(
        ReplyCase{"IdAsText",
                  R"({"success":true,"data":{"id":"3","consumable":"1","image_url":"{url}"}})",
                  true},
        ReplyCase{"NotJson", "<html>", false},
        ReplyCase{"NoSuccess", R"({"data":{"id":3,"consumable":"1","image_url":"{url}"}})", false},
        ReplyCase{"Refused",
                  R"({"success":false,"data":{"id":3,"consumable":"1","image_url":"{url}"}})",
                  false},
        ReplyCase{"AnotherItem",
                  R"({"success":true,"data":{"id":4,"consumable":"1","image_url":"{url}"}})",
                  false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

// Both requests are answered with item 3. By then the second LoadItem has made 17 the current id,
// so neither reply matches and nothing may be shown.
TEST_F(SuggestedWeatherItemTest, ALaterItemReplacesOneStillLoading) {
  SetWeather(WeatherTypes::Cloud);
  ReplyWith(InfoOf("3"));
  Item()->LoadItem(kPoncho);
  Item()->LoadItem(kSunHat);
  Settle();
  RunFor(3);
  // The second call neither waits for the first nor is dropped because of it: both are posted.
  EXPECT_EQ(TimesPosted(kInfo), 2);
  EXPECT_FALSE(Tappable()) << "the poncho's reply came for an item no longer suggested";
  EXPECT_EQ(Item()->ItemId, kSunHat);
}

TEST_F(SuggestedWeatherItemTest, TheCitysWeatherItemReachesTheSuggestion) {
  struct Case {
    const char* name;
    int64_t item;
    bool asks;
  };
  const Case cases[] = {{"an item", kPoncho, true}, {"none", -1, false}, {"zero", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TimesPosted is a running total, so each case compares against its own starting count.
    const int before = TimesPosted(kInfo);
    SuggestedWeatherItem::Offer(c.item);
    Settle();
    EXPECT_EQ(TimesPosted(kInfo) - before, c.asks ? 1 : 0);
  }
  // The weather roll of a turn hands over its item too.
  WeatherScript::RollForWeather() = [](int64_t, const WeatherScript::WeatherCallback& done) {
    // The replacement roll sets the player's weather before it calls back, and calls back at once,
    // so the suggestion is weighed against sun.
    Player::Data().weather = WeatherTypes::Sun;
    done(WeatherTypes::Sun, kSunHat);
  };
  const int before = TimesPosted(kInfo);
  GameObject::Create("Weather")->AddComponent<WeatherScript>();
  // One request is expected over the component's start and the change to night together, not one
  // for each.
  Player::Data().timeStatus = DayTime::Night;
  Frames(2);
  Settle();
  EXPECT_EQ(TimesPosted(kInfo) - before, 1);
  EXPECT_EQ(Item()->ItemId, kSunHat);

  // And the city data's item, once its weather is set.
  CurrencyManager::SetTrekvaleDay(WeatherScript::kWeatherFromDay);
  // Counted from the same start as the roll, so the total of 2 means this call added exactly one
  // request.
  WeatherScript::Instance()->SetWeather("rain", kPoncho, 1.5f);
  Settle();
  EXPECT_EQ(TimesPosted(kInfo) - before, 2);
  EXPECT_EQ(Item()->ItemId, kPoncho);
}

}  // namespace
