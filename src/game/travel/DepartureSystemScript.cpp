#include "game/travel/DepartureSystemScript.h"
