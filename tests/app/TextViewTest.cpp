// The program's text view: what it lists, how typed commands reach the
// game, and that a quiet screen stays quiet.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Commands.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystems.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "game/common/CameraHandler.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/ui/InputTextField.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/TextPopupScript.h"

using engine::GameObject;
using engine::TextLabel;
using engine::Vector3;
using trekvale::Commands;
using trekvale::TextView;

namespace {

// Counts the taps that reach its object. Registering the handler in Awake is what makes an object
// answer a tap; the backdrop below has a collider but no such handler, and is not listed.
class Clicks : public engine::Behaviour {
 public:
  int count = 0;
  void Awake() override { Handle(game::RaycastHandler::kClicked, &Clicks::Clicked); }
  void Clicked() { ++count; }
};

// Shows "Ready" once two seconds of game time have passed.
class Timer : public engine::Behaviour {
 public:
  engine::Ref<TextLabel> label;
  void Update() override {
    // The label is assigned after the component is added, so it can still be empty when an update
    // runs.
    if (label && engine::Time::time() >= 2) label->text = "Ready";
  }
};

// The position is set after parenting and is a world position, so a child's `at` is not relative
// to its parent. The component is returned so that callers can change it in the same statement.
TextLabel* Label(const std::string& name, const std::string& text, Vector3 at,
                 GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
  o->transform()->set_position(at);
  auto* l = o->AddComponent<TextLabel>();
  l->text = text;
  return l;
}

// The unit collider is what a tap hits and Clicks is what answers it; the tests below take away
// one or the other.
GameObject* Button(const std::string& name, Vector3 at) {
  GameObject* o = GameObject::Create(name);
  o->transform()->set_position(at);
  o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  o->AddComponent<Clicks>();
  return o;
}

// A small city screen: labels that show and labels that do not, buttons a
// tap reaches and buttons it does not.
void BuildRome(engine::Scene&) {
  GameObject* rig = game::CameraHandler::BuildRig();
  rig->AddComponent<game::RaycastHandler>();

  // This label is the highest on the screen, yet is expected last among the texts, because sorting
  // order counts before height.
  Label("Tip", "Tip of the day", {0, 4, 0})->sortingOrder = 5;  // drawn after the rest
  // The line break and the spaces must come out as a single space, giving "Coins: 1,200" on one
  // line.
  Label("Coins", "Coins:\n  1,200", {0, 2, 0});
  Label("Title", "<b>Welcome</b> to Rome", {0, 3, 0});
  // From here on, four ways for a label not to show: no alpha, a disabled component, an inactive
  // object and blank text. None of them may appear in the expected screen.
  Label("Faded", "faded", {0, 1, 0})->set_alpha(0);
  Label("Off", "switched off", {0, 1, 0})->set_enabled(false);
  Label("Gone", "inactive", {0, 1, 0})->gameObject()->SetActive(false);
  Label("Blank", "  ", {0, 1, 0});

  GameObject* play = Button("PlayButton", {0, 0, 0});
  // As a child of the button, this text is printed as the button's quoted caption and not as a
  // line of its own.
  Label("PlayText", "Play", {0, 0, 0}, play);
  Button("SettingsButton", {0, -1, 0});
  // At the same height as SettingsButton but further left, so it is numbered before it although it
  // is created later.
  Button("Map", {-2, -1, 0});

  // A collider with nothing to answer a tap.
  GameObject* plain = GameObject::Create("Backdrop");
  plain->transform()->set_position({0, -4, 0});
  plain->AddComponent<engine::BoxCollider2D>();
  // Left out of taps by layer and by tag.
  Button("LayerHidden", {-1, -2.5f, 0})->set_layer(engine::kIgnoreRaycastLayer);
  Button("TagHidden", {1, -2.5f, 0})->set_tag(TextView::kIgnoreRaycast);
  // Drawn over by a shape that takes the tap itself.
  Button("Covered", {2, -4, 0});
  GameObject* cover = GameObject::Create("Cover");
  cover->transform()->set_position({2, -4, 0});
  // Order 10 puts this above Covered, and its 2 by 2 collider encloses the 1 by 1 one at the same
  // centre, so a tap there lands here.
  cover->AddComponent<engine::SpriteRenderer>()->sortingOrder = 10;
  cover->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
  cover->AddComponent<Clicks>();
  // This button and the next would answer a tap, but one lies far outside the camera's view and
  // the other has its collider switched off.
  Button("OffScreen", {20, 0, 0});
  Button("NoCollider", {-2, 2, 0})->GetComponent<engine::BoxCollider2D>()->set_enabled(false);
}

// The exact output for the scene above, prompt included. Texts come first, then the numbered
// objects from top to bottom and left to right. A change to BuildRome that shows has to be made
// here too.
constexpr const char* kRome =
    "== Scene: Rome ==\n"
    "  Welcome to Rome\n"
    "  Coins: 1,200\n"
    "  Tip of the day\n"
    "[1] PlayButton \"Play\"\n"
    "[2] Map\n"
    "[3] SettingsButton\n"
    "[4] Cover\n"
    ">\n";

class TextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::SceneManager::Register("Rome", BuildRome);
    // Popups on the stack are opened by scene name, so this one has to be registered before a test
    // asks for it.
    engine::SceneManager::Register("ShopPopup", [](engine::Scene&) {
      GameObject* o = GameObject::Create("ShopPopup");
      o->AddComponent<game::Popup>();
      o->AddComponent<engine::BoxCollider2D>()->size = {3, 3};
    });
    engine::SceneManager::LoadScene("Rome");
    Frames(2);
  }

  // What was printed since the last call.
  std::string Printed() {
    std::string s = out.str();
    out.str("");
    return s;
  }
  // A missing object gives -1, which cannot be mistaken for an object that was never tapped.
  int ClicksOn(const std::string& name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<Clicks>()->count : -1;
  }
  // The number the screen gives that object, as typed.
  std::string NumberOf(const std::string& name) {
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return std::to_string(i + 1);
    ADD_FAILURE() << name << " is not listed";
    return "0";
  }

  std::ostringstream out;
  TextView view{out};
  // Commands cannot advance the game itself; these two callbacks let it run a number of frames or
  // a stretch of game time.
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(TextViewTest, ListsVisibleLabelsAndTheObjectsATapWouldReach) {
  EXPECT_TRUE(view.Refresh());
  EXPECT_EQ(Printed(), kRome);
}

