// World placements stay right whatever changes a transform or one of its
// ancestors: each is compared with the value composed afresh from the
// local values, float for float.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParallelTransformJob.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"

using namespace engine;

namespace {

// The world values as composed from the root on every read, the products
// in the same order.
struct Composed {
  // A single 1 on the diagonal makes this the identity matrix.
  Matrix4 matrix{1};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
};

// Walks up the parents, then multiplies down from the root, reading local values only. It must not
// ask any transform for a world value, or a stale cache would be compared with itself.
Composed Compose(const Transform* t) {
  std::vector<const Transform*> chain;
  // Inserting at the front leaves the root at index 0 and t itself last.
  for (; t; t = t->parent()) chain.insert(chain.begin(), t);
  Composed out;
  for (size_t i = 0; i < chain.size(); ++i) {
    const Transform* c = chain[i];
    Matrix4 local = glm::translate(Matrix4(1), c->localPosition()) *
                    glm::mat4_cast(c->localRotation()) * glm::scale(Matrix4(1), c->localScale());
    // The root's values are taken as they are. Multiplying them into an identity could already
    // change bits, since -0.0 + 0.0 gives +0.0.
    if (i == 0) {
      out = {local, c->localRotation(), c->localScale()};
    } else {
      out.matrix = out.matrix * local;
      out.rotation = out.rotation * c->localRotation();
      // Scales multiply axis by axis and ignore the rotations between them, which is why the
      // result is compared with lossyScale.
      out.scale = out.scale * c->localScale();
    }
  }
  return out;
}

void ExpectFresh(const Transform* t) {
  SCOPED_TRACE(t->gameObject()->name());
  Composed c = Compose(t);
  // A root's world position is its local one, bit for bit. Going through the matrix column would
  // lose the sign of a negative zero.
  Vector3 position = t->parent() ? Vector3(c.matrix[3]) : t->localPosition();
  // Read first, while the cache may be stale; float for float, the sign of
  // a zero included.
  using Bits = std::array<uint32_t, 3>;
  EXPECT_EQ(std::bit_cast<Bits>(t->position()), std::bit_cast<Bits>(position));
  EXPECT_EQ(t->position(), position);
  EXPECT_EQ(t->rotation(), c.rotation);
  EXPECT_EQ(t->lossyScale(), c.scale);
  EXPECT_EQ(t->localToWorldMatrix(), c.matrix);
  // The w of 1 lets the translation take part, as it must for a point.
  EXPECT_EQ(t->TransformPoint({1, 2, 3}), Vector3(c.matrix * glm::vec4(1, 2, 3, 1)));
}

// A grandparent, a parent and a child, each placed, turned and scaled, and
// another root to move things under.
struct Tree {
  Transform* grand;
  Transform* parent;
  Transform* child;
  Transform* grandchild;
  Transform* other;

