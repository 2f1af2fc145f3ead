/*
 * Loads a city's hotel rooms, shows their prices and energy, and sends the chosen night to the
 * backend. Load hides the content and posts for the rooms, and Render fills the labels and stores
 * the numbers that Sleep reads when a room's button is tapped. Slept takes the answer and either
 * closes the popup or frees it for another try. awaitingInfo_ lets Update notice a request that
 * ended without its callback, and sleeping holds back a second night while one is under way. A
 * room may also carry a chest key, claimed once a day.
 */
#include "game/activities/HotelPopUpController.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "game/city/ChestsManager.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

using engine::GameObject;

// Codes of a night's reply, read only once its "success" is true.
constexpr int kCodeDone = 0;
constexpr int kCodeShortOfCoins = 1;

void SetActive(const engine::Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

// A roll that is missing or does not read becomes kMissingRoll, so ChestKeyRoom can compare it
// like any other number.
int64_t Roll(const Json& reply, const char* key) {
  const Json* v = JsonReader::Find(reply, key);
  const std::optional<int64_t> n = v ? JsonReader::ToLong(*v) : std::nullopt;
  return n.value_or(HotelPopUpController::kMissingRoll);
}

std::string PriceText(int64_t price) {
  return price == 0 ? TrekvaleManager::GetTranslatedTerm(HotelPopUpController::kFreeTerm)
                    : std::to_string(price);
}

// Load posts with these fields and Render clears the cached reply with them, so the two must keep
// using the same set.
FormFields InfoFields() {
  return FormFields{{"c", std::to_string(Player::Data().currentCityId)}, {"allow_free", "1"}};
}

FormFields SleepFields(SleepTypes type) {
  return FormFields{{"s", std::to_string(static_cast<int32_t>(type))},
                    {"c", std::to_string(Player::Data().currentCityId)},
                    {"allow_free", "1"}};
}

// The Ref is taken by value and lives in the coroutine across the wait. It is tested afterwards,
// since the key may have been destroyed meanwhile.
engine::Routine HideLater(engine::Ref<GameObject> key) {
  co_await engine::WaitForSeconds{HotelRoomKey::kHideSeconds};
  if (key) key->SetActive(false);
}

// A night's reply: a refusal, or a yes with its data object.
bool UsableNight(const Json& reply) {
  // A false "success" passes without data, a true one needs a data object, and a reply with no
  // "success" at all fails.
  if (!reply.is_object() || !JsonReader::Has(reply, "success")) return false;
  const Json* data = JsonReader::Find(reply, "data");
  return !JsonReader::Bool(reply, "success") || (data && data->is_object());
}

}  // namespace

HotelPopUpController::Hooks& HotelPopUpController::hooks() {
  static Hooks h;
  return h;
}

// The day number is part of the name, so a new day starts with a pref that was never set and reads
// as 0. No old claim has to be cleared.
std::string HotelPopUpController::ClaimedKeyPref() {
  return kClaimedKeyPrefix + std::to_string(CurrencyManager::TrekvaleDay());
}

// Gives a key to at most one room, trying the best room first with a roll of its own. With chances
// of 5, 10 and 20 and rolls of 7, 8 and 3, the five star room misses, as 7 is not below 5, and the
// three star room wins with 8 below 10; the last roll is not looked at.
std::optional<SleepTypes> HotelPopUpController::ChestKeyRoom(const Json& reply) {
  if (!ChestsManager::ActiveAndClaiming() || engine::PlayerPrefs::GetInt(ClaimedKeyPref()) != 0)
    return std::nullopt;
  if (Roll(reply, "room5_rand") < ChestsManager::Hotel5Chance()) return SleepTypes::Hotel5Star;
  if (Roll(reply, "room3_rand") < ChestsManager::Hotel3Chance()) return SleepTypes::Hotel3Star;
  if (Roll(reply, "room1_rand") < ChestsManager::Hotel1Chance()) return SleepTypes::Hotel1Star;
  return std::nullopt;
}

void HotelPopUpController::Start() { Load(); }

void HotelPopUpController::RefreshCache() { Load(); }

// Runs at Start and again from RefreshCache, so it first undoes what an earlier showing left
// behind: the sleeping flag, the keys and their clicked marks, and the visible content. AllowShow
// stays off until Render has filled the rooms.
void HotelPopUpController::Load() {
  sleeping = false;
  for (const auto& key : {Room1Key, Room3Key, Room5Key}) {
    SetActive(key, false);
    if (auto* k = key ? key->GetComponent<HotelRoomKey>() : nullptr) k->clicked = false;
  }
  SetActive(Content, false);
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = false;
  engine::Ref<HotelPopUpController> self = this;
  PostOptions cached;
  cached.cachedPerQzDay = true;
  // Set before the post, so that a callback running inside the call can clear it without being
  // overruled afterwards.
  awaitingInfo_ = true;
  infoRequest_ = WwwManager::DoPostJson(
      WwwManager::API_URL() + kInfoScript, InfoFields(),
      [self](const std::optional<Json>& reply) {
        if (self) self->Render(reply);
      },
      cached);
}

