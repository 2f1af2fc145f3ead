#pragma once
// A sound asset: a name and a length. No samples are held.
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  double length = 0;  // seconds

  static std::shared_ptr<AudioClip> Create(std::string name, double length) {
    return std::make_shared<AudioClip>(AudioClip{std::move(name), length});
  }
};

}  // namespace engine
