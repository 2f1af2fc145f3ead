#pragma once
// The league manager, kept across scenes. For now it only says when the
// league list is reloaded; the leagues and their HUD buttons come with the
// arena.
#include "engine/Behaviour.h"

namespace game {

class PvPManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "PvPManager";
  static constexpr const char* kRefreshLog = "Refreshing PvP-events";

  // The live manager, or null when none exists.
  static PvPManager* Instance();
  // Makes the persistent manager once.
  static void Init();

  // Reloads the league list.
  void Refresh();

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
