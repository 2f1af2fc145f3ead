/*
 * Holds the list of sliding elements and passes one show or hide on to them, with the hidden flag
 * making repeats harmless. Elements join from their own Awake or are collected by the HUD's,
 * whichever runs later.
 */
#include "game/ui/CityHUD.h"

#include <algorithm>

#include "engine/InstanceSlot.h"

namespace game {

CityHUD* CityHUD::Instance() { return engine::InstanceSlot<CityHUD>().get(); }

void CityHUD::Show() {
  if (!hidden) return;
  // Cleared before the loop, because CityHUDElement::Show returns early while the HUD still counts
  // as hidden.
  hidden = false;
  // A copy: an element's show may register another.
  const auto elements = Elements;
  for (const auto& e : elements)
    if (e && (e->AutoShow || e->SelfShow)) e->Show(/*immediate=*/false);
}

void CityHUD::Hide() {
  if (hidden) return;
  hidden = true;
  const auto elements = Elements;
  for (const auto& e : elements)
    if (e) e->Hide(/*immediate=*/false);
}

void CityHUD::AddHudElement(CityHUDElement* element) {
  if (!element) return;
  if (std::any_of(Elements.begin(), Elements.end(),
                  [&](const engine::Ref<CityHUDElement>& e) { return e.get() == element; }))
    return;
  Elements.emplace_back(element);
}

void CityHUD::RemoveHudElement(CityHUDElement* element) {
  // Also drops references whose element is already gone, so the list does not gather dead entries.
  std::erase_if(Elements,
                [&](const engine::Ref<CityHUDElement>& e) { return !e || e.get() == element; });
}

void CityHUD::Awake() {
  engine::InstanceSlot<CityHUD>() = this;
  hidden = true;
  // Elements woken before the HUD register here.
  for (CityHUDElement* e : gameObject()->GetComponentsInChildren<CityHUDElement>(false))
    AddHudElement(e);
}

void CityHUD::OnDestroy() { engine::ReleaseInstanceSlot(this); }

}  // namespace game
