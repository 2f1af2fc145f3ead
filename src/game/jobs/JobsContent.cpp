#include "game/jobs/JobsContent.h"

namespace game {

void RegisterJobsContent() {
  RegisterWheelContent();
  RegisterNewspaperContent();
  RegisterPostJobContent();
  RegisterPreJobContent();
}

}  // namespace game
