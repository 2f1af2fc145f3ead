#include "game/jobs/JobsContent.h"

#include "game/jobs/ResumeContent.h"

namespace game {

void RegisterJobsContent() {
  RegisterWheelContent();
  RegisterNewspaperContent();
  RegisterPostJobContent();
  RegisterPreJobContent();
  RegisterResumeContent();
  RegisterJobNewsContent();
}

}  // namespace game