TEST_F(TextViewTest, ATypedNumberTapsThatObjectOnly) {
  view.Refresh();
  const char* names[] = {"PlayButton", "Map", "SettingsButton", "Cover"};
  for (const char* target : names) {
    // Counts are compared before and after each tap, because they add up over the passes of the
    // loop.
    int before[4];
    for (int i = 0; i < 4; ++i) before[i] = ClicksOn(names[i]);
    EXPECT_TRUE(commands.Run(NumberOf(target)));
    // Comparing names[i] with target compares pointers, which works because target is itself taken
    // from names.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(ClicksOn(names[i]) - before[i], names[i] == target ? 1 : 0)
          << "typed the number of " << target << ", looked at " << names[i];
  }
  EXPECT_EQ(ClicksOn("Covered"), 0);
  // The screen is shown again once the tap has landed.
  EXPECT_NE(Printed().find("[1] PlayButton"), std::string::npos);
}

TEST_F(TextViewTest, ATapAimsWhereTheObjectIsNow) {
  view.Refresh();
  std::string number = NumberOf("SettingsButton");
  // Moved after the screen was listed: the old number must still hit the button, so the position
  // has to be read when the command runs.
  GameObject::Find("SettingsButton")->transform()->set_position({1.5f, 1, 0});
  commands.Run(number);
  EXPECT_EQ(ClicksOn("SettingsButton"), 1);
  EXPECT_EQ(ClicksOn("PlayButton"), 0);
}

struct BadInput {
  const char* line;
  std::string answer;
};

