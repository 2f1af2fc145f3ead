// The received-item overlay against the loopback backend and a small city
// HUD: coins and tickets only fly in, an item loads, waits for its tap and
// flies into the backpack, auto-closing and fast overlays, the diploma
// shine, an overlay without a city, a location's star count and city
// picture, and item-info replies that end the overlay at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UIImage.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/net/WwwManager.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/startup/ParametersManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/SwingingButton.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

// The set-up handler, the injected faults and the call counts share this one script name, so a
// check that it was posted zero or one time looks at the same calls the handler answers.
constexpr const char* kInfo = ReceivedItemScript::kItemInfoScript;

// SetUp installs the backend's answer and SetUpWorld adds the scene objects, while the city is
// left out until a test calls EnterCity. Tests that loop over cases call RestartWorld first, so
// that what they look up in the scene belongs to the current case. hud is null before EnterCity,
// so a test must call that before reading a flight target from it.
class ReceivedItemTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_FALSE(GiveDevice().empty());
    const std::string images = BaseUrl() + "images/";
    // The reply builds the name from the posted field, so the text "Item 5" proves both that the
    // id 5 was sent and that its answer reached the overlay. A call without the field would give
    // "Item ?". The image address is captured by value because the handler runs after SetUp has
    // returned.
    server().Handle(kInfo, [images](const backend::ScriptCall& call) {
      return backend::Reply::Json(backend::Envelope(
          {{"name", "Item " + call.Field("i").value_or("?")}, {"image_url", images + "red.png"}}));
    });
  }
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    GameObject* rig = CameraHandler::BuildRig();
    rig->AddComponent<RaycastHandler>();
    AudioHandler::Instance();
    Frames(1);
  }

  // The HUD and the currency manager of a city.
  void EnterCity() {
    // Backpack and Globe sit at opposite sides, x 3 and x -3, so a flight to the wrong one fails
    // the position checks. A second call after a restart points hud at the new city.
    GameObject* hudObject = GameObject::Create("HUD");
    hud = hudObject->AddComponent<CityHUD>();
    hud->Coins = Button("Coins", hudObject, {-2, 3.6f, 0});
    hud->Tickets = Button("Tickets", hudObject, {0, 3.6f, 0});
    hud->Backpack = Button("Backpack", hudObject, {3, -3.5f, 0});
    hud->Globe = Button("Globe", hudObject, {-3, -3.5f, 0});
    GameObject::Create("Currency")->AddComponent<CurrencyManager>();
    Frames(1);
  }
  // The icon is a child object of its own because the flight tests aim at Icon's position, not at
  // the button. Icon must be set before a test reads it.
  static ButtonTemplate* Button(const char* name, GameObject* parent, Vector3 at) {
    GameObject* o = GameObject::Create(name, parent->transform());
    o->transform()->set_position(at);
    auto* button = o->AddComponent<ButtonTemplate>();
    GameObject* icon = GameObject::Create(std::string(name) + "Icon", o->transform());
    button->Icon = icon->AddComponent<engine::UIImage>();
    return button;
  }

  // Searches the scene afresh on each call, so the result is null once the overlay has been
  // destroyed, and a test need not hold a pointer to find that out.
  static ReceivedItemScript* Overlay() { return engine::FindObjectOfType<ReceivedItemScript>(); }
  // Until the item's picture and texts show.
  bool Shown(ReceivedItemScript* overlay, double limit = 10) {
    // The overlay may be destroyed during the wait. The Ref then tests false and the wait runs to
    // its limit and returns false, where the raw pointer would be read after its object had gone.
    engine::Ref<ReceivedItemScript> ref(overlay);
    return RunUntil([ref] { return ref && ref->ItemContainer->activeSelf(); }, limit);
  }
  // Any overlay in the scene keeps this waiting, not just the one a test began with. After it
  // succeeds, raw overlay pointers must not be used again.
  bool Gone(double limit = 10) {
    return RunUntil([] { return Overlay() == nullptr; }, limit);
  }
  static bool ShineOn() { return AudioHandler::Instance()->shine->isPlaying(); }

  CityHUD* hud = nullptr;
};

