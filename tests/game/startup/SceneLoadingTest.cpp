// Changes of the main scene behind the loading cover, through the loading
// scene, to scenes from content bundles and from the app, against the real
// loopback backend; the older loading screen, its bar and texts; and the
// fade screen that blocks taps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Bundles.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "game/arena/TrekvaleArenaPopup.h"
#include "game/city/CityController.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/net/WWWCache.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/LoadingSceneProgressbar.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/startup/LoadingSceneTextProgress.h"
#include "game/startup/SimpleLoadingScreen.h"
#include "game/travel/TimelineController.h"
#include "game/ui/CityHUD.h"
#include "game/ui/Popup.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/SceneLoadingScript.h"
#include "platform/CloudServices.h"

using namespace game;
using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;

namespace {

// Names the lookup script both when its calls are counted and when replies are injected, so the
// two sides of a test always mean the same request.
const std::string kScript = "get_asset_bundle.php";
const std::string kManifestPath = "bundles/assetbundles_19/manifest.json";
// Upper bound for waits that span a whole scene change. Waits on a fixed delay pass their own
// tighter bound, because there the bound is part of what is being checked.
constexpr double kLimit = 30;

// Tap receiver: the handler is registered under the message name "Clicked", and the count tells a
// delivered tap from a blocked one.
class Counter : public engine::Behaviour {
 public:
  int clicks = 0;
  void Awake() override { Handle("Clicked", &Counter::Clicked); }
  void Clicked() { ++clicks; }
};

class SceneLoadingTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
  }

  void SetUpWorld() override {
    GameTest::SetUpWorld();
    RegisterScenes();
  }

  // The scenes a run can reach: a city from a bundle, cities and other
  // scenes of the app. Cities report ready at once unless told otherwise.
  void RegisterScenes() {
    // Paris is registered with the content bundles and not with SceneManager, so there is no app
    // copy to fall back to. A test that reaches Paris therefore proves that the bundle path was
    // taken, and the Skyline sprite proves that the bundle itself was handed to the builder.
    engine::ContentBundles::RegisterScene(
        "Paris", [this](engine::Scene&, const engine::ContentBundle& bundle) {
          MakeCity("Paris");
          GameObject::Create("Skyline")->AddComponent<engine::SpriteRenderer>()->sprite =
              bundle.GetSprite("skyline");
        });
    // The builder runs later, when the scene loads, so the loop variable is captured by value.
    // Capturing this lets MakeCity read citiesStartReady at that moment.
    for (const char* city : {"Harbour", "Rome", "Madrid", "Lyon"})
      SceneManager::Register(city, [this, city](engine::Scene&) { MakeCity(city); });
    // These scenes get no CityController, so the cover has no city to wait for in them.
    for (const char* other : {"TrekvaleArenaNew", "Museum"})
      SceneManager::Register(other, [other](engine::Scene&) { GameObject::Create(other); });
  }

  void MakeCity(const std::string& name) {
    GameObject* city = GameObject::Create(name);
    // Tests that need to hold the cover down set citiesStartReady to false before the load and
    // flip initiated on the live controller later.
    city->AddComponent<CityController>()->initiated = citiesStartReady;
    city->AddComponent<CityHUD>();
  }

  std::string BundleServer() const { return BaseUrl() + "bundles/"; }
  // The extra text goes straight after the server's closing quote, inside the data object. It must
  // therefore be empty or start with a comma, as in ,"loading_texts":{...}, or the reply is no
  // longer valid JSON.
  std::string BundleReply(const std::string& bundle, const std::string& extra = "") const {
    return R"({"success":true,"code":0,"data":{"asset_bundle_name":")" + bundle +
           R"(","asset_bundle_server":")" + BundleServer() + "\"" + extra + "}}";
  }
  // The next lookup gets this reply instead of the backend's own.
  void AnswerNext(const std::string& body) {
    server().InjectFault(kScript, backend::Fault::Body(body), 1);
  }

  // Returns an empty name when no scene is active, so the comparisons in polled conditions are
  // just false instead of dereferencing null.
  std::string ActiveScene() {
    engine::Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  // The change has ended: the cover is gone and the loading scene unloaded
  // (or kept as the only scene left).
  bool Finished(const std::string& active) {
    // When the loading scene itself is the expected result, the check that it has been unloaded is
    // dropped, since it could never hold together with the loading scene being active.
    return !FastSceneLoadingScript::Instance() && ActiveScene() == active &&
           (active == LoadingSceneScript::kSceneName ||
            !SceneManager::GetSceneByName(LoadingSceneScript::kSceneName));
  }
  // Polling straight after Load cannot succeed too early: Load puts the cover up before it
  // returns, and Finished is false while the cover exists. Give the second argument when a scene
  // other than the requested one should end up active.
  bool LoadAndFinish(const std::string& scene, const std::string& active = "") {
    SceneLoadingScript::Load(scene);
    return RunUntil([&] { return Finished(active.empty() ? scene : active); }, kLimit);
  }

  std::vector<backend::ScriptCall> Lookups() { return Calls(kScript); }
  int LookupsOf(const std::string& scene) {
    int n = 0;
    for (auto& c : Lookups()) n += c.Field("s") == scene;
    return n;
  }
  // Compares against the values of all parameters of all events, whatever the event or key is
  // called, so the text passed in should be distinctive, such as "Loading - Paris".
  bool ScreenLogged(const std::string& screen) {
    for (auto& e : platform::CloudServices::Current().Events())
      for (auto& [k, v] : e.params)
        if (v == screen) return true;
    return false;
  }
  // The manager is created first because the remote config is dereferenced right after. A later
  // fetch of remote values can overwrite what is set here, so a test that needs a value other than
  // the default has to set it again after the fetch.
  void SetTimeline(bool on) {
    FirebaseManager::EnsureCreated();
    (*FirebaseManager::RemoteConfig())[FirebaseManager::kTimelineEnabled] = on ? "1" : "0";
  }

  // Read when a city is built, not when it is registered, so it has to be set before the load
  // reaches that city.
  bool citiesStartReady = true;
};

