/*
 * Builds the travel popup's object tree in code and registers the builder both as a prefab
 * resource and as a scene. BuildTravelCenterPopup creates an inactive root, adds the fixed
 * buttons, then makes a billboard and a tab for each transport. Once all four pairs exist it links
 * the tabs to each other, points the two tutorials at tab buttons and joins the purchase and
 * information popups to the controller. The root is switched on last, when those references are
 * set. The order of the transport table runs through the whole build, as the controller's tab
 * fields are filled by index.
 */
#include "game/travel/TravelCenterContent.h"

#include <array>
#include <string>
#include <utility>

#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "game/common/SceneKit.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterBillboards.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// A portrait screen: the orthographic view is 10 high and 5.6 wide. The
// board covers it, so no tap goes through to the city.
constexpr engine::Vector2 kBoardSize{6, 10.4f};
constexpr Vector3 kCloseAt{2.25f, 4.4f, -0.2f};
constexpr Vector3 kInfoAt{1.35f, 4.4f, -0.2f};
constexpr Vector3 kEarlyAccessAt{0.2f, 4.4f, -0.2f};
constexpr Vector3 kCoinsAt{-2.1f, 4.4f, -0.1f};
constexpr engine::Vector2 kSmallButton{0.7f, 0.7f};
constexpr engine::Vector2 kEarlyAccessSize{1.4f, 0.7f};
constexpr float kTabsY = 3.4f;
constexpr float kTabStepX = 1.4f;
// The tabs wait above their place until their billboard reveals them.
constexpr float kTabStartY = 1.5f;
constexpr float kTabRadius = 0.5f;
// The billboards stand a screen apart.
constexpr float kBillboardStepX = 6;
constexpr Vector3 kRowsAt{0, 2.3f, -0.05f};
// Rows are laid out in their own units: 0.3 of a world unit each, so the
// row spacing of -3.3 puts a row about every unit down the screen.
constexpr float kRowsScale = 0.3f;

// `name` goes into object names and into the names of the tab art, so changing it also changes
// which sprites are looked up. `label` is just shown text: the entry named "Boat" is displayed as
// "Ferries".
struct Transport {
  const char* name;
  const char* label;
};
// The order is a contract. BuildTravelCenterPopup takes entry 0 as flight, 1 as train, 2 as boat
// and 3 as bus, and the tutorials use entries 1 and 2, so a reordered table would wire the wrong
// billboards.
constexpr std::array<Transport, 4> kTransports = {{
    {"Flight", "Flights"},
    {"Train", "Trains"},
    {"Boat", "Ferries"},
    {"Bus", "Buses"},
}};

void OnTap(GameObject* go, std::function<void()> fn) {
  go->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(fn));
}

TutorialChainItemPart Part(const char* term) {
  TutorialChainItemPart part;
  part.SpeechBubbleText = term;
  return part;
}

// What BuildTab hands back for the later linking. `button` is the outer holder, the object that
// stands at the tab's place; `script` sits on the holder's child, which carries the collider and
// takes the tap.
struct Tab {
  TravelCenterBillboardScript* billboard = nullptr;
  GameObject* button = nullptr;
  TravelCenterBillboardButtonScript* script = nullptr;
};

