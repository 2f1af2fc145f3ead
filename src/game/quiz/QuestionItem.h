#pragma once
// The quiz question records: a question with its alternatives in reply
// order, and the element of a quiz's question list that wraps it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/common/JsonReader.h"

namespace game {

// One alternative of a question.
struct Answer {
  bool correct = false;
  std::string answer;
  // The alternative's id from the reply ("i").
  int32_t index = 0;
};

// One quiz question.
struct Question {
  int64_t id = 0;
  std::string question;
  // Set only for a picture question.
  std::optional<std::string> imageUrl;
  std::vector<Answer> answers;

  void loadImage() {}

  // Reads one question object ("id", "question", "image_url",
  // "alternatives" with "i", "answer", "correct"). None when the object is
  // no question: not an object, no list of alternatives, or an alternative
  // whose "i" is no whole number; why says which.
  static std::optional<Question> Read(const Json& object, std::string* why = nullptr);
};

struct QuestionItem {
  Question question;
  // Kept for the picture; nothing sets or reads them yet.
  float imageWidth = 0;
  float imageHeight = 0;
  std::shared_ptr<engine::Sprite> image;
  engine::Ref<engine::GameObject> imageObject;

  void Initiate(const Question& q) { question = q; }
};

}  // namespace game
