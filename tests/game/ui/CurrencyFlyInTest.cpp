// The world fly-in against a small HUD and currency display: how many icons
// spawn and how fast, the label, the burst, the HUD pulse and the animated
// reload at the end, where the icons land, the time scale, the XP label,
// and inputs that must not break it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UIImage.h"
#include "game/common/CameraHandler.h"
#include "game/common/RectTransformExtension.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CurrencyReceivedItem.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/XPGainedScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Below the HUD icons and off the origin, so an icon that never left its start cannot pass for one
// that reached a HUD target or the origin used without a target.
const Vector3 kStart{1, -3, 0};

class CurrencyFlyInTest : public testing_support::GameTest {
 protected:
  // Builds the whole scene and sets hud and currency anew on each run, which is why tests go
  // through these two members after RestartWorld and keep no older pointers.
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    CameraHandler::BuildRig();
    GameObject* hudObject = GameObject::Create("HUD");
    hud = hudObject->AddComponent<CityHUD>();
    hud->Coins = Button("Coins", hudObject, {-2, 3.6f, 0});
    hud->Tickets = Button("Tickets", hudObject, {0, 3.6f, 0});
    hud->Energy = Button("Energy", hudObject, {2, 3.6f, 0});
    GameObject* currencyObject = GameObject::Create("Currency");
    currency = currencyObject->AddComponent<CurrencyManager>();
    currency->CoinParticleSystem = Burst("CoinBurst", currencyObject);
    currency->TicketParticleSystem = Burst("TicketBurst", currencyObject);
    currency->EnergyParticleSystem = Burst("EnergyBurst", currencyObject);
    Frames(1);
  }

  // The icon is a child of its own, because tests use that object as the target of the flight and
  // read the pulse from its scale.
  static ButtonTemplate* Button(const char* name, GameObject* parent, Vector3 at) {
    GameObject* o = GameObject::Create(name, parent->transform());
    o->transform()->set_position(at);
    auto* button = o->AddComponent<ButtonTemplate>();
    GameObject* icon = GameObject::Create("Icon", o->transform());
    icon->AddComponent<engine::RectTransform>();
    button->Icon = icon->AddComponent<engine::UIImage>();
    return button;
  }
  // Left inactive and with playOnAwake off, so switching the object on does not by itself count as
  // a burst: a test that sees it both active and playing knows that it was started.
  static engine::ParticleSystem* Burst(const char* name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent->transform());
    auto* particles = o->AddComponent<engine::ParticleSystem>();
    particles->main.playOnAwake = false;
    particles->main.loop = false;
    o->SetActive(false);
    return particles;
  }

  // Searches the whole scene, so icons of several effects, and a target that carries the component
  // itself, are counted together.
  static std::vector<CurrencyReceivedItem*> Icons() {
    return engine::FindObjectsOfType<CurrencyReceivedItem>();
  }
  static FastCurrencyReceived* Effect() { return engine::FindObjectOfType<FastCurrencyReceived>(); }
  engine::Transform* IconOf(ButtonTemplate* button) { return button->Icon->transform(); }

  // Runs until every icon has gone and returns where each one was last
  // seen.
  std::vector<Vector3> LastPositions(double limit = 4) {
    // Keyed by instance ID, so meeting the same icon again on a later frame adds nothing. The Ref
    // tells when that icon has been destroyed, while its last position stays in the other map.
    std::map<int, engine::Ref<CurrencyReceivedItem>> alive;
    std::map<int, Vector3> last;
    const double end = engine::Time::time() + limit;
    // Positions are noted before each frame, so the value kept is the one from just before the
    // icon went. The body runs once before the check for emptiness, because right after Init the
    // first icon may not have spawned yet.
    do {
      for (auto* icon : Icons()) alive.emplace(icon->GetInstanceID(), icon);
      for (auto& [id, icon] : alive)
        if (icon) last[id] = icon->transform()->position();
      Frames(1);
    } while (engine::Time::time() < end && !Icons().empty());
    std::vector<Vector3> out;
    out.reserve(last.size());
    for (auto& [id, p] : last) out.push_back(p);
    return out;
  }

  CityHUD* hud = nullptr;
  CurrencyManager* currency = nullptr;
};

