// The settings popup against the loopback backend: its tabs, the six
// switches, the quality panel, the notification box, the language
// buttons, the profile and its links, and the removal of the account.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "SilentPort.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookLoginSettings.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/services/LanguageChooser.h"
#include "game/services/LanguageSettings.h"
#include "game/services/MusicSettings.h"
#include "game/services/NotificationSettings.h"
#include "game/services/QualitySettings.h"
#include "game/services/RateButton.h"
#include "game/services/SettingsHeaderButton.h"
#include "game/services/SettingsLanguageItem.h"
#include "game/services/SettingsLanguagePopup.h"
#include "game/services/SettingsPopup.h"
#include "game/services/SettingsPopupProfile.h"
#include "game/services/SettingsPopupSettings.h"
#include "game/services/SettingsQualityPopup.h"
#include "game/services/SettingsQualityPopupButton.h"
#include "game/services/SettingsRateExclamation.h"
#include "game/services/SoundSettings.h"
#include "game/services/ToggleButton.h"
#include "game/services/Trekvale.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/StartupScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/InputTextField.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/ResourceLoadingIcon.h"
#include "game/ui/SliderScript.h"
#include "game/ui/TextPopupScript.h"
#include "platform/SocialNetworkStandIn.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::SettingsPopup;
using game::SettingsPopupProfile;
using game::SettingsPopupSettings;
using game::StartupScript;
using game::TextPopupScript;

// The limit that the RunUntil waits of these tests are given, so that a reply which never comes
// fails its test instead of hanging it.
constexpr double kLimit = 10;
// The scene name that Loading() is compared with wherever a changed language is expected to reload
// the city.
constexpr const char* kCity = "Rome";

// Fixture for the tests that drive the popup by object name. It opens the popup, sends "Clicked"
// to objects as a tap would, and reads the result back from the scene, the stored prefs, the log
// and the backend's record of calls. Tests that loop over cases call RestartWorld() per case and
// then take a new uid, because the device and the player data have to be set up again for the new
// world.
class SettingsPopupTest : public testing_support::GameTest {
 protected:
  // The base set-up has to come first, since giving a device and writing player data need the
  // world it prepares. The city is set because a kept language reloads the scene named there.
  void SetUp() override {
    GameTest::SetUp();
    uid = GiveDevice();
    game::Player::Data().currentCitySceneName = kCity;
  }

  // The popup as the stack opens it, started.
  SettingsPopup* Open() {
    // Building the scene is not enough: the frames let the components start, so that tests find
    // switches and tabs in their opening state. The result is null if no popup came up, which some
    // tests assert on.
    SettingsPopup::BuildScene();
    Frames(3);
    return engine::FindObjectOfType<SettingsPopup>();
  }
  SettingsPopupSettings* Settings() { return engine::FindObjectOfType<SettingsPopupSettings>(); }
  SettingsPopupProfile* Profile() { return engine::FindObjectOfType<SettingsPopupProfile>(); }

  // Taps an object of the popup as the tap dispatcher does.
  void Click(const std::string& name) {
    // The assertion leaves only this helper, not the calling test. After a missing object the test
    // is marked failed but runs on, so the checks that follow may fail as well.
    GameObject* o = GameObject::Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->SendMessage("Clicked");
  }
  // "Row/Child" names a child of the first object called Row.
  bool Shows(const std::string& name) {
    // Without a slash, find() gives npos and substr(0, npos) keeps the whole name.
    // "MusicRow/MusicOffSymbol" splits at index 8 into the row "MusicRow" and the child
    // "MusicOffSymbol".
    const auto slash = name.find('/');
    GameObject* o = GameObject::Find(name.substr(0, slash));
    if (o && slash != std::string::npos) {
      engine::Transform* child = o->transform()->Find(name.substr(slash + 1));
      o = child ? child->gameObject() : nullptr;
    }
    // Visibility counts the parents too, so an active child of a hidden row is not shown. A
    // missing object also gives false, which means that EXPECT_FALSE(Shows(...)) cannot tell a
    // hidden object from a misspelt name.
    return o && o->activeInHierarchy();
  }
  // A missing object reads as off. An object that is found has to carry a ToggleButton, as its
  // state is read straight from that component.
  bool SwitchOn(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o && o->GetComponent<game::ToggleButton>()->IsOn();
  }
  // Runs until the script has been posted that many times in all and the
  // game has handled every reply of it.
  bool Answered(const std::string& script, int times = 1) {
    // Both conditions are needed. The count alone would be met as soon as the request was posted,
    // before its reply came; the pending list alone would be clear before the request was ever
    // made.
    const auto handled = [&] {
      for (const auto& call : game::WwwManager::PendingCalls())
        if (call && game::WwwManager::ScriptName(call->url) == script) return false;
      return TimesPosted(script) >= times;
    };
    // The comma expression runs one more frame after a successful wait, so that changes made by
    // the reply's handler can take effect, and then yields true. After a timeout the && stops
    // short and no frame is run.
    return RunUntil(handled, kLimit) && (Frames(1), true);
  }
  // Where the loading cover is taking the player; empty without one.
  std::string Loading() {
    auto* cover = game::FastSceneLoadingScript::Instance();
    return cover ? cover->SceneToLoad : "";
  }
  void InjectOnce(const std::string& script, backend::Fault fault) {
    // The last argument is the number of calls to spoil. It has to be in place before the tap that
    // posts the script, otherwise the backend's own answer is used.
    server().InjectFault(script, std::move(fault), 1);
  }

  // The device's id as text. Database queries need it as a number, hence the std::stoll calls, and
  // it must be assigned again after a later GiveDevice() or they would look up the earlier player.
  std::string uid;
};

TEST_F(SettingsPopupTest, OpensOnTheSettingsTabAndKeepsOneTabActive) {
  SettingsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shows("Content"));
  EXPECT_TRUE(popup->SettingsButton->IsActive());
  EXPECT_FALSE(popup->ProfileButton->IsActive());
  EXPECT_FALSE(popup->CommunityButton->IsActive());
  EXPECT_TRUE(Shows("SettingsTab"));
  EXPECT_FALSE(Shows("ProfileTab"));
  // Checked before the profile tab is touched, so that a load started by merely opening the popup
  // would be caught here.
  EXPECT_FALSE(Posted(SettingsPopupProfile::kLoadScript)) << "the profile loads when it is opened";

  Click("ProfileButton");
  Frames(1);
  EXPECT_TRUE(popup->ProfileButton->IsActive());
  EXPECT_FALSE(popup->SettingsButton->IsActive());
  EXPECT_FALSE(Shows("SettingsTab"));
  EXPECT_TRUE(Shows("ProfileTab"));
  EXPECT_TRUE(Answered(SettingsPopupProfile::kLoadScript));

  // Going back matters as well: the header buttons must hand over the active state in both
  // directions, not only on the first change.
  Click("SettingsButton");
  EXPECT_TRUE(popup->SettingsButton->IsActive());
  EXPECT_FALSE(popup->ProfileButton->IsActive());
}

