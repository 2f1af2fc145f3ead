// Components that move, turn and place scene objects: facing the camera,
// spinning, the ferris wheel, path hand-overs, timed spawning, activation
// by name, the recording aid and the two search helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PathAnimator.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TweenPath.h"
#include "game/ui/FerrisWheel.h"
#include "game/ui/Functions.h"
#include "game/ui/LookAtCamera.h"
#include "game/ui/LookAtCameraX.h"
#include "game/ui/ObjectRotator.h"
#include "game/ui/PositionLookAtCenter.h"
#include "game/ui/RandomObjectInstantiator.h"
#include "game/ui/ReachedChangePath.h"
#include "game/ui/ReachedReleaseObjectAndActivate.h"
#include "game/ui/RecordGame.h"
#include "game/ui/SetActiveWithName.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Checks small scene components by building a few objects, running the world for a set time and
// comparing transforms, active flags or logs with values worked out by hand. The helpers at the
// top compare vectors, angles and rotations within a tolerance, so the tests don't depend on how a
// rotation is represented. Most fixtures derive from one world fixture and add the objects their
// component needs, such as a spawner, a camera rig or a path. Components are mostly given their
// fields right after creation and before the first frame. Timed behaviour is checked by stopping
// shortly before and shortly after the expected moment.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Degrees between two angles, the short way round the circle.
float AngleApart(float a, float b) {
  // For 359 and 1 the difference is 358, and the smaller of 358 and 2 is 2.
  float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

// The dot product of two unit quaternions is the cosine of half the angle between them. The
// absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps rounding
// from making acos return NaN. A quarter turn gives 0.7071, so 45 degrees, doubled to 90. The
// result lies between 0 and 180.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
  float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2 * std::acos(d));
}

TEST(VelocityDirectionTest, SignOfYAndTheSidewaysLimitDecide) {
  struct Case {
    engine::Vector2 velocity;
    VelocityDirection expected;
  };
  // The cases sit on both sides of the limits: a sideways speed of exactly 0.05 still counts as
  // straight, 0.06 doesn't, and a y of 0 belongs to the downward group.
  const Case cases[] = {
      {{0.05f, 1}, VelocityDirection::Up},        {{0.06f, 1}, VelocityDirection::RightUp},
      {{-0.05f, 1}, VelocityDirection::Up},       {{-0.06f, 1}, VelocityDirection::LeftUp},
      {{-0.06f, 0}, VelocityDirection::LeftDown}, {{0.06f, -3}, VelocityDirection::RightDown},
      {{0, 0}, VelocityDirection::Down},          {{0.05f, -1}, VelocityDirection::Down},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Functions::GetVelocityDirection(c.velocity), c.expected)
        << c.velocity.x << "," << c.velocity.y;
}

class MotionComponentsTest : public testing_support::WorldTest {};

// ---- ObjectHardFind --------------------------------------------------------

TEST_F(MotionComponentsTest, HardFindReachesInactiveChildrenOfActiveRootsOnly) {
  GameObject* root = GameObject::Create("Root");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* hidden = GameObject::Create("Hidden", panel->transform());
  // Hidden keeps its own active flag but is inactive through its parent, which is enough for the
  // plain lookup to miss it.
  panel->SetActive(false);
  GameObject* off = GameObject::Create("OffRoot");
  GameObject::Create("UnderOffRoot", off->transform());
  // Here the root itself is off, so neither it nor the child below it may be found.
  off->SetActive(false);

  EXPECT_EQ(Functions::ObjectHardFind("Hidden"), hidden);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "the plain lookup misses it";
  EXPECT_EQ(Functions::ObjectHardFind("OffRoot"), nullptr);
  EXPECT_EQ(Functions::ObjectHardFind("UnderOffRoot"), nullptr);
  EXPECT_EQ(Functions::ObjectHardFind("Nobody"), nullptr);
}