// One row per kind of effect. The icon count follows the amount up to a cap that depends on the
// type: 3 tickets give 3 icons, 1000 coins stop at 20 and 25 energy lost stop at 10.
struct AmountCase {
  const char* name;
  FastCurrencyReceivedType type;
  int64_t amount;
  int icons;
  const char* label;
  // Signed height the label travels from kStart: coins end at -3 + 0.4 = -2.6, tickets at -3.4,
  // and lost energy stays where it is.
  float labelMove;
  // The burst and the HUD icon the type owns; none for energy lost.
  bool burst;
};

TEST_F(CurrencyFlyInTest, AmountsDecideTheIconsAndTheEndStillComes) {
  const AmountCase cases[] = {
      {"no coins", FastCurrencyReceivedType::Coins, 0, 0, "+0", 0.4f, true},
      {"a thousand coins", FastCurrencyReceivedType::Coins, 1000, 20, "+1000", 0.4f, true},
      {"tickets fall", FastCurrencyReceivedType::Tickets, 3, 3, "+3", -0.4f, true},
      {"energy", FastCurrencyReceivedType::Energy, 15, 15, "+15", 0.4f, true},
      {"energy lost", FastCurrencyReceivedType::EnergyDecrease, 25, 10, "-25", 0, false},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    // Energy lost falls through to the energy button and, below, to the energy burst, so the test
    // can check that neither of them reacts.
    ButtonTemplate* button = c.type == FastCurrencyReceivedType::Coins     ? hud->Coins.get()
                             : c.type == FastCurrencyReceivedType::Tickets ? hud->Tickets.get()
                                                                           : hud->Energy.get();
    engine::ParticleSystem* burst =
        c.type == FastCurrencyReceivedType::Coins     ? currency->CoinParticleSystem.get()
        : c.type == FastCurrencyReceivedType::Tickets ? currency->TicketParticleSystem.get()
                                                      : currency->EnergyParticleSystem.get();
    FastCurrencyReceived::Init(c.type, c.amount, kStart, button->Icon->gameObject());
    FastCurrencyReceived* effect = Effect();
    ASSERT_NE(effect, nullptr);
    engine::TextLabel* label =
        c.type == FastCurrencyReceivedType::Coins     ? effect->AmountCoins.get()
        : c.type == FastCurrencyReceivedType::Tickets ? effect->AmountTickets.get()
        : c.type == FastCurrencyReceivedType::Energy  ? effect->AmountEnergy.get()
                                                      : effect->AmountEnergyDecrease.get();
    EXPECT_EQ(label->text, c.label);
    // Counts the active labels among all four, since a correct text alone would not reveal a
    // second label left on.
    int shown = 0;
    for (auto* text : {effect->AmountCoins.get(), effect->AmountTickets.get(),
                       effect->AmountEnergy.get(), effect->AmountEnergyDecrease.get()})
      shown += text->gameObject()->activeSelf();
    EXPECT_EQ(shown, 1);
    // Coins and tickets have a sound of their own.
    EXPECT_EQ(effect->audioSource->isPlaying(), c.type == FastCurrencyReceivedType::Coins ||
                                                    c.type == FastCurrencyReceivedType::Tickets);
    const Vector3 labelStart = effect->Amount->transform()->position();
    EXPECT_FLOAT_EQ(labelStart.x, kStart.x);
    EXPECT_FLOAT_EQ(labelStart.y, kStart.y);

    // One icon a frame, never more.
    int seen = static_cast<int>(Icons().size());
    // 25 frames cover the largest case, 20 icons at one a frame, and end before the first icon
    // lands, so the number alive is also the number spawned.
    for (int frame = 0; frame < 25; ++frame) {
      Frames(1);
      const int now = static_cast<int>(Icons().size());
      EXPECT_LE(now - seen, 1) << "frame " << frame;
      seen = now;
    }
    EXPECT_EQ(seen, c.icons);
    // The check for emptiness keeps a failed spawn from indexing an empty vector.
    if (c.type == FastCurrencyReceivedType::EnergyDecrease && !Icons().empty()) {
      EXPECT_LE(Icons()[0]->transform()->localScale().x, 0.75f);
    }
    // The label has arrived half way through its second.
    RunFor(0.1);
    EXPECT_NEAR(effect->Amount->transform()->position().y, kStart.y + c.labelMove, 1e-4);
    EXPECT_FALSE(burst->gameObject()->activeSelf());

    // The start of the reload marks the end of the flight; burst and pulse are checked from this
    // moment because they begin with it.
    ASSERT_TRUE(RunUntil([&] { return CurrencyManager::Loading(); }, 3));
    EXPECT_TRUE(CurrencyManager::ShouldAnimate());
    EXPECT_EQ(burst->gameObject()->activeSelf(), c.burst);
    EXPECT_EQ(burst->isPlaying(), c.burst);
    // A few frames into the pulse the icon must be larger than normal but not beyond 1.1; the
    // small extra allows for float rounding.
    Frames(3);
    const float pulse = IconOf(button)->localScale().x;
    if (c.burst) {
      EXPECT_GT(pulse, 1.0f);
      EXPECT_LE(pulse, 1.1f + 1e-4f);
    } else {
      EXPECT_FLOAT_EQ(pulse, 1.0f);
    }
    // Long enough for the pulse to finish, after which the icon must be back at exactly its own
    // size.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(IconOf(button)->localScale().x, 1.0f);
    ASSERT_TRUE(RunUntil([] { return !Effect(); }, 3));
    EXPECT_TRUE(Icons().empty());
    EXPECT_GE(TimesPosted(CurrencyManager::kUserCurrencyScript), 1);
  }
}