void HotelPopUpController::Update() {
  // An empty infoRequest_ while the flag is still set means the request is gone and Render was not
  // called.
  if (!awaitingInfo_ || infoRequest_) return;
  // Left waiting, the popup would hold the stack, unseen, for good.
  awaitingInfo_ = false;
  engine::Debug::LogWarning(kInfoLostLog);
  engine::Destroy(gameObject());
}

void HotelPopUpController::Render(const std::optional<Json>& reply) {
  awaitingInfo_ = false;
  if (!reply) return;
  if (!reply->is_object() || !JsonReader::Bool(*reply, "success")) {
    engine::Destroy(gameObject());
    return;
  }
  const Json* rooms = JsonReader::Array(*reply, "data");
  // One room with a readable id is enough to go on; the loop below skips those without.
  const bool anyRoom = rooms && std::any_of(rooms->begin(), rooms->end(), [](const Json& room) {
                         const Json* id = JsonReader::Find(room, "id");
                         return id && JsonReader::ToLong(*id).has_value();
                       });
  if (!anyRoom) {
    // Kept for the day, it would close every hotel until tomorrow.
    WwwManager::ClearCache(WwwManager::API_URL() + kInfoScript, InfoFields());
    WwwManager::ReportUnusableReply(kInfoScript, "its data holds no rooms");
    engine::Destroy(gameObject());
    return;
  }
  for (const Json& room : *rooms) {
    const Json* idValue = JsonReader::Find(room, "id");
    const std::optional<int64_t> id = idValue ? JsonReader::ToLong(*idValue) : std::nullopt;
    if (!id) continue;
    const int32_t energy = JsonReader::Int(room, "energy");
    const int32_t price = JsonReader::Int(room, "price");
    const std::string energyText = "+" + std::to_string(energy) + "%";
    // Energy arrives in percent: 40 is shown as "+40%" and kept as 0.4, the share of the maximum
    // that Sleep works with.
    const float fraction = static_cast<float>(energy) / 100;
    switch (*id) {
      case static_cast<int64_t>(SleepTypes::Hotel5Star):
        SetText(Room5StarsEnergy, energyText);
        hotel5Energy = fraction;
        hotel5Price = price;
        SetText(Room5StarsPrice, PriceText(price));
        break;
      case static_cast<int64_t>(SleepTypes::Hotel3Star):
        SetText(Room3StarsEnergy, energyText);
        hotel3Energy = fraction;
        hotel3Price = price;
        SetText(Room3StarsPrice, PriceText(price));
        break;
      case static_cast<int64_t>(SleepTypes::Hotel1Star):
        SetText(Room1StarEnergy, energyText);
        hotel1Energy = fraction;
        hotel1Price = price;
        // In onboarding the first room is shown free whatever it costs.
        SetText(Room1StarPrice, engine::PlayerPrefs::GetInt(kMenuPassportPref) != 0
                                    ? PriceText(price)
                                    : TrekvaleManager::GetTranslatedTerm(kFreeTerm));
        break;
      default:
        engine::Debug::LogWarning(kBadRoomLog + std::to_string(*id));
        break;
    }
  }
  // Load has hidden the keys, so the only one showing is that of the room drawn here.
  if (const std::optional<SleepTypes> room = ChestKeyRoom(*reply)) {
    if (HotelRoomKey* key = KeyOf(*room)) key->gameObject()->SetActive(true);
  }
  // In onboarding the close button goes, the two dearer rooms are covered and the finger appears,
  // which leaves the one star room as the way on.
  if (engine::PlayerPrefs::GetInt(kMenuPassportPref) == 0) {
    SetActive(CloseButton, false);
    SetActive(Room3DarkOverlay, true);
    SetActive(Room5DarkOverlay, true);
    SetActive(Finger, true);
  }
  // Comes last, so the popup is not seen before its labels, key and overlays are set.
  SetActive(Content, true);
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
}

// A type without a room of its own, such as Street, gives null, and so does a room whose key is
// not linked.
HotelRoomKey* HotelPopUpController::KeyOf(SleepTypes type) const {
  const engine::Ref<GameObject>& key = type == SleepTypes::Hotel5Star   ? Room5Key
                                       : type == SleepTypes::Hotel3Star ? Room3Key
                                       : type == SleepTypes::Hotel1Star ? Room1Key
                                                                        : engine::Ref<GameObject>();
  return key ? key->GetComponent<HotelRoomKey>() : nullptr;
}

