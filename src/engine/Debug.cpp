#include "engine/Debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>

#include "engine/World.h"

namespace engine {
namespace {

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

spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("trekvale");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}

}  // namespace

void LogCapture::Add(LogLevel level, std::string text) {
  std::lock_guard lock(mu_);
  lines_.push_back({level, std::move(text)});
}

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
  if (static_cast<int>(level) < g_consoleLevel.load()) return;
  switch (level) {
    case LogLevel::Info:
      Console().info("{}", text);
      break;
    case LogLevel::Warning:
      Console().warn("{}", text);
      break;
    default:
      Console().error("{}", text);
      break;
  }
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::SetConsoleLevel(LogLevel level) { g_consoleLevel = static_cast<int>(level); }
LogLevel Debug::ConsoleLevel() { return static_cast<LogLevel>(g_consoleLevel.load()); }

}  // namespace engine
