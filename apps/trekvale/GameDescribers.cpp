#include "GameDescribers.h"

#include <optional>
#include <string>

#include "game/services/NotificationSettings.h"
#include "game/services/SettingsQualityPopupButton.h"
#include "game/services/ToggleButton.h"
#include "game/ui/SliderButtonScript.h"
#include "game/ui/SliderScript.h"

namespace trekvale {
namespace {

std::optional<std::string> Ticked(const engine::Ref<engine::GameObject>& mark) {
  return std::string(mark && mark->activeSelf() ? "ticked" : "not ticked");
}

}  // namespace

void AddGameDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (auto* toggle = go.GetComponent<game::ToggleButton>())
      return std::string(toggle->IsOn() ? "on" : "off");
    return std::nullopt;
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (auto* box = go.GetComponent<game::SettingsQualityPopupButton>())
      return Ticked(box->CheckMark);
    if (auto* box = go.GetComponent<game::NotificationSettings>()) return Ticked(box->CheckMark);
    return std::nullopt;
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* knob = go.GetComponent<game::SliderButtonScript>();
    if (!knob || !knob->Slider) return std::nullopt;
    return "value " + std::to_string(knob->Slider->SliderValue);
  });
}

}  // namespace trekvale
