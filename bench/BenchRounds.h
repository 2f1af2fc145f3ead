#pragma once
// Measures frames of a world in rounds: effects that end by themselves are
// started again, untimed, after every `measured` frames, so that every
// timed frame sees the same amount of work in flight.
#include <benchmark/benchmark.h>

#include "engine/World.h"

namespace bench_support {

template <class StartRound>
void StepInRounds(benchmark::State& state, engine::World& world, double frame, int measured,
                  int settle, StartRound&& startRound) {
  int done = 0;
  for (auto _ : state) {
    world.Step(frame);
    if (++done == measured) {
      state.PauseTiming();
      for (int i = 0; i < settle; ++i) world.Step(frame);
      startRound();
      done = 0;
      state.ResumeTiming();
    }
  }
}

}  // namespace bench_support
