#include "game/city/CityScene.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"
#include "engine/World.h"
#include "game/city/ActiveQuestButtonScript.h"
#include "game/city/BackpackNotifications.h"
#include "game/city/ChestMenuItem.h"
#include "game/city/CityCamera.h"
#include "game/city/CityCinematicContent.h"
#include "game/city/CityMenuItem.h"
#include "game/city/CityMenuJobsButton.h"
#include "game/city/CityMenuSceneButton.h"
#include "game/city/CityMusic.h"
#include "game/city/CityNightParts.h"
#include "game/city/CityPlaces.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/city/EventCityMenuButton.h"
#include "game/city/GlobeNotifications.h"
#include "game/city/InviteFriendsCityMenuItem.h"
#include "game/city/PassportNewCityStar.h"
#include "game/city/PassportNotifications.h"
#include "game/city/PopUpScript.h"
#include "game/city/SettingsAchievementNotifications.h"
#include "game/city/SettingsButton.h"
#include "game/city/SettingsExpandButton.h"
#include "game/city/SettingsFacebookNotifications.h"
#include "game/city/SocialRewardsNotifications.h"
#include "game/city/TrafficRoutes.h"
#include "game/city/WalkingPeople.h"
#include "game/city/WeatherScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyWidgets.h"
#include "game/economy/PiggyHUDButton.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/ScaleTo16_9.h"

namespace game {
namespace {

using engine::GameObject;

constexpr double kDayTrackSeconds = 150;
constexpr double kNoiseLoopSeconds = 40;
constexpr float kCounterY = 3.6f;
constexpr float kCounterSpacing = 2.2f;
constexpr float kCityNameY = 4.3f;
constexpr int kHudSortingOrder = 10;
constexpr engine::Vector2 kIconSize{0.6f, 0.6f};
constexpr engine::Vector2 kSettingsButtonSize{0.8f, 0.8f};
constexpr float kSettingsBelowCounters = 1.1f;
constexpr double kBurstSeconds = 0.5;
// The sliding elements stand in a column at the left edge and slide out to
// the left.
constexpr float kElementX = -2.3f;
// Seven rows between the counters and the city menu.
constexpr float kElementTopY = 2.5f;
constexpr float kElementSpacing = 0.95f;
constexpr engine::Vector3 kElementHiddenOffset{-2.5f, 0, 0};
constexpr engine::Vector2 kElementSize{0.9f, 0.9f};
constexpr double kBurstRate = 60;

engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector3 at) {
  auto* label = scene::Label(name, parent, at);
  label->sortingOrder = kHudSortingOrder;
  return label;
}

// A currency button: its icon, which reward fly-ins aim at, and its number.
ButtonTemplate* Counter(const char* name, engine::Transform* hud, float x) {
  GameObject* counter = GameObject::Create(name, hud);
  counter->transform()->set_localPosition({x, kCounterY, 0});
  auto* button = counter->AddComponent<ButtonTemplate>();
  GameObject* icon = GameObject::Create(CityScene::kIconObject, counter->transform());
  icon->transform()->set_localPosition({-0.5f, 0, 0});
  icon->AddComponent<engine::RectTransform>()->set_sizeDelta(kIconSize);
  auto* image = icon->AddComponent<engine::UIImage>();
  image->sortingOrder = kHudSortingOrder;
  image->raycastTarget = false;
  button->Icon = image;
  button->ButtonText = Label(CityScene::kCountObject, counter->transform(), {0.3f, 0, 0});
  return button;
}

// The burst a currency's fly-in sets off where its icons land; it waits
// inactive.
engine::ParticleSystem* Burst(const char* name, engine::Transform* parent,
                              const ButtonTemplate* at) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_position(at->Icon->transform()->position());
  auto* particles = o->AddComponent<engine::ParticleSystem>();
  particles->main.loop = false;
  particles->main.playOnAwake = false;
  particles->main.duration = kBurstSeconds;
  particles->main.startLifetime = kBurstSeconds;
  particles->emission.rateOverTime = kBurstRate;
  particles->sortingOrder = kHudSortingOrder;
  o->SetActive(false);
  return particles;
}

struct ElementLayout {
  const char* name;
  const char* scene;
  const char* pref;
  bool autoShow;
  bool onlyDay;
  bool hideOnNight;
};

