#pragma once
// The engine's log: info, warning and error lines. Every line goes to the
// console (at or above the console level) and to the current world's
// capture, where tests read it.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogCapture {
 public:
  void Add(LogLevel level, std::string text);
  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts(LogLevel level) const;
  // True when some line at that level (or any level) holds the text.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mu_;
  std::vector<LogLine> lines_;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // Lines below this level are kept out of the console (still captured).
  static void SetConsoleLevel(LogLevel level);
  static LogLevel ConsoleLevel();
};

}  // namespace engine
