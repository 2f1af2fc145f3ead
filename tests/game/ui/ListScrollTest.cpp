// The drag-scroll list and the swipe pages on it: the finger moves the
// spring's anchor within the range, the spring carries the list, and swipes
// snap to a page without passing the ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpringJoint2D.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/SwipePage.h"
#include "game/ui/SwipePagesScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drags a simulated finger over a scroll list and swipes between pages, then compares where the
// spring's anchor and the list end up. World points pass through the orthographic camera to become
// screen positions for the pointer. A drag changes the anchor and the spring then pulls the list
// after it, so the anchor can be checked right away, the list only after it has had seconds to
// settle. The swipe fixture builds on the list fixture, adding three pages and a swiper that work
// on one list. Tests that make a list per case destroy it and run a frame before the next.
class ListScrollTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* rig = CameraHandler::BuildRig();
    cam =
        rig->GetComponent<CameraHandler>()->GetCamera(CameraHandlerCameraType::OrthographicCamera);
    Frames(1);
  }

  // Set up before it wakes, as a screen's builder does.
  ListScrollScript* MakeList(bool vertical, float maxScroll, Vector3 at = {0, 0, 0}) {
    // The scope holds back waking until it closes at the return, so axis, range and position are
    // final by then. The position counts too: the range starts where the list stands when it is
    // activated.
    engine::BuildScope scope(world());
    GameObject* o = GameObject::Create("List");
    o->transform()->set_position(at);
    // Four wide means the list reaches 2 to either side of its centre; a press at x = 3 misses it.
    o->AddComponent<engine::BoxCollider2D>()->size = {4, 8};
    auto* list = o->AddComponent<ListScrollScript>();
    list->scrollY = vertical;
    list->MaxScroll = maxScroll;
    return list;
  }

  Vector2 Screen(Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Presses at `from`, moves by `by` in even steps over `seconds` and
  // releases there.
  void Drag(Vector3 from, Vector2 by, double seconds = 0.25) {
    world().input().PointerDown(Screen(from));
    Frames(1);
    // One frame of the time goes to the press. At least one step always remains, so the division
    // by steps is valid and the last move covers the full distance.
    const int steps = std::max(1, static_cast<int>(seconds / kFrame) - 1);
    for (int i = 1; i <= steps; ++i) {
      world().input().PointerMove(
          Screen(from + Vector3(by * (static_cast<float>(i) / static_cast<float>(steps)), 0)));
      Frames(1);
    }
    world().input().PointerUp(Screen(from + Vector3(by, 0)));
    Frames(1);
  }
  static float Along(const ListScrollScript* list, Vector3 p) { return list->scrollY ? p.y : p.x; }
  // This is the point the spring pulls to, not where the list is; the two agree only once the list
  // has settled.
  static float AnchorOf(const ListScrollScript* list) {
    Vector2 a = list->springJoint->connectedAnchor;
    return list->scrollY ? a.y : a.x;
  }
  float ListAt(const ListScrollScript* list) { return Along(list, list->transform()->position()); }

  engine::Camera* cam = nullptr;
};

struct DragCase {
  const char* name;
  bool vertical;
  // The sign gives the direction: 10 on a vertical list allows 0 to 10, -8 on a horizontal one
  // allows -8 to 0.
  float maxScroll;
  float startAt;  // where the list is sent first
  // Multiplies the finger's way before the range applies: 1.5 at factor 2 moves the anchor by 3,
  // while 3 at factor 2 would give 6 and stops at a maximum of 4.
  float factor;
  float finger;  // along the axis
  float anchor;  // where the drag leaves the anchor
};

