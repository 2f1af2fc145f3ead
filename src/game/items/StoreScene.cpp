// The item store's screen: the three fixed rows of three slots, the
// selection panel with its buy button, the open grid, and the full-bag and
// confirmation panels over them.
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/items/StoreController.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using scene::Child;
using scene::Label;

constexpr engine::Vector2 kTileSize{1.1f, 1.0f};
// These are the grid's own units, before kGridScale: on screen a tile is 2.8 * 0.45 = 1.26 wide
// and 2.5 * 0.45 = 1.125 high. Against the column step of 3.06 and the row step of 2.77,
// neighbours stay 0.26 and 0.27 units apart.
constexpr engine::Vector2 kGridTileSize{2.8f, 2.5f};
constexpr float kRowLabelX = -2.2f;
// BuildRow indexes this by slot number, so it needs an entry for each of kRowSlots. The step of
// 1.2 leaves 0.1 between tiles that are 1.1 wide.
constexpr float kSlotX[] = {-0.9f, 0.3f, 1.5f};
// The grid at under half size, so that its four columns fit the screen;
// its first row starts below the selection panel.
constexpr Vector3 kGridAt{0, 3.3f, 0};
// Four tiles span 3 * 3.06 + 2.8 = 11.98 units, which scales to about 5.39 and stays inside the
// backdrop's width of 5.8. A tile at kGridTop lands at 3.3 - 9.43 * 0.45, about -0.94.
constexpr float kGridScale = 0.45f;

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

// A tap area with a face, so taps reach it above the stack's overlay.
GameObject* Face(const std::string& name, Transform* parent, Vector3 at, engine::Vector2 size,
                 bool active = true) {
  // Smaller z is nearer to the viewer, so a Face lies 0.5 in front of the place its caller gives.
  // Its children are placed from that shifted point, and a Face inside a Face is shifted once
  // more.
  GameObject* o = scene::Button(name, parent, {at.x, at.y, at.z - 0.5f}, size, active);
  o->AddComponent<engine::SpriteRenderer>()->size = size;
  return o;
}

// Tiles are appended from left to right, so slots[i] is the row's place i only if the vector comes
// in empty. The tiles start inactive, while the row and its label do not.
void BuildRow(const char* name, const char* term, float y, Transform* parent,
              StoreController* controller, std::vector<engine::Ref<StoreItemScript>>& slots) {
  GameObject* row = Child(name, parent, {0, y, 0});
  Label("Label", row->transform(), {kRowLabelX, 0, 0}, Term(term));
  for (int i = 0; i < StoreController::kRowSlots; ++i)
    slots.emplace_back(StoreItemScript::Build(std::string(name) + "Slot" + std::to_string(i),
                                              row->transform(), {kSlotX[i], 0, 0}, controller));
}

engine::SpriteRenderer* Image(const std::string& name, Transform* parent, Vector3 at,
                              bool active = true) {
  GameObject* o = Child(name, parent, at, active);
  return o->AddComponent<engine::SpriteRenderer>();
}

}  // namespace

StoreItemScript* StoreItemScript::Build(const std::string& name, Transform* parent, Vector3 at,
                                        StoreController* controller) {
  // The size follows from the parent: a tile directly under itemsLink gets the grid size, so
  // itemsLink must be set before a grid tile is built. A null controller or an unset itemsLink
  // gives the row size.
  const bool inGrid =
      controller && controller->itemsLink && parent == controller->itemsLink->transform();
  const engine::Vector2 size = inGrid ? kGridTileSize : kTileSize;
  GameObject* tile = Child(name, parent, at, false);
  // Collider and face share one size, so the area that takes a tap matches the tile's face.
  tile->AddComponent<engine::BoxCollider2D>()->size = size;
  tile->AddComponent<engine::SpriteRenderer>()->size = size;
  auto* script = tile->AddComponent<StoreItemScript>();
  script->Controller = controller;
  GameObject* image = Child("ItemImage", tile->transform(), {0, 0.1f, -0.05f});
  auto* picture = image->AddComponent<AsyncImageScript>();
  picture->Image = image->AddComponent<engine::SpriteRenderer>();
  script->ItemImageObject = picture;
  script->ItemTypeImageObject = Image("ItemTypeImage", tile->transform(), {0.4f, 0.35f, -0.1f});
  script->ItemNameText = Label("ItemNameText", tile->transform(), {0, 0.1f, -0.1f}, "");
  script->ItemCostText = Label("ItemCostText", tile->transform(), {0, -0.35f, -0.1f}, "");
  return script;
}