// A sliding HUD element: a button face with its collider, starting at its
// hidden place.
CityHUDElement* Element(const ElementLayout& layout, engine::Transform* hud, int row) {
  GameObject* o = GameObject::Create(layout.name, hud);
  auto* face = o->AddComponent<engine::SpriteRenderer>();
  face->sprite = std::make_shared<engine::Sprite>(engine::Sprite{layout.name, nullptr});
  face->sortingOrder = kHudSortingOrder;
  o->AddComponent<engine::BoxCollider2D>()->size = kElementSize;
  auto* button = o->AddComponent<ButtonTemplate>();
  GameObject* mark = GameObject::Create("Exclamation", o->transform());
  mark->transform()->set_localPosition({0.35f, 0.35f, 0});
  mark->SetActive(false);
  button->Exclamation = mark;
  auto* element = o->AddComponent<CityHUDElement>();
  element->SceneToOpen = layout.scene;
  element->RequiresPlayerPref = layout.pref;
  element->AutoShow = layout.autoShow;
  element->OnlyDay = layout.onlyDay;
  element->HideOnNight = layout.hideOnNight;
  element->VisiblePosition = {kElementX, kElementTopY - kElementSpacing * static_cast<float>(row),
                              0};
  element->HiddenPositionOffset = kElementHiddenOffset;
  o->transform()->set_localPosition(element->VisiblePosition + element->HiddenPositionOffset);
  return element;
}

// The city menu stands in a row at the bottom right.
constexpr float kMenuY = -4.2f;
constexpr float kMenuRightX = 2.4f;
constexpr float kMenuSpacing = 1.2f;
constexpr engine::Vector2 kMenuButtonSize{0.9f, 0.9f};
constexpr const char* kMenuGlobePref = "MENU_GLOBE";
constexpr const char* kMenuBackpackPref = "MENU_BACKPACK";
constexpr const char* kMenuSettingsPref = "MENU_SETTINGS";
constexpr const char* kMenuStorePref = "MENU_STORE";
constexpr const char* kItemStoreScene = "ItemStore";

// The badges' look: open, or closing and closed while "close" holds.
std::shared_ptr<const engine::AnimatorController> BadgeController() {
  using Mode = engine::AnimatorCondition::Mode;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Badge";
  c->AddState("Closed", 1, true);
  c->AddState("Open", 1, true);
  c->AddParameter(GlobeNotifications::kCloseParameter, engine::AnimatorParameterType::Bool, 1);
  c->AddAnyStateTransition("Open").When(Mode::IfNot, GlobeNotifications::kCloseParameter);
  c->AddAnyStateTransition("Closed").When(Mode::If, GlobeNotifications::kCloseParameter);
  return c;
}

std::shared_ptr<const engine::AnimatorController> SettingsMenuController() {
  using Mode = engine::AnimatorCondition::Mode;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "SettingsMenu";
  c->AddState("Collapsed", 1, true);
  c->AddState("Expanded", 1, true);
  c->AddParameter(SettingsExpandButton::kExpandedParameter, engine::AnimatorParameterType::Bool);
  c->AddAnyStateTransition("Expanded").When(Mode::If, SettingsExpandButton::kExpandedParameter);
  c->AddAnyStateTransition("Collapsed").When(Mode::IfNot, SettingsExpandButton::kExpandedParameter);
  return c;
}

engine::Animator* Badge(const char* name, engine::Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_localPosition({0.35f, 0.35f, -0.05f});
  auto* animator = o->AddComponent<engine::Animator>();
  animator->set_controller(BadgeController());
  animator->set_enabled(false);
  return animator;
}

// A menu entry: a button face with its collider, gated by its key.
CityMenuItem* MenuItem(const char* name, engine::Transform* menu, int fromRight, const char* pref,
                       bool onlyDay) {
  GameObject* o = GameObject::Create(name, menu);
  o->transform()->set_localPosition(CityScene::MenuSlot(fromRight));
  auto* face = o->AddComponent<engine::SpriteRenderer>();
  face->sprite = std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
  face->sortingOrder = kHudSortingOrder;
  o->AddComponent<engine::BoxCollider2D>()->size = kMenuButtonSize;
  auto* item = o->AddComponent<CityMenuItem>();
  item->RequiresPlayerPref = pref;
  item->OnlyDay = onlyDay;
  return item;
}

// A menu item's icon, where fly-ins land and a picture may be loaded.
ButtonTemplate* MenuIcon(CityMenuItem* item) {
  auto* look = item->gameObject()->AddComponent<ButtonTemplate>();
  GameObject* icon = GameObject::Create(CityScene::kIconObject, item->transform());
  icon->AddComponent<engine::RectTransform>()->set_sizeDelta(kIconSize);
  look->Icon = icon->AddComponent<engine::UIImage>();
  look->Icon->sortingOrder = kHudSortingOrder;
  look->Icon->raycastTarget = false;
  return look;
}

