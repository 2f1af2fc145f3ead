// Interface rectangles in use: pointer events and clicks on what is on top,
// scroll views and switch groups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives interface components through simulated input and direct calls, then checks what they
// report. In the pointer tests, Press, Move and Release hand input to the world and run a frame,
// in which the event system picks the topmost target and calls its handlers; EventLog and the
// button listeners write the results into one shared vector, which Take reads and empties. The
// scroll tests compare a normalised position with the corners of the content and the viewport. The
// switch tests click Toggles directly and follow the group's active members and the change
// notifications.
std::vector<std::string>* g_events = nullptr;

// Writes every pointer event it gets as "<object> <event>".
class EventLog : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }

 private:
  void Note(const char* what) { g_events->push_back(gameObject()->name() + " " + what); }
};

// Takes only the press, so the other events have to look for a handler further up.
class DownOnly : public Behaviour, public IPointerDownHandler {
 public:
  void OnPointerDown(const PointerEventData&) override {
    g_events->push_back(gameObject()->name() + " down only");
  }
};

class PointerEventTest : public testing_support::WorldTest {
 public:
  void SetUp() override {
    WorldTest::SetUp();
    g_events = &events;
    canvas = MakeCanvas("Canvas", 0);
  }
  void TearDown() override { g_events = nullptr; }

  // A screen-space canvas whose rectangle covers the screen, in pixels.
  Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    auto* rect = go->AddComponent<RectTransform>();
    // Centred on (540, 960), this size reaches from (0, 0) to (1080, 1920).
    rect->set_sizeDelta({1080, 1920});
    go->transform()->set_position({540, 960, 0});
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  // A 200 x 100 image centred on (x, y) of the screen.
  GameObject* Image(const std::string& name, Transform* parent, Vector2 at, bool target = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->set_sizeDelta({200, 100});
    // A world position, so `at` means the same however deep the parent is nested. At (540, 960)
    // the image covers x 440 to 640 and y 910 to 1010.
    go->transform()->set_position({at.x, at.y, 0});
    go->AddComponent<UIImage>()->raycastTarget = target;
    return go;
  }
  UIButton* Button(const std::string& name, Transform* parent, Vector2 at) {
    // Image, log and button share one object, so pointer events and clicks land in one vector in
    // the order they happen.
    GameObject* go = Image(name, parent, at);
    go->AddComponent<EventLog>();
    auto* b = go->AddComponent<UIButton>();
    b->onClick.AddListener([this, name] { events.push_back(name + " click"); });
    return b;
  }
  void Press(Vector2 at) {
    // This only hands the input in; the events come out of the frame run next. Without that frame
    // nothing would be logged yet.
    world().input().PointerDown(at);
    Frames(1);
  }
  void Move(Vector2 to) {
    world().input().PointerMove(to);
    Frames(1);
  }
  void Release(Vector2 at) {
    world().input().PointerUp(at);
    Frames(1);
  }
  // Emptying the log lets each check see only what happened since the one before.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
  Canvas* canvas = nullptr;
};

TEST_F(PointerEventTest, ATapEntersGoesDownUpClicksAndExitsInThatOrder) {
  Button("Play", canvas->transform(), {540, 960});
  Press({550, 970});
  EXPECT_THAT(Take(), ElementsAre("Play enter", "Play down"));
  Move({600, 980});  // still on it: no news
  EXPECT_THAT(Take(), IsEmpty());
  Release({600, 980});
  EXPECT_THAT(Take(), ElementsAre("Play up", "Play click", "Play exit"));
  // Idle frames after the release must not repeat any event.
  Frames(3);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PointerEventTest, SlidingOffAButtonExitsItAndReleasingElsewhereIsNoClick) {
  Button("Shop", canvas->transform(), {540, 960});
  Button("Map", canvas->transform(), {540, 700});
  // Shop covers y 910 to 1010 and Map 650 to 750, so y = 1200 lies on neither. Map is entered and
  // left, but gets no down, up or click, since the press did not start on it.
  Press({540, 960});
  Move({540, 1200});  // onto nothing
  Move({540, 700});   // onto the other button
  Release({540, 700});
  EXPECT_THAT(Take(), ElementsAre("Shop enter", "Shop down", "Shop exit", "Map enter",
                                  // the release goes to the button pressed
                                  "Shop up", "Map exit"));

  // Back onto the pressed one before letting go: that is a click.
  Press({540, 960});
  Move({540, 1200});
  Move({560, 950});
  Release({560, 950});
  EXPECT_THAT(Take(), ElementsAre("Shop enter", "Shop down", "Shop exit", "Shop enter", "Shop up",
                                  "Shop click", "Shop exit"));
}

