// Objects and components share memory blocks, and a slot is taken again
// once its object is gone: what game code holds of a destroyed object must
// not come to name the object that reuses its memory.
#include <gtest/gtest.h>

#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"

using namespace engine;

namespace {

class Marker : public Behaviour {
 public:
  int value = 0;
};

class ObjectMemoryTest : public testing_support::WorldTest {};

TEST_F(ObjectMemoryTest, HandlesOfDestroyedObjectsStayNullWhenTheirMemoryIsReused) {
  std::vector<Ref<GameObject>> oldObjects;
  std::vector<Ref<Marker>> oldMarkers;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Old");
    oldObjects.emplace_back(go);
    oldMarkers.emplace_back(go->AddComponent<Marker>());
    InstanceSlot<Marker>() = oldMarkers.back().get();
  }
  Frames(1);
  for (auto& o : oldObjects) Destroy(o.get());
  Frames(1);  // not until the end of this frame are they gone
  std::vector<Marker*> fresh;
  for (int i = 0; i < 50; ++i) {
    fresh.push_back(GameObject::Create("New")->AddComponent<Marker>());
    fresh.back()->value = i + 1;
  }
  for (size_t i = 0; i < oldObjects.size(); ++i) {
    EXPECT_FALSE(oldObjects[i]) << i;
    EXPECT_FALSE(oldMarkers[i]) << i;
  }
  EXPECT_FALSE(InstanceSlot<Marker>());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(fresh[i]->value, i + 1);
}

// A destroyed object's memory is kept until the end of the frame: its
// components still answer inside the frame that destroyed them.
TEST_F(ObjectMemoryTest, ADestroyedObjectIsReadableUntilTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("Doomed");
  Marker* m = go->AddComponent<Marker>();
  m->value = 7;
  Frames(1);
  Ref<Marker> held(m);
  Destroy(go);
  // Made in the same frame: must not take the doomed one's memory.
  Marker* other = GameObject::Create("Other")->AddComponent<Marker>();
  other->value = 9;
  ASSERT_TRUE(held);
  EXPECT_EQ(held->value, 7);
  EXPECT_NE(static_cast<Marker*>(held), other);
  Frames(1);
  EXPECT_FALSE(held);
  EXPECT_EQ(other->value, 9);
}

}  // namespace