// Where the community scene cannot load, the popup stays rather than
// leaving the player without a scene.
TEST_F(SettingsPopupTest, TheCommunityTabOpensItsSceneOnlyWhenThereIsOne) {
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered);
    RestartWorld();
    uid = GiveDevice();
    // Registering the scene name with empty contents is how this case gets a community scene that
    // cannot load. It has to follow RestartWorld(), so that it applies to the world the popup is
    // opened in.
    if (!registered) engine::SceneManager::Register(SettingsPopup::kCommunityScene, {});
    ASSERT_NE(Open(), nullptr);
    Click("CommunityButton");
    Frames(2);
    // Without a loading cover Loading() is empty, so the unregistered case checks that no scene
    // change was begun at all, and the next line that the reason was logged.
    EXPECT_EQ(Loading(), registered ? SettingsPopup::kCommunityScene : "");
    EXPECT_EQ(Logged(engine::LogLevel::Error, SettingsPopup::kNoCommunityLog), !registered);
    if (!registered) {
      EXPECT_TRUE(Shows("Content"));
    }
  }
}

// Each switch flips its setting, marks the settings as chosen, and shows
// the new state; a second tap brings the first state back.
TEST_F(SettingsPopupTest, EverySwitchFlipsItsSettingAndMarksTheSettingsChosen) {
  Open();
  game::AudioHandler* audio = game::AudioHandler::Instance();
  // One row per switch, with a way to read the setting behind it, its value before the tap and the
  // state shown for that value. The volumes are in decibels, where 0 is full and therefore on,
  // while 0 in the battery and help prefs means off.
  const struct {
    const char* button;
    std::function<int()> read;
    int before;
    bool onBefore;
  } rows[] = {
      {"QualityButton", [] { return PlayerPrefs::GetInt(StartupScript::kGraphicsQualityPref, 1); },
       1, true},
      {"SoundButton", [audio] { return static_cast<int>(audio->EffectsVolume()); }, 0, true},
      {"MusicButton", [audio] { return static_cast<int>(audio->MusicVolume()); }, 0, true},
      {"BatterySaveButton", [] { return PlayerPrefs::GetInt(StartupScript::kSaveBatteryPref); }, 0,
       false},
      {"HelpButton", [] { return PlayerPrefs::GetInt(SettingsPopupSettings::kHelpPref); }, 0,
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    // The mark is cleared for each row. Left in place, the one set by the previous switch would
    // satisfy the check even if this switch never set it.
    PlayerPrefs::DeleteKey(StartupScript::kChangedSettingsPref);
    EXPECT_EQ(row.read(), row.before);
    EXPECT_EQ(SwitchOn(row.button), row.onBefore);
    Click(row.button);
    EXPECT_EQ(PlayerPrefs::GetInt(StartupScript::kChangedSettingsPref), 1);
    // Only a difference is asked for, since the prefs change between 0 and 1 while the volumes
    // move on a decibel scale.
    EXPECT_NE(row.read(), row.before);
    EXPECT_EQ(SwitchOn(row.button), !row.onBefore);
    Click(row.button);
    EXPECT_EQ(row.read(), row.before);
    EXPECT_EQ(SwitchOn(row.button), row.onBefore);
  }
  // The rows read the volume cut to an int, which would turn -0.5 into 0. This compares the uncut
  // value, so two taps must bring back exactly full volume.
  EXPECT_EQ(audio->EffectsVolume(), SettingsPopupSettings::kFullVolume);
}

TEST_F(SettingsPopupTest, QualityTwiceRestoresHighQualityAndItsVariantOrder) {
  Open();
  // The language is set after opening and before the tap, because the tap builds the variant list
  // and puts the current language at its end as "loc_de".
  game::Player::Data().language = "de";
  Click("QualityButton");
  EXPECT_EQ(PlayerPrefs::GetInt(StartupScript::kGraphicsQualityPref), 0);
  // The order is part of the check: low quality puts "sd" ahead of "hd" and high quality turns
  // them round. Both stay in the list in either case.
  EXPECT_EQ(engine::ContentBundles::ActiveVariants(),
            (std::vector<std::string>{"sd", "hd", "loc_de"}));
  EXPECT_FALSE(SwitchOn("QualityButton"));
  Click("QualityButton");
  EXPECT_EQ(PlayerPrefs::GetInt(StartupScript::kGraphicsQualityPref), 1);
  EXPECT_EQ(engine::ContentBundles::ActiveVariants(),
            (std::vector<std::string>{"hd", "sd", "loc_de"}));
  EXPECT_TRUE(SwitchOn("QualityButton"));
}

TEST_F(SettingsPopupTest, BatterySavingSetsThirtyFramesAtOnce) {
  Open();
  // A known rate of 60 is put in place first, so that the 30 read after the tap can only come from
  // the switch.
  engine::Time::set_targetFrameRate(60);
  Click("BatterySaveButton");
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  EXPECT_EQ(PlayerPrefs::GetInt(StartupScript::kSaveBatteryPref), 1);
  EXPECT_TRUE(SwitchOn("BatterySaveButton"));
  Click("BatterySaveButton");
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(SettingsPopupTest, AMusicVolumeBelowFullShowsOffAndTheSwitchTurnsItFullyOn) {
  // Set before the popup opens, because the switch takes its first state from the volume. At -20
  // dB the music is still audible, yet anything below full counts as off, so the tap goes up to 0
  // dB and not down to silence.
  game::AudioHandler::Instance()->set_MusicVolume(-20);
  Open();
  EXPECT_FALSE(SwitchOn("MusicButton"));
  Click("MusicButton");
  EXPECT_EQ(game::AudioHandler::Instance()->MusicVolume(), 0);
  EXPECT_TRUE(SwitchOn("MusicButton"));
}

TEST_F(SettingsPopupTest, NotificationsSwitchAndBoxTurnPushOffAndOnAgain) {
  // The switch on the settings tab and the separate box control the same setting, so both go
  // through the same steps, each in a fresh world where the setting starts at 1.
  for (const char* control : {"NotificationsButton", "NotificationBox"}) {
    SCOPED_TRACE(control);
    RestartWorld();
    uid = GiveDevice();
    game::FirebaseManager::EnsureCreated();
    // Cleared so that the last check of the loop sees only a mark left by this control's taps.
    PlayerPrefs::DeleteKey(StartupScript::kChangedSettingsPref);
    Open();
    ASSERT_EQ(game::TrekvaleManager::GetNotificationSetting(), 1);
    Click(control);
    // The setting changes with the tap itself; the call that unregisters the device follows and is
    // waited for separately.
    EXPECT_EQ(game::TrekvaleManager::GetNotificationSetting(), 0);
    // Giving the device empties the record of calls.
    EXPECT_TRUE(Answered(game::Trekvale::kUnregisterFirebaseScript)) << "push messages stay on";
    Click(control);
    EXPECT_EQ(PlayerPrefs::GetInt("NotificationSetting"), 1);
    // Only the switch of the settings tab marks the settings as chosen.
    EXPECT_EQ(PlayerPrefs::GetInt(StartupScript::kChangedSettingsPref),
              std::string(control) == "NotificationsButton" ? 1 : 0);
  }
}

TEST_F(SettingsPopupTest, QualityBoxesStoreTheKeysStartUpReads) {
  Open();
  Click("QualityRow");
  Frames(2);
  ASSERT_TRUE(Shows("QualityPanel"));
  EXPECT_TRUE(Shows("HighQualityBox/CheckMark")) << "high quality unless stored otherwise";
  EXPECT_FALSE(Shows("SaveBatteryBox/CheckMark"));
  // Set once the panel is open, so the variant list built by the next tap has to use the language
  // of that moment and end in "loc_sv".
  game::Player::Data().language = "sv";

  Click("HighQualityBox");
  // The box starts ticked, so the first tap turns high quality off and stores 0. The pref is the
  // same one that the switch on the settings tab writes.
  EXPECT_EQ(PlayerPrefs::GetInt(StartupScript::kGraphicsQualityPref), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(StartupScript::kChangedSettingsPref), 1);
  EXPECT_EQ(engine::ContentBundles::ActiveVariants(),
            (std::vector<std::string>{"sd", "hd", "loc_sv"}));
  Click("SaveBatteryBox");
  EXPECT_EQ(PlayerPrefs::GetInt(StartupScript::kSaveBatteryPref), 1);
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  EXPECT_TRUE(Shows("SaveBatteryBox/CheckMark"));

  Click("QualityCloseButton");
  // The panel is looked up while it is still closing, because the pointer is needed again after it
  // has been hidden.
  auto* panel = engine::FindObjectOfType<game::SettingsQualityPopup>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetComponent<engine::Animator>()->GetBool("close"));
  // Closing takes time: the tap raises the animator's "close" flag, and within 0.6 the panel must
  // be hidden and the flag lowered again. A flag left up would still ask for closing the next time
  // the panel opens.
  RunFor(0.6);
  EXPECT_FALSE(Shows("QualityPanel"));
  EXPECT_FALSE(panel->GetComponent<engine::Animator>()->GetBool("close"));
}

TEST_F(SettingsPopupTest, LanguageCodesGoOutAsTheBackendsIds) {
  // "no" and "nb" are both Norwegian and share id 4. Plain "en" is 6 while "en-US" is 1, so the
  // region matters there. A code without an id of its own, such as "fr" or the empty string, falls
  // back to 1.
  const struct {
    const char* code;
    int id;
  } rows[] = {{"en-US", 1}, {"sv", 2}, {"da", 3}, {"no", 4}, {"nb", 4},
              {"de", 5},    {"en", 6}, {"fr", 1}, {"", 1}};
  SettingsPopup* popup = Open();
  for (const auto& row : rows) EXPECT_EQ(SettingsPopup::LocaleId(row.code), row.id) << row.code;
  // All three posts are refused, because an accepted language would start reloading the city,
  // which is not what is looked at here.
  server().InjectFault(SettingsPopup::kLanguageScript,
                       backend::Fault::Body(R"({"success":false,"code":2})"), 3);
  // The three calls are made without waiting in between, so the wait below asks for three posts in
  // all. The ids must arrive in the order of the calls: "nb" as 4, "no" as 4 and "fr" as 1.
  for (const char* code : {"nb", "no", "fr"}) popup->SetLocale(code);
  ASSERT_TRUE(Answered(SettingsPopup::kLanguageScript, 3));
  std::vector<std::string> sent;
  for (const auto& call : Calls(SettingsPopup::kLanguageScript))
    sent.push_back(call.Field("nl").value_or("none"));
  EXPECT_EQ(sent, (std::vector<std::string>{"4", "4", "1"}));
}

TEST_F(SettingsPopupTest, TheCityReloadsOnlyWhenTheLanguageWasKept) {
  // Only a plain true in "success" counts as kept; the text "yes" does not. Of the refusals, code
  // 1 alone opens the failure popup. The others, including replies that cannot be read, leave a
  // warning in the log and nothing on the screen.
  const struct {
    const char* name;
    std::optional<backend::Fault> fault;
    bool reloads;
    bool failurePopup;
  } rows[] = {
      {"kept", std::nullopt, true, false},
      {"unknown language", backend::Fault::Body(R"({"success":false,"code":1})"), false, true},
      {"other refusal", backend::Fault::Body(R"({"success":false,"code":7})"), false, false},
      {"success as text", backend::Fault::Body(R"({"success":"yes","code":0})"), false, false},
      {"malformed", backend::Fault::MalformedBody(), false, false},
      {"not an object", backend::Fault::Body("[1,2]"), false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RestartWorld();
    uid = GiveDevice();
    // RestartWorld() came after SetUp(), so the city is set again here; the reloading case
    // compares the loading cover with it.
    game::Player::Data().currentCitySceneName = kCity;
    game::Player::Data().language = "en";
    SettingsPopup* popup = Open();
    if (row.fault) InjectOnce(SettingsPopup::kLanguageScript, *row.fault);
    popup->SetLocale("de");
    ASSERT_TRUE(Answered(SettingsPopup::kLanguageScript));
    EXPECT_EQ(Loading(), row.reloads ? kCity : "");
    // The player's language changes only after the backend has kept it, so a refusal leaves "en"
    // with nothing to undo.
    EXPECT_EQ(game::Player::Data().language, row.reloads ? "de" : "en");
    EXPECT_EQ(TextPopupScript::Showing(), row.failurePopup);
    if (row.failurePopup) {
      EXPECT_EQ(TextPopupScript::Title(), SettingsPopup::kFailedTitleTerm);
      EXPECT_EQ(TextPopupScript::Text(), SettingsPopup::kFailedTextTerm);
      EXPECT_EQ(TextPopupScript::YesText(), SettingsPopup::kOkTerm);
      // The failure popup is a notice with a single button, so it must have no text for a second
      // one.
      EXPECT_FALSE(TextPopupScript::NoText());
    }
    if (!row.reloads && !row.failurePopup) {
      EXPECT_TRUE(Logged(engine::LogLevel::Warning, SettingsPopup::kRefusedLog));
    }
  }
}

// The profile tab, opened.
class SettingsProfileTest : public SettingsPopupTest {
 protected:
  // Returns once the reply to the load has been handled, so callers can read the fields or type
  // into them without the reply overwriting their text afterwards. Faults and database rows meant
  // for the load must be in place before this call.
  SettingsPopupProfile* OpenProfile() {
    Open();
    Click("ProfileButton");
    EXPECT_TRUE(Answered(SettingsPopupProfile::kLoadScript));
    return Profile();
  }
  // Writes straight into the three fields, replacing what the load or an earlier row put there.
  // Nothing is sent until the save button is tapped.
  void Enter(SettingsPopupProfile* p, const std::string& name, const std::string& username,
             const std::string& email) {
    p->NameTextField->SetText(name);
    p->UsernameTextField->SetText(username);
    p->EmailTextField->SetText(email);
  }
  // A hidden label reads as empty whatever text it still holds, so tables can use "" to mean that
  // no message is shown.
  std::string InfoText(SettingsPopupProfile* p) {
    return p->UsernameInfoText->gameObject()->activeSelf() ? p->UsernameInfoText->text : "";
  }
  // Links the outside id to the account behind uid. The account is looked up through the devices
  // table, so a uid without a device inserts nothing, and an existing link with the same key is
  // replaced. Call it after GiveDevice() and before the profile loads, as the links arrive with
  // the profile.
  void Link(const char* network, const std::string& id) {
    server().Db().Execute(
        "INSERT OR REPLACE INTO social_links (network, external_id, account_id, linked_at) "
        "SELECT ?, ?, account_id, 0 FROM devices WHERE uid = ?",
        {network, id, std::stoll(uid)});
  }
};

TEST_F(SettingsProfileTest, LoadsTheStoredProfileAndItsLinks) {
  // The row is changed behind the game's back, so the texts found in the fields later can only
  // have come through the load script.
  server().Db().Execute(
      "UPDATE accounts SET name = 'Alice Doe', username = 'alice', email = 'a@example.com' "
      "WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
      {std::stoll(uid)});
  Link("facebook", "fb-1");
  // The picture is asked of a port that holds it until the spinner was
  // seen; a name under "invalid" fails at once, and a quick answer could
  // come before the first look.
  auto silent = std::make_unique<SilentPort>();
  // The address must be set before the profile opens, because the picture is requested as soon as
  // the reply names a link.
  platform::SocialNetworkStandIn::Current().graphBaseUrl = silent->Url("graph");
  SettingsPopupProfile* p = OpenProfile();
  EXPECT_EQ(p->NameTextField->GetText(), "Alice Doe");
  EXPECT_EQ(p->UsernameTextField->GetText(), "alice");
  EXPECT_EQ(p->EmailTextField->GetText(), "a@example.com");
  EXPECT_TRUE(Shows("DisconnectButton"));
  EXPECT_FALSE(Shows("ConnectButton"));
  EXPECT_FALSE(Shows("AppleButtons")) << "no sign-in with Apple on this platform";
  // activeSelf is read here in place of Shows(), because the whole group is hidden on this
  // platform. It gives the state of the button itself: with no Apple link, connect is the one
  // switched on inside the hidden group.
  EXPECT_FALSE(p->AppleDisconnectButton->activeSelf());
  EXPECT_TRUE(p->AppleConnectButton->activeSelf());

  // The linked picture loads behind the spinner, which gives way to
  // whatever arrives (here the no-connection placeholder).
  engine::SpriteRenderer* picture = p->Image->Image.get();
  EXPECT_TRUE(p->LoadingIcon->spinning());
  EXPECT_FALSE(picture->gameObject()->activeSelf());
  // Closing the port ends the request it was holding, and only then can the picture component
  // settle on an image. Before this line the spinner is sure to be still turning.
  silent.reset();
  ASSERT_TRUE(RunUntil([&] { return picture->sprite != nullptr; }, kLimit));
  Frames(1);
  EXPECT_FALSE(p->LoadingIcon->spinning());
  EXPECT_TRUE(picture->gameObject()->activeSelf());
  EXPECT_FALSE(p->LoadingIcon->loadingIcon->activeSelf());
}

TEST_F(SettingsProfileTest, UnusableProfileRepliesChangeNothing) {
  // The replies claim success but have no data, data of the wrong type, or one field of the wrong
  // type beside good ones. A single bad field rejects the whole reply: in the third body the user
  // name "x" is fine, yet it must not reach its field because the name is a number.
  const char* bodies[] = {
      R"({"success":true,"code":0})",
      R"({"success":true,"code":0,"data":"alice"})",
      R"({"success":true,"code":0,"data":{"name":7,"username":"x","facebook_id":"fb-1"}})",
      R"({"success":true,"code":0,"data":{"username":["a"],"facebook_id":"fb-1"}})",
      R"({"success":true,"code":0,"data":{"name":"A","facebook_id":{"id":"fb-1"}}})",
      "[]",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    RestartWorld();
    uid = GiveDevice();
    // The load is posted when the tab opens, so the fault has to be waiting before OpenProfile().
    InjectOnce(SettingsPopupProfile::kLoadScript, backend::Fault::Body(body));
    SettingsPopupProfile* p = OpenProfile();
    EXPECT_EQ(p->NameTextField->GetText(), "");
    EXPECT_EQ(p->UsernameTextField->GetText(), "");
    // Some of the bodies name "fb-1" as the link. The account must still be shown as unlinked,
    // because links are taken only from a reply that is accepted as a whole.
    EXPECT_FALSE(Shows("DisconnectButton"));
    EXPECT_TRUE(Shows("ConnectButton"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, SettingsPopupProfile::kNoProfileLog));
  }
}

TEST_F(SettingsProfileTest, InvalidSavesSendNothing) {
  // One input is wrong in each row and the others are good, so the refusal can be put down to that
  // input. Only the short user name has a message under its field.
  const struct {
    const char* name;
    const char* fullName;
    const char* username;
    const char* email;
    const char* info;  // the label under the user name; empty: hidden
  } rows[] = {
      {"user name of 2 letters", "Alice Doe", "al", "a@example.com",
       SettingsPopupProfile::kShortUsernameTerm},
      {"empty e-mail", "Alice Doe", "alice", "", ""},
      {"not an e-mail", "Alice Doe", "alice", "alice.example.com", ""},
      {"name of 2 letters", "Al", "alice", "a@example.com", ""},
  };
  SettingsPopupProfile* p = OpenProfile();
  // The rows share one open profile, so their order matters: the first shows the short-name
  // message, and the second also proves that the message goes away once the user name is long
  // enough.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Enter(p, row.fullName, row.username, row.email);
    Click("SaveButton");
    Frames(3);
    EXPECT_EQ(InfoText(p), row.info);
    EXPECT_FALSE(p->pendingSave);
  }
  // Gives a post that was merely delayed the time to show up before the record is checked for all
  // four rows together.
  RunFor(0.5);
  EXPECT_FALSE(Posted(SettingsPopupProfile::kSaveScript));
}

TEST_F(SettingsProfileTest, ASecondTapWhileSavingSendsNothingAndTheNamesAreStored) {
  SettingsPopupProfile* p = OpenProfile();
  Enter(p, "Alice Doe", "alice", "alice@example.com");
  Click("SaveButton");
  // The flag must be up right after the tap, before any frame has run, since it is what makes the
  // second tap do nothing.
  EXPECT_TRUE(p->pendingSave);
  Click("SaveButton");
  ASSERT_TRUE(Answered(SettingsPopupProfile::kSaveScript));
  // The wait for the first reply would already be over if a second post came late, so some more
  // time passes before the count is taken.
  RunFor(0.5);
  EXPECT_EQ(TimesPosted(SettingsPopupProfile::kSaveScript), 1);
  EXPECT_FALSE(p->pendingSave);
  const auto call = Calls(SettingsPopupProfile::kSaveScript).at(0);
  EXPECT_EQ(call.Field("n"), "Alice Doe");
  EXPECT_EQ(call.Field("un"), "alice");
  // The fields of the call show what the game sent; the query shows that the backend stored it
  // under the account of this device.
  const auto rows = server().Db().Query(
      "SELECT username, email FROM accounts WHERE id = "
      "(SELECT account_id FROM devices WHERE uid = ?)",
      {std::stoll(uid)});
  EXPECT_EQ(rows.at(0).at("username"), "alice");
  EXPECT_EQ(rows.at(0).at("email"), "alice@example.com");
}

TEST_F(SettingsProfileTest, ATakenUserNameIsShownUnderTheField) {
  // Another player has the name already.
  const std::string other = GiveDevice("other-device");
  server().Db().Execute(
      "UPDATE accounts SET username = 'alice' WHERE id = "
      "(SELECT account_id FROM devices WHERE uid = ?)",
      {std::stoll(other)});
  // The player's device is given after the other one, so that the popup opens as this player and
  // not as the owner of the name.
  uid = GiveDevice();
  SettingsPopupProfile* p = OpenProfile();
  // Typed with a capital while the stored name is "alice", so names that differ only in case must
  // count as the same.
  Enter(p, "Alice Doe", "Alice", "alice@example.com");
  Click("SaveButton");
  ASSERT_TRUE(Answered(SettingsPopupProfile::kSaveScript));
  EXPECT_EQ(InfoText(p), SettingsPopupProfile::kTakenUsernameTerm);
  EXPECT_FALSE(p->pendingSave);
}

TEST_F(SettingsProfileTest, ADisconnectShowsTheAccountUnlinkedOnlyWhenTheBackendDroppedIt) {
  // A disconnect counts as done only on a proper success. A refusal, a text in place of true and
  // an unreadable body all leave the account linked.
  const struct {
    const char* name;
    std::optional<backend::Fault> fault;
    bool dropped;
  } rows[] = {
      {"dropped", std::nullopt, true},
      {"refused", backend::Fault::Body(R"({"success":false,"code":1})"), false},
      {"success as text", backend::Fault::Body(R"({"success":"maybe"})"), false},
      {"malformed", backend::Fault::MalformedBody(), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RestartWorld();
    uid = GiveDevice();
    // The link goes in after the new device, whose account it is tied to, and before the profile
    // loads, so that the disconnect button is there to be tapped.
    Link("facebook", "fb-1");
    PlayerPrefs::SetInt(game::FacebookMethods::kConnectedPref, 1);
    SettingsPopupProfile* p = OpenProfile();
    ASSERT_TRUE(Shows("DisconnectButton"));
    if (row.fault) InjectOnce(SettingsPopupProfile::kFacebookDisconnectScript, *row.fault);
    Click("DisconnectButton");
    // The connected pref drops to 0 with the tap, ahead of the reply. If the backend did not drop
    // the link, the pref must be put back to 1, which is checked after the reply.
    EXPECT_EQ(PlayerPrefs::GetInt(game::FacebookMethods::kConnectedPref), 0);
    ASSERT_TRUE(Answered(SettingsPopupProfile::kFacebookDisconnectScript));
    EXPECT_FALSE(p->pendingSave);
    EXPECT_EQ(Shows("DisconnectButton"), !row.dropped);
    EXPECT_EQ(Shows("ConnectButton"), row.dropped);
    EXPECT_EQ(PlayerPrefs::GetInt(game::FacebookMethods::kConnectedPref), row.dropped ? 0 : 1);
    if (!row.dropped) {
      EXPECT_TRUE(Logged(engine::LogLevel::Warning, SettingsPopupProfile::kStillLinkedLog));
    }
  }
}

TEST_F(SettingsProfileTest, ALinkReloadsTheProfileAndOnlyOneRunsAtATime) {
  // Only a registered account can be linked.
  bool registered = false;
  game::WwwManager::DoPostJson(ApiUrl() + "login_quickstart.php",
                               game::FormFields{{"start_city", "1"}, {"start_energy", "50"}},
                               [&](const std::optional<game::Json>& reply) {
                                 if (reply) game::WwwManager::StoreSession(*reply);
                                 registered = true;
                               });
  ASSERT_TRUE(RunUntil([&] { return registered; }, kLimit));
  game::FacebookMethods::ActivateApp();
  // The connect button needs the social library ready, and it becomes so only some time after
  // ActivateApp().
  ASSERT_TRUE(RunUntil([] { return game::FacebookMethods::Initiated(); }, kLimit));
  auto& social = platform::SocialNetworkStandIn::Current();

  // The cancelled login has to come first: once the account is linked, the connect button gives
  // way to the disconnect button and could not start another try.
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked);
    social.answers.login = linked ? platform::Answer::Ok() : platform::Answer::Cancel();
    Frames(1);
    // The second pass goes on in the popup left open by the first, which also shows that a
    // cancelled login leaves the profile usable.
    SettingsPopupProfile* p = linked ? Profile() : OpenProfile();
    // The base for the count below, as posts are counted over both passes. The first pass stays at
    // its one load; the second goes from 1 to 2, because a made link loads the profile again.
    const int loads = TimesPosted(SettingsPopupProfile::kLoadScript);
    Click("ConnectButton");
    EXPECT_TRUE(p->pendingSave);
    // While the first link is pending, neither a second connect nor a disconnect may start.
    // DisconnectFromFacebook() is called directly because its button is hidden at this point.
    Click("ConnectButton");
    p->DisconnectFromFacebook();
    ASSERT_TRUE(RunUntil([&] { return !p->pendingSave; }, kLimit));
    Frames(2);
    EXPECT_EQ(TimesPosted(SettingsPopupProfile::kLoadScript), loads + (linked ? 1 : 0));
    EXPECT_EQ(TimesPosted("save_facebook_user.php"), linked ? 1 : 0) << "one link at a time";
    EXPECT_EQ(Shows("DisconnectButton"), linked);
    EXPECT_EQ(Shows("ConnectButton"), !linked);
    EXPECT_FALSE(Posted(SettingsPopupProfile::kFacebookDisconnectScript));
  }
}

