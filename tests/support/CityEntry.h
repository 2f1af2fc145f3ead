#pragma once
// Coming into the Rome city scene and waiting until it is up.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"

namespace testing_support {

// Where the player comes into the city from.
enum class CityArrival {
  // From the start screen: the city opens no held job's pre-job screen by
  // itself.
  FromStartScreen,
  // From anywhere else: the city opens its first held job's pre-job screen,
  // which the back key closes again.
  ClosingFirstPreJob,
};

// `Fixture` is a `GameTest` or a fixture made from one.
template <class Fixture>
class CityEntry : public Fixture {
 protected:
  void EnterCity(CityArrival arrival) {
    if (arrival == CityArrival::FromStartScreen) game::CityController::FromSplash() = true;
    engine::SceneManager::LoadScene(game::CityScene::kRomeScene);
    ASSERT_TRUE(this->RunUntil(
        [] {
          return game::CityController::Instance() && game::CityController::Instance()->initiated;
        },
        30));
    this->RunFor(2);
    if (arrival == CityArrival::ClosingFirstPreJob) {
      this->world().input().PressBack();
      this->RunFor(1);
    }
  }
};

}  // namespace testing_support
