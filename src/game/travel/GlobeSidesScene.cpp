/*
 * Builds the globe's side controls in code and wires them to the scene's controller, traveler and
 * rotators. The city list, the trip history and the panels are each made by their own helper,
 * which creates the objects, adds the components and fills their fields. Rows and path dots are
 * only registered as prefabs with a builder function. The controls hang under the UI transform,
 * while the container for past trips hangs under the earth.
 */
#include <string>

#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/AlphaScript.h"
#include "game/common/SceneKit.h"
#include "game/travel/GlobeCityList.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeSidePanels.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/GlobeTripHistory.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/SingleAlphaScript.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Transform;

// The list lies just off the screen's right edge until it slides in.
constexpr float kScreenRight = 2.82f;
// Sorting orders stack the layers: panel backgrounds at 10, rows at 12 with their icons and labels
// at 13, and the loading cover at 20 and 21 above them all.
constexpr int kPanelOrder = 10;
constexpr int kRowOrder = 12;

// Makes a sprite that is stretched to the given size in sliced mode, so its borders keep their
// thickness at any width or height.
engine::SpriteRenderer* Sliced(GameObject* go, const std::string& name, engine::Vector2 size,
                               int order) {
  engine::SpriteRenderer* r = scene::Sprite(go, name, order);
  r->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  r->size = size;
  return r;
}

// Builds one list row, which serves as the template for each city. Only the fixed parts are set
// here: the name stays empty, and the icons for the city's states are handed over as art to choose
// from.
GameObject* BuildRow(GlobeScript* globe) {
  GameObject* row = GameObject::Create("GlobeCityListItem");
  // The collider matches the background: 4 - 0.2 = 3.8 wide and 0.8 high. With rows 0.9 apart, a
  // gap of 0.1 remains between them, so neighbouring tap areas do not overlap.
  row->AddComponent<engine::BoxCollider2D>()->size = {GlobeSidesScene::kListWidth - 0.2f,
                                                      GlobeSidesScene::kRowHeight};
  auto* item = row->AddComponent<GlobeCityListItem>();
  item->Globe = globe;
  item->Background =
      Sliced(row, "CityListRow", {GlobeSidesScene::kListWidth - 0.2f, GlobeSidesScene::kRowHeight},
             kRowOrder);
  item->AltBackground = scene::Art("CityListRowAlt");
  item->CityIcon = scene::Picture("CityIcon", row->transform(), {-1.6f, 0, -0.01f}, kRowOrder + 1);
  item->CurrentIcon = scene::Art("CityListCurrent");
  item->VisitedIcon = scene::Art("CityListVisited");
  item->NotVisitedIcon = scene::Art("CityListNotVisited");
  item->CompletedIcon = scene::Art("CityListCompleted");
  item->LockedIcon = scene::Art("CityListLocked");
  item->Name = scene::Label("Name", row->transform(), {-0.3f, 0.1f, -0.01f}, "", 28, kRowOrder + 1);
  // Star and progress containers run from 1 to 5 but are stored from index 0. For k = 3,
  // Star3Container and Progress60Container go to index 2, with the art CityListStars3 and
  // CityListProgress3.
  for (int k = 1; k <= 5; ++k) {
    item->StarContainers[k - 1] = scene::Child("Star" + std::to_string(k) + "Container",
                                               row->transform(), {1.3f, 0.1f, -0.01f}, false);
    scene::Sprite(item->StarContainers[k - 1].get(), "CityListStars" + std::to_string(k),
                  kRowOrder + 1);
    item->ProgressContainers[k - 1] =
        scene::Child("Progress" + std::to_string(20 * k) + "Container", row->transform(),
                     {0, -0.28f, -0.01f}, false);
    scene::Sprite(item->ProgressContainers[k - 1].get(), "CityListProgress" + std::to_string(k),
                  kRowOrder + 1);
  }
  return row;
}

void BuildCityList(GlobeScript* globe, Transform* ui, GlobeRotator* tilt, GlobeRotator* spin) {
  GameObject* panel = scene::Child(GlobeCityListScript::kObjectName, ui, {kScreenRight, 0, -3});
  auto* list = panel->AddComponent<GlobeCityListScript>();
  // The controller and both rotators must share this one list instance.
  globe->CityList = list;
  tilt->GlobeCityList = list;
  spin->GlobeCityList = list;
  // The panel's origin is its left edge, so its parts are centred half a width to the right. At x
  // = 2.82 with a width of 4, the background spans 2.82 to 6.82.
  GameObject* back =
      scene::Child("Measurerer", panel->transform(), {GlobeSidesScene::kListWidth / 2, 0, 0});
  list->Measurerer = Sliced(back, "CityListPanel", {GlobeSidesScene::kListWidth, 10}, kPanelOrder);
  GameObject* cities = scene::Child("CitiesContainer", panel->transform(),
                                    {GlobeSidesScene::kListWidth / 2, 0, -0.1f});
  cities->AddComponent<engine::BoxCollider2D>()->size = {GlobeSidesScene::kListWidth, 8};
  auto* scroll = cities->AddComponent<ListScrollScript>();
  scroll->scrollY = true;
  // The scroller starts disabled, so the list does not scroll until something enables it.
  scroll->set_enabled(false);
  list->Scroll = scroll;
  list->CitiesContainer = cities;
  // The globe pointer is captured by value because the builder can run after this function has
  // returned; the globe must still exist then.
  list->CityTemplate = engine::Prefab("GlobeCityListItem", [globe] { return BuildRow(globe); });
  list->TemplatePosition = {0, 3.5f, -0.05f};
  list->TemplateHeight = GlobeSidesScene::kRowHeight;
  list->diffY = GlobeSidesScene::kRowStep;

  GameObject* button =
      scene::Button(GlobeCityListButtonScript::kObjectName, ui, {-2.2f, -3.5f, -2}, {1, 1});
  button->AddComponent<GlobeCityListButtonScript>()->GlobeCityList = list;
  list->ButtonIcon = scene::Picture("CityListIcon", button->transform(), {0, 0, -0.01f});
  list->ButtonIconShowSprite = scene::Art("CityListShow");
  list->ButtonIconHideSprite = scene::Art("CityListHide");
}