TEST_F(TextViewTest, BadInputGetsAShortAnswerAndTapsNothing) {
  view.Refresh();
  const std::string help = Commands::kHelp;
  // Numbers outside the list are told the range, and one too long for an integer is still echoed
  // but without a range. Everything else gets the help text, including "wait nan", which reads as
  // a number but is no usable time.
  const BadInput cases[] = {
      {"0", "No [0] on this screen: pick 1 to 4."},
      {"5", "No [5] on this screen: pick 1 to 4."},
      {"-2", "No [-2] on this screen: pick 1 to 4."},
      {"99999999999999999999999", "No [99999999999999999999999] on this screen."},
      {"jump", help},
      {"2x", help},
      {"1 2", help},
      {"wait", help},
      {"wait soon", help},
      {"wait -1", help},
      {"wait 4000", help},
      {"wait nan", help},
      {"back please", help},
      {"quit now", help},
  };
  Printed();
  for (const auto& c : cases) {
    // True means the program goes on, so a mistyped line never ends it.
    EXPECT_TRUE(commands.Run(c.line)) << c.line;
    // The match is exact: a refused command prints its answer and the prompt, and does not show
    // the screen again.
    EXPECT_EQ(Printed(), c.answer + "\n>\n") << c.line;
  }
  for (const char* name : {"PlayButton", "Map", "SettingsButton", "Cover"})
    EXPECT_EQ(ClicksOn(name), 0) << name;
  // A blank line is no command; quit ends without a word.
  EXPECT_TRUE(commands.Run("   "));
  // Quit is recognised with spaces around it, and its false result is the signal to stop.
  EXPECT_FALSE(commands.Run(" quit "));
  EXPECT_EQ(Printed(), "");
}

TEST_F(TextViewTest, NothingTappableOrAnObjectGoneSinceItWasListed) {
  view.Refresh();
  std::string number = NumberOf("Map");
  engine::Destroy(GameObject::Find("Map"));
  // Destroying takes effect with the next frame, so the object is still there until this runs.
  Frames(1);
  Printed();
  commands.Run(number);
  std::string printed = Printed();
  // Searching backwards from position 0 is a test for the beginning of the text.
  EXPECT_EQ(printed.rfind("[" + number + "] Map is gone.\n", 0), 0u) << printed;
  // In "[2] Map is gone." the name ends before position 10, so starting there finds a second
  // mention and not the message itself.
  EXPECT_EQ(printed.find("Map", 10), std::string::npos) << printed;

  // With no camera there is nothing a tap could reach.
  engine::Destroy(GameObject::Find(game::CameraHandler::kRigName));
  Frames(1);
  view.Refresh();
  EXPECT_EQ(Printed().find('['), std::string::npos);
  commands.Run("1");
  EXPECT_EQ(Printed(), "No [1] on this screen: nothing to tap.\n>\n");
}

// A game can put its own objects first (a quiz its answers, 1 to 4); the
// rest keep their reading order after them, and a number taps what it
// shows.
TEST_F(TextViewTest, RankedObjectsAreNumberedFirst) {
  // An object given a rank goes ahead of the rest, lower ranks first; an empty result leaves it in
  // reading order. Cover and SettingsButton thus move from 4 and 3 to 1 and 2, and PlayButton and
  // Map follow.
  view.AddRanker([](const GameObject& go) -> std::optional<int> {
    if (go.name() == "Cover") return 1;
    if (go.name() == "SettingsButton") return 2;
    return std::nullopt;
  });
  view.Refresh();
  const std::string printed = Printed();
  EXPECT_NE(printed.find("[1] Cover\n[2] SettingsButton\n[3] PlayButton \"Play\"\n[4] Map\n"),
            std::string::npos)
      << printed;
  commands.Run("1");
  EXPECT_EQ(ClicksOn("Cover"), 1);
  commands.Run("3");
  EXPECT_EQ(ClicksOn("PlayButton"), 1);
  EXPECT_EQ(ClicksOn("SettingsButton") + ClicksOn("Map"), 0);
}

