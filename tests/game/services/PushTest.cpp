// Push messages: the banner record built from a message, the route grammar
// with its address and scene checks, and the banner waiting for a quiet
// moment, hiding itself and following its route on a tap.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/quiz/QuestionController.h"
#include "game/services/NotificationsManager.h"
#include "game/services/QzNotification.h"
#include "game/services/ReceivedNotificationScript.h"
#include "game/ui/PopupsManager.h"
#include "platform/SystemServicesStandIn.h"

using game::NotificationsManager;
using game::QzNotification;
using game::QzNotificationType;
using game::ReceivedNotificationScript;

namespace {

// Fills the notification part, which Build needs before it gives a record. The data pairs are
// optional, so a message without a type is made by leaving them out.
platform::PushMessage Message(std::string title, std::string body,
                              std::vector<std::pair<std::string, std::string>> data = {}) {
  platform::PushMessage m;
  m.notification = platform::PushNotification{std::move(title), std::move(body)};
  m.data = std::move(data);
  return m;
}

// Characters are dropped one by one and the rest closes up: "<b>Win 100 €!</b>" loses the angle
// brackets and the euro sign but keeps the slash, giving "bWin 100 !/b". Å and ö stay while é
// goes, so this is not a plain ASCII filter. In the "caf" row é, the emoji and the stray byte 0xFF
// vanish, and the three spaces around them remain.
TEST(PushRecordTest, KeepsOnlyTheCharactersABannerShows) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<b>Win 100 €!</b>", "bWin 100 !/b"},
      {"Åre & Malmö: 2/3 #1?", "Åre & Malmö: 2/3 #1?"},
      {"a=b@c[d]{e}~|^\\`", "abcde"},
      {"tab\tnew\nline", "tabnewline"},
      {"ok;done_", "ok;done_"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80 \xFF end", "caf   end"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QzNotification::Clean(c.in), c.out) << c.in;
}

// The type is matched with its case, so "Arena" falls back to Notification just as the unknown
// "guitar" does. An unknown type still gives a record.
TEST(PushRecordTest, BuildsAnAutoHidingRecordTypedByItsExactDataType) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> data;
    QzNotificationType type;
  } cases[] = {
      {{}, QzNotificationType::Notification},
      {{{"type", "arena"}}, QzNotificationType::Arena},
      {{{"type", "chat"}}, QzNotificationType::Chat},
      {{{"type", "Arena"}}, QzNotificationType::Notification},
      {{{"type", "guitar"}}, QzNotificationType::Notification},
  };
  for (const Case& c : cases) {
    // The angle brackets in the title show that Build cleans the text as well: "Hi <you>" must
    // come out as "Hi you".
    platform::PushMessage m = Message("Hi <you>", "Body!", c.data);
    std::optional<QzNotification> n = QzNotification::Build(&m);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Type, c.type);
    EXPECT_EQ(n->Title, "Hi you");
    EXPECT_EQ(n->Message, "Body!");
    EXPECT_EQ(n->Route, "PUSH_NOTIFICATION");
    EXPECT_TRUE(n->AutoHide);
    EXPECT_EQ(n->ShowTime, 4);
    EXPECT_EQ(n->Id, 0);
  }
  // A known type is not enough: without the notification part there is nothing to show, so Build
  // gives no record. A null message is answered the same way.
  platform::PushMessage dataOnly;
  dataOnly.data = {{"type", "chat"}};
  EXPECT_FALSE(QzNotification::Build(&dataOnly));
  EXPECT_FALSE(QzNotification::Build(nullptr));
}