TEST_F(SceneLoadingTest, ABundleCityReplacesTheOldSceneBehindTheCoverOnceItIsInitiated) {
  SceneManager::LoadScene("Harbour");
  Frames(1);
  std::vector<std::string> activated;
  // Added after Harbour is already active, so the list holds just the changes caused by the load:
  // first LoadingScene, then Paris. Changes to no scene are left out.
  world().scenes().OnActiveSceneChanged([&](engine::Scene*, engine::Scene* now) {
    if (now) activated.push_back(now->name());
  });
  citiesStartReady = false;

  SceneLoadingScript::Load("Paris");
  EXPECT_TRUE(CityHUD::Instance()->hidden);
  FastSceneLoadingScript* cover = FastSceneLoadingScript::Instance();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->SceneToLoad, "Paris");
  // The cover has to outlive both Harbour and the loading scene, which are unloaded beneath it, so
  // it must belong to the persistent scene.
  EXPECT_EQ(cover->gameObject()->scene(), world().scenes().persistentScene());
  EXPECT_FALSE(FastSceneLoadingScript::TimelineLoadingDone());
  // The screen is covered when the show animation ends, not before.
  RunFor(0.4);
  EXPECT_FALSE(FastSceneLoadingScript::IsShown());
  // The old scene must stay active while the cover is still closing; otherwise the player would
  // see the swap.
  EXPECT_EQ(ActiveScene(), "Harbour");
  ASSERT_TRUE(RunUntil([] { return FastSceneLoadingScript::IsShown(); }, 1));

  ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Paris"; }, kLimit));
  // Harbour has to be gone by the time Paris is active. The loading scene may linger a little
  // longer, which is why its unloading gets a separate wait below.
  EXPECT_EQ(SceneManager::GetSceneByName("Harbour"), nullptr);
  GameObject* skyline = GameObject::Find("Skyline");
  ASSERT_NE(skyline, nullptr);
  EXPECT_NE(skyline->GetComponent<engine::SpriteRenderer>()->sprite, nullptr)
      << "the scene was not built from its bundle";
  ASSERT_TRUE(
      RunUntil([] { return !SceneManager::GetSceneByName(LoadingSceneScript::kSceneName); }, 5));

  // The cover stays down until the city says it is ready.
  RunFor(3);
  ASSERT_EQ(FastSceneLoadingScript::Instance(), cover);
  EXPECT_FALSE(FastSceneLoadingScript::IsHiding());
  CityController::Instance()->initiated = true;
  ASSERT_TRUE(RunUntil([] { return FastSceneLoadingScript::IsHiding(); }, 2.5));
  EXPECT_TRUE(FastSceneLoadingScript::TimelineLoadingDone());
  EXPECT_TRUE(cover->Pattern->stopped);
  // The plain change sets the full hide parameter. The partial one belongs to the path where a
  // timeline opens over the cover, so it must stay false here.
  EXPECT_TRUE(cover->Animators.front()->GetBool(FastSceneLoadingScript::kHideParameter));
  EXPECT_FALSE(cover->Animators.front()->GetBool(FastSceneLoadingScript::kHideSomeParameter));
  ASSERT_TRUE(RunUntil([] { return !FastSceneLoadingScript::Instance(); }, 2.5));
  EXPECT_FALSE(FastSceneLoadingScript::IsHiding());

  EXPECT_EQ(activated, (std::vector<std::string>{"LoadingScene", "Paris"}));
  auto lookups = Lookups();
  ASSERT_EQ(lookups.size(), 1u);
  EXPECT_EQ(lookups[0].Field("s"), "Paris");
  EXPECT_EQ(lookups[0].Field("nodash"), "1");
  EXPECT_TRUE(ScreenLogged("Loading - Paris"));
  EXPECT_EQ(engine::ContentBundles::BaseAddress(),
            BundleServer() + LoadingSceneScript::ASSET_BUNDLE_SERVER_PATH);
}