void StoreController::BuildScene() {
  GameObject* root = GameObject::Create(kSceneName);
  // The root is switched off before it gets its components and on again as the last step, so the
  // popup and the controller do not go live while their references are still unset.
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* controller = root->AddComponent<StoreController>();
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {5.8f, 10});

  // This hangs on the root and not on Content, so the screen can be closed while Content is still
  // hidden.
  GameObject* close = Face("CloseButton", root->transform(), {2.5f, 4.6f, 0}, {0.6f, 0.6f});
  close->AddComponent<engine::TextLabel>()->text = "X";
  close->AddComponent<DestroyOnClick>()->objectToDestroy = root;

  GameObject* content = Child("Content", root->transform(), {0, 0, 0}, false);
  controller->Content = content;
  Transform* c = content->transform();
  Label("Title", c, {0, 4.6f, 0}, Term(kTitleTerm));

  GameObject* grid = Child("Items", c, kGridAt);
  grid->transform()->set_localScale({kGridScale, kGridScale, 1});
  controller->itemsLink = grid;
  // The rows are 1.1 apart and a tile is 1.0 high, which leaves 0.1 between rows. The lowest one
  // ends at 1.4 - 0.5 = 0.9, above the selection panel's centre at 0.3.
  BuildRow("RecommendedItems", kRecommendedTerm, 3.6f, c, controller, controller->RecommendedItems);
  BuildRow("PopularItems", kPopularTerm, 2.5f, c, controller, controller->PopularItems);
  BuildRow("PremiumItems", kPremiumTerm, 1.4f, c, controller, controller->PremiumItems);
  // Built under the grid so that it takes the grid's tile size; it stays inactive.
  StoreItemScript* link =
      StoreItemScript::Build("StoreItemTemplate", grid->transform(), {0, 0, -0.1f}, controller);
  controller->storeItemLink = link->gameObject();

  // The selection panel: empty, and its buy button greyed, until a tap.
  GameObject* panel = Child("SelectedItem", c, {0, 0.3f, 0});
  Transform* p = panel->transform();
  controller->SelectedItemImage = Image("SelectedItemImage", p, {-2.2f, 0, 0});
  controller->SelectedItemName = Label("SelectedItemName", p, {-0.8f, 0.25f, 0}, "");
  controller->SelectedItemDescription = Label("SelectedItemDescription", p, {-0.8f, -0.25f, 0}, "");
  controller->SelectedItemCoinsImage = Image("SelectedItemCoinsImage", p, {0.7f, 0.25f, 0}, false);
  controller->SelectedItemTypeImage = Image("SelectedItemTypeImage", p, {0.7f, -0.25f, 0}, false);
  controller->SelectedItemPrice = Label("SelectedItemPrice", p, {1.1f, 0.25f, 0}, "");
  // Hidden like the coin and type images beside it, so an empty panel shows no price.
  controller->SelectedItemPrice->gameObject()->SetActive(false);
  GameObject* buy = Face("BuyButtonActive", p, {2.1f, 0, 0}, {1.1f, 0.6f}, false);
  Label("Label", buy->transform(), {0, 0, -0.05f}, Term(kBuyTerm));
  auto* buyButton = buy->AddComponent<StoreBuyButton>();
  buyButton->Controller = controller;
  controller->BuyButtonActive = buyButton;
  // Takes the same place as BuyButtonActive: Face moved that one to z -0.5, which is written out
  // here. It has a renderer but no tap area, and exactly one of the two starts visible.
  GameObject* greyed = Child("BuyButtonInactive", p, {2.1f, 0, -0.5f});
  greyed->AddComponent<engine::SpriteRenderer>()->size = {1.1f, 0.6f};
  Label("Label", greyed->transform(), {0, 0, -0.05f}, Term(kBuyTerm));
  controller->BuyButtonInactive = greyed;

  // The panels over the shelves, each taking every tap while it shows.
  GameObject* full =
      Face("InsufficientSpacePopUp", root->transform(), {0, 0, -1}, {5.8f, 10}, false);
  Label("Text", full->transform(), {0, 0.5f, -0.05f}, Term(kNoSpaceTerm));
  // The panel lies at z -1.5 after Face's shift, and this button at -1.5 - 0.1 - 0.5 = -2.1, so it
  // is in front of the panel that would otherwise take its taps.
  GameObject* ok = Face("OkButton", full->transform(), {0, -0.8f, -0.1f}, {1.4f, 0.6f});
  Label("Label", ok->transform(), {0, 0, -0.05f}, Term("Common texts/COMMON_OK"));
  engine::Ref<GameObject> fullRef(full);
  ok->AddComponent<OnClickEvent>()->Receiver.push_back([fullRef] {
    if (fullRef) fullRef->SetActive(false);
  });
  controller->popUpInsufficientSpace = full;

  // A child of the root with the backdrop's size: at z -1.5 it covers the shelves and also the
  // close button, which lies at -0.5.
  GameObject* confirm =
      Face("BuyConfirmationPopUp", root->transform(), {0, 0, -1}, {5.8f, 10}, false);
  auto* confirmation = confirm->AddComponent<StoreBuyConfirmationPopupScript>();
  confirmation->Controller = controller;
  Transform* b = confirm->transform();
  Label("Question", b, {0, 1.4f, -0.05f}, Term(kConfirmTerm));
  confirmation->ItemSprite = Image("ItemSprite", b, {0, 0.5f, -0.05f});
  confirmation->ItemNameText = Label("ItemNameText", b, {0, -0.3f, -0.05f}, "");
  confirmation->ItemPriceText = Label("ItemPriceText", b, {0, -0.8f, -0.05f}, "");
  GameObject* finalButton = Face("BuyButtonFinal", b, {-0.9f, -1.7f, -0.1f}, {1.4f, 0.6f});
  Label("Label", finalButton->transform(), {0, 0, -0.05f}, Term(kBuyTerm));
  auto* final = finalButton->AddComponent<StoreBuyButtonFinal>();
  final->Popup = confirmation;
  // Popup and button refer to each other: the button needs the popup to pass its tap on, and the
  // popup can reach the button through buyButton.
  confirmation->buyButton = final;
  GameObject* cancel = Face("CancelButton", b, {0.9f, -1.7f, -0.1f}, {1.4f, 0.6f});
  cancel->AddComponent<engine::TextLabel>()->text = "X";
  engine::Ref<GameObject> confirmRef(confirm);
  // Cancelling only hides the panel; the item set on it stays until another one replaces it.
  cancel->AddComponent<OnClickEvent>()->Receiver.push_back([confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  });
  controller->popUpBuyConfirmation = confirmation;

  root->SetActive(true);
}

}  // namespace game
