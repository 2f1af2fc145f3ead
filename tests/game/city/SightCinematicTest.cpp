// The cinematic of a completed sight: it waits for the popups, plays over
// the bare city, mirrors the first spotlight, unveils the next sight and
// leaves both keys for the sights manager; and the signs the manager draws
// from those keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PinPointTestCity.h"
#include "engine/Camera.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/activities/SightsManager.h"
#include "game/city/CityCinematicContent.h"
#include "game/city/SightPinPointScript.h"
#include "game/common/CameraHandler.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::PlayerPrefs;
using engine::Vector3;

namespace places_test {
namespace {

// Indexed by order minus one, so the sight of order 2 has id 12. The JSON text in SetUpCity and
// the log lines expected below spell the same ids out and have to change along with these.
constexpr int64_t kSightIds[] = {11, 12, 13};
// Instances are looked for under this name with "(Clone)" appended, the name the engine gives an
// instantiated prefab.
constexpr const char* kTestSpotlight = "TestSpotlight";

// Shared fixture: SetUpCity brings the city to the point where a cinematic can start, a test then
// calls StartHalo on a sight, and the static helpers read the outcome from the registry, the scene
// and the stored keys. They look everything up anew on each call, so they can also serve inside
// the captureless lambdas given to RunUntil.
class SightCinematicTest : public CityPlacesTestBase {
 protected:
  // A city of the default layout with its cinematics, its sights bound as
  // the city data lists them (the first completed, the others not).
  void SetUpCity(const char* completed = "100") {
    // Built without the registry, since the cinematic content has to hang under root_, which
    // BuildCity sets, before PinPointManager::Init runs over the places.
    BuildCity(1, DayTime::Day, false);
    CityCinematicContent::Build(root_);
    PinPointManager::Init(1, nullptr);
    Settle();
    Json list = Json::array();
    // One digit of `completed` per sight: "100" gives 1, 0, 0, so the first is done and the second
    // is the open one. The string needs at least three characters.
    for (int i = 0; i < 3; ++i)
      list.push_back(
          {{"id", kSightIds[i]}, {"completed", completed[i] - '0'}, {"order_number", i + 1}});
    // The city came in before the result: its first list had none
    // completed, and the result's read brings this one.
    SightsManager::Instance()->RenderSights(
        Json::parse(R"([{"id": 11, "completed": 0, "order_number": 1},
                        {"id": 12, "completed": 0, "order_number": 2},
                        {"id": 13, "completed": 0, "order_number": 3}])"));
    SightsManager::Instance()->RenderSights(list);
    SightsManager::Instance()->ShowPinpoints();
    Settle();
  }
  // Hides the base class's Place(type) and asks the registry by order instead, so
  // PinPointManager::Init must have run. Other types are reached through Places(type).
  static PinPointScript* Place(int order) {
    return PinPointManager::GetPinpointOrder(PinPointTypes::SIGHT, order);
  }
  // Null when there is no such place or when it has lost its sight object; the case that strips
  // the sight relies on the second. Inactive children are searched too, as a sight may be hidden
  // at the time.
  static SightPinPointScript* Sight(int order) {
    PinPointScript* p = Place(order);
    return p ? p->gameObject()->GetComponentInChildren<SightPinPointScript>(true) : nullptr;
  }
  // Spotlights that stay, so that the test sees them all.
  void CountSpotlights(SightPinPointScript* sight) {
    // Has to be called before StartHalo, so that the cinematic instantiates this bare object
    // instead of the sight's own spotlight.
    sight->Spotlight = engine::Prefab(kTestSpotlight, [] { return GameObject::Create("Light"); });
  }
  // Looks at direct children of the background and keeps their order, which the spotlight test
  // takes as the order of placing.
  std::vector<GameObject*> Spotlights() const {
    std::vector<GameObject*> out;
    GameObject* background = GameObject::Find(SightPinPointScript::kBackgroundObjects);
    for (engine::Transform* t : background->transform()->children())
      if (t->gameObject()->name() == std::string(kTestSpotlight) + "(Clone)")
        out.push_back(t->gameObject());
    return out;
  }
  // The wide-screen frame is the tests' sign that the cinematic is playing on screen: null while
  // it still waits for popups and null again after the end.
  static GameObject* WideScreen() {
    return GameObject::Find(std::string(CityCinematicContent::kWideScreenTemplate) + "(Clone)");
  }
  // Call it after StartHalo: before that nothing is pending and the condition already holds.
  bool RunToEnd() {
    return RunUntil([] { return !SightPinPointScript::PendingCinematic(); }, 30);
  }
  // The key is the prefix followed by the id. A key never written reads 0, the same as one written
  // as 0.
  static int Key(const char* pref, int64_t id) {
    return PlayerPrefs::GetInt(pref + std::to_string(id), 0);
  }
  static engine::Camera* CityCamera() {
    CameraHandler* rig = CameraHandler::Instance(GameObject::Find("City"));
    return rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
  }
};

TEST_F(SightCinematicTest, ACinematicStartedOverAPopupBeginsOnceTheLastOneHasClosed) {
  SetUpCity();
  PopupsManager::Instance()->ShowPopup("HotelPopup", true, false, false, false, true);
  // The popup must be on the stack before StartHalo, or the cinematic would find nothing to wait
  // for.
  ASSERT_TRUE(RunUntil([] { return !PopupsManager::Existing()->Popups.empty(); }, 2));

  Sight(1)->StartHalo(Place(2), false);
  // No frame has run since StartHalo, so both flags must be set within the call itself and not by
  // a later step of the routine.
  EXPECT_TRUE(SightPinPointScript::PendingCinematic()) << "the HUD holds back at once";
  EXPECT_TRUE(Sight(1)->RunningCinematic);
  // Longer than the 3 s allowed further down for the frame to appear once the popup is gone, so
  // its absence here is due to the popup and not to a slow start.
  RunFor(5);
  EXPECT_EQ(WideScreen(), nullptr) << "nothing plays over a popup";
  EXPECT_TRUE(Places(PinPointTypes::GUITAR).front()->IsShown());

  ASSERT_TRUE(ClosePopups(Place(1)));
  ASSERT_TRUE(RunUntil([] { return WideScreen() != nullptr; }, 3));
  EXPECT_FALSE(Places(PinPointTypes::GUITAR).front()->IsShown()) << "only the sight stays";
  EXPECT_TRUE(Place(1)->IsShown());
  EXPECT_TRUE(RunToEnd());
}

TEST_F(SightCinematicTest, TheCinematicUnveilsTheNextSightAndSetsBothKeys) {
  SetUpCity();
  SightPinPointScript* next = Sight(2);
  ASSERT_TRUE(next);
  ASSERT_TRUE(next->LockedObject->activeSelf());
  // A weak handle: it turns false once the object is destroyed, which the check after the end
  // depends on. A raw pointer could not tell.
  engine::Ref<GameObject> halo(next->Halo.get());
  // Taken before the start as the reference for where the halo must stand.
  const Vector3 nextAt = next->transform()->position();

  Sight(1)->StartHalo(Place(2), false);
  // Stops in the middle of the cinematic, at the unveiling. The checks up to RunToEnd describe
  // that moment: the next sight's key is already written while the completed sight's check mark
  // key is still 0.
  ASSERT_TRUE(RunUntil([&] { return halo && halo->activeSelf(); }, 20));
  EXPECT_EQ(halo->transform()->parent(), nullptr) << "the halo stands at the scene root";
  EXPECT_NEAR(halo->transform()->position().x, nextAt.x, 1e-4);
  EXPECT_FALSE(next->LockedObject->activeSelf());
  EXPECT_TRUE(next->UnlockedObject->activeSelf());
  EXPECT_TRUE(Place(2)->IsShown()) << "the unveiled place shows though it was hidden";
  EXPECT_EQ(Key(SightPinPointScript::kAllowedUnlockedMarkPref, kSightIds[1]), 1);
  EXPECT_EQ(Key(SightPinPointScript::kAllowedCheckMarkPref, kSightIds[0]), 0)
      << "the check mark waits for the end";
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Should show 12"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Did show 12"));

  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Key(SightPinPointScript::kAllowedCheckMarkPref, kSightIds[0]), 1);
  EXPECT_EQ(Key(SightPinPointScript::kAllowedUnlockedMarkPref, kSightIds[1]), 1);
  EXPECT_FALSE(Sight(1)->RunningCinematic);
  // The pending flag drops before the halo is gone, so one more frame is run for the destruction
  // to take effect.
  Frames(1);
  EXPECT_FALSE(halo) << "the halo goes with the frame";
  EXPECT_EQ(WideScreen(), nullptr);
  // The glide back takes its 2 s.
  RunFor(0.5);
  engine::Camera* camera = CityCamera();
  ASSERT_TRUE(camera);
  EXPECT_NEAR(camera->transform()->position().x, 0, 1e-3) << "the camera is back";
  EXPECT_NEAR(camera->orthographicSize, SightPinPointScript::kRestZoomScale, 1e-3);
  // The other places come back through the registry's refreshes, which need some frames after the
  // camera has returned.
  Settle();
  EXPECT_TRUE(Places(PinPointTypes::GUITAR).front()->IsShown()) << "the city's places return";
}

