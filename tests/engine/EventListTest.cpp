// Event lists set up in scene data: each entry calls a named operation of
// its target with the entry's fixed argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/EventList.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

// Runs event lists against components that record what is called on them. Recorder registers its
// methods under operation names in Awake, and each operation appends a line to `seen`. A test adds
// entries to an EventList, invokes it and compares `seen` with the expected order and arguments.
// No frame has to run between adding an entry and invoking the list.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> seen;
  // The list Grow adds to; not owned. While it is null, Grow only records itself.
  EventList* chained = nullptr;
  void Awake() override {
    Handle("Ping", &Recorder::Ping);
    Handle("Add", &Recorder::Add);
    Handle("Say", &Recorder::Say);
    Handle("Grow", &Recorder::Grow);
  }
  void Ping() { seen.push_back("ping"); }
  void Add(int n) { seen.push_back("add " + std::to_string(n)); }
  void Say(const std::string& s) { seen.push_back("say " + s); }
  // Adds an entry to the list that is running.
  void Grow() {
    seen.push_back("grow");
    if (chained) chained->Add(this, "Ping");
  }
};

class EventListTest : public testing_support::WorldTest {
 protected:
  Recorder* Make(const char* name) { return GameObject::Create(name)->AddComponent<Recorder>(); }
};

TEST_F(EventListTest, EntriesCallTheirTargetsOperationsInOrderWithTheirArguments) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  EventList list;
  list.Add(a, "Ping");
  list.Add(b, "Add", 5);
  list.Add(a, "Say", std::string("hi"));
  list.Add(b, "Ping");
  list.Invoke();
  EXPECT_EQ(a->seen, (std::vector<std::string>{"ping", "say hi"}));
  EXPECT_EQ(b->seen, (std::vector<std::string>{"add 5", "ping"}));
  list.Invoke();
  EXPECT_EQ(a->seen.size(), 4u) << "a list runs every time it is invoked";
}

TEST_F(EventListTest, AGoneTargetOrUnknownOperationIsSkippedWithAWarningAndTheRestRun) {
  Recorder* a = Make("A");
  Recorder* gone = Make("Gone");
  EventList list;
  list.Add(gone, "Ping");
  list.Add(a, "Fly");
  // Add takes an int, so an entry that carries a string must not reach it: no "add" line may turn
  // up in `seen`.
  list.Add(a, "Add", std::string("not a number"));
  list.Add(a, "Ping");
  // Destruction is deferred, so a frame has to pass before the entry's target is really gone.
  Destroy(gone->gameObject());
  Frames(1);
  list.Invoke();
  EXPECT_EQ(a->seen, (std::vector<std::string>{"ping"}));
  EXPECT_TRUE(Logged(LogLevel::Warning, EventList::kMissingTargetLog));
  EXPECT_TRUE(Logged(LogLevel::Warning, EventList::kUnknownOperationLog));
}

TEST_F(EventListTest, AnEntryAddedWhileTheListRunsWaitsForTheNextInvoke) {
  Recorder* a = Make("A");
  EventList list;
  a->chained = &list;
  list.Add(a, "Grow");
  list.Invoke();
  EXPECT_EQ(a->seen, (std::vector<std::string>{"grow"}));
  // Unhooked so that the second run adds no further entry: it runs Grow, then the Ping added by
  // the first run.
  a->chained = nullptr;
  list.Invoke();
  EXPECT_EQ(a->seen, (std::vector<std::string>{"grow", "grow", "ping"}));
}

}  // namespace
