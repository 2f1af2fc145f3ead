// One rule for both physics layers: a collider that is destroyed, alone or
// with its object, ends its contacts without a word to either side, while
// a contact ended in another way (the collider switched off, its body
// destroyed) sends its exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/BoxCollider.h"
#include "engine/Collision.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody.h"
#include "engine/Rigidbody2D.h"
#include "engine/SphereCollider.h"

using namespace engine;

namespace {

// Passed to Frames as the length of each frame, the same 0.02 for both layers.
constexpr double kStep = 0.02;

// Writes "Own: Enter Other" and "Own: Exit Other" for the trigger messages
// of both layers; stays are only counted.
class Ear : public Behaviour {
 public:
  // The handlers are bound on construction, before log and stays are set. Both pointers must be
  // filled in before the first frame that can bring a contact.
  Ear() {
    Handle(kOnTriggerEnter2D, &Ear::Enter2D);
    Handle(kOnTriggerStay2D, &Ear::Stay2D);
    Handle(kOnTriggerExit2D, &Ear::Exit2D);
    Handle(kOnTriggerEnter, &Ear::Enter3D);
    Handle(kOnTriggerExit, &Ear::Exit3D);
  }
  void Enter2D(Collider2D* other) { Add("Enter", other->gameObject()); }
  void Stay2D(Collider2D*) { ++*stays; }
  void Exit2D(Collider2D* other) { Add("Exit", other->gameObject()); }
  void Enter3D(Collider* other) { Add("Enter", other->gameObject()); }
  void Exit3D(Collider* other) { Add("Exit", other->gameObject()); }
  // Both pointers lead into the test fixture, which owns the log and the counter; the listener
  // just writes through them.
  std::vector<std::string>* log = nullptr;
  int* stays = nullptr;

 private:
  void Add(const char* what, GameObject* other) {
    log->push_back(gameObject()->name() + ": " + what + " " + other->name());
  }
};

// A trigger area and a ball with a body inside it, in one layer.
struct Layer {
  const char* name;
  std::function<void(GameObject*)> makeArea;
  std::function<void(GameObject*)> makeBall;
  // Returned as the common base, so one signature serves the colliders of both layers, and
  // likewise the bodies below.
  std::function<Component*(GameObject*)> collider;
  std::function<Component*(GameObject*)> body;
};

// Area and ball are both left at their default position. A ball of radius 0.5 fits well inside an
// area reaching 2 units each way, so contact begins without any movement.
const Layer kLayers[] = {
    {"2D",
     [](GameObject* o) {
       auto* box = o->AddComponent<BoxCollider2D>();
       box->size = {4, 4};
       box->isTrigger = true;
     },
     [](GameObject* o) {
       o->AddComponent<CircleCollider2D>()->radius = 0.5f;
       // Without gravity the ball stays in the area, so an exit can come only from what the case
       // does to it.
       o->AddComponent<Rigidbody2D>()->gravityScale = 0;
     },
     [](GameObject* o) -> Component* { return o->GetComponent<Collider2D>(); },
     [](GameObject* o) -> Component* { return o->GetComponent<Rigidbody2D>(); }},
    {"3D",
     [](GameObject* o) {
       auto* box = o->AddComponent<BoxCollider>();
       box->size = {4, 4, 4};
       box->isTrigger = true;
     },
     [](GameObject* o) {
       o->AddComponent<SphereCollider>()->radius = 0.5f;
       o->AddComponent<Rigidbody>()->useGravity = false;
     },
     [](GameObject* o) -> Component* { return o->GetComponent<Collider>(); },
     [](GameObject* o) -> Component* { return o->GetComponent<Rigidbody>(); }},
};

struct EndCase {
  const char* name;
  std::function<void(const Layer&, GameObject* ball)> end;
  // Must be in sorted order, as it is compared with what Heard() returns.
  std::vector<std::string> heard;  // sorted
};

const std::vector<std::string> kExits = {"Area: Exit Ball", "Ball: Exit Area"};

// The first two cases take the collider away by destruction and expect silence; the last two keep
// the collider component and expect both exits.
const EndCase kEndCases[] = {
    {"the ball destroyed", [](const Layer&, GameObject* ball) { Destroy(ball); }, {}},
    {"its collider destroyed",
     [](const Layer& l, GameObject* ball) { Destroy(l.collider(ball)); },
     {}},
    {"its collider switched off",
     [](const Layer& l, GameObject* ball) {
       // The cast relies on the colliders of both layers being Behaviours, which is where
       // set_enabled comes from.
       static_cast<Behaviour*>(l.collider(ball))->set_enabled(false);
     },
     kExits},
    {"its body destroyed", [](const Layer& l, GameObject* ball) { Destroy(l.body(ball)); }, kExits},
};

class ContactRuleTest : public testing_support::WorldTest {
 protected:
  // Hands over the messages since the last call and empties the log. Sorting makes the comparison
  // independent of which side was told first.
  std::vector<std::string> Heard() {
    std::vector<std::string> out = log;
    std::sort(out.begin(), out.end());
    log.clear();
    return out;
  }
  std::vector<std::string> log;
  int stays = 0;
};

TEST_F(ContactRuleTest, ADestroyedColliderEndsItsContactsSilentlyInBothLayers) {
  for (const Layer& layer : kLayers)
    for (const EndCase& c : kEndCases) {
      SCOPED_TRACE(std::string(layer.name) + ", " + c.name);
      // A new world for each case keeps earlier areas and balls out of the contact. The log is
      // cleared after it, so nothing written up to then counts.
      RestartWorld();
      log.clear();
      GameObject* area = GameObject::Create("Area");
      layer.makeArea(area);
      GameObject* ball = GameObject::Create("Ball");
      layer.makeBall(ball);
      for (GameObject* o : {area, ball}) {
        auto* ear = o->AddComponent<Ear>();
        ear->log = &log;
        ear->stays = &stays;
      }
      Frames(3, kStep);
      // The enters must have arrived first, otherwise the silence expected later would prove
      // nothing.
      ASSERT_EQ(Heard(), std::vector<std::string>({"Area: Enter Ball", "Ball: Enter Area"}));
      // The case acts on the ball alone, yet the area's messages are checked too.
      c.end(layer, ball);
      Frames(3, kStep);
      EXPECT_EQ(Heard(), c.heard);
      // Nor does the contact go on.
      stays = 0;
      Frames(3, kStep);
      EXPECT_EQ(Heard(), std::vector<std::string>{});
      EXPECT_EQ(stays, 0);
    }
}

}  // namespace
