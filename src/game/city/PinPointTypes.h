#pragma once
// The kinds of clickable places in a city. Each kind's storage flag is its
// name followed by "_UNLOCKED".
#include <string>

namespace game {

enum class PinPointTypes {
  SINGLEQUESTION = 0,
  JOB_QUIZ = 1,
  JOB_GAME = 2,
  TRAVEL_CENTER = 3,
  TOURIST_CENTER = 4,
  HOTEL = 5,
  SLEEP_ON_STREET = 6,
  SIGHT = 7,
  QUEST = 8,
  NEWSPAPER = 9,
  GUITAR = 10,
  SOUVENIR_STORE_CLOSED = 11,
  SOUVENIR_STORE_OPEN = 12,
  MOVIES_CLOSED = 13,
  MOVIES_OPEN = 14,
  CITY_DIPLOMA = 15,
};

// The enum name, e.g. "JOB_QUIZ"; "" for a value outside the enum.
std::string PinPointTypeName(PinPointTypes type);

}  // namespace game