// A null return is the expected result for all three types here: these calls make no overlay, so
// the checks look for the currency effect instead, and for the log line when there is none.
TEST_F(ReceivedItemTest, CoinsAndTicketsOnlyFlyInAndAnUnknownTypeShowsNothing) {
  for (ReceivedItemType type : {ReceivedItemType::COINS, ReceivedItemType::TICKETS}) {
    SCOPED_TRACE(static_cast<int>(type));
    RestartWorld();
    EXPECT_EQ(ReceivedItemScript::ReceivedItem(40, type), nullptr);
    Frames(2);
    EXPECT_EQ(Overlay(), nullptr);
    auto* effect = engine::FindObjectOfType<FastCurrencyReceived>();
    ASSERT_NE(effect, nullptr);
    // Each currency has a label of its own, so an amount written to the wrong one is caught: 40
    // coins must give "+40" in AmountCoins.
    engine::TextLabel* label =
        type == ReceivedItemType::COINS ? effect->AmountCoins.get() : effect->AmountTickets.get();
    EXPECT_EQ(label->text, "+40");
    EXPECT_EQ(TimesPosted(kInfo), 0);
  }

  RestartWorld();
  // The cast makes a value that is not one of the handled types. The logged line must end in that
  // number, 7.
  EXPECT_EQ(ReceivedItemScript::ReceivedItem(3, static_cast<ReceivedItemType>(7)), nullptr);
  Frames(2);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr);
  EXPECT_TRUE(
      Logged(engine::LogLevel::Error, std::string(ReceivedItemScript::kUnknownTypeLog) + "7"));
}

// Follows one overlay through its stages in order: name, halo, item, tap, landing, end. Each wait
// starts from the stage before it, so a stage that comes late or is left out fails at its own
// line.
TEST_F(ReceivedItemTest, AnItemWaitsForItsTapAndFliesIntoTheBackpack) {
  EnterCity();
  ReceivedItemScript* overlay = ReceivedItemScript::ReceivedItem(5);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->gameObject()->name(), "ReceivedItemScript (5)");
  EXPECT_FALSE(overlay->clicked);
  ASSERT_TRUE(RunUntil([&] { return overlay->ItemName->text == "Item 5"; }));
  ASSERT_EQ(Calls(kInfo).size(), 1u);
  EXPECT_EQ(Calls(kInfo)[0].Field("i"), "5");
  // The name is written while the container is still hidden, so the text alone does not mean that
  // the item shows. That is why Shown tests the container.
  EXPECT_FALSE(overlay->ItemContainer->activeSelf());

  // The picture is in: the halo shows at once, the item after 2 s.
  ASSERT_TRUE(RunUntil([&] { return overlay->ItemHalo->activeSelf(); }));
  const double haloAt = engine::Time::time();
  ASSERT_TRUE(Shown(overlay));
  EXPECT_NEAR(engine::Time::time() - haloAt, ReceivedItemScript::kShowWait, 0.05);
  EXPECT_FALSE(ShineOn());
  // Drawn above everything else.
  for (auto* sprite : overlay->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    EXPECT_GE(sprite->sortingOrder, ReceivedItemScript::kSortingOrder)
        << sprite->gameObject()->name();

  // It waits for the tap.
  RunFor(5);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_FALSE(overlay->clicked);
  // Taken before the tap as the base for the last check, since the city may already have loaded
  // its totals by now.
  const int reloads = TimesPosted(CurrencyManager::kUserCurrencyScript);
  ASSERT_TRUE(Tap(overlay->gameObject()->name()));
  EXPECT_TRUE(overlay->clicked);
  // With the colliders gone, no later tap can hit the overlay. The missing SwingingButton is also
  // the sign by which the auto-closing test sees that closing has begun.
  EXPECT_TRUE(overlay->gameObject()->GetComponentsInChildren<engine::Collider2D>(true).empty());
  EXPECT_EQ(overlay->ItemObject->GetComponent<SwingingButton>(), nullptr);

  // It lands on the backpack's icon, shrunk to nothing, and goes 1 s later
  // with the totals reloaded.
  const Vector3 backpack = hud->Backpack->Icon->transform()->position();
  ASSERT_TRUE(RunUntil([&] { return overlay->ItemDropped->activeSelf(); }, 3));
  // The container is the part that travels and the ItemObject is the part that shrinks, so
  // position and scale are read from different objects.
  EXPECT_NEAR(overlay->ItemContainer->transform()->position().x, backpack.x, 1e-4);
  EXPECT_NEAR(overlay->ItemContainer->transform()->position().y, backpack.y, 1e-4);
  EXPECT_EQ(overlay->ItemObject->transform()->localScale(), Vector3(0, 0, 0));
  const double landed = engine::Time::time();
  ASSERT_TRUE(Gone());
  EXPECT_NEAR(engine::Time::time() - landed, ReceivedItemScript::kFlownEndDelay, 0.1);
  EXPECT_TRUE(
      RunUntil([&] { return TimesPosted(CurrencyManager::kUserCurrencyScript) > reloads; }, 5));
}

