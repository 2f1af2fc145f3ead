// Named messages between components.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

// Sends named messages to game objects and checks which handlers ran, in what order and with what
// argument. Components bind names to member functions in Awake, and the handlers append to one
// vector owned by the fixture, which therefore shows the order across components and objects. The
// seen pointer is set after AddComponent returns; that is early enough because Awake only
// registers, and handlers run when a message is sent. A table of typed arguments covers which
// conversions are accepted, and the last test covers a handler that throws.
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

// A second component type bound to the same message name, to show that delivery does not stop at
// the first match or at one type.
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
  // Added between the two buttons, so the expected list can come out only if delivery follows the
  // order of adding.
  o->AddComponent<Other>()->seen = &seen;
  AddButton(o, "second");
  o->SendMessage("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"first clicked", "other clicked", "second clicked"}));
}

TEST_F(MessageTest, CarriesItsArgument) {
  GameObject* o = GameObject::Create("Target");
  AddButton(o, "b");
  // Wrapped in std::string on purpose: a bare literal would travel as a const char*, which a
  // string handler refuses.
  o->SendMessage("SetLabel", std::string("Paris"));
  EXPECT_EQ(seen, (std::vector<std::string>{"b got Paris"}));
}

TEST_F(MessageTest, MissingReceiverIsQuietUnlessRequired) {
  GameObject* o = GameObject::Create("Target");
  o->SendMessage("Nobody");
  EXPECT_TRUE(world().log().Lines().empty());
  // The empty braces stand for no argument, so that the options can be given in third place.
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
  // Disabled after its Awake has registered the handler, so its silence comes from being inactive
  // and not from a missing handler.
  off->SetActive(false);

  parent->SendMessage("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"parent clicked"}));
  seen.clear();
  parent->BroadcastMessage("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"parent clicked", "child clicked"}));
  seen.clear();
  // Delivery starts at the child itself and then climbs, the reverse of the broadcast order above.
  child->SendMessageUpwards("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"child clicked", "parent clicked"}));
  seen.clear();
  off->SendMessage("Clicked");
  EXPECT_TRUE(seen.empty());
}

// One handler per parameter type; each writes what it got.
class Typed : public Behaviour {
 public:
  std::vector<std::string>* seen = nullptr;
  void Awake() override {
    Handle("Long", &Typed::Long);
    Handle("Int64", &Typed::Int64);
    Handle("Int", &Typed::Int);
    Handle("UInt", &Typed::UInt);
    Handle("Double", &Typed::Double);
    Handle("Float", &Typed::Float);
    Handle("Bool", &Typed::Bool);
    Handle("Text", &Typed::Text);
  }
  // long and int64_t are one type on some platforms and two on others, so each has a handler under
  // its own name.
  void Long(long v) { Add("long " + std::to_string(v)); }
  void Int64(int64_t v) { Add("int64 " + std::to_string(v)); }
  void Int(int v) { Add("int " + std::to_string(v)); }
  void UInt(unsigned v) { Add("unsigned " + std::to_string(v)); }
  void Double(double v) { Add("double " + std::to_string(v)); }
  void Float(float v) { Add("float " + std::to_string(v)); }
  void Bool(bool v) { Add(v ? "bool true" : "bool false"); }
  void Text(const std::string& v) { Add("text " + v); }

 private:
  void Add(const std::string& what) { seen->push_back(gameObject()->name() + ": " + what); }
};

struct ArgumentCase {
  const char* message;
  // Keeps the exact type of the value in the table: 5 is held as int, 5L as long and a literal as
  // const char*.
  std::any arg;
  const char* got;  // what the handler writes; nullptr: not called, a warning
};

// Acceptance depends on the two types and not on the value. An int goes to long or double since
// each int fits, while 5L is refused for Int although 5 would fit. A short fits a float exactly,
// but an int such as 16777217 does not. Bool and the numbers do not mix, and an empty argument
// does not suit a handler that takes one.
const ArgumentCase kArgumentCases[] = {
    {"Int", 5, "int 5"},
    {"Long", 5, "long 5"},
    {"Int64", -5, "int64 -5"},
    {"Long", static_cast<short>(-7), "long -7"},
    {"Int", static_cast<unsigned char>(200), "int 200"},
    {"Long", 4000000000u, "long 4000000000"},
    {"Double", 5, "double 5.000000"},
    {"Double", 1.5f, "double 1.500000"},
    {"Float", static_cast<short>(3), "float 3.000000"},
    // Not every int has a float: refused whatever the value.
    {"Float", 5, nullptr},
    {"Int", 5L, nullptr},
    {"UInt", -1, nullptr},
    {"Int", 5u, nullptr},
    {"Int", 2.0, nullptr},
    {"Float", 2.0, nullptr},
    {"Bool", 1, nullptr},
    {"Int", true, nullptr},
    {"Int", std::string("5"), nullptr},
    {"Text", 5, nullptr},
    {"Text", "a literal", nullptr},
    {"Int", std::any(), nullptr},
};

TEST_F(MessageTest, ArgumentReachesAHandlerOfAnotherTypeOnlyWithoutLoss) {
  GameObject* parent = GameObject::Create("Parent");
  parent->AddComponent<Typed>()->seen = &seen;
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->AddComponent<Typed>()->seen = &seen;
  for (const ArgumentCase& c : kArgumentCases) {
    SCOPED_TRACE(std::string(c.message) + " with " +
                 (c.arg.has_value() ? c.arg.type().name() : "nothing"));
    // Both lists start empty for each case, so the exact counts below concern this argument alone.
    seen.clear();
    world().log().Clear();
    child->SendMessage(c.message, c.arg);
    // Together with the direct send this makes three deliveries, in the order Child, Parent,
    // Child.
    parent->BroadcastMessage(c.message, c.arg);
    if (c.got) {
      const std::string got = c.got;
      EXPECT_EQ(seen,
                (std::vector<std::string>{"Child: " + got, "Parent: " + got, "Child: " + got}));
      EXPECT_TRUE(world().log().Lines().empty());
    } else {
      EXPECT_TRUE(seen.empty());
      // One warning for each of the three refused deliveries.
      EXPECT_EQ(world().log().Lines().size(), 3u);
      EXPECT_TRUE(Logged(LogLevel::Warning,
                         std::string("Message ") + c.message + " to Child is not handled"));
    }
  }
}

TEST_F(MessageTest, HandlerThatThrowsIsLoggedAndOthersStillRun) {
  struct Bad : Behaviour {
    void Awake() override { Handle("Clicked", &Bad::Clicked); }
    void Clicked() { throw std::runtime_error("broken handler"); }
  };
  GameObject* o = GameObject::Create("Target");
  // Added ahead of the button, so "after clicked" appears only if the exception is caught around
  // the single handler and delivery goes on.
  o->AddComponent<Bad>();
  AddButton(o, "after");
  o->SendMessage("Clicked");
  EXPECT_EQ(seen, (std::vector<std::string>{"after clicked"}));
  EXPECT_TRUE(Logged(LogLevel::Error, "broken handler"));
}

}  // namespace
