// Every start-up step that waits on the backend, answered with something it
// cannot use: the step logs it and ends under the simple popup, whose button
// the player can reach and tap, and that tap leads on (the step asked again,
// or the start-screen buttons back). Never a screen with nothing on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/GameSettings.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/GDPRPopup.h"
#include "game/services/Trekvale.h"
#include "game/startup/RegistrationScript.h"
#include "game/startup/StartScreen.h"
#include "game/startup/StartupScript.h"

using namespace game;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

constexpr double kLimit = 60;
// Room for the frames between a reply and its popup.
constexpr double kFewFrames = 0.25;
// Stands for the value the step reads in a reply template.
constexpr const char* kHole = "%";

// One step of the start-up and how a test brings the start-up to it.
struct Step {
  const char* name;
  const char* script;
  // A usable reply with kHole where the value the step relies on goes.
  const char* reply;
  const char* usableValue;
  bool consentGiven;
  bool knownDevice;
  bool registered;
  bool quickStart;  // the player taps quick start on the start screen
  // The popup's way on: Restart, or OK back to the start-screen buttons.
  bool restart;
  // The start-up has gone past the step, given the scripts posted since the
  // app started.
  bool (*wentOn)(const std::vector<std::string>& posted);
};

int Count(const std::vector<std::string>& posted, const std::string& script) {
  return static_cast<int>(std::count(posted.begin(), posted.end(), script));
}
void PrintTo(const Step& s, std::ostream* os) { *os << s.name; }

const Step kSteps[] = {
    {"Consent", GDPRPopup::kScript,
     R"({"success":%,"code":0,"data":{"title":"Your data","text":"We keep what the game needs.",)"
     R"("button_text":"Agree","link_text":"More","link":"https://example.com/privacy"}})",
     "true", false, false, false, false, true,
     [](const std::vector<std::string>&) {
       GDPRPopup* p = engine::FindObjectOfType<GDPRPopup>();
       return p && p->Container && p->Container->activeSelf();
     }},
    {"UserId", Trekvale::kUniqueIdentifierScript,
     R"({"success":true,"code":0,"data":%,"session":"5e55)"
     R"(10115e5510115e5510115e5510115e5510115e5510115e5510115e551011"})",
     R"("4711")", true, false, false, false, true,
     [](const std::vector<std::string>& posted) {
       return Count(posted, Trekvale::kCheckRegistrationScript) > 0;
     }},
    {"Registration", Trekvale::kCheckRegistrationScript,
     R"({"success":true,"code":0,"data":{},"registered":%})", "true", true, true, false, false,
     true,
     [](const std::vector<std::string>& posted) {
       return Count(posted, Trekvale::kCurrentSceneScript) > 0;
     }},
    {"QuickStart", RegistrationScript::kQuickstartScript,
     R"({"success":%,"code":0,"data":{},"new":true})", "true", true, true, false, true, false,
     [](const std::vector<std::string>& posted) {
       return Count(posted, Trekvale::kCheckRegistrationScript) == 2;
     }},
    {"CurrentScene", Trekvale::kCurrentSceneScript,
     R"({"success":true,"code":0,"data":%,"asset_bundle_server":"http://127.0.0.1:9/bundles/"})",
     R"({"is_night":0,"scene_name":"","trekvale_day":1,"locale_code":"en","registered_at":1})",
     true, true, true, false, true,
     [](const std::vector<std::string>&) {
       return GameObject::Find("LocalisationSourceLoader") != nullptr;
     }},
};

std::string Fill(const Step& step, const std::string& value) {
  std::string body = step.reply;
  body.replace(body.find(kHole), 1, value);
  return body;
}

// A bad reply, made for the step it is given to.
struct BadReply {
  const char* name;
  std::function<backend::Fault(const Step&)> fault;
};
void PrintTo(const BadReply& r, std::ostream* os) { *os << r.name; }

backend::Fault Body(std::string body) { return backend::Fault::Body(std::move(body)); }

