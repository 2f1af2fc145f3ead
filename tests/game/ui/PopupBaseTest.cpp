// The popup base on its own: colliders switched off in batches and on again,
// the way back from aside, the swoosh, and the content fade with its held
// alpha.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Checks what a popup does to its own colliders, place, sound and content as it is set aside,
// brought back, shown or enabled. The collider and placement tests call MoveAside and MoveIn on a
// bare Popup, the swoosh tests open registered scenes through PopupsManager, and the content tests
// watch PopupContent hold and then fade its renderers. Much of this is timed in frames, so the
// number of frames run between two calls is part of what is tested. The fixture keeps engine::Ref
// handles, which turn false once their object is destroyed, so tests can still count afterwards.
class PopupBaseTest : public testing_support::GameTest {
 protected:
  // A popup whose colliders sit on children: `on` enabled ones after `off`
  // disabled ones, then `hidden` enabled ones on inactive children.
  Popup* MakeColliderPopup(int on, int off = 0, int hidden = 0) {
    GameObject* o = GameObject::Create("ColliderPopup");
    // Sorts each new collider into a list by how it was made. The lists keep creation order, so
    // tests can pick a batch by index: of 60 enabled colliders, 0 to 49 are the first batch and 50
    // to 59 the second.
    auto add = [&](int n, bool enabled, bool active) {
      for (int i = 0; i < n; ++i) {
        GameObject* child = GameObject::Create("Collider", o->transform());
        auto* c = child->AddComponent<engine::BoxCollider2D>();
        c->set_enabled(enabled);
        child->SetActive(active);
        (enabled && active ? switchable : enabled ? hiddenOnes : offOnes).emplace_back(c);
      }
    };
    // The disabled ones come first so that they use up places in the first batch: with 30 off and
    // 40 on, the first fifty hold just 20 enabled ones.
    add(off, false, true);
    add(on, true, true);
    add(hidden, true, false);
    return o->AddComponent<Popup>();
  }
  // Checks the handle before reading it, so destroyed colliders count as not enabled instead of
  // being dereferenced.
  static int Enabled(const std::vector<engine::Ref<engine::BoxCollider2D>>& list) {
    int n = 0;
    for (auto& c : list) n += c && c->enabled();
    return n;
  }
  // Counts a collider that is switched off as well, as long as it exists; the gap to Enabled is
  // what tells switched off from destroyed.
  static int Alive(const std::vector<engine::Ref<engine::BoxCollider2D>>& list) {
    int n = 0;
    for (auto& c : list) n += static_cast<bool>(c);
    return n;
  }

  // Filled by how a collider was made, not by its present state: one that MoveAside disables stays
  // in switchable. gtest builds a new fixture for each test, so the lists start empty.
  std::vector<engine::Ref<engine::BoxCollider2D>> switchable, offOnes, hiddenOnes;
};

// ---- colliders while aside ---------------------------------------------

struct BatchCase {
  const char* name;
  int on, off, hidden;
  // Enabled colliders switched off so far: right after MoveAside, then after
  // each following frame until all are off.
  std::vector<int> switchedOff;
};
// gtest finds this overload by the argument's type and uses it to print the parameter; without it,
// a failing case would be shown as raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class ColliderBatchTest : public PopupBaseTest, public testing::WithParamInterface<BatchCase> {};

