// Scenes by name: single, additive and async loads, unloads and events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {

class SceneTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Each scene builds one object named after it, such as "CityRoot", so a test can tell by name
    // which scenes are present.
    for (const char* name : {"Start", "City", "Popup"})
      SceneManager::Register(name,
                             [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
    // Records scene names in the order their loads complete, so failed loads can be seen by their
    // absence.
    world().scenes().OnSceneLoaded([this](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
  }
  std::vector<std::string> loaded;
};

TEST_F(SceneTest, SingleLoadReplacesTheSceneButKeepsPersistentObjects) {
  SceneManager::LoadScene("Start");
  // LoadScene only asks for the scene; its objects do not exist until a frame has run.
  Frames(1);
  GameObject* keep = GameObject::Create("Keeper");
  DontDestroyOnLoad(keep);
  GameObject* startRoot = GameObject::Find("StartRoot");
  ASSERT_NE(startRoot, nullptr);
  // The Ref turns false once its object is destroyed, while the plain pointer would be left
  // dangling and could not be tested.
  Ref<GameObject> gone(startRoot);

  SceneManager::LoadScene("City");
  EXPECT_TRUE(gone);  // takes effect at the end of the frame
  Frames(1);
  EXPECT_FALSE(gone);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_NE(GameObject::Find("CityRoot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "City");
  // The keeper outlives its scene, but the place where it is kept does not count as a scene.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Start", "City"}));
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
  SceneManager::LoadScene("City");
  Frames(1);
  SceneManager::LoadScene("Popup", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "City");
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  GameObject* inPopup = GameObject::Find("PopupRoot");
  ASSERT_NE(inPopup, nullptr);
  EXPECT_EQ(inPopup->scene()->name(), "Popup");
  // An object made meanwhile goes into the active scene.
  EXPECT_EQ(GameObject::Create("Loose")->scene()->name(), "City");

  auto op = SceneManager::UnloadSceneAsync("Popup");
  // Unloading also needs a frame to take effect.
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(GameObject::Find("PopupRoot"), nullptr);
  EXPECT_NE(GameObject::Find("CityRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = SceneManager::LoadSceneAsync("City");
  // Set before any frame runs, so the load has no chance to activate first.
  op->allowSceneActivation = false;
  Frames(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("CityRoot"), nullptr);
  op->allowSceneActivation = true;
  // One frame is enough, as everything but the activation was done while it was held.
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->succeeded());
  EXPECT_NE(GameObject::Find("CityRoot"), nullptr);
}

Routine AwaitLoad(std::shared_ptr<SceneLoadOperation> op, bool* resumed) {
  // Waiting on the shared pointer keeps the operation alive through the routine's own copy.
  co_await op;
  *resumed = true;
}

TEST_F(SceneTest, UnknownSceneFinishesAsFailedWithALogLine) {
  // Adds nothing to Behaviour; it only serves as an owner for the routine.
  struct Waiter : Behaviour {};
  auto* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
  DontDestroyOnLoad(w->gameObject());
  bool resumed = false;
  auto op = SceneManager::LoadSceneAsync("Atlantis");
  w->StartCoroutine(AwaitLoad(op, &resumed));
  Frames(3);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->succeeded());
  // A failed load must still resume its awaiter, or the routine would wait for good.
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(Logged(LogLevel::Error, "Atlantis"));
  EXPECT_TRUE(loaded.empty());
}

TEST_F(SceneTest, FallbackSourceServesUnregisteredNames) {
  world().scenes().SetFallbackSource([](const std::string& name) -> SceneBuilder {
    // An empty builder tells the manager that this source does not know the scene either.
    if (name != "Bundled") return {};
    return [](Scene&) { GameObject::Create("FromBundle"); };
  });
  SceneManager::LoadScene("Bundled");
  Frames(1);
  EXPECT_NE(GameObject::Find("FromBundle"), nullptr);
}

}  // namespace

TEST_F(SceneTest, SpritesAreFoundByPathAndByFolderInPathOrder) {
  auto sprite = [](const std::string& name) {
    // The sprites get short names that differ from the last part of their paths, to show that a
    // given name is kept.
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
  };
  // Registered out of order on purpose: by path, "Old/Ticket_City_Athens" sorts before
  // "Ticket_City_Lisbon", and that before "Ticket_City_Rome".
  Resources::RegisterSprite("Art/Cities/Ticket_City_Rome", std::make_shared<Sprite>());
  Resources::RegisterSprite("Art/Cities/Ticket_City_Lisbon", sprite("Lisbon"));
  Resources::RegisterSprite("Art/Cities/Old/Ticket_City_Athens", sprite("Athens"));
  Resources::RegisterSprite("Art/CitiesMore/Other", sprite("Other"));
  Resources::RegisterSprite("Art/Nothing", nullptr);

  ASSERT_NE(Resources::LoadSprite("Art/Cities/Ticket_City_Rome"), nullptr);
  // A sprite registered without a name takes the last part of its path.
  EXPECT_EQ(Resources::LoadSprite("Art/Cities/Ticket_City_Rome")->name, "Ticket_City_Rome");
  // A path registered with a null sprite reads the same as an unknown one.
  EXPECT_EQ(Resources::LoadSprite("Art/Nothing"), nullptr);
  // A folder is not a sprite, even though there are sprites below it.
  EXPECT_EQ(Resources::LoadSprite("Art/Cities"), nullptr);

  std::vector<std::string> names;
  for (const auto& s : Resources::LoadAllSprites("Art/Cities")) names.push_back(s->name);
  // A folder's sprites, its subfolders' included, and not a folder whose
  // name only starts the same.
  EXPECT_EQ(names, (std::vector<std::string>{"Athens", "Lisbon", "Ticket_City_Rome"}));
  // A trailing slash names the same folder and does not change the result.
  EXPECT_EQ(Resources::LoadAllSprites("Art/Cities/").size(), 3u);
  EXPECT_TRUE(Resources::LoadAllSprites("Missing").empty());
}
