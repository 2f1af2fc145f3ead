#pragma once
// A city's places as its scene holds them, without the city's driver: the
// camera rig, the handler object, the places with the weather and night
// overlay, and the registry once a test asks for it. Every popup and scene
// a place may open is registered as a marker that records its opening.
#include <algorithm>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/activities/QuestPinpointScript.h"
#include "game/city/CityController.h"
#include "game/city/CityPlaces.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"

namespace places_test {

using engine::GameObject;
using game::PinPointManager;
using game::PinPointScript;
using game::PinPointTypes;

// Popups and scenes the default layout names, with the code's own ones.
inline const std::vector<std::string>& MarkerNames() {
  static const std::vector<std::string> names = {
      "TravelCenterPopup",  "EarlyAccessPopup", "HotelPopup",
      "SleepOnStreetPopup", "NewspaperPopup",   "GuitarPopup",
      "SouvenirStorePopup", "CityDiplomaPopup", "PreJobPopup",
      "SouvenirPopup",      "QuestPopup",       "TravelPad",
      "MoviesPopup",        "BuyEnergyPopup",   "EncounterPopup",
      "TouristCenterScene", "GlobeScene",       "CanvasPopups/SingleQuestion"};
  return names;
}

class CityPlacesTestBase : public testing_support::GameTest {
 protected:
  static constexpr const char* kFromTemplate = "template ";
  static constexpr const char* kFromScene = "scene ";

  void SetUpWorld() override {
    GameTest::SetUpWorld();
    // The remote settings with their in-code defaults.
    game::FirebaseManager::EnsureCreated();
    opened_ = std::make_shared<std::vector<std::string>>();
    for (const std::string& name : MarkerNames()) {
      auto opened = opened_;
      engine::Resources::Register(std::string("Popups/") + name, [opened, name] {
        opened->push_back(kFromTemplate + name);
        GameObject* o = GameObject::Create(name);
        o->AddComponent<game::Popup>();
        return o;
      });
      engine::SceneManager::Register(name, [opened, name](engine::Scene&) {
        opened->push_back(kFromScene + name);
        GameObject::Create(name)->AddComponent<game::Popup>();
      });
    }
  }

  // The places of the city, day or night as given, and the registry over
  // them when asked; the registry's first refresh runs in its first frame.
  // A city with its souvenir store, as the seeded cities are.
  void BuildCity(int64_t cityId, game::DayTime time = game::DayTime::Day, bool registry = true,
                 bool souvenirStore = true) {
    game::Player::Data().currentCityId = cityId;
    game::Player::Data().timeStatus = time;
    game::CityController::SouvenirStoreEnabled() = souvenirStore;
    game::CityController::SouvenirStoreX() = kStoreX;
    game::CityController::SouvenirStoreY() = kStoreY;
    {
      engine::BuildScope scope;
      // The city's rig hears the taps, as in the city scene.
      game::CameraHandler::BuildRig()->AddComponent<game::RaycastHandler>();
      root_ = GameObject::Create("City");
      GameObject::Create("CityHandler", root_->transform());
      game::CityPlaces::Build(root_, static_cast<int>(cityId));
    }
    PlaceQuestCharacter();
    if (registry) PinPointManager::Init(cityId, nullptr);
  }
  // Runs frames until the registry's refreshes have ended.
  void Settle() { Frames(10); }
  // The store as the registry places it, for tests without a registry.
  void PlaceStore() {
    engine::Instantiate(engine::Resources::Load(PinPointManager::kSouvenirStoreTemplate))
        ->transform()
        ->SetParent(GameObject::Find(game::CityPlaces::kContainer)->transform(), false);
  }
  // The quest character as the quests put him, in the slot the layout
  // keeps free for him.
  void PlaceQuestCharacter() {
    GameObject* character =
        engine::Instantiate(engine::Resources::Load(game::QuestPinpointScript::kTemplatePath),
                            GameObject::Find(game::CityPlaces::kContainer)->transform());
    character->transform()->set_localPosition({-1.68f, -0.4f, 0});
  }
  static constexpr float kStoreX = 3.5f;
  static constexpr float kStoreY = -1.6f;

  std::vector<PinPointScript*> Places(PinPointTypes type) const {
    std::vector<PinPointScript*> out;
    for (auto* p : GameObject::Find("PinPoints")->GetComponentsInChildren<PinPointScript>(true))
      if (p->PinpointType == type) out.push_back(p);
    return out;
  }
  PinPointScript* Place(PinPointTypes type) const {
    auto all = Places(type);
    return all.empty() ? nullptr : all.front();
  }
  int ShownCount(PinPointTypes type) const {
    int n = 0;
    for (auto* p : Places(type)) n += p->IsShown();
    return n;
  }
  void SetEnergy(int64_t energy) {
    engine::World::Current().State<game::CurrencyState>().energy = energy;
  }
  void SetRemote(const std::string& key, const std::string& value) {
    (*game::FirebaseManager::RemoteConfig())[key] = value;
  }
  std::string BundleValue(const std::string& key) const {
    auto bundle = game::ParameterPassing::GetParameterBundle();
    if (!bundle) return "";
    auto it = bundle->find(key);
    return it == bundle->end() ? "" : it->second;
  }
  bool Opened(const std::string& what) const {
    return std::find(opened_->begin(), opened_->end(), what) != opened_->end();
  }
  // Taps the place and runs the frames its click routine needs.
  bool TapPlace(PinPointScript* p) {
    if (!p) return false;
    const bool tapped = Tap(p->gameObject()->name());
    Frames(2);
    return tapped;
  }

  // Closes the open popups once the stack lets them go and waits until a
  // tap reaches the place again.
  bool ClosePopups(PinPointScript* place) {
    game::PopupsManager* popups = game::PopupsManager::Existing();
    if (!popups) return true;
    if (!RunUntil([popups] { return !popups->blockClicks; }, 1)) return false;
    popups->CloseAllPopups();
    const engine::Vector3 at = place->transform()->position();
    return RunUntil(
        [at, place] {
          engine::Collider2D* hit = engine::Physics2D::OverlapPoint({at.x, at.y});
          return hit && hit->gameObject() == place->gameObject();
        },
        1);
  }

  GameObject* root_ = nullptr;
  std::shared_ptr<std::vector<std::string>> opened_;
};

}  // namespace places_test