TEST_P(ColliderBatchTest, AsideSwitchesFiftyAFrameAndMoveInRestoresExactlyThose) {
  const BatchCase& c = GetParam();
  Popup* popup = MakeColliderPopup(c.on, c.off, c.hidden);
  Frames(1);
  popup->MoveAside();
  for (size_t step = 0; step < c.switchedOff.size(); ++step) {
    // No frame runs before step 0, so the first batch must go off inside MoveAside itself.
    // HundredTwenty then reads 50, 100 and 120 at steps 0, 1 and 2.
    if (step > 0) Frames(1);
    // Enabled counts what is still on, so the difference is what went off: 60 colliders with 10
    // still on give 50.
    EXPECT_EQ(c.on - Enabled(switchable), c.switchedOff[step]) << "step " << step;
  }
  Frames(2);
  EXPECT_EQ(Enabled(switchable), 0);
  // Colliders is an optional, and reading an empty one is undefined, so the test stops here if
  // MoveAside never filled it.
  ASSERT_TRUE(popup->Colliders.has_value());
  // Just the colliders that were switched off are recorded: 30 off and 40 on leave 40 entries, not
  // 70. That list is what lets MoveIn leave the others alone.
  EXPECT_EQ(popup->Colliders->size(), static_cast<size_t>(c.on));
  EXPECT_EQ(Enabled(hiddenOnes), c.hidden) << "inactive children are not looked at";

  // Bringing back is not batched: all colliders must be on again before another frame runs. The
  // list is emptied, but the optional keeps its value.
  popup->MoveIn();
  EXPECT_EQ(Enabled(switchable), c.on);
  EXPECT_EQ(Enabled(offOnes), 0) << "colliders that were off stay off";
  EXPECT_EQ(Enabled(hiddenOnes), c.hidden);
  EXPECT_TRUE(popup->Colliders->empty());
}

INSTANTIATE_TEST_SUITE_P(Batches, ColliderBatchTest,
                         testing::Values(BatchCase{"Fifty", 50, 0, 0, {50}},
                                         BatchCase{"Sixty", 60, 0, 0, {50, 60}},
                                         BatchCase{"HundredTwenty", 120, 0, 0, {50, 100, 120}},
                                         // Disabled colliders count towards a batch as well.
                                         BatchCase{"ThirtyOffFirst", 40, 30, 0, {20, 40}},
                                         // Colliders under inactive children do not.
                                         BatchCase{"InactiveChildren", 50, 0, 20, {50}}),
                         [](const testing::TestParamInfo<BatchCase>& i) {
                           // The case name becomes part of the test's name, where gtest accepts
                           // letters, digits and underscores and wants no duplicates.
                           return std::string(i.param.name);
                         });

// Brought back while its colliders are still going off: the rest of the
// batches must not run after MoveIn.
struct EarlyInCase {
  const char* name;
  int colliders;
  // Frames between MoveAside and MoveIn. With 0, 60 colliders still have 10 on; with 1, 120 still
  // have 20 on; with 2, 60 have long been finished.
  int framesAside;
};
void PrintTo(const EarlyInCase& c, std::ostream* os) { *os << c.name; }

class EarlyMoveInTest : public PopupBaseTest, public testing::WithParamInterface<EarlyInCase> {};

TEST_P(EarlyMoveInTest, MoveInStopsTheSwitchingAndEnablesEveryCollider) {
  const EarlyInCase& c = GetParam();
  Popup* popup = MakeColliderPopup(c.colliders);
  Frames(1);
  popup->MoveAside();
  Frames(c.framesAside);
  popup->MoveIn();
  EXPECT_EQ(Enabled(switchable), c.colliders);
  // Enough frames for any batch left over from 120 colliders, so switching that went on after
  // MoveIn would show as a lower count below.
  Frames(5);
  EXPECT_EQ(Enabled(switchable), c.colliders);
  EXPECT_TRUE(popup->Colliders->empty());

  // Set aside again later, it switches all of them off once more.
  popup->MoveAside();
  // 120 colliders need MoveAside and two more frames, so five cover every case. The size check
  // then shows that the list was built afresh, with no entry twice.
  Frames(5);
  EXPECT_EQ(Enabled(switchable), 0);
  EXPECT_EQ(popup->Colliders->size(), static_cast<size_t>(c.colliders));
}

