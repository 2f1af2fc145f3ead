#include "game/ui/GameWindow.h"

// Only references; the screen that owns the window does the work.
