#pragma once
// How the player looks around the city, and the small progress gauges of
// its HUD: the drag and pinch of the city's picture, the energy gauge, the
// level button and bar and the game-day marker.
#include "engine/GameObject.h"
#include "game/ui/CityHUD.h"

namespace game {

class CityCamera {
 public:
  static constexpr const char* kDragObject = "CityDragController";
  static constexpr const char* kPictureSprite = "CityPicture";
  static constexpr const char* kFirstMoveObject = "MoveCityFirstTime";
  static constexpr const char* kGaugeObject = "EnergyGauge";
  static constexpr const char* kNeedleObject = "EnergyNeedle";
  static constexpr const char* kSunEffect = "SunEffect";
  static constexpr const char* kRainEffect = "RainEffect";
  static constexpr const char* kSnowEffect = "SnowEffect";
  static constexpr const char* kLevelButtonObject = "LevelButton";
  static constexpr const char* kLevelBarObject = "LevelBar";
  static constexpr const char* kLevelBarFill = "LevelBarFill";
  static constexpr const char* kDayMarkerObject = "TrekvaleDayMarker";
  static constexpr const char* kDayNumberObject = "DayNumber";
  static constexpr const char* kDayTextObject = "DayText";
  static constexpr const char* kDayTerm = "City/CITY_DAY";
  // The city's picture in world units: larger than the tallest and the
  // widest view, so it can be looked around on both axes.
  static constexpr engine::Vector2 kPictureSize{8.4f, 12.8f};

  // Adds the drag (its area and the picture it moves), the pinch of the same
  // picture, the first-visit flags and the HUD gauges to a city under
  // `root`, whose places and HUD are built.
  static void Build(engine::GameObject* root, CityHUD* hud);
};

}  // namespace game