INSTANTIATE_TEST_SUITE_P(Batches, EarlyMoveInTest,
                         testing::Values(EarlyInCase{"SixtyAtOnce", 60, 0},
                                         EarlyInCase{"HundredTwentyAfterAFrame", 120, 1},
                                         EarlyInCase{"SixtyOnceAllAreOff", 60, 2}),
                         [](const testing::TestParamInfo<EarlyInCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(PopupBaseTest, DestroyedCollidersAreSkipped) {
  Popup* popup = MakeColliderPopup(60);
  Frames(1);
  // Switches off 0 to 49 at once and leaves 50 to 59 for the next frame, so the colliders
  // destroyed below are still waiting for their turn.
  popup->MoveAside();
  // Five of the second batch go before it is reached.
  for (int i = 55; i < 60; ++i) engine::DestroyImmediate(switchable[i]->gameObject());
  Frames(2);
  // The 50 of the first batch and the 5 left of the second; those destroyed before their turn are
  // not recorded.
  EXPECT_EQ(popup->Colliders->size(), 55u);
  // And five of the first while the popup is aside.
  for (int i = 0; i < 5; ++i) engine::Destroy(switchable[i]->gameObject());
  // Destroy, unlike DestroyImmediate above, is given a frame to take effect. 60 made, less 5 and
  // 5, leaves 50 alive.
  Frames(1);
  EXPECT_EQ(Alive(switchable), 50);
  // Five of the recorded colliders no longer exist, so MoveIn has to pass over them and still
  // empty the list.
  popup->MoveIn();
  EXPECT_EQ(Enabled(switchable), 50);
  EXPECT_TRUE(popup->Colliders->empty());
}

// ---- the way back from aside --------------------------------------------

struct PlaceCase {
  const char* name;
  // Says which object carries the canvas: none, the parent or the popup itself. A popup must find
  // its canvas in either of the last two places.
  enum Where { NoCanvas, OnParent, OnPopup } where;
  // Read only when a canvas is made, so the NoCanvas rows leave it at its default.
  engine::Canvas::RenderMode mode;
  bool rect;
  bool anchoredOrigin;  // else back at its stored world position
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class MoveInPlaceTest : public PopupBaseTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(MoveInPlaceTest, ComesBackToItsPlace) {
  const PlaceCase& c = GetParam();
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->set_position({5, 7, 2});
  GameObject* o = GameObject::Create("PlacedPopup", holder->transform());
  if (c.rect) o->AddComponent<engine::RectTransform>();
  // Under a holder at (5, 7, 2) that is neither turned nor scaled, this comes to (6, 9, 5) in the
  // world, clear of the origin on each axis, so a popup put back at the wrong place is noticed.
  o->transform()->set_localPosition({1, 2, 3});
  if (c.where != PlaceCase::NoCanvas)
    (c.where == PlaceCase::OnParent ? holder : o)->AddComponent<engine::Canvas>()->renderMode =
        c.mode;
  auto* popup = o->AddComponent<Popup>();
  Frames(1);
  // Read from the transform after a frame rather than worked out, so it is where the popup really
  // stood before it was set aside.
  const engine::Vector3 before = o->transform()->position();

  popup->MoveAside();
  // Aside means moved to this depth in world space, not deactivated, so the popup's object keeps
  // running.
  EXPECT_FLOAT_EQ(o->transform()->position().z, -1000);
  popup->MoveIn();
  EXPECT_FALSE(popup->isAside);
  // With a rectangle on a screen-space canvas the popup returns to the anchored origin, even
  // though it started off it; a world-space canvas, or none, brings it back to where it stood.
  if (c.anchoredOrigin) {
    EXPECT_EQ(o->GetComponent<engine::RectTransform>()->anchoredPosition3D(),
              engine::Vector3(0, 0, 0));
  } else {
    EXPECT_EQ(o->transform()->position(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, MoveInPlaceTest,
    testing::Values(PlaceCase{"NoCanvas", PlaceCase::NoCanvas, {}, false, false},
                    PlaceCase{"NoCanvasWithRect", PlaceCase::NoCanvas, {}, true, false},
                    PlaceCase{"ScreenCanvas", PlaceCase::OnParent,
                              engine::Canvas::RenderMode::ScreenSpaceOverlay, true, true},
                    PlaceCase{"CameraCanvas", PlaceCase::OnParent,
                              engine::Canvas::RenderMode::ScreenSpaceCamera, true, true},
                    PlaceCase{"ScreenCanvasOnThePopup", PlaceCase::OnPopup,
                              engine::Canvas::RenderMode::ScreenSpaceOverlay, true, true},
                    PlaceCase{"WorldCanvas", PlaceCase::OnParent,
                              engine::Canvas::RenderMode::WorldSpace, true, false},
                    PlaceCase{"WorldCanvasOnThePopup", PlaceCase::OnPopup,
                              engine::Canvas::RenderMode::WorldSpace, true, false},
                    PlaceCase{"WorldCanvasNoRect", PlaceCase::OnParent,
                              engine::Canvas::RenderMode::WorldSpace, false, false},
                    // No rectangle to anchor: its stored position is all there is.
                    PlaceCase{"ScreenCanvasNoRect", PlaceCase::OnParent,
                              engine::Canvas::RenderMode::ScreenSpaceOverlay, false, false}),
    [](const testing::TestParamInfo<PlaceCase>& i) { return std::string(i.param.name); });

// ---- the swoosh ----------------------------------------------------------

class PopupSwooshTest : public PopupBaseTest {
 protected:
  void SetUp() override {
    PopupBaseTest::SetUp();
    Player::Data().currentCitySceneName = "Paris";
    // ShopPopup may show at once, while LatePopup waits until a test sets AllowShow.
    for (const auto& entry : {std::pair{"ShopPopup", true}, std::pair{"LatePopup", false}}) {
      const char* name = entry.first;
      bool allowShow = entry.second;
      // Captured by value because the loader runs when the popup is opened, long after this loop
      // is over; name points at a string literal, so the copied pointer stays valid.
      engine::SceneManager::Register(name, [name, allowShow](engine::Scene&) {
        GameObject::Create(name)->AddComponent<Popup>()->AllowShow = allowShow;
      });
    }
    CameraHandler::BuildRig();
    stack = PopupsManager::Instance();
    hub = AudioHandler::Instance();
    Frames(1);
  }
  // Runs frame by frame and counts the frames in which the swoosh started.
  int SwooshesOver(int frames) {
    int started = 0;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      engine::AudioSource* s = hub->svooshPlayer.get();
      // A sound begun in this frame still stands at time 0, and later frames find it further on,
      // so one swoosh is counted once however long it plays. The player may be null, which counts
      // as silence.
      if (s && s->isPlaying() && s->time() == 0) ++started;
    }
    return started;
  }
  // Gives null both when no object is found by that name and when the one found has no Popup.
  Popup* Find(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<Popup>() : nullptr;
  }

  PopupsManager* stack = nullptr;
  AudioHandler* hub = nullptr;
};

TEST_F(PopupSwooshTest, PlaysOncePerPopupOnceItMayShow) {
  stack->ShowPopup("ShopPopup");
  EXPECT_EQ(SwooshesOver(60), 1);
  EXPECT_FLOAT_EQ(hub->svooshPlayer->volume(), 0.1f);

  stack->ShowPopup("LatePopup");
  EXPECT_EQ(SwooshesOver(60), 0) << "content not ready yet";
  Popup* late = Find("LatePopup");
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(late->playedSvoosh);
  late->AllowShow = true;
  // Setting AllowShow is enough, with no second ShowPopup. After that playedSvoosh is true, and
  // the 60 frames below stay silent.
  EXPECT_EQ(SwooshesOver(3), 1);
  EXPECT_TRUE(late->playedSvoosh);
  EXPECT_EQ(SwooshesOver(60), 0);

  // A cached popup that is shown again stays quiet.
  stack->ClosePopup(late->gameObject(), true);
  Frames(2);
  stack->ShowPopup("LatePopup");
  Frames(1);
  // The silence below means something only if this is the same object, not a new one with
  // playedSvoosh still false.
  ASSERT_EQ(Find("LatePopup"), late);
  EXPECT_EQ(SwooshesOver(60), 0);
}

TEST_F(PopupSwooshTest, NoSwooshInTheFrameOfABlockedBackKey) {
  stack->ShowPopup("LatePopup");
  // Lets the click block of the opening pass, so that DisableClosing is what keeps the popup open
  // when the back key comes.
  RunFor(0.5);
  Popup* late = Find("LatePopup");
  ASSERT_NE(late, nullptr);
  late->DisableClosing = true;
  // The popup becomes due for its swoosh in the very frame in which the back key is handled, and
  // that frame has to put the sound off rather than lose it.
  late->AllowShow = true;
  world().input().PressBack();
  Frames(1);
  EXPECT_FALSE(late->playedSvoosh) << "the back-key frame plays nothing";
  EXPECT_EQ(stack->Popups.size(), 1u);
  EXPECT_EQ(SwooshesOver(3), 1) << "the next frame does";
  EXPECT_TRUE(late->playedSvoosh);
}

// ---- content fade and held alpha ---------------------------------------

struct HeldCase {
  const char* name;
  enum Kind { Sprite, WorldText, ScreenText } kind;
  const char* tag;
  bool active;
  bool held;  // forced to the held alpha, or left at its own
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

// Four different values, so a mixed-up channel shows. An alpha of 0.7 also stands apart from the
// held 0 and 0.3 and from the 1 of a finished fade.
constexpr engine::Color kOwnColor{0.2f, 0.4f, 0.6f, 0.7f};

class PopupContentTest : public PopupBaseTest {
 protected:
  // A content object with one child per case, and the content component
  // added last, as a template brings it.
  PopupContent* MakeContent(const std::vector<HeldCase>& cases) {
    GameObject* o = GameObject::Create("Content");
    o->AddComponent<engine::SpriteRenderer>()->set_color(kOwnColor);
    o->AddComponent<engine::Animator>();
    for (const HeldCase& c : cases) {
      GameObject* child = GameObject::Create(c.name, o->transform());
      child->set_tag(c.tag);
      // Sprites and labels are both kept through their common base, so one set of checks on colour
      // and alpha serves all the cases.
      engine::ColoredRenderer* r = nullptr;
      if (c.kind == HeldCase::Sprite) {
        r = child->AddComponent<engine::SpriteRenderer>();
      } else {
        auto* t = child->AddComponent<engine::TextLabel>();
        // This flag alone separates the WorldText rows from the ScreenText one, which is expected
        // to be spared.
        t->worldSpace = c.kind == HeldCase::WorldText;
        r = t;
      }
      r->set_color(kOwnColor);
      renderers.emplace_back(r);
      // Comes last, so an inactive child already has its renderer and colour when the content
      // component looks for them.
      child->SetActive(c.active);
    }
    // The content takes hold as soon as it is added: a test below finds keepSpritesAtValue set
    // before any frame has run.
    return o->AddComponent<PopupContent>();
  }
  // The colour channels must stay as they were, whatever happens to the alpha. ASSERT_NE returns
  // from this helper alone, so the calling test carries on after a null renderer.
  static void ExpectColor(const engine::ColoredRenderer* r, float alpha, const std::string& what) {
    ASSERT_NE(r, nullptr) << what;
    EXPECT_FLOAT_EQ(r->color().r, kOwnColor.r) << what;
    EXPECT_FLOAT_EQ(r->color().g, kOwnColor.g) << what;
    EXPECT_FLOAT_EQ(r->color().b, kOwnColor.b) << what;
    EXPECT_NEAR(r->alpha(), alpha, 1e-5) << what;
  }

  // In the order of the cases given to MakeContent, so renderers[i] belongs to cases[i].
  std::vector<engine::Ref<engine::ColoredRenderer>> renderers;
};

// Each tag spares one kind: IgnoreAlphaScript a sprite but not a text, IgnoreScale a text but not
// a sprite. Being inactive spares neither. The fade test picks rows 0 and 2 by index, so moving
// rows changes what it tests.
const HeldCase kHeldCases[] = {
    {"Sprite", HeldCase::Sprite, "Untagged", true, true},
    {"InactiveSprite", HeldCase::Sprite, "Untagged", false, true},
    {"FaderIgnoredSprite", HeldCase::Sprite, "IgnoreAlphaScript", true, false},
    {"ScaleTaggedSprite", HeldCase::Sprite, "IgnoreScale", true, true},
    {"WorldText", HeldCase::WorldText, "Untagged", true, true},
    {"InactiveWorldText", HeldCase::WorldText, "Untagged", false, true},
    {"ScaleIgnoredText", HeldCase::WorldText, "IgnoreScale", true, false},
    {"FaderTaggedText", HeldCase::WorldText, "IgnoreAlphaScript", true, true},
    {"ScreenText", HeldCase::ScreenText, "Untagged", true, false},
};

class PopupContentHeldTest : public PopupContentTest,
                             public testing::WithParamInterface<HeldCase> {};

TEST_P(PopupContentHeldTest, HeldAlphaSparesTaggedAndScreenContent) {
  const HeldCase& c = GetParam();
  PopupContent* content = MakeContent({c});
  // The sprite on the content's own object is untagged and so must follow the hold in every case.
  const engine::ColoredRenderer* own = content->GetComponent<engine::SpriteRenderer>();
  // Held at 0 from the start. What the hold spares is left to the new
  // fader's own first pass, which knows nothing of "IgnoreScale".
  Frames(1);
  ExpectColor(own, 0, "content's own sprite");
  if (c.held)
    ExpectColor(renderers[0].get(), 0, c.name);
  else
    EXPECT_GT(renderers[0]->alpha(), 0.5f) << c.name;

  // Once faded in and left alone, a hold at another value takes hold again.
  RunFor(0.2);
  // The first hold has to have ended by itself; otherwise the checks below would not show a new
  // one taking effect.
  ASSERT_FALSE(content->keepSpritesAtValue);
  // Undoes whatever the fader did, so that a held renderer at 0.3 can be told from a spared one at
  // 0.7.
  renderers[0]->set_color(kOwnColor);
  content->spritesValue = 0.3f;
  content->keepSpritesAtValue = true;
  Frames(1);
  ExpectColor(own, 0.3f, "content's own sprite");
  ExpectColor(renderers[0].get(), c.held ? 0.3f : kOwnColor.a, c.name);
}

INSTANTIATE_TEST_SUITE_P(Tags, PopupContentHeldTest, testing::ValuesIn(kHeldCases),
                         [](const testing::TestParamInfo<HeldCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(PopupContentTest, FadesInEachTimeItIsEnabledAndLeavesTheScaleToItsAnimation) {
  // A plain sprite and one tagged IgnoreAlphaScript, to be compared under the same fade.
  PopupContent* content = MakeContent({kHeldCases[0], kHeldCases[2]});
  auto* animator = content->GetComponent<engine::Animator>();
  auto* sprite = renderers[0].get();
  auto* ignored = renderers[1].get();
  // MakeContent adds no fader, so PopupContent must have brought its own.
  ASSERT_NE(content->GetComponent<AlphaScript>(), nullptr);

  // Round 0 begins with the hold taken on creation, round 1 with the one taken by SetActive(true)
  // at the end of round 0. No frame runs before the checks in either, so the state must be reset
  // at once.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "created" : "enabled again");
    EXPECT_TRUE(content->keepSpritesAtValue);
    EXPECT_FLOAT_EQ(content->spritesValue, 0);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(content->transform()->localScale(), engine::Vector3(0, 0, 0));
    // The animation starts before the hold lets go, and the content shows
    // nothing while it is held.
    bool animatorFirst = false;
    int frames = 0;
    // The cap of 30 frames makes a hold that never ends fail the check below instead of looping
    // for ever.
    while (content->keepSpritesAtValue && frames < 30) {
      Frames(1);
      ++frames;
      // The flag is read again because the hold may end within the frame just run, and then the
      // alpha is free to rise.
      if (content->keepSpritesAtValue) {
        EXPECT_FLOAT_EQ(sprite->alpha(), 0);
      }
      if (animator->enabled() && content->keepSpritesAtValue) animatorFirst = true;
    }
    EXPECT_FALSE(content->keepSpritesAtValue);
    EXPECT_TRUE(animatorFirst);
    EXPECT_TRUE(animator->enabled());
    RunFor(0.1);
    // The fade ends at full alpha, not at the sprite's own 0.7, while the tagged sprite keeps its
    // 0.7 throughout.
    ExpectColor(sprite, 1, "faded in");
    ExpectColor(ignored, kOwnColor.a, "tagged for the fader");
    // The Animator here is given no animation, so nothing sets the scale again; a value other than
    // zero would mean that the fade had touched it.
    EXPECT_EQ(content->transform()->localScale(), engine::Vector3(0, 0, 0));

    content->gameObject()->SetActive(false);
    Frames(1);
    content->gameObject()->SetActive(true);
  }
}

}  // namespace