class PushTest : public testing_support::GameTest {
 protected:
  // Both scene builders are empty because the routes need just the names to be known. One name
  // goes to the scene manager and the other to the content bundles, so the route table covers both
  // sources of scenes.
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    engine::SceneManager::Register("KnownScene", [](engine::Scene&) {});
    engine::ContentBundles::RegisterScene("BundlePopup",
                                          [](engine::Scene&, const engine::ContentBundle&) {});
  }

  // Returns a reference, so a before-and-after comparison has to copy the size first.
  const std::vector<std::string>& Opened() {
    return platform::SystemServicesStandIn::Current().OpenedUrls();
  }

  // Reads the reports from the requests the server received. Repeats stay in the list, so a banner
  // reported twice shows up, and a request without the id field appears as "?" instead of being
  // skipped.
  std::vector<std::string> SeenIds() {
    std::vector<std::string> ids;
    for (const auto& call : server().Received())
      if (call.script == "seen_notification.php") ids.push_back(call.Field("i").value_or("?"));
    return ids;
  }

  // Bypasses Build, which gives Id 0, because the tests need ids of their own: the id appears in
  // the banner object's name and in the seen report.
  QzNotification Notice(int64_t id, std::string route = "PUSH_NOTIFICATION", bool autoHide = true) {
    QzNotification n;
    n.Id = id;
    n.Route = std::move(route);
    n.AutoHide = autoHide;
    n.ShowTime = 4;
    n.Title = "Title " + std::to_string(id);
    return n;
  }

  // Banners now on screen.
  int Showing() {
    // A waiting banner already has its object, so finding the script is not enough. The enabled
    // collider is what tells a shown banner from a waiting one.
    int n = 0;
    for (auto& o : world().objects())
      if (o->alive())
        if (auto* c = o->GetComponent<engine::BoxCollider2D>())
          n += o->GetComponent<ReceivedNotificationScript>() && c->enabled();
    return n;
  }
};

TEST_F(PushTest, RoutesOpenOnlyWebAddressesAndScenesTheGameHas) {
  struct Case {
    const char* route;
    bool handled;
    const char* opened;  // the address opened, if any
  } cases[] = {
      {"EXT;https://trekvale.example/news", true, "https://trekvale.example/news"},
      {"EXT;HTTP://trekvale.example", true, "HTTP://trekvale.example"},
      {"EXT", false, nullptr},
      {"EXT;", false, nullptr},
      {"EXT;https://", false, nullptr},
      {"EXT;javascript:alert(1)", false, nullptr},
      {"EXT;file:///etc/passwd", false, nullptr},
      {"EXT;market://details?id=x", false, nullptr},
      {"OPEN_SCENE", false, nullptr},
      {"OPEN_SCENE;", false, nullptr},
      {"OPEN_SCENE;NoSuchScene", false, nullptr},
      {"OPEN_SCENE;KnownScene", true, nullptr},
      {"OPEN_POPUP_SCENE;BundlePopup;ignored", true, nullptr},
      {"OPEN_AB_POPUP_SCENE;BundlePopup", true, nullptr},
      {"OPEN_POPUP_SCENE;../../etc", false, nullptr},
      {"PUSH_NOTIFICATION", false, nullptr},
      {"ext;https://trekvale.example", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    // The list of opened addresses grows over the whole table, so each row compares with the count
    // at its own start.
    size_t before = Opened().size();
    EXPECT_EQ(NotificationsManager::HandleRoute(c.route), c.handled) << c.route;
    if (c.opened) {
      // Must stop the test on a mismatch, since back() on an empty list is undefined.
      ASSERT_EQ(Opened().size(), before + 1) << c.route;
      EXPECT_EQ(Opened().back(), c.opened);
    } else {
      // Runs for handled scene routes too: following one must not open an address as a side
      // effect.
      EXPECT_EQ(Opened().size(), before) << c.route;
    }
  }
  EXPECT_TRUE(world().log().Contains(engine::LogLevel::Warning, "javascript:alert(1)"));
  EXPECT_TRUE(world().log().Contains(engine::LogLevel::Warning, "NoSuchScene"));
}

// Two things hold the banner back at the start, and they are lifted one at a time so that each is
// seen to be enough by itself.
TEST_F(PushTest, ABannerWaitsForTheLastPopupAndForTheQuestionGame) {
  auto* popups = game::PopupsManager::Instance();
  engine::GameObject* popup = engine::GameObject::Create("SomePopup");
  // The entry is not taken out of the list later on. Destroying the popup object has to be enough
  // to end the wait.
  popups->Popups.emplace_back(popup);
  game::QuestionController::Instance()->started = true;
  QzNotification n = Notice(5);
  ASSERT_NE(ReceivedNotificationScript::Show(&n), nullptr);
  EXPECT_TRUE(world().log().Contains("About to show notification: Title 5"));
  // The object exists from the call to Show, long before the banner is on screen.
  ASSERT_NE(engine::GameObject::Find("ReceivedNotification (5)"), nullptr);

  RunFor(3);
  EXPECT_FALSE(ReceivedNotificationScript::ShowingBanner());
  EXPECT_EQ(Showing(), 0);
  engine::Destroy(popup);
  RunFor(3);
  EXPECT_FALSE(ReceivedNotificationScript::ShowingBanner()) << "shown during a question game";
  game::QuestionController::Instance()->started = false;
  // With nothing holding it any longer, the banner has 1.1 seconds to appear.
  RunFor(1.1);
  EXPECT_TRUE(ReceivedNotificationScript::ShowingBanner());
  EXPECT_EQ(Showing(), 1);

  // Hides itself after its show time and reports it seen once.
  RunFor(5);
  // Five seconds have passed, which covers the record's show time of 4.
  EXPECT_FALSE(ReceivedNotificationScript::ShowingBanner());
  EXPECT_EQ(engine::GameObject::Find("ReceivedNotification (5)"), nullptr);
  ASSERT_TRUE(RunUntil([this] { return !SeenIds().empty(); }, 30));
  // The extra frames give a second report the chance to arrive before the list is compared with
  // exactly one id.
  Frames(5);
  EXPECT_EQ(SeenIds(), std::vector<std::string>{"5"});
}

TEST_F(PushTest, BannersArrivingTogetherShowOneAfterTheOther) {
  QzNotification a = Notice(1), b = Notice(2);
  ReceivedNotificationScript::Show(&a);
  ReceivedNotificationScript::Show(&b);
  int most = 0;
  bool sawBoth = false;
  std::vector<int64_t> order;
  // The limit of 1200 frames ends the loop if a banner gets stuck. Stepping one frame at a time
  // matters, because a short overlap of the two banners would be missed with longer steps.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Frames(1);
    most = std::max(most, Showing());
    // An id is added when it differs from the last one, so a banner shown for many frames gives
    // one entry.
    for (auto& o : world().objects())
      if (o->alive())
        if (auto* banner = o->GetComponent<ReceivedNotificationScript>())
          if (o->GetComponent<engine::BoxCollider2D>()->enabled() &&
              (order.empty() || order.back() != banner->notification->Id))
            order.push_back(banner->notification->Id);
    sawBoth = order.size() >= 2;
    // The pause between the banners also has nothing showing, hence the loop ends there only after
    // both ids were seen.
    if (sawBoth && Showing() == 0) break;
  }
  EXPECT_EQ(most, 1);
  EXPECT_TRUE(sawBoth);
  EXPECT_FALSE(ReceivedNotificationScript::ShowingBanner());
}