TEST_F(PointerEventTest, EventsGoToTheFirstObjectUpwardsThatTakesThem) {
  // The handler sits on a plain panel; the hit is its icon's image.
  GameObject* panel = GameObject::Create("Panel", canvas->transform());
  panel->AddComponent<RectTransform>();
  panel->AddComponent<EventLog>();
  GameObject* row = Image("Row", panel->transform(), {540, 960});
  row->AddComponent<DownOnly>();
  Image("Icon", row->transform(), {540, 960});

  // Icon is the topmost image but has no handler. Each event climbs on its own from Icon to Row to
  // Panel and stops at the first object that takes that kind of event.
  Press({540, 960});
  Release({540, 960});
  // Down stops at the row; the rest go on to the panel. The panel has no
  // rectangle of its own to hit, yet takes what its children pass up.
  EXPECT_THAT(Take(), ElementsAre("Panel enter", "Row down only", "Panel up", "Panel exit"));
}

TEST_F(PointerEventTest, AReleasedButtonThatIsNotInteractableIsNotClicked) {
  UIButton* b = Button("Buy", canvas->transform(), {540, 960});
  // Only the click is held back; enter, down, up and exit still arrive.
  b->interactable = false;
  Press({540, 960});
  Release({540, 960});
  EXPECT_THAT(Take(), ElementsAre("Buy enter", "Buy down", "Buy up", "Buy exit"));
}

struct TopCase {
  const char* what;
  // Builds two targets over the screen centre, "Below" and "Above", and
  // any change that decides between them.
  void (*build)(PointerEventTest&, Canvas* canvas);
  const char* expected;  // the object hit, "" for none
};

// Two siblings of 300 x 300 on the same spot, both covering the point tested. "Above" has a button
// and no image, so the cases that expect it also show that a button alone makes its rectangle a
// target.
void SameCanvas(PointerEventTest&, Canvas* c) {
  GameObject* below = GameObject::Create("Below", c->transform());
  below->AddComponent<RectTransform>()->set_sizeDelta({300, 300});
  below->transform()->set_position({540, 960, 0});
  below->AddComponent<UIImage>();
  GameObject* above = GameObject::Create("Above", c->transform());
  above->AddComponent<RectTransform>()->set_sizeDelta({300, 300});
  above->transform()->set_position({540, 960, 0});
  above->AddComponent<UIButton>();
}

// Each row changes one thing that decides who is hit at (540, 960). The functions run in a fresh
// world that holds just one canvas of sorting order 0.
const TopCase kTopCases[] = {
    {"the later sibling", SameCanvas, "Above"},
    {"a sibling moved to the front",
     [](PointerEventTest& t, Canvas* c) {
       SameCanvas(t, c);
       // Sibling order decides who is on top, not the order of creation.
       GameObject::Find("Below")->transform()->SetAsLastSibling();
     },
     "Below"},
    {"a child over its parent, though created first",
     [](PointerEventTest&, Canvas* c) {
       GameObject* parent = GameObject::Create("Below", c->transform());
       parent->AddComponent<RectTransform>()->set_sizeDelta({300, 300});
       parent->transform()->set_position({540, 960, 0});
       GameObject* child = GameObject::Create("Above", parent->transform());
       child->AddComponent<RectTransform>()->set_sizeDelta({300, 300});
       child->AddComponent<UIImage>();
       // The parent's image is added after the child's, to show that the age of the components
       // does not count either. The child is given no position and so sits on its parent.
       parent->AddComponent<UIImage>();
     },
     "Above"},
    {"a canvas of higher sorting order, though made earlier",
     [](PointerEventTest& t, Canvas* c) {
       // 5 against 1: the older canvas wins although the other one was made after it.
       c->sortingOrder = 5;
       Canvas* later = t.MakeCanvas("Later", 1);
       t.Image("Above", c->transform(), {540, 960});
       t.Image("Below", later->transform(), {540, 960});
     },
     "Above"},
    {"an image that is no raycast target",
     [](PointerEventTest& t, Canvas* c) {
       SameCanvas(t, c);
       GameObject* top = t.Image("Glint", c->transform(), {540, 960});
       // "Glint" lies on top but lets the pointer through to the next target below.
       top->GetComponent<UIImage>()->raycastTarget = false;
     },
     "Above"},
    {"a disabled image over an object with a rectangle and nothing else",
     [](PointerEventTest& t, Canvas* c) {
       // Both objects added after "Below" cover or follow it in sibling order, yet neither takes
       // the hit: one has its image disabled, the other has nothing but a rectangle.
       t.Image("Below", c->transform(), {540, 960});
       GameObject* top = t.Image("Off", c->transform(), {540, 960});
       top->GetComponent<UIImage>()->set_enabled(false);
       GameObject::Create("Bare", c->transform())->AddComponent<RectTransform>();
     },
     "Below"},
    {"a group that lets raycasts through",
     [](PointerEventTest& t, Canvas* c) {
       SameCanvas(t, c);
       GameObject::Find("Above")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
     },
     "Below"},
    {"a disabled canvas",
     [](PointerEventTest& t, Canvas* c) {
       t.Image("Above", c->transform(), {540, 960});
       c->set_enabled(false);
     },
     ""},
    {"no canvas at all",
     [](PointerEventTest& t, Canvas*) {
       t.Image("Loose", nullptr, {540, 960});
     },
     ""},
    {"a rectangle off to the side",
     [](PointerEventTest& t, Canvas* c) {
       // 200 wide around x = 100, it ends at x = 200, far from 540.
       t.Image("Aside", c->transform(), {100, 960});
     },
     ""},
};