// Each case spoils one thing about the reply while the rest would work, and all of them must end
// in the app's Madrid. Case "no server", for example, still names the real bundle scenes/paris.
TEST_F(SceneLoadingTest, AReplyThatNamesNoUsableBundleLoadsTheAppsOwnSceneAndLiftsTheCover) {
  struct Case {
    const char* name;
    std::string body;  // empty: the transport fails twice
  };
  // A real bundle and server, so that a reply wrongly taken as usable shows.
  const std::string names =
      R"("asset_bundle_name":"scenes/paris","asset_bundle_server":")" + BundleServer() + "\"";
  const std::vector<Case> cases = {
      {"code 2, a scene of the app", R"({"success":true,"code":2,"data":{}})"},
      {"success false", R"({"success":false,"code":0,"data":{)" + names + "}}"},
      {"code missing", R"({"success":true,"data":{)" + names + "}}"},
      {"code unreadable", R"({"success":true,"code":"zero","data":{)" + names + "}}"},
      {"no server", R"({"success":true,"code":0,"data":{"asset_bundle_name":"scenes/paris"}})"},
      {"no bundle name",
       R"({"success":true,"code":0,"data":{"asset_bundle_server":")" + BundleServer() + "\"}}"},
      {"data not an object", R"({"success":true,"code":0,"data":"scenes/paris"})"},
      {"malformed reply", R"({"success":true,"code":0,"da)"},
      {"no reply", ""},
  };
  for (const auto& c : cases) {
    // Replies are kept per scene for the run and every case loads Madrid, so without a new world
    // the first reply would decide the later cases too. The server's records are cleared as well,
    // because the counts below are meant per case.
    RestartWorld();
    server().ClearReceived();
    server().bundles().ClearRequested();
    if (c.body.empty())
      server().InjectFault(kScript, backend::Fault::HttpError(503), 2);
    else
      AnswerNext(c.body);
    ASSERT_TRUE(LoadAndFinish("Madrid")) << c.name;
    EXPECT_TRUE(Logged(LogLevel::Info, "Set active scene to: Madrid")) << c.name;
    // A lower bound, because the number of attempts is not the same for all cases: the one without
    // a reply is set up to fail twice.
    EXPECT_GE(LookupsOf("Madrid"), 1) << c.name;
    // No manifest request means that the reply was turned down before any bundle work began,
    // rather than a bundle being tried and given up.
    EXPECT_EQ(server().bundles().CountRequested(kManifestPath), 0u) << c.name;
    EXPECT_FALSE(Logged(LogLevel::Error, "could not be loaded from content bundle")) << c.name;
    EXPECT_FALSE(FastSceneLoadingScript::IsHiding()) << c.name;
  }
}

