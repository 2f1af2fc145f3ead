// The settings' rows: the language list, the language kept by the backend,
// the profile's load and save and the unlinking of an account. A reply the
// tab cannot use is told; the popup under it keeps its tabs and buttons,
// and the same tap works once the backend answers again.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/LanguageSettings.h"
#include "game/services/SettingsLanguagePopup.h"
#include "game/services/SettingsPopup.h"
#include "game/services/SettingsPopupProfile.h"
#include "game/startup/BuiltInTexts.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/LocalisationSourceLoader.h"
#include "game/ui/InputTextField.h"
#include "game/ui/ListScrollScript.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 10;

// A reply that says "success" and carries no data the step reads: the step
// has nothing to take from it and goes through.
bool SaysSuccess(const BadReply& kind) {
  return std::string(kind.name) == "DataNull" || std::string(kind.name) == "WrongType";
}

void Click(const std::string& name) {
  GameObject* o = GameObject::Find(name);
  ASSERT_NE(o, nullptr) << name;
  o->SendMessage("Clicked");
}

SettingsPopup* OpenSettings(BadReplyTest& test) {
  Player::Data().currentCitySceneName = "Rome";
  SettingsPopup::BuildScene();
  test.Frames(3);
  return engine::FindObjectOfType<SettingsPopup>();
}

SettingsLanguagePopup* LanguageList() {
  return engine::FindObjectOfType<SettingsLanguagePopup>(true);
}

bool ListOpen() {
  SettingsLanguagePopup* list = LanguageList();
  return list && list->gameObject()->activeInHierarchy() && !list->SelectListItems.empty();
}

SettingsPopupProfile* OpenProfile(BadReplyTest& test) {
  if (!OpenSettings(test)) return nullptr;
  Click("ProfileButton");
  test.Settle();
  return engine::FindObjectOfType<SettingsPopupProfile>();
}

std::string Loading() {
  auto* cover = FastSceneLoadingScript::Instance();
  return cover ? cover->SceneToLoad : "";
}

BAD_REPLY_DRIVER(SettingsLanguagePopup::kScript) {
  const char* script = SettingsLanguagePopup::kScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  ASSERT_NE(OpenSettings(test), nullptr);
  test.Spoil(script, kind, std::nullopt);
  Click("LanguageRow");
  test.Settle();
  test.Heal();
  EXPECT_FALSE(ListOpen()) << "no list from a reply without one";
  test.ExpectToldAndClosed(script);
  // The way on: the same row opens the list the next time.
  Click("LanguageRow");
  test.Settle();
  EXPECT_TRUE(test.RunUntil(ListOpen, kLimit)) << "the list opens once the backend answers";
  test.ExpectTotalsAsTheServers();
}