TEST_F(SettingsPopupTest, RemovingTheAccountLeavesOnlyTheRemovedScene) {
  // All three outcomes are canned, the successful one too, so the test does not depend on how the
  // server would treat a real request.
  const struct {
    const char* name;
    backend::Fault fault;
    bool removed;
  } rows[] = {
      {"refused", backend::Fault::Body(R"({"success":false,"code":3})"), false},
      {"malformed", backend::Fault::MalformedBody(), false},
      {"removed", backend::Fault::Body(R"({"success":true,"code":0})"), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RestartWorld();
    uid = GiveDevice();
    Open();
    Click("RemoveAccountButton");
    Frames(2);
    ASSERT_TRUE(TextPopupScript::Showing());
    EXPECT_EQ(TextPopupScript::Title(), SettingsPopupSettings::kRemoveTitleTerm);
    EXPECT_EQ(TextPopupScript::Text(), SettingsPopupSettings::kRemoveTextTerm);
    EXPECT_EQ(TextPopupScript::YesText(), SettingsPopupSettings::kYesTerm);
    EXPECT_EQ(TextPopupScript::NoText(), SettingsPopupSettings::kNoTerm);
    // This request goes to a different server object than the other scripts, so both the fault and
    // the record of calls are taken from there.
    server().kelm().InjectFault("request_account_deletion.php", row.fault, 1);
    const auto requests = [&] {
      std::vector<backend::ScriptCall> out;
      for (const auto& call : server().kelm().Received())
        if (call.script == "request_account_deletion.php") out.push_back(call);
      return out;
    };
    // Only requests beyond this count belong to the current row, which keeps any that are already
    // in the record from ending the wait early.
    const size_t before = requests().size();
    const auto received = [&] { return requests().size() > before; };
    // The first pair of brackets fetches the callback, the second runs it, which is the same as
    // the player agreeing.
    TextPopupScript::YesCallback()();
    ASSERT_TRUE(RunUntil(received, kLimit));
    EXPECT_EQ(requests().back().Field("game_player_id"), uid);
    // The wait above ends when the request arrives, not when its reply has been handled. This
    // gives the reply and any change of scene time to finish, and a refusal time to show that it
    // changes nothing.
    RunFor(0.5);
    EXPECT_EQ(PlayerPrefs::GetInt(StartupScript::kAccountRemovedPref), row.removed ? 1 : 0);
    // The stored uid is the device's hold on its account, so it may go only after a confirmed
    // removal; a refused player must still be able to play on.
    EXPECT_EQ(PlayerPrefs::HasKey(game::Trekvale::kUidPref), !row.removed);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    ASSERT_NE(active, nullptr);
    // Only a success leads to the removed scene and takes the popup away. After a refused or
    // unreadable reply the popup is still open in the scene it was in.
    EXPECT_EQ(active->name() == StartupScript::kAccountRemovedScene, row.removed);
    EXPECT_EQ(engine::FindObjectOfType<SettingsPopup>() != nullptr, !row.removed);
  }
}

TEST_F(SettingsPopupTest, TheOlderSocialSwitchLogsOutAndWipesTheDevice) {
  PlayerPrefs::SetInt(game::FacebookMethods::kConnectedPref, 1);
  // A key with no part in the connection itself. It tells the two answers apart: it stays after
  // cancel and is gone after logging out.
  PlayerPrefs::SetInt("MENU_PASSPORT", 1);
  GameObject* o = GameObject::Create("FacebookLogin");
  auto* social = o->AddComponent<game::FacebookLoginSettings>();
  // The two objects are assigned before the first frames run, because the component chooses
  // between them from the connected pref when it starts.
  social->LoggedInObject = GameObject::Create("LoggedIn", o->transform());
  social->LoggedOutObject = GameObject::Create("LoggedOut", o->transform());
  Frames(2);
  EXPECT_TRUE(social->LoggedInObject->activeSelf());
  EXPECT_FALSE(social->LoggedOutObject->activeSelf());

  o->SendMessage("Clicked");
  Frames(2);
  ASSERT_TRUE(TextPopupScript::Showing());
  EXPECT_EQ(TextPopupScript::Title(), "Log out");
  EXPECT_EQ(TextPopupScript::YesText(), "Log out");
  EXPECT_EQ(TextPopupScript::NoText(), "Cancel");
  // The cancel button may have no callback, and calling an empty one would throw, so it is run
  // only if there is one.
  if (TextPopupScript::NoCallback()) TextPopupScript::NoCallback()();
  EXPECT_TRUE(PlayerPrefs::HasKey("MENU_PASSPORT")) << "cancel keeps everything";

  TextPopupScript::YesCallback()();
  EXPECT_FALSE(PlayerPrefs::HasKey("MENU_PASSPORT"));
  EXPECT_FALSE(PlayerPrefs::HasKey(game::Trekvale::kUidPref));
  // A missing key reads as 0 too, so this holds whether the pref was set to 0 or wiped with the
  // rest.
  EXPECT_EQ(PlayerPrefs::GetInt(game::FacebookMethods::kConnectedPref), 0);
  EXPECT_FALSE(game::WwwManager::UID());
  // The prefs are wiped within the callback, but the change to the start-up scene needs frames to
  // take place.
  Frames(2);
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->name(), StartupScript::kSceneName);
}