struct SpotlightCase {
  // Becomes the suffix of the test's name, so it must be unique in the suite and hold letters and
  // digits, no spaces.
  const char* name;
  std::vector<Vector3> positions;
  // Index into `positions` of each spotlight expected, in order.
  std::vector<int> placed;
  // Mirroring belongs to the first entry of `positions`, not to the first spotlight placed: when
  // entry 0 is skipped, no spotlight is mirrored.
  bool firstMirrored;
};

class SightSpotlightTest : public SightCinematicTest,
                           public ::testing::WithParamInterface<SpotlightCase> {};

TEST_P(SightSpotlightTest, OnlyTheFirstSpotlightIsMirroredAndUnsetOnesAreSkipped) {
  const SpotlightCase& sc = GetParam();
  SetUpCity();
  SightPinPointScript* sight = Sight(1);
  CountSpotlights(sight);
  sight->SpotlightPositions = sc.positions;
  // The last sight: the camera comes back right after the spotlights.
  sight->StartHalo(nullptr, true);
  const std::string particles = std::string(CityCinematicContent::kCompletedParticles) + "(Clone)";
  ASSERT_TRUE(RunUntil([&] { return GameObject::Find(particles) != nullptr; }, 10));
  // Start of the measured stretch: the half second before the spotlights, the spotlights
  // themselves and the waits after them are all counted from the particles.
  const double particlesAt = engine::Time::time();
  // 0.5 s until the first spotlight, 0.15 s for each of up to three, and 0.1 s of margin: 1.05 s
  // in all, after which every expected spotlight stands.
  RunFor(0.5 + 0.15 * 3 + 0.1);
  const std::vector<GameObject*> lights = Spotlights();
  // Must stop the test on a mismatch, as the loop uses the same index for both lists.
  ASSERT_EQ(lights.size(), sc.placed.size());
  for (size_t k = 0; k < lights.size(); ++k) {
    // For FirstUnset, `placed` is {1, 2}, so light 0 is compared with kB and light 1 with kC. Each
    // stands 0.5 nearer in z than its entry: kC's 0.2 becomes -0.3.
    const Vector3& want = sc.positions[sc.placed[k]];
    const engine::Transform* t = lights[k]->transform();
    EXPECT_NEAR(t->localPosition().x, want.x, 1e-5);
    EXPECT_NEAR(t->localPosition().y, want.y, 1e-5);
    EXPECT_NEAR(t->localPosition().z, want.z - 0.5f, 1e-5);
    EXPECT_EQ(t->localScale().x < 0, sc.firstMirrored && k == 0) << "spotlight " << k;
  }
  // The wait after the spotlights stays also when there are none.
  auto closing = [] {
    GameObject* frame = WideScreen();
    return frame && frame->GetComponent<engine::Animator>()->IsInState("Hidden");
  };
  ASSERT_TRUE(RunUntil(closing, 10));
  // 5.45 s at the least, with 0.05 s of tolerance. In the case without spotlights this shows that
  // the 4 s wait is not skipped along with them.
  EXPECT_GE(engine::Time::time() - particlesAt, 0.5 + 4 + 1 - 0.05);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Key(SightPinPointScript::kAllowedCheckMarkPref, kSightIds[0]), 1);
}

