#pragma once
// "PostSouvenirPopUpScene": a sight's result. It saves the quiz's result,
// has the city's sights read again, and reveals what the server decided:
// the coins, and whether the sight is completed. After a first completion
// its close hands over to the cinematic that opens the next sight.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/common/JsonReader.h"

namespace game {

class AnimatedSkewText;
class AsyncImageScript;
class PostSouvenirCollectButtonScript;

class PostSouvenirPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "PostSouvenirPopUpScene";
  static constexpr const char* kSightPlayedPref = "SIGHT_PLAYED";
  static constexpr const char* kMenuBackpackPref = "MENU_BACKPACK";
  static constexpr const char* kCheckMarkPrefPrefix = "SHOULD_SHOW_CHECK_MARK_";
  static constexpr const char* kFastForwardPref = "FAST_FORWARD_POST_SIGHT";
  static constexpr const char* kUnusableSaveLog = "The sight's result reply is unusable: ";
  static constexpr int64_t kLastOrder = 3;
  static constexpr const char* kClickBlockResource = "GlobalResources/Tutorial/ClickBlock";
  static constexpr int kFlyingCoins = 4;

  int64_t SouvenirId = 0;
  int64_t EarnedCash = 0;
  int64_t CorrectAnswers = 0;
  int64_t orderNumber = 0;
  int64_t coinsGained = 0;
  bool souvenirCompleted = false;
  bool shouldFastForward = false;
  bool ended = false;
  // The reveal has ended: a tap continues.
  bool waitingForTap = false;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> SouvenirTitle;
  engine::Ref<AnimatedSkewText> SouvenirTitleSkew;
  engine::Ref<engine::GameObject> SouvenirTitleContainer;
  engine::Ref<AsyncImageScript> SouvenirImage;
  engine::Ref<engine::GameObject> SouvenirImageContainer;
  engine::Ref<engine::SpriteRenderer> goldRenderer;
  engine::Ref<engine::GameObject> GlowSystem;
  std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;
  engine::Ref<engine::GameObject> EarningsContainer;
  engine::Ref<engine::TextLabel> JobEarnings;
  engine::Ref<engine::GameObject> SingleCoin;
  engine::Ref<engine::GameObject> TapToContinue;
  engine::Ref<PostSouvenirCollectButtonScript> CollectButton;

  void Start() override;
  // A tap on the popup speeds the reveal up, once.
  void Clicked();
  void TappedToContinue();

  static void BuildScene();

 private:
  void Saved(const Json* reply);
  engine::Routine reveal(Json data);
  engine::Routine close();
  void StopParticles(double simulationSpeed);
  void FlyCoins();
  std::vector<engine::Tweener> imageTweens_;
};

// The collect button: dim and untappable until the result may be closed,
// then it brightens and a tap on it continues.
class PostSouvenirCollectButtonScript : public engine::Behaviour {
 public:
  static constexpr const char* kFakeClickTrigger = "fakeClick";
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr float kDimAlpha = 0.2f;

  engine::Ref<PostSouvenirPopupScript> popup;
  bool active = false;

  void Awake() override;
  void OnEnable() override;
  void ActivateButton();
  void Clicked();
};

// Speeds the result up: 3x the first time ever, 5x after.
class PostSouvenirFastForward : public engine::Behaviour {
 public:
  void Awake() override;
  void Clicked();
};

}  // namespace game