TEST_F(MotionComponentsTest, HardFindTakesAParentBeforeItsChildrenAndChildrenInOrder) {
  GameObject* root = GameObject::Create("Twin");
  GameObject* first = GameObject::Create("A", root->transform());
  // This one lies deeper than the second child but stands earlier in the tree, so the results
  // below show which branch was searched.
  GameObject* deep = GameObject::Create("Twin", first->transform());
  GameObject* second = GameObject::Create("Twin", root->transform());
  EXPECT_EQ(Functions::ObjectHardFind("Twin"), root);
  // The recursive step: index 0 tests the item; a later index skips it and
  // the children before that index.
  EXPECT_EQ(Functions::ObjectHardFind(root, "Twin", 0), root);
  // Starting at index 1 passes over the root and over child 0, A, together with the Twin inside A.
  // The next child is the match. Index 5 lies past the last child and gives null.
  EXPECT_EQ(Functions::ObjectHardFind(root, "Twin", 1), second);
  EXPECT_EQ(Functions::ObjectHardFind(first, "Twin", 0), deep);
  EXPECT_EQ(Functions::ObjectHardFind(root, "Twin", 5), nullptr);
  EXPECT_EQ(Functions::ObjectHardFind(nullptr, "Twin", 0), nullptr);
}

TEST_F(MotionComponentsTest, HardFindLooksThroughEveryLoadedScene) {
  engine::SceneManager::Register("Extra", [](engine::Scene&) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject::Create("InExtra", holder->transform())->SetActive(false);
  });
  // Additive loading keeps the current scene, so the lookup has to go on to a second one. The
  // wanted object is inactive under an active root, as in the single-scene case.
  engine::SceneManager::LoadScene("Extra", engine::LoadSceneMode::Additive);
  Frames(1);
  GameObject* found = Functions::ObjectHardFind("InExtra");
  ASSERT_NE(found, nullptr);
  EXPECT_FALSE(found->activeSelf());
}

// ---- SetActiveWithName -----------------------------------------------------

TEST_F(MotionComponentsTest, SetActiveWithNameHidesTheButtonEvenWhenNothingHasTheName) {
  GameObject* button = GameObject::Create("Button");
  auto* c = button->AddComponent<SetActiveWithName>();
  c->ObjectToSetActive = "Missing";
  c->setThisButtonInactive = true;
  Frames(1);
  // SendMessage calls the handler by its name, standing in for a tap. Renaming Clicked in the
  // component would break this without a compile error.
  button->SendMessage("Clicked");
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no active object named \"Missing\""));
}

TEST_F(MotionComponentsTest, SetActiveWithNameLeavesTheButtonWhenNotAsked) {
  GameObject* target = GameObject::Create("Target");
  GameObject* button = GameObject::Create("Button");
  auto* c = button->AddComponent<SetActiveWithName>();
  // setThisButtonInactive is left unset, so this test also relies on its default being false.
  c->ObjectToSetActive = "Target";
  Frames(1);
  button->SendMessage("Clicked");
  EXPECT_TRUE(target->activeSelf());
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "SetActiveWithName"));
}

// ---- RandomObjectInstantiator ----------------------------------------------

class InstantiatorTest : public MotionComponentsTest {
 protected:
  void SetUpWorld() override {
    parentObject = GameObject::Create("Sky");
    // A parent scale other than 1 lets the scale test tell a kept local scale from a kept world
    // scale.
    parentObject->transform()->set_localScale({2, 2, 2});
    spawner = GameObject::Create("Spawner")->AddComponent<RandomObjectInstantiator>();
    // The template is a name and a function that builds the object. Copies are recognised by the
    // name with (Clone) added, so that name has to match the one in Copies.
    spawner->objects.emplace_back("Cloud", [] {
      GameObject* o = GameObject::Create("Cloud");
      o->transform()->set_localScale({0.5f, 0.5f, 0.5f});
      return o;
    });
    spawner->interval = 2;
  }
  // Looks at the roots of each loaded scene and at their direct children, which covers copies with
  // and without a parent. A copy nested deeper would not be counted.
  int Copies() const {
    int n = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
      for (GameObject* r : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects()) {
        if (r->name() == "Cloud(Clone)") ++n;
        for (engine::Transform* c : r->transform()->children())
          if (c->gameObject()->name() == "Cloud(Clone)") ++n;
      }
    return n;
  }
  GameObject* parentObject = nullptr;
  RandomObjectInstantiator* spawner = nullptr;
};

