#pragma once
// The vertical friends' toplist of one job: the connected panel with the
// friends' rows, or the not-connected panel with the connect and invite
// controls while no social-network account is linked. Its host sets the
// job and allows loading when it is ready.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class JobToplistConnected;

class JobToplistController : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "JobToplist";
  static constexpr const char* kConnectedPref = "FBConnected";

  int64_t JobId = 0;
  int64_t JobLevel = 1;
  engine::Ref<engine::GameObject> ConnectedContainer;
  engine::Ref<engine::GameObject> NotConnectedContainer;
  engine::Ref<JobToplistConnected> Connected;
  bool LoadFromCache = false;
  bool souvenirJob = false;
  int PreviousEarnings = 0;
  bool AllowLoad = false;

  void Connect();
  // Stores the level and shows its diploma on the row template.
  void SetJobLevel(int level);
  // The connected panel is active in the hierarchy and loading.
  bool IsLoading() const;

  void OnEnable() override;

  // A toplist under parent, inactive: its host sets the job, activates it
  // and later sets AllowLoad.
  static JobToplistController* Build(engine::GameObject* parent);
};

class JobToplistConnectButton : public engine::Behaviour {
 public:
  engine::Ref<JobToplistController> Toplist;
  void Clicked();
  void Awake() override;
};

class JobToplistInviteButton : public engine::Behaviour {
 public:
  // The game's web site, which the invite shares.
  static constexpr const char* kSiteUrl = "https://trekvale.example/";
  void Clicked();
  void Awake() override;
};

}  // namespace game
