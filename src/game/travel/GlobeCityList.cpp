/*
 * Turns the globe reply's cities into a sorted, scrolling list on a panel that slides in and out.
 * SetCities parses the entries, sorts them and creates one row for each from the template. Toggle
 * moves the panel by its measured width, so Start has to run first. A tap on a row finds the
 * city's marker through the globe, shows it and slides the list away again.
 */
#include "game/travel/GlobeCityList.h"

#include <algorithm>
#include <tuple>

#include "engine/Debug.h"
#include "engine/Tween.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/ListScrollScript.h"

namespace game {
namespace {
bool Is1(const Json& entry, const char* key) { return JsonReader::Long(entry, key) == 1; }

// Closes the location panel when it shows a city.
void ClosePanel() {
  GlobeLocationPopupScript* panel = GlobeLocationPopupScript::Instance();
  if (panel && panel->CurrentPinpoint) panel->Close();
}
}  // namespace

// Stars are counted only for a visited city. With 7 player stars and 10 required, an unvisited
// city is locked while a visited one stays open, unless it is coming soon.
GlobeCityListCity GlobeCityListCity::FromEntry(const Json& entry, int64_t playerStars) {
  GlobeCityListCity c;
  c.CityId = JsonReader::Long(entry, "id");
  c.Name = JsonReader::String(entry, "name");
  c.RequiredStars = JsonReader::Int(entry, "stars_required");
  c.Visited = Is1(entry, "visited");
  if (c.Visited)
    for (int star = 1; star <= 5; ++star) {
      c.StarClaimed[star - 1] = Is1(entry, ("star" + std::to_string(star) + "_claimed").c_str());
      c.Stars += c.StarClaimed[star - 1] ? 1 : 0;
    }
  c.Locked = Is1(entry, "coming_soon") || (!c.Visited && playerStars < c.RequiredStars);
  return c;
}

// False sorts before true and smaller before larger, hence the negated tests and the minus: 5
// stars give -5 and come before 2 stars with -2. Cities equal in every part keep the reply's
// order.
void GlobeCityListCity::Sort(std::vector<GlobeCityListCity>& cities, int64_t currentCityId) {
  auto key = [currentCityId](const GlobeCityListCity& c) {
    return std::tuple<bool, bool, int32_t, bool, const std::string&>(
        c.CityId != currentCityId, !c.Visited, -c.Stars, c.Locked, c.Name);
  };
  std::stable_sort(cities.begin(), cities.end(),
                   [&key](const auto& a, const auto& b) { return key(a) < key(b); });
}

void GlobeCityListScript::Start() {
  // Without the measuring sprite the width stays 0 and the panel does not move.
  if (Measurerer) Width = Measurerer->boundsSize().x;
  if (Scroll) Scroll->set_enabled(false);
  // Out of sight the rows are switched off, so that nothing reads or taps
  // them there.
  if (CitiesContainer) CitiesContainer->SetActive(false);
}

void GlobeCityListScript::SetCities(const Json& cities) {
  std::vector<GlobeCityListCity> list;
  const int64_t stars = CurrencyManager::Stars();
  for (const Json& entry : cities)
    if (entry.is_object()) list.push_back(GlobeCityListCity::FromEntry(entry, stars));
  GlobeCityListCity::Sort(list, Player::Data().currentCityId);
  float lastY = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* row =
        CitiesContainer ? engine::Instantiate(CityTemplate, CitiesContainer->transform()) : nullptr;
    // With no container or no row from the template the remaining cities are left out.
    if (!row) break;
    engine::Transform* t = row->transform();
    t->set_localScale({1, 1, 1});
    // Rows go downwards: with the template at y = 0 and a distance of 1, the row at index 3 lies
    // at y = -3.
    t->set_localPosition(TemplatePosition - engine::Vector3(0, diffY * static_cast<float>(i), 0));
    lastY = t->localPosition().y;
    if (auto* item = row->GetComponent<GlobeCityListItem>()) {
      item->GlobeCityList = this;
      item->SetCity(static_cast<int>(i), list[i]);
    }
    row->SetActive(true);
    Rows.emplace_back(row);
  }
  // The lower the last row, the further the list scrolls. With ten rows 1 apart from y = 0 and a
  // height of 1, the last is at -9 and the limit is -5 + 9 + 0.5 = 4.5.
  if (Scroll) Scroll->MaxScroll = -kScrollMargin - (Rows.empty() ? 0 : lastY) + TemplateHeight / 2;
}

