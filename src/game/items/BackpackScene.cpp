// The backpack popup's scene: the bag's header with its fill and upgrade
// arrow, the two view buttons, the tab bar, the résumé view's orders and
// the scrolling tile list.
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackItem.h"
#include "game/items/BackpackJobItem.h"
#include "game/items/BackpackMenu.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using scene::Child;
using scene::Label;

// What sets one tab apart: its object's name, the translation term of its label, and the sorting
// type a tap asks for. The table's order is the order on the bar from left to right.
struct TabLook {
  const char* object;
  const char* term;
  BackpackSortingTypes type;
};
constexpr TabLook kTabLooks[] = {
    {"SouvenirsTab", "Backpack/BACKPACK_TAB_SOUVENIRS", BackpackSortingTypes::Souvenirs},
    {"ConsumablesTab", "Backpack/BACKPACK_TAB_CONSUMABLES", BackpackSortingTypes::Consumables},
    {"GiftShopTab", "Backpack/BACKPACK_TAB_GIFTSHOP", BackpackSortingTypes::GiftShopItems},
    {"WeatherTab", "Backpack/BACKPACK_TAB_WEATHER", BackpackSortingTypes::WeatherItems},
};
// The same for an order button of the résumé view; the number is what ReorderJobs receives.
struct SortLook {
  const char* object;
  const char* term;
  int order;
};
constexpr SortLook kSortLooks[] = {
    {"SortByDiplomas", "Resume/RESUME_SORT_DIPLOMAS", BackpackController::kByDiplomas},
    {"SortByName", "Resume/RESUME_SORT_NAME", BackpackController::kByName},
    {"SortByCrowns", "Resume/RESUME_SORT_CROWNS", BackpackController::kByCrowns},
};
// Distance between tab centres. Four tabs from -1.5 steps on stand at -2.1, -0.7, 0.7 and 2.1,
// centred on 0. A tab is 1.3 wide, so even an active one, grown to 1.43, leaves 0.035 to its
// neighbour.
constexpr float kTabStep = 1.4f;
constexpr float kTabY = 1.2f;
// The tile list at half size, so that four columns fit the screen's width;
// its first row sits so that the third starts just below the height where
// tiles load as they come near.
constexpr Vector3 kListAt{0, -1.35f, 0};
constexpr float kListScale = 0.5f;
// Counted in the list's own units: at half scale, x -4.455 comes out at about -2.23 in the
// content.
constexpr Vector3 kTemplateAt{-4.455f, 0, -0.1f};
// Also before the half scale: it covers 5.8 by 4.5 of the content, as wide as the backdrop.
// Centred at y -1.35 it reaches up to 0.9, just where the tabs end (1.2 minus half of 0.6).
constexpr engine::Vector2 kListArea{11.6f, 9.0f};

// A tap area with a face, so taps reach it above the stack's overlay.
GameObject* Face(const std::string& name, Transform* parent, Vector3 at, engine::Vector2 size) {
  GameObject* o = scene::Button(name, parent, {at.x, at.y, at.z - 0.5f}, size);
  // This renderer is fetched again later with GetComponent, as a tab's background and as the
  // sprite of a view button, so it has to sit on the button's own object.
  o->AddComponent<engine::SpriteRenderer>()->size = size;
  return o;
}

AsyncImageScript* Image(const std::string& name, Transform* parent, Vector3 at) {
  GameObject* o = Child(name, parent, at);
  auto* image = o->AddComponent<AsyncImageScript>();
  // Loader and renderer share one object, so a scale set on the loader's transform applies to the
  // picture directly.
  image->Image = o->AddComponent<engine::SpriteRenderer>();
  return image;
}

// Builds the look and the type only. The caller adds the OnClickEvent that switches the view,
// since BackpackButton's own Clicked does nothing.
BackpackButton* ViewButton(const char* name, const char* term, float x, Transform* parent,
                           BackpackButtonType type) {
  GameObject* o = Face(name, parent, {x, 2.5f, 0}, {2.2f, 0.7f});
  Label("Label", o->transform(), {0, 0, -0.05f}, TrekvaleManager::GetTranslatedTerm(term));
  auto* button = o->AddComponent<BackpackButton>();
  button->ButtonType = type;
  button->ExclamationMark = Child("ExclamationMark", o->transform(), {1.0f, 0.3f, -0.1f}, false);
  return button;
}

