/*
 * Runs the popup from loading to an accepted night. BuildScene wires the objects and keeps the
 * popup from showing; Start asks the backend for the night's data, and Render fills the texts and
 * both items and lets it show. A tap goes through WatchVideo to the video or to Sleep, which posts
 * the night, and Slept either frees the button again or leaves the results for the city and closes
 * the popup. The replies arrive later, so the callbacks hold a Ref and do nothing once the popup
 * is gone. RefreshPopup updates only the items' amounts.
 */
#include "game/activities/SleepOnStreetController.h"

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "game/activities/HotelPopUpController.h"
#include "game/activities/SleepTypes.h"
#include "game/city/ChestsManager.h"
#include "game/common/CurrencyState.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextInfoScript.h"

namespace game {
namespace {

using engine::GameObject;

constexpr const char* kCoins = "COINS";
constexpr const char* kItem = "ITEM";
constexpr const char* kSaved = "SAVED";

void SetActive(const engine::Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// For a component the whole GameObject is switched, not the component alone; in both overloads an
// unset reference is passed over.
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// A member as the text it was sent as; numbers as their digits.
std::string Text(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  return v ? JsonReader::ToString(*v).value_or("") : "";
}

FormFields CityFields() { return FormFields{{"c", std::to_string(Player::Data().currentCityId)}}; }

// A night's reply: a refusal, or a yes with its data object.
bool UsableNight(const Json& reply) {
  // A refusal is usable without data, a yes only with an object there: success false alone passes,
  // success true with data missing or a list does not.
  if (!reply.is_object() || !JsonReader::Has(reply, "success")) return false;
  const Json* data = JsonReader::Find(reply, "data");
  return !JsonReader::Bool(reply, "success") || (data && data->is_object());
}

}  // namespace

// ---- the protective items ----

void StreetItemButton::Awake() { Handle(messages::kClicked, &StreetItemButton::Clicked); }

// The three looks exclude each other: below 1 the buy symbol, from 1 up the count for a consumable
// or the owned look for an item that is not used up. Nothing of another look is switched off, so
// the button must still be as built, with its symbols hidden; later changes go through
// SetItemAmount.
void StreetItemButton::SetItem(const std::string& imageUrl, int64_t itemId, int32_t amount,
                               bool consumable) {
  Amount = amount;
  ItemId = itemId;
  Consumable = consumable;
  if (ImageScript) {
    // The picture may arrive after its object is gone, hence the Ref. The scale is multiplied, not
    // set: a picture at 1 ends at 0.7, so this counts on one load per button.
    engine::Ref<AsyncImageScript> image = ImageScript;
    ImageScript->LoadImage(imageUrl, [image] {
      if (!image) return;
      engine::Transform* t = image->transform();
      t->set_localScale(t->localScale() * kPictureScale);
    });
  }
  if (amount < 1) SetActive(BuySymbol, true);
  if (consumable && amount >= 1) {
    SetActive(AmountSymbol, true);
    if (AmountText) AmountText->text = std::to_string(amount);
  }
  if (!consumable && amount >= 1) OwnedLook();
}

// Only the right item has alarm buttons, so for the left those two calls do nothing. The normal
// background and button are hidden only when an owned background stands in for them, or the item
// would be left without a backing.
void StreetItemButton::OwnedLook() {
  SetActive(BoughtSymbol, true);
  SetActive(AlarmButtonGreen, true);
  SetActive(AlarmButtonOrange, false);
  if (OwnedButtonBackground) {
    SetActive(ButtonBackground, false);
    SetActive(Button, false);
    SetActive(OwnedButtonBackground, true);
  }
}

void StreetItemButton::CloseBuySymbol() {
  if (!BuySymbol) return;
  if (auto* animator = BuySymbol->GetComponent<engine::Animator>())
    animator->SetBool(kCloseBool, true);
  else
    BuySymbol->SetActive(false);
}

// Only a step up from 0 changes the look: 0 to 1 on an item that is not used up gives the owned
// look and no count, 0 to 3 closes the buy symbol and shows 3. From 1 to 4 just the number is
// rewritten.
void StreetItemButton::SetItemAmount(int32_t amount) {
  const int32_t old = Amount;
  Amount = amount;
  if (amount == 1 && old == 0) {
    CloseBuySymbol();
    if (!Consumable) {
      OwnedLook();
      return;
    }
  } else if (amount >= 2 && old == 0) {
    CloseBuySymbol();
  } else {
    if (amount >= 1 && old >= 1 && AmountText) AmountText->text = std::to_string(amount);
    return;
  }
  if (AmountText) AmountText->text = std::to_string(amount);
  SetActive(AmountSymbol, true);
}

void StreetItemButton::Clicked() {
  // An owned item that is not used up needs nothing more.
  if (Amount > 0 && !Consumable) return;
  // Past the check above, an amount over 0 belongs to a consumable, so both branches hand on the
  // value of Consumable.
  BuyItemPopup::ShowBuyItemPopup(ItemId, Amount > 0 ? true : Consumable);
}

// ---- the popup ----

SleepOnStreetController* SleepOnStreetController::Instance() {
  return engine::InstanceSlot<SleepOnStreetController>().get();
}

void SleepOnStreetController::Awake() {
  engine::InstanceSlot<SleepOnStreetController>() = this;
  Handle(Popup::kRefreshPopup, &SleepOnStreetController::RefreshPopup);
}

void SleepOnStreetController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

bool SleepOnStreetController::WillPlayVideo() const {
  return videoEnabled && QzSupersonicManager::Instance() &&
         QzSupersonicManager::IsSleepOnStreetRewardedVideoAvailable();
}

void SleepOnStreetController::Start() {
  engine::InstanceSlot<SleepOnStreetController>() = this;
  engine::Ref<SleepOnStreetController> self = this;
  WwwManager::DoPostJson(WwwManager::API_URL() + kInfoScript, CityFields(),
                         [self](const std::optional<Json>& reply) {
                           if (self) self->Render(reply);
                         });
  videoEnabled = FirebaseManager::GetRemoteConfigValue(kVideoSetting) == 1;
  // The video mark is set once, here; WatchVideo asks again at the tap, so a video that has become
  // unavailable in between leads straight to the sleep.
  SetActive(SleepButtonVideo, WillPlayVideo());
}

// After false the popup is being destroyed, so callers must return at once. No reply at all counts
// as refused.
bool SleepOnStreetController::Accepted(const std::optional<Json>& reply) {
  if (reply && reply->is_object() && JsonReader::Bool(*reply, "success")) return true;
  engine::Destroy(gameObject());
  return false;
}

void SleepOnStreetController::Render(const std::optional<Json>& reply) {
  if (!Accepted(reply)) return;
  const Json* found = JsonReader::Find(*reply, "data");
  if (!found || !found->is_object()) {
    WwwManager::ReportUnusableReply(kInfoScript, "its data is no object");
    engine::Destroy(gameObject());
    return;
  }
  const Json& data = *found;
  const int32_t energy = JsonReader::Int(data, "energy");
  // Cast before dividing: an energy of 25 gives 0.25, where whole numbers would give 0. Sleep
  // later multiplies it by the maximum energy.
  energyFactor = static_cast<float>(energy) / 100;
  if (EnergyText) EnergyText->text = "+" + std::to_string(energy) + "%";
  const int32_t danger = JsonReader::Int(data, "danger_level");
  if (RobberyText)
    RobberyText->text =
        TrekvaleManager::GetTranslatedTerm(kRiskTermPrefix + std::to_string(danger));
  SetActive(Content, true);
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
  const struct {
    const char* side;
    engine::Ref<StreetItemButton>& button;
  } items[] = {{"left", LeftItem}, {"right", RightItem}};
  for (const auto& item : items) {
    if (!item.button) continue;
    const std::string s = item.side;
    item.button->SetItem(JsonReader::String(data, s + "_item_image_url"),
                         JsonReader::Long(data, s + "_item_id"),
                         JsonReader::Int(data, s + "_item_amount"),
                         JsonReader::Int(data, s + "_item_consumable") == 1);
  }
}

void SleepOnStreetController::RefreshPopup() {
  engine::Ref<SleepOnStreetController> self = this;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kInfoScript, CityFields(), [self](const std::optional<Json>& reply) {
        if (!self || !self->Accepted(reply)) return;
        const Json* found = JsonReader::Object(*reply, "data");
        // Unlike in Render, a yes without a data object does not close the popup; the amounts are
        // then read from an empty object.
        const Json data = found ? *found : Json::object();
        if (self->LeftItem)
          self->LeftItem->SetItemAmount(JsonReader::Int(data, "left_item_amount"));
        if (self->RightItem)
          self->RightItem->SetItemAmount(JsonReader::Int(data, "right_item_amount"));
      });
}

void SleepOnStreetController::WatchVideo() {
  if (WillPlayVideo()) {
    QzSupersonicManager::ShowSleepOnStreetRewardedVideo();
    return;
  }
  WatchedVideo();
}

void SleepOnStreetController::WatchedVideo() {
  Sleep(SleepButton ? SleepButton->transform()->position() : transform()->position());
}

void SleepOnStreetController::Sleep(engine::Vector3 position) {
  // The flag is set before anything is sent, so a second tap or a reward arriving late sends no
  // second night. Slept clears it only when the night was not accepted.
  if (sleeping) return;
  sleeping = true;
  GameObject* target = nullptr;
  CityHUD* hud = CityHUD::Instance();
  if (hud && hud->Energy && hud->Energy->Icon) target = hud->Energy->Icon->gameObject();
  // With a factor of 0.25 and a maximum of 200 the effect carries 50; the cast drops any fraction.
  // It starts before the backend has answered, and without the HUD's icon it is given no target.
  FastCurrencyReceived::Init(
      FastCurrencyReceivedType::Energy,
      static_cast<int64_t>(energyFactor * static_cast<float>(CurrencyManager::MaxEnergy())),
      position, target, 1);
  FormFields fields = CityFields();
  fields.Set("s", std::to_string(static_cast<int32_t>(SleepTypes::Street)));
  engine::Ref<SleepOnStreetController> self = this;
  // A robbery takes coins or an item: a lost reply is asked again under the
  // same request id, so the night and its robbery happen once.
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kSleepScript, fields, &UsableNight,
                                [self](const std::optional<Json>& reply, bool usable) {
                                  if (self) self->Slept(reply, usable);
                                });
}

