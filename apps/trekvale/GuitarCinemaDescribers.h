#pragma once
// What the street guitar and the city cinema add to the text view: the
// guitar's wait or ready case, its video and upgrade buttons; the cinema's
// page, the film's button and the reward after it.
#include "TextView.h"

namespace trekvale {

void AddGuitarCinemaDescribers(TextView& view);

}  // namespace trekvale
