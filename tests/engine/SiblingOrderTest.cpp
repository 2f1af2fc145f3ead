// The order of a parent's children as siblings leave it (destroyed at the
// end of a frame, at once, or moved elsewhere) and are moved among
// themselves: every reader sees the remaining siblings in their order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

using namespace engine;
using ::testing::ElementsAreArray;

namespace {

std::vector<std::string> Names(const Transform* parent) {
  std::vector<std::string> out;
  for (Transform* c : parent->children()) out.push_back(c->gameObject()->name());
  return out;
}

// What each reader of the list says, which must agree with children().
void ExpectOrder(Transform* parent, const std::vector<std::string>& want) {
  EXPECT_THAT(Names(parent), ElementsAreArray(want));
  ASSERT_EQ(parent->childCount(), static_cast<int>(want.size()));
  for (int i = 0; i < parent->childCount(); ++i) {
    Transform* c = parent->GetChild(i);
    EXPECT_EQ(c->gameObject()->name(), want[i]);
    EXPECT_EQ(c->GetSiblingIndex(), i) << want[i];
    EXPECT_EQ(parent->Find(want[i]), c);
  }
}

enum class Leave { Destroy, DestroyImmediate, Reparent };

struct Case {
  const char* label;
  Leave how;
  std::vector<std::string> leaving;
  // Then this child moves to that sibling index (none when empty).
  std::string moved;
  int to;
  std::vector<std::string> want;
};

class SiblingOrderTest : public testing_support::WorldTest,
                         public ::testing::WithParamInterface<Case> {};

TEST_P(SiblingOrderTest, RemainingSiblingsKeepTheirOrder) {
  const Case& c = GetParam();
  Transform* parent = GameObject::Create("Parent")->transform();
  Transform* other = GameObject::Create("Other")->transform();
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) GameObject::Create(n, parent);
  Frames(1);
  for (const std::string& n : c.leaving) {
    GameObject* go = parent->Find(n)->gameObject();
    if (c.how == Leave::Destroy) Destroy(go);
    if (c.how == Leave::DestroyImmediate) DestroyImmediate(go);
    if (c.how == Leave::Reparent) go->transform()->SetParent(other);
  }
  Frames(1);
  if (!c.moved.empty()) parent->Find(c.moved)->SetSiblingIndex(c.to);
  ExpectOrder(parent, c.want);
  // A child added after the holes goes last.
  GameObject::Create("G", parent);
  std::vector<std::string> more = c.want;
  more.push_back("G");
  ExpectOrder(parent, more);
  if (c.how == Leave::Reparent) ExpectOrder(other, c.leaving);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SiblingOrderTest,
    ::testing::Values(
        Case{"FirstTwoDestroyed", Leave::Destroy, {"A", "B"}, "", 0, {"C", "D", "E", "F"}},
        Case{"EveryOtherDestroyed", Leave::Destroy, {"E", "A", "C"}, "", 0, {"B", "D", "F"}},
        Case{"AllDestroyed", Leave::Destroy, {"A", "B", "C", "D", "E", "F"}, "", 0, {}},
        Case{"DestroyedNowThenMovedFirst",
             Leave::DestroyImmediate,
             {"B", "D"},
             "F",
             0,
             {"F", "A", "C", "E"}},
        Case{"DestroyedThenMovedLater", Leave::Destroy, {"A", "C"}, "B", 2, {"D", "E", "B", "F"}},
        Case{"MovedAwayThenMovedBack", Leave::Reparent, {"C", "A"}, "F", 1, {"B", "F", "D", "E"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Records, while it is destroyed, the children its old parent lists.
class SiblingWatcher : public Behaviour {
 public:
  Transform* parent = nullptr;
  std::vector<std::vector<std::string>>* seen = nullptr;
  void OnDestroy() override {
    if (seen) seen->push_back(Names(parent));
  }
};

class SiblingDestroyTest : public testing_support::WorldTest {};

// Siblings destroyed in one frame leave one by one, each before its
// OnDestroy: each sees itself and the ones destroyed before it gone.
TEST_F(SiblingDestroyTest, EachDestroyedSiblingSeesItselfAndTheOnesBeforeItGone) {
  Transform* parent = GameObject::Create("Parent")->transform();
  std::vector<std::vector<std::string>> seen;
  for (const char* n : {"A", "B", "C", "D"}) {
    auto* w = GameObject::Create(n, parent)->AddComponent<SiblingWatcher>();
    w->parent = parent;
    w->seen = &seen;
  }
  Frames(1);
  for (const char* n : {"C", "A", "D"}) Destroy(parent->Find(n)->gameObject());
  Frames(1);
  using V = std::vector<std::string>;
  EXPECT_THAT(seen, ElementsAreArray({V{"A", "B", "D"}, V{"B", "D"}, V{"B"}}));
  ExpectOrder(parent, {"B"});
  parent->GetChild(0)->GetComponent<SiblingWatcher>()->seen = nullptr;  // outlives the test
}

}  // namespace
