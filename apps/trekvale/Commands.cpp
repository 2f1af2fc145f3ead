#include "Commands.h"

#include <charconv>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace trekvale {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

template <class T>
std::errc ParseWhole(const std::string& s, T* value) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *value);
  if (ec == std::errc() && end != s.data() + s.size()) return std::errc::invalid_argument;
  return ec;
}

}  // namespace

bool Commands::Run(const std::string& line) {
  std::vector<std::string> words = Words(line);
  if (words.empty()) return true;
  const std::string& word = words[0];
  std::ostream& out = view_.out();
  long printsBefore = view_.prints();

  if (words.size() == 1 && word == "quit") return false;
  if (words.size() == 1 && word == "back") {
    engine::World::Current().input().PressBack();
    driver_.frames(kBackFrames);
    ShowAfter(printsBefore);
    return true;
  }
  if (words.size() == 2 && word == "wait") {
    double seconds = -1;
    if (ParseWhole(words[1], &seconds) == std::errc() && seconds >= 0 && seconds <= kMaxWait) {
      driver_.wait(seconds);
      ShowAfter(printsBefore);
      return true;
    }
  }
  if (words.size() == 1) {
    long long number = 0;
    std::errc ec = ParseWhole(word, &number);
    if (ec == std::errc()) {
      Tap(number);
      return true;
    }
    if (ec == std::errc::result_out_of_range) {
      out << "No [" << word << "] on this screen.\n" << TextView::kPrompt << '\n' << std::flush;
      return true;
    }
  }
  out << kHelp << '\n' << TextView::kPrompt << '\n' << std::flush;
  return true;
}

void Commands::Tap(long long number) {
  std::ostream& out = view_.out();
  const auto& list = view_.tappables();
  if (number < 1 || number > static_cast<long long>(list.size())) {
    out << "No [" << number << "] on this screen";
    if (list.empty())
      out << ": nothing to tap.\n";
    else
      out << ": pick 1 to " << list.size() << ".\n";
    out << TextView::kPrompt << '\n' << std::flush;
    return;
  }
  Tappable target = list[static_cast<size_t>(number - 1)];
  if (!target.object || !target.collider) {
    out << '[' << number << "] " << target.name << " is gone.\n";
    view_.Show();
    return;
  }
  engine::Camera* cam = TextView::TapCamera();
  if (!cam) {
    out << "No camera to tap through.\n" << TextView::kPrompt << '\n' << std::flush;
    return;
  }
  long printsBefore = view_.prints();
  // Aim where the object is now: it may have moved since it was listed.
  engine::Vector3 at = cam->WorldToScreenPoint(TextView::TapPoint(*target.collider));
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown({at.x, at.y});
  input.PointerUp({at.x, at.y});
  driver_.frames(kTapFrames);
  ShowAfter(printsBefore);
}

void Commands::ShowAfter(long printsBefore) {
  if (view_.prints() != printsBefore)
    view_.Refresh();
  else
    view_.Show();
}

}  // namespace trekvale