// Samples the flight at one moment and then counts reloads, because a second closing run would
// show up as a second reload.
TEST_F(ReceivedItemTest, TheFlightCurvesAndASecondTapChangesNothing) {
  EnterCity();
  ReceivedItemScript* overlay = ReceivedItemScript::ReceivedItem(5);
  ASSERT_TRUE(Shown(overlay));
  const Vector3 start = overlay->ItemObject->transform()->position();
  const Vector3 end = hud->Backpack->Icon->transform()->position();
  const int reloads = TimesPosted(CurrencyManager::kUserCurrencyScript);
  // A tap on the picture is a tap on the overlay.
  overlay->ItemObject->SendMessage("Clicked");
  EXPECT_TRUE(overlay->clicked);
  Frames(1);
  // Called directly because the first tap removed the colliders, so a tap on the screen could no
  // longer get here.
  overlay->Clicked();  // a second tap while it closes
  RunFor(ReceivedItemScript::kFlyWait + 0.05);
  // Half way through the flight: half the way across, a quarter of the way
  // down.
  ASSERT_TRUE(RunUntil([&] { return overlay->startTime > 0; }, 1));
  while (engine::Time::time() - overlay->startTime < 0.25) Frames(1);
  // The flight lasts 0.5 s, and t is the part of it done, taken from the real time because the
  // loop stops on the first frame at or past 0.25 s. With a target 3 to the right and 4 below, t =
  // 0.5 gives 1.5 across, 4 * 0.25 = 1 down and a scale of 0.5.
  const float t = static_cast<float>((engine::Time::time() - overlay->startTime) / 0.5);
  const Vector3 at = overlay->ItemContainer->transform()->position();
  EXPECT_NEAR(at.x, start.x + (end.x - start.x) * t, 0.02);
  EXPECT_NEAR(at.y, start.y + (end.y - start.y) * t * t, 0.02);
  EXPECT_NEAR(overlay->ItemObject->transform()->localScale().x, 1 - t, 0.02);
  ASSERT_TRUE(Gone());
  // One flight, one reload.
  RunFor(1);
  // Waiting for the queue to empty as well lets a second reload still under way finish and be
  // counted. Without that, the exact count below could pass too early.
  ASSERT_TRUE(RunUntil(
      [&] {
        return TimesPosted(CurrencyManager::kUserCurrencyScript) > reloads &&
               WwwManager::PendingCalls().empty();
      },
      5));
  EXPECT_EQ(TimesPosted(CurrencyManager::kUserCurrencyScript), reloads + 1);
}