TEST_F(SettingsPopupTest, TheRateMarkShowsUntilThisVersionIsRated) {
  for (bool rated : {false, true}) {
    SCOPED_TRACE(rated);
    RestartWorld();
    // RatedKey() gives the key for the running version. The other key set here belongs to 0.9.0
    // and is present in both passes, so it must not hide the mark by itself.
    if (rated) PlayerPrefs::SetInt(game::RateButton::RatedKey(), 4);
    PlayerPrefs::SetInt("APP_RATED0.9.0", 5);  // an older version's rating
    Open();
    EXPECT_EQ(Shows("RateRow/Exclamation"), !rated);
    // The row opens the rating popup in both passes; a rating already given takes away the mark,
    // not the way in.
    Click("RateRow");
    EXPECT_TRUE(Shows("RatePopup"));
  }
}

// The scale is 20 * log10(value / 100): 50 gives 20 * log10(0.5) = -6.0206 and 10 gives -20. Zero
// has no logarithm, so it is set to the floor of -80. LevelOf() goes the other way, 10^(-20 / 20)
// = 0.1. No fixture is needed, as both are static functions without a world.
TEST(VolumeScaleTest, SliderValuesAndDecibelsMatch) {
  const struct {
    int64_t value;
    float decibels;
  } rows[] = {{100, 0}, {50, -6.0206f}, {10, -20}, {1, -40}, {0, -80}};
  for (const auto& row : rows) {
    EXPECT_NEAR(game::MusicSettings::DecibelsOf(row.value), row.decibels, 1e-3) << row.value;
  }
  EXPECT_FLOAT_EQ(game::MusicSettings::LevelOf(-20), 0.1f);
  EXPECT_FLOAT_EQ(game::MusicSettings::LevelOf(0), 1);
}

