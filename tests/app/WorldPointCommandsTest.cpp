// The text view's commands for games, in world units through the tap
// camera: `look` lists what is drawn in view, `tap X Y`, `drag X1 Y1 X2 Y2
// [S]` and `hold X Y S` press where they say for as long as they say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "GameTest.h"
#include "JobLaunch.h"
#include "TextView.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/UIImage.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/framework/JobGameController.h"
#include "game/ui/RaycastHandler.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using trekvale::Commands;
using trekvale::TextView;

namespace {

// Where the finger is, in world units, while it is down: the press, each
// frame it is held and the release, with the unscaled time of each.
class Finger : public engine::Behaviour {
 public:
  struct Sample {
    Vector2 at;
    double time;
  };
  std::vector<Sample> held;
  std::vector<Sample> downs, ups;
  void Clear() {
    held.clear();
    downs.clear();
    ups.clear();
  }

  void Update() override {
    const Vector3 screen = engine::Input::mousePosition();
    const Vector2 at = *TextView::ScreenToWorld({screen.x, screen.y});
    const double now = engine::Time::unscaledTime();
    if (engine::Input::GetMouseButtonDown(0)) downs.push_back({at, now});
    if (engine::Input::GetMouseButton(0)) held.push_back({at, now});
    if (engine::Input::GetMouseButtonUp(0)) ups.push_back({at, now});
  }
};

// The touches of each frame: how many, and where each finger is.
class Fingers : public engine::Behaviour {
 public:
  struct Frame {
    std::vector<engine::Touch> touches;
  };
  std::vector<Frame> frames;
  void Update() override {
    if (engine::Input::touchCount() == 0) return;
    Frame f;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
      f.touches.push_back(engine::Input::GetTouch(i));
    frames.push_back(f);
  }
};

class Clicks : public engine::Behaviour {
 public:
  int count = 0;
  void Awake() override { Handle("Clicked", &Clicks::Clicked); }
  void Clicked() { ++count; }
};

GameObject* Sprite(const std::string& name, Vector3 at, engine::Color tint = {}) {
  GameObject* o = GameObject::Create(name);
  o->transform()->set_position(at);
  o->AddComponent<engine::SpriteRenderer>()->set_color(tint);
  return o;
}

// A board in view: the rig's orthographic camera shows x within 2.8 and y
// within 5 of the origin.
void BuildRange(engine::Scene&) {
  game::CameraHandler::BuildRig()->AddComponent<game::RaycastHandler>();
  GameObject::Create("Finger")->AddComponent<Finger>();
  GameObject::Create("Fingers")->AddComponent<Fingers>();

  Sprite("Board", {1.26f, -0.04f, 0});
  Sprite("Dart", {-1, 2, 0}, {1, 0, 0, 0.5f});
  GameObject* title = GameObject::Create("Title");
  title->transform()->set_position({0, 3, 0});
  title->AddComponent<engine::TextLabel>()->text = "Hit\n the <b>board</b>";
  // A target that answers taps, drawn in blue.
  GameObject* target = Sprite("Target", {-2, -3, 0}, {0, 0, 1});
  target->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  target->AddComponent<Clicks>();

  // Not drawn in view, each for its own reason.
  Sprite("Faded", {0, 0, 0}, {1, 1, 1, 0});
  Sprite("Inactive", {0, 0, 0})->SetActive(false);
  Sprite("Switched off", {0, 0, 0})->GetComponent<engine::SpriteRenderer>()->set_enabled(false);
  Sprite("Beside the screen", {3.5f, 0, 0});
  Sprite("Shrunk", {0, 0, 0})->transform()->set_localScale({0, 0, 1});
  Sprite("", {0, 1, 0});
  GameObject::Create("Blank label")->AddComponent<engine::TextLabel>()->text = " \n ";
  GameObject* plain = GameObject::Create("Collider only");
  plain->AddComponent<engine::BoxCollider2D>();

  // An interface badge three quarters up and right of the screen, and one
  // faded out.
  GameObject* hud = GameObject::Create("HUD");
  hud->AddComponent<engine::RectTransform>()->set_sizeDelta({1080, 1920});
  hud->transform()->set_position({540, 960, 0});
  hud->AddComponent<engine::Canvas>();
  auto element = [hud](const std::string& name, Vector2 at) {
    GameObject* go = GameObject::Create(name, hud->transform());
    go->AddComponent<engine::RectTransform>()->set_sizeDelta({200, 100});
    go->transform()->set_position({at.x, at.y, 0});
    go->AddComponent<engine::UIImage>()->set_color({0, 0.5f, 0});
    return go;
  };
  element("Badge", {810, 1440});
  element("Gone badge", {270, 480})->AddComponent<engine::CanvasGroup>()->alpha = 0;
}

class WorldPointCommandsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::SceneManager::Register("Range", BuildRange);
    engine::SceneManager::LoadScene("Range");
    Frames(2);
    view.Refresh();
    Printed();
  }
  std::string Printed() {
    std::string s = out.str();
    out.str("");
    return s;
  }
  static Finger& finger() { return *engine::FindObjectOfType<Finger>(); }

  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(WorldPointCommandsTest, LookListsTheNamedObjectsDrawnInViewWithPlacesAndTints) {
  EXPECT_TRUE(commands.Run("look"));
  EXPECT_EQ(Printed(),
            "In view (x, y in world units):\n"
            "  Title \"Hit the board\" (0.0, 3.0) #FFFFFF\n"
            "  Badge (1.4, 2.5) #008000\n"
            "  Dart (-1.0, 2.0) #FF000080\n"
            "  Board (1.3, 0.0) #FFFFFF\n"
            "  Target (-2.0, -3.0) #0000FF\n"
            ">\n");

  // It tells the world as it is now: moved, recoloured, gone.
  GameObject::Find("Board")->transform()->set_position({-0.06f, -4.96f, 0});
  GameObject::Find("Dart")->SetActive(false);
  GameObject::Find("Target")->GetComponent<engine::SpriteRenderer>()->set_color({1, 1, 0, 1});
  commands.Run("look");
  const std::string printed = Printed();
  EXPECT_NE(printed.find("  Board (-0.1, -5.0) #FFFFFF\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("  Target (-2.0, -3.0) #FFFF00\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Dart"), std::string::npos) << printed;
}

struct Press {
  const char* line;
  Vector2 down, up;
  // How long the finger stays down, in unscaled seconds.
  double atLeast, atMost;
};

TEST_F(WorldPointCommandsTest, TapDragAndHoldPressWhereAndAsLongAsTheySay) {
  const double frame = kFrame;
  const Press cases[] = {
      {"tap 0.5 -1", {0.5f, -1}, {0.5f, -1}, frame, 1.5 * frame},
      {"drag -1 -2 1.5 2", {-1, -2}, {1.5f, 2}, 8 * frame, 10.5 * frame},
      {"drag 0 -3 0 0 1.5", {0, -3}, {0, 0}, 1.5, 1.5 + 3 * frame},
      {"hold 2 4 2", {2, 4}, {2, 4}, 2, 2 + 3 * frame},
      {"hold -2 -4 0", {-2, -4}, {-2, -4}, frame, 2.5 * frame},
  };
  for (const Press& c : cases) {
    SCOPED_TRACE(c.line);
    finger().Clear();
    EXPECT_TRUE(commands.Run(c.line));
    Frames(2);
    Finger& f = finger();
    ASSERT_EQ(f.downs.size(), 1u);
    ASSERT_EQ(f.ups.size(), 1u);
    EXPECT_NEAR(f.downs[0].at.x, c.down.x, 1e-3);
    EXPECT_NEAR(f.downs[0].at.y, c.down.y, 1e-3);
    EXPECT_NEAR(f.ups[0].at.x, c.up.x, 1e-3);
    EXPECT_NEAR(f.ups[0].at.y, c.up.y, 1e-3);
    const double down = f.ups[0].time - f.downs[0].time;
    EXPECT_GE(down, c.atLeast - 1e-9);
    EXPECT_LE(down, c.atMost + 1e-9);
    // The finger goes straight and evenly from the press to the release: a
    // timed drag is halfway at half its time.
    ASSERT_FALSE(f.held.empty());
    for (const Finger::Sample& s : f.held) {
      const double t = (s.time - f.downs[0].time) / down;
      const Vector2 on = c.down + (c.up - c.down) * static_cast<float>(std::clamp(t, 0.0, 1.0));
      EXPECT_LE(glm::length(s.at - on), 0.15f * glm::length(c.up - c.down) + 1e-3)
          << "at " << s.time - f.downs[0].time << " s";
    }
  }
}

TEST_F(WorldPointCommandsTest, ATapAtAWorldPointReachesWhatIsThere) {
  auto* target = engine::FindObjectOfType<Clicks>();
  commands.Run("tap -2.4 -2.6");
  EXPECT_EQ(target->count, 1);
  // Beside it, nothing.
  commands.Run("tap -1.4 -3");
  EXPECT_EQ(target->count, 1);
  // The screen follows, as after a numbered tap.
  EXPECT_NE(Printed().find("== Scene: Range ==\n"), std::string::npos);
}

struct BadLine {
  const char* line;
  std::string answer;
};

TEST_F(WorldPointCommandsTest, BadPointsAndTimesGetAShortAnswerAndPressNothing) {
  const std::string help = Commands::kHelp;
  const BadLine cases[] = {
      {"look around", help},
      {"tap 1", help},
      {"tap a b", help},
      {"tap nan 0", help},
      {"tap 0 inf", help},
      {"tap 20000 0", help},
      {"drag 0 0 1 1 -1", help},
      {"drag 0 0 1 1 61", help},
      {"drag 0 0 1 1 nan", help},
      {"drag 0 0 1 1 2 3", help},
      {"hold 0 0", help},
      {"hold 0 0 -1", help},
      {"hold 0 0 61", help},
      {"tap 3 0", "(3, 0) is off the screen."},
      {"tap 0 -5.5", "(0, -5.5) is off the screen."},
      {"drag 0 0 0 6", "(0, 6) is off the screen."},
      {"drag -4 0 0 0 1", "(-4, 0) is off the screen."},
      {"hold 10 10 1", "(10, 10) is off the screen."},
      {"pinch", help},
      {"pinch 0", help},
      {"pinch 0.05", help},
      {"pinch -2", help},
      {"pinch 4.5", help},
      {"pinch nan", help},
      {"pinch 1 2", help},
      {"drag 1 nan", help},
      {"drag 20000 0", help},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    finger().Clear();
    EXPECT_TRUE(commands.Run(c.line));
    EXPECT_EQ(Printed(), c.answer + "\n>\n");
    Frames(2);
    EXPECT_TRUE(finger().downs.empty());
    EXPECT_TRUE(engine::FindObjectOfType<Fingers>()->frames.empty());
  }

  // Without a camera there is nothing to look or tap through.
  engine::Destroy(GameObject::Find(game::CameraHandler::kRigName));
  Frames(1);
  Printed();
  commands.Run("look");
  EXPECT_EQ(Printed(), "No camera to look through.\n>\n");
  commands.Run("tap 0 0");
  EXPECT_EQ(Printed(), "No camera to tap through.\n>\n");
}

// A pinch is two fingers that begin together about the middle of the
// screen, move apart (or together) in even steps, both in every frame, and
// end together, their distance F times what it was.
TEST_F(WorldPointCommandsTest, APinchMovesTwoFingersFTimesApartAboutTheMiddle) {
  for (const double factor : {1.5, 0.5, 4.0}) {
    SCOPED_TRACE(factor);
    auto* fingers = engine::FindObjectOfType<Fingers>();
    fingers->frames.clear();
    EXPECT_TRUE(commands.Run("pinch " + std::to_string(factor)));
    Frames(2);
    ASSERT_EQ(fingers->frames.size(), static_cast<size_t>(Commands::kDragSteps + 2));
    const engine::Rect screen = TextView::TapCamera()->pixelRect();
    const Vector2 middle(screen.width / 2, screen.height / 2);
    auto distance = [](const Fingers::Frame& f) {
      return glm::length(f.touches[0].position - f.touches[1].position);
    };
    const float start = distance(fingers->frames.front());
    EXPECT_NEAR(start, screen.width * Commands::kPinchSpan, 1e-2);
    float last = start;
    for (size_t i = 0; i < fingers->frames.size(); ++i) {
      const Fingers::Frame& f = fingers->frames[i];
      ASSERT_EQ(f.touches.size(), 2u) << "frame " << i;
      const engine::TouchPhase phase = i == 0 ? engine::TouchPhase::Began
                                       : i + 1 == fingers->frames.size()
                                           ? engine::TouchPhase::Ended
                                           : engine::TouchPhase::Moved;
      for (const engine::Touch& t : f.touches) {
        EXPECT_EQ(t.phase, phase) << "frame " << i;
        EXPECT_NEAR(t.position.y, middle.y, 1e-3);
      }
      const Vector2 mid = (f.touches[0].position + f.touches[1].position) * 0.5f;
      EXPECT_NEAR(mid.x, middle.x, 1e-2) << "frame " << i;
      if (i == 0 || i + 1 == fingers->frames.size()) continue;
      // Each step moves the same way, never back.
      const float now = distance(f);
      EXPECT_EQ(now > last, factor > 1) << "frame " << i;
      last = now;
    }
    EXPECT_NEAR(distance(fingers->frames.back()) / start, factor, 1e-3);
    // Every finger is up again afterwards.
    EXPECT_EQ(engine::Input::touchCount(), 0);
  }
}

// The least job game, played by world points: look tells where its title
// is, a tap where an item stands takes it, once.
TEST_F(WorldPointCommandsTest, TheJobGameIsPlayedByWorldPoints) {
  testing_support::PutJobLaunch({.jobId = "9",
                                 .userJobId = "60",
                                 .salaryPerItem = "15",
                                 .minSuccessSalary = "45",
                                 .name = "Porter"});
  engine::SceneManager::LoadScene(game::JobGameController::kSceneNames[0]);
  Frames(3);
  game::JobGameController* game = game::JobGameController::Instance();
  ASSERT_TRUE(game);
  view.Refresh();
  Printed();

  commands.Run("look");
  const std::string look = Printed();
  EXPECT_NE(look.find("  JobGameTitle \"Porter\" (0.0, 4.0) #FFFFFF\n"), std::string::npos) << look;

  // The first item stands at (-2.4, 1.2), a unit square.
  commands.Run("tap -2.1 1.5");
  EXPECT_EQ(game->earnings, 15);
  commands.Run("tap -2.1 1.5");
  EXPECT_EQ(game->earnings, 15);
}

}  // namespace
