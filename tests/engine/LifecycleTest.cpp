// The order of hooks for objects created, disabled and destroyed while a
// frame runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Records hook calls as text and compares the sequence after a known number of frames. The fixture
// points g_trace at its own vector while it lives; Tracer components append to it from their
// hooks, and Take hands the entries over and empties the list, so a check sees just what happened
// since the last Take. Actions stored in onUpdate and onAwake let a test create, disable or
// destroy objects in the middle of a frame. Some tests leave the trace aside and check references,
// search results, counters or transforms directly.
std::vector<std::string>* g_trace = nullptr;

// Writes each hook it gets as "name.Hook"; optional actions run inside hooks.
class Tracer : public Behaviour {
 public:
  std::function<void(Tracer&)> onUpdate;
  std::function<void(Tracer&)> onAwake;
  void Awake() override {
    Add("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override {
    // The entry goes in before the action runs, so hooks that the action sets off are listed after
    // it: A.Update, then B.Awake when A creates B.
    Add("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* hook) {
    // The name is read at the time of the hook, so an object renamed after its creation is listed
    // under its current name.
    if (g_trace) g_trace->push_back(gameObject()->name() + "." + hook);
  }
};

class LifecycleTest : public testing_support::WorldTest {
 protected:
  LifecycleTest() { g_trace = &trace; }
  // This body runs before trace and the WorldTest base are destroyed, so a hook fired during their
  // teardown finds null and not a dead vector.
  ~LifecycleTest() override { g_trace = nullptr; }
  std::vector<std::string> Take() {
    auto t = trace;
    trace.clear();
    return t;
  }
  std::vector<std::string> trace;
};

TEST_F(LifecycleTest, CreatedBeforeTheFirstFrameStartsThenUpdates) {
  GameObject::Create("A")->AddComponent<Tracer>();
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
  // Start comes once, ahead of the first Update; the second frame adds just Update and LateUpdate.
  Frames(2);
  EXPECT_THAT(Take(),
              ElementsAre("A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, CreatedDuringUpdateStartsOnTheNextFrame) {
  bool made = false;
  auto* a = GameObject::Create("A")->AddComponent<Tracer>();
  a->onUpdate = [&](Tracer&) {
    // Without this guard A would make another B in the second frame and add its hooks to the
    // second list.
    if (made) return;
    made = true;
    GameObject::Create("B")->AddComponent<Tracer>();
  };
  Frames(1);
  // B wakes inside AddComponent, between A's Update and LateUpdate, but gets no Start and no
  // updates in this frame.
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "B.Awake",
                                  "B.OnEnable", "A.LateUpdate"));
  Frames(1);
  EXPECT_THAT(Take(),
              ElementsAre("B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledDuringUpdateStopsAtOnceAndRestartsWithoutStart) {
  // B is made before A so that its Update comes first and has already run when A disables it.
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Tracer>();
  auto* a = GameObject::Create("A")->AddComponent<Tracer>();
  Frames(1);
  Take();
  a->onUpdate = [&](Tracer&) { b->SetActive(false); };
  Frames(1);
  // B had its turn before A switched it off; it gets no LateUpdate.
  EXPECT_THAT(Take(), ElementsAre("B.Update", "A.Update", "B.OnDisable", "A.LateUpdate"));
  // Cleared before the next frame, or A would switch B off again.
  a->onUpdate = nullptr;
  b->SetActive(true);
  Frames(1);
  EXPECT_THAT(Take(),
              ElementsAre("B.OnEnable", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateEndsAtTheEndOfTheFrame) {
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Tracer>();
  GameObject::Create("child", b->transform())->AddComponent<Tracer>();
  auto* a = GameObject::Create("A")->AddComponent<Tracer>();
  Frames(1);
  Take();
  // The raw pointer b cannot tell whether its object still exists; the Ref turns false once the
  // object is gone.
  Ref<GameObject> ref(b);
  a->onUpdate = [&](Tracer& self) {
    Destroy(b);
    self.onUpdate = nullptr;
    // Still there until the frame ends.
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("B"), b);
  };
  Frames(1);
  // The destroyed tree still gets its LateUpdate. Then OnDisable runs through the whole tree
  // before the first OnDestroy.
  EXPECT_THAT(Take(), ElementsAre("B.Update", "child.Update", "A.Update", "B.LateUpdate",
                                  "child.LateUpdate", "A.LateUpdate", "B.OnDisable",
                                  "child.OnDisable", "B.OnDestroy", "child.OnDestroy"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

// OnDestroy may hang a new object under its dying object; the new one is
// not part of the destroy and stays, as a root.
TEST_F(LifecycleTest, AnObjectMadeUnderADyingParentStaysAsARoot) {
  GameObject* parent = GameObject::Create("Parent");
  for (int i = 0; i < 3; ++i)
    GameObject::Create("Child", parent->transform())->AddComponent<Tracer>();
  auto* dying = parent->AddComponent<Tracer>();
  Ref<GameObject> orphan;
  struct Maker : Behaviour {
    Ref<GameObject>* made = nullptr;
    // transform() belongs to the dying Parent, so Orphan is created as its child while the destroy
    // is under way.
    void OnDestroy() override { *made = GameObject::Create("Orphan", transform()); }
  };
  parent->AddComponent<Maker>()->made = &orphan;
  Frames(1);
  Destroy(dying->gameObject());
  Frames(1);
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->transform()->parent(), nullptr);
  EXPECT_EQ(GameObject::Find("Orphan"), orphan.get());
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  // One more frame shows that the orphan was not just left over for a later round of destruction.
  Frames(1);
  EXPECT_TRUE(orphan);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> ref(a);
  Destroy(a, 1.0);
  // The delay of 1.0 is not used up after 59 frames but is after 60, so a frame counts as about
  // 1/60: 59/60 is roughly 0.983.
  Frames(59);
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilActivated) {
  GameObject* a = GameObject::Create("A");
  // Must come before AddComponent, since a component added to an active object wakes at once.
  a->SetActive(false);
  a->AddComponent<Tracer>();
  Frames(1);
  EXPECT_TRUE(Take().empty());
  a->SetActive(true);
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingANeverActiveObjectCallsNoHooks) {
  GameObject* a = GameObject::Create("A");
  a->SetActive(false);
  a->AddComponent<Tracer>();
  Destroy(a);
  Frames(1);
  // Having had no Awake or OnEnable, the component gets no OnDisable or OnDestroy to match.
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  auto* a = GameObject::Create("A")->AddComponent<Tracer>();
  // Tracer writes its Update entry before calling this, so A.Update is listed although the hook
  // fails. A keeps its LateUpdate and B its whole turn.
  a->onUpdate = [](Tracer&) { throw std::runtime_error("boom"); };
  GameObject::Create("B")->AddComponent<Tracer>();
  Frames(1);
  EXPECT_THAT(Take(),
              ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                          "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
  EXPECT_TRUE(Logged(LogLevel::Error, "Exception in Update of A: boom"));
}

TEST_F(LifecycleTest, TemplateObjectsAwakeAfterTheWholeTreeIsBuilt) {
  Tracer* seenChild = nullptr;
  Resources::Register("Popups/Box", [&] {
    GameObject* root = GameObject::Create("Box");
    auto* t = root->AddComponent<Tracer>();
    // The action is set after AddComponent has returned, so it can run only because Awake is held
    // back while the builder works. It leaves seenChild null unless Inner and its Tracer are
    // already there.
    t->onAwake = [&](Tracer& self) {
      seenChild = self.transform()->childCount() == 1
                      ? self.transform()->GetChild(0)->gameObject()->GetComponent<Tracer>()
                      : nullptr;
    };
    GameObject::Create("Inner", root->transform())->AddComponent<Tracer>();
    return root;
  });
  GameObject* box = Instantiate(Resources::Load("Popups/Box"));
  ASSERT_NE(box, nullptr);
  // The new name is in place before the hooks run, as the trace below also shows.
  EXPECT_EQ(box->name(), "Box(Clone)");
  EXPECT_NE(seenChild, nullptr);
  EXPECT_THAT(Take(), ElementsAre("Box(Clone).Awake", "Box(Clone).OnEnable", "Inner.Awake",
                                  "Inner.OnEnable"));
  EXPECT_FALSE(Resources::Load("Popups/Missing"));
  EXPECT_EQ(Instantiate(Resources::Load("Popups/Missing")), nullptr);
}

// A builder that throws leaves nothing held back: what it made before the
// throw wakes, and so does everything made afterwards.
struct ThrowingBuildCase {
  const char* name;
  // A plain function pointer, so the lambdas given for it must not capture anything.
  void (*build)();  // makes "Early" and then throws
};

void MakeEarlyAndThrow() {
  GameObject::Create("Early")->AddComponent<Tracer>();
  throw std::runtime_error("builder broke");
}

class ThrowingBuildTest : public LifecycleTest,
                          public ::testing::WithParamInterface<ThrowingBuildCase> {};

TEST_P(ThrowingBuildTest, ObjectsMadeAfterwardsAreAwokenAndStarted) {
  // Start needs a frame after the object is made. With LoadScene, Early appears only as the first
  // frame ends, so its Start falls in the second.
  GetParam().build();
  Frames(2);  // a scene is built at the end of the first
  EXPECT_FALSE(world().building());
  // A superset check, because the number of Early's updates depends on whether the builder ran
  // before the first frame or at its end.
  EXPECT_THAT(Take(), ::testing::IsSupersetOf({"Early.Awake", "Early.OnEnable", "Early.Start"}));
  GameObject::Create("After")->AddComponent<Tracer>();
  // The immediate Awake proves that no build scope was left open; an open one would hold it back.
  EXPECT_THAT(Take(), ElementsAre("After.Awake", "After.OnEnable"));
  Frames(1);
  EXPECT_THAT(Take(), ::testing::IsSupersetOf({"After.Start", "After.Update", "After.LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(
    Builders, ThrowingBuildTest,
    ::testing::Values(ThrowingBuildCase{"Scene",
                                        [] {
                                          SceneManager::Register(
                                              "Broken", [](Scene&) { MakeEarlyAndThrow(); });
                                          SceneManager::LoadScene("Broken");
                                        }},
                      // A builder with its own scope, inside a scene's: the inner one ends too.
                      ThrowingBuildCase{"NestedInScene",
                                        [] {
                                          SceneManager::Register("Broken", [](Scene&) {
                                            // Unwinding ends this scope first and then the
                                            // scene's, so both have to close for building() to be
                                            // false.
                                            BuildScope own;
                                            MakeEarlyAndThrow();
                                          });
                                          SceneManager::LoadScene("Broken");
                                        }},
                      ThrowingBuildCase{"Template",
                                        [] {
                                          Resources::Register("Popups/Broken", [] {
                                            MakeEarlyAndThrow();
                                            // Not reached, since the call above throws; it gives
                                            // the lambda its GameObject* return type.
                                            return static_cast<GameObject*>(nullptr);
                                          });
                                          // The builder's exception does not come out of this
                                          // expression; the caller sees a null object.
                                          EXPECT_EQ(Instantiate(Resources::Load("Popups/Broken")),
                                                    nullptr);
                                        }},
                      ThrowingBuildCase{"OwnScopeOutsideALoad",
                                        [] {
                                          // No engine call surrounds this builder, so the case
                                          // catches the exception itself. The scope has already
                                          // ended when the handler is entered.
                                          try {
                                            BuildScope own;
                                            MakeEarlyAndThrow();
                                          } catch (const std::runtime_error&) {
                                          }
                                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine's own do-nothing Update, called on purpose from an override,
// ends that component's Updates; its LateUpdate goes on.
TEST_F(LifecycleTest, CallingTheDefaultUpdateEndsTheUpdatesOfThatComponent) {
  struct Counter : Behaviour {
    int updates = 0, lates = 0;
    void Update() override {
      // The base call happens in the second frame, so five frames give 2 updates but 5 lates.
      if (++updates == 2) Behaviour::Update();
    }
    void LateUpdate() override { ++lates; }
  };
  auto* first = GameObject::Create("First")->AddComponent<Counter>();
  // First calls the default Update before Second has its turn in frame two. Second still reaches
  // 2, so the stop applies to one component and not to its type.
  auto* second = GameObject::Create("Second")->AddComponent<Counter>();
  Frames(5);
  EXPECT_EQ(first->updates, 2);
  EXPECT_EQ(second->updates, 2);
  EXPECT_EQ(first->lates, 5);
  // Switching the component off and on does not bring its Updates back.
  first->set_enabled(false);
  first->set_enabled(true);
  Frames(1);
  EXPECT_EQ(first->updates, 2);
}

TEST_F(LifecycleTest, DisablingAComponentSkipsItsUpdatesOnly) {
  auto* a = GameObject::Create("A")->AddComponent<Tracer>();
  Frames(1);
  Take();
  a->set_enabled(false);
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable"));
  // Enabling again brings OnEnable and the updates, but no second Awake or Start.
  a->set_enabled(true);
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, FindsByNameTagTypeAndPath) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  child->set_tag("Player");
  child->AddComponent<Tracer>();
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Tracer>();
  // Find skips inactive objects, and FindObjectsOfType counts them only when passed true, hence 1
  // and 2 below.
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Child"), child);
  EXPECT_EQ(GameObject::Find("Root/Child"), child);
  EXPECT_EQ(GameObject::Find("/Root/Child"), child);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), child);
  EXPECT_EQ(FindObjectsOfType<Tracer>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Tracer>(true).size(), 2u);
  EXPECT_EQ(root->GetComponentInChildren<Tracer>(), child->GetComponent<Tracer>());
  // The search begins at the object itself: child has a Transform of its own, so that one is
  // returned and not Root's.
  EXPECT_EQ(child->GetComponentInParent<Transform>(), child->transform());
}

TEST_F(LifecycleTest, ChildKeepsItsWorldPlacementWhenReparented) {
  GameObject* a = GameObject::Create("A");
  a->transform()->set_position({10, 0, 0});
  a->transform()->set_localScale({2, 2, 2});
  GameObject* b = GameObject::Create("B");
  b->transform()->set_position({12, 4, 0});
  b->transform()->SetParent(a->transform());
  // World offset divided by the parent's scale: (12 - 10) / 2 = 1 and (4 - 0) / 2 = 2.
  EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 1);
  EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 2);
  EXPECT_FLOAT_EQ(b->transform()->position().x, 12);
  a->transform()->set_localEulerAngles({0, 0, 90});
  // The local (1, 2) scales to (2, 4), a quarter turn about z makes it (-4, 2), and adding the
  // parent's (10, 0) gives (6, 2).
  EXPECT_NEAR(b->transform()->position().x, 10 - 4, 1e-4);
  EXPECT_NEAR(b->transform()->position().y, 2, 1e-4);
  EXPECT_NEAR(a->transform()->eulerAngles().z, 90, 1e-3);
}

}  // namespace