TEST_F(SettingsPopupTest, VolumeSlidersStartAtTheStoredVolumeAndThenSetIt) {
  game::AudioHandler* audio = game::AudioHandler::Instance();
  // Both volumes are stored before opening, because the sliders take their starting places from
  // them, and they differ so that a mix-up of the two would show.
  audio->set_MusicVolume(-20);
  audio->set_EffectsVolume(0);
  Open();
  auto* music = engine::FindObjectOfType<game::MusicSettings>();
  auto* sound = engine::FindObjectOfType<game::SoundSettings>();
  ASSERT_TRUE(music && sound);
  EXPECT_TRUE(Shows("MusicRow/MusicOffSymbol")) << "shown until the slider is set";
  RunFor(0.5);
  EXPECT_FALSE(music->valueSet) << "input waits for the opening move";
  // Together with the wait before it 1.1 has passed, by which time the opening move must be over
  // and both sliders must accept input.
  RunFor(0.6);
  ASSERT_TRUE(music->valueSet && sound->valueSet);
  EXPECT_EQ(music->Slider->SliderValue, 10) << "-20 dB is the 0.1 position";
  EXPECT_EQ(sound->Slider->SliderValue, 100);
  // The move to the starting place must not write the volume on its way, or opening the settings
  // would change what the player hears.
  EXPECT_FLOAT_EQ(audio->MusicVolume(), -20);
  EXPECT_FALSE(Shows("MusicRow/MusicOffSymbol"));

  // Half way gives -6.0206 dB, the left end the floor of -80 and the off symbol, and the right end
  // full volume. The last move follows the silent one, so it also shows that the symbol goes away
  // again.
  const struct {
    float fraction;
    float decibels;
    bool off;
  } moves[] = {{0.5f, -6.0206f, false}, {0, -80, true}, {1, 0, false}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.fraction);
    // Positions are worked out from the track's own ends, so 0.5 is the middle wherever the slider
    // lies in the scene.
    for (game::SliderScript* slider : {music->Slider.get(), sound->Slider.get()})
      slider->NewPosition(slider->LeftMost +
                          move.fraction * (slider->RightMost - slider->LeftMost));
    Frames(2);
    EXPECT_NEAR(audio->MusicVolume(), move.decibels, 1e-3);
    EXPECT_NEAR(audio->originalMusicVolume, move.decibels, 1e-3) << "fades come back to it";
    EXPECT_NEAR(audio->EffectsVolume(), move.decibels, 1e-3);
    EXPECT_EQ(Shows("MusicRow/MusicOffSymbol"), move.off);
    EXPECT_EQ(Shows("SoundRow/SoundOffSymbol"), move.off);
  }
}