// Loads Rome, Paris and Madrid twice each in one world. Six changes must cost two lookups, one for
// Paris and one for Madrid.
TEST_F(SceneLoadingTest, EachSceneIsLookedUpOncePerRunAndRomeNever) {
  ASSERT_TRUE(LoadAndFinish("Rome"));
  EXPECT_EQ(LookupsOf("Rome"), 0);
  EXPECT_TRUE(Logged(LogLevel::Info, "Set active scene to: Rome"));

  ASSERT_TRUE(LoadAndFinish("Paris"));
  // The injected reply is good for one call, so the second Madrid load further down has to succeed
  // from the cached "code 2" answer.
  AnswerNext(R"({"success":true,"code":2,"data":{}})");
  ASSERT_TRUE(LoadAndFinish("Madrid"));
  ASSERT_TRUE(LoadAndFinish("Rome"));
  // The cached replies decide again, the unusable one included.
  ASSERT_TRUE(LoadAndFinish("Paris"));
  EXPECT_NE(GameObject::Find("Skyline"), nullptr);
  ASSERT_TRUE(LoadAndFinish("Madrid"));

  EXPECT_EQ(LookupsOf("Paris"), 1);
  EXPECT_EQ(LookupsOf("Madrid"), 1);
  EXPECT_EQ(LookupsOf("Rome"), 0);
  // The second Paris load builds from the bundle again, yet the manifest is fetched once for both.
  EXPECT_EQ(server().bundles().CountRequested(kManifestPath), 1u);
  ASSERT_TRUE(LoadingSceneScript::CachedSceneResults());
  // The entries are Paris and Madrid. Rome skips the lookup and so leaves nothing in the cache.
  EXPECT_EQ(LoadingSceneScript::CachedSceneResults()->size(), 2u);
}

TEST_F(SceneLoadingTest, TheCoverWaitsForTheArenaPopupButNotForASceneWithoutACity) {
  struct Case {
    const char* scene;
    bool waitsForArena;
  };
  for (const Case c : {Case{"TrekvaleArenaNew", true}, Case{"Museum", false}}) {
    RestartWorld();
    SceneLoadingScript::Load(c.scene);
    ASSERT_TRUE(RunUntil(
        [&] {
          return ActiveScene() == c.scene &&
                 !SceneManager::GetSceneByName(LoadingSceneScript::kSceneName);
        },
        kLimit))
        << c.scene;
    if (c.waitsForArena) {
      // Well beyond the fixed 1.5 s, so a cover still down at this point is being held by the
      // arena popup's flag.
      RunFor(4);
      EXPECT_NE(FastSceneLoadingScript::Instance(), nullptr) << c.scene;
      EXPECT_FALSE(FastSceneLoadingScript::IsHiding()) << c.scene;
      TrekvaleArenaPopup::readyToShow() = true;
    }
    // Ready at once: only the fixed 1.5 s before the cover lifts.
    const double from = engine::Time::time();
    ASSERT_TRUE(RunUntil([] { return FastSceneLoadingScript::IsHiding(); }, 3)) << c.scene;
    // The arena bound leaves room for the time until the flag is noticed on top of the 1.5 s;
    // Museum has nothing to notice, so it gets 1.5 s plus 0.1 s of slack.
    EXPECT_LE(engine::Time::time() - from, c.waitsForArena ? 2.1 : 1.6) << c.scene;
    ASSERT_TRUE(RunUntil([] { return !FastSceneLoadingScript::Instance(); }, 2.5)) << c.scene;
  }
}

TEST_F(SceneLoadingTest, WithTheTimelineOffTheCoverLiftsOneAndAHalfSecondsAfterTheCity) {
  SetTimeline(false);
  citiesStartReady = false;
  // The third argument arrives on the cover as EndWithTimeline. It is a request only: with the
  // remote switch off, the cover must lift as if it had not been made.
  SceneLoadingScript::Load("Madrid", false, true);
  EXPECT_TRUE(FastSceneLoadingScript::Instance()->EndWithTimeline);
  ASSERT_TRUE(RunUntil(
      [] {
        return CityController::Instance() &&
               !SceneManager::GetSceneByName(LoadingSceneScript::kSceneName);
      },
      kLimit));
  // The city is not ready yet, so the cover cannot lift during this second, which gives the remote
  // values time to arrive before the switch is set again.
  RunFor(1);
  EXPECT_FALSE(FastSceneLoadingScript::PendingTimeline());
  // The remote values fetched meanwhile brought the default back.
  SetTimeline(false);
  CityController::Instance()->initiated = true;
  const double initiated = engine::Time::time();
  ASSERT_TRUE(RunUntil([] { return FastSceneLoadingScript::IsHiding(); }, 3));
  // The city is looked at every 0.5 s, then the fixed 1.5 s.
  const double waited = engine::Time::time() - initiated;
  EXPECT_GE(waited, 1.5);
  // The flag may be noticed at once or up to 0.5 s later, so the wait lies between 1.5 s and 2.0
  // s, with 0.05 s allowed for frame steps.
  EXPECT_LE(waited, 2.05);
  EXPECT_EQ(GameObject::Find(FastSceneLoadingScript::kTimelinePopup), nullptr);
  EXPECT_EQ(TimelineController::SortOrder(), 0);
  EXPECT_FALSE(FastSceneLoadingScript::Instance()->Animators.front()->GetBool(
      FastSceneLoadingScript::kHideSomeParameter));
}