// Makes one billboard and its tab and ties them together both ways. Tabs are centred on the row:
// indexes 0 to 3 give x of -2.1, -0.7, 0.7 and 2.1, while their billboards stand at 0, 6, 12 and
// 18.
Tab BuildTab(TravelCenter* center, TravelCenterBillboardsScript* billboards, GameObject* tabs,
             int index) {
  const Transport& transport = kTransports[static_cast<size_t>(index)];
  const float i = static_cast<float>(index);
  Tab tab;
  GameObject* board = scene::Child(std::string(transport.name) + "Billboard",
                                   billboards->transform(), {kBillboardStepX * i, 0, 0});
  scene::Sprite(board, "TravelCenterBillboard");
  scene::Label("Title", board->transform(), {0, 3.0f, -0.05f}, transport.label);
  auto* script = board->AddComponent<TravelCenterBillboardScript>();
  script->TravelCenter = center;
  GameObject* rows = scene::Child("Tickets", board->transform(), kRowsAt);
  rows->transform()->set_localScale({kRowsScale, kRowsScale, 1});
  // The template stays inactive, so it is not shown as a row of its own.
  script->TicketPrefab = scene::Child("TicketPrefab", rows->transform(), {0, 0, 0}, false);
  script->ButtonActiveSprite = scene::Art("TravelCenterTab" + std::string(transport.name));
  script->ButtonInactiveSprite = scene::Art("TravelCenterTabInactive");

  // The holder starts 1.5 above the tab row: 3.4 + 1.5 = 4.9, right at the view's upper edge of 5.
  // The billboard gets the holder, not the button, so picture, text and collider move as one.
  GameObject* holder = scene::Child(std::string(transport.name) + "Tab", tabs->transform(),
                                    {(i - 1.5f) * kTabStepX, kTabStartY, 0});
  script->BillboardButton = holder;
  GameObject* button = scene::Child("Button", holder->transform());
  button->AddComponent<engine::CircleCollider2D>()->radius = kTabRadius;
  scene::Sprite(button, "TravelCenterTab" + std::string(transport.name));
  scene::Label("Text", button->transform(), {0, -0.6f, -0.01f}, transport.label);
  auto* tabScript = button->AddComponent<TravelCenterBillboardButtonScript>();
  tabScript->Billboards = billboards;
  tabScript->Billboard = script;
  tab.billboard = script;
  tab.button = holder;
  tab.script = tabScript;
  return tab;
}

// The tutorial's object is created inactive and has its chain in place before any other code can
// switch it on.
TutorialScript* BuildTutorial(const char* name, GameObject* root,
                              std::vector<TutorialChainItem> chain) {
  GameObject* o = scene::Child(name, root->transform(), {0, 0, 0}, false);
  auto* tutorial = o->AddComponent<TutorialScript>();
  tutorial->TutorialChain = std::move(chain);
  return tutorial;
}

}  // namespace

std::vector<TutorialChainItem> TravelCenterTutorialChain(const char* tabKey, const char* tabTerm,
                                                         GameObject* tab, const char* buyKey,
                                                         const char* buyTerm,
                                                         const char* viewPref) {
  TutorialChainItem open;
  open.TutorialChainItemKey = tabKey;
  open.AllowedInPopup = true;
  TutorialChainItemPart pointAtTab = Part(tabTerm);
  // Without a tab the step still shows its text, with nothing highlighted.
  if (tab) pointAtTab.HighlightedObjects.emplace_back(tab);
  open.Parts.push_back(std::move(pointAtTab));

  TutorialChainItem buy;
  buy.TutorialChainItemKey = buyKey;
  buy.AllowedInPopup = true;
  buy.RequiresPlayerPref = viewPref;
  TutorialChainItemPart pointAtTicket = Part(buyTerm);
  // One empty slot is reserved here because no ticket row exists yet while the popup is being
  // built. Whoever fills it can write to index 0 without growing the list.
  pointAtTicket.HighlightedObjects.resize(1);
  buy.Parts.push_back(std::move(pointAtTicket));
  // The braces move both items into an initializer list, from which the vector then copies them,
  // so TutorialChainItem has to stay copyable.
  return {std::move(open), std::move(buy)};
}

