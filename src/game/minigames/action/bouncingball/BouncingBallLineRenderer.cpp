/*
 * Samples the ball's position into a line for as long as the ball lives. NewBall clears the line
 * and starts the UpdateLine coroutine, which appends points until the ball is gone; the finished
 * trail then stays until the next NewBall.
 */
#include "game/minigames/action/bouncingball/BouncingBallLineRenderer.h"

namespace game {

void BouncingBallLineRenderer::Start() { Liner(); }

engine::LineRenderer* BouncingBallLineRenderer::Liner() {
  if (!liner) liner = GetComponent<engine::LineRenderer>();
  return liner.get();
}

void BouncingBallLineRenderer::Look(int material) {
  engine::LineRenderer* line = Liner();
  if (!line) return;
  line->startColor = line->endColor = lineMat[static_cast<size_t>(material)];
}

void BouncingBallLineRenderer::NewBall(engine::GameObject* newBall) {
  ball = newBall;
  Look(0);
  if (engine::LineRenderer* line = Liner()) line->set_positionCount(0);
  // Without this an earlier ball's routine could go on beside the new one, and both would append
  // to the same line.
  StopCoroutine(tracing_);
  tracing_ = StartCoroutine(UpdateLine());
}

void BouncingBallLineRenderer::Scoring() { Look(1); }

engine::Routine BouncingBallLineRenderer::UpdateLine() {
  while (ball && ball->alive()) {
    if (engine::LineRenderer* line = Liner()) {
      const int n = line->positionCount();
      line->set_positionCount(n + 1);
      line->SetPosition(n, ball->transform()->position());
    }
    co_await engine::WaitForSeconds(kPointSeconds);
  }
}

}  // namespace game