BackpackMenu* BuildTabs(BackpackController* controller, Transform* parent) {
  GameObject* bar = Child("BackpackMenu", parent, {0, kTabY, 0});
  auto* menu = bar->AddComponent<BackpackMenu>();
  menu->Controller = controller;
  // Fetched once before the loop and shared by the tabs.
  const auto active = scene::Art("BackpackTabActive");
  const auto inactive = scene::Art("BackpackTabInactive");
  float x = -1.5f * kTabStep;
  for (const TabLook& look : kTabLooks) {
    GameObject* o = Face(look.object, bar->transform(), {x, 0, 0}, {1.3f, 0.6f});
    Label("Label", o->transform(), {0, 0, -0.05f}, TrekvaleManager::GetTranslatedTerm(look.term));
    auto* tab = o->AddComponent<BackpackMenuTab>();
    tab->SortingType = look.type;
    tab->MenuController = menu;
    tab->BgRenderer = o->GetComponent<engine::SpriteRenderer>();
    tab->ActiveSprite = active;
    tab->InactiveSprite = inactive;
    tab->ExclamationMark = Child("ExclamationMark", o->transform(), {0.6f, 0.25f, -0.1f}, false);
    // Has to be read while the tab is still inactive: BeInactive restores this scale and BeActive
    // multiplies it, so a value taken from a grown tab would make it larger for good.
    tab->DefaultScale = o->transform()->localScale();
    menu->MenuTabs.emplace_back(tab);
    x += kTabStep;
  }
  // The bar goes into BackpackItems, like the tile holder further down, while the résumé's parts
  // go into ResumeItems. A new part that belongs to one view has to join that view's list.
  controller->BackpackItems.emplace_back(bar);
  return menu;
}

}  // namespace