void SleepOnStreetController::Slept(const std::optional<Json>& reply, bool usable) {
  if (reply && !usable) WwwManager::ReportUnusableReply(kSleepScript, "its data is no object");
  // No reply, an unusable one and a refusal all end here. Each frees the button for another try
  // and leaves the popup open; only the refusal with code 2 also shows a text.
  if (!reply || !usable || !JsonReader::Bool(*reply, "success")) {
    sleeping = false;
    // A refusal is told where he tapped, so the tap does not seem lost.
    if (reply && usable && JsonReader::Int(*reply, "code") == kSleptTodayCode) {
      sleptToday = true;
      engine::Debug::Log(std::string(kSleepScript) + " refused: slept on the street today");
      TextInfoScript::Show(
          TrekvaleManager::GetTranslatedTerm(kSleptTodayTerm),
          SleepButton ? SleepButton->transform()->position() : transform()->position());
    }
    return;
  }
  ParameterPassing::PutResult(kRefreshAchievements, "1");
  if (HotelPopUpController::hooks().collectPassMissionScores)
    HotelPopUpController::hooks().collectPassMissionScores(UserPassMissionType::Street, 1);
  const Json* robbedValue = JsonReader::Find(*reply, "robbed");
  const std::optional<bool> flag = robbedValue ? JsonReader::ToFlag(*robbedValue) : std::nullopt;
  const bool readable = flag.has_value();
  const bool robbed = readable && *flag;
  const Json* robbedOf = JsonReader::Object(*reply, "robbed_of");
  const std::string type = robbedOf ? Text(*robbedOf, "type") : "";
  // Two cases are logged and handled as not robbed: an unreadable or missing flag, and robbed set
  // without a type. A flag of false needs no robbed_of and is not logged.
  if (!readable || (robbed && type.empty())) {
    // The night itself was accepted; only what it cost is unknown, and the
    // currency refresh below shows that.
    engine::Debug::LogWarning(kNotRobbedLog + WwwManager::LoggedBody(reply->dump()));
  }
  // The type is non-empty only if robbed_of was found, which is why it is dereferenced below
  // without a check. A type other than the three is still passed on as a robbery, just without
  // details.
  if (robbed && !type.empty()) {
    ParameterPassing::PutResult("robbed", "1");
    ParameterPassing::PutResult("robbed_type", type);
    if (type == kCoins) {
      ParameterPassing::PutResult("robbed_amount", Text(*robbedOf, "amount"));
    } else if (type == kItem || type == kSaved) {
      ParameterPassing::PutResult("robbed_item_name", Text(*robbedOf, "item_name"));
      ParameterPassing::PutResult("robbed_item_image_url", Text(*robbedOf, "item_image_url"));
    }
    CurrencyState::Current().pendingRobbed = true;
  } else {
    CurrencyManager::Refresh(true);
  }
  if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(gameObject(), false);
  ChestsManager::Refresh(false);
}

