#pragma once
// Runs the registered benchmarks and prints, for each pair, how many times
// slower the first is than the second (the overhead of our layer over the
// plain way of doing the same work).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        perIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perIteration;
};

inline int RunWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [ours, plain] : pairs) {
    auto a = reporter.perIteration.find(ours);
    auto b = reporter.perIteration.find(plain);
    if (a == reporter.perIteration.end() || b == reporter.perIteration.end() || b->second <= 0)
      continue;
    std::printf("ratio %s / %s = %.2f\n", ours.c_str(), plain.c_str(), a->second / b->second);
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