// The language chosen in the list is kept by the backend before the city
// reloads in it; a reply that does not say so leaves the city as it is.
BAD_REPLY_DRIVER(LanguageSettings::kScript) {
  const char* script = LanguageSettings::kScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  // The texts as the program has them, for the locale the backend keeps.
  AddBuiltInTexts();
  LocalisationSourceLoader::Load(test.BaseUrl() + "bundles/");
  test.Settle();
  ASSERT_TRUE(test.RunUntil(
      [&] {
        for (const auto& line : test.world().log().Lines())
          if (line.text.find(LocalisationSourceLoader::kLoadedLog) != std::string::npos)
            return true;
        return false;
      },
      kLimit));
  ASSERT_NE(OpenSettings(test), nullptr);
  test.Spoil(script, kind, std::nullopt);
  GameObject* row = GameObject::Find("LanguageRow");
  ASSERT_NE(row, nullptr);
  auto* language = row->GetComponent<LanguageSettings>();
  ASSERT_NE(language, nullptr);
  language->SetLanguage("de");
  test.Settle();
  test.Heal();
  if (SaysSuccess(kind)) {
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
    EXPECT_EQ(Loading(), "Rome") << "a kept language reloads the city";
  } else {
    test.ExpectToldAndClosed(script);
    EXPECT_EQ(Loading(), "") << "the city stays as it is";
    EXPECT_NE(engine::FindObjectOfType<SettingsPopup>(), nullptr) << "the settings stay open";
    // The way on: the next choice is kept and reloads the city.
    language->SetLanguage("de");
    test.Settle();
    EXPECT_EQ(Loading(), "Rome");
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  }
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(SettingsPopupProfile::kLoadScript) {
  const char* script = SettingsPopupProfile::kLoadScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.server().Db().Execute("UPDATE accounts SET name = 'Alice Doe' WHERE id = ?",
                             {test.account_});
  test.Spoil(script, kind, std::nullopt);
  SettingsPopupProfile* profile = OpenProfile(test);
  ASSERT_NE(profile, nullptr);
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(profile->NameTextField->GetText(), "") << "nothing filled from the spoiled reply";
  EXPECT_FALSE(profile->pendingSave) << "the tab's buttons take taps";
  // The way on: the tabs switch, and the profile loads when it opens next.
  Click("SettingsButton");
  Click("ProfileButton");
  test.Frames(2);
  engine::Destroy(engine::FindObjectOfType<SettingsPopup>()->gameObject());
  test.Frames(2);
  profile = OpenProfile(test);
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->NameTextField->GetText(), "Alice Doe");
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

std::string StoredUsername(BadReplyTest& test) {
  const auto rows =
      test.server().Db().Query("SELECT username FROM accounts WHERE id = ?", {test.account_});
  return rows.empty() || rows[0]["username"].is_null() ? ""
                                                       : rows[0]["username"].get<std::string>();
}

BAD_REPLY_DRIVER(SettingsPopupProfile::kSaveScript) {
  const char* script = SettingsPopupProfile::kSaveScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  SettingsPopupProfile* profile = OpenProfile(test);
  ASSERT_NE(profile, nullptr);
  profile->NameTextField->SetText("Alice Doe");
  profile->UsernameTextField->SetText("alice");
  profile->EmailTextField->SetText("alice@example.com");
  test.Spoil(script, kind, std::nullopt);
  Click("SaveButton");
  test.Settle();
  test.Heal();
  EXPECT_FALSE(profile->pendingSave) << "the save button takes taps again";
  if (SaysSuccess(kind)) {
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  } else {
    test.ExpectToldAndClosed(script);
  }
  EXPECT_EQ(profile->UsernameTextField->GetText(), "alice") << "what the player typed stays";
  // The way on: the next tap saves.
  Click("SaveButton");
  test.Settle();
  EXPECT_EQ(StoredUsername(test), "alice");
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

// Unlinking: the device forgets the link only once the backend dropped it.
void DriveDisconnect(BadReplyTest& test, const BadReply& kind, bool apple) {
  const char* script = apple ? SettingsPopupProfile::kAppleDisconnectScript
                             : SettingsPopupProfile::kFacebookDisconnectScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.server().Db().Execute(
      "INSERT OR REPLACE INTO social_links (network, external_id, account_id, linked_at) "
      "VALUES (?, 'id-1', ?, 0)",
      {apple ? "apple" : "facebook", test.account_});
  SettingsPopupProfile* profile = OpenProfile(test);
  ASSERT_NE(profile, nullptr);
  test.Spoil(script, kind, std::nullopt);
  if (apple)
    profile->DisconnectFromApple();
  else
    profile->DisconnectFromFacebook();
  test.Settle();
  test.Heal();
  EXPECT_FALSE(profile->pendingSave) << "the tab's buttons take taps again";
  if (!SaysSuccess(kind)) {
    test.ExpectToldAndClosed(script);
    // The way on: the next tap unlinks.
    if (apple)
      profile->DisconnectFromApple();
    else
      profile->DisconnectFromFacebook();
    test.Settle();
  }
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_FALSE((apple ? profile->AppleDisconnectButton : profile->DisconnectButton)->activeSelf());
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(SettingsPopupProfile::kFacebookDisconnectScript) {
  DriveDisconnect(test, kind, false);
}

BAD_REPLY_DRIVER(SettingsPopupProfile::kAppleDisconnectScript) {
  DriveDisconnect(test, kind, true);
}

}  // namespace