TEST_F(InstantiatorTest, FirstCopyAtOneSecondThenEveryInterval) {
  struct Step {
    double until;
    int copies;
  };
  // With an interval of 2 the copies are due at 1, 3 and 5 s. Each is checked 0.05 s before and
  // after, so a late or early spawn fails.
  const Step steps[] = {{0.95, 0}, {1.05, 1}, {2.95, 1}, {3.05, 2}, {4.95, 2}, {5.05, 3}};
  double now = 0;
  for (const Step& s : steps) {
    // RunFor takes a length, not a moment, so the time already run is subtracted: 0.95, then 0.1,
    // then 1.9 s.
    RunFor(s.until - now);
    now = s.until;
    EXPECT_EQ(Copies(), s.copies) << "at " << s.until << " s";
  }
}

TEST_F(InstantiatorTest, CopiesUnderTheParentKeepTheirOwnScale) {
  spawner->parent = parentObject;
  RunFor(1.1);
  ASSERT_EQ(parentObject->transform()->childCount(), 1);
  engine::Transform* copy = parentObject->transform()->GetChild(0);
  ExpectNear(copy->localScale(), {0.5f, 0.5f, 0.5f});
  // The parent's 2 times the copy's own 0.5 gives 1. Had the copy kept its world size when
  // parented, its local scale would be 0.25 instead.
  ExpectNear(copy->lossyScale(), {1, 1, 1});
}

TEST_F(InstantiatorTest, NoTemplatesOrATemplateThatMakesNothingSpawnNothing) {
  spawner->objects.clear();
  auto* broken = GameObject::Create("Broken")->AddComponent<RandomObjectInstantiator>();
  broken->objects.emplace_back();  // an empty template
  // With a first try at 1 s, this interval gives the empty template three chances within the 3.1 s
  // run.
  broken->interval = 1;
  RunFor(3.1);
  EXPECT_EQ(Copies(), 0);
}

// ---- turning ---------------------------------------------------------------

TEST_F(MotionComponentsTest, FerrisWheelBasketsHangUprightThroughAFullTurn) {
  GameObject* wheel = GameObject::Create("Wheel");
  GameObject* ring = GameObject::Create("Baskets");
  GameObject* basket = GameObject::Create("Basket", ring->transform());
  basket->transform()->set_localPosition({0, 5, 0});
  auto* ferris = GameObject::Create("Ferris")->AddComponent<FerrisWheel>();
  ferris->Wheel = wheel;
  ferris->Baskets = ring;
  engine::Quaternion upright = basket->transform()->rotation();
  // Both are running maxima over the samples. After a full circle the wheel is back at its start,
  // so a check at the end alone would show neither a tilt on the way nor that it turned.
  float worst = 0, widest = 0;
  for (int second = 0; second < 36; ++second) {
    RunFor(1);
    worst = std::max(worst, AngleBetween(basket->transform()->rotation(), upright));
    // At 10 degrees a second the sample at 18 s is half a turn, the largest angle AngleBetween can
    // report. Later samples shrink again.
    widest = std::max(widest, AngleBetween(wheel->transform()->rotation(), upright));
  }
  EXPECT_LT(worst, 0.5f);
  EXPECT_NEAR(widest, 180, 6) << "the wheel went round";
  // A full circle in 36 s brings the basket back round to its place.
  ExpectNear(basket->transform()->position(), {0, 5, 0}, 0.1f);
}