std::string RandomBytes() {
  std::mt19937 random(20240917);
  std::string bytes(512, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  bytes[0] = '\x9C';  // not the start of any JSON value
  return bytes;
}

const std::vector<BadReply>& BadReplies() {
  static const std::vector<BadReply> replies = {
      {"RandomBytes", [](const Step&) { return Body(RandomBytes()); }},
      {"TruncatedJson",
       [](const Step& s) {
         const std::string whole = Fill(s, s.usableValue);
         return Body(whole.substr(0, whole.size() / 2));
       }},
      {"NestedThreeHundredDeep",
       [](const Step& s) {
         return Body(Fill(s, std::string(300, '[') + "1" + std::string(300, ']')));
       }},
      {"HugeNumber",
       [](const Step& s) {
         return Body(Fill(s, "98765432109876543210987654321098765432109876543210"));
       }},
      {"NumberPastAnyDouble",
       [](const Step& s) { return Body(Fill(s, "1" + std::string(400, '0'))); }},
      {"WrongType", [](const Step& s) { return Body(Fill(s, R"([true,"1"])")); }},
      {"SuccessWithNullData",
       [](const Step&) { return Body(R"({"success":true,"code":0,"data":null})"); }},
      {"Empty", [](const Step&) { return backend::Fault::EmptyBody(); }},
      {"InvalidUtf8", [](const Step& s) { return Body(Fill(s, "\"\xC3\x28\xFF\xFE\"")); }},
      {"NulBytes", [](const Step& s) { return Body(Fill(s, std::string("\"47\0\0 11\"", 9))); }},
      {"HtmlPage", [](const Step&) { return backend::Fault::HtmlPage(); }},
      // The request client shows its own OK popup for these two.
      {"JsonNull", [](const Step&) { return backend::Fault::NullBody(); }},
      {"ErrorObject", [](const Step&) { return backend::Fault::ErrorObject(); }},
  };
  return replies;
}

class StartupRepliesTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameSettings::Current().kelmUrl = server().KelmUrl();
  }

  // A device with its user id, and a quick-start account when asked.
  void KnownDevice(bool registered) {
    bool done = false;
    Trekvale::GetUniqueIdentifier([&](bool, const std::optional<std::string>&) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, kLimit));
    ASSERT_TRUE(PlayerPrefs::HasKey(Trekvale::kUidPref));
    if (!registered) return;
    bool quick = false;
    WwwManager::DoPost(
        ApiUrl() + RegistrationScript::kQuickstartScript,
        FormFields{{"start_city", "6"}, {"start_energy", "50"}},
        [&](const std::optional<std::string>& reply) {
          quick = true;
          // The login hands out the device's next secret.
          if (const auto root = reply ? JsonReader::ParseObject(*reply) : std::nullopt)
            WwwManager::StoreSession(*root);
        });
    ASSERT_TRUE(RunUntil([&] { return quick; }, kLimit));
  }

  static SimplePopupHandler* Popup() { return SimplePopupHandler::SimplePopupInstance(); }
  static GameObject* OfferedButton(SimplePopupHandler* p) {
    if (p->RestartButton && p->RestartButton->activeInHierarchy()) return p->RestartButton.get();
    if (p->OkeyButton && p->OkeyButton->activeInHierarchy()) return p->OkeyButton.get();
    return nullptr;
  }

  // The button is on and a tap at its place reaches it before anything else.
  static ::testing::AssertionResult Reachable(GameObject* button, const char* what) {
    if (!button || !button->activeInHierarchy())
      return ::testing::AssertionFailure() << what << " is not shown";
    auto* box = button->GetComponent<engine::BoxCollider2D>();
    if (!box || !box->enabled()) return ::testing::AssertionFailure() << what << " takes no taps";
    const engine::Vector3 at = button->transform()->position();
    engine::Collider2D* front = engine::Physics2D::Raycast({at.x, at.y}, {0, 0}, 0).collider;
    if (front != box)
      return ::testing::AssertionFailure()
             << what << " is covered by "
             << (front ? front->gameObject()->name() : std::string("nothing"));
    return ::testing::AssertionSuccess();
  }

  // Presses and releases the pointer over the object, as the player would.
  void TapAt(GameObject* object) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 s = camera->WorldToScreenPoint(object->transform()->position());
    world().input().PointerDown({s.x, s.y});
    world().input().PointerUp({s.x, s.y});
    Frames(2);
  }

  // Waits for the simple popup, checks it is the only one and that its
  // button can be tapped, taps it, and tells whether it was Restart.
  void AnswerPopup(double within, bool* wasRestart) {
    ASSERT_TRUE(RunUntil([] { return Popup() && OfferedButton(Popup()); }, within))
        << "no popup the player can answer";
    EXPECT_EQ(engine::FindObjectsOfType<SimplePopupHandler>().size(), 1u)
        << "popups are not stacked";
    GameObject* button = OfferedButton(Popup());
    *wasRestart = button == Popup()->RestartButton.get();
    ASSERT_TRUE(Reachable(button, *wasRestart ? "Restart" : "OK"));
    engine::Ref<SimplePopupHandler> popup(Popup());
    TapAt(button);
    EXPECT_FALSE(popup) << "the tap closes the popup";
  }

  // Starts the app with the step's script answering `fault` and runs until
  // the start-up has asked it.
  void StartUntilAsked(const Step& s, const backend::Fault& fault) {
    if (s.consentGiven) PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
    if (s.knownDevice) KnownDevice(s.registered);
    server().InjectFault(s.script, fault);
    server().ClearReceived();
    engine::SceneManager::LoadScene(StartupScript::kSceneName);
    if (s.quickStart) {
      ASSERT_TRUE(RunUntil(
          [] {
            GameObject* b = GameObject::Find(start_screen::kQuickstartButton);
            return b && b->activeInHierarchy() && StartupScript::Instance() &&
                   StartupScript::Instance()->playingMainTheme;
          },
          kLimit));
      ASSERT_TRUE(Reachable(GameObject::Find(start_screen::kQuickstartButton), "quick start"));
      TapAt(GameObject::Find(start_screen::kQuickstartButton));
    }
    ASSERT_TRUE(RunUntil([&] { return TimesPosted(s.script) == 1; }, kLimit))
        << "the start-up reaches " << s.script;
  }
};