// The language row and its list.
class SettingsLanguageTest : public SettingsPopupTest {
 protected:
  // Opens the list with the localisation library and the player on Swedish.
  game::SettingsLanguagePopup* OpenList() {
    // The popup opens first and the language is changed after it, in both the localisation library
    // and the player data, so that the two agree when the list looks for the current row.
    Open();
    engine::LocalizationManager::SetLanguageAndCode("Swedish", "sv", false);
    game::Player::Data().language = "sv";
    Click("LanguageRow");
    EXPECT_TRUE(Answered(game::SettingsLanguagePopup::kScript));
    // The search includes inactive objects, because a list that could not be loaded stays hidden
    // and the tests still need to look at it.
    auto* list = engine::FindObjectOfType<game::SettingsLanguagePopup>(true);
    // Gives the opening animation time to finish before callers tap rows or close the list.
    RunFor(0.7);
    return list;
  }
  std::vector<std::string> Codes(game::SettingsLanguagePopup* list) {
    std::vector<std::string> codes;
    for (const auto& row : list->SelectListItems) codes.push_back(row->LanguageCode);
    return codes;
  }
  // Null if the list has no such language. Closing empties the list, so a row should be fetched
  // and used while it is open.
  game::SettingsLanguageItem* Row(game::SettingsLanguagePopup* list, const std::string& code) {
    for (const auto& row : list->SelectListItems)
      if (row->LanguageCode == code) return row.get();
    return nullptr;
  }
};