TEST_F(PointerEventTest, TheTopmostRaycastTargetIsHit) {
  for (const TopCase& c : kTopCases) {
    // Without a fresh world, objects of earlier rows would still lie over the point, and Find
    // could return a "Below" or "Above" of another row. The canvas is made anew in it.
    RestartWorld();
    canvas = MakeCanvas("Canvas", 0);
    c.build(*this, canvas);
    GameObject* hit = PointerEventSystem::Raycast({540, 960});
    EXPECT_EQ(hit ? hit->name() : std::string(), c.expected) << c.what;
  }
}

TEST_F(PointerEventTest, ACanvasWithACameraIsHitWhereItsCameraShowsIt) {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform()->set_position({10, 0, -10});
  // The view is 10 units high over 1920 pixels, hence 192 a unit. The camera stands at x = 10, y =
  // 0, so world (10, 0) appears at the screen centre (540, 960).
  auto* cam = camObject->AddComponent<Camera>();  // 5 units up and down: 192 pixels a unit
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->worldCamera = cam;
  canvas->transform()->set_position({0, 0, 0});
  canvas->transform()->set_localScale({0.01f, 0.01f, 1});
  // 200 x 100 units of the canvas: 2 x 1 world units, centred on world (10, 2).
  GameObject* sign = Image("Sign", canvas->transform(), {10, 2});
  sign->AddComponent<EventLog>();

  auto corners = PointerEventSystem::ScreenCorners(*sign->GetComponent<RectTransform>());
  ASSERT_TRUE(corners);
  // The sign's centre is 2 units above the camera's, at y = 960 + 384 = 1344. Being 2 x 1 units,
  // it covers x 348 to 732 and y 1248 to 1440. Corner 0 is the lower left, corner 2 the upper
  // right.
  EXPECT_NEAR((*corners)[0].x, 540 - 192, 0.01);
  EXPECT_NEAR((*corners)[0].y, 960 + 2 * 192 - 96, 0.01);
  EXPECT_NEAR((*corners)[2].x, 540 + 192, 0.01);

  // The screen centre lies below the sign's lower edge at 1248.
  EXPECT_EQ(PointerEventSystem::Raycast({540, 960}), nullptr);
  // The point (690, 1434) is just inside the upper right corner, so an error in scale or offset
  // would miss the sign.
  Press({540 + 150, 960 + 2 * 192 + 90});
  Release({540 + 150, 960 + 2 * 192 + 90});
  EXPECT_THAT(Take(), ElementsAre("Sign enter", "Sign down", "Sign up", "Sign exit"));

  // The same in front of the camera; without one it is shown as an overlay.
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  EXPECT_EQ(PointerEventSystem::Raycast({540 + 150, 960 + 2 * 192 + 90}), sign);
  canvas->worldCamera = nullptr;
  // As an overlay, world coordinates are read as pixels, so the sign now lies around pixel (10,
  // 2).
  EXPECT_EQ(PointerEventSystem::Raycast({10, 2}), sign);
}

// ---- scroll views ------------------------------------------------------

class ScrollViewTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // A viewport of 100 x 200 with content of 400 x 1000 leaves 300 to scroll across and 800 up
    // and down. The tests measure from the viewport's corner, so the view's own place on the
    // screen drops out.
    GameObject* view = GameObject::Create("List");
    view->transform()->set_position({300, 400, 0});
    scroll = view->AddComponent<ScrollRect>();
    auto* viewport =
        GameObject::Create("Viewport", view->transform())->AddComponent<RectTransform>();
    viewport->set_sizeDelta({100, 200});
    scroll->viewport = viewport;
    content = GameObject::Create("Content", viewport->transform())->AddComponent<RectTransform>();
    content->set_sizeDelta({400, 1000});
    scroll->content = content;
  }
  // The content's lower-left corner from the viewport's, in its units.
  Vector2 ContentOffset() const {
    // Both corners are world positions, so a scale on the view shows in the result: at scale 2,
    // 400 units inside the view read as 800.
    Vector3 c = content->GetWorldCorners()[0];
    Vector3 v = scroll->viewport->GetWorldCorners()[0];
    return {c.x - v.x, c.y - v.y};
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

// A normalised position and where it must put the content.
struct ScrollCase {
  Vector2 position;
  Vector2 offset;  // of the content's lower-left corner from the viewport's
};

TEST_F(ScrollViewTest, TheNormalisedPositionPlacesTheContentAndReadsBack) {
  // The content is 300 wider and 800 higher than the viewport.
  const ScrollCase cases[] = {
      {{0, 0}, {0, 0}},
      {{1, 1}, {-300, -800}},
      {{0, 1}, {0, -800}},
      {{0.5f, 0.25f}, {-150, -200}},
      {{1.5f, -0.5f}, {-450, 400}},  // past the ends
  };
  for (const auto& c : cases) {
    // The offset is minus the position times the spare size: 0.5 * 300 gives -150 and 0.25 * 800
    // gives -200. Values outside 0 to 1 are not clamped: 1.5 * 300 gives -450, and -0.5 * 800
    // gives +400.
    scroll->set_normalizedPosition(c.position);
    EXPECT_NEAR(ContentOffset().x, c.offset.x, 0.01) << c.position.x;
    EXPECT_NEAR(ContentOffset().y, c.offset.y, 0.01) << c.position.y;
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.position.x, 1e-4);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position.y, 1e-4);
  }
  // One axis leaves the other alone.
  scroll->set_normalizedPosition({0.5f, 0.5f});
  scroll->set_verticalNormalizedPosition(1);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);
  EXPECT_NEAR(ContentOffset().y, -800, 0.01);
}

TEST_F(ScrollViewTest, AScaledViewportScrollsInItsOwnUnits) {
  scroll->transform()->set_localScale({2, 2, 1});
  scroll->set_verticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentOffset().y, -800, 0.01);  // 400 of its units, doubled
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(ScrollViewTest, ContentNoLargerThanTheViewportReadsByItsLowerEdge) {
  // Now 50 lower than the viewport and just as wide, so there is no spare size to divide by
  // sensibly. Setting still uses the same formula, and position 1 gives -(150 - 200) = 50, but
  // reading gives only 0 or 1.
  content->set_sizeDelta({100, 150});
  scroll->set_verticalNormalizedPosition(0);
  EXPECT_NEAR(ContentOffset().y, 0, 0.01);
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
  scroll->set_verticalNormalizedPosition(1);  // its top on the viewport's top
  EXPECT_NEAR(ContentOffset().y, 50, 0.01);
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
  // Centred 80 below the viewport's centre, the content's lower edge is at -155 against the
  // viewport's -100. An edge below the viewport's reads as 1, one level with it or above it as 0.
  content->transform()->set_localPosition({0, -80, 0});
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);

  // Without a content there is nothing to move.
  scroll->content = nullptr;
  // The setter has no effect here, and the position reads as (0, 0) instead of what was set.
  scroll->set_normalizedPosition({1, 1});
  EXPECT_EQ(scroll->normalizedPosition(), Vector2(0, 0));
}

// ---- switches ----------------------------------------------------------

class ToggleGroupTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Lives until SetUp returns, so the group and its three switches are built inside one scope.
    BuildScope scope(world());
    group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
    for (const char* name : {"Music", "Sound", "Quality"}) {
      auto* t = GameObject::Create(name, group->transform())->AddComponent<Toggle>();
      t->set_group(group);
      t->onValueChanged.AddListener(
          [this, name](bool on) { changes.push_back(std::string(name) + (on ? " on" : " off")); });
      toggles.push_back(t);
    }
  }
  std::vector<std::string> Names(const std::vector<Toggle*>& list) const {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (Toggle* t : list) out.push_back(t->gameObject()->name());
    return out;
  }
  // Calls the handler directly, so these tests need no canvas, rectangles or frame to deliver a
  // click.
  void Click(Toggle* t) { t->OnPointerClick({}); }

  ToggleGroup* group = nullptr;
  // In order of creation: 0 is Music, 1 is Sound, 2 is Quality.
  std::vector<Toggle*> toggles;
  // One entry for each notification, in the order they came.
  std::vector<std::string> changes;
};