GameObject* BuildTravelCenterPopup() {
  using Terms = TravelCenterTutorialTerms;
  GameObject* root = GameObject::Create(TravelCenter::kTemplate);
  // Switched off before the first component is added, so that none of them runs while its
  // references are still empty.
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* center = root->AddComponent<TravelCenter>();
  GameObject* board = scene::Button("Board", root->transform(), {0, 0, 0.5f}, kBoardSize);
  scene::Sprite(board, "TravelCenterBoard");
  GameObject* close = scene::Button("CloseButton", root->transform(), kCloseAt, kSmallButton);
  scene::Sprite(close, "CloseButton");
  // The tap handler keeps a checked reference instead of the raw pointer, since it may run when
  // the popup is already gone. With no popup stack the tap does nothing.
  engine::Ref<GameObject> rootRef(root);
  OnTap(close, [rootRef] {
    if (!rootRef) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(rootRef.get());
  });
  center->Coins = scene::Label("Coins", root->transform(), kCoinsAt, "0");
  scene::Picture("CoinsSymbol", root->transform(), {kCoinsAt.x - 0.5f, kCoinsAt.y, kCoinsAt.z});
  GameObject* info = scene::Button("InfoButton", root->transform(), kInfoAt, kSmallButton);
  scene::Sprite(info, "TravelCenterInfoButton");
  scene::Label("Text", info->transform(), {0, 0, -0.01f}, "?");
  info->AddComponent<TravelCenterShowInfoButton>()->TravelCenter = center;
  GameObject* early = scene::Button("EarlyAccessButton", root->transform(), kEarlyAccessAt,
                                    kEarlyAccessSize, false);
  scene::Sprite(early, "EarlyAccessButton");
  scene::Label("Text", early->transform(), {0, 0, -0.01f}, "Early access");
  // The hook is optional. It runs while the button is still hidden and may add to it; without a
  // hook the button stays as built here.
  if (const auto& build = TravelCenter::hooks().buildEarlyAccessButton) build(early);
  center->EarlyAccessButton = early;

  GameObject* container = scene::Child("Billboards", root->transform(), {0, 0, -0.1f});
  auto* billboards = container->AddComponent<TravelCenterBillboardsScript>();
  center->Billboards = billboards;
  GameObject* tabs = scene::Child("Tabs", root->transform(), {0, kTabsY, -0.3f});
  std::array<Tab, 4> made;
  for (int i = 0; i < 4; ++i) made[static_cast<size_t>(i)] = BuildTab(center, billboards, tabs, i);
  // This needs a second pass, because a tab can refer to the others only after all of them are
  // made. Each gets the three holders that are not its own: tab 1 receives 0, 2 and 3.
  for (size_t i = 0; i < made.size(); ++i)
    for (size_t j = 0; j < made.size(); ++j)
      if (i != j) made[i].script->OtherButtons.emplace_back(made[j].button);
  center->flightTab = made[0].billboard;
  center->trainTab = made[1].billboard;
  center->boatTab = made[2].billboard;
  center->busTab = made[3].billboard;
  billboards->TrainBillboard = made[1].billboard->gameObject();
  billboards->BoatBillboard = made[2].billboard->gameObject();

  // The highlight is the inner button, where the collider is, not the holder around it. Rome's
  // chain leads to the boat tab and Washington's to the train tab, and each buy step waits for the
  // view preference of that same billboard.
  center->RomeTutorial = BuildTutorial(
      "RomeTutorial", root,
      TravelCenterTutorialChain(Terms::kRomeTabKey, Terms::kBoatTabTerm,
                                made[2].script->gameObject(), Terms::kRomeBuyKey,
                                Terms::kBuyBoatTerm, TravelCenterBillboardsScript::kFerryViewPref));
  center->WashingtonTutorial =
      BuildTutorial("WashingtonTutorial", root,
                    TravelCenterTutorialChain(Terms::kWashingtonTabKey, Terms::kTrainTabTerm,
                                              made[1].script->gameObject(),
                                              Terms::kWashingtonBuyKey, Terms::kBuyTrainTerm,
                                              TravelCenterBillboardsScript::kTrainViewPref));
  billboards->RomeTutorial = center->RomeTutorial;
  billboards->WashingtonTutorial = center->WashingtonTutorial;

  TravelCenterConfirmationPopupScript* confirmation =
      TravelCenterConfirmationPopupScript::Build(root->transform());
  confirmation->TravelCenter = center;
  center->ConfirmationPopupScript = confirmation;
  center->InformationPopup = TravelCenterInformationPopupScript::Build(root->transform());
  root->SetActive(true);
  return root;
}

// One builder serves two ways in: the folder-prefixed name loads the popup as a prefab, and the
// bare name opens it as a scene. The scene callback needs neither its scene argument nor the
// returned root.
void RegisterTravelCenterContent() {
  engine::Resources::Register(std::string(PopupsManager::kPrefabFolder) + TravelCenter::kTemplate,
                              &BuildTravelCenterPopup);
  engine::SceneManager::Register(TravelCenter::kTemplate,
                                 [](engine::Scene&) { BuildTravelCenterPopup(); });
}

}  // namespace game