TEST_F(MotionComponentsTest, FerrisWheelWithoutItsPartsTurnsWhatItHasAndNothingElse) {
  const struct {
    const char* what;
    bool wheel;
    bool baskets;
  } cases[] = {
      {"neither", false, false}, {"a wheel only", true, false}, {"baskets only", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log carries over from one case to the next, so the count before the case is compared
    // with the count after it.
    const size_t errors = world().log().Count(engine::LogLevel::Error);
    auto* ferris = GameObject::Create("Ferris")->AddComponent<FerrisWheel>();
    GameObject* wheel = c.wheel ? GameObject::Create("Wheel") : nullptr;
    GameObject* ring = c.baskets ? GameObject::Create("Baskets") : nullptr;
    if (ring)
      GameObject::Create("Basket", ring->transform())->transform()->set_localPosition({0, 5, 0});
    ferris->Wheel = wheel;
    ferris->Baskets = ring;
    const engine::Quaternion rest = ferris->transform()->rotation();
    RunFor(1);
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), errors);
    // The component's own object must stay still, also when the parts it should turn are null.
    EXPECT_LT(AngleBetween(ferris->transform()->rotation(), rest), 1e-3f);
    if (wheel) {
      EXPECT_NEAR(AngleBetween(wheel->transform()->rotation(), rest),
                  FerrisWheel::kDegreesPerSecond, 0.5f);
    }
    if (ring) {
      EXPECT_NEAR(AngleBetween(ring->transform()->rotation(), rest), FerrisWheel::kDegreesPerSecond,
                  0.5f);
      // The ring has turned by now, so the basket keeps its world rotation only if it was turned
      // back by the same amount.
      EXPECT_LT(AngleBetween(ring->transform()->GetChild(0)->rotation(), rest), 0.5f);
    }
  }
}

TEST_F(MotionComponentsTest, ObjectRotatorTurnsAboutItsOwnAxes) {
  GameObject* parent = GameObject::Create("Tilted");
  // The tilt makes the object's own axes differ from the world's. A quarter turn about the world's
  // up would take the local forward to (0, -1, 0) instead of (1, 0, 0).
  parent->transform()->set_eulerAngles({0, 0, 90});
  GameObject* o = GameObject::Create("Fan", parent->transform());
  o->AddComponent<ObjectRotator>()->speedVector = {0, 90, 0};
  RunFor(1);
  // A quarter turn about its own up: forward went to its own right.
  ExpectNear(o->transform()->localRotation() * Vector3(0, 0, 1), {1, 0, 0}, 0.01f);
}

TEST_F(MotionComponentsTest, PositionLookAtCenterStandsObjectsUprightOnTheGlobe) {
  // The places include an axis, a slanted one, one with negative coordinates and one almost
  // straight above the centre. For (3, 4, 0), of length 5, the expected up is (0.6, 0.8, 0).
  const Vector3 places[] = {{0, 0, 5}, {3, 4, 0}, {-2, -2, 1}, {0, 7, 0.01f}};
  for (const Vector3& p : places) {
    GameObject* o = GameObject::Create("Pin");
    o->transform()->set_position(p);
    o->AddComponent<PositionLookAtCenter>();
    Frames(1);
    ExpectNear(o->transform()->up(), glm::normalize(p));
  }
}

TEST_F(MotionComponentsTest, LookAtCameraEasesTowardsTheCameraAndWaitsWithoutOne) {
  GameObject* camera = GameObject::Create("Camera");
  camera->transform()->set_position({10, 0, 0});
  GameObject* sign = GameObject::Create("Sign");
  auto* look = sign->AddComponent<LookAtCamera>();
  Frames(1);
  // A frame without a camera must leave the rotation untouched; the camera assigned afterwards is
  // then picked up.
  EXPECT_EQ(sign->transform()->localRotation(), engine::Quaternion(1, 0, 0, 0));
  look->cam = camera;
  Frames(1);
  // The sign starts facing +z and the camera lies along +x, so the whole way is 90 degrees. A
  // first step between 1 and 20 shows easing and not a snap.
  float firstStep = AngleBetween(sign->transform()->rotation(), engine::Quaternion(1, 0, 0, 0));
  EXPECT_GT(firstStep, 1);
  EXPECT_LT(firstStep, 20) << "one frame moves only part of the way";
  RunFor(3);
  ExpectNear(sign->transform()->forward(), {1, 0, 0}, 0.01f);
}

