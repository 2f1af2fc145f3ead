/*
 * Creates the segments once, chains them end to end and keeps the one at index 1 at the system's
 * origin. At a crossing SetupNextPipe rotates the list, moves the chain back to the origin, and
 * only then rebuilds the last segment and joins it to its neighbour.
 */
#include "game/minigames/action/piperunner/PipeGamePipeSystem.h"

#include <algorithm>

#include "engine/Debug.h"

namespace game {

void PipeGamePipeSystem::Awake() {
  pipes.clear();
  for (int i = 0; i < pipeCount; ++i) {
    engine::GameObject* made = engine::Instantiate(pipePrefab, transform());
    auto* pipe = made ? made->GetComponent<PipeGamePipe>() : nullptr;
    if (!pipe) {
      engine::Debug::LogError("PipeGamePipeSystem: the segment template has no PipeGamePipe");
      pipes.clear();
      return;
    }
    pipes.emplace_back(pipe);
    pipe->Generate(i > emptyPipeCount);
    if (i > 0) pipe->AlignWith(pipes[static_cast<size_t>(i - 1)]);
  }
  AlignNextPipeWithOrigin();
}

void PipeGamePipeSystem::AlignNextPipeWithOrigin() {
  if (pipes.size() < 2) return;
  engine::Transform* next = pipes[1]->transform();
  // Hung under segment 1 with their world poses kept, the others follow when its pose is reset, so
  // the chain stays joined.
  for (size_t i = 0; i < pipes.size(); ++i)
    if (i != 1) pipes[i]->transform()->SetParent(next, true);
  next->set_localPosition({0, 0, 0});
  next->set_localRotation({1, 0, 0, 0});
  for (size_t i = 0; i < pipes.size(); ++i)
    if (i != 1) pipes[i]->transform()->SetParent(transform(), true);
}

void PipeGamePipeSystem::ShiftPipes() {
  if (!pipes.empty()) std::rotate(pipes.begin(), pipes.begin() + 1, pipes.end());
}

void PipeGamePipeSystem::CentreOnRunnersPipe() {
  // The segment's origin is its bend centre; lowering the system by the radius brings the tube's
  // centre line to the parent's origin.
  transform()->set_localPosition({0, -pipes[1]->CurveRadius(), 0});
}

PipeGamePipe* PipeGamePipeSystem::SetupFirstPipe() {
  if (pipes.size() < 2) return nullptr;
  CentreOnRunnersPipe();
  return pipes[1];
}

PipeGamePipe* PipeGamePipeSystem::SetupNextPipe() {
  if (pipes.size() < 2) return nullptr;
  ShiftPipes();
  AlignNextPipeWithOrigin();
  PipeGamePipe* last = pipes.back();
  last->Generate();
  last->AlignWith(pipes[pipes.size() - 2]);
  CentreOnRunnersPipe();
  return pipes[1];
}

}  // namespace game
