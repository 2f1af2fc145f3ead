#pragma once
// The job quiz's progress header: the award at the success share of the
// bar, the x2 marker, the souvenir's ticket marker, the chest-key marker
// at the share of the right answers that earn the key, and the bar's
// ticks.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/quiz/QuestionGameAward.h"

namespace game {

class QuestionHeaderBarSettings : public engine::Behaviour {
 public:
  static constexpr const char* kKeyEarnedTrigger = "earned";
  static constexpr float kOutOfView = 10000;
  static constexpr int kBarMarkers = 9;
  static constexpr const char* kNoDiplomaLevelLog = "The quiz header has no diploma of level ";

  engine::Ref<engine::GameObject> DiplomaAwardContainer;
  engine::Ref<QuestionGameAward> DiplomaAwardObject;
  engine::Ref<engine::GameObject> SouvenirAwardContainer;
  engine::Ref<QuestionGameAward> SouvenirAwardObject;
  engine::Ref<engine::GameObject> BarMarker;
  float AwardLeftStartPosition = 0;
  float AwardPositionMaxLength = 0;
  float BarMarkerMargin = 0;
  engine::Ref<engine::GameObject> x2Object;
  engine::Ref<engine::GameObject> SouvenirTicketAward;
  std::vector<std::shared_ptr<engine::Sprite>> HeaderSprites;
  engine::Ref<engine::SpriteRenderer> headerSpriteRenderer;
  engine::Ref<engine::GameObject> questionObject;
  engine::Ref<engine::SpriteRenderer> GrayDiplomaSprite;
  engine::Ref<engine::SpriteRenderer> AnimateDiplomaSprite;
  engine::Ref<engine::SpriteRenderer> regularJobIconSprite;
  std::vector<std::shared_ptr<engine::Sprite>> GrayDiplomaSprites;
  std::vector<std::shared_ptr<engine::Sprite>> SuccessDiplomaSprites;
  int32_t KeyAnswers = 0;
  float KeyProgress = 0;
  engine::Ref<engine::GameObject> KeyObject;

  // Lays the header out for a quiz; a share of -1 shows no award.
  void SetHeaderSettings(float requiredCorrectPercent, bool markers, bool souvenirJob = false,
                         bool showX2 = true, const std::vector<float>* salaryFactors = nullptr);
  // The diploma sprites of job level 1 to 3.
  void SetDiploma(int level, bool success);
  void AnimateKey();

 private:
  void PlaceX(engine::GameObject* go, float x);
  // The ticks made for the last layout, dropped by the next.
  std::vector<engine::Ref<engine::GameObject>> ticks_;
};

}  // namespace game