class LookAtCameraXTest : public MotionComponentsTest {
 protected:
  void SetUpWorld() override {
    // The flag is static and so shared by all instances. It is set back before and after each
    // test, so that the space test can't change the outcome of another one.
    LookAtCameraX::lookTowardsSpace = false;
    GameObject* pivot = GameObject::Create("cameraPivot");
    GameObject* rig = GameObject::Create("Rig", pivot->transform());
    // The camera sits two levels below the pivot, so a search of the pivot's direct children alone
    // would not reach it.
    camera = GameObject::Create("MainCamera", rig->transform());
    camera->AddComponent<engine::Camera>();
    camera->transform()->set_position({0, 0, -10});
  }
  void TearDown() override { LookAtCameraX::lookTowardsSpace = false; }
  GameObject* camera = nullptr;
};

TEST_F(LookAtCameraXTest, FindsTheCameraUnderThePivotAndSlowsDownAfterASecond) {
  auto* look = GameObject::Create("Label")->AddComponent<LookAtCameraX>();
  Frames(1);
  EXPECT_EQ(look->cam.get(), camera);
  EXPECT_FLOAT_EQ(look->lerp, 5);
  // Together with the first frame this stops just short of 1 s, and the next 0.2 s goes past it,
  // so the change of speed has to fall in between.
  RunFor(0.9);
  EXPECT_FLOAT_EQ(look->lerp, 5);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(look->lerp, LookAtCameraX::kSlowLerp);
  RunFor(5);
  Vector3 e = look->transform()->localEulerAngles();
  EXPECT_LT(AngleApart(e.z, 90), 0.5f) << "roll pinned at 90";
  ExpectNear(look->transform()->forward(), {0, 0, -1}, 0.02f);
}

TEST_F(LookAtCameraXTest, InSpaceTheRollFollowsTheLookLessTwoHundredBelowTheOrigin) {
  LookAtCameraX::lookTowardsSpace = true;
  GameObject* grandparent = GameObject::Create("Globe");
  // Lowering the grandparent puts the label at y -1 through both parents. The roll expected there
  // is 0 - 200 = -200, which is 160 on a 0 to 360 circle.
  grandparent->transform()->set_localPosition({0, -1, 0});
  GameObject* parent = GameObject::Create("Holder", grandparent->transform());
  GameObject* label = GameObject::Create("Label", parent->transform());
  label->transform()->set_localPosition({0, 0, 0});
  auto* look = label->AddComponent<LookAtCameraX>();
  GameObject* loose = GameObject::Create("Loose");  // no grandparent: no change
  auto* looseLook = loose->AddComponent<LookAtCameraX>();
  RunFor(8);
  // Looking straight along -z has no roll; below the origin it is -200.
  EXPECT_LT(AngleApart(look->transform()->localEulerAngles().z, 160), 0.5f);
  // Under the same flag, an object without a grandparent keeps the roll of 0 that comes from
  // looking straight along -z.
  EXPECT_LT(AngleApart(looseLook->transform()->localEulerAngles().z, 0), 0.5f);
}

TEST_F(MotionComponentsTest, LookAtCameraXWithoutAPivotStaysPut) {
  auto* look = GameObject::Create("Label")->AddComponent<LookAtCameraX>();
  RunFor(2);
  // The plain fixture builds no cameraPivot, so the search finds nothing, cam stays empty and the
  // label keeps its rotation.
  EXPECT_FALSE(look->cam);
  EXPECT_EQ(look->transform()->localRotation(), engine::Quaternion(1, 0, 0, 0));
}

// ---- path hand-overs -------------------------------------------------------

class PathHandOverTest : public MotionComponentsTest {
 protected:
  // Builds a path from one point to another that takes 1 s. It has no target and doesn't play yet,
  // so the test or the hand-over has to supply both.
  engine::PathAnimator* MakePath(const std::string& name, Vector3 from, Vector3 to) {
    auto* a = GameObject::Create(name)->AddComponent<engine::PathAnimator>();
    a->path = std::make_shared<engine::TweenPath>(engine::TweenPath::Kind::Bezier,
                                                  std::vector<Vector3>{from, to});
    a->duration = 1;
    return a;
  }
};

