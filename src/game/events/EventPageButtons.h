#pragma once
// The event page's buttons: each forwards its tap to the page or to the
// mission panel.
#include "engine/Behaviour.h"
#include "game/events/EventPage.h"

namespace game {

class EventCloseButton : public engine::Behaviour {
 public:
  engine::Ref<EventPage> Page;
  void Awake() override;
  void Clicked();
};

class EventPlayButton : public engine::Behaviour {
 public:
  engine::Ref<EventPage> Page;
  void Awake() override;
  void Clicked();
};

class EventShareButton : public engine::Behaviour {
 public:
  engine::Ref<EventPage> Page;
  void Awake() override;
  void Clicked();
};

class EventRewardStartButton : public engine::Behaviour {
 public:
  engine::Ref<EventRewards> Rewards;
  void Awake() override;
  void Clicked();
};

class EventRewardClaimButton : public engine::Behaviour {
 public:
  engine::Ref<EventRewards> Rewards;
  void Awake() override;
  void Clicked();
};

}  // namespace game