void SleepOnStreetButton::Awake() { Handle(messages::kClicked, &SleepOnStreetButton::Clicked); }

void SleepOnStreetButton::Clicked() {
  if (Controller) Controller->WatchVideo();
}

// ---- the scene ----

namespace {

// The z offsets layer the parts: background 0.1, button 0.05, picture 0, symbols at -0.1. The
// symbols start hidden for SetItem to switch on, and AmountText sits under AmountSymbol so that
// both appear together.
StreetItemButton* ItemButton(const char* name, engine::Transform* parent, engine::Vector3 at) {
  GameObject* go = scene::Button(name, parent, at, {1.2f, 1.2f});
  auto* item = go->AddComponent<StreetItemButton>();
  engine::Transform* t = go->transform();
  item->ButtonBackground = scene::Picture("ButtonBackground", t, {0, 0, 0.1f});
  item->Button = scene::Picture("Button", t, {0, 0, 0.05f});
  GameObject* picture = scene::Child("Image", t);
  auto* image = picture->AddComponent<AsyncImageScript>();
  image->Image = picture->AddComponent<engine::SpriteRenderer>();
  item->ImageScript = image;
  item->BuySymbol = scene::Child("BuySymbol", go, {0.4f, -0.4f, -0.1f}, false);
  item->BoughtSymbol = scene::Child("BoughtSymbol", go, {0.4f, -0.4f, -0.1f}, false);
  GameObject* amount = scene::Child("AmountSymbol", go, {0.4f, 0.4f, -0.1f}, false);
  item->AmountSymbol = amount;
  item->AmountText = scene::Label("AmountText", amount->transform());
  return item;
}

}  // namespace

