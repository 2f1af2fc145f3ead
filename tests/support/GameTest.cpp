#include "GameTest.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/startup/GameContent.h"
#include "game/startup/GameSettings.h"

namespace testing_support {

GameTest::GameTest(backend::ServerOptions options)
    : server_(std::make_unique<backend::Server>(std::move(options))) {
  server_->Start();
  SetUpWorld();
}

void GameTest::SetUpWorld() {
  game::GameSettings::Current().apiUrl = server_->ApiUrl();
  game::RegisterGameContent();
}

GameTest::~GameTest() {
  // The world goes first so no transfer outlives the server it talks to.
  world_.reset();
  server_->Stop();
}

std::vector<std::string> GameTest::ScriptsPosted() const {
  std::vector<std::string> out;
  for (auto& call : server_->Received()) out.push_back(call.script);
  return out;
}

bool GameTest::Tap(const std::string& objectName) {
  engine::GameObject* obj = engine::GameObject::Find(objectName);
  engine::Camera* cam = engine::Camera::main();
  if (!obj || !cam) return false;
  engine::Vector3 s = cam->WorldToScreenPoint(obj->transform()->position());
  world().input().PointerDown({s.x, s.y});
  world().input().PointerUp({s.x, s.y});
  Frames(2);
  return true;
}

}  // namespace testing_support
