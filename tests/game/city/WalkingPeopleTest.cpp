// The city's walking people: the looks they draw, the friends bound to
// them and the pinpoints that show those friends, the taps on a pinpoint
// (a click only when press and release are on the same one), the gate of
// the tutorial and the loading cover, the social pinpoint's mark and the
// pinpoints' depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PathCrowd.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointScript.h"
#include "game/city/WalkingPeople.h"
#include "game/city/WalkingPeopleController.h"
#include "game/city/WalkingPersonPinpointContainer.h"
#include "game/city/WalkingPersonPinpointScript.h"
#include "game/city/WalkingPersonScript.h"
#include "game/city/WalkingPersonSocialPinpointScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/net/AsyncImageScript.h"
#include "game/passport/FriendPopupScript.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TutorialScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Upper bound handed to RunUntil for waits that end with a picture or a whole city load; the waits
// for a popup after a tap use 2 instead.
constexpr double kLimit = 30;

// The fixture replaces the popup scenes by stubs that note their own name, so a test can count how
// often a popup opened without building its real content. BuildStreet must come before the other
// helpers, as they look up walkers and the camera that it builds.
class WalkingPeopleTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    opened_ = std::make_shared<std::vector<std::string>>();
    for (const char* name :
         {FriendPopupScript::kPopupScene, WalkingPersonSocialPinpointScript::kSocialPopup}) {
      // The loader captures this local copy of the shared pointer, not the fixture, so the list
      // stays alive as long as a registered scene still refers to it.
      auto opened = opened_;
      const std::string scene = name;
      engine::SceneManager::Register(scene, [opened, scene](engine::Scene&) {
        opened->push_back(scene);
        GameObject::Create(scene)->AddComponent<Popup>();
      });
    }
  }

  // The walking people as the city scene builds them, on a bare root with
  // the camera rig.
  void BuildStreet() {
    {
      // The inner block closes the build scope before the first frame runs, so the rig and the
      // street are complete when their frames begin.
      engine::BuildScope scope;
      CameraHandler::BuildRig();
      // Kept in the fixture so that a test can destroy the street and build another one.
      root_ = GameObject::Create("City");
      WalkingPeople::Build(root_);
    }
    Frames(2);
  }
  std::vector<WalkingPersonScript*> Walkers() const {
    return engine::FindObjectsOfType<WalkingPersonScript>();
  }
  // Binds a friend and waits for his pinpoint to show.
  GameObject* BindFriend(WalkingPersonScript* walker, const std::string& id,
                         const std::string& name) {
    // Binding only starts the work: the pinpoint stays hidden until its picture or the placeholder
    // is in. The wait uses EXPECT because ASSERT can't be used in a function that returns a value;
    // on a timeout the still hidden pin is returned and the test goes on.
    walker->SetFacebookFriend(id, name);
    GameObject* pin = walker->Pinpoint.get();
    EXPECT_TRUE(RunUntil([pin] { return pin->activeSelf(); }, kLimit));
    return pin;
  }

  // Press and Release each run a frame of their own, so a test can look at the state between them.
  // The world point is turned into screen pixels at the time of the call, through the main camera.
  void Press(Vector3 world) {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    world_->input().PointerDown({s.x, s.y});
    Frames(1);
  }
  void Release(Vector3 world) {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    world_->input().PointerUp({s.x, s.y});
    Frames(1);
  }
  // Both halves of the tap are queued before the next frame, unlike Press and Release. The point
  // is worked out once, so a walker that moves in between can't split the tap over two places.
  void TapOn(GameObject* o) {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(o->transform()->position());
    world_->input().PointerDown({s.x, s.y});
    world_->input().PointerUp({s.x, s.y});
    Frames(2);
  }
  // The crowd stops and the walkers stand a step apart, so that a pinpoint
  // stays under the pointer and covers no other.
  void StopWalking() {
    engine::FindObjectOfType<engine::PathCrowd>()->set_enabled(false);
    // Places run from -2.5 in steps of 1: walker 0 stands at -2.5, walker 1 at -1.5 and walker 4
    // at 1.5. The height of -2.85 lies inside the band the walkers use, -2.95 to -2.8, and each
    // keeps its own z.
    float x = -2.5f;
    for (auto* w : Walkers()) {
      w->transform()->set_position({x, -2.85f, w->transform()->position().z});
      x += 1;
    }
  }

  int OpenedCount(const std::string& scene) const {
    return static_cast<int>(std::count(opened_->begin(), opened_->end(), scene));
  }
  // No bundle and a missing key both give "", so a popup that was opened without its parameters
  // shows up as a failed comparison and not as a crash.
  std::string BundleValue(const std::string& key) const {
    auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle) return "";
    auto it = bundle->find(key);
    return it == bundle->end() ? "" : it->second;
  }

  // Null until BuildStreet has run; a test that builds the street repeatedly checks this before it
  // destroys the old one.
  GameObject* root_ = nullptr;
  std::shared_ptr<std::vector<std::string>> opened_;
};

