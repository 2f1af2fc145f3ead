/*
 * Shows one item and lets the player use, sell or upgrade it. ShowBackpackItemPopup leaves the
 * item id in the parameter bundle, Awake parses it, Start requests the data, and Loaded lets the
 * popup show, fills the texts and picks the buttons. Taps on use and sell reach Consume and Sell,
 * whose replies end in Finish or, for an item with a scene of its own, in ReloadBackpackAndGo.
 * After an upgrade, RefreshPopup changes ItemId and runs the same load again on the same object.
 * The flag destroyed_ keeps later steps from acting on a popup that is going away.
 */
#include "game/items/BackpackItemPopUp.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/UserPassMissionType.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/Item.h"
#include "game/items/BackpackController.h"
#include "game/items/UpgradeBackpackItem.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kItemField = "i";
constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The text of a member that is there; none for a missing or null one.
std::optional<std::string> Text(const Json& data, const char* key) {
  const Json* v = JsonReader::Find(data, key);
  return v ? JsonReader::ToString(*v) : std::nullopt;
}

// Each marker is searched for separately, so a translation may name the price first. "Bought at
// [0] for [1]" with Harbour and 250 gives "Bought at Harbour for 250"; a text without markers
// comes back unchanged, and only the first of each marker is replaced.
std::string Replaced(std::string text, const std::string& location, const std::string& price) {
  if (const size_t at = text.find("[0]"); at != std::string::npos) text.replace(at, 3, location);
  if (const size_t at = text.find("[1]"); at != std::string::npos) text.replace(at, 3, price);
  return text;
}

}  // namespace

void BackpackItemPopUp::ShowBackpackItemPopup(int64_t itemId) {
  // Has to come before ShowPopup, because the popup's Awake takes its id from this bundle.
  ParameterPassing::PutParameter(kItemIdKey, std::to_string(itemId));
  if (PopupsManager* stack = PopupsManager::Instance()) stack->ShowPopup(kSceneName);
}

void BackpackItemPopUp::Awake() {
  Handle(Popup::kRefreshPopup, &BackpackItemPopUp::RefreshPopup);
  // Which buttons apply is known only when the reply arrives, so none is offered until then.
  SetActive(UseButton, false);
  SetActive(SellButton, false);
  if (UpgradeButton) UpgradeButton->gameObject()->SetActive(false);
  // Stays empty when there is no bundle, no id in it, or a text that does not parse as a 32-bit
  // whole number; all three end the popup below.
  std::optional<int32_t> id;
  if (const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle())
    if (const auto it = bundle->find(kItemIdKey); it != bundle->end())
      id = ParseWhole<int32_t>(it->second);
  // Catalogue ids are 32-bit: a longer one would be cut to another item's.
  if (!id) {
    DestroySelf(kNoItemLog);
    return;
  }
  ItemId = *id;
}

void BackpackItemPopUp::Start() {
  // Awake may already have given up, and ItemId would then still be 0.
  if (!destroyed_) loadItem();
}

void BackpackItemPopUp::DestroySelf(const char* why) {
  if (destroyed_) return;
  // Set before the object goes, so that a reply or refresh arriving in between finds the flag and
  // returns. It also limits the warning to one per popup.
  destroyed_ = true;
  engine::Debug::LogWarning(why);
  engine::Destroy(gameObject());
}

void BackpackItemPopUp::loadItem() {
  // The reply may come after the popup is gone; the callback checks this reference before it
  // touches any member.
  engine::Ref<BackpackItemPopUp> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + Item::kInfoScript,
                         FormFields{{kItemField, std::to_string(ItemId)}},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->Loaded(reply);
                         });
}

