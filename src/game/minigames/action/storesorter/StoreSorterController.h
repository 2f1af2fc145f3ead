#pragma once
// The store sorter job: groceries ride a band from right to left and the
// player drags each into the container of its kind (salad, candy, meat,
// bread) for the salary per item; the kind Other belongs in none and should
// ride past. A wrong drop only costs the item. The band speeds up and items
// come faster as play goes on; the shared timer ends play.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class StoreSorterItemSpawner;

class StoreSorterController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "StoreSorterGame";
  static constexpr float kEndCheckSeconds = 0.3f;
  static constexpr float kSoundLow = 0.2f;
  static constexpr float kBackgroundHigh = 0.4f;
  static constexpr float kFadeSeconds = 1;

  engine::Ref<StoreSorterItemSpawner> itemSpawner;
  int MaxTime = 80;
  int ExtraTime = 10;
  engine::Ref<engine::AudioSource> backgroundSource;
  engine::Ref<engine::AudioSource> musicSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;
  bool canClick = false;

  // Pays the salary per item times the factor, rounded half to even.
  void AddCash(float factor);
  void Begin();
  void endGame();

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void Awake() override;
  void Start() override;

 private:
  void Countdown();
  engine::Routine EndGameDelay();
  void FadeSounds(float musicTo, float backgroundTo, bool fromLow);

  engine::Tweener musicTween_;
  engine::Tweener backgroundTween_;
  bool ending_ = false;
};

}  // namespace game