TEST_F(SceneLoadingTest, WithTheTimelineOnTheCoverLiftsOnlyAfterTheTimelineCloses) {
  SetTimeline(true);
  // Stands in for the real popup resource. The object's name matters, because the wait below finds
  // it by name.
  engine::Resources::Register("Popups/TimelinePopup", [] {
    GameObject* popup = GameObject::Create("TimelinePopup");
    popup->AddComponent<Popup>();
    return popup;
  });
  CameraHandler::BuildRig();
  SceneLoadingScript::Load("Madrid", false, true);
  ASSERT_TRUE(RunUntil([] { return FastSceneLoadingScript::IsShown(); }, 2));
  // The city and the tutorial can see the timeline coming from here on.
  RunFor(0.1);
  EXPECT_TRUE(FastSceneLoadingScript::PendingTimeline());

  ASSERT_TRUE(RunUntil([] { return GameObject::Find("TimelinePopup") != nullptr; }, kLimit));
  FastSceneLoadingScript* cover = FastSceneLoadingScript::Instance();
  ASSERT_NE(cover, nullptr);
  // The timeline sorts at 1000 while the cover's backgrounds are moved to 199, so the popup is
  // drawn above a cover that is still in place behind it.
  EXPECT_EQ(TimelineController::SortOrder(), 1000);
  EXPECT_TRUE(cover->Animators.front()->GetBool(FastSceneLoadingScript::kHideSomeParameter));
  for (auto& sprite : cover->Background) EXPECT_EQ(sprite->sortingOrder, 199);
  // The city is ready from the start here, so after five seconds the pending timeline is what
  // keeps the cover from hiding.
  RunFor(5);
  EXPECT_FALSE(FastSceneLoadingScript::IsHiding());
  EXPECT_FALSE(FastSceneLoadingScript::TimelineLoadingDone());

  // The timeline closes.
  FastSceneLoadingScript::PendingTimeline() = false;
  const double closed = engine::Time::time();
  ASSERT_TRUE(RunUntil([] { return FastSceneLoadingScript::IsHiding(); }, 3));
  EXPECT_GE(engine::Time::time() - closed, 1.5);
  EXPECT_TRUE(FastSceneLoadingScript::TimelineLoadingDone());
}

TEST_F(SceneLoadingTest, ATimelineThatNeverComesUpDoesNotKeepTheCoverDown) {
  SetTimeline(true);
  // Registered, but it makes nothing: the popup never appears.
  engine::Resources::Register("Popups/TimelinePopup", []() -> GameObject* { return nullptr; });
  CameraHandler::BuildRig();
  SceneLoadingScript::Load("Madrid", false, true);
  ASSERT_TRUE(RunUntil([] { return FastSceneLoadingScript::IsHiding(); }, kLimit));
  // The flag must be cleared on this path as well. If it stayed set, the cover would go on waiting
  // for a popup that does not exist.
  EXPECT_FALSE(FastSceneLoadingScript::PendingTimeline());
  EXPECT_EQ(TimelineController::SortOrder(), 0) << "the next opening browses";
  EXPECT_TRUE(Logged(engine::LogLevel::Error, FastSceneLoadingScript::kTimelineNotOpenedLog));
}

