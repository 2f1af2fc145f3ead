/*
 * Posts for the overview when the popup starts and turns the answer into pictures, texts and a
 * progress bar. BuildScene lays the objects out hidden, Load asks the server, and the reply goes
 * either to Render, which fills and reveals the popup, or to Fail, which destroys it. A purchase
 * reported through ParameterPassing sends the popup through Load and Render again, so Render has
 * to work on a popup that is already filled. The scene objects are held in Refs that are tested
 * before use.
 */
#include "game/economy/EnergyPopupScript.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/common/OrvexTween.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

constexpr const char* kFailedLog = "The energy overview could not be loaded: ";

// Swaps the first occurrence of the mark; a text without the mark comes back unchanged, so a
// translation may leave a number out.
std::string Replaced(std::string text, const std::string& mark, const std::string& value) {
  if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

// The flag arrives as a number: 1 is owned, any other number is not.
bool IsOwned(const Json& item) { return JsonReader::Long(item, "has_item") == 1; }

}  // namespace

// Maps the owned share onto the y scale: 10 of 40 gives 0.25 * 13.799 + 0.001 = 3.45075. A share
// above 1 is capped at 13.8. 0 of 0 would also give the full bar, which Render avoids by asking
// only when the owned raise is above zero.
float EnergyPopupScript::BarScale(int64_t owned, int64_t total) {
  // Owned raise with no positive total can only come from negative
  // entries: the bar is full then.
  float ratio = total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 1.0f;
  if (ratio < 0) return kBarMin;
  return std::min(ratio, 1.0f) * kBarLength + kBarMin;
}

// Ties the message name to the method; without this a purchase made on top of the popup would not
// reload it.
void EnergyPopupScript::Awake() { Handle(Popup::kRefreshPopup, &EnergyPopupScript::RefreshPopup); }

void EnergyPopupScript::Start() { Load(); }

void EnergyPopupScript::RefreshPopup() {
  // Results without the purchase key are left in place for whoever else reads them. Once the key
  // is found the results are cleared before the reload, so the next refresh does not load again
  // for the same purchase.
  auto results = ParameterPassing::GetResultBundle();
  if (!results || !results->count(kItemBoughtResult)) return;
  ParameterPassing::ClearResults();
  Load();
}

void EnergyPopupScript::Load() {
  // The reply can arrive after the popup was closed; the Ref then tests false and the callback
  // leaves without touching the object.
  engine::Ref<EnergyPopupScript> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kEnergyPopupScript, std::nullopt,
                         [self](const std::optional<Json>& reply) {
                           if (!self) return;
                           // None came with its popup already; an object without
                           // the overview is told here, or the popup would just vanish.
                           if (!reply) return self->Fail("no reply");
                           const Json* success = JsonReader::Find(*reply, "success");
                           const Json* data = JsonReader::Find(*reply, "data");
                           // The reason stays null for a usable reply. A missing flag, or one that
                           // cannot be read as a bool, compares unequal to true and counts as
                           // refused; the data is judged only after the flag has passed.
                           const char* why =
                               !success || JsonReader::ToBool(*success) != true
                                   ? "refused"
                                   : (!data || !data->is_object() ? "no data" : nullptr);
                           if (why) {
                             WwwManager::ReportUnusableReply(kEnergyPopupScript, why);
                             return self->Fail(why);
                           }
                           self->Render(*data);
                         });
}

// Also ends a popup that is already showing, when the reload after a purchase fails.
void EnergyPopupScript::Fail(const char* why) {
  engine::Debug::LogWarning(std::string(kFailedLog) + why);
  engine::Destroy(gameObject());
  // The popup's scene was loaded on top; it goes with the popup.
  if (engine::SceneManager::GetSceneByName(kSceneName))
    engine::SceneManager::UnloadSceneAsync(kSceneName);
}