TEST_F(ListScrollTest, DragMovesTheAnchorByTheFingerWithinTheRange) {
  const DragCase cases[] = {
      {"vertical, within the range", true, 10, 0, 1, 3, 3},
      {"vertical, at its start, pulled down", true, 10, 0, 1, -2, 0},
      {"vertical, at its end, pushed on", true, 5, 5, 1, 2, 5},
      {"vertical with nothing to scroll", true, 0, 0, 1, 2, 0},
      {"horizontal, within the range", false, -8, 0, 1, -3, -3},
      {"horizontal, at its start, pulled right", false, -8, 0, 1, 2, 0},
      {"horizontal, at its end, pushed on", false, -4, -4, 1, -2, -4},
      {"twice the finger", true, 10, 0, 2, 1.5f, 3},
      {"twice the finger, up to the end", true, 4, 0, 2, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListScrollScript* list = MakeList(c.vertical, c.maxScroll);
    list->scrollFactor = c.factor;
    // A row in front of the drag area does not keep the drag from starting.
    GameObject* row = GameObject::Create("Row", list->transform());
    row->transform()->set_localPosition({0, 0, -1});
    row->AddComponent<engine::BoxCollider2D>()->size = {4, 1};
    Frames(1);
    // The list is sent to its start and given two seconds to settle; the assertion then stops the
    // test if the drag would begin from a wrong place.
    list->AnimateTo(c.startAt, 0);
    RunFor(2);
    ASSERT_NEAR(ListAt(list), c.startAt, 0.01);

    Vector2 by = c.vertical ? Vector2(0, c.finger) : Vector2(c.finger, 0);
    Drag(list->transform()->position(), by);
    EXPECT_FALSE(list->mouseDown);
    EXPECT_NEAR(AnchorOf(list), c.anchor, 1e-4);
    // The anchor is checked before and after this wait: the release adds no momentum, and only the
    // list still moves, up to the anchor.
    RunFor(2);
    EXPECT_NEAR(AnchorOf(list), c.anchor, 1e-4);
    EXPECT_NEAR(ListAt(list), c.anchor, 0.01);
    // Only the scroll axis moved.
    Vector3 p = list->transform()->position();
    EXPECT_FLOAT_EQ(c.vertical ? p.x : p.y, 0);
    // The drag area stayed where the list began.
    Vector3 local = list->transform()->localPosition();
    // The list has no parent, so its local position is the distance scrolled. A list moved up by 3
    // needs a collider offset of -3 to keep the drag area in place.
    Vector2 offset = c.vertical ? Vector2(0, -local.y) : Vector2(-local.x, 0);
    EXPECT_EQ(list->dragCollider->offset, offset);
    // Without this the old list's collider would still lie under the next case's press.
    engine::Destroy(list->gameObject());
    Frames(1);
  }
}

TEST_F(ListScrollTest, APressBesideTheListStartsNoDrag) {
  ListScrollScript* list = MakeList(true, 10);
  Frames(1);
  // The press is one unit outside the collider, so the movement that follows must not count, even
  // though the pointer is down.
  Drag({3, 0, 0}, {0, 3});
  EXPECT_FLOAT_EQ(AnchorOf(list), 0);
}

struct AnimateCase {
  const char* name;
  bool allowScroll;
  float target;
  float ends;
};

TEST_F(ListScrollTest, AnimateToPastTheRangeIsClampedOnlyWhileScrollingIsAllowed) {
  const AnimateCase cases[] = {
      {"past the end", true, 20, 10},
      {"before the start", true, -5, 0},
      {"past the end, scrolling off", false, 20, 20},
      {"before the start, scrolling off", false, -5, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListScrollScript* list = MakeList(true, 10);
    list->AllowScroll = c.allowScroll;
    Frames(1);
    list->AnimateTo(c.target, 0.5f);
    Frames(1);
    // One frame is enough for the anchor to stand at its final value; the list arrives later. With
    // a range of 0 to 10 a target of 20 becomes 10, but stays 20 when scrolling is off.
    EXPECT_FLOAT_EQ(AnchorOf(list), c.ends);
    RunFor(3);
    EXPECT_NEAR(ListAt(list), c.ends, 0.01);
    engine::Destroy(list->gameObject());
    Frames(1);
  }
}

TEST_F(ListScrollTest, TheListBodyIsSetUpOnActivationAndResetTakesItAway) {
  GameObject* o;
  GameObject* item;
  ListScrollScript* list;
  {
    engine::BuildScope scope(world());
    o = GameObject::Create("List");
    o->transform()->set_position({1, 2, 0});
    o->AddComponent<engine::BoxCollider2D>();
    item = GameObject::Create("Item", o->transform());
    // The item brings a body of its own, which activating the list has to remove.
    item->AddComponent<engine::Rigidbody2D>();
    list = o->AddComponent<ListScrollScript>();
    list->scrollY = true;
    list->MaxScroll = 10;
  }
  Frames(1);
  // Items do not fall on their own.
  EXPECT_EQ(item->GetComponent<engine::Rigidbody2D>(), nullptr);
  auto* body = o->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_TRUE(engine::Has(body->constraints, engine::RigidbodyConstraints2D::FreezeRotation));
  // A vertical list may move along y only, so x is frozen together with the rotation.
  EXPECT_TRUE(engine::Has(body->constraints, engine::RigidbodyConstraints2D::FreezePositionX));
  EXPECT_FALSE(engine::Has(body->constraints, engine::RigidbodyConstraints2D::FreezePositionY));
  EXPECT_FLOAT_EQ(list->OrigScroll, 2);
  // The anchor starts at the list's own position, so the spring has nothing to pull when the list
  // appears.
  EXPECT_EQ(list->springJoint->connectedAnchor, Vector2(1, 2));
  EXPECT_FLOAT_EQ(list->springJoint->frequency, 2);
  EXPECT_FLOAT_EQ(list->springJoint->dampingRatio, 1);

  // The target is a coordinate, not a distance: from 2 the list goes to 5. Moving it away first
  // lets the last check tell a fresh start of the range from the old one.
  list->AnimateTo(5, 0);
  RunFor(2);
  list->Reset();
  Frames(1);
  EXPECT_FALSE(list->enabled());
  EXPECT_EQ(list->MaxScroll, 0);
  EXPECT_EQ(o->GetComponent<engine::Rigidbody2D>(), nullptr);
  EXPECT_EQ(o->GetComponent<engine::SpringJoint2D>(), nullptr);
  // The next activation starts the range where the list is now.
  list->set_enabled(true);
  // No frame runs between enabling and these checks, so the range and the body have to be set up
  // within the call.
  EXPECT_NEAR(list->OrigScroll, 5, 0.01);
  EXPECT_NE(o->GetComponent<engine::Rigidbody2D>(), nullptr);
}

struct LockCase {
  ListScrollScript::LockAnchor lock;
  bool atList;     // the locked coordinate is the list's own
  Vector2 anchor;  // otherwise
};

// The lock comes after the frame's clamp: what it writes is what the
// spring pulls to.
TEST_F(ListScrollTest, TheAnchorLockHoldsOneCoordinateEachFrame) {
  using Lock = ListScrollScript::LockAnchor;
  // The list stands at x = 1.5 and is sent to y = 4, so without a lock the anchor is (1.5, 4).
  // Locking x without atList gives 0 for that coordinate, with atList the list's own 1.5.
  const LockCase cases[] = {
      {Lock::None, false, {1.5f, 4}}, {Lock::X, false, {0, 4}},   {Lock::X, true, {1.5f, 4}},
      {Lock::Y, false, {1.5f, 0}},    {Lock::Y, true, {1.5f, 0}}, {Lock::Both, false, {1.5f, 4}},
  };
  for (const auto& c : cases) {
    // Gives each row its own number, since the lock alone appears twice for X and Y.
    SCOPED_TRACE(static_cast<int>(c.lock) * 2 + c.atList);
    ListScrollScript* list = MakeList(true, 10, {1.5f, 2, 0});
    list->anchorLock = c.lock;
    list->anchorLockPos = c.atList;
    list->AnimateTo(4, 0);
    Frames(3);
    Vector2 expected = c.anchor;
    // Read after the frames, because a locked y follows a list whose height at that moment is not
    // known beforehand.
    Vector3 at = list->transform()->position();
    if (c.atList && c.lock == Lock::X) expected.x = at.x;
    if (c.atList && c.lock == Lock::Y) expected.y = at.y;
    EXPECT_EQ(list->springJoint->connectedAnchor, expected);
    engine::Destroy(list->gameObject());
    Frames(1);
  }
}

// Three pages 4 apart on a horizontal list.
class SwipePagesTest : public ListScrollTest {
 protected:
  void SetUp() override {
    ListScrollTest::SetUp();
    // Wired before anything wakes, as a screen's builder does.
    engine::BuildScope scope(world());
    // Three pages 4 apart need a way of 8 to the left to bring the last one to the middle.
    list = MakeList(false, -8);
    list->GetComponent<engine::BoxCollider2D>()->size = {20, 8};
    GameObject* o = GameObject::Create("Swiper");
    swiper = o->AddComponent<SwipePagesScript>();
    swiper->ListScrollScript = list;
    for (int i = 0; i < 3; ++i) {
      GameObject* page = GameObject::Create("Page" + std::to_string(i), list->transform());
      // Page i sits at 4 * i within the list, so the list shows it when it stands at -4 * i.
      page->transform()->set_localPosition({4.0f * static_cast<float>(i), 0, 0});
      swiper->Pages.emplace_back(page);
    }
  }
  // Compares objects, not positions, and gives -1 when the current page is none of the three.
  int CurrentIndex() const {
    for (size_t i = 0; i < swiper->Pages.size(); ++i)
      if (swiper->Pages[i].get() == swiper->currentPage.get()) return static_cast<int>(i);
    return -1;
  }
  ListScrollScript* list = nullptr;
  SwipePagesScript* swiper = nullptr;
};

struct SwipeCase {
  const char* name;
  int startPage;
  float listAt;  // where the list sits before the swipe
  float dx;
  double seconds;
  int page;      // the page it ends on
  float anchor;  // the list's anchor at the end
};

TEST_F(SwipePagesTest, SwipesSnapToAPageAndNeverPassTheEnds) {
  // Length and time of the swipe decide. 0.3 leaves the list where the finger put it. 0.8 snaps to
  // the nearest page: -2.5 - 0.8 = -3.3 is nearer to -4 than to 0. A quick 1.5 turns one page even
  // though -1.5 is still nearer to 0, while the same way in 1.5 seconds only snaps back. In the
  // last row the drag itself reaches -4, so no further page is turned.
  const SwipeCase cases[] = {
      {"0.3 does nothing", 0, 0, -0.3f, 0.5, 0, -0.3f},
      {"0.8 snaps to the nearest page", 0, -2.5f, -0.8f, 0.5, 1, -4},
      {"0.8 back to the page it left", 1, -4, 0.8f, 0.5, 1, -4},
      {"1.5 to the left, the next page", 0, 0, -1.5f, 0.5, 1, -4},
      {"1.5 to the right on the first page", 0, 0, 1.5f, 0.5, 0, 0},
      {"1.5 to the left on the last page", 2, -8, -1.5f, 0.5, 2, -8},
      {"1.5 to the right, the previous page", 2, -8, 1.5f, 0.5, 1, -4},
      {"1.5 slowly only snaps", 0, 0, -1.5f, 1.5, 0, 0},
      // The list already sat nearer the next page: it snaps there, no further.
      {"1.5 that carries the page away", 0, -2.5f, -1.5f, 0.5, 1, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The page is chosen first and the list moved second: AnimateTo shifts the list without
    // changing the current page, which is how a row can have page 0 current with the list at -2.5.
    swiper->StartCoroutine(swiper->AnimateToPage(swiper->Pages[c.startPage].get()));
    RunFor(1);
    list->AnimateTo(c.listAt, 0);
    RunFor(2);
    ASSERT_EQ(CurrentIndex(), c.startPage);

    Drag({0, 0, 0}, {c.dx, 0}, c.seconds);
    // The page is settled as soon as the finger is up; the list needs the following two seconds to
    // get there.
    EXPECT_EQ(CurrentIndex(), c.page);
    RunFor(2);
    EXPECT_NEAR(list->springJoint->connectedAnchor.x, c.anchor, 1e-4);
    EXPECT_NEAR(list->transform()->position().x, c.anchor, 0.01);
  }
}

TEST_F(SwipePagesTest, ATappedPageScrollsToItselfAndASecondRequestWaits) {
  GameObject* last = swiper->Pages[2].get();
  last->AddComponent<SwipePage>()->SwipeController = swiper;
  GameObject* middle = swiper->Pages[1].get();
  middle->AddComponent<SwipePage>()->SwipeController = swiper;
  last->SendMessage(SwipePage::kClicked);
  RunFor(0.2);
  middle->SendMessage(SwipePage::kClicked);  // dropped: the first one still runs
  RunFor(2);
  EXPECT_EQ(CurrentIndex(), 2);
  EXPECT_NEAR(list->transform()->position().x, -8, 0.01);
  // Sent again once the first scroll is over, the same request works. The earlier one was not
  // queued, or the list would not have rested on page 2.
  middle->SendMessage(SwipePage::kClicked);
  RunFor(2);
  EXPECT_EQ(CurrentIndex(), 1);
}

TEST_F(ListScrollTest, AZoomingPageShrinksAwayFromTheCentre) {
  struct Case {
    float x;
    float scale;
  };
  // The expected scales fit 1 - |x| / 30: 3 to either side gives 0.9, and 15 gives 0.5.
  for (const Case& c : {Case{3, 0.9f}, Case{-3, 0.9f}, Case{0, 1}, Case{15, 0.5f}}) {
    GameObject* page = GameObject::Create("Page");
    // The page sits one unit up, yet at x = 0 it keeps its full size: only the horizontal distance
    // counts.
    page->transform()->set_position({c.x, 1, 0});
    page->AddComponent<SwipePage>()->ScrollZoom = true;
    Frames(1);
    EXPECT_NEAR(page->transform()->localScale().x, c.scale, 1e-5) << c.x;
    EXPECT_NEAR(page->transform()->localScale().y, c.scale, 1e-5) << c.x;
    EXPECT_EQ(page->transform()->localScale().z, 1);
  }
}

}  // namespace
