#pragma once
// Small pieces the mini-game HUD tests share: a receiver that counts the
// messages a game controller gets.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/MessageArgument.h"

namespace minigame_test {

class MessageLog : public engine::Behaviour {
 public:
  std::vector<std::string> received;
  std::vector<int> continued;
  void Awake() override {
    Handle("StartGame", &MessageLog::StartGame);
    Handle("PauseGame", &MessageLog::PauseGame);
    Handle("ContinueGame", &MessageLog::ContinueGame);
  }
  int Count(const std::string& message) const {
    int n = 0;
    for (const auto& m : received) n += m == message ? 1 : 0;
    return n;
  }

 private:
  void StartGame() { received.emplace_back("StartGame"); }
  void PauseGame() { received.emplace_back("PauseGame"); }
  void ContinueGame(int n) {
    received.emplace_back("ContinueGame");
    continued.push_back(n);
  }
};

}  // namespace minigame_test