void BackpackItemPopUp::Loaded(const std::optional<Json>& reply) {
  if (destroyed_) return;
  const Json* data = reply ? JsonReader::Object(*reply, kDataKey) : nullptr;
  if (!reply || !JsonReader::Bool(*reply, kSuccessKey) || !data || !data->is_object()) {
    // No reply came with the client's own popup; a reply without the item
    // is told here, or the popup would just not open.
    if (reply) WwwManager::ReportUnusableReply(Item::kInfoScript, "no item in the reply");
    // This also ends a popup whose reload after an upgrade failed, rather than leaving the old
    // item's data under the new ItemId.
    DestroySelf(kNoInfoLog);
    return;
  }
  // BuildScene creates the popup with AllowShow off, so it stays unseen until a usable reply gets
  // this far.
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
  SceneName = JsonReader::String(*data, "scene_name");
  sellPrice = JsonReader::Int(*data, "sell_price");
  Consumable = JsonReader::Long(*data, "consumable") == 1;
  // A value below 1 means that no item replaces this one.
  const int64_t nextItemId = JsonReader::Long(*data, "next_item_id");

  if (ItemNameText) ItemNameText->text = JsonReader::String(*data, "name");
  if (ItemDescriptionText) ItemDescriptionText->text = JsonReader::String(*data, "description");
  if (ItemPriceText) ItemPriceText->text = std::to_string(sellPrice);
  if (EnergyAmountText) EnergyAmountText->gameObject()->SetActive(false);
  SetActive(EnergyAmountContainer, false);
  // An upgrade turns the popup into another item's: every button starts
  // hidden again.
  SetActive(UseButton, false);
  // Matters on a reload: if the old item could be sold and the new one has price 0, nothing
  // further down would hide the button.
  SetActive(SellButton, false);
  if (UpgradeButton) UpgradeButton->gameObject()->SetActive(false);

  // Being consumable wins over having a successor: a consumable with next_item_id 12 gets the use
  // button and no upgrade button. A non-consumable gets the upgrade button for 12, and for 0
  // neither of the two.
  if (Consumable) {
    SetActive(UseButton, true);
    const int energy = JsonReader::Int(*data, "consumable_energy");
    if (energy < 1) {
      if (UseText) {
        // With no energy amount beside it, the label moves from its built place at x -0.3 to the
        // middle of the button; height and depth stay.
        const engine::Vector3 at = UseText->transform()->localPosition();
        UseText->transform()->set_localPosition({0, at.y, at.z});
      }
    } else {
      if (EnergyAmountText) {
        EnergyAmountText->text = std::to_string(energy);
        EnergyAmountText->gameObject()->SetActive(true);
      }
      SetActive(EnergyAmountContainer, true);
    }
  } else if (nextItemId < 1) {
    // The use button is hidden in this case, so the sell button moves from x 1.3 to the free place
    // at x -1.3.
    if (SellButton && UseButton)
      SellButton->transform()->set_localPosition(UseButton->transform()->localPosition());
  } else if (UpgradeButton) {
    UpgradeButton->gameObject()->SetActive(true);
    UpgradeButton->SetUpUpgradeButton(nextItemId, JsonReader::String(*data, "next_item_image_url"));
  }
  // Independent of the branches above: a consumable, an upgradable item and a plain one can all be
  // sold if their price is above 0.
  if (sellPrice > 0) SetActive(SellButton, true);

  // Only an item that can be neither used nor sold tells where it was bought. The coin price is
  // preferred when both prices are present, and without a location no text is written.
  if (!Consumable && sellPrice == 0 && ItemDetailsText) {
    const std::optional<std::string> location = Text(*data, "purchase_location_name");
    const std::optional<std::string> coins = Text(*data, "purchase_price");
    const std::optional<std::string> tickets = Text(*data, "purchase_price_tickets");
    if (location && coins)
      ItemDetailsText->text =
          Replaced(TrekvaleManager::GetTranslatedTerm(kBoughtDetailsTerm), *location, *coins);
    else if (location && tickets)
      ItemDetailsText->text = Replaced(
          TrekvaleManager::GetTranslatedTerm(kBoughtTicketsDetailsTerm), *location, *tickets);
  }
  if (ItemImage) ItemImage->LoadImage(JsonReader::String(*data, "image_url"));
}

void BackpackItemPopUp::Sell() {
  Item item;
  item.Id = static_cast<int32_t>(ItemId);
  // What the player was shown; the backend pays its own price.
  item.SellPrice = sellPrice;
  engine::Ref<BackpackItemPopUp> self(this);
  item.Sell([self](bool success, int) {
    if (self) self->Sold(success);
  });
}

