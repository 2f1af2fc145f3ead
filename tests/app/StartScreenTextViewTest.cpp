// The start screen's restore view through the text view on a new device: the
// e-mail and password fields take `type`, the password reminder is mailed,
// and the mailed password logs the device in to its account's city.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/JsonReader.h"
#include "game/net/WwwManager.h"
#include "game/services/GDPRPopup.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/RestoreInputField.h"
#include "game/startup/StartScreen.h"
#include "game/startup/StartupScript.h"
#include "game/ui/TextPopupScript.h"

namespace {

namespace ss = game::start_screen;
using game::RegistrationButtonsController;
using game::TextPopupScript;

// Every RunUntil wait here is bounded by this, so a step that never completes fails its assertion.
constexpr double kLimit = 30;
// The field takes 20 characters.
constexpr const char* kAddress = "ada@example.com";

class StartScreenTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    trekvale::AddGameDescribers(view);
  }

  // Runs the game until the reply callback has fired. The flag is set even for a missing or
  // unreadable reply, so the final assertion proves that an answer came, not that the backend
  // accepted the request.
  void Post(const std::string& script, game::FormFields fields) {
    bool done = false;
    game::WwwManager::DoPost(
        game::WwwManager::API_URL() + script, std::move(fields),
        [&](const std::optional<std::string>& reply) {
          if (const auto root = reply ? game::JsonReader::ParseObject(*reply) : std::nullopt)
            game::WwwManager::StoreSession(*root);
          done = true;
        });
    ASSERT_TRUE(RunUntil([&] { return done; }, kLimit));
  }

  // An account with this address, made on another device.
  void AccountWithAddress() {
    // The session has to exist before the address is posted, so registration comes first. A fatal
    // assertion leaves just this helper, which is why the test wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(GiveDevice("owner-device").empty());
    ASSERT_TRUE(RegisterInStartCity());
    Post("save_user_profile.php", {{"e", kAddress}});
  }

  // This device, never seen by the backend, at its start screen.
  void NewDeviceAtStartScreen() {
    game::WwwManager::ForgetUser();
    engine::PlayerPrefs::Save();
    world().device().deviceUniqueIdentifier = "device-A";
    engine::PlayerPrefs::SetInt(game::GDPRPopup::kAcceptedPref, 1);
    // Cleared before the scene loads, so the requests counted at the end exclude the ones that
    // made the account.
    server().ClearReceived();
    engine::SceneManager::LoadScene(game::StartupScript::kSceneName);
    // The button may not exist yet while the scene is being built, so the null check has to come
    // before the activity check.
    ASSERT_TRUE(RunUntil(
        [] {
          auto* restore = engine::GameObject::Find(ss::kRestoreAccountButton);
          return restore && restore->activeInHierarchy();
        },
        kLimit));
    RunFor(2);
  }

  // Empties the buffer before printing, so the result is one full screen and any earlier command
  // output is dropped.
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // Types the command with the number the screen gives the object named.
  void Run(const std::string& command, const std::string& name) {
    // Showing the screen first keeps the numbers in step with the list searched below. The name
    // matches as a substring and the first hit wins.
    Screen();
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].name.find(name) == std::string::npos) continue;
      // With an empty command the object's own number is typed, which taps it; index 0 becomes
      // "1".
      commands.Run(command.empty() ? std::to_string(i + 1) : command);
      return;
    }
    ADD_FAILURE() << name << " is not listed\n" << out.str();
  }
  // The tap selects the field that the typing then goes to. The buffer is emptied in between, so
  // the check reads the answer to `type` alone.
  void TapThenType(const std::string& name, const std::string& text) {
    Run("", name);
    out.str("");
    commands.Run("type " + text);
    EXPECT_EQ(out.str().find("No text field"), std::string::npos) << out.str();
  }
  game::RestoreInputField* Field(const char* name) {
    return engine::GameObject::Find(name)->GetComponent<game::RestoreInputField>();
  }
  bool PopupShows(const char* title) {
    return RunUntil([&] { return TextPopupScript::Showing() && TextPopupScript::Title() == title; },
                    kLimit);
  }

  // Declaration order matters: the view is built on the stream and the commands on the view.
  std::ostringstream out;
  trekvale::TextView view{out};
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(StartScreenTextViewTest, TheRemindersPasswordTypedInLogsTheDeviceInToItsAccount) {
  ASSERT_NO_FATAL_FAILURE(AccountWithAddress());
  ASSERT_NO_FATAL_FAILURE(NewDeviceAtStartScreen());

  Run("", ss::kRestoreAccountButton);
  RunFor(1);
  TapThenType(ss::kEmailField, kAddress);
  EXPECT_EQ(Field(ss::kEmailField)->GetText(), kAddress);

  // The reminder goes to the typed address.
  const size_t mailsBefore = server().accounts().SentMails().size();
  // The mail count is taken before this tap, so exactly one new mail must come from it.
  Run("", ss::kSendPasswordButton);
  ASSERT_TRUE(PopupShows(RegistrationButtonsController::kPasswordSentTitle)) << Screen();
  EXPECT_EQ(server().accounts().SentMails().size(), mailsBefore + 1);
  const std::string body = server().accounts().SentMails().back().body;
  // The password is the last word of the mail: a body ending in "is abc" gives "abc". Without a
  // space, npos + 1 wraps to 0 and the whole body is taken.
  const std::string mailed = body.substr(body.rfind(' ') + 1);
  commands.Run("back");
  RunFor(1);

  // Typed in, the mailed password is masked and logs in.
  TapThenType(ss::kPasswordField, mailed);
  // This has to hold for the next check to mean anything, since an empty field would also keep the
  // password off the screen.
  EXPECT_EQ(Field(ss::kPasswordField)->GetText(), mailed);
  EXPECT_EQ(Screen().find(mailed), std::string::npos) << "the password shows";
  Run("", ss::kLoginButton);
  ASSERT_TRUE(RunUntil(
      [] {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() != game::StartupScript::kSceneName;
      },
      kLimit));
  EXPECT_EQ(Calls(RegistrationButtonsController::kLoginEmailScript).size(), 1u);
  EXPECT_TRUE(Posted("get_current_scene.php")) << "the login ends at the account's city";
}

}  // namespace