// Expected times for one speed. Doubling the scale halves the flight from 1.75 s to 0.875 s and
// the 1.5 s part of the burst time to 0.75 s; the one frame before it does not shrink.
struct ScaleCase {
  float timeScale;
  double burstAfter;  // seconds from the call to the particle burst
  double iconLife;
};

TEST_F(CurrencyFlyInTest, TheTimeScaleShortensAllButTheLastWait) {
  const ScaleCase cases[] = {{1, kFrame + 1.5, 1.75}, {2, kFrame + 0.75, 0.875}};
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.timeScale);
    RestartWorld();
    const double t0 = engine::Time::time();
    // A single coin gives a single icon, so an empty icon list in the loop below means that this
    // icon has landed.
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, 1, kStart,
                               hud->Coins->Icon->gameObject(), c.timeScale);
    FastCurrencyReceived* effect = Effect();
    ASSERT_NE(effect, nullptr);
    engine::Ref<FastCurrencyReceived> ref(effect);
    const float labelEnd = kStart.y + 0.4f;
    // -1 stands for not seen yet, so each event keeps the time of its first frame and a missing
    // one fails the comparison.
    double iconGone = -1, burst = -1, gone = -1;
    bool labelEarly = false;
    while (engine::Time::time() - t0 < 6 && gone < 0) {
      Frames(1);
      const double t = engine::Time::time() - t0;
      // The label needs half a second divided by the scale, so up to 0.4 s at scale 1, or 0.2 s at
      // scale 2, it must still be on its way.
      if (ref && t < 0.4 / c.timeScale &&
          std::abs(ref->Amount->transform()->position().y - labelEnd) < 1e-4)
        labelEarly = true;
      if (iconGone < 0 && Icons().empty()) iconGone = t;
      if (burst < 0 && currency->CoinParticleSystem->isPlaying()) burst = t;
      if (!ref) gone = t;
    }
    EXPECT_FALSE(labelEarly) << "the label arrived before half its time";
    EXPECT_NEAR(iconGone, c.iconLife, 2.5 * kFrame);
    EXPECT_NEAR(burst, c.burstAfter, 2.5 * kFrame);
    // Both cases expect the same unscaled linger, measured from the burst so that the scaled part
    // drops out.
    EXPECT_NEAR(gone - burst, FastCurrencyReceived::kLingerSeconds, 2.5 * kFrame);
  }
}

