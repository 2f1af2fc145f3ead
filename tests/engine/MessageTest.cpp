// Named messages between components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

class Button : public Behaviour {
 public:
  std::vector<std::string>* seen = nullptr;
  std::string label;
  void Awake() override {
    Handle("Clicked", &Button::Clicked);
    Handle("SetLabel", &Button::SetLabel);
  }
  void Clicked() { seen->push_back(label + " clicked"); }
  void SetLabel(const std::string& s) { seen->push_back(label + " got " + s); }
};

class Other : public Behaviour {
 public:
  std::vector<std::string>* seen = nullptr;
  void Awake() override { Handle("Clicked", &Other::Clicked); }
  void Clicked() { seen->push_back("other clicked"); }
};

class MessageTest : public testing_support::WorldTest {
 protected:
  Button* AddButton(GameObject* o, const std::string& label) {
    auto* b = o->AddComponent<Button>();
    b->seen = &seen;
    b->label = label;
    return b;
  }
  std::vector<std::string> seen;
};

TEST_F(MessageTest, ReachesEveryHandlerOnTheObjectInComponentOrder) {
  GameObject* o = GameObject::Create("Target");
  AddButton(o, "first");
  o->AddComponent<Other>()->seen = &seen;
  AddButton(o, "second");
  o->SendMessage("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"first clicked", "other clicked", "second clicked"}));
}

TEST_F(MessageTest, CarriesItsArgument) {
  GameObject* o = GameObject::Create("Target");
  AddButton(o, "b");
  o->SendMessage("SetLabel", std::string("Paris"));
  EXPECT_EQ(seen, (std::vector<std::string>{"b got Paris"}));
}

TEST_F(MessageTest, MissingReceiverIsQuietUnlessRequired) {
  GameObject* o = GameObject::Create("Target");
  o->SendMessage("Nobody");
  EXPECT_TRUE(world().log().Lines().empty());
  o->SendMessage("Nobody", {}, SendMessageOptions::RequireReceiver);
  EXPECT_TRUE(Logged(LogLevel::Error, "SendMessage Nobody has no receiver!"));
}

TEST_F(MessageTest, StaysOnOneObjectUnlessBroadcast) {
  GameObject* parent = GameObject::Create("Parent");
  AddButton(parent, "parent");
  GameObject* child = GameObject::Create("Child", parent->transform());
  AddButton(child, "child");
  GameObject* off = GameObject::Create("Off", parent->transform());
  AddButton(off, "off");
  off->SetActive(false);

  parent->SendMessage("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"parent clicked"}));
  seen.clear();
  parent->BroadcastMessage("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"parent clicked", "child clicked"}));
  seen.clear();
  child->SendMessageUpwards("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"child clicked", "parent clicked"}));
  seen.clear();
  off->SendMessage("Clicked");
  EXPECT_TRUE(seen.empty());
}

TEST_F(MessageTest, HandlerThatThrowsIsLoggedAndOthersStillRun) {
  struct Bad : Behaviour {
    void Awake() override { Handle("Clicked", &Bad::Clicked); }
    void Clicked() { throw std::runtime_error("broken handler"); }
  };
  GameObject* o = GameObject::Create("Target");
  o->AddComponent<Bad>();
  AddButton(o, "after");
  o->SendMessage("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"after clicked"}));
  EXPECT_TRUE(Logged(LogLevel::Error, "broken handler"));
}

}  // namespace