const Vector3 kA{-1, 0.5f, 0}, kB{1, 0.5f, 0}, kC{0, -0.8f, 0.2f};
// FirstUnset has z = 3 but x = y = 0 and still counts as unset, so z does not matter there.
// MiddleNearlyOrigin shows that the comparison has a tolerance: 0.0005 off in x and y is skipped
// too.
INSTANTIATE_TEST_SUITE_P(
    Positions, SightSpotlightTest,
    ::testing::Values(SpotlightCase{"ThreeSet", {kA, kB, kC}, {0, 1, 2}, true},
                      SpotlightCase{"FirstUnset", {{0, 0, 3}, kB, kC}, {1, 2}, false},
                      SpotlightCase{
                          "MiddleNearlyOrigin", {kA, {0.0005f, -0.0005f, 0}, kC}, {0, 2}, true},
                      SpotlightCase{"None", {}, {}, false}),
    [](const ::testing::TestParamInfo<SpotlightCase>& info) { return info.param.name; });

struct NoNextCase {
  const char* name;
  int nextOrder;  // 0: no place
  // Enough on its own to suppress the unveiling: LastSight passes an existing next place together
  // with this flag.
  bool isLast;
  bool stripSight;  // the next place has no sight object
};

class SightNoNextTest : public SightCinematicTest,
                        public ::testing::WithParamInterface<NoNextCase> {};