TEST_F(CurrencyFlyInTest, CoinsPlayTheCountingSoundWhileTheyLand) {
  for (auto type : {FastCurrencyReceivedType::Coins, FastCurrencyReceivedType::Tickets}) {
    SCOPED_TRACE(static_cast<int>(type));
    RestartWorld();
    FastCurrencyReceived::Init(type, 5, kStart, nullptr);
    AudioHandler* audio = AudioHandler::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->coinsCounting);
    const bool coins = type == FastCurrencyReceivedType::Coins;
    // The three checks fall at about 1.7, 1.9 and 2.5 s after Init: before the sound, during it
    // and after it. Tickets must stay silent at all three.
    RunFor(1.7);
    EXPECT_FALSE(audio->coinsCounting->isPlaying());
    RunFor(0.2);
    EXPECT_EQ(audio->coinsCounting->isPlaying(), coins);
    RunFor(0.6);
    EXPECT_FALSE(audio->coinsCounting->isPlaying());
  }
}

TEST_F(CurrencyFlyInTest, IconsLandOnTheirTarget) {
  // A target on a canvas shows where the top camera sees it, not at its own
  // world position.
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::RectTransform>()->set_sizeDelta({1080, 1920});
  GameObject* onCanvas = GameObject::Create("OnCanvas", canvasObject->transform());
  auto* rect = onCanvas->AddComponent<engine::RectTransform>();
  onCanvas->transform()->set_localPosition({270, 1440, 0});
  const engine::Camera* top =
      CameraHandler::Instance(nullptr)->GetCamera(CameraHandlerCameraType::OrthographicTopCamera);
  const Vector3 seen = RectTransformExtension::GetWorldPositionFromInCanvas(rect, top);
  // Makes sure the two candidate places lie more than a unit apart; otherwise an icon flying to
  // the raw canvas position could pass within the tolerance.
  ASSERT_GT(glm::length(seen - onCanvas->transform()->position()), 1.0f);

  struct Case {
    const char* name;
    GameObject* target;
    Vector3 lands;
  } cases[] = {
      {"HUD icon", hud->Tickets->Icon->gameObject(), IconOf(hud->Tickets)->position()},
      {"no target", nullptr, {0, 0, 0}},
      {"canvas element", onCanvas, {seen.x, seen.y, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Tickets, 4, kStart, c.target);
    const std::vector<Vector3> last = LastPositions();
    // Four tickets must give four recorded icons, so an icon that was never seen cannot slip past
    // the position checks.
    ASSERT_EQ(last.size(), 4u);
    for (const Vector3& p : last) {
      EXPECT_NEAR(p.x, c.lands.x, 1e-3);
      EXPECT_NEAR(p.y, c.lands.y, 1e-3);
    }
    // The world is not restarted between these cases, so the old effect needs time to finish
    // before the next one starts.
    RunFor(3);
  }
}

TEST_F(CurrencyFlyInTest, AnIconCalledWithACountSendsCopiesToItself) {
  // An amount of zero brings up the effect with no icons of its own, so every copy found later
  // comes from the call on the target.
  FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, 0, kStart, nullptr);
  FastCurrencyReceived* effect = Effect();
  ASSERT_NE(effect, nullptr);
  // A live icon somewhere on screen, not a template.
  GameObject* target = GameObject::Create("Target");
  target->transform()->set_position({3, 2, 0});
  auto* item = target->AddComponent<CurrencyReceivedItem>();
  target->AddComponent<engine::SpriteRenderer>();
  // Asks for 25 but gets ten copies, which with the target itself makes the 11 icons expected
  // below.
  item->Init({-1, -1, 0}, 25);
  // The target itself counts among the icons and stays.
  EXPECT_EQ(Icons().size(), 11u);
  // Holds every copy but the target by Ref, so each can be checked on its own after the flight.
  std::map<int, engine::Ref<CurrencyReceivedItem>> copies;
  for (auto* icon : Icons())
    if (icon != item) copies.emplace(icon->GetInstanceID(), icon);
  // Longer than the 1.75 s an icon lives at normal speed.
  RunFor(2);
  for (auto& [id, copy] : copies) EXPECT_FALSE(copy) << "copy " << id << " still flying";
  EXPECT_EQ(Icons(), std::vector<CurrencyReceivedItem*>{item});
  EXPECT_EQ(target->transform()->position(), Vector3(3, 2, 0));
}

