#pragma once
// Registers the job screens with the current world: the wheel, the
// newspaper, the results and the exit question, and the pre-job screen.
namespace game {

void RegisterJobsContent();
void RegisterWheelContent();
void RegisterNewspaperContent();
void RegisterPostJobContent();
void RegisterPreJobContent();
void RegisterJobNewsContent();

}  // namespace game