TEST_F(TextViewTest, AnUnchangedScreenPrintsNothing) {
  EXPECT_TRUE(view.Refresh());
  Printed();
  Frames(10);
  // A move that changes neither the text nor the order is not news.
  GameObject::Find("Coins")->transform()->set_position({1, 2, 0});
  EXPECT_FALSE(view.Refresh());
  EXPECT_EQ(Printed(), "");

  GameObject::Find("Coins")->GetComponent<TextLabel>()->text = "Coins: 1,300";
  EXPECT_TRUE(view.Refresh());
  EXPECT_NE(Printed().find("  Coins: 1,300\n"), std::string::npos);
  EXPECT_FALSE(view.Refresh());

  // A text that disappears is a change as well, although nothing new is shown.
  GameObject::Find("Title")->GetComponent<TextLabel>()->set_alpha(0);
  EXPECT_TRUE(view.Refresh());
  EXPECT_EQ(Printed().find("Welcome"), std::string::npos);
}

TEST_F(TextViewTest, WaitLetsGameTimePass) {
  auto* timer = GameObject::Create("Clock")->AddComponent<Timer>();
  timer->label = Label("ClockText", "Not yet", {0, -2, 0}, timer->gameObject());
  view.Refresh();
  Printed();
  // One second leaves the clock short of the timer's two; the further 1.5 brings it to at least
  // 2.5 and past the change.
  commands.Run("wait 1");
  EXPECT_NE(Printed().find("  Not yet\n"), std::string::npos);
  commands.Run("wait 1.5");
  std::string printed = Printed();
  EXPECT_NE(printed.find("  Ready\n"), std::string::npos) << printed;
  EXPECT_GE(engine::Time::time(), 2.5);
}

struct PopupAnswer {
  const char* how;  // "back" or the button to tap
  bool yes, no;
};