// The reply templates themselves are usable: what fails below fails for
// the value put into them.
class StartupUsableReplyTest : public StartupRepliesTest,
                               public ::testing::WithParamInterface<Step> {};

TEST_P(StartupUsableReplyTest, TheTemplateWithAUsableValueGoesOn) {
  const Step& s = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartUntilAsked(s, Body(Fill(s, s.usableValue))));
  EXPECT_TRUE(RunUntil([&] { return s.wentOn(ScriptsPosted()); }, kLimit));
  // The quick start's reply here comes from the test, so the backend never
  // registered the device; that later warning names the login too, and is
  // not about the reply.
  for (const auto& line : world().log().Lines()) {
    if (line.level == LogLevel::Warning &&
        line.text.find(StartupScript::kStillUnregisteredLog) == std::string::npos) {
      EXPECT_EQ(line.text.find(s.script), std::string::npos) << line.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, StartupUsableReplyTest, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

class StartupBadReplyTest : public StartupRepliesTest,
                            public ::testing::WithParamInterface<std::tuple<Step, BadReply>> {};

TEST_P(StartupBadReplyTest, TheStepLogsItAndEndsUnderAPopupThatLeadsOn) {
  const auto& [s, bad] = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartUntilAsked(s, bad.fault(s)));

  const double within = GameSettings::Current().requestTimeoutSeconds + kFewFrames;
  bool restart = false;
  AnswerPopup(within, &restart);
  EXPECT_TRUE(Logged(LogLevel::Warning, s.script)) << "a warning names the script";
  if (s.restart && !restart) {
    // The request client's own OK popup came first; the step's Restart follows it.
    AnswerPopup(kFewFrames, &restart);
    EXPECT_TRUE(restart);
  }
  EXPECT_EQ(restart, s.restart);

  if (s.restart) {
    EXPECT_TRUE(RunUntil([this, script = s.script] { return TimesPosted(script) == 2; }, kLimit))
        << "the restart asks again";
    return;
  }
  // Back at the start-screen buttons, where quick start can be tried again.
  GameObject* quick = GameObject::Find(start_screen::kQuickstartButton);
  ASSERT_TRUE(Reachable(quick, "quick start"));
  StartupScript* startup = StartupScript::Instance();
  ASSERT_NE(startup, nullptr);
  EXPECT_FALSE(startup->LoadingObject->activeSelf()) << "the loading indicator is down";
  TapAt(quick);
  EXPECT_TRUE(RunUntil([this, script = s.script] { return TimesPosted(script) == 2; }, kLimit));
}

INSTANTIATE_TEST_SUITE_P(Steps, StartupBadReplyTest,
                         ::testing::Combine(::testing::ValuesIn(kSteps),
                                            ::testing::ValuesIn(BadReplies())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
