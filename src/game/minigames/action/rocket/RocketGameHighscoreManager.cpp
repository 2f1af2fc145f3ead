/*
 * Times the level being played and keeps the lowest time for each level in PlayerPrefs.
 * StartTimer() resets the clock and loads the best time, Update() advances and draws it, and
 * CheckIfHighScore() freezes the display and stores a better result. The triggered flag links
 * them: it is cleared at the start and set at the end.
 */
#include "game/minigames/action/rocket/RocketGameHighscoreManager.h"

#include <cstdio>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/minigames/action/rocket/RocketGameController.h"

namespace game {

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// Two decimals, as the labels show seconds.
std::string F2(float value) {
  char text[32];
  // 12.346 becomes "12.35"; snprintf cuts a text too long for the buffer instead of overrunning
  // it.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

RocketGameHighscoreManager* RocketGameHighscoreManager::instance() {
  return engine::InstanceSlot<RocketGameHighscoreManager>().get();
}

std::string RocketGameHighscoreManager::Key(int level) {
  return kKeyPrefix + std::to_string(level);
}

void RocketGameHighscoreManager::Awake() {
  engine::Ref<RocketGameHighscoreManager>& slot =
      engine::InstanceSlot<RocketGameHighscoreManager>();
  // A second manager returns before it takes the slot or registers the handler.
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  scoreManager = this;
  Handle("ClearLevelEndText", &RocketGameHighscoreManager::ClearLevelEndText);
}

void RocketGameHighscoreManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void RocketGameHighscoreManager::Update() {
  // The clock runs on even while triggered is set; only the text stands still.
  time += static_cast<float>(engine::Time::deltaTime());
  if (!triggered && currentLevelTime) currentLevelTime->text = F2(time);
  if (time > currentLevelHighScore && currentLevelTime) currentLevelTime->set_color(kRed);
}

void RocketGameHighscoreManager::StartTimer(int currentLevel) {
  time = 0;
  triggered = false;
  if (currentLevelTime) currentLevelTime->set_color(kGreen);
  currentLevelHighScore = engine::PlayerPrefs::GetFloat(Key(currentLevel), 0);
  if (highscoreText) highscoreText->text = F2(currentLevelHighScore);
}

void RocketGameHighscoreManager::CheckIfHighScore(int currentLevel) {
  triggered = true;
  const std::string key = Key(currentLevel);
  const float stored = engine::PlayerPrefs::GetFloat(key, 0);
  // 0 is what GetFloat gives for a missing key, so it means no record yet and the first time is
  // saved whatever it is.
  if (stored == 0) {
    engine::Debug::Log(kNothingSavedLog);
    engine::PlayerPrefs::SetFloat(key, time);
  } else if (time < stored) {
    // Lower is better: with 12.5 stored, 11.8 replaces it, while another 12.5 changes nothing.
    engine::PlayerPrefs::SetFloat(key, time);
    engine::Debug::Log(kNewHighscoreLog + F2(time));
  }
}

void RocketGameHighscoreManager::LevelEndText(int newHighscore, float newScore, float oldScore) {
  if (levelCompleteText) {
    if (newHighscore == 2) {
      levelCompleteText->set_color(kYellow);
      // A better time makes the difference negative: 11.8 after 12.5 shows as "-0.70s".
      levelCompleteText->text =
          std::string(kNewBestText) + F2(newScore - oldScore) + "s \n" + kBonusText;
    } else {
      levelCompleteText->set_color(engine::Color::white());
      levelCompleteText->text =
          std::string(kWellDoneText) + (newHighscore == 1 ? kFirstTimeText : "");
    }
  }
  // The gold does not depend on the label being present.
  if (newHighscore == 2 && controller) controller->AddGold(kBonusGold);
  Invoke("ClearLevelEndText", kEndTextSeconds);
}

void RocketGameHighscoreManager::ClearLevelEndText() {
  if (levelCompleteText) levelCompleteText->text.clear();
}

}  // namespace game
