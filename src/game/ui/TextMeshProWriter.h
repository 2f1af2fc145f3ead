#pragma once
// A typewriter: a new text on its label is laid out at once with every
// character invisible, then shown character by character after a delay.
// Each new text is typed once; Reset arms it again.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/TextLabel.h"

namespace game {

class TextMeshProWriter : public engine::Behaviour {
 public:
  static constexpr const char* kOpenTagStart = "<color=#";
  static constexpr const char* kOpenTagEnd = "00>";
  static constexpr const char* kCloseTag = "</color>";
  static constexpr float kStepSeconds = 0.02f;
  static constexpr int kCharactersPerStep = 4;

  engine::Ref<engine::TextLabel> Text;
  float Delay = 2;

  void StartWriting(const std::string& text);
  // Called once the whole text shows.
  void SetCallback(std::function<void()> callback);
  void Reset();

  void Awake() override;
  void Update() override;

 private:
  engine::Routine Reveal();
  std::string HiddenTag() const;

  std::string currentText;
  engine::Color textColor;
  bool startedWriting = false;
  std::string textToWrite;
  std::function<void()> callback;
  bool writing_ = false;
};

}  // namespace game
