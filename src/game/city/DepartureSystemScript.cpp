#include "game/city/DepartureSystemScript.h"