// With an app copy the change falls back to it, as for Lyon. Without one, as for Nice, the loading
// scene stays active, and the cover must still go away so that the player is not stuck behind it.
TEST_F(SceneLoadingTest, ABundleThatCannotBeLoadedStillEndsWithTheCoverLifted) {
  struct Case {
    const char* name;
    const char* scene;
    const char* bundle;
    bool manifestDown;
    const char* shown;  // the scene left active
  };
  const Case cases[] = {
      {"unknown bundle, app copy", "Lyon", "scenes/nowhere", false, "Lyon"},
      {"bundle without the scene, app copy", "Lyon", "scenes/paris", false, "Lyon"},
      {"unknown bundle, no app copy", "Nice", "scenes/nowhere", false, "LoadingScene"},
      {"manifest unreachable, no app copy", "Paris", "scenes/paris", true, "LoadingScene"},
      // An arena that never arrives never gets its popup ready.
      {"arena without a bundle or app copy", "TrekvaleArena", "scenes/nowhere", false,
       "LoadingScene"},
  };
  for (const auto& c : cases) {
    RestartWorld();
    // The manifest fault of an earlier case would otherwise still answer here and make the next
    // bundle fail for the wrong reason.
    server().bundles().ClearFaults();
    AnswerNext(BundleReply(c.bundle));
    if (c.manifestDown)
      server().bundles().InjectFault(kManifestPath, backend::Fault::HttpError(503));
    SceneLoadingScript::Load(c.scene);
    ASSERT_TRUE(RunUntil([&] { return Finished(c.shown); }, kLimit)) << c.name;
    // The text stops after the semicolon, so the check holds whatever reason follows. For Nice it
    // reads: Scene 'Nice' could not be loaded from content bundle 'scenes/nowhere';
    EXPECT_TRUE(Logged(LogLevel::Error, std::string("Scene '") + c.scene +
                                            "' could not be loaded from content bundle '" +
                                            c.bundle + "'; "))
        << c.name;
    EXPECT_FALSE(FastSceneLoadingScript::IsHiding()) << c.name;
    EXPECT_TRUE(FastSceneLoadingScript::TimelineLoadingDone()) << c.name;
  }
  server().bundles().ClearFaults();
}

TEST_F(SceneLoadingTest, TheIntroFollowsTheLocalLoadWithoutACover) {
  // There is no cover to prepare the loading scene, so the test sets its shared state by hand.
  // This has to happen before the scene is loaded. Rome keeps the lookup out of the picture.
  LoadingSceneScript::IsFast() = true;
  LoadingSceneScript::SceneToLoad() = "Rome";
  SceneManager::LoadScene(LoadingSceneScript::kSceneName);
  ASSERT_TRUE(RunUntil([] { return LoadingSceneScript::sceneLoad() != nullptr; }, 2));
  // Holds on to the load operation so that it can still be asked for its result after the loading
  // scene has gone.
  auto load = LoadingSceneScript::sceneLoad();
  ASSERT_TRUE(RunUntil([&] { return Finished("Rome"); }, kLimit));
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(LoadingSceneScript::AllowSceneActivation());
}

TEST_F(SceneLoadingTest, TheOlderScreenShowsTheBundlesTextsAndHidesItselfAfterTheLoad) {
  engine::LanguageSource source;
  source.AddLanguage("English", "en");
  // The LOCALE_ID translation picks the list in the reply: "en_US" selects the two English texts,
  // and the "de_DE" entry must be ignored.
  source.SetTranslation("LOCALE_ID", "en", "en_US");
  engine::LocalizationManager::AddSource(std::move(source));
  AnswerNext(BundleReply("scenes/paris", R"(,"loading_texts":{"de_DE":["Koffer packen"],)"
                                         R"("en_US":["Packing bags","Checking tickets"]})"));

  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("hide", engine::AnimatorParameterType::Bool);
  controller->AddState("Up", 1, true);
  GameObject* root = GameObject::Create("OldLoadingScreen");
  auto* animator = root->AddComponent<engine::Animator>();
  animator->set_controller(controller);
  GameObject* holder = GameObject::Create("Progress", root->transform());
  auto* bar = holder->AddComponent<LoadingSceneProgressbar>();
  bar->Text = holder->AddComponent<engine::TextLabel>();
  auto* texts =
      GameObject::Create("Texts", holder->transform())->AddComponent<LoadingSceneTextProgress>();
  texts->Text = texts->gameObject()->AddComponent<engine::TextLabel>();
  auto* screen = root->AddComponent<SceneLoadingScript>();
  screen->SceneToLoad = "Paris";
  screen->ProgressContainer = holder;
  screen->ProgressBar = bar;
  screen->TextProgressBar = texts;
  screen->Animators = {animator};
  Frames(1);
  EXPECT_EQ(SceneLoadingScript::Instance(), screen);

  // Sends the message by hand to report the screen as shown, since the animator built above has
  // just one plain state.
  root->SendMessage("Shown");
  EXPECT_TRUE(SceneLoadingScript::IsShown());
  // The progress part stays hidden at first and appears later in the load, by which time the texts
  // from the reply must already be in place.
  EXPECT_FALSE(holder->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return holder->activeSelf(); }, kLimit));
  EXPECT_FALSE(LoadingSceneScript::IsFast());
  EXPECT_EQ(texts->Texts, (std::vector<std::string>{"Packing bags", "Checking tickets"}));
  EXPECT_EQ(texts->Text->text, "Packing bags");

  ASSERT_TRUE(RunUntil([] { return SceneLoadingScript::IsHiding(); }, kLimit));
  EXPECT_EQ(ActiveScene(), "Paris");
  EXPECT_TRUE(animator->GetBool("hide"));
  // The test never adds an AlphaScript to the holder, so finding one at full alpha shows that the
  // screen added it and finished fading the progress part in.
  EXPECT_FLOAT_EQ(holder->GetComponent<AlphaScript>()->alpha, 1);
  EXPECT_EQ(bar->Text->text, "100%");
  // Taps are blocked until the screen starts to fade out; it goes 2.5 s later.
  EXPECT_EQ(FastSceneLoadingScript::Instance(), nullptr);
  // Just short of the 2.5 s, so the screen must still exist; the next wait then allows it 0.5 s to
  // disappear.
  RunFor(2.4);
  EXPECT_EQ(SceneLoadingScript::Instance(), screen);
  ASSERT_TRUE(RunUntil([] { return !SceneLoadingScript::Instance(); }, 0.5));
  EXPECT_FALSE(SceneLoadingScript::IsHiding());
  ASSERT_TRUE(RunUntil([&] { return Finished("Paris"); }, 2));
}