TEST_F(PushTest, ATapReportsTheBannerSeenAndFollowsItsRouteOnce) {
  // Auto-hide is off so that the tap, and not the show time, is what ends the banner.
  QzNotification n = Notice(9, "EXT;https://trekvale.example/promo", false);
  ReceivedNotificationScript* banner = ReceivedNotificationScript::Show(&n);
  ASSERT_NE(banner, nullptr);
  // This reference turns empty once the object is destroyed, while the plain banner pointer would
  // dangle. After the wait for it to empty, banner must not be used.
  engine::Ref<engine::GameObject> obj(banner->gameObject());
  // A tap before the banner shows does nothing.
  banner->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(Opened().empty());
  ASSERT_TRUE(RunUntil([] { return ReceivedNotificationScript::ShowingBanner(); }, 5));
  banner->gameObject()->SendMessage("Clicked");
  // No frame passes between the two taps, so the banner is still there and has to turn the second
  // one down itself.
  banner->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(banner->routeHandled);
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://trekvale.example/promo"});
  ASSERT_TRUE(RunUntil([&] { return !obj; }, 5));
  EXPECT_FALSE(ReceivedNotificationScript::ShowingBanner());
  ASSERT_TRUE(RunUntil([this] { return !SeenIds().empty(); }, 30));
  Frames(5);
  EXPECT_EQ(SeenIds(), std::vector<std::string>{"9"});
}

// Tries a second Init, a manager added by hand and a scene change in a row. The live objects are
// counted as well, because Instance alone would not reveal a second manager.
TEST_F(PushTest, TheManagerIsMadeOnceAndSurvivesSceneChanges) {
  NotificationsManager::Init();
  NotificationsManager* first = NotificationsManager::Instance();
  ASSERT_NE(first, nullptr);
  NotificationsManager::Init(true);
  engine::GameObject::Create("NotificationsManager")->AddComponent<NotificationsManager>();
  engine::SceneManager::LoadScene("KnownScene");
  Frames(3);
  EXPECT_EQ(NotificationsManager::Instance(), first);
  int alive = 0;
  for (auto& o : world().objects())
    if (o->alive() && o->GetComponent<NotificationsManager>()) ++alive;
  EXPECT_EQ(alive, 1);
}

}  // namespace
