/*
 * Stores the sample job's parameters as strings before calling Show, so they are in place when the
 * quiz opens.
 */
#include "game/quiz/diploma/CityDiplomaTest.h"

#include "game/common/ParameterPassing.h"
#include "game/quiz/QuestionController.h"

namespace game {

void CityDiplomaTest::Start() {
  ParameterPassing::PutParameter("job_name", "Job name");
  ParameterPassing::PutParameter("user_job_id", "1");
  ParameterPassing::PutParameter("job_id", "1");
  ParameterPassing::PutParameter("salary_per_item", "20");
  ParameterPassing::PutParameter("description", "asdf");
  ParameterPassing::PutParameter("min_success_salary", "100");
  ParameterPassing::PutParameter("job_level", "1");
  // Without a quiz instance the parameters are still stored, but nothing opens.
  if (QuestionController* quiz = QuestionController::Instance()) {
    quiz->InOnboarding = false;
    quiz->Show(false, false);
  }
}

}  // namespace game