// The builder keeps the name as a bare pointer, not a copy, so the text must outlive the prefab.
// The callers here pass string literals, which last for the whole run.
engine::Prefab Dot(const char* name) {
  return engine::Prefab(name, [name] {
    GameObject* dot = GameObject::Create(name);
    scene::Sprite(dot, name, 0);
    dot->transform()->set_localScale({0.05f, 0.05f, 0.05f});
    return dot;
  });
}

// Each transport has two dot templates, a default one and a plain one. The container is a child of
// the earth, so the dots placed in it follow the globe's rotation, while the button stays fixed in
// the UI.
void BuildHistory(GlobeTraveler* traveler, Transform* ui, Transform* earth) {
  GameObject* trips = scene::Child("TripPathsContainer", earth);
  traveler->TripPathsContainer = trips;
  traveler->TripPathDefaultFlightTemplate = Dot("TripPathDefaultFlight");
  traveler->TripPathDefaultTrainTemplate = Dot("TripPathDefaultTrain");
  traveler->TripPathDefaultBoatTemplate = Dot("TripPathDefaultBoat");
  traveler->TripPathDefaultBusTemplate = Dot("TripPathDefaultBus");
  traveler->TripPathFlightTemplate = Dot("TripPathFlight");
  traveler->TripPathTrainTemplate = Dot("TripPathTrain");
  traveler->TripPathBoatTemplate = Dot("TripPathBoat");
  traveler->TripPathBusTemplate = Dot("TripPathBus");
  GameObject* button =
      scene::Button(GlobeShowTripButton::kObjectName, ui, {-2.2f, -2.3f, -2}, {1, 1});
  // The button gets the alpha component of the whole container, not of single dots, which do not
  // exist yet at this point.
  button->AddComponent<GlobeShowTripButton>()->TripObject = trips->AddComponent<AlphaScript>();
}

void BuildPanels(GlobeScript* globe, Transform* ui) {
  // The controller's early-access button must be assigned before this runs; if it is missing, the
  // step is skipped and not tried again here.
  if (globe->EarlyAccessButton)
    globe->EarlyAccessButton->AddComponent<GlobeGoToEarlyAccessButton>()->Globe = globe;

  GameObject* early = scene::Child("GlobeEarlyAccessPopup", ui, {0, 2.4f, -2.5f}, false);
  Sliced(early, "EarlyAccessPanel", {3, 1}, kPanelOrder);
  GameObject* timer = scene::Child("EarlyAccessTimer", early->transform(), {0, 0, -0.01f});
  engine::TextLabel* text =
      scene::Label("TimerText", timer->transform(), {0, 0, -0.01f}, "", 32, kPanelOrder + 1);
  auto* popup = early->AddComponent<GlobeEarlyAccessPopup>();
  popup->EarlyAccessTimerObject = timer;
  // The hook has to be filled before the scene is built, as this is where the countdown is put on
  // the timer. If it is empty, the panel is still built, without a countdown.
  if (const auto& add = GlobeEarlyAccessPopup::hooks().addTimer) add(timer, text);

  GameObject* cover = scene::Child("GlobeLoading", ui, {0, 0, -4});
  // The visible parts sit in a child of their own, so GlobeLoading can switch them off while the
  // object it runs on stays active.
  GameObject* content = scene::Child("Content", cover->transform());
  auto* loading = cover->AddComponent<GlobeLoading>();
  loading->content = content;
  GameObject* black = scene::Child("BlackCover", content->transform());
  Sliced(black, "BlackCover", {6, 10}, 20);
  loading->blackCoverAlpha = black->AddComponent<SingleAlphaScript>();
  GameObject* glass = scene::Child("Timeglass", content->transform(), {0, 0, -0.1f});
  scene::Sprite(glass, "Timeglass", 21);
  loading->timeglassAlpha = glass->AddComponent<SingleAlphaScript>();
}

}  // namespace

// The globe, traveler and both rotators are dereferenced without a check, so they must exist
// before this call.
void GlobeSidesScene::Build(GlobeScript* globe, GlobeTraveler* traveler, Transform* ui,
                            Transform* earth, GlobeRotator* tilt, GlobeRotator* spin) {
  BuildCityList(globe, ui, tilt, spin);
  BuildHistory(traveler, ui, earth);
  BuildPanels(globe, ui);
}

}  // namespace game
