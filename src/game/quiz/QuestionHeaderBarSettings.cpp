/*
 * Lays out the quiz's header bar: which award, key and x2 marker show, where they sit along the
 * bar, and the tick marks on it. SetHeaderSettings places the awards and the key by a share of the
 * bar's length, so 0 is the left start and 1 the full length, and it draws the answer count that
 * the key is placed by. It can run again for another quiz, as it removes the ticks of the last
 * call first. SetDiploma swaps pictures and AnimateKey fires a trigger; neither moves anything on
 * the bar.
 */
#include "game/quiz/QuestionHeaderBarSettings.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/ChestsManager.h"
#include "game/city/SightSeeingPinPoint.h"

namespace game {

void QuestionHeaderBarSettings::PlaceX(engine::GameObject* go, float x) {
  if (!go) return;
  engine::Vector3 at = go->transform()->localPosition();
  at.x = x;
  go->transform()->set_localPosition(at);
}

void QuestionHeaderBarSettings::SetHeaderSettings(float requiredCorrectPercent, bool markers,
                                                  bool souvenirJob, bool showX2,
                                                  const std::vector<float>* salaryFactors) {
  // At -1 the key and the x2 go, the award containers and places stay as they were, and the ticks
  // below are still rebuilt.
  if (requiredCorrectPercent == -1) {
    if (KeyObject) KeyObject->SetActive(false);
    if (x2Object) x2Object->SetActive(false);
  } else {
    if (souvenirJob) {
      if (SightPopupState::AlreadyCompleted() && SouvenirTicketAward)
        SouvenirTicketAward->SetActive(false);
      if (SouvenirAwardContainer) SouvenirAwardContainer->SetActive(true);
      if (DiplomaAwardContainer) DiplomaAwardContainer->SetActive(false);
    } else {
      if (DiplomaAwardContainer) DiplomaAwardContainer->SetActive(true);
      if (SouvenirAwardContainer) SouvenirAwardContainer->SetActive(false);
      if (x2Object && showX2) x2Object->SetActive(true);
    }
    // With a start of -2 and a length of 4, a share of 0.8 puts the award at -2 + 4 * 0.8 = 1.2.
    const float awardX = AwardLeftStartPosition + AwardPositionMaxLength * requiredCorrectPercent;
    if (DiplomaAwardObject) PlaceX(DiplomaAwardObject->gameObject(), awardX);
    if (SouvenirAwardObject) PlaceX(SouvenirAwardObject->gameObject(), awardX);

    if (KeyObject) {
      if (ChestsManager::ActiveAndClaiming()) {
        const int low = ChestsManager::JobQuestionsMin();
        const int high = ChestsManager::JobQuestionsMax();
        // The maximum is left out: 3 and 6 draw 3, 4 or 5. The distribution needs a range that is
        // not empty, so equal or swapped limits give the minimum.
        const int drawn = high > low ? std::uniform_int_distribution<int>(
                                           low, high - 1)(engine::World::Current().random())
                                     : low;
        // A minimum below one would read the factor before the first.
        KeyAnswers = std::max(1, drawn);
        const size_t count = salaryFactors ? salaryFactors->size() : 0;
        // Four answers take the fourth factor, entry 3; with no table, or one too short, they
        // count as 4 / 10 = 0.4 of the bar.
        KeyProgress = count >= static_cast<size_t>(KeyAnswers)
                          ? (*salaryFactors)[static_cast<size_t>(KeyAnswers - 1)]
                          : static_cast<float>(KeyAnswers) / 10.0f;
        PlaceX(KeyObject.get(), AwardLeftStartPosition + KeyProgress * AwardPositionMaxLength);
      } else {
        PlaceX(KeyObject.get(), kOutOfView);
      }
    }
  }

  for (auto& tick : ticks_)
    if (tick) engine::Destroy(tick.get());
  ticks_.clear();
  if (!BarMarker) return;
  BarMarker->SetActive(false);
  if (!markers) return;
  engine::Transform* parent = BarMarker->transform()->parent();
  const engine::Vector3 at = BarMarker->transform()->localPosition();
  const engine::Vector3 scale = BarMarker->transform()->localScale();
  // Counting from 1 leaves the template's own place empty: with a margin of 0.5, the third tick
  // sits 1.5 to its right.
  for (int i = 1; i <= kBarMarkers; ++i) {
    // A tick is the template's look at its place; the template has nothing else.
    engine::GameObject* tick = engine::GameObject::Create(BarMarker->name(), parent);
    if (auto* look = BarMarker->GetComponent<engine::SpriteRenderer>())
      tick->AddComponent<engine::SpriteRenderer>()->sprite = look->sprite;
    tick->transform()->set_localPosition(
        {at.x + BarMarkerMargin * static_cast<float>(i), at.y, at.z});
    tick->transform()->set_localScale(scale);
    tick->SetActive(true);
    ticks_.emplace_back(tick);
  }
}

void QuestionHeaderBarSettings::SetDiploma(int level, bool success) {
  const size_t at = static_cast<size_t>(level - 1);
  // Levels count from 1, so level 3 takes entry 2. Both tables must hold the entry, or no picture
  // changes at all.
  if (level < 1 || at >= SuccessDiplomaSprites.size() || at >= GrayDiplomaSprites.size()) {
    engine::Debug::LogWarning(kNoDiplomaLevelLog + std::to_string(level));
    return;
  }
  if (regularJobIconSprite) regularJobIconSprite->sprite = SuccessDiplomaSprites[at];
  if (GrayDiplomaSprite) GrayDiplomaSprite->sprite = GrayDiplomaSprites[at];
  if (AnimateDiplomaSprite)
    AnimateDiplomaSprite->sprite = success ? SuccessDiplomaSprites[at] : GrayDiplomaSprites[at];
}

void QuestionHeaderBarSettings::AnimateKey() {
  if (!KeyObject) return;
  if (auto* animator = KeyObject->GetComponentInChildren<engine::Animator>(true))
    animator->SetTrigger(kKeyEarnedTrigger);
}

}  // namespace game