TEST_F(ToggleGroupTest, OneSwitchIsOnAtATime) {
  Frames(1);
  // Started with none on, the first comes on.
  EXPECT_THAT(Names(group->ActiveToggles()), ElementsAre("Music"));
  EXPECT_THAT(std::exchange(changes, {}), ElementsAre("Music on"));

  Click(toggles[2]);
  EXPECT_THAT(Names(group->ActiveToggles()), ElementsAre("Quality"));
  // The switch that goes off reports before the one that comes on.
  EXPECT_THAT(std::exchange(changes, {}), ElementsAre("Music off", "Quality on"));

  // The last one on stays on.
  Click(toggles[2]);
  // With allowSwitchOff false, neither a click nor a direct setting can turn off the only active
  // switch, and the refusal notifies nobody.
  toggles[2]->set_isOn(false);
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_THAT(changes, IsEmpty());

  // Set without notifying, the others still go off, quietly.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_THAT(Names(group->ActiveToggles()), ElementsAre("Sound"));
  EXPECT_THAT(changes, IsEmpty());

  // A switch that is not interactable ignores a click, not a setting.
  toggles[0]->interactable = false;
  Click(toggles[0]);
  EXPECT_FALSE(toggles[0]->isOn());
}

TEST_F(ToggleGroupTest, AllowingSwitchOffLeavesNoneOn) {
  Frames(1);
  group->allowSwitchOff = true;
  // Music came on by itself in the first frame, so this click turns it off.
  Click(toggles[0]);
  EXPECT_THAT(group->ActiveToggles(), IsEmpty());
  Click(toggles[1]);
  Click(toggles[1]);
  EXPECT_THAT(group->ActiveToggles(), IsEmpty());
  EXPECT_EQ(group->GetFirstActiveToggle(), nullptr);
  EXPECT_THAT(changes, ElementsAre("Music on", "Music off", "Sound on", "Sound off"));

  // Without it, only switching all off at once leaves none on.
  group->allowSwitchOff = false;
  Click(toggles[2]);
  // Clears the group although allowSwitchOff is false, and leaves that flag as it was.
  group->SetAllTogglesOff();
  EXPECT_THAT(group->ActiveToggles(), IsEmpty());
  EXPECT_FALSE(group->allowSwitchOff);
}

TEST_F(ToggleGroupTest, ASwitchThatIsDisabledOrLeavesIsNoMember) {
  Frames(1);
  // Music was on when its object went inactive, and it keeps that state while it is away.
  toggles[0]->gameObject()->SetActive(false);
  Click(toggles[1]);
  // Off while away: it was not a member when Sound came on.
  EXPECT_THAT(Names(group->ActiveToggles()), ElementsAre("Sound"));
  EXPECT_TRUE(toggles[0]->isOn());
  // Back, and on, it turns the others off.
  toggles[0]->gameObject()->SetActive(true);
  EXPECT_THAT(Names(group->ActiveToggles()), ElementsAre("Music"));

  // Once out of the group, Quality can be on without turning Music off, and the group does not
  // list it.
  toggles[2]->set_group(nullptr);
  toggles[2]->set_isOn(true);
  EXPECT_THAT(Names(group->ActiveToggles()), ElementsAre("Music"));
  Destroy(toggles[0]->gameObject());
  Frames(1);
  // Losing the active member does not by itself bring another one on; EnsureValidState does. It
  // picks Sound, as Quality has left the group and Music is gone.
  EXPECT_THAT(group->ActiveToggles(), IsEmpty());
  group->EnsureValidState();
  EXPECT_THAT(Names(group->ActiveToggles()), ElementsAre("Sound"));
}

// The full way from pointer input through the raycast to the switch. This one belongs to no group,
// so the second click may turn it off again.
TEST_F(PointerEventTest, APointerClickFlipsASwitch) {
  GameObject* box = Image("Check", canvas->transform(), {540, 960});
  auto* toggle = box->AddComponent<Toggle>();
  Frames(1);
  Press({540, 960});
  Release({540, 960});
  EXPECT_TRUE(toggle->isOn());
  Press({540, 960});
  Release({540, 960});
  EXPECT_FALSE(toggle->isOn());
}

}  // namespace