// Starts the energy animation from the given position, then posts the night. A call while another
// night is under way does nothing.
void HotelPopUpController::Sleep(SleepTypes type, engine::Vector3 position) {
  if (sleeping) return;
  // A type other than the three hotel rooms keeps the first room's energy and a price of 0.
  float energy = hotel1Energy;
  int32_t price = type == SleepTypes::Hotel1Star ? hotel1Price : 0;
  if (type == SleepTypes::Hotel5Star) {
    energy = hotel5Energy;
    price = hotel5Price;
  } else if (type == SleepTypes::Hotel3Star) {
    energy = hotel3Energy;
    price = hotel3Price;
  }
  // Stays null unless the HUD, its energy display and the icon are all there.
  GameObject* target = nullptr;
  CityHUD* hud = CityHUD::Instance();
  if (hud && hud->Energy && hud->Energy->Icon) target = hud->Energy->Icon->gameObject();
  // The amount is the room's share of the maximum, cut to a whole number: 0.25 of 150 is 37.5 and
  // flies as 37. The animation starts before the backend has answered.
  FastCurrencyReceived::Init(
      FastCurrencyReceivedType::Energy,
      static_cast<int64_t>(energy * static_cast<float>(CurrencyManager::MaxEnergy())), position,
      target, 1);
  // Cleared by a refusal, by a lack of coins or by Unblock. After a completed night it stays set
  // until the next Load.
  sleeping = true;
  engine::Ref<HotelPopUpController> self = this;
  // It spends: a lost reply is asked again under the same request id.
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kSleepScript, SleepFields(type),
                                &UsableNight,
                                [self, type, price](const std::optional<Json>& reply, bool usable) {
                                  if (self) self->Slept(type, price, reply, usable);
                                });
}

void HotelPopUpController::Unblock(const std::string& why) {
  // Left set, no later tap would sleep and, in onboarding, nothing would
  // let the player out.
  engine::Debug::LogWarning(kSleepLostLog + why);
  sleeping = false;
  // Render hides this button in onboarding, so it has to be brought back here.
  SetActive(CloseButton, true);
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = false;
}

// A lost or unusable reply goes to Unblock. A refusal or a lack of coins only clears sleeping, so
// the popup stays open for another tap. Code 0 logs the price, counts the pass mission, claims a
// visible key, refreshes the balance and chests and closes the popup.
void HotelPopUpController::Slept(SleepTypes type, int32_t price, const std::optional<Json>& reply,
                                 bool usable) {
  if (reply && !usable) WwwManager::ReportUnusableReply(kSleepScript, "its data is no object");
  if (!reply || !usable) return Unblock("none usable");
  if (!JsonReader::Bool(*reply, "success")) {
    sleeping = false;
    return;
  }
  const Json* codeValue = JsonReader::Find(*reply, "code");
  const std::optional<int64_t> code = codeValue ? JsonReader::ToLong(*codeValue) : std::nullopt;
  if (code == kCodeShortOfCoins) {
    sleeping = false;
    CurrencyManager::ShowInsufficientCoinsPopUp(JsonReader::Long(*reply, "amount"));
    return;
  }
  // A code that does not read is an empty optional, which equals neither constant, so it ends here
  // as well.
  if (code != kCodeDone) return Unblock(WwwManager::LoggedBody(reply->dump()));
  CurrencyManager::LogCoinsSpent(price, kSleepReason);
  // The mission type is the room's number plus 2: a room numbered 1 would count for mission type
  // 3. The two enums must keep that distance. A night on the street counts for nothing.
  if (type != SleepTypes::Street && hooks().collectPassMissionScores)
    hooks().collectPassMissionScores(
        static_cast<UserPassMissionType>(static_cast<int32_t>(type) + 2), 1);
  // Sends the key the same message as a tap, so sleeping in its room claims it through
  // HotelRoomKey::Clicked. A hidden key is not claimed. This comes before the popup closes, while
  // the key is still in place.
  if (HotelRoomKey* key = KeyOf(type); key && key->gameObject()->activeSelf())
    key->gameObject()->SendMessage(messages::kClicked);
  ParameterPassing::PutResult(kRefreshAchievements, "1");
  CurrencyManager::Refresh(true);
  Popup* popup = GetComponent<Popup>();
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject(), popup && popup->ShouldCache);
  ChestsManager::Refresh(false);
}

void SleepInHotelButton::Awake() { Handle(messages::kClicked, &SleepInHotelButton::Clicked); }

