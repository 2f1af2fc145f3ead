/*
 * Connects a fresh game world to the in-process backend and brings tests quickly to a known player
 * state. The device id and session are fetched over HTTP and kept in PlayerPrefs, and a logged-in
 * player is then made by editing that device's account in the backend's database. The quick start
 * instead goes through the game's own request code, so it needs frames to run.
 */
#include "GameTest.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "backend/Server.h"
#include "backend/Signature.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "game/common/GameSettings.h"
#include "game/common/JsonReader.h"
#include "game/net/WwwManager.h"
#include "game/services/Trekvale.h"
#include "game/startup/GameContent.h"
#include "platform/SocialNetworkStandIn.h"

namespace testing_support {

// Needs a started backend, since ApiUrl reads the server; BackendWorldTest::SetUp starts it before
// the base setup calls this. It runs again after RestartWorld.
void GameTest::SetUpWorld() {
  game::GameSettings::Current().apiUrl = ApiUrl();
  platform::SocialNetworkStandIn::Current().SetTokenKey(IdentityTokenKey());
  game::RegisterGameContent();
}

bool GameTest::RegisterInStartCity() {
  bool done = false;
  game::WwwManager::DoPost(
      game::WwwManager::API_URL() + "login_quickstart.php",
      game::FormFields{{"start_city", "6"}, {"start_energy", "40"}},
      [&](const std::optional<std::string>& reply) {
        // A missing or unreadable reply stores no session but still ends the wait, so true means
        // the request finished, not that the player registered.
        if (const auto root = reply ? game::JsonReader::ParseObject(*reply) : std::nullopt)
          game::WwwManager::StoreSession(*root);
        done = true;
      });
  return RunUntil([&] { return done; }, 30);
}

std::string GameTest::GiveLoggedInPlayer(int64_t registeredAt, int64_t energy) {
  std::string uid = GiveDevice();
  // Stops here because std::stoll below throws on an empty string.
  if (uid.empty()) return uid;
  server().Db().Execute(
      "UPDATE accounts SET registered = 1, registered_at = ?, current_city_id = 6, energy = ? "
      "WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
      {registeredAt, energy, std::stoll(uid)});
  engine::PlayerPrefs::SetInt(game::Trekvale::kJustLoggedInPref, 1);
  return uid;
}

std::string GameTest::GiveDevice(const std::string& deviceKey) {
  const backend::Fields fields{{"uid", deviceKey}};
  // This client blocks until the answer is in, so no frames have to run. The signature is made
  // over the same uid field that is posted.
  httplib::Client client("127.0.0.1", server().Port());
  const auto answer =
      client.Post("/api/get_unique_identifier.php?auth=" +
                      backend::Sign(fields, game::GameSettings::Current().signingKey),
                  httplib::Params{{"uid", deviceKey}});
  if (!answer || answer->status != 200) return "";
  // With exceptions off, a malformed body gives a discarded value, which is not an object and so
  // returns empty.
  const auto reply = nlohmann::json::parse(answer->body, nullptr, false);
  if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_string()) return "";
  std::string uid = reply["data"];
  engine::PlayerPrefs::SetString("uid", uid);
  if (reply.contains("session") && reply["session"].is_string())
    engine::PlayerPrefs::SetString("session", reply["session"].get<std::string>());
  engine::PlayerPrefs::Save();
  // Tests count what their world sent.
  server().ClearReceived();
  return uid;
}

bool GameTest::Tap(const std::string& objectName) {
  engine::GameObject* obj = engine::GameObject::Find(objectName);
  engine::Camera* cam = engine::Camera::main();
  if (!obj || !cam) return false;
  engine::Vector3 s = cam->WorldToScreenPoint(obj->transform()->position());
  world().input().PointerDown({s.x, s.y});
  world().input().PointerUp({s.x, s.y});
  // Lets the world handle the press and release before the caller looks; true does not mean that
  // anything reacted.
  Frames(2);
  return true;
}

bool GameTest::LoadSeededTexts() {
  std::ifstream in(std::string(TREKVALE_SEED_DIR) +
                   "/bundles/assetbundles_19/assets/common-assets/languages.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  auto source = engine::LanguageSource::FromJson(text.str(), &why);
  if (!source) return false;
  engine::LocalizationManager::AddSource(std::move(*source));
  return true;
}

}  // namespace testing_support