// Builds the whole popup under an inactive root and activates the root as the last step, when the
// controller's references are all filled in. New parts belong before that step.
void BackpackController::BuildScene() {
  GameObject* root = GameObject::Create(kSceneName);
  root->SetActive(false);
  auto* popup = root->AddComponent<Popup>();
  // The popup starts with showing disallowed and its content inactive; nothing in this method
  // turns either on.
  popup->AllowShow = false;
  auto* controller = root->AddComponent<BackpackController>();
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {5.8f, 10});

  // Hangs on the root and not on the content, so it is there while the content is still inactive.
  GameObject* close = Face("CloseButton", root->transform(), {2.4f, 4.5f, 0}, {0.7f, 0.7f});
  close->AddComponent<engine::TextLabel>()->text = "X";
  close->AddComponent<DestroyOnClick>()->objectToDestroy = root;

  GameObject* content = Child("Content", root->transform(), {0, 0, 0}, false);
  controller->Content = content;
  Transform* c = content->transform();
  Label("Title", c, {0, 4.5f, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));

  // The header: the bag, its fill, and the arrow to a bigger one or a tick.
  controller->BackpackImages.emplace_back(Image("BackpackImage", c, {-2.0f, 3.6f, 0}));
  controller->CapacityText = Label("CapacityText", c, {-0.6f, 3.6f, 0}, "");
  GameObject* upgrade = Face("UpgradeBackpackButton", c, {0.8f, 3.6f, 0}, {0.8f, 0.8f});
  // The tap handlers below hold this Ref and test it before use, so a tap that comes after the
  // controller is gone does nothing.
  engine::Ref<BackpackController> self(controller);
  upgrade->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->UpgradeBackpack();
  });
  controller->UpgradeBackpackButton = upgrade;
  // Arrow and tick share one spot and both start hidden; shown together they would cover each
  // other.
  controller->UpgradeBackpackArrow =
      Child("UpgradeBackpackArrow", upgrade->transform(), {0, 0, -0.05f}, false);
  controller->UpgradeBackpackTick =
      Child("UpgradeBackpackTick", upgrade->transform(), {0, 0, -0.05f}, false);

  BackpackButton* items = ViewButton("BackpackViewButton", kItemsViewTerm, -1.2f, c,
                                     BackpackButtonType::BackpackButton);
  // Given to the items button alone. The résumé button's BagImage stays null, and SetImage returns
  // early for it.
  items->BagImage = Image("BagImage", items->transform(), {-0.8f, 0, -0.05f});
  items->gameObject()->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->EnableBackpack();
  });
  controller->BackpackViewButton = items;
  controller->BackPackButtonSprite = items->GetComponent<engine::SpriteRenderer>();
  BackpackButton* resume =
      ViewButton("ResumeViewButton", kResumeViewTerm, 1.2f, c, BackpackButtonType::ResumeButton);
  resume->gameObject()->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->EnableResume();
  });
  controller->ResumeViewButton = resume;
  controller->ResumeButtonSprite = resume->GetComponent<engine::SpriteRenderer>();

  controller->Menu = BuildTabs(controller, c);

  GameObject* list = Child("ItemsList", c, kListAt);
  list->transform()->set_localScale({kListScale, kListScale, 1});
  list->AddComponent<engine::BoxCollider2D>()->size = kListArea;
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = true;
  // Starts disabled, and this method does not enable it.
  scroll->set_enabled(false);
  controller->Scroller = scroll;
  // The list scrolls both views: the item tabs' tiles, or the résumé's.
  GameObject* held = Child("BackpackItemsHolder", list->transform());
  controller->BackpackItems.emplace_back(held);
  // The template hangs under the holder and so shares the list's half scale. The résumé's template
  // below uses the same position, which makes both views start at the same corner.
  BackpackItem* tile = BackpackItem::BuildTemplate(held->transform());
  tile->transform()->set_localPosition(kTemplateAt);
  controller->BackpackItemTemplate = tile->gameObject();
  controller->SouvenirItemsContainer = Child("SouvenirItemsContainer", held->transform());
  controller->ConsumablesItemsContainer = Child("ConsumablesItemsContainer", held->transform());
  controller->GiftShopItemsContainer = Child("GiftShopItemsContainer", held->transform());
  controller->WeatherItemsContainer = Child("WeatherItemsContainer", held->transform());
  // A sibling of the item holder and not its child, so that either view can be switched off
  // without the other while both move with the one scroller.
  GameObject* jobs = Child("JobItemsContainer", list->transform(), {0, 0, 0}, false);
  controller->JobItemsContainer = jobs;
  controller->ResumeItems.emplace_back(jobs);
  BackpackJobItem* jobTile = BackpackJobItem::BuildTemplate(jobs->transform());
  jobTile->transform()->set_localPosition(kTemplateAt);
  controller->JobItemTemplate = jobTile->gameObject();
  // Leaves the souvenirs container as the only active one of the four, matching the bar's first
  // tab.
  for (auto* container :
       {controller->ConsumablesItemsContainer.get(), controller->GiftShopItemsContainer.get(),
        controller->WeatherItemsContainer.get()})
    container->SetActive(false);

  controller->Masker = Child("Masker", c, {0, 0, -0.2f}, false);
  // The résumé view's header: the diploma total and the three orders.
  GameObject* resumeView = Child("ResumeView", c, {0, 0, 0}, false);
  // The résumé's second entry: its header lies outside the scrolling list, so it has to be
  // switched along with the job container.
  controller->ResumeItems.emplace_back(resumeView);
  controller->JobsCollectedText =
      Label("JobsCollectedText", resumeView->transform(), {0, 1.6f, 0}, "");
  // Three buttons, 1.5 tab steps apart, stand at -2.1, 0 and 2.1. They span the same width and
  // height as the four tabs, whose place they take in the résumé view.
  float sortX = -1.5f * kTabStep;
  for (const SortLook& look : kSortLooks) {
    GameObject* o = Face(look.object, resumeView->transform(), {sortX, kTabY, 0}, {1.3f, 0.6f});
    Label("Label", o->transform(), {0, 0, -0.05f}, TrekvaleManager::GetTranslatedTerm(look.term));
    // The handler captures the number itself by value and needs nothing of the table entry later.
    const int order = look.order;
    o->AddComponent<OnClickEvent>()->Receiver.push_back([self, order] {
      if (self) self->ReorderJobs(order);
    });
    sortX += 1.5f * kTabStep;
  }

  controller->Tutorial = Child("Tutorial", c, {0, -4.6f, -0.3f}, false);
  Label("HintText", controller->Tutorial->transform(), {0, 0, 0},
        TrekvaleManager::GetTranslatedTerm(kHintTerm));

  root->SetActive(true);
}

}  // namespace game