// The reward is put while the item is on show, and must stay untouched until the overlay has been
// closed.
TEST_F(ReceivedItemTest, TheEndLetsTheNextPendingRewardFollow) {
  EnterCity();
  ParametersManager::Init(nullptr);
  RunFor(1);
  ReceivedItemScript* overlay = ReceivedItemScript::ReceivedItem(5);
  ASSERT_TRUE(Shown(overlay));
  // Put while the item shows: it waits for the overlay to end.
  ParameterPassing::PutResult("only_show_tickets", "4");
  RunFor(1);
  EXPECT_EQ(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr);
  overlay->Clicked();
  ASSERT_TRUE(
      RunUntil([] { return engine::FindObjectOfType<FastCurrencyReceived>() != nullptr; }, 5));
  EXPECT_EQ(engine::FindObjectOfType<FastCurrencyReceived>()->AmountTickets->text, "+4");
  // The reward starts while the old overlay still exists, so its start is tied to the landing and
  // not to the overlay's destruction.
  EXPECT_NE(Overlay(), nullptr);  // it goes 1 s after landing
  // The result has been taken out once used, so it cannot be shown a second time.
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
}

// The cases cover closing by itself, loading fast, and both together. The empty text and the -1
// fill the places where location overlays pass the city's name and star count.
TEST_F(ReceivedItemTest, AutoClosingAndFastOverlays) {
  struct Case {
    const char* name;
    bool autoClose;
    bool fast;
  } cases[] = {
      {"auto-closing", true, false},
      {"fast and auto-closing", true, true},
      {"fast, waiting for a tap", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    EnterCity();
    ReceivedItemScript* overlay =
        ReceivedItemScript::ReceivedItem(8, ReceivedItemType::ITEM, c.autoClose, {}, -1, c.fast);
    ASSERT_NE(overlay, nullptr);
    // An auto-closing overlay counts as clicked from its creation, which is why a later tap has no
    // effect.
    EXPECT_EQ(overlay->clicked, c.autoClose);
    Frames(1);
    const bool colliders =
        !overlay->gameObject()->GetComponentsInChildren<engine::Collider2D>(true).empty();
    // Fast overlays have no colliders at all, so the code below taps only the slower one and
    // closes the waiting fast one by calling Clicked.
    EXPECT_EQ(colliders, !c.fast);
    // A fast overlay shows its halo before the item info is in.
    EXPECT_EQ(overlay->ItemHalo->activeSelf(), c.fast);
    ASSERT_TRUE(RunUntil([&] { return overlay->ItemName->text == "Item 8"; }));
    // The picture loads on the following frames; the item shows with it
    // when fast, else 2 s later.
    ASSERT_TRUE(Shown(overlay, 5));
    const double shownAt = engine::Time::time();
    if (!c.fast) {
      // A tap is ignored from the start.
      ASSERT_TRUE(Tap(overlay->gameObject()->name()));
    }
    if (c.autoClose) {
      ASSERT_TRUE(RunUntil(
          [&] { return overlay->ItemObject->GetComponent<SwingingButton>() == nullptr; }, 3));
      // Timed from the moment the item showed. In the slower case a tap came right at that moment,
      // so the full wait also proves that the tap did not close it early.
      EXPECT_NEAR(engine::Time::time() - shownAt, ReceivedItemScript::kAutoCloseWait, 0.05);
      ASSERT_TRUE(Gone(5));
    } else {
      RunFor(3);
      ASSERT_NE(Overlay(), nullptr);
      overlay->Clicked();
      ASSERT_TRUE(Gone(5));
    }
  }
}

// The ids 90 to 92 shine. 89 and 93 are the neighbours on each side, so a range that is off by one
// fails.
TEST_F(ReceivedItemTest, DiplomasShineWhenShown) {
  const struct {
    int64_t id;
    bool shine;
  } cases[] = {{89, false}, {90, true}, {91, true}, {92, true}, {93, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    RestartWorld();
    ReceivedItemScript* overlay = ReceivedItemScript::ReceivedItem(c.id);
    // Already true before anything is shown, and false again once the overlay has gone, so the
    // answer follows the present overlay.
    EXPECT_EQ(ReceivedItemScript::isDiploma(), c.shine);
    ASSERT_TRUE(Shown(overlay));
    Frames(2);
    EXPECT_EQ(ShineOn(), c.shine);
    overlay->Clicked();
    Frames(2);
    // The shine stops with the tap, while the overlay itself is still closing.
    EXPECT_FALSE(ShineOn());
    ASSERT_TRUE(Gone());
    EXPECT_FALSE(ReceivedItemScript::isDiploma());
  }
}

// With no HUD there is no target to fly to. ItemDropped is active as soon as the tap returns, and
// the end is timed from the tap with kDroppedEndDelay in place of kFlownEndDelay.
TEST_F(ReceivedItemTest, OutsideACityTheItemDropsInPlace) {
  ReceivedItemScript* overlay = ReceivedItemScript::ReceivedItem(5);
  ASSERT_TRUE(Shown(overlay));
  const Vector3 at = overlay->ItemContainer->transform()->position();
  ASSERT_TRUE(Tap(overlay->gameObject()->name()));
  const double tapped = engine::Time::time();
  EXPECT_TRUE(overlay->ItemDropped->activeSelf());
  RunFor(1);
  // It never moves.
  EXPECT_EQ(overlay->ItemContainer->transform()->position(), at);
  EXPECT_EQ(overlay->ItemObject->transform()->localScale(), Vector3(1, 1, 1));
  ASSERT_TRUE(Gone(5));
  EXPECT_NEAR(engine::Time::time() - tapped, ReceivedItemScript::kDroppedEndDelay, 0.1);
}

// A reply counts only if it is an object whose success is present and true. The second and third
// cases carry a name in their data and must still be refused.
TEST_F(ReceivedItemTest, AnUnusableItemInfoEndsTheOverlayAtOnce) {
  struct Case {
    const char* name;
    backend::Fault fault;
  } cases[] = {
      // Past the client's one silent retry.
      {"no reply", backend::Fault::HttpError(500)},
      {"no success", backend::Fault::Body(R"({"data":{"name":"Umbrella","image_url":""}})")},
      {"success false", backend::Fault::Body(R"({"success":false,"data":{"name":"Umbrella"}})")},
      {"not an object", backend::Fault::Body("[1,2]")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    // Faults are cleared before each case so that one left from the last case cannot answer in
    // place of the new one.
    server().ClearFaults();
    server().InjectFault(kInfo, c.fault);
    EnterCity();
    ReceivedItemScript* overlay = ReceivedItemScript::ReceivedItem(5);
    // Kept as a Ref because the overlay may no longer be read after Gone. It shows that the
    // container was destroyed along with the overlay.
    engine::Ref<GameObject> container = overlay->ItemContainer.get();
    ASSERT_TRUE(Gone(10));
    EXPECT_TRUE(
        Logged(engine::LogLevel::Warning, std::string(ReceivedItemScript::kNoItemInfoLog) + "5"));
    EXPECT_FALSE(engine::FindObjectOfType<SwingingButton>());
    EXPECT_FALSE(container);
  }
  server().ClearFaults();
}

// A location overlay, with the common bundle served from a copy of the
// seed whose city pictures hold the cities 6 and 12.
class ReceivedLocationTest : public ReceivedItemTest {
 protected:
  backend::ServerOptions ServerOptions() const override {
    backend::ServerOptions o = ReceivedItemTest::ServerOptions();
    o.seed_dir = seed_.path();
    return o;
  }
  // The copy is made and edited first and the base SetUp called last, so the server never sees a
  // half-written bundle. The seed itself stays unchanged, as only the copy is written to.
  void SetUp() override {
    const fs::path source = TREKVALE_SEED_DIR;
    fs::copy(source, seed_.path(), fs::copy_options::recursive);
    const fs::path bundle =
        seed_.path() / "bundles" / "assetbundles_19" / "assets" / "common-assets";
    nlohmann::json manifest;
    // The stream is a temporary and closes at the end of this statement, so the same file can be
    // opened for writing further down.
    std::ifstream(bundle / "bundle.json") >> manifest;
    auto& templates = manifest["templates"];
    // Added only when absent, so the list gets no duplicate from here. The branch below removes
    // every match and does nothing if there is none.
    if (std::find(templates.begin(), templates.end(), ReceivedItemScript::kCityTemplate) ==
        templates.end())
      templates.push_back(ReceivedItemScript::kCityTemplate);
    if (!withPictures) {
      templates.erase(
          std::remove(templates.begin(), templates.end(), ReceivedItemScript::kCityTemplate),
          templates.end());
    }
    // Written with or without pictures: the two fixtures differ only in the templates list.
    manifest["texts"][ReceivedItemScript::kCityTemplate] = "city_bottom.json";
    std::ofstream(bundle / "bundle.json") << manifest.dump(2);
    std::ofstream(bundle / "city_bottom.json") << R"({"children": ["City_6", "City_12"]})";
    ReceivedItemTest::SetUp();
  }
  void SetUpWorld() override {
    ReceivedItemTest::SetUpWorld();
    // The address must be set before Initialize, so that the manifest comes from this test's own
    // server and the edited copy.
    engine::ContentBundles::SetBaseAddress(BaseUrl() + "bundles/" +
                                           LoadingSceneScript::ASSET_BUNDLE_SERVER_PATH);
    auto manifest = engine::ContentBundles::Initialize();
    EXPECT_TRUE(RunUntil([&] { return manifest->isDone(); }, 30));
  }

  // Returns null while there is no overlay or the picture has not loaded, so it can be polled. It
  // also finds inactive cities, which the check on City_6 relies on.
  GameObject* City(const std::string& name) {
    ReceivedItemScript* overlay = Overlay();
    if (!overlay) return nullptr;
    engine::Transform* t = overlay->LocationObject->transform()->Find(
        std::string(ReceivedItemScript::kCityTemplate) + "(Clone)/" + name);
    return t ? t->gameObject() : nullptr;
  }

  testing_support::TempDir seed_{"trekvale-seed"};
  // SetUp reads this, so a derived fixture must change it earlier, in its constructor.
  bool withPictures = true;
};

// A location needs no item info: its name and star count come with the call. The name replaces [0]
// in the translated term, so "Rome" gives "Rome is open to you!".
TEST_F(ReceivedLocationTest, TheStarsCountUpInWholeNumbersAndTheCityFliesToTheGlobe) {
  engine::LanguageSource terms;
  terms.AddLanguage("English", "en");
  terms.SetTranslation(ReceivedItemScript::kLocationUnlockedTerm, "en", "[0] is open to you!");
  engine::LocalizationManager::AddSource(terms);
  engine::LocalizationManager::SetLanguageAndCode("English", "en");
  EnterCity();
  ReceivedItemScript* overlay =
      ReceivedItemScript::ReceivedItem(12, ReceivedItemType::LOCATION, false, "Rome", 3);
  ASSERT_NE(overlay, nullptr);
  Frames(1);
  EXPECT_TRUE(overlay->ItemHalo->activeSelf());
  EXPECT_EQ(TimesPosted(kInfo), 0);
  EXPECT_EQ(overlay->LocationNameText->text, "Rome is open to you!");

  ASSERT_TRUE(RunUntil([&] { return City("City_12") != nullptr; }, 30));
  EXPECT_TRUE(City("City_12")->activeSelf());
  // Both cities are in the loaded picture, and only the one whose number matches the id 12 may be
  // active.
  EXPECT_FALSE(City("City_6")->activeSelf());
  EXPECT_EQ(overlay->LocationStarsText->text, "0/3");
  EXPECT_FALSE(overlay->LocationContainer->activeSelf());

  // The count shows only whole numbers, never going back, and ends on 3/3
  // with the star row.
  std::vector<std::string> seen;
  // The limit of 200 frames turns a count that never ends into a failure instead of a hang. Only
  // changes of text are kept, so a skipped number or a step back makes the list differ.
  for (int i = 0; i < 200 && !overlay->LocationStars->activeSelf(); ++i) {
    const std::string& text = overlay->LocationStarsText->text;
    if (seen.empty() || seen.back() != text) seen.push_back(text);
    Frames(1);
  }
  ASSERT_TRUE(overlay->LocationStars->activeSelf());
  // The star row can appear in the same frame as the last number. The loop then stops with "2/3"
  // as its last entry, and this adds "3/3".
  if (seen.back() != overlay->LocationStarsText->text)
    seen.push_back(overlay->LocationStarsText->text);
  EXPECT_EQ(seen, (std::vector<std::string>{"0/3", "1/3", "2/3", "3/3"}));
  EXPECT_TRUE(overlay->LocationContainer->activeSelf());

  overlay->Clicked();
  ASSERT_TRUE(RunUntil([&] { return overlay->LocationDropped->activeSelf(); }, 3));
  const Vector3 globe = hud->Globe->Icon->transform()->position();
  EXPECT_NEAR(overlay->LocationContainer->transform()->position().x, globe.x, 1e-4);
  EXPECT_NEAR(overlay->LocationContainer->transform()->position().y, globe.y, 1e-4);
  // At the globe the LocationDropped effect plays, and the one used for items must stay off.
  EXPECT_FALSE(overlay->ItemDropped->activeSelf());
  ASSERT_TRUE(Gone());
}

// The closing time runs from the start of the count, which itself begins kStarsShowWait after the
// container shows. The test waits through both steps before it takes its start time.
TEST_F(ReceivedLocationTest, AnAutoClosingLocationClosesFiveSecondsAfterTheCountStarts) {
  ReceivedItemScript::ReceivedItem(6, ReceivedItemType::LOCATION, true, "Paris", 2);
  ASSERT_TRUE(RunUntil([&] { return City("City_6") != nullptr; }, 30));
  engine::Ref<ReceivedItemScript> overlay = Overlay();
  ASSERT_TRUE(RunUntil([&] { return overlay->LocationContainer->activeSelf(); }, 3));
  RunFor(ReceivedItemScript::kStarsShowWait);
  const double counting = engine::Time::time();
  // Outside a city it drops in place.
  ASSERT_TRUE(RunUntil([&] { return overlay && overlay->ItemDropped->activeSelf(); }, 10));
  EXPECT_NEAR(engine::Time::time() - counting, ReceivedItemScript::kLocationAutoCloseWait, 0.1);
  ASSERT_TRUE(Gone());
}

class ReceivedLocationWithoutPicturesTest : public ReceivedLocationTest {
 protected:
  ReceivedLocationWithoutPicturesTest() { withPictures = false; }
};

// Without the template the city picture fails to load and the star count never begins, so its text
// stays empty. The overlay must still take a tap, or the player could not get past it.
TEST_F(ReceivedLocationWithoutPicturesTest, OnlyTheHaloShowsAndATapStillCloses) {
  ReceivedItemScript* overlay =
      ReceivedItemScript::ReceivedItem(12, ReceivedItemType::LOCATION, false, "Rome", 3);
  ASSERT_TRUE(RunUntil([this] { return Logged(engine::LogLevel::Error, "CityBottomPrefab"); }, 30));
  // Leaves time for a container or a star count to turn up by mistake after the error was logged.
  RunFor(3);
  EXPECT_TRUE(overlay->ItemHalo->activeSelf());
  EXPECT_FALSE(overlay->LocationContainer->activeSelf());
  EXPECT_EQ(overlay->LocationStarsText->text, "");
  ASSERT_TRUE(Tap(overlay->gameObject()->name()));
  ASSERT_TRUE(Gone(5));
}

}  // namespace
