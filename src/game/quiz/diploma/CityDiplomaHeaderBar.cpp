/*
 * Shows a streak of correct answers as a green bar, with a second, fainter bar behind it for the
 * best streak. Build creates the parts, and Setup must then give the goal and level before answers
 * are counted. Correct and Wrong both go through SetProgress, which updates counts, text and bars.
 * Each fill animation remembers generation_, and Setup and Reset raise it so that older animations
 * stop writing widths.
 */
#include "game/quiz/diploma/CityDiplomaHeaderBar.h"

#include <algorithm>
#include <string>

#include "engine/Tween.h"
#include "game/common/OrvexTween.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/quiz/diploma/DiplomaNodes.h"

namespace game {
namespace {

using diploma_nodes::Bar;
using diploma_nodes::Sprite;
using scene::Art;
using scene::Child;

constexpr float kBarHeight = 0.3f;
constexpr int kCrosses = 3;
const engine::Color kRecordTint{1, 1, 1, CityDiplomaHeaderBar::kRecordAlpha};

}  // namespace

// Gives the filled share from 0 to 1: 3 of 10 is 0.3, and 12 of 10 is held at 1. A goal of zero or
// less gives 0 and avoids the division.
float CityDiplomaHeaderBar::Fill(int value) const {
  if (MaxValue <= 0) return 0;
  return std::clamp(static_cast<float>(value) / static_cast<float>(MaxValue), 0.0f, 1.0f);
}

// Both bars take the green bar's height, so they stay equally tall; a bar keeps its own height if
// there is no green one.
void CityDiplomaHeaderBar::SetWidth(engine::SpriteRenderer* bar, float width) const {
  if (!bar) return;
  const float height = GreenSprite ? GreenSprite->size.y : bar->size.y;
  bar->size = {width, height};
}

void CityDiplomaHeaderBar::RebuildText() {
  if (!StreakText) return;
  StreakText->text = TrekvaleManager::GetTranslatedTerm(kStreakTerm) + " " +
                     std::to_string(CurrentValue) + "/" + std::to_string(MaxValue);
}

void CityDiplomaHeaderBar::Setup(int maxValue, int number) {
  ++generation_;
  // A level outside 1 to 3 shows the nearest level's diploma.
  if (!DiplomaSprites.empty()) {
    // Levels count from 1 and pictures from 0. With three pictures, level 2 gives index 1 and
    // level 5 is held at index 2. The list must not be empty here, or the upper bound would be -1,
    // below the lower one.
    const auto index =
        static_cast<size_t>(std::clamp(number - 1, 0, static_cast<int>(DiplomaSprites.size()) - 1));
    const auto& picture = DiplomaSprites[index];
    for (auto* r : {LargeDiploma.get(), SmallDiplomaGrey.get(), SmallDiploma.get()})
      if (r) r->sprite = picture;
  }
  if (SmallDiploma) {
    SmallDiploma->gameObject()->SetActive(false);
    if (SmallDiplomaGrey) SmallDiploma->sortingOrder = SmallDiplomaGrey->sortingOrder;
  }
  if (RecordGreenSprite) RecordGreenSprite->set_color(kRecordTint);
  MaxValue = maxValue;
  // The best streak is cleared with the rest, so a record lasts for one setup only.
  CurrentMaxValue = WrongCount = CurrentValue = 0;
  RebuildText();
  SetWidth(GreenSprite.get(), kEmptyWidth);
  SetWidth(RecordGreenSprite.get(), kEmptyWidth);
  for (auto& cross : FailCrosses)
    if (cross) cross->SetActive(false);
}

void CityDiplomaHeaderBar::SetProgress(int corrects) {
  if (RecordGreenSprite) RecordGreenSprite->set_color(kRecordTint);
  CurrentValue = corrects;
  // Decided before the record is raised, and passed to the animation: only a streak that beats the
  // record moves the record bar. With a record of 5, a new streak of 3 moves the green bar alone.
  const bool recordMoves = corrects > CurrentMaxValue;
  if (recordMoves) CurrentMaxValue = corrects;
  // The activeSelf test makes the pulse play once. The diploma then stays lit through later wrong
  // answers until the next Setup.
  if (corrects >= MaxValue && SmallDiploma && !SmallDiploma->gameObject()->activeSelf()) {
    SmallDiploma->gameObject()->SetActive(true);
    engine::Tweens::Scale(SmallDiploma->transform(), {kPulseScale, kPulseScale, 1}, kPulseSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLoops(kPulseLegs, engine::LoopType::Yoyo);
  }
  RebuildText();
  if (!GreenSprite) return;
  engine::Ref<CityDiplomaHeaderBar> self(this);
  const int generation = generation_;
  // Starts from the width now on screen, not from the previous value's width, so an answer given
  // during a fill causes no jump.
  OrvexTween::Value(GreenSprite->size.x, GreenSpriteMax * Fill(CurrentValue), kFillSeconds,
                    OrvexTweenEase::Linear, [self, generation, recordMoves](float width) {
                      if (!self || self->generation_ != generation) return;
                      self->SetWidth(self->GreenSprite.get(), width);
                      if (recordMoves) self->SetWidth(self->RecordGreenSprite.get(), width);
                    });
}

void CityDiplomaHeaderBar::Correct() { SetProgress(CurrentValue + 1); }

// The streak drops to 0 while the record bar keeps its width. WrongCount is the index of the next
// cross, so it is raised after use; once the crosses run out it still counts but shows nothing
// more.
void CityDiplomaHeaderBar::Wrong() {
  if (RecordGreenSprite) RecordGreenSprite->set_color(kRecordTint);
  SetProgress(0);
  if (WrongCount >= 0 && WrongCount < static_cast<int>(FailCrosses.size()))
    if (const auto& cross = FailCrosses[static_cast<size_t>(WrongCount)]) cross->SetActive(true);
  ++WrongCount;
}

// Raising the generation first keeps a running fill from widening the record bar again after it is
// emptied. The counts are left alone; Setup is what zeroes them.
void CityDiplomaHeaderBar::Reset() {
  ++generation_;
  SetWidth(RecordGreenSprite.get(), kEmptyWidth);
}

CityDiplomaHeaderBar* CityDiplomaHeaderBar::Build(engine::GameObject* header) {
  if (!header) return nullptr;
  engine::Transform* t = header->transform();
  auto* bar = header->AddComponent<CityDiplomaHeaderBar>();
  bar->StreakText = scene::Label("StreakText", t, {0, 0.5f, 0});
  bar->RecordGreenSprite = Bar("RecordGreenSprite", t, {-2, -0.3f, 0.01f}, kEmptyWidth, kBarHeight);
  bar->GreenSprite = Bar("GreenSprite", t, {-2, -0.3f, 0}, kEmptyWidth, kBarHeight);
  // The order matters: Setup picks by level number minus one, so bronze is level 1 and gold level
  // 3.
  bar->DiplomaSprites = {Art("DiplomaBronze"), Art("DiplomaSilver"), Art("DiplomaGold")};
  bar->LargeDiploma = Sprite("LargeDiploma", t, {-4.5f, 0, 0});
  bar->SmallDiplomaGrey = Sprite("SmallDiplomaGrey", t, {2.5f, -0.3f, 0});
  bar->SmallDiplomaGrey->set_color({0.5f, 0.5f, 0.5f, 1});
  bar->SmallDiploma = Sprite("SmallDiploma", t, {2.5f, -0.3f, -0.01f});
  bar->SmallDiploma->gameObject()->SetActive(false);
  // Crosses stand half a unit apart, at x = 3.5, 4 and 4.5, and are stored in the order Wrong
  // reveals them.
  for (int i = 0; i < kCrosses; ++i) {
    engine::GameObject* cross =
        Child("FailCross" + std::to_string(i + 1), t, {3.5f + 0.5f * static_cast<float>(i), 0, 0});
    cross->AddComponent<engine::SpriteRenderer>();
    cross->SetActive(false);
    bar->FailCrosses.emplace_back(cross);
  }
  return bar;
}

}  // namespace game