TEST_P(SightNoNextTest, WithoutANextSightNothingIsUnveiledAndTheCameraGoesBackAtOnce) {
  const NoNextCase& nc = GetParam();
  SetUpCity();
  // Destroyed at once rather than at the end of the frame, so that the lookup on the next line
  // already gives null.
  if (nc.stripSight) engine::DestroyImmediate(Sight(2)->gameObject());
  SightPinPointScript* next = Sight(2);
  // The waits listed below add up to 12.05 s at most. An unveiling would bring even a run without
  // spotlights to about 17.1 s, so the limit of 13 s tells the two apart.
  const double start = engine::Time::time();
  Sight(1)->StartHalo(nc.nextOrder ? Place(nc.nextOrder) : nullptr, nc.isLast);
  ASSERT_TRUE(RunToEnd());
  // 2 + 0.5 + 0.6 + 2 + 0.5 + spotlights (at most 0.45) + 4 + 1 + 0.5 + 0.5 and
  // a frame per wait; an unveiling would add 5.5 s.
  EXPECT_LT(engine::Time::time() - start, 13);
  EXPECT_EQ(Key(SightPinPointScript::kAllowedUnlockedMarkPref, kSightIds[1]), 0);
  EXPECT_EQ(Key(SightPinPointScript::kAllowedCheckMarkPref, kSightIds[0]), 1);
  // Null in the case that stripped the sight, where there is no look left to check.
  if (next) {
    EXPECT_TRUE(next->LockedObject->activeSelf());
  }
  EXPECT_FALSE(Logged(engine::LogLevel::Info, SightPinPointScript::kShouldShowLog));
}

INSTANTIATE_TEST_SUITE_P(Cases, SightNoNextTest,
                         ::testing::Values(NoNextCase{"LastSight", 2, true, false},
                                           NoNextCase{"NoNextPlace", 0, false, false},
                                           NoNextCase{"NextPlaceWithoutItsSight", 2, false, true}),
                         [](const ::testing::TestParamInfo<NoNextCase>& info) {
                           return info.param.name;
                         });

TEST_F(SightCinematicTest, TheSightsManagerLeavesTheSightOfARunningCinematicAlone) {
  SetUpCity();
  // Night for the manager's refresh only, so that the city itself does not
  // turn.
  auto nightRefresh = [] {
    // The status is set back before any frame runs, so only the manager's direct call sees the
    // night.
    Player::Data().timeStatus = DayTime::Night;
    SightsManager::Instance()->RefreshDayTime();
    Player::Data().timeStatus = DayTime::Day;
  };
  Sight(1)->StartHalo(Place(2), false);
  // The first refresh has to fall while the cinematic is playing; the same refresh is repeated
  // after its end, and the opposite result shows that the cinematic made the difference.
  ASSERT_TRUE(RunUntil([] { return WideScreen() != nullptr; }, 5));
  nightRefresh();
  Frames(2);
  EXPECT_TRUE(Place(1)->IsShown()) << "the cinematic keeps its sight";
  ASSERT_TRUE(RunToEnd());
  Settle();
  nightRefresh();
  Frames(2);
  EXPECT_FALSE(Place(1)->IsShown()) << "afterwards it folds as any other";
}