TEST_F(CurrencyFlyInTest, TwoEffectsAtOnceLeaveTheHudIconAtItsSize) {
  FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, 2, kStart,
                             hud->Coins->Icon->gameObject());
  // The second effect starts nine frames after the first, which brings their pulses close
  // together. If the later pulse took an already enlarged icon as its resting size, the icon would
  // end above 1.
  Frames(9);
  FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, 2, kStart,
                             hud->Coins->Icon->gameObject());
  RunFor(5);
  EXPECT_FLOAT_EQ(IconOf(hud->Coins)->localScale().x, 1.0f);
}

TEST_F(CurrencyFlyInTest, WithoutCurrencyDisplayOrHudTheRestStillRuns) {
  engine::Destroy(hud->gameObject());
  engine::Destroy(currency->gameObject());
  // Gives the destroyed objects a frame to go, so that Init finds neither a HUD nor a currency
  // display.
  Frames(1);
  FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, 5, kStart, nullptr);
  ASSERT_NE(Effect(), nullptr);
  RunFor(1);
  // After one second all five icons have spawned and none has landed, so a missing display does
  // not cut the flight short.
  EXPECT_EQ(Icons().size(), 5u);
  ASSERT_TRUE(RunUntil([] { return !Effect(); }, 6));
  // With no currency display there is nothing to reload: no request goes out and the loading state
  // stays off.
  EXPECT_EQ(TimesPosted(CurrencyManager::kUserCurrencyScript), 0);
  EXPECT_FALSE(CurrencyManager::Loading());
}

TEST_F(CurrencyFlyInTest, BadInputsTakeTheQuietWay) {
  // Three inputs yield no icons and three bad time scales leave the icons as they are; in all six
  // the effect must still end by itself.
  struct Case {
    const char* name;
    FastCurrencyReceivedType type;
    int64_t amount;
    float timeScale;
    int icons;
  } cases[] = {
      {"unknown type", static_cast<FastCurrencyReceivedType>(9), 5, 1, 0},
      {"negative amount", FastCurrencyReceivedType::Coins, -5, 1, 0},
      {"negative energy lost", FastCurrencyReceivedType::EnergyDecrease, -5, 1, 0},
      {"zero time scale", FastCurrencyReceivedType::Coins, 2, 0, 2},
      {"negative time scale", FastCurrencyReceivedType::Tickets, 2, -3, 2},
      {"not a number", FastCurrencyReceivedType::Energy, 2, std::numeric_limits<float>::quiet_NaN(),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    FastCurrencyReceived::Init(c.type, c.amount, kStart, nullptr, c.timeScale);
    Frames(5);
    EXPECT_EQ(static_cast<int>(Icons().size()), c.icons);
    // Time scales that mean nothing run as 1.
    ASSERT_TRUE(RunUntil([] { return !Effect(); }, 5));
    EXPECT_TRUE(Icons().empty());
    // Expects the error for the unknown type and its absence for the others. That case runs first,
    // so the later ones depend on RestartWorld clearing the log.
    EXPECT_EQ(Logged(engine::LogLevel::Error, "FastCurrencyReceived: unknown type 9"),
              c.type == static_cast<FastCurrencyReceivedType>(9));
  }

  // Comes after the loop because every case there needs the template. Without it Init must create
  // no effect and log an error naming the path.
  engine::Resources::Unregister(FastCurrencyReceived::kTemplatePath);
  FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, 5, kStart, nullptr);
  Frames(2);
  EXPECT_EQ(Effect(), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, FastCurrencyReceived::kTemplatePath));
}

TEST_F(CurrencyFlyInTest, TheXpLabelShowsTheGainUntilItsAnimationEnds) {
  XPGainedScript* xp = XPGainedScript::Show(35);
  ASSERT_NE(xp, nullptr);
  EXPECT_EQ(xp->gameObject()->name(), "XPGainedScript (35)");
  ASSERT_TRUE(xp->Text);
  EXPECT_EQ(xp->Text->text, "+35");
  // Changes the text only after the name was checked, since the name carries the amount given to
  // Show.
  xp->SetAmount(40);
  EXPECT_EQ(xp->Text->text, "+40");
  engine::Ref<XPGainedScript> ref(xp);
  // Checks 0.2 s on either side of the end of the animation: the label is still there before it
  // and gone after it.
  RunFor(XPGainedScript::kAnimationSeconds - 0.2);
  EXPECT_TRUE(ref);
  RunFor(0.4);
  EXPECT_FALSE(ref);
}

}  // namespace
