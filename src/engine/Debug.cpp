/*
 * Fans each log line out to the current world's capture, the log file if one is set, and the
 * console. Only the console filters by level; the other two get every line. The three destinations
 * are guarded separately: each capture has its own mutex, the file logger is swapped under
 * another, and the console level is atomic.
 */
#include "engine/Debug.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>

#include "engine/LogFile.h"
#include "engine/World.h"

namespace engine {
namespace {

// Runs once, while statics are initialised. The match is exact and lower case, so "INFO" or an
// unknown word gives Warning, just as an unset variable does.
LogLevel InitialConsoleLevel() {
  const char* env = std::getenv("TREKVALE_LOG");
  if (!env) return LogLevel::Warning;
  std::string v = env;
  if (v == "info") return LogLevel::Info;
  if (v == "error") return LogLevel::Error;
  if (v == "off") return LogLevel::Off;
  return LogLevel::Warning;
}

std::atomic<int> g_consoleLevel{static_cast<int>(InitialConsoleLevel())};

// Built on first use and kept, because spdlog throws if the same name is registered twice. Its own
// level is trace, which leaves the filtering to Write.
spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("trekvale");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}

// Set by the program at its start; read by every line.
std::mutex g_fileMu;
std::shared_ptr<spdlog::logger> g_file;

// Returns a shared copy, so a line being written keeps its logger alive even if SetLogFile
// replaces it meanwhile, and the lock is not held during the write.
std::shared_ptr<spdlog::logger> LogFile() {
  std::lock_guard lock(g_fileMu);
  return g_file;
}

spdlog::level::level_enum SpdLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    default:
      return spdlog::level::err;
  }
}

}  // namespace

void LogCapture::Add(LogLevel level, std::string text) {
  std::lock_guard lock(mu_);
  lines_.push_back({level, std::move(text)});
}

// Returns a copy taken under the lock, so the caller can walk it while other lines are added.
std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mu_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mu_);
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mu_);
  for (auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mu_);
  size_t n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mu_);
  lines_.clear();
}

void Debug::Write(LogLevel level, std::string_view text) {
  if (World* w = World::CurrentOrNull()) w->log().Add(level, std::string(text));
  // The text goes in as an argument, not as the format, so braces in a message are printed as they
  // are.
  if (auto file = LogFile()) file->log(SpdLevel(level), "{}", text);
  // With the console at Warning (1), Info (0) stops here and Error (2) goes on. Off (3) is above
  // all three real levels.
  if (static_cast<int>(level) < g_consoleLevel.load()) return;
  Console().log(SpdLevel(level), "{}", text);
}

// Returns an error text on failure and nullopt on success. An empty path leaves the new logger
// null, which turns file logging off. When the file can't be opened, the early return comes before
// the swap, so the previous logger stays in use.
std::optional<std::string> SetLogFile(const std::filesystem::path& file) {
  std::shared_ptr<spdlog::logger> logger;
  if (!file.empty()) {
    try {
      auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string());
      logger = std::make_shared<spdlog::logger>("trekvale-file", std::move(sink));
      logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
      logger->set_level(spdlog::level::trace);
      // A crash loses no line.
      logger->flush_on(spdlog::level::trace);
    } catch (const spdlog::spdlog_ex& e) {
      return "cannot write the log to " + file.string() + ": " + e.what();
    }
  }
  std::lock_guard lock(g_fileMu);
  g_file = std::move(logger);
  return std::nullopt;
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::SetConsoleLevel(LogLevel level) { g_consoleLevel = static_cast<int>(level); }
LogLevel Debug::ConsoleLevel() { return static_cast<LogLevel>(g_consoleLevel.load()); }

}  // namespace engine