// ---- looks -----------------------------------------------------------------

// Template lists by name; "" is an empty entry.
struct LookCase {
  const char* what;
  std::vector<std::string> males;
  std::vector<std::string> females;
  int minKept;  // of 100 walkers
  int maxKept;
  std::set<std::string> looks;  // the clones a kept walker may wear
};

// GoogleTest finds this by the type's namespace and prints the case by its name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.what; }

// Turns names into prefabs and keeps their number and order: {"", "M1", ""} gives three entries,
// of which only the middle one can make an object. That object carries the template's name, which
// the look test reads back later.
std::vector<engine::Prefab> Templates(const std::vector<std::string>& names) {
  std::vector<engine::Prefab> out;
  for (const std::string& n : names) {
    if (n.empty()) {
      out.emplace_back();
      continue;
    }
    // The name is captured by value, because the prefab is used after the list it was read from
    // may be gone.
    out.emplace_back(n, [n] { return GameObject::Create(n); });
  }
  return out;
}

class WalkingPeopleLookTest : public WalkingPeopleTest,
                              public ::testing::WithParamInterface<LookCase> {};

// Builds 100 walkers at once, lets them draw and then judges the crowd: how many stayed, what each
// one wears and whether every look turned up.
TEST_P(WalkingPeopleLookTest, AWalkerDrawsALookFromOneListOrGoes) {
  const LookCase& c = GetParam();
  GameObject* parent = GameObject::Create("WalkingPeopleController");
  // A Ref turns false once its walker is destroyed, which is how the loop below tells those who
  // went from those who stayed; a raw pointer would dangle.
  std::vector<engine::Ref<WalkingPersonScript>> walkers;
  {
    engine::BuildScope scope;
    for (int i = 0; i < 100; ++i) {
      GameObject* o = GameObject::Create("Walker " + std::to_string(i), parent->transform());
      // The start values differ from the expected ones: z 0.7 has to become 0 and the scale (1.5,
      // 3, 0.5) has to become 1.5 on all axes. A walker that left its transform alone would fail
      // both checks.
      o->transform()->set_localPosition({0.1f * static_cast<float>(i), 1, 0.7f});
      o->transform()->set_localScale({1.5f, 3, 0.5f});
      // Body and collider are added only so that their removal can be seen.
      o->AddComponent<engine::Rigidbody2D>();
      o->AddComponent<engine::BoxCollider2D>();
      auto* w = o->AddComponent<WalkingPersonScript>();
      w->AvailableMales = Templates(c.males);
      w->AvailableFemales = Templates(c.females);
      w->PersonContainer = GameObject::Create("PersonContainer", o->transform())->transform();
      walkers.emplace_back(w);
    }
  }
  Frames(2);
  int kept = 0;
  std::map<std::string, int> worn;
  for (const auto& w : walkers) {
    if (!w) continue;
    ++kept;
    // Fatal, since the next lines go through Person.
    ASSERT_TRUE(w->Person);
    EXPECT_EQ(w->Person->transform()->parent(), w->PersonContainer.get());
    EXPECT_EQ(w->Person->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(w->Person->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(w->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f)) << "the x scale on all axes";
    EXPECT_EQ(w->transform()->localPosition().z, 0);
    EXPECT_FALSE(w->GetComponent<engine::Rigidbody2D>()) << "the crowd moves walkers, not physics";
    EXPECT_FALSE(w->GetComponent<engine::BoxCollider2D>());
    std::string look = w->Person->name();
    // Cuts the seven characters of the suffix: "M1(Clone)" becomes "M1", which can be looked up
    // among the case's names.
    look = look.substr(0, look.size() - std::string("(Clone)").size());
    EXPECT_TRUE(c.looks.count(look)) << look;
    ++worn[look];
  }
  // Where only one list is usable, each of the 100 walkers has an even chance to stay. That gives
  // 50 on average with a standard deviation of 5, so the range 35 to 65 leaves three deviations on
  // either side.
  EXPECT_GE(kept, c.minKept);
  EXPECT_LE(kept, c.maxKept);
  // The lists are shuffled: every usable look is worn by someone.
  if (kept > 0) {
    // Each worn look was already found in the case's set, so equal sizes mean that the two sets
    // are the same.
    EXPECT_EQ(worn.size(), c.looks.size());
  }
  EXPECT_FALSE(WalkingPersonScript::MouseDown());
}

// A range of 100 to 100 means that nobody goes, because each list holds at least one usable look.
// With one usable list those who ask for the other one go, and with none all 100 do.
INSTANTIATE_TEST_SUITE_P(
    Templates, WalkingPeopleLookTest,
    ::testing::Values(
        LookCase{"both lists",
                 {"M1", "M2", "M3"},
                 {"F1", "F2"},
                 100,
                 100,
                 {"M1", "M2", "M3", "F1", "F2"}},
        // Half of the draws ask for a female look and find none.
        LookCase{"males only", {"M1", "M2"}, {}, 35, 65, {"M1", "M2"}},
        LookCase{"females only", {}, {"F1"}, 35, 65, {"F1"}},
        LookCase{
            "empty entries are passed over", {"", "M1", ""}, {"", "F1"}, 100, 100, {"M1", "F1"}},
        LookCase{"a list of empty entries is no list", {"", ""}, {"F1"}, 35, 65, {"F1"}},
        LookCase{"no looks at all", {}, {}, 0, 0, {}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "both lists" becomes
      // "both_lists". The names must stay different from one another after this.
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// The walker is switched off inside the build scope and nothing in the test switches it on again,
// so only the controller above it can do so. The drawn Person shows that the walker also ran its
// own start after being woken.
TEST_F(WalkingPeopleTest, TheControllerWakesItsInactiveWalkers) {
  GameObject* controller = GameObject::Create("People");
  controller->AddComponent<WalkingPeopleController>();
  WalkingPersonScript* walker = nullptr;
  {
    engine::BuildScope scope;
    GameObject* o = GameObject::Create("Resting", controller->transform());
    walker = o->AddComponent<WalkingPersonScript>();
    walker->AvailableFemales = Templates({"F1"});
    walker->AvailableMales = Templates({"M1"});
    o->SetActive(false);
  }
  Frames(3);
  ASSERT_TRUE(walker->gameObject()->activeSelf());
  EXPECT_TRUE(walker->Person);
}

// ---- the city's walkers and their friends -----------------------------------

TEST_F(WalkingPeopleTest, TheCityWalkersWearLooksAndWalkTheirStreet) {
  BuildStreet();
  auto walkers = Walkers();
  ASSERT_EQ(walkers.size(), static_cast<size_t>(WalkingPeople::kWalkers));
  std::map<WalkingPersonScript*, Vector3> before;
  for (auto* w : walkers) {
    EXPECT_TRUE(w->Person) << w->name();
    EXPECT_FALSE(w->Pinpoint->activeSelf()) << "no friend yet";
    // Low on the screen: near the front end of the pinpoints' depth.
    const float z = w->Pinpoint->transform()->parent()->position().z;
    // The depth goes from -1.3 at the bottom of the view to -1.21 at its top. The limit of -1.27
    // is 0.03 of these 0.09, so the pinpoints have to stand in the lowest third.
    EXPECT_GE(z, -1.3f);
    EXPECT_LT(z, -1.27f);
    before[w] = w->transform()->position();
  }
  RunFor(2);
  for (auto* w : walkers) {
    const Vector3 now = w->transform()->position();
    // The distance is measured between two moments, so a walker that turned round on the way still
    // counts as walking unless he is back within 0.1 of his start.
    EXPECT_GT(glm::length(now - before[w]), 0.1f) << w->name() << " walks";
    // The street is a band between -2.95 and -2.8; the 1e-4 allows for float rounding at its
    // edges.
    EXPECT_LE(now.y, -2.8f + 1e-4f);
    EXPECT_GE(now.y, -2.95f - 1e-4f);
  }
  // The social one stands out by its name and its pinpoint.
  GameObject* social = GameObject::Find(WalkingPersonScript::kSocialName);
  ASSERT_NE(social, nullptr);
  EXPECT_TRUE(social->GetComponent<WalkingPersonScript>()->SocialPinpoint->activeSelf());
}

TEST_F(WalkingPeopleTest, AFriendsPinpointShowsOnceHisPictureIsIn) {
  BuildStreet();
  WalkingPersonScript* walker = Walkers().front();
  GameObject* pin = walker->Pinpoint.get();
  walker->SetFacebookFriend("f7", "Ana");
  // These checks run before any further frame: the id, the new name and the picture's address are
  // set within SetFacebookFriend itself, and only the showing of the pin has to wait.
  EXPECT_TRUE(walker->AssignedFacebook);
  EXPECT_EQ(walker->FacebookId, "f7");
  EXPECT_EQ(walker->gameObject()->name(), "Person - Ana");
  EXPECT_EQ(pin->GetComponent<AsyncImageScript>()->ImageUrl,
            FacebookMethods::GetPictureURL("f7", 20, 20));
  // The picture (or its placeholder, when it cannot come) shows the pin.
  EXPECT_TRUE(RunUntil([pin] { return pin->activeSelf(); }, kLimit));
}

// More friends than walkers: each walker takes one, the rest are not shown.
TEST_F(WalkingPeopleTest, EveryWalkerCarriesOneFriendAtMost) {
  GiveDevice();
  std::string rows;
  platform::SocialNetworkStandIn& social = platform::SocialNetworkStandIn::Current();
  // Three friends more than there are walkers, so some must be left over whichever are picked.
  for (int i = 1; i <= WalkingPeople::kWalkers + 3; ++i) {
    const std::string id = "f" + std::to_string(i);
    // Builds the rows of a JSON array, with a comma before each row but the first; the first one
    // reads {"facebook_id":"f1","name":"Friend 1"}.
    rows += std::string(rows.empty() ? "" : ",") + R"({"facebook_id":")" + id +
            R"(","name":"Friend )" + std::to_string(i) + R"("})";
    // The social network gets the same ids and names as the server's answer, so both sources agree
    // on who the friends are.
    social.friends.push_back({id, "Friend " + std::to_string(i), "", false});
  }
  // The answers and the connected flag must be in place before the scene is loaded, because the
  // city may ask for its friends as soon as it starts.
  Answer(CityController::kCityFriendsScript, R"({"success":true,"code":0,"data":[)" + rows + "]}");
  Answer("save_facebook_user.php", R"({"success":true,"code":0,"data":{}})");
  engine::PlayerPrefs::SetInt("FBConnected", 1);
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  ASSERT_TRUE(RunUntil(
      [this] {
        auto w = Walkers();
        // The count is checked first because all_of is true for an empty list; without it the wait
        // would end before a single walker exists.
        return w.size() == static_cast<size_t>(WalkingPeople::kWalkers) &&
               std::all_of(w.begin(), w.end(), [](auto* p) { return p->AssignedFacebook; });
      },
      kLimit));
  // Extra frames after the last binding, so that a late second friend for a walker would show in
  // the checks that follow.
  Frames(30);
  std::set<std::string> ids;
  for (auto* w : Walkers()) {
    ids.insert(w->FacebookId);
    // A search from the end that may only match at position 0 tests whether the name starts with
    // the prefix.
    EXPECT_EQ(w->gameObject()->name().rfind(WalkingPersonScript::kNamePrefix, 0), 0u);
  }
  // The set drops duplicates, so it reaches the number of walkers only if all ids differ.
  EXPECT_EQ(ids.size(), static_cast<size_t>(WalkingPeople::kWalkers)) << "no friend twice";
  EXPECT_TRUE(RunUntil(
      [this] {
        auto w = Walkers();
        return std::all_of(w.begin(), w.end(), [](auto* p) { return p->Pinpoint->activeSelf(); });
      },
      kLimit));
}

// ---- taps ------------------------------------------------------------------

struct TapCase {
  const char* what;
  int pressOn;    // 0: beside, 1: the first friend's pinpoint, 2: the second's
  int releaseOn;  // the same
  bool opens;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

class WalkingPeopleTapTest : public WalkingPeopleTest,
                             public ::testing::WithParamInterface<TapCase> {};

// Press and release are sent in separate frames, so the flags can be checked while the pointer is
// held and again after it is let go.
TEST_P(WalkingPeopleTapTest, OnlyAPressAndReleaseOnTheSamePinpointOpensTheFriend) {
  const TapCase& c = GetParam();
  BuildStreet();
  StopWalking();
  auto walkers = Walkers();
  GameObject* first = BindFriend(walkers[0], "f1", "Ana");
  // Walkers 0 and 4 stand at x -2.5 and 1.5, four steps apart, so a press on one pinpoint can't
  // also hit the other.
  GameObject* second = BindFriend(walkers[4], "f2", "Bo");
  // Looks the position up at each call. Anything but 1 or 2 gives a point high above the street,
  // with no pinpoint under it.
  auto at = [&](int which) {
    return which == 1   ? first->transform()->position()
           : which == 2 ? second->transform()->position()
                        : Vector3(0, 2, 0);
  };
  // Only the first pinpoint's animator is watched. When the second one is pressed, the shared
  // flags are true while this one's parameter has to stay false, which shows that the parameter
  // belongs to a single pin.
  auto* pressed = first->GetComponent<engine::Animator>();

  Press(at(c.pressOn));
  const bool onPin = c.pressOn != 0;
  EXPECT_EQ(WalkingPersonScript::MouseDown(), onPin);
  EXPECT_EQ(PinPointScript::MouseDown(), onPin) << "the city drag waits for either";
  EXPECT_EQ(pressed->GetBool(WalkingPersonPinpointBase::kMouseIsDownParam), c.pressOn == 1);
  Release(at(c.releaseOn));
  // Gives the popup scene time to open before the count, so that a count of 0 means it was not
  // asked for.
  Frames(2);

  EXPECT_EQ(OpenedCount(FriendPopupScript::kPopupScene), c.opens ? 1 : 0);
  if (c.opens) {
    // The popup learns whose it is from the parameter bundle, so the id has to be that of the
    // pressed pinpoint.
    EXPECT_EQ(BundleValue(FriendPopupScript::kFriendIdKey), c.pressOn == 1 ? "f1" : "f2");
    EXPECT_TRUE(AudioHandler::Instance()->secondaryButtonDown->isPlaying());
  }
  // Whatever the release hit, the press is over and the city may be dragged.
  EXPECT_FALSE(WalkingPersonScript::MouseDown());
  EXPECT_FALSE(PinPointScript::MouseDown());
  EXPECT_FALSE(first->GetComponent<WalkingPersonPinpointScript>()->thisMouseDown);
  EXPECT_FALSE(pressed->GetBool(WalkingPersonPinpointBase::kMouseIsDownParam));
}

// The case's name is used as the test's name unchanged, so it must be written with underscores.
INSTANTIATE_TEST_SUITE_P(PressAndRelease, WalkingPeopleTapTest,
                         ::testing::Values(TapCase{"on_the_same_pinpoint", 1, 1, true},
                                           TapCase{"on_the_other_same_pinpoint", 2, 2, true},
                                           TapCase{"released_beside", 1, 0, false},
                                           TapCase{"pressed_beside", 0, 1, false},
                                           TapCase{"released_on_another_pinpoint", 1, 2, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WalkingPeopleTest, TheFriendPopupGrowsFromAboveThePinpoint) {
  BuildStreet();
  StopWalking();
  GameObject* pin = BindFriend(Walkers()[1], "f9", "Cy");
  TapOn(pin);
  // The wait is for exactly one opening, and the id is read only afterwards.
  EXPECT_TRUE(RunUntil([this] { return OpenedCount(FriendPopupScript::kPopupScene) == 1; }, 2));
  EXPECT_EQ(BundleValue(FriendPopupScript::kFriendIdKey), "f9");
}

// While input is gated, a tap on a pinpoint counts only through a highlight
// of the tutorial on it or above it, or while the cover is fading.
struct GateCase {
  const char* what;
  bool blockingTutorial;
  int highlightOn;  // 0: none, 1: a place elsewhere, 2: the pinpoint, 3: its walker
  bool cover;       // the loading cover is up
  bool coverHiding;
  bool opens;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.what; }

class WalkingPeopleGateTest : public WalkingPeopleTest,
                              public ::testing::WithParamInterface<GateCase> {};

// The friend is bound before the tutorial and the cover exist, so the gate can affect only the tap
// and not the showing of the pinpoint.
TEST_P(WalkingPeopleGateTest, AGatedTapCountsOnlyThroughAHighlight) {
  const GateCase& c = GetParam();
  BuildStreet();
  StopWalking();
  WalkingPersonScript* walker = Walkers()[2];
  GameObject* pin = BindFriend(walker, "f3", "Di");
  // Starts out active, so finding it inactive later means that the highlight was dismissed.
  GameObject* overlay = GameObject::Create("HighlightOverlay");
  if (c.highlightOn != 0 || c.blockingTutorial) {
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialScript>();
    // For 3 the highlight sits on the walker, above the pinpoint in the hierarchy. For 1 it gets
    // an object of its own that has nothing to do with the pinpoint.
    GameObject* target = c.highlightOn == 2   ? pin
                         : c.highlightOn == 3 ? walker->gameObject()
                                              : GameObject::Create("Place");
    auto* highlight = target->AddComponent<TutorialHighlight>();
    highlight->BlockEverything = c.blockingTutorial;
    highlight->Overlay = overlay;
    tutorial->TutorialHighlights = {highlight};
  }
  if (c.cover) {
    GameObject::Create("Loading")->AddComponent<SceneLoadingScript>();
    // The cover runs a frame first and the static flag is written after it, so that the tap meets
    // the value of the case.
    Frames(1);
    SceneLoadingScript::IsHiding() = c.coverHiding;
  }
  TapOn(pin);
  Frames(2);
  EXPECT_EQ(OpenedCount(FriendPopupScript::kPopupScene), c.opens ? 1 : 0);
  // Applies to the cases in which a gate was up and the highlight covered the pinpoint. In the
  // open street nothing had to be let through, so the overlay is not looked at.
  if (c.highlightOn >= 2 && (c.blockingTutorial || c.cover)) {
    EXPECT_FALSE(overlay->activeSelf()) << "the highlight that let the tap through is hidden";
  }
  EXPECT_FALSE(WalkingPersonScript::MouseDown());
}

// The two cover cases differ only in the fading flag, and the blocked ones only in where the
// highlight sits, so each pair isolates one condition.
INSTANTIATE_TEST_SUITE_P(
    Gate, WalkingPeopleGateTest,
    ::testing::Values(GateCase{"open_street", false, 0, false, false, true},
                      GateCase{"a_quiet_highlight_elsewhere", false, 1, false, false, true},
                      GateCase{"blocked_elsewhere", true, 1, false, false, false},
                      GateCase{"blocked_but_this_pinpoint", true, 2, false, false, true},
                      GateCase{"blocked_but_its_walker", true, 3, false, false, true},
                      GateCase{"under_the_cover", false, 0, true, false, false},
                      GateCase{"the_cover_fading", false, 0, true, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- the social pinpoint ----------------------------------------------------

TEST_F(WalkingPeopleTest, TheSocialMarkShowsOnEveryVisitUntilThePopupIsSeen) {
  // The key ends with the app's version, so each version keeps its own record of whether the popup
  // was seen.
  const std::string key = std::string(WalkingPersonSocialPinpointScript::kSeenSocialPopupPref) +
                          engine::World::Current().device().appVersion;
  // Searches again on each call, because every rebuilt street has a new social walker and a kept
  // pointer would refer to a destroyed one.
  auto mark = [] {
    GameObject* social = GameObject::Find(WalkingPersonScript::kSocialName);
    return social ? social->GetComponent<WalkingPersonScript>()
                        ->SocialPinpoint->GetComponent<WalkingPersonSocialPinpointScript>()
                        ->SocialExclamationMark.get()
                  : nullptr;
  };
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    // Destroyed at once and not at the end of a frame, so that the search by name can't find the
    // previous street's walker.
    if (root_) engine::DestroyImmediate(root_);
    BuildStreet();
    ASSERT_NE(mark(), nullptr);
    EXPECT_TRUE(mark()->activeSelf()) << "not seen in this version";
  }
  // Written before the street is rebuilt, since the new mark takes its state from it.
  engine::PlayerPrefs::SetInt(key, 1);
  engine::DestroyImmediate(root_);
  BuildStreet();
  EXPECT_FALSE(mark()->activeSelf());
  // Another version has not been seen.
  engine::PlayerPrefs::SetInt(key, 0);
  // The record of another version is set while that of the running one is 0. If the version were
  // left out of the lookup, the mark would be hidden here.
  engine::PlayerPrefs::SetInt(
      std::string(WalkingPersonSocialPinpointScript::kSeenSocialPopupPref) + "0.0.1", 1);
  engine::DestroyImmediate(root_);
  BuildStreet();
  EXPECT_TRUE(mark()->activeSelf());
}

TEST_F(WalkingPeopleTest, TheSocialPinpointOpensTheSocialPopupAndDropsItsMark) {
  BuildStreet();
  StopWalking();
  auto* walker =
      GameObject::Find(WalkingPersonScript::kSocialName)->GetComponent<WalkingPersonScript>();
  GameObject* pin = walker->SocialPinpoint.get();
  GameObject* exclamation =
      pin->GetComponent<WalkingPersonSocialPinpointScript>()->SocialExclamationMark.get();
  // The mark has to be up first, or its absence after the tap would prove nothing.
  ASSERT_TRUE(exclamation->activeSelf());
  TapOn(pin);
  EXPECT_TRUE(RunUntil(
      [this] { return OpenedCount(WalkingPersonSocialPinpointScript::kSocialPopup) == 1; }, 2));
  EXPECT_FALSE(exclamation->activeSelf());
  // Both kinds of pinpoint sit on walkers, but a tap on the social one must not open a friend's
  // popup as well.
  EXPECT_EQ(OpenedCount(FriendPopupScript::kPopupScene), 0);
}

// ---- depth -----------------------------------------------------------------

TEST_F(WalkingPeopleTest, APinpointIsNearerTheLowerItStands) {
  struct DepthCase {
    float viewportY;
    float z;
  };
  // Depth is linear in the height on the screen, -1.3 + 0.09 * y, with y held between 0 and 1. So
  // 0.5 gives -1.3 + 0.045 = -1.255, while -0.4 and 1.7 give the same depth as 0 and 1.
  const DepthCase cases[] = {
      {0, -1.3f}, {1, -1.21f}, {0.5f, -1.255f}, {-0.4f, -1.3f}, {1.7f, -1.21f},
  };
  GameObject* rig = nullptr;
  {
    engine::BuildScope scope;
    rig = CameraHandler::BuildRig();
  }
  Frames(1);
  engine::Camera* cam =
      rig->GetComponent<CameraHandler>()->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  ASSERT_NE(cam, nullptr);
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.viewportY);
    GameObject* o = GameObject::Create("Pinpoints");
    // The object stays inactive until it has its position, because the container works out its
    // depth when it wakes. Added to an active object at the origin, it would use the wrong height.
    o->SetActive(false);
    o->transform()->set_position(cam->ViewportToWorldPoint({0.3f, c.viewportY, 0}));
    o->AddComponent<WalkingPersonPinpointContainer>();
    o->SetActive(true);
    // Read without running a frame: the depth must be right as soon as the object is switched on.
    EXPECT_NEAR(o->transform()->position().z, c.z, 1e-4f);
  }
}

}  // namespace
