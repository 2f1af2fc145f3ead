#pragma once
// The log's file: a program keeps its log lines there, off the player's
// screen. Apart from Debug.h, which nearly every file includes.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Appends every log line from now on to that file, written through at once;
// why not when it cannot be opened. An empty path stops the file.
std::optional<std::string> SetLogFile(const std::filesystem::path& file);

}  // namespace engine