void GlobeCityListScript::Toggle() {
  if (animating) return;
  if (Shown)
    Slide(Width, false);
  else
    Slide(-Width, true);
}

// Moves relative to the present x, so the two directions must alternate and each slide must end
// before the next. With a width of 4 the panel goes from 10 to 6 and back to 10.
void GlobeCityListScript::Slide(float by, bool shownAtEnd) {
  // Toggle ignores taps while this is set; a second slide from halfway would leave the panel off
  // its place.
  animating = true;
  // The rows come on before sliding in but go off only after sliding out, so they are visible
  // during both moves.
  if (shownAtEnd && CitiesContainer) CitiesContainer->SetActive(true);
  engine::Ref<GlobeCityListScript> self(this);
  const float from = transform()->localPosition().x;
  engine::Tweens::Value(from, from + by, kSlideSeconds,
                        [self](float x) {
                          if (!self) return;
                          engine::Vector3 p = self->transform()->localPosition();
                          p.x = x;
                          self->transform()->set_localPosition(p);
                        })
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self, shownAtEnd] {
        if (!self) return;
        self->animating = false;
        self->Shown = shownAtEnd;
        if (self->Scroll) self->Scroll->set_enabled(shownAtEnd);
        if (!shownAtEnd && self->CitiesContainer) self->CitiesContainer->SetActive(false);
      });
}

void GlobeCityListItem::Awake() { Handle(messages::kClicked, &GlobeCityListItem::Clicked); }

// Expects a fresh row: star and progress objects are only switched on here, never off.
void GlobeCityListItem::SetCity(int i, const GlobeCityListCity& city) {
  City = city;
  if (Name) Name->text = city.Name;
  if (i % 2 == 0 && Background) Background->sprite = AltBackground;
  std::shared_ptr<engine::Sprite> icon;
  if (city.Visited) {
    // The current city keeps its own icon even with all 5 stars.
    icon = city.CityId == Player::Data().currentCityId ? CurrentIcon
           : city.Stars == 5                           ? CompletedIcon
                                                       : VisitedIcon;
    // One object stands for each star count, so 3 stars switch on index 2 and 0 stars switch on
    // nothing.
    if (city.Stars >= 1 && city.Stars <= 5) {
      if (StarContainers[city.Stars - 1]) StarContainers[city.Stars - 1]->SetActive(true);
      if (ProgressContainers[city.Stars - 1]) ProgressContainers[city.Stars - 1]->SetActive(true);
    }
  } else {
    icon = city.Locked ? LockedIcon : NotVisitedIcon;
  }
  if (CityIcon) CityIcon->sprite = icon;
}

void GlobeCityListItem::Clicked() {
  ClosePanel();
  GlobeLocationScript* anchor = Globe ? Globe->FindAnchor(City.CityId) : nullptr;
  // A listed city may have no marker; the tap is then only logged and the list stays open.
  if (!anchor || !anchor->Pinpoint) {
    engine::Debug::Log("No marker on the globe for the listed city " + std::to_string(City.CityId));
    return;
  }
  anchor->Pinpoint->ShowMe(1, true, true);
  if (GlobeCityList) GlobeCityList->Toggle();
  // The hook is optional, so it is tested before the call.
  if (GlobeScript::hooks().forceCityId) GlobeScript::hooks().forceCityId(City.CityId);
}

void GlobeCityListButtonScript::Awake() {
  Handle(messages::kClicked, &GlobeCityListButtonScript::Clicked);
}

void GlobeCityListButtonScript::Clicked() {
  if (GlobeCityList) GlobeCityList->Toggle();
}

}  // namespace game