TEST_F(SettingsLanguageTest, TheListCentresTheCurrentLanguageAndClosingItUnmovedSendsNothing) {
  // A std::string and not a literal, so that it can be joined to the log text with + at the end.
  const std::string current = "sv";
  game::SettingsLanguagePopup* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"en", "de", "sv", "da", "no"}));
  EXPECT_TRUE(list->Scroller->enabled());
  ASSERT_TRUE(list->SelectedItem);
  EXPECT_EQ(list->SelectedItem->LanguageCode, current);
  // The scroll range ends at the offset of the last row, so the last language can be brought to
  // the centre but not past it.
  EXPECT_FLOAT_EQ(list->Scroller->MaxScroll, list->SelectListItems.back()->WorldYOffset);
  // The spring centres the row; rows shrink away from the centre line and
  // only distant ones take taps.
  RunFor(3);
  EXPECT_NEAR(list->SelectedItem->transform()->localScale().x, 1, 0.02);
  // "en" lies two rows above the current "sv". Two rows make 2.5 units, so neighbours are 1.25
  // apart, and at that distance "en" has already shrunk to its smallest size.
  game::SettingsLanguageItem* first = Row(list, "en");
  EXPECT_FLOAT_EQ(first->transform()->localScale().x, first->minScale);
  EXPECT_TRUE(first->tapCollider->enabled()) << "2.5 units above the centre";
  EXPECT_FALSE(Row(list, "de")->tapCollider->enabled()) << "never more than 1.25 away";
  // A row gets its tap collider by being more than 1.25 away and keeps it when it comes back. "sv"
  // travelled from 2.5 below to the centre, so it has one; "de" went from 1.25 below to 1.25 above
  // and never got one.
  EXPECT_TRUE(list->SelectedItem->tapCollider->enabled()) << "it started 2.5 below";

  Click("LanguageCloseButton");
  EXPECT_TRUE(list->GetComponent<engine::Animator>()->GetBool("close"));
  RunFor(0.6);
  EXPECT_FALSE(Shows("LanguagePopup"));
  EXPECT_TRUE(list->SelectListItems.empty());
  // The chosen language is reported to the callback even when it is the current one, as the log
  // line below shows, but only a different one may be posted.
  EXPECT_FALSE(Posted(game::LanguageSettings::kScript));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, game::LanguageSettings::kChosenLog + current));
}