// Runs once for each usable reply. The lists are optional: one that is absent or no array is
// skipped, and the popup is still shown with the rest.
void EnergyPopupScript::Render(const Json& data) {
  const std::pair<const char*, const engine::Prefab*> forecasts[] = {{"cloud", &CloudForecast},
                                                                     {"sun", &SunForecast},
                                                                     {"rain", &RainForecast},
                                                                     {"snow", &SnowForecast}};
  if (const Json* weathers = JsonReader::Array(data, "weathers");
      weathers && weathers->is_array()) {
    // Entry i belongs to slot i, so an unknown weather name leaves its slot empty instead of
    // moving later days forward. Entries beyond the slots are ignored.
    for (size_t i = 0; i < weathers->size() && i < WeatherForecasts.size(); ++i) {
      const std::string name = JsonReader::ToString((*weathers)[i]).value_or("");
      const auto* known = std::find_if(std::begin(forecasts), std::end(forecasts),
                                       [&](const auto& f) { return name == f.first; });
      engine::Transform* slot = WeatherForecasts[i].get();
      // A slot that already has a child keeps it, or a reload would stack a second picture on the
      // first.
      if (known == std::end(forecasts) || !*known->second || !slot || slot->childCount() > 0)
        continue;
      engine::GameObject* copy = engine::Instantiate(*known->second, slot);
      if (!copy) continue;
      copy->SetActive(true);
      copy->transform()->set_localScale({1, 1, 1});
      copy->transform()->set_localPosition({0, 0, kForecastZ});
    }
  }

  struct WeatherItem {
    int64_t id;
    engine::Ref<EnergyPopupItemButton>* button;
    engine::Ref<engine::TextLabel>* text;
    const char* term;
    const char* protectedTerm;
  };
  // Rows are matched by item id, so the order of the server's list does not matter. Id 17 with
  // has_item 1, for example, fills the sun button and puts kSunProtectedTerm under it.
  const WeatherItem weatherItems[] = {
      {kSunItem, &SunEnergyItemButton, &SunText, kSunTerm, kSunProtectedTerm},
      {kSnowItem, &SnowEnergyItemButton, &SnowText, kSnowTerm, kSnowProtectedTerm},
      {kRainItem, &RainEnergyItemButton, &RainText, kRainTerm, kRainProtectedTerm},
  };
  if (const Json* items = JsonReader::Array(data, "weather_items"); items && items->is_array()) {
    for (const Json& item : *items) {
      if (!item.is_object()) continue;
      const int64_t id = JsonReader::Long(item, "id");
      const bool owned = IsOwned(item);
      for (const WeatherItem& w : weatherItems) {
        if (w.id != id) continue;
        if (*w.button) (*w.button)->SetItem(JsonReader::String(item, "image_url"), id, owned);
        if (*w.text)
          (*w.text)->text = TrekvaleManager::GetTranslatedTerm(owned ? w.protectedTerm : w.term);
      }
    }
  }

  int64_t total = 0;
  int64_t owned = 0;
  if (const Json* items = JsonReader::Array(data, "max_items"); items && items->is_array()) {
    for (size_t i = 0; i < items->size() && i < MaxEnergyItemButtons.size(); ++i) {
      const Json& item = (*items)[i];
      // Entry i belongs to button i. An entry that is skipped here, or that lies beyond the last
      // button, adds to neither sum, so the bar and its text cover just the items the popup has
      // buttons for.
      if (!item.is_object() || !MaxEnergyItemButtons[i]) continue;
      const int64_t id = JsonReader::Long(item, "id");
      const bool has = IsOwned(item);
      MaxEnergyItemButtons[i]->SetItem(JsonReader::String(item, "image_url"), id, has);
      const int64_t increase = JsonReader::Long(item, "max_energy_increase");
      total += increase;
      if (has) owned += increase;
    }
  }

  // Lifts the block set in BuildScene; until this point the popup must not show, as its content is
  // still empty.
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
  if (Content) Content->SetActive(true);
  // With nothing owned the container stays as it is, which on the first load means hidden.
  if (owned > 0 && ProgressBarContainer && ProgressBar) {
    ProgressBarContainer->SetActive(true);
    engine::Ref<engine::GameObject> bar = ProgressBar;
    // Starts at the bar's present scale: 0.001 on the first load, and on a reload the length
    // reached so far, so a purchase makes the bar grow on from there.
    OrvexTween::Value(bar->transform()->localScale().y, BarScale(owned, total), kBarSeconds,
                      OrvexTweenEase::EaseInOutSine, [bar](float y) {
                        // The tween may outlive the popup, so the bar is tested on each step. Only
                        // y changes; x and z are read back and kept.
                        if (!bar) return;
                        engine::Vector3 s = bar->transform()->localScale();
                        bar->transform()->set_localScale({s.x, y, s.z});
                      });
  }
  if (ProgressBarText)
    ProgressBarText->text = Replaced(
        Replaced(TrekvaleManager::GetTranslatedTerm(kMaxEnergyTerm), "[0]", std::to_string(owned)),
        "[1]", std::to_string(total));
}