GameObject* SleepOnStreetController::BuildScene() {
  GameObject* root = GameObject::Create(kPopupName);
  // Kept inactive while the parts are wired and switched on as the last step, so the popup is not
  // active with its references still unset.
  root->SetActive(false);
  root->AddComponent<Popup>()->AllowShow = false;
  auto* street = root->AddComponent<SleepOnStreetController>();
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {6, 5});
  GameObject* content = scene::Child("Content", root, {0, 0, 0}, false);
  street->Content = content;
  engine::Transform* c = content->transform();
  scene::Label("Title", c, {0, 2, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  street->EnergyText = scene::Label("EnergyText", c, {-1, 1.2f, 0});
  street->RobberyText = scene::Label("RobberyText", c, {1, 1.2f, 0});
  street->LeftItem = ItemButton("LeftItem", c, {-1.2f, 0, 0});
  street->RightItem = ItemButton("RightItem", c, {1.2f, 0, 0});
  // The right one is the alarm with its own owned looks.
  street->RightItem->AlarmButtonOrange = scene::Child("AlarmButtonOrange", c, {1.2f, -0.8f, 0});
  street->RightItem->AlarmButtonGreen =
      scene::Child("AlarmButtonGreen", c, {1.2f, -0.8f, 0}, false);
  GameObject* sleep = scene::Button("SleepButton", c, {0, -1.5f, 0}, {2, 0.8f});
  sleep->AddComponent<engine::SpriteRenderer>();
  sleep->AddComponent<SleepOnStreetButton>()->Controller = street;
  street->SleepButton = sleep;
  street->SleepButtonVideo = scene::Child("SleepButtonVideo", sleep, {0.8f, 0.3f, -0.1f}, false);
  GameObject* close = scene::Button("CloseButton", c, {2.6f, 2.1f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  // The closure holds a Ref rather than the raw pointer, since the popup may be gone by the time a
  // click is handled; without a popup stack the click does nothing.
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  root->SetActive(true);
  return root;
}

}  // namespace game
