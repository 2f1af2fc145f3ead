/*
 * Shifts this object's local x so that the joint bounds of the listed renderers sit in the middle,
 * whenever the world scale differs from the remembered one.
 */
#include "game/ui/AlignXToCenterRenderers.h"

#include "game/ui/ScreenFit.h"

namespace game {

void AlignXToCenterRenderers::Update() {
  const engine::Vector3 scale = transform()->lossyScale();
  // The remembered scale starts at zero, so a first update at a normal scale aligns. A renderer
  // that moves without a scale change causes no new pass.
  if (ScreenFit::Same(scale, lastLossyScale)) return;
  lastLossyScale = scale;
  bool any = false;
  engine::Vector3 lo{0, 0, 0};
  engine::Vector3 hi{0, 0, 0};
  for (const auto& r : Renderers) {
    if (!r) continue;  // a renderer gone with its object
    const engine::Vector3 c = r->boundsCenter();
    const engine::Vector3 half = r->boundsSize() * 0.5f;
    // The first live renderer replaces the zero start values, which would otherwise stretch the
    // bounds to the world origin.
    lo = any ? glm::min(lo, c - half) : c - half;
    hi = any ? glm::max(hi, c + half) : c + half;
    any = true;
  }
  if (!any) return;
  const engine::Vector3 c = transform()->InverseTransformPoint((lo + hi) * 0.5f);
  engine::Vector3 p = transform()->localPosition();
  // A local centre of 2 gives a local x of -2, which puts the middle on the parent's origin when
  // the local scale is 1 and there is no rotation.
  p.x = -c.x;
  transform()->set_localPosition(p);
}

}  // namespace game