TEST_F(TextViewTest, TheTextPopupAnswersItsButtonsAndTheBackKey) {
  const PopupAnswer cases[] = {
      {"back", false, true}, {"YesButton", true, false}, {"NoButton", false, true}};
  for (const auto& c : cases) {
    // The callbacks write to these locals by reference, so the popup must be gone before the pass
    // ends. The check on Showing() below confirms that.
    bool yes = false, no = false;
    game::TextPopupScript::Show(
        "Sell?", "Sell the map?", "Yes", [&] { yes = true; }, "No", [&] { no = true; });
    Frames(2);
    view.Refresh();
    std::string shown = Printed();
    EXPECT_NE(shown.find("Popups: TextPopup\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("  Sell the map?\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("] YesButton \"Yes\"\n"), std::string::npos) << shown;
    // The popup's backdrop covers the city's buttons.
    EXPECT_EQ(shown.find("PlayButton"), std::string::npos) << shown;

    // The conversion to std::string makes this a comparison of text; two const char pointers would
    // be compared by address. The back key is expected to give the same answer as the No button.
    commands.Run(std::string(c.how) == "back" ? "back" : NumberOf(c.how));
    EXPECT_EQ(yes, c.yes) << c.how;
    EXPECT_EQ(no, c.no) << c.how;
    EXPECT_FALSE(game::TextPopupScript::Showing()) << c.how;
    EXPECT_EQ(Printed().find("Popups:"), std::string::npos) << c.how;
  }
}

TEST_F(TextViewTest, BackClosesTheTopPopupOfTheStack) {
  game::PopupsManager* stack = game::PopupsManager::Instance();
  stack->ShowPopup("ShopPopup", true, false);
  RunFor(0.5);
  // This popup opens outside the stack, after the shop popup. Both are named, with the stack's
  // first.
  game::SimplePopupHandler::ShowSimplePopup("Offline", "No connection", "OK");
  Frames(2);
  view.Refresh();
  EXPECT_NE(Printed().find("Popups: ShopPopup, SimplePopupHandler (Offline)\n"), std::string::npos);

  commands.Run("back");
  RunFor(1);
  view.Refresh();
  std::string printed = Printed();
  // One back key empties the stack even though the other popup was opened later.
  EXPECT_TRUE(stack->Popups.empty());
  EXPECT_EQ(printed.find("ShopPopup"), std::string::npos) << printed;
}

// The popup a reply the game cannot use opens is shown as any popup: its
// title and text, its OK numbered as any button, and typing that number
// closes it and leaves the screen's buttons as they were.
TEST_F(TextViewTest, AnErrorPopupShowsItsOkNumberedAndItsNumberClosesIt) {
  view.Refresh();
  Printed();
  game::WwwManager::ReportUnusableReply("get_user_currency.php", "a test reply");
  Frames(2);
  view.Refresh();
  const std::string shown = Printed();
  EXPECT_NE(shown.find("Popups: SimplePopupHandler (Error)\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("  Error\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("] OkeyButton \"OK\"\n"), std::string::npos) << shown;

  EXPECT_TRUE(commands.Run(NumberOf("OkeyButton")));
  Frames(2);
  view.Refresh();
  const std::string after = Printed();
  EXPECT_EQ(game::SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_EQ(after.find("Popups:"), std::string::npos) << after;
  EXPECT_NE(after.find("] PlayButton \"Play\"\n"), std::string::npos) << after;
  // The OK tap must not also reach the city button behind the popup.
  EXPECT_EQ(ClicksOn("PlayButton"), 0);
}

TEST_F(TextViewTest, ATextPopupOnTheStackIsNamedOnce) {
  // The last argument puts the popup on the stack, so it can be met both as the text popup and as
  // a stack entry. The line break in the expected text rules out a second name.
  game::TextPopupScript::Show("Sell?", "Sell the map?", "OK", {}, std::nullopt, {}, true);
  RunFor(0.5);
  view.Refresh();
  std::string printed = Printed();
  EXPECT_NE(printed.find("Popups: TextPopup\n"), std::string::npos) << printed;
}

// ---- interface buttons, typing, dragging and described states -----------

// Counts the pointer's presses and releases on an interface element.
class PointerCount : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
 public:
  int downs = 0, ups = 0;
  void OnPointerDown(const engine::PointerEventData&) override { ++downs; }
  void OnPointerUp(const engine::PointerEventData&) override { ++ups; }
};

// Follows the pointer across while it is held after going down on it, like
// a slider's knob, and answers no tap.
class Knob : public engine::Behaviour {
 public:
  bool dragging = false;
  int heldFrames = 0;
  void Update() override {
    engine::Camera* cam = TextView::TapCamera();
    engine::Vector3 at = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    // A press starts a drag if it falls on this object's own collider, so two knobs on one screen
    // do not move together.
    if (engine::Input::GetMouseButtonDown(0))
      dragging = GetComponent<engine::Collider2D>()->OverlapPoint({at.x, at.y});
    if (!dragging) return;
    // On the frame of release the code still runs on to the move below, so the knob ends where the
    // pointer let go, and that frame is counted as held.
    if (engine::Input::GetMouseButtonUp(0)) dragging = false;
    ++heldFrames;
    engine::Vector3 p = transform()->position();
    transform()->set_position({at.x, p.y, p.z});
  }
  // Tenths of a unit, rounded: x = -1 reads -10, and 1.9999 reads 20 where plain truncation would
  // give 19.
  int Value() const { return static_cast<int>(std::lround(transform()->position().x * 10)); }
};

class InterfaceTest : public TextViewTest {
 protected:
  void SetUp() override {
    TextViewTest::SetUp();
    GameObject* go = GameObject::Create("HUD");
    go->AddComponent<engine::RectTransform>()->set_sizeDelta({1080, 1920});
    // Centring a 1080 by 1920 canvas on (540, 960) puts its lower left corner at the origin, so
    // the positions given to elements are screen pixels.
    go->transform()->set_position({540, 960, 0});
    canvas = go->AddComponent<engine::Canvas>();
  }
  // A 200 x 100 interface element centred on (x, y) of the screen.
  GameObject* Element(const std::string& name, engine::Vector2 at, GameObject* parent = nullptr) {
    GameObject* go =
        GameObject::Create(name, (parent ? parent : canvas->gameObject())->transform());
    go->AddComponent<engine::RectTransform>()->set_sizeDelta({200, 100});
    go->transform()->set_position({at.x, at.y, 0});
    // The image is what gives an element a surface for the pointer; the plain Sheet below uses it
    // to cover a button.
    go->AddComponent<engine::UIImage>();
    return go;
  }
  engine::UIButton* UIButton(const std::string& name, engine::Vector2 at, int* clicks) {
    GameObject* go = Element(name, at);
    auto* b = go->AddComponent<engine::UIButton>();
    // The listener keeps the pointer, so the counter must outlive every tap made on the button.
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Returning nothing for an object without a toggle keeps the state brackets off all the other
  // lines.
  static std::optional<std::string> SwitchState(const GameObject& go) {
    if (auto* t = go.GetComponent<engine::Toggle>()) return t->isOn() ? "on" : "off";
    return std::nullopt;
  }
  static std::optional<std::string> KnobValue(const GameObject& go) {
    if (auto* k = go.GetComponent<Knob>()) return "value " + std::to_string(k->Value());
    return std::nullopt;
  }

  engine::Canvas* canvas = nullptr;
};

TEST_F(InterfaceTest, InterfaceButtonsAreNumberedWithTheWorldsAndPressedThroughThePointer) {
  int shop = 0, hidden = 0;
  UIButton("ShopButton", {540, 1800}, &shop)->gameObject()->AddComponent<PointerCount>();
  Label("ShopText", "Shop", {540, 1800, 0}, GameObject::Find("ShopButton"));
  // Left out: not interactable, faded out, covered, off the screen.
  UIButton("Locked", {540, 1500}, &hidden)->interactable = false;
  UIButton("Faded", {540, 1400}, &hidden)
      ->gameObject()
      ->AddComponent<engine::CanvasGroup>()
      ->alpha = 0;
  UIButton("Under", {540, 1300}, &hidden);
  // Same place and size as Under but created after it, so it lies on top and takes the pointer.
  Element("Sheet", {540, 1300});
  // Centred at 1200 and 200 wide, it begins at x = 1100, beyond the screen's 1080.
  UIButton("Away", {1200, 1300}, &hidden);
  // A switch reads its state once a describer says it.
  Element("MusicSwitch", {300, 1700})->AddComponent<engine::Toggle>();
  view.AddDescriber(SwitchState);
  Frames(1);

  view.Refresh();
  std::string shown = Printed();
  // Interface elements come before the world's objects, so PlayButton moves from 1 to 3.
  EXPECT_NE(shown.find("\n[1] ShopButton \"Shop\"\n[2] MusicSwitch (off)\n[3] PlayButton"),
            std::string::npos)
      << shown;
  for (const char* name : {"Locked", "Faded", "Under", "Away"})
    EXPECT_EQ(shown.find(name), std::string::npos) << name;

  commands.Run("1");
  auto* count = GameObject::Find("ShopButton")->GetComponent<PointerCount>();
  EXPECT_EQ(shop, 1);  // one click: the pointer's, and no other
  EXPECT_EQ(count->downs, 1);
  EXPECT_EQ(count->ups, 1);
  EXPECT_EQ(hidden, 0);
  Printed();
  commands.Run("2");
  EXPECT_NE(Printed().find("[2] MusicSwitch (on)\n"), std::string::npos);
  EXPECT_EQ(shop, 1);
  // A press on the interface must not pass through to the world's buttons.
  for (const char* name : {"PlayButton", "Map", "SettingsButton", "Cover"})
    EXPECT_EQ(ClicksOn(name), 0) << name;
}

TEST_F(InterfaceTest, TypedTextGoesToTheSelectedFieldAndReturnLeavesIt) {
  commands.Run("type Rome");
  EXPECT_EQ(Printed(), "No text field is selected: tap one first.\n>\n");

  GameObject* field = GameObject::Create("NameField");
  field->transform()->set_position({1, 3, 0});
  field->AddComponent<engine::BoxCollider2D>()->size = {1, 0.5f};
  auto* entry = field->AddComponent<game::InputTextField>();
  entry->tmp = Label("NameText", "Your name", {1, 3, 0}, field);
  Frames(1);
  view.Refresh();
  commands.Run(NumberOf("NameField"));
  ASSERT_TRUE(entry->Selected());
  Printed();
  // The spaces around the text are dropped and the two inside are kept in the field. The screen
  // joins those two into one, hence the different spelling in the two checks.
  commands.Run("type   Anna  Maria ");
  EXPECT_EQ(entry->GetText(), "Anna  Maria");
  EXPECT_FALSE(entry->Selected());
  EXPECT_NE(Printed().find("] NameField \"Anna Maria\"\n"), std::string::npos);
  // Nothing else took the keys.
  EXPECT_EQ(ClicksOn("PlayButton"), 0);
}

TEST_F(InterfaceTest, DragPressesAtTheObjectMovesOverFramesAndLetsGoThatFarAway) {
  GameObject* knob = GameObject::Create("VolumeKnob");
  knob->transform()->set_position({-1, 1, 0});
  knob->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
  knob->AddComponent<Knob>();
  // Clicks is added here so that the test can tell a drag from a tap; BassKnob goes without it and
  // is listed because a describer has something to say of it.
  knob->AddComponent<Clicks>();
  // One that answers no tap is listed for what a describer says of it.
  GameObject* bass = GameObject::Create("BassKnob");
  bass->transform()->set_position({-1.5f, -3, 0});
  bass->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
  bass->AddComponent<Knob>();
  view.AddDescriber(KnobValue);
  view.AddDescriber([](const GameObject& go) -> std::optional<std::string> {
    if (go.name() == "VolumeKnob") return "volume";
    return std::nullopt;
  });
  Frames(1);
  view.Refresh();
  std::string shown = Printed();
  // Two describers answer for this knob, and their texts are joined in the order in which they
  // were added.
  EXPECT_NE(shown.find("] VolumeKnob (value -10, volume)\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("] BassKnob (value -15)\n"), std::string::npos) << shown;

  // The numbers are a distance: from x = -1, moving by 3 ends at 2, which reads as value 20. The
  // 0.5 upwards is ignored by the knob.
  commands.Run("drag " + NumberOf("VolumeKnob") + " 3 0.5");
  EXPECT_NEAR(knob->transform()->position().x, 2, 1e-3);
  EXPECT_NEAR(knob->transform()->position().y, 1, 1e-3);  // the knob keeps its height
  // The pointer has to travel over several frames, since the knob follows it once per update.
  EXPECT_GE(knob->GetComponent<Knob>()->heldFrames, Commands::kDragSteps);
  EXPECT_FALSE(knob->GetComponent<Knob>()->dragging);
  // A drag is no tap.
  EXPECT_EQ(knob->GetComponent<Clicks>()->count, 0);
  EXPECT_NE(Printed().find("] VolumeKnob (value 20, volume)\n"), std::string::npos);

  // Six objects are listed, the city's four and the two knobs. With two numbers and no object, the
  // command means dragging the city itself, which nothing in this scene answers. Infinite and very
  // large distances are refused with the help text.
  const BadInput cases[] = {
      {"drag 99 1 1", "No [99] on this screen: pick 1 to 6."},
      {"drag 1 far 1", Commands::kHelp},
      {"drag 1 1", "Nothing here drags the city."},
      {"drag 1 inf 0", Commands::kHelp},
      {"drag 1 20000 0", Commands::kHelp},
  };
  for (const auto& c : cases) {
    commands.Run(c.line);
    EXPECT_EQ(Printed(), c.answer + "\n>\n") << c.line;
  }
}

}  // namespace
