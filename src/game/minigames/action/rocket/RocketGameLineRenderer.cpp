/*
 * Samples the object's spline into linePos and hands the points to the line renderer in one go.
 */
#include "game/minigames/action/rocket/RocketGameLineRenderer.h"

#include <glm/geometric.hpp>

#include "game/minigames/action/rocket/RocketGameBezierSpline.h"

namespace game {

namespace {
// Squared distance under which two samples are the same point.
constexpr float kSamePoint = 1e-10f;
}  // namespace

void RocketGameLineRenderer::Start() {
  liner = GetComponent<engine::LineRenderer>();
  curve = GetComponent<RocketGameBezierSpline>();
  Line();
}

void RocketGameLineRenderer::Line() {
  if (!curve) return;
  for (int i = 0; i < kMostSamples; ++i) {
    newPos = curve->GetPoint(static_cast<float>(i) * kStep);
    const engine::Vector3 d = newPos - prevPos;
    // Sample 91 has t = 1.001 and sample 92 has t = 1.012; both give the end point, so the loop
    // stops there with samples 0 to 91 stored.
    if (glm::dot(d, d) < kSamePoint) break;
    linePos.push_back(newPos);
    prevPos = newPos;
  }
  DrawLine();
}

void RocketGameLineRenderer::DrawLine() {
  if (!liner) return;
  liner->set_positionCount(static_cast<int>(linePos.size()));
  liner->SetPositions(linePos);
}

}  // namespace game