TEST_F(SceneLoadingTest, TheProgressBarFollowsTheLatestProgressOnly) {
  GameObject* obj = GameObject::Create("Bar");
  auto* bar = obj->AddComponent<LoadingSceneProgressbar>();
  // The sprite's width is the progress times maxX: 0.25 gives 1 and full progress gives 4.
  bar->maxX = 4;
  bar->ProgressSprite = obj->AddComponent<engine::SpriteRenderer>();
  bar->ProgressSprite->size = {0, 1};
  bar->Text = GameObject::Create("Percent")->AddComponent<engine::TextLabel>();
  EXPECT_EQ(LoadingSceneProgressbar::Instance(), bar);

  bar->SetProgress(0.421f);
  // Percentages round up, so 42.1 becomes 43, while an exact 25 stays 25. The text changes at
  // once; only the sprite's width moves over time.
  EXPECT_EQ(bar->Text->text, "43%");
  RunFor(0.05);
  // A newer value takes over from the running move.
  bar->SetProgress(0.25f);
  EXPECT_EQ(bar->Text->text, "25%");
  RunFor(0.3);
  // Had the first move kept running, the width would have been pulled towards 0.421 * 4 = 1.684
  // instead of settling at 1.
  EXPECT_FLOAT_EQ(bar->ProgressSprite->size.x, 1);
  bar->SetProgress(1);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(bar->ProgressSprite->size.x, 4);
  EXPECT_EQ(bar->Text->text, "100%");

  auto* texts = obj->AddComponent<LoadingSceneTextProgress>();
  texts->Text = obj->AddComponent<engine::TextLabel>();
  texts->SetTexts({"Almost there"});
  EXPECT_EQ(texts->Text->text, "Almost there");
  // An empty list is replaced by a single default text, so there is always something to show.
  texts->SetTexts({});
  EXPECT_EQ(texts->Texts, std::vector<std::string>{"Loading..."});
  EXPECT_EQ(texts->Text->text, "Loading...");
}

TEST_F(SceneLoadingTest, TheCoverPatternShrinksOver400SecondsStartsAgainAndFreezesWhenStopped) {
  GameObject* obj = GameObject::Create("Pattern");
  auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
  auto* pattern = obj->AddComponent<FastSceneLoadingAnimatorScript>();
  pattern->Pattern = sprite;
  Frames(1);
  EXPECT_FLOAT_EQ(sprite->size.y, 100);
  RunFor(200, 0.25);
  // The height falls from 100 to 15 in 400 s, or 0.2125 per second: after 200 s it is 100 - 42.5 =
  // 57.5, and after 399.5 s about 15.1. One more second passes the end, and the pattern is back
  // near 100.
  EXPECT_NEAR(sprite->size.y, 57.5, 0.1);
  RunFor(199.5, 0.25);
  EXPECT_NEAR(sprite->size.y, 15.1, 0.1);
  RunFor(1, 0.25);
  EXPECT_GT(sprite->size.y, 99);
  pattern->Stop();
  const float frozen = sprite->size.y;
  RunFor(10, 0.25);
  EXPECT_FLOAT_EQ(sprite->size.y, frozen);
}

