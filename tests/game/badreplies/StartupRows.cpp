// The start-up's rows: the consent texts, the user id, the registration
// check, the quick start and the current scene, each spoiled on every try
// from the moment the app starts. The step is told and its popup leads on
// (Restart asks again, OK gives back the start-screen buttons); once the
// backend answers again the start-up goes past the step. The start-up's own
// table (tests/game/startup) runs the same steps through its wider set of
// malformed bodies and checks that the popup's button is reachable.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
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
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr double kLimit = 60;

struct Situation {
  bool consentGiven = true;
  bool knownDevice = true;
  bool registered = false;
  bool quickStart = false;  // the player taps quick start on the start screen
};

bool QuickStartShown() {
  GameObject* b = GameObject::Find(start_screen::kQuickstartButton);
  return b && b->activeInHierarchy() && StartupScript::Instance() &&
         StartupScript::Instance()->playingMainTheme;
}

void TapQuickStart(BadReplyTest& test) {
  ASSERT_TRUE(test.RunUntil(QuickStartShown, kLimit)) << "the start screen's buttons";
  GameObject::Find(start_screen::kQuickstartButton)->SendMessage("Clicked");
  test.Frames(2);
}

// Answers the popups up as the player would; whether one offered Restart.
bool AnswerPopups(BadReplyTest& test) {
  bool restart = false;
  for (int i = 0; i < 4 && SimplePopupHandler::SimplePopupInstance(); ++i) {
    SimplePopupHandler* popup = SimplePopupHandler::SimplePopupInstance();
    engine::Ref<SimplePopupHandler> held(popup);
    const bool ok = popup->OkeyButton && popup->OkeyButton->activeInHierarchy();
    restart = restart || !ok;
    (ok ? popup->OkeyButton : popup->RestartButton)->SendMessage("Clicked");
    test.Frames(2);
    EXPECT_FALSE(held) << "the tap closes the popup";
    test.RunFor(0.5);
  }
  return restart;
}

void DriveStartup(BadReplyTest& test, const BadReply& kind, const char* script, Situation s,
                  const std::function<bool()>& wentOn) {
  GameSettings::Current().kelmUrl = test.server().KelmUrl();
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, s.consentGiven ? 1 : 0);
  if (s.registered) {
    ASSERT_TRUE(test.RegisterInStartCity());
  }
  if (!s.knownDevice) PlayerPrefs::DeleteKey(Trekvale::kUidPref);
  const int before = test.TimesPosted(script);
  test.Spoil(script, kind, std::nullopt);
  engine::SceneManager::LoadScene(StartupScript::kSceneName);
  if (s.quickStart) {
    ASSERT_NO_FATAL_FAILURE(TapQuickStart(test));
  }
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > before; }, kLimit))
      << "the start-up reaches " << script;
  const double within = GameSettings::Current().requestTimeoutSeconds * 3 + 1;
  ASSERT_TRUE(test.RunUntil(
      [] {
        SimplePopupHandler* p = SimplePopupHandler::SimplePopupInstance();
        return p && ((p->OkeyButton && p->OkeyButton->activeInHierarchy()) ||
                     (p->RestartButton && p->RestartButton->activeInHierarchy()));
      },
      within))
      << "a popup the player can answer";
  EXPECT_TRUE(test.LoggedAbout(script)) << "a log line names " << script;
  EXPECT_FALSE(wentOn()) << "nothing past the step without its reply";

  // The way on, once the backend answers again.
  test.Heal();
  const int asked = test.TimesPosted(script);
  const bool restart = AnswerPopups(test);
  if (!restart) {
    EXPECT_TRUE(s.quickStart) << "only the quick start gives back the buttons";
    StartupScript* startup = StartupScript::Instance();
    ASSERT_NE(startup, nullptr);
    EXPECT_FALSE(startup->LoadingObject->activeSelf()) << "the loading indicator is down";
  }
  // A restart brings the new player back to the start screen's buttons too.
  if (s.quickStart) {
    ASSERT_NO_FATAL_FAILURE(TapQuickStart(test));
  }
  EXPECT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > asked; }, kLimit))
      << "asked again";
  EXPECT_TRUE(test.RunUntil(wentOn, kLimit)) << "the start-up goes past the step";
}

int Posted(BadReplyTest& test, const char* script) { return test.TimesPosted(script); }

BAD_REPLY_DRIVER(GDPRPopup::kScript) {
  DriveStartup(test, kind, GDPRPopup::kScript, {.consentGiven = false}, [] {
    GDPRPopup* p = engine::FindObjectOfType<GDPRPopup>();
    return p && p->Container && p->Container->activeSelf();
  });
}

BAD_REPLY_DRIVER(Trekvale::kUniqueIdentifierScript) {
  const int checks = Posted(test, Trekvale::kCheckRegistrationScript);
  DriveStartup(test, kind, Trekvale::kUniqueIdentifierScript, {.knownDevice = false},
               [&] { return Posted(test, Trekvale::kCheckRegistrationScript) > checks; });
}

BAD_REPLY_DRIVER(Trekvale::kCheckRegistrationScript) {
  const int scenes = Posted(test, Trekvale::kCurrentSceneScript);
  DriveStartup(test, kind, Trekvale::kCheckRegistrationScript, {.registered = true},
               [&] { return Posted(test, Trekvale::kCurrentSceneScript) > scenes; });
}

BAD_REPLY_DRIVER(RegistrationScript::kQuickstartScript) {
  int checks = 0;
  DriveStartup(test, kind, RegistrationScript::kQuickstartScript, {.quickStart = true}, [&] {
    // The quick start's success is checked with a second registration check.
    if (checks == 0) checks = Posted(test, Trekvale::kCheckRegistrationScript);
    return Posted(test, Trekvale::kCheckRegistrationScript) > checks;
  });
}

BAD_REPLY_DRIVER(Trekvale::kCurrentSceneScript) {
  DriveStartup(test, kind, Trekvale::kCurrentSceneScript, {.registered = true},
               [] { return GameObject::Find("LocalisationSourceLoader") != nullptr; });
}

}  // namespace
