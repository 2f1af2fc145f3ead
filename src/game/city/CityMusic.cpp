#include "game/city/CityMusic.h"

#include "engine/World.h"
#include "game/quiz/QuestionController.h"

namespace game {
namespace {

template <class T>
struct Slot {
  engine::Ref<T> instance;
};

template <class T>
engine::Ref<T>& S() {
  return engine::World::Current().State<Slot<T>>().instance;
}

struct FireworksFlag {
  bool show = false;
};

}  // namespace

CityMusic* CityMusic::Instance() { return S<CityMusic>().get(); }
void CityMusic::Awake() { S<CityMusic>() = this; }
void CityMusic::OnDestroy() {
  if (S<CityMusic>().get() == this) S<CityMusic>().reset();
}

void CityMusic::TuneDown() {
  if (isNight || QuestionController::IsShown()) return;
  musicVolume = 0.3f;
  noiseVolume = 0.1f;
}

void CityMusic::Silence() {
  musicVolume = 0;
  noiseVolume = 0;
}

void CityMusic::TuneUp() {
  if (isNight || QuestionController::IsShown()) return;
  musicVolume = 1;
  noiseVolume = 0.4f;
}

CityPinchController* CityPinchController::Instance() { return S<CityPinchController>().get(); }
void CityPinchController::Awake() { S<CityPinchController>() = this; }
void CityPinchController::OnDestroy() {
  if (S<CityPinchController>().get() == this) S<CityPinchController>().reset();
}

CityFireworks* CityFireworks::Instance() { return S<CityFireworks>().get(); }
bool& CityFireworks::Show() { return engine::World::Current().State<FireworksFlag>().show; }
void CityFireworks::Awake() { S<CityFireworks>() = this; }
void CityFireworks::OnDestroy() {
  if (S<CityFireworks>().get() == this) S<CityFireworks>().reset();
}
void CityFireworks::Refresh() {
  if (!Show()) return;
  Show() = false;
  ++celebrations;
}

}  // namespace game