// Adds what a tap needs to reach an object: a camera rig with a raycast handler, and a button with
// a collider that counts its clicks.
class SimpleLoadingScreenTest : public SceneLoadingTest {
 protected:
  void SetUp() override {
    SceneLoadingTest::SetUp();
    CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
    target = GameObject::Create("Button");
    target->AddComponent<engine::SpriteRenderer>()->sortingOrder = 300;
    target->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    clicks = target->AddComponent<Counter>();
    Frames(1);
  }
  GameObject* target = nullptr;
  Counter* clicks = nullptr;
};

TEST_F(SimpleLoadingScreenTest, OneScreenForTheRunThatBlocksTapsBetweenShowAndHide) {
  SimpleLoadingScreen* screen = SimpleLoadingScreen::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(SimpleLoadingScreen::Instance(), screen);
  EXPECT_EQ(screen->gameObject()->scene(), world().scenes().persistentScene());
  // The collider is what catches taps, so it has to be off while the screen is idle.
  EXPECT_FALSE(screen->boxCollider->enabled());
  // A second copy of the template removes itself.
  engine::Ref<GameObject> copy =
      engine::Instantiate(engine::Resources::Load(SimpleLoadingScreen::kTemplatePath));
  Frames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(SimpleLoadingScreen::Instance(), screen);

  ASSERT_TRUE(Tap("Button"));
  EXPECT_EQ(clicks->clicks, 1);

  screen->Show();
  RunFor(0.6);
  for (auto& s : screen->sprites) EXPECT_FLOAT_EQ(s->alpha(), 1);
  ASSERT_TRUE(Tap("Button"));
  EXPECT_EQ(clicks->clicks, 1) << "a tap went through the fade screen";

  screen->Hide();
  // Tapped before any time passes: hiding must release taps at once, not when the fade-out ends.
  ASSERT_TRUE(Tap("Button"));
  EXPECT_EQ(clicks->clicks, 2);
  RunFor(0.6);
  for (auto& s : screen->sprites) EXPECT_FLOAT_EQ(s->alpha(), 0);
}

TEST_F(SimpleLoadingScreenTest, AHideRightAfterAShowEndsTransparent) {
  SimpleLoadingScreen* screen = SimpleLoadingScreen::Instance();
  screen->Show(0.5f);
  RunFor(0.1);
  screen->Hide(0.2f);
  // Long enough for both fades to have ended, so a show fade that was not cancelled would leave
  // the sprites opaque.
  RunFor(1);
  for (auto& s : screen->sprites) EXPECT_FLOAT_EQ(s->alpha(), 0);
}

TEST_F(SimpleLoadingScreenTest, CacheQuestWritesTheDownloadToTheImageDiskCache) {
  struct Case {
    const char* name;
    std::string file;
    bool blockCacheFile;  // a folder where the cache file would go
    bool cached;
    const char* errorLog;
  };
  const Case cases[] = {
      {"picture", "red.png", false, true, nullptr},
      {"missing picture", "nothing-here.png", false, false, nullptr},
      {"cache not writable", "photo.jpg", true, false, "Could not write to cache. "},
  };
  SimpleLoadingScreen* screen = SimpleLoadingScreen::Instance();
  for (const auto& c : cases) {
    const std::string url = BaseUrl() + "images/" + c.file;
    // A directory at the cache path makes the file write fail although the download itself
    // succeeds.
    if (c.blockCacheFile) std::filesystem::create_directories(WWWCache::urlToCachePath(url));
    const size_t before = server().bundles().CountRequested("images/" + c.file);
    screen->CacheQuest(url);
    // Waits for the server to see the request first, because an empty in-flight count could also
    // mean that nothing was sent yet. Then the transfer may drain, and the last frames let the
    // result be written.
    ASSERT_TRUE(
        RunUntil([&] { return server().bundles().CountRequested("images/" + c.file) > before; }, 5))
        << c.name;
    Frames(3);
    ASSERT_TRUE(RunUntil([&] { return world().web().inFlight() == 0; }, 5)) << c.name;
    Frames(2);
    // Asks for a regular file, so the directory made for the blocked case does not pass as a
    // cached picture.
    EXPECT_EQ(std::filesystem::is_regular_file(WWWCache::urlToCachePath(url)), c.cached) << c.name;
    if (c.errorLog) {
      EXPECT_TRUE(Logged(LogLevel::Error, c.errorLog)) << c.name;
    }
  }
  // An empty address must not start a request at all.
  screen->CacheQuest("");
  EXPECT_EQ(world().web().inFlight(), 0u);
}

}  // namespace