void BackpackItemPopUp::Sold(bool success) {
  // The result is left before Finish closes the popup. A failed sale leaves none but closes the
  // popup too, since the button's clicked flag would refuse a second try.
  if (success) ParameterPassing::PutResult(kItemBoughtResult, "1");
  Finish();
}

void BackpackItemPopUp::Consume() {
  Item item;
  item.Id = static_cast<int32_t>(ItemId);
  engine::Ref<BackpackItemPopUp> self(this);
  // Copied because the sound below is decided when the reply comes, when the popup, and ItemId
  // with it, may no longer exist.
  const int64_t id = ItemId;
  item.Consume([self, id](bool success, int) {
    if (self) self->Consumed(true, success);
    // The drink is heard whatever the backend said.
    if (id == kEnergyDrinkId)
      if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayEnergyDrinkSound();
  });
}

void BackpackItemPopUp::Consumed(bool replied, bool success) {
  if (replied && success) {
    ParameterPassing::PutResult(kItemBoughtResult, "1");
    // An item with a scene opens that popup first, and this one stays alive until the delayed
    // routine removes it; the others close at once.
    if (!SceneName.empty()) {
      if (PopupsManager* stack = PopupsManager::Instance()) stack->ShowPopup(SceneName);
      StartCoroutine(ReloadBackpackAndGo());
      return;
    }
  }
  Finish();
}

engine::Routine BackpackItemPopUp::ReloadBackpackAndGo() {
  co_await Yielders::Get(kSceneOpenedSeconds);
  if (BackpackController* pack = BackpackController::Instance())
    pack->ReloadItems(pack->LastSortingType);
  // Ends the popup without DestroySelf, whose warning is meant for a failed start or load, not for
  // a successful use.
  destroyed_ = true;
  engine::Destroy(gameObject());
}

void BackpackItemPopUp::Finish() {
  if (destroyed_) return;
  if (auto* popup = GetComponent<Popup>()) popup->Close();
}

void BackpackItemPopUp::RefreshPopup() {
  // A refresh matters only when the upgrade button holds a next item; otherwise the popup keeps
  // what it shows.
  if (destroyed_ || !UpgradeButton || !UpgradeButton->NextItemImageUrl) return;
  const std::optional<Bundle> results = ParameterPassing::GetResultBundle();
  if (!results) return;
  const auto bought = results->find(BuyItemPopup::kItemBoughtResult);
  const auto id = results->find(BuyItemPopup::kItemIdResult);
  if (bought == results->end() || id == results->end()) return;
  // Text that does not parse gives an empty value, which equals no number. With NextItemId 12, the
  // results "1" and "12" pass, while "1" and "13" belong to another purchase and are ignored.
  if (ParseWhole<int64_t>(bought->second) != 1 ||
      ParseWhole<int64_t>(id->second) != UpgradeButton->NextItemId)
    return;
  // Changed before loadItem, which sends ItemId. The old texts stay until Loaded replaces them.
  ItemId = UpgradeButton->NextItemId;
  loadItem();
  if (UpgradedSuccessParticles) {
    // Stopped first so that a second upgrade in the same popup restarts the effect. The object is
    // built inactive, so it is switched on before Play.
    UpgradedSuccessParticles->Stop(true);
    UpgradedSuccessParticles->gameObject()->SetActive(true);
    UpgradedSuccessParticles->Play();
  }
}

void BackpackUseButton::Awake() { Handle(messages::kClicked, &BackpackUseButton::Clicked); }

void BackpackUseButton::Clicked() {
  // The flag is set before the request goes out, so a second tap cannot use the item again while
  // the reply is pending. A tap without a popup does not use up the one try.
  if (clicked || !Popup) return;
  clicked = true;
  Popup->Consume();
}

void BackpackSellButton::Awake() { Handle(messages::kClicked, &BackpackSellButton::Clicked); }