// The sight of that order takes its status from the completed flags of the
// list; the keys are set after the city's first list, as a cinematic would.
struct MarkCase {
  const char* name;
  // Counted from 1, while `completed` and kSightIds are indexed from 0.
  int order;
  const char* completed;
  // Both keys are written for the sight under test alone; the other two sights keep theirs unset.
  bool unlockedKey;
  bool checkKey;
  // The looks shown, each once.
  std::vector<std::string> shown;
};

class SightMarkTest : public SightCinematicTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SightMarkTest, TheSignOverASightFollowsItsStatusAndTheKeys) {
  const MarkCase& mc = GetParam();
  const std::string id = std::to_string(kSightIds[mc.order - 1]);
  SetUpCity(mc.completed);
  // Written after SetUpCity and before the list is rendered again. That second list repeats the
  // same statuses, so what changes in the signs comes from the keys.
  PlayerPrefs::SetInt(SightPinPointScript::kAllowedUnlockedMarkPref + id, mc.unlockedKey ? 1 : 0);
  PlayerPrefs::SetInt(SightPinPointScript::kAllowedCheckMarkPref + id, mc.checkKey ? 1 : 0);
  Json list = Json::array();
  for (int i = 0; i < 3; ++i)
    list.push_back(
        {{"id", kSightIds[i]}, {"completed", mc.completed[i] - '0'}, {"order_number", i + 1}});
  SightsManager::Instance()->RenderSights(list);
  Settle();
  SightPinPointScript* sight = Sight(mc.order);
  // Goes through all three looks, so a sign shown in excess fails just as a missing one does.
  for (const char* part :
       {CityCinematicContent::kLockedObject, CityCinematicContent::kUnlockedObject,
        CityCinematicContent::kCompletedObject})
    EXPECT_EQ(sight->transform()->Find(part)->gameObject()->activeSelf(),
              std::find(mc.shown.begin(), mc.shown.end(), part) != mc.shown.end())
        << part;
}

// The first 0 in the flags marks the open sight, and whatever follows it is locked. With "010"
// that is order 1, so the second sight is locked although completed and with both keys set. With
// "100" it is order 2, which stays locked in look until its unlocked key is set, while the first
// sight in "000" opens without a key. In "110" the second is completed, but shows the plain open
// look until the check key is there.
INSTANTIATE_TEST_SUITE_P(
    Signs, SightMarkTest,
    ::testing::Values(
        MarkCase{"FirstOpenSight", 1, "000", false, false, {CityCinematicContent::kUnlockedObject}},
        MarkCase{"LaterOpenSightBeforeItsUnveiling",
                 2,
                 "100",
                 false,
                 false,
                 {CityCinematicContent::kLockedObject}},
        MarkCase{"LaterOpenSightOnceUnveiled",
                 2,
                 "100",
                 true,
                 false,
                 {CityCinematicContent::kUnlockedObject}},
        MarkCase{"CompletedSightBeforeItsCinematic",
                 2,
                 "110",
                 false,
                 false,
                 {CityCinematicContent::kUnlockedObject}},
        // The check mark sits over the open look.
        MarkCase{"CompletedSightAfterIt",
                 3,
                 "111",
                 true,
                 true,
                 {CityCinematicContent::kUnlockedObject, CityCinematicContent::kCompletedObject}},
        MarkCase{"LockedSightWhateverTheKeys",
                 3,
                 "000",
                 true,
                 true,
                 {CityCinematicContent::kLockedObject}},
        MarkCase{"CompletedSightAfterAnOpenOneIsLocked",
                 2,
                 "010",
                 true,
                 true,
                 {CityCinematicContent::kLockedObject}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace places_test