// The button's own position is passed on as the point the energy flies from.
void SleepInHotelButton::Clicked() {
  if (Controller) Controller->Sleep(SleepType, transform()->position());
}

void HotelRoomKey::Awake() { Handle(messages::kClicked, &HotelRoomKey::Clicked); }

// clicked stops a second claim during the moments before the key hides, and the saved pref stops
// ChestKeyRoom from offering another key that day.
void HotelRoomKey::Clicked() {
  if (clicked) return;
  clicked = true;
  engine::PlayerPrefs::SetInt(HotelPopUpController::ClaimedKeyPref(), 1);
  if (HotelPopUpController::hooks().showChestKey)
    HotelPopUpController::hooks().showChestKey(transform()->position());
  // The key goes once its animation has taken over.
  StartCoroutine(HideLater(gameObject()));
}

// The root is inactive while it is built. Even when it is switched on at the end, Content and
// AllowShow stay off until Render has the rooms.
GameObject* HotelPopUpController::BuildScene() {
  GameObject* root = GameObject::Create(kPopupName);
  root->SetActive(false);
  root->AddComponent<Popup>()->AllowShow = false;
  auto* hotel = root->AddComponent<HotelPopUpController>();
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {6, 5});
  GameObject* content = scene::Child("Content", root, {0, 0, 0}, false);
  hotel->Content = content;
  engine::Transform* c = content->transform();
  scene::Label("Title", c, {0, 2, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  // One row for each room, with pointers to the controller's members so that a single loop can
  // link all three. The one star room has no overlay, because onboarding leaves it open.
  const struct {
    const char* name;
    SleepTypes type;
    float x;
    engine::Ref<engine::TextLabel> HotelPopUpController::*energy;
    engine::Ref<engine::TextLabel> HotelPopUpController::*price;
    engine::Ref<GameObject> HotelPopUpController::*key;
    engine::Ref<GameObject> HotelPopUpController::*overlay;
  } rooms[] = {
      {"Room1Star", SleepTypes::Hotel1Star, -1.8f, &HotelPopUpController::Room1StarEnergy,
       &HotelPopUpController::Room1StarPrice, &HotelPopUpController::Room1Key, nullptr},
      {"Room3Stars", SleepTypes::Hotel3Star, 0, &HotelPopUpController::Room3StarsEnergy,
       &HotelPopUpController::Room3StarsPrice, &HotelPopUpController::Room3Key,
       &HotelPopUpController::Room3DarkOverlay},
      {"Room5Stars", SleepTypes::Hotel5Star, 1.8f, &HotelPopUpController::Room5StarsEnergy,
       &HotelPopUpController::Room5StarsPrice, &HotelPopUpController::Room5Key,
       &HotelPopUpController::Room5DarkOverlay},
  };
  for (const auto& r : rooms) {
    GameObject* room = scene::Child(r.name, content, {r.x, 0, 0});
    engine::Transform* t = room->transform();
    // Writes through the member pointer: for the Room1Star row this sets Room1StarEnergy.
    hotel->*r.energy = scene::Label(std::string(r.name) + "Energy", t, {0, 0.6f, 0});
    hotel->*r.price = scene::Label(std::string(r.name) + "Price", t, {0, 0.2f, 0});
    GameObject* button =
        scene::Button(std::string(r.name) + "Sleep", t, {0, -0.6f, 0}, {1.5f, 0.8f});
    button->AddComponent<engine::SpriteRenderer>();
    auto* sleep = button->AddComponent<SleepInHotelButton>();
    sleep->Controller = hotel;
    sleep->SleepType = r.type;
    GameObject* key =
        scene::Button(std::string(r.name) + "Key", t, {0, 1.1f, -0.5f}, {0.5f, 0.5f}, false);
    key->AddComponent<engine::SpriteRenderer>();
    key->AddComponent<HotelRoomKey>();
    hotel->*r.key = key;
    if (r.overlay) {
      // In front of the room's button, so it takes the tap.
      GameObject* dark =
          scene::Button(std::string(r.name) + "DarkOverlay", t, {0, 0, -1}, {1.7f, 2.6f}, false);
      hotel->*r.overlay = dark;
    }
  }
  // Shares x -1.8 with the one star room and sits below its button, which is at y -0.6.
  hotel->Finger = scene::Child("Finger", content, {-1.8f, -1.3f, -0.5f}, false);
  GameObject* close = scene::Button("CloseButton", c, {2.6f, 2.1f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  hotel->CloseButton = close;
  // The handler keeps a Ref to the root and does nothing once the root is gone.
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  root->SetActive(true);
  return root;
}

}  // namespace game