void BackpackSellButton::Clicked() {
  if (clicked || !Popup) return;
  clicked = true;
  Popup->Sell();
}

void BackpackItemPopUp::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kSceneName);
  // Kept inactive while the tree is built: Awake hides the buttons through the script's fields, so
  // these have to be set before it runs.
  root->SetActive(false);
  auto* popup = root->AddComponent<Popup>();
  // Shown once the item has come.
  popup->AllowShow = false;
  auto* script = root->AddComponent<BackpackItemPopUp>();
  engine::Transform* t = root->transform();
  // Sprites under the colliders give them the popup's draw order, so taps
  // reach them over the stack's overlay.
  scene::Button("Backdrop", t, {0, 0, 1}, {6, 5})->AddComponent<engine::SpriteRenderer>();

  GameObject* image = scene::Child("ItemImage", t, {0, 1.3f, 0});
  script->ItemImage = image->AddComponent<AsyncImageScript>();
  script->ItemImage->Image = image->AddComponent<engine::SpriteRenderer>();
  script->ItemNameText = scene::Label("ItemNameText", t, {0, 0.5f, 0});
  script->ItemDescriptionText = scene::Label("ItemDescriptionText", t, {0, 0, 0});
  script->ItemDetailsText = scene::Label("ItemDetailsText", t, {0, -0.5f, 0});

  GameObject* use = scene::Button("UseButton", t, {-1.3f, -1.4f, 0}, {2.2f, 0.8f});
  use->AddComponent<engine::SpriteRenderer>();
  use->AddComponent<BackpackUseButton>()->Popup = script;
  script->UseButton = use;
  script->UseText = scene::Label("UseText", use->transform(), {-0.3f, 0, -0.01f},
                                 TrekvaleManager::GetTranslatedTerm(kUseTerm));
  // A child of the use button, so hiding that button hides the energy amount with it.
  GameObject* energy = scene::Child("EnergyAmountContainer", use->transform(), {0.6f, 0, -0.01f});
  scene::Picture("EnergyIcon", energy->transform(), {-0.25f, 0, 0});
  script->EnergyAmountContainer = energy;
  script->EnergyAmountText = scene::Label("EnergyAmountText", energy->transform(), {0.1f, 0, 0});

  GameObject* sell = scene::Button("SellButton", t, {1.3f, -1.4f, 0}, {2.2f, 0.8f});
  sell->AddComponent<engine::SpriteRenderer>();
  sell->AddComponent<BackpackSellButton>()->Popup = script;
  script->SellButton = sell;
  scene::Label("SellText", sell->transform(), {-0.3f, 0, -0.01f},
               TrekvaleManager::GetTranslatedTerm(kSellTerm));
  script->ItemPriceText = scene::Label("ItemPriceText", sell->transform(), {0.6f, 0, -0.01f});

  // Shares its place with the use button; Loaded never shows both for one item.
  GameObject* upgrade = scene::Button("UpgradeButton", t, {-1.3f, -1.4f, 0}, {2.2f, 0.8f});
  upgrade->AddComponent<engine::SpriteRenderer>();
  auto* successor = upgrade->AddComponent<UpgradeBackpackItem>();
  scene::Label("UpgradeText", upgrade->transform(), {-0.3f, 0, -0.01f},
               TrekvaleManager::GetTranslatedTerm(kUpgradeTerm));
  GameObject* icon = scene::Child("ItemIcon", upgrade->transform(), {0.6f, 0, -0.01f});
  successor->ItemIcon = icon->AddComponent<AsyncImageScript>();
  successor->ItemIcon->Image = icon->AddComponent<engine::SpriteRenderer>();
  script->UpgradeButton = successor;

  GameObject* particles = scene::Child("UpgradedSuccessParticles", t, {0, 1.3f, -0.1f}, false);
  script->UpgradedSuccessParticles = particles->AddComponent<engine::ParticleSystem>();

  GameObject* close = scene::Button("CloseButton", t, {2.6f, 2.1f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  // The receiver is stored in a child of root and keeps this checked reference instead of the bare
  // pointer.
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  root->SetActive(true);
}

}  // namespace game