TEST_F(SettingsLanguageTest, AnEmptyOrMissingListReportsNothingOnClosing) {
  // An empty list is a valid reply and opens without rows. An unreadable body, or rows that are
  // not objects, keep the popup shut.
  const struct {
    const char* name;
    backend::Fault fault;
    bool opens;
  } rows[] = {
      {"empty", backend::Fault::Body(R"({"success":true,"code":0,"data":[]})"), true},
      {"malformed", backend::Fault::MalformedBody(), false},
      {"rows not objects", backend::Fault::Body(R"({"success":true,"data":["en"]})"), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RestartWorld();
    uid = GiveDevice();
    InjectOnce(game::SettingsLanguagePopup::kScript, row.fault);
    game::SettingsLanguagePopup* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Shows("LanguagePopup"), row.opens);
    EXPECT_TRUE(list->SelectListItems.empty());
    EXPECT_TRUE(list->selectedCallback) << "the callback stays stored";
    // Called directly because in two of the rows the popup never opened, so there is no button to
    // tap. Closing a hidden list must be harmless too, and with no selected row the stored
    // callback must not run.
    list->Close();
    RunFor(0.6);
    EXPECT_FALSE(Shows("LanguagePopup"));
    EXPECT_FALSE(Logged(engine::LogLevel::Info, game::LanguageSettings::kChosenLog));
    EXPECT_FALSE(Posted(game::LanguageSettings::kScript));
  }
}

TEST_F(SettingsLanguageTest, AnotherRowSwitchesTheLanguageAndTheCityReloadsOnlyWhenItIsKept) {
  for (bool kept : {false, true}) {
    SCOPED_TRACE(kept);
    RestartWorld();
    uid = GiveDevice();
    game::Player::Data().currentCitySceneName = kCity;
    game::SettingsLanguagePopup* list = OpenList();
    game::SettingsLanguageItem* german = Row(list, "de");
    ASSERT_NE(german, nullptr);
    // The tap only selects the row and starts the spring. Nothing is switched or sent until the
    // list is closed.
    german->SendMessage("Clicked");
    EXPECT_EQ(list->SelectedItem.get(), german);
    RunFor(3);
    EXPECT_NEAR(german->transform()->position().y,
                list->SelectItemOverlay->transform()->position().y, 0.05)
        << "the spring carries the row to the centre";
    // Only this pass gets a canned success. The other is left to the backend's own answer, which
    // the checks below expect to be a refusal.
    if (kept) {
      InjectOnce(game::LanguageSettings::kScript,
                 backend::Fault::Body(R"({"success":true,"code":0})"));
    }
    Click("LanguageCloseButton");
    // Unlike SetLocale(), which waits for the backend, this path switches before the reply, so the
    // language is "de" in both passes and only the reload depends on the answer.
    EXPECT_EQ(game::Player::Data().language, "de") << "switched at once";
    ASSERT_TRUE(Answered(game::LanguageSettings::kScript));
    // The id sent here comes from a translated term of the language just switched to, not from
    // SettingsPopup::LocaleId().
    EXPECT_EQ(Calls(game::LanguageSettings::kScript).at(0).Field("nl"),
              game::TrekvaleManager::GetTranslatedTerm(game::LanguageSettings::kLocaleIdTerm));
    EXPECT_EQ(Loading(), kept ? kCity : "");
    EXPECT_EQ(game::Player::Data().language, "de") << "a refusal keeps the switched language";
  }
}

TEST_F(SettingsLanguageTest, AFixedLanguageButtonSwitchesThenOpensTheList) {
  Open();
  game::Player::Data().language = "en";
  GameObject* o = GameObject::Create("GermanButton");
  auto* chooser = o->AddComponent<game::LanguageChooser>();
  // The button is made outside the popup, so its controller is wired by hand to the one in the
  // open scene before the tap.
  chooser->Controller = engine::FindObjectOfType<game::LanguageSettings>();
  chooser->LanguageCode = "de";
  o->SendMessage("Clicked");
  // Read before any frame runs: the switch happens within the tap, while the post of the language
  // and the loading of the list are waited for after it.
  EXPECT_EQ(game::Player::Data().language, "de");
  EXPECT_TRUE(Answered(game::LanguageSettings::kScript));
  EXPECT_TRUE(Answered(game::SettingsLanguagePopup::kScript));
  EXPECT_TRUE(Shows("LanguagePopup"));
}

}  // namespace
