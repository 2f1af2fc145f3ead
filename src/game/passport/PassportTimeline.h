#pragma once
// The passport's page of cities. Other screens name the city page it is to
// open on, and the city timeline holds its strip still while it is open.
#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class PassportTimeline : public engine::Behaviour {
 public:
  // The open passport timeline; none when no passport shows it.
  static PassportTimeline* Instance();
  // The city page the passport opens on; 0 for none. Every city start
  // resets it.
  static int64_t& ForceCityId();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
