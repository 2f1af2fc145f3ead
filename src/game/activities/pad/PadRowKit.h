#pragma once
// What the tasks page's rows share: texts with their marks filled in,
// buttons shown by state, the progress bar's width, the help tooltip under
// a button, and the HUD counter a reward flies to.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/activities/pad/PadController.h"
#include "game/ui/TooltipInfoScript.h"

namespace game::pad_rows {

inline void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

inline void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// The bar's width for a progress, clamped to 0..1 (NaN reads as 0).
inline float BarWidth(float progress) {
  const float p = std::isnan(progress) ? 0 : std::clamp(progress, 0.0f, 1.0f);
  return PadTask::kBarWidth * p;
}

inline void SetWidth(const engine::Ref<engine::SpriteRenderer>& bar, float width) {
  if (bar) bar->size = {width, bar->size.y};
}

inline void SetBar(const engine::Ref<engine::SpriteRenderer>& bar, float progress) {
  SetWidth(bar, BarWidth(progress));
}

// The tooltip under the button, flipped in the upper half; nothing for an
// empty text.
inline void HelpAt(engine::Behaviour* caller, const engine::Ref<engine::GameObject>& button,
                   const std::string& text) {
  if (!button || text.empty()) return;
  engine::Vector3 at = button->transform()->position();
  at.y -= 0.12f;
  TooltipInfoScript::Show(caller, text, at, at.y > 0, 1.5f, 1.5f, 0);
}

// The city HUD's icon of that counter ("Tickets", "Coins"), none without
// a HUD.
inline engine::GameObject* HudIcon(const char* counter) {
  engine::GameObject* hud = engine::GameObject::Find("CityHUD");
  if (!hud) return nullptr;
  engine::Transform* icon = hud->transform()->Find(std::string(counter) + "/Icon");
  return icon ? icon->gameObject() : nullptr;
}

}  // namespace game::pad_rows