void BuildMenu(GameObject* root, CityHUD* hud) {
  GameObject* menu = GameObject::Create(CityMenuItem::kMenuObject, root->transform());
  engine::Transform* m = menu->transform();

  // The jobs button opens the wheel, or the newspaper once the remote
  // settings say so.
  CityMenuItem* jobs = MenuItem(CityMenuJobsButton::kObjectName, m, 0, "", true);
  auto* open = jobs->gameObject()->AddComponent<OpenPopupButton>();
  open->SceneToOpen = JobsKeys::kSceneName;
  auto* looks = jobs->gameObject()->AddComponent<CityMenuJobsButton>();
  looks->WheelButton = GameObject::Create(CityMenuJobsButton::kWheelLook, jobs->transform());
  looks->NewspaperButton =
      GameObject::Create(CityMenuJobsButton::kNewspaperLook, jobs->transform());
  looks->NewspaperButton->SetActive(false);

  CityMenuItem* globe = MenuItem("GlobeButton", m, 1, kMenuGlobePref, false);
  auto* travel = globe->gameObject()->AddComponent<CityMenuSceneButton>();
  travel->SceneName = WeatherScript::kGlobeScene;
  globe->gameObject()->AddComponent<GlobeNotifications>()->Animator =
      Badge("GlobeBadge", globe->transform());

  // Received locations fly to its icon.
  hud->Globe = MenuIcon(globe);

  CityMenuItem* backpack = MenuItem("BackpackButton", m, 2, kMenuBackpackPref, false);
  // Its icon shows the backpack the player owns, once the totals name it;
  // received items fly to it.
  hud->Backpack = MenuIcon(backpack);
  GameObject* full = GameObject::Create("BackpackFull", backpack->transform());
  full->transform()->set_localPosition({0.35f, 0.35f, -0.05f});
  backpack->gameObject()->AddComponent<BackpackNotifications>()->ExclamationMark = full;
  // A tap opens the backpack popup, fast, with the bag's opening sound.
  auto* openBackpack = backpack->gameObject()->AddComponent<PopUpScript>();
  openBackpack->sceneToOpen = PopUpScript::kBackpackPopup;
  openBackpack->fastPopup = true;

  // The item store, above the settings menu: the row is full.
  CityMenuItem* store = MenuItem("StoreButton", m, 3, kMenuStorePref, false);
  store->transform()->set_localPosition(CityScene::MenuSlot(3) + engine::Vector3{0, 1.1f, 0});
  store->gameObject()->AddComponent<PopUpScript>()->sceneToOpen = kItemStoreScene;

  // Invitations, high above the store, with the badge of tickets to claim:
  // the departure ticket rises over the row's middle and right.
  CityMenuItem* invite = MenuItem(InviteFriendsCityMenuItem::kObjectName, m, 3,
                                  InviteFriendsCityMenuItem::kMenuPref, false);
  invite->transform()->set_localPosition(CityScene::MenuSlot(3) + engine::Vector3{0, 3.3f, 0});
  invite->gameObject()->AddComponent<PopUpScript>()->sceneToOpen =
      InviteFriendsCityMenuItem::kPopupName;
  GameObject* inviteLook = GameObject::Create("InviteLook", invite->transform());
  inviteLook->SetActive(false);
  invite->gameObject()->AddComponent<InviteFriendsCityMenuItem>()->ObjectToActivate = inviteLook;
  auto* social = invite->gameObject()->AddComponent<SocialRewardsNotifications>();
  social->Animator = Badge("SocialRewardsBadge", invite->transform());
  social->Text = social->Animator->gameObject()->AddComponent<engine::TextLabel>();

  CityMenuItem* settingsMenu = MenuItem("SettingsMenuButton", m, 3, kMenuSettingsPref, false);
  auto* expand = settingsMenu->gameObject()->AddComponent<SettingsExpandButton>();
  GameObject* panel = GameObject::Create("SettingsMenu", settingsMenu->transform());
  expand->SettingsAnimator = panel->AddComponent<engine::Animator>();
  expand->SettingsAnimator->set_controller(SettingsMenuController());

  // The settings button's badges: unclaimed achievements, friend requests.
  engine::Transform* gear = hud->SettingsButton->transform();
  auto* achievements = gear->gameObject()->AddComponent<SettingsAchievementNotifications>();
  achievements->Animator = Badge("AchievementsBadge", gear);
  achievements->Text = achievements->Animator->gameObject()->AddComponent<engine::TextLabel>();
  GameObject* glow = GameObject::Create("AchievementsGlow", gear);
  glow->SetActive(false);
  achievements->GlowObject = glow;
  auto* friends = gear->gameObject()->AddComponent<SettingsFacebookNotifications>();
  friends->Animator = Badge("FriendRequestsBadge", gear);
  friends->Text = friends->Animator->gameObject()->AddComponent<engine::TextLabel>();

  // The passport's own button, with the passport's badge and the new-city
  // star; the book comes in a content bundle. Under the pass, beside the
  // monthly rewards: the level badge sits beside the Pad.
  CityHUDElement* book = Element({CityScene::kPassportObject, CityScene::kPassportPopup,
                                  CityScene::kPassportPref, true, false, false},
                                 hud->transform(), 2);
  book->FromAssetBundle = true;
  book->VisiblePosition.x += kElementSpacing;
  book->transform()->set_localPosition(book->VisiblePosition + book->HiddenPositionOffset);
  auto* passport = book->gameObject()->AddComponent<PassportNotifications>();
  passport->HUDElement = book;
  GameObject* star = GameObject::Create("NewCityStar", book->transform());
  GameObject* sparkles = GameObject::Create("StarsParticle", star->transform());
  auto* particles = sparkles->AddComponent<engine::ParticleSystem>();
  particles->main.playOnAwake = false;
  auto* newStar = star->AddComponent<PassportNewCityStar>();
  newStar->StarsParticle = particles;
  passport->NewCityStar = newStar;
}