// Every reference Render uses is set here. The sizes of WeatherForecasts and MaxEnergyItemButtons
// also serve as its loop limits, so adding a slot or button here is enough to have it filled.
void EnergyPopupScript::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kSceneName);
  auto* popup = root->AddComponent<Popup>();
  popup->AllowShow = false;  // until the overview has come
  auto* script = root->AddComponent<EnergyPopupScript>();
  GameObject* content = GameObject::Create("Content", root->transform());
  // All visible parts hang under this object, so a single SetActive in Render reveals them
  // together.
  content->SetActive(false);
  script->Content = content;
  engine::Transform* c = content->transform();
  GameObject* backdrop = GameObject::Create("Backdrop", c);
  backdrop->transform()->set_localPosition({0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {6.5f, 8};

  const auto label = [](const char* name, engine::Transform* parent, engine::Vector3 at) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localPosition(at);
    return o->AddComponent<engine::TextLabel>();
  };
  const auto forecast = [](const char* weather) {
    const std::string name = std::string(weather) + "Forecast";
    // The name is captured by value because the builder runs later, when Render instantiates the
    // prefab and this function's locals are gone.
    return engine::Prefab(name, [name] {
      GameObject* o = GameObject::Create(name);
      o->AddComponent<engine::SpriteRenderer>()->sprite =
          std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
      return o;
    });
  };
  script->CloudForecast = forecast("Cloud");
  script->SunForecast = forecast("Sun");
  script->RainForecast = forecast("Rain");
  script->SnowForecast = forecast("Snow");
  GameObject* days = GameObject::Create("WeatherForecasts", c);
  days->transform()->set_localPosition({0, 3, 0});
  for (int i = 0; i < kForecastDays; ++i) {
    GameObject* slot = GameObject::Create("Day" + std::to_string(i + 1), days->transform());
    // Centres five days around x 0: -2.4, -1.2, 0, 1.2 and 2.4. Another day count needs another
    // start value.
    slot->transform()->set_localPosition({-2.4f + 1.2f * static_cast<float>(i), 0, 0});
    script->WeatherForecasts.emplace_back(slot->transform());
  }

  script->SunEnergyItemButton = EnergyPopupItemButton::Build("SunItem", c, {-2, 1.3f, 0});
  script->SunText = label("SunText", c, {-2, 0.5f, 0});
  script->RainEnergyItemButton = EnergyPopupItemButton::Build("RainItem", c, {0, 1.3f, 0});
  script->RainText = label("RainText", c, {0, 0.5f, 0});
  script->SnowEnergyItemButton = EnergyPopupItemButton::Build("SnowItem", c, {2, 1.3f, 0});
  script->SnowText = label("SnowText", c, {2, 0.5f, 0});

  // Four buttons centred in the same way: x -2.25, -0.75, 0.75 and 2.25.
  for (int i = 0; i < kMaxItemButtons; ++i)
    script->MaxEnergyItemButtons.emplace_back(
        EnergyPopupItemButton::Build("MaxEnergyItem" + std::to_string(i + 1), c,
                                     {-2.25f + 1.5f * static_cast<float>(i), -1, 0}));

  GameObject* bar = GameObject::Create("ProgressBarContainer", c);
  bar->transform()->set_localPosition({0, -2.5f, 0});
  bar->SetActive(false);
  script->ProgressBarContainer = bar;
  GameObject* fill = GameObject::Create("ProgressBar", bar->transform());
  // Begins at the lowest value BarScale returns, so the first tween grows from an empty bar.
  fill->transform()->set_localScale({1, kBarMin, 1});
  fill->AddComponent<engine::SpriteRenderer>()->sprite =
      std::make_shared<engine::Sprite>(engine::Sprite{"ProgressBar", nullptr});
  script->ProgressBar = fill;
  script->ProgressBarText = label("ProgressBarText", c, {0, -3.2f, 0});
}

}  // namespace game