  std::vector<Transform*> all() const { return {grand, parent, child, grandchild, other}; }
  // Asking for every world value fills whatever is cached, so a change made afterwards has
  // something to invalidate.
  void ReadAll() const {
    for (Transform* t : all()) {
      (void)t->position();
      (void)t->rotation();
      (void)t->lossyScale();
      (void)t->localToWorldMatrix();
    }
  }
};

// The placement is local to the parent, and a null parent makes a root. The angles are in degrees.
Transform* Placed(const std::string& name, Transform* parent, Vector3 position, Vector3 euler,
                  Vector3 scale) {
  Transform* t = GameObject::Create(name, parent)->transform();
  t->set_localPosition(position);
  t->set_localEulerAngles(euler);
  t->set_localScale(scale);
  return t;
}

// Ignores the index and shifts and turns every transform by the same local amount, so the order in
// which the job visits them does not matter.
struct ShiftJob {
  void Execute(int, TransformAccess& t) const {
    t.set_localPosition(t.localPosition() + Vector3(0.5f, -1.25f, 2));
    t.set_localRotation(t.localRotation() * glm::angleAxis(0.3f, Vector3(0, 0, 1)));
  }
};

struct CacheCase {
  // Also becomes the suffix of the test's name, so it must be unique and made of letters and
  // digits.
  std::string name;
  // Gets the tree, and a call that runs one frame.
  std::function<void(Tree&, const std::function<void()>&)> change;
};

// GoogleTest finds this by argument lookup and prints the name when a case fails, instead of the
// raw bytes of the struct.
void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

class TransformCacheTest : public testing_support::WorldTest,
                           public ::testing::WithParamInterface<CacheCase> {};

TEST_P(TransformCacheTest, WorldValuesMatchAFreshComposition) {
  Tree tree;
  tree.grand = Placed("Grand", nullptr, {3, -1, 2}, {10, 20, 30}, {2, 1.5f, 1});
  tree.parent = Placed("Parent", tree.grand, {1, 2, -0.5f}, {0, 45, 0}, {0.5f, 2, 3});
  tree.child = Placed("Child", tree.parent, {-2, 0.25f, 4}, {30, 0, 15}, {1, 1, 0.75f});
  tree.grandchild = Placed("Grandchild", tree.child, {0.5f, 0.5f, 0.5f}, {0, 0, 90}, {3, 3, 3});
  tree.other = Placed("Other", nullptr, {-7, 4, 1}, {0, 0, -60}, {1.25f, 0.8f, 2});
  // Without this read the values would be worked out for the first time after the change, and a
  // forgotten invalidation would go unnoticed.
  tree.ReadAll();
  GetParam().change(tree, [this] { Frames(1); });
  for (Transform* t : tree.all()) ExpectFresh(t);
  // And once more after the next change reaches an ancestor read meanwhile.
  tree.grand->Translate({0.125f, 0, 0});
  for (Transform* t : tree.all()) ExpectFresh(t);
}

const CacheCase kCacheCases[] = {
    {"MoveTheGrandparent",
     [](Tree& t, auto&) {
       t.grand->set_localPosition({9, 8, 7});
     }},
    {"TranslateTheParent",
     [](Tree& t, auto&) {
       t.parent->Translate({1, -1, 0.5f});
     }},
    {"TurnTheGrandparent",
     [](Tree& t, auto&) {
       t.grand->set_localEulerAngles({0, 90, 0});
     }},
    {"RotateTheParent",
     [](Tree& t, auto&) {
       t.parent->Rotate({15, 0, 5});
     }},
    {"ScaleTheParent",
     [](Tree& t, auto&) {
       t.parent->set_localScale({4, 0.25f, 1});
     }},
    {"ZerosOfEitherSignAndAMirroringScale",
     [](Tree& t, auto&) {
       // Negative zeros equal positive ones under ==, so this case relies on the bit comparison in
       // ExpectFresh.
       t.child->set_localPosition({-0.0f, 0.0f, -0.0f});
       t.child->set_localRotation(Quaternion(1, -0.0f, 0.0f, -0.0f));
       t.parent->set_localScale({-1, 1, -0.5f});
       t.grandchild->set_localEulerAngles({0, 180, 0});
     }},
    {"SetTheParentsWorldPosition",
     [](Tree& t, auto&) {
       // The comparison starts from the local values this call leaves behind, so it proves the
       // cache agrees with them, not that the requested world place was reached.
       t.parent->set_position({0, 0, 10});
     }},
    {"SetTheParentsWorldRotation",
     [](Tree& t, auto&) { t.parent->set_rotation(glm::angleAxis(1.0f, Vector3(0, 1, 0))); }},
    {"SetTheChildsWorldEuler",
     [](Tree& t, auto&) {
       t.child->set_eulerAngles({5, 6, 7});
     }},
    {"ReparentKeepingTheWorldPlace", [](Tree& t, auto&) { t.parent->SetParent(t.other); }},
    {"ReparentKeepingTheLocalPlace", [](Tree& t, auto&) { t.parent->SetParent(t.other, false); }},
    {"MakeTheChildARoot", [](Tree& t, auto&) { t.child->SetParent(nullptr, false); }},
    {"MoveTheNewParentAfterReparenting",
     [](Tree& t, auto&) {
       // The read in between caches the child under its new parent. Moving that parent must then
       // reach the child through the new link.
       t.child->SetParent(t.other);
       t.ReadAll();
       t.other->set_localPosition({1, 1, 1});
     }},
    {"AJobWritesTheParentAndTheGrandparent",
     [](Tree& t, auto&) {
       Transform* moved[] = {t.grand, t.parent};
       TransformAccessArray transforms(moved);
       // Complete comes before any comparison, so both writes are finished when the values are
       // read.
       ScheduleTransformJob(ShiftJob{}, transforms).Complete();
     }},
    {"ABodyMovesTheGrandparent",
     [](Tree& t, auto& frame) {
       t.grand->gameObject()->AddComponent<Rigidbody2D>();
       for (int i = 0; i < 3; ++i) frame();  // at least one fixed step
       // Caches the places in the middle of the movement, so the next three frames have to
       // invalidate them again.
       t.ReadAll();
       for (int i = 0; i < 3; ++i) frame();
       // The grandparent started at y -1. If the body had not moved it, the case would pass
       // without testing anything.
       ASSERT_NE(t.grand->position().y, -1);
     }},
    {"TheParentDiesAndWhatItsOnDestroyHungUnderItIsLeftARoot",
     [](Tree& t, auto& frame) {
       struct Adopter : Behaviour {
         Tree* tree = nullptr;
         void OnDestroy() override {
           // Cut from the grandparent, the dying subtree reads as a root's.
           ExpectFresh(tree->child);
           ExpectFresh(tree->grandchild);
           // Hangs a living root under the dying parent with its local values kept. The read that
           // follows caches a world place that is wrong once the parent is gone.
           tree->other->SetParent(transform(), false);
           tree->ReadAll();
         }
       };
       t.parent->gameObject()->AddComponent<Adopter>()->tree = &t;
       Destroy(t.parent->gameObject());
       frame();
       ASSERT_EQ(t.other->parent(), nullptr);
       // The destroyed transforms may not be touched again, and all() still lists them, so their
       // pointers are turned to the surviving grandparent, which is then checked several times.
       t.parent = t.child = t.grandchild = t.grand;
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, TransformCacheTest, ::testing::ValuesIn(kCacheCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TransformCacheTest, AClonePlacedUnderAParentReadsItsWorldPlace) {
  Transform* holder = Placed("Holder", nullptr, {4, 0, 0}, {0, 0, 90}, {2, 2, 2});
  Prefab prefab("Piece", [] {
    GameObject* piece = GameObject::Create("Piece");
    piece->transform()->set_localPosition({1, 0, 0});
    // The tip is read at once, at (1, 1, 0), while the builder has given the piece no parent. A
    // clone that kept this value would fail below.
    GameObject::Create("Tip", piece->transform())->transform()->set_localPosition({0, 1, 0});
    (void)piece->transform()->GetChild(0)->position();
    return piece;
  });
  GameObject* clone = Instantiate(prefab, holder);
  Transform* tip = clone->transform()->GetChild(0);
  ExpectFresh(clone->transform());
  ExpectFresh(tip);
  // From the holder the tip is at (1, 1), scaled by 2 to (2, 2) and turned a quarter to (-2, 2).
  // The holder's x of 4 then gives (2, 2).
  EXPECT_NEAR(tip->position().x, 4 - 2, 1e-5);
  EXPECT_NEAR(tip->position().y, 2, 1e-5);
}

// A position read while the cache is stale takes a shorter way than the
// full composition; it must give the same bits, also for values that turn
// the composition's zeros into NaNs.
TEST_F(TransformCacheTest, AStalePositionReadGivesTheComposedBits) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Local {
    const char* name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // An infinite factor times one of the matrix's zeros gives NaN, so a shortcut that skips those
  // zero products would return a different value here.
  const Local cases[] = {
      {"plain",
       {1.5f, -2, 0.25f},
       glm::angleAxis(0.7f, glm::normalize(Vector3(1, 2, 3))),
       {2, 2, 2}},
      {"zeros of either sign",
       {-0.0f, 0.0f, -0.0f},
       Quaternion(1, -0.0f, 0, -0.0f),
       {-1, 1, -0.0f}},
      {"an infinite position", {kInf, 1, 2}, Quaternion(1, 0, 0, 0), {1, 1, 1}},
      {"a NaN position", {0, kNaN, 0}, Quaternion(1, 0, 0, 0), {1, 1, 1}},
      {"a quaternion whose squares overflow", {1, 2, 3}, Quaternion(1e20f, 0, 0, 0), {1, 1, 1}},
      {"a NaN quaternion", {1, 2, 3}, Quaternion(kNaN, 0, 0, 1), {1, 1, 1}},
      {"an infinite scale", {1, 2, 3}, Quaternion(1, 0, 0, 0), {kInf, 1, 1}},
  };
  Transform* parent = Placed("Parent", nullptr, {3, -1, 2}, {10, 20, 30}, {2, -1.5f, 1});
  for (const Local& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = GameObject::Create("Child", parent)->transform();
    t->set_localPosition(c.position);
    t->set_localRotation(c.rotation);
    t->set_localScale(c.scale);
    using Bits = std::array<uint32_t, 3>;
    // This must be the first world read after the setters, because the matrix read on the next
    // line composes the full values. Comparing bits also lets equal NaNs match, which == never
    // does.
    const Bits stale = std::bit_cast<Bits>(t->position());
    EXPECT_EQ(stale, std::bit_cast<Bits>(Vector3(t->localToWorldMatrix()[3])));
    EXPECT_EQ(stale, std::bit_cast<Bits>(t->position())) << "read again once composed";
  }
}

}  // namespace