engine::AudioSource* Loop(const char* name, engine::Transform* parent) {
  auto* source = GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
  source->loop = true;
  source->playOnAwake = false;
  source->set_volume(0);
  return source;
}

}  // namespace

CityScene::Hooks& CityScene::hooks() {
  static Hooks h;
  return h;
}

engine::Vector3 CityScene::MenuSlot(int fromRight) {
  return {kMenuRightX - kMenuSpacing * static_cast<float>(fromRight), kMenuY, 0};
}

CityController* CityScene::Build(const std::string& sceneName, int cityId) {
  // Wired before any of them wakes, also when built outside a scene load.
  engine::BuildScope scope;
  // The rig of the start scene goes with it; the city's hears the taps.
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();

  GameObject* root = GameObject::Create(sceneName);
  auto* city = root->AddComponent<CityController>();
  city->cityId = cityId;
  city->sceneName = sceneName;

  // The city's managers gather under this one.
  GameObject::Create(kCityHandlerObject, root->transform());
  CityPlaces::Build(root, cityId);
  WalkingPeople::Build(root);
  CityCinematicContent::Build(root);
  TrafficRoutes::Build(root);

  GameObject* hudObject = GameObject::Create(kHudObject, root->transform());
  auto* hud = hudObject->AddComponent<CityHUD>();
  // Screens wider than 16:9 shrink the HUD so its corners stay in view.
  hudObject->AddComponent<ScaleTo16_9>();
  engine::Transform* h = hudObject->transform();
  // The currency display below fills the counters.
  hud->Coins = Counter(kCoinsObject, h, -kCounterSpacing);
  hud->Tickets = Counter(kTicketsObject, h, 0);
  hud->Energy = Counter(kEnergyObject, h, kCounterSpacing);
  hud->EnergyText = hud->Energy->ButtonText;
  GameObject* settings = GameObject::Create(kSettingsObject, h);
  // Under the energy, inside the narrowest screen the game runs on.
  settings->transform()->set_localPosition(
      {kCounterSpacing, kCounterY - kSettingsBelowCounters, 0});
  auto* gear = settings->AddComponent<engine::SpriteRenderer>();
  gear->sprite = std::make_shared<engine::Sprite>(engine::Sprite{kSettingsObject, nullptr});
  gear->sortingOrder = kHudSortingOrder;
  settings->AddComponent<engine::BoxCollider2D>()->size = kSettingsButtonSize;
  hud->SettingsButton = settings->AddComponent<OpenPopupButton>();
  hud->SettingsButton->SceneToOpen = kSettingsPopup;
  // The daily rewards, left of the gear on its row.
  GameObject* daily = GameObject::Create(CityScene::kDailyRewardsObject, h);
  daily->transform()->set_localPosition({0, kCounterY - kSettingsBelowCounters, 0});
  auto* dailyFace = daily->AddComponent<engine::SpriteRenderer>();
  dailyFace->sprite =
      std::make_shared<engine::Sprite>(engine::Sprite{CityScene::kDailyRewardsObject, nullptr});
  dailyFace->sortingOrder = kHudSortingOrder;
  daily->AddComponent<engine::BoxCollider2D>()->size = kSettingsButtonSize;
  daily->AddComponent<SettingsButton>();
  hud->CityName = Label(kCityNameObject, h, {0, kCityNameY, 0});
  hud->CityName->text = Player::Data().currentCityName.value_or(sceneName);

  hud->Pad = Element({kPadObject, kPadPopup, kPadPref, true, false, false}, h, 0);
  hud->NewsButton = Element({kNewsObject, kNewsPopup, kNewsPref, true, true, false}, h, 1);
  // Shown by the city data: the rewards when the month has some, the
  // event while one runs; the early access by the currency record.
  hud->MonthlyRewards = Element(
      {kMonthlyRewardsObject, kMonthlyRewardsPopup, kMonthlyRewardsPref, false, false, false}, h,
      2);
  // The event button opens its page itself.
  hud->SimpleEvent = Element({kEventObject, "", "", false, false, false}, h, 3);
  auto* event = hud->SimpleEvent->gameObject()->AddComponent<EventCityMenuButton>();
  event->Template = hud->SimpleEvent->gameObject()->GetComponent<ButtonTemplate>();
  event->TimeText = Label(kEventTimeObject, hud->SimpleEvent->transform(), {0, -0.6f, 0});
  hud->SimpleEvent->gameObject()->SetActive(false);
  hud->EarlyAccessButton =
      Element({kEarlyAccessObject, EarlyAccessPopup::kPopupName, "", false, false, false}, h, 4);
  hud->QuestButton =
      Element({kQuestButtonObject, kQuestPopup, "", false, false, false}, h, 6)->gameObject();
  hud->QuestButton->AddComponent<ActiveQuestButtonScript>();
  PiggyHUDButton::Build(hud, {kElementX, kElementTopY - kElementSpacing * 5, 0},
                        kElementHiddenOffset);
  // The key chest on the right, below the weather; slid in by the first
  // chest state.
  ChestMenuItem::Build(hud, {-kElementX, kElementTopY - kElementSpacing * 2.5f, 0},
                       {-kElementHiddenOffset.x, 0, 0});
  // The season pass's slot; its button fills it and shows it while the
  // pass can start or runs.
  GameObject* pass = GameObject::Create(kPassObject, h);
  auto* passElement = pass->AddComponent<CityHUDElement>();
  passElement->SceneToOpen = kPassPopup;
  // Beside the news, under the level badge: the column below is full, and
  // the street further down keeps its walkers in reach.
  passElement->VisiblePosition = {kElementX + kElementSpacing, kElementTopY - kElementSpacing, 0};
  passElement->HiddenPositionOffset = kElementHiddenOffset;
  pass->transform()->set_localPosition(passElement->VisiblePosition + kElementHiddenOffset);
  hud->PassButton = pass;
  if (hooks().buildPassButton) hooks().buildPassButton(pass);
  if (hooks().buildDepartureTicket) hooks().buildDepartureTicket(h);

  BuildMenu(root, hud);
  if (hooks().buildResumeButton) hooks().buildResumeButton(root);
  BuildEnergyWidgets(hudObject, hud);

  GameObject* musicObject = GameObject::Create(kMusicObject, root->transform());
  auto* music = musicObject->AddComponent<CityMusic>();
  music->Source = Loop(kMusicSourceObject, musicObject->transform());
  music->NoiceSource = Loop(kNoiseSourceObject, musicObject->transform());
  music->NoiceSource->clip = engine::AudioClip::Create(kNoiseSourceObject, kNoiseLoopSeconds);
  music->Clips = {engine::AudioClip::Create(sceneName + kDayTrackSuffix, kDayTrackSeconds)};

  CityCamera::Build(root, hud);
  if (hooks().buildJobNews) hooks().buildJobNews();
  CityNightParts::Build(root, hud);
  // The currency display: the result hints ask for it, and its bursts
  // greet the fly-ins.
  GameObject* currencyObject = GameObject::Create(kCurrencyObject, root->transform());
  auto* currency = currencyObject->AddComponent<CurrencyManager>();
  currency->CoinParticleSystem = Burst(kCoinBurstObject, currencyObject->transform(), hud->Coins);
  currency->TicketParticleSystem =
      Burst(kTicketBurstObject, currencyObject->transform(), hud->Tickets);
  currency->EnergyParticleSystem =
      Burst(kEnergyBurstObject, currencyObject->transform(), hud->Energy);
  if (hooks().buildTutorial) hooks().buildTutorial(root, city);
  return city;
}

}  // namespace game