TEST_F(PathHandOverTest, ReachedChangePathStartsTheNextPathFromItsBeginning) {
  GameObject* car = GameObject::Create("Car");
  engine::PathAnimator* first = MakePath("Road1", {0, 0, 0}, {4, 0, 0});
  engine::PathAnimator* second = MakePath("Road2", {4, 0, 0}, {4, 6, 0});
  second->set_pathPosition(0.7f);  // left over from an earlier run
  auto* change = first->gameObject()->AddComponent<ReachedChangePath>();
  change->ObjectToMove = car;
  change->NextPathAnimator = second;
  // The listener holds a raw pointer. That works because the component sits on the same object as
  // the animator that calls it.
  first->onReachedEnd.AddListener([change] { change->Reached(); });
  first->target = car->transform();
  first->Play();
  RunFor(1.1);
  EXPECT_TRUE(second->isPlaying());
  // Only 0.1 s into the second path, y should be small. Had it gone on from the leftover 0.7, y
  // would already be about 4.2 of 6.
  EXPECT_LT(car->transform()->position().y, 1) << "the next path starts at 0";
  RunFor(1.1);
  ExpectNear(car->transform()->position(), {4, 6, 0});
}

TEST_F(PathHandOverTest, ReachedChangePathWithNothingToHandOverDoesNothing) {
  auto* change = GameObject::Create("Change")->AddComponent<ReachedChangePath>();
  change->Reached();
  engine::PathAnimator* next = MakePath("Road", {0, 0, 0}, {1, 0, 0});
  change->NextPathAnimator = next;
  // The first call had neither an object nor a path; this one has a path but no object, and the
  // path must not start.
  change->Reached();
  EXPECT_FALSE(next->isPlaying());
}

TEST_F(PathHandOverTest, ReachedReleaseLeavesTheObjectWhereItIsAndPlaysTheDefaultClip) {
  GameObject* bird = GameObject::Create("Bird");
  engine::PathAnimator* flight = MakePath("Flight", {0, 0, 0}, {0, 0, 10});
  auto* landing = GameObject::Create("Nest")->AddComponent<engine::Animation>();
  landing->AddClip({"Land", 0.5, false});
  auto* release = flight->gameObject()->AddComponent<ReachedReleaseObjectAndActivate>();
  release->ObjectToActivate = landing;
  release->ObjectPathAnimator = flight;
  flight->target = bird->transform();
  flight->Play();
  RunFor(0.5);
  release->Reached();  // as a mid-path listener would
  // The release comes halfway through the 1 s flight. The next second would carry the bird on to
  // the end of the path if the animator still held it, so an unchanged position proves the
  // release.
  Vector3 at = bird->transform()->position();
  RunFor(1);
  EXPECT_EQ(bird->transform()->position(), at);
  EXPECT_FALSE(flight->target);
  EXPECT_GT(landing->time(), 0) << "the clip played";
  // Missing parts are skipped.
  GameObject::Create("Bare")->AddComponent<ReachedReleaseObjectAndActivate>()->Reached();
}

// ---- RecordGame ------------------------------------------------------------

TEST_F(MotionComponentsTest, RecordGameFixesTheStepSurvivesSceneChangesAndMakesItsFolder) {
  GameObject* recorder = GameObject::Create("Recorder");
  recorder->AddComponent<RecordGame>();
  engine::SceneManager::Register("Next", [](engine::Scene&) { GameObject::Create("Stage"); });
  Frames(1);
  EXPECT_EQ(engine::Time::captureFramerate(), 25);
  EXPECT_TRUE(std::filesystem::is_directory(world().temporaryCachePath() / "globeSequence_01"));
  double start = engine::Time::time();
  // The frames ask for 0.25 s each, 1.25 s in all. At a capture rate of 25 each one advances 1 /
  // 25 = 0.04 s whatever is asked, so the clock moves 0.2 s.
  Frames(5, 0.25);
  EXPECT_NEAR(engine::Time::time() - start, 5 * 0.04, 1e-9);
  // Unlike the additive load above, this one replaces the current scene, so the recorder stays
  // alive only if it is kept across scene loads.
  engine::SceneManager::LoadScene("Next");
  Frames(2);
  EXPECT_TRUE(recorder->alive());
  EXPECT_NE(GameObject::Find("Stage"), nullptr);
}

}  // namespace
