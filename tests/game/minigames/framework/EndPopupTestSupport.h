#pragma once
// The ground of the end popup tests: a game scene whose controller records
// the continues it is sent, a city to go back to, a scripted continue price
// and ticket spend, and the helpers that end a game and open the offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/minigames/framework/ContinuePrice.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/RaycastHandler.h"
#include "platform/AdMediationStandIn.h"

namespace end_popup_test {

using engine::GameObject;
using namespace game;

constexpr const char* kGame = "TestGame";
constexpr const char* kCity = "BackInTown";
constexpr const char* kPrice = ContinuePrice::kScript;
constexpr const char* kSpend = CurrencyManager::kAddTicketsScript;

inline std::string PriceReply(const std::string& tickets) {
  return R"({"success":true,"code":0,"data":{"tickets":)" + tickets + "}}";
}

// The game's controller as the popup sees it: what "ContinueGame" brought.
class ContinueRecorder : public engine::Behaviour {
 public:
  std::vector<int32_t> continues;
  void Awake() override { Handle("ContinueGame", &ContinueRecorder::ContinueGame); }
  void ContinueGame(int32_t n) { continues.push_back(n); }
};

struct End {
  int32_t time = 10;
  int32_t lives = 0;
  bool success = false;
  int32_t level = 1;
  bool isGame = true;
  int64_t earned = 120;
};

class EndPopupTest : public testing_support::GameTest {
 protected:
  // The game scene: the camera rig and "GameHandler" with the recorder.
  virtual void BuildGame() {
    CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
    GameObject::Create("GameHandler")->AddComponent<ContinueRecorder>();
  }
  // A price of 3 and spends that go through; the backend's own scripts
  // answer where a fixture leaves this out.
  virtual void ScriptTheBackend() {
    Answer(kPrice, PriceReply("3"));
    Answer(kSpend, R"({"success":true,"code":0,"data":{"tickets":4}})");
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    engine::SceneManager::Register(kGame, [this](engine::Scene&) { BuildGame(); });
    engine::SceneManager::Register(kCity, [](engine::Scene&) { GameObject::Create("CityRoot"); });
    Player::Data().currentCitySceneName = kCity;
    ScriptTheBackend();
    engine::SceneManager::LoadScene(kGame);
    Frames(2);
  }

  static ContinueRecorder* Game() {
    GameObject* handler = GameObject::Find("GameHandler");
    return handler ? handler->GetComponent<ContinueRecorder>() : nullptr;
  }
  // Ends the game as a game does and runs until the popup has laid itself
  // out and the stack takes taps again.
  MiniGameEndedPopup* Open(const End& e = {}) {
    MiniGameEndedPopup::ShowPopup(GameObject::Find("GameHandler"), e.isGame, e.level, 9, 60,
                                  e.earned, e.success, e.time, e.lives);
    return Shown();
  }
  MiniGameEndedPopup* Shown() {
    if (!RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 10)) return nullptr;
    RunFor(0.5);
    return MiniGameEndedPopup::Instance();
  }
  // Taps the shown continue button and runs until the offer is ready.
  TryAgainScript* Offer() {
    if (!Tap("ContinueButton")) return nullptr;
    if (!RunUntil([] { return TryAgainScript::instance() && TryAgainScript::instance()->Ready(); },
                  10))
      return nullptr;
    return TryAgainScript::instance();
  }
  static bool Active(const engine::Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  static std::string Result(const char* key) {
    const auto bundle = ParameterPassing::GetResultBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }
  std::vector<std::string> Spends() const {
    std::vector<std::string> out;
    for (const auto& call : Calls(kSpend)) out.push_back(call.Field("t").value_or("<none>"));
    return out;
  }
  bool BackInCity() {
    return RunUntil([] { return GameObject::Find("CityRoot") != nullptr; }, 45);
  }
  static platform::AdMediationStandIn& Sdk() { return platform::AdMediationStandIn::Current(); }
  void StartAds() {
    Sdk().watch = platform::AfterSeconds(1);
    QzSupersonicManager::Init();
    Frames(3);
  }
};

}  // namespace end_popup_test
