/*
 * Calls the registration function of each game area once, in a fixed sequence, and holds no state
 * of its own. Each included header supplies one of these functions, so the include list and the
 * call list have to match one for one.
 */
#include "game/startup/GameContent.h"

#include "game/activities/ActivitiesContent.h"
#include "game/activities/SightPhotoContent.h"
#include "game/arena/ArenaContent.h"
#include "game/city/CityContent.h"
#include "game/economy/EconomyContent.h"
#include "game/events/EventsContent.h"
#include "game/items/ItemsContent.h"
#include "game/jobs/JobsContent.h"
#include "game/jobs/OlderJobsContent.h"
#include "game/minigames/action/basketball/BasketballContent.h"
#include "game/minigames/action/bouncingball/BouncingBallContent.h"
#include "game/minigames/action/dart/DartContent.h"
#include "game/minigames/action/firefighter/FirefighterContent.h"
#include "game/minigames/action/hunter/HunterContent.h"
#include "game/minigames/action/locksmith/LocksmithContent.h"
#include "game/minigames/action/luggage/LuggageContent.h"
#include "game/minigames/action/milkshake/MilkshakeContent.h"
#include "game/minigames/action/piperunner/PipeRunnerContent.h"
#include "game/minigames/action/pong/PongContent.h"
#include "game/minigames/action/recycle/RecycleContent.h"
#include "game/minigames/action/remember/RememberContent.h"
#include "game/minigames/action/rocket/RocketContent.h"
#include "game/minigames/action/simplegame/SimpleGameContent.h"
#include "game/minigames/action/slice/SliceContent.h"
#include "game/minigames/action/slingshot/SlingshotContent.h"
#include "game/minigames/action/soccer/SoccerContent.h"
#include "game/minigames/action/storesorter/StoreSorterContent.h"
#include "game/minigames/action/tyre/TyreContent.h"
#include "game/minigames/framework/EndPopupsContent.h"
#include "game/minigames/framework/JobGameContent.h"
#include "game/minigames/framework/MiniGameContent.h"
#include "game/minigames/puzzle/PuzzleContent.h"
#include "game/net/NetContent.h"
#include "game/passport/PassportContent.h"
#include "game/quiz/QuizContent.h"
#include "game/quiz/street/OlderStreetQuestionContent.h"
#include "game/quiz/street/QuestionChainContent.h"
#include "game/services/ServicesContent.h"
#include "game/startup/StartupContent.h"
#include "game/travel/ArrivalContent.h"
#include "game/travel/OlderTravelContent.h"
#include "game/travel/TravelContent.h"
#include "game/tutorial/TutorialContent.h"
#include "game/ui/FlyInContent.h"
#include "game/ui/FullScreenClaimContent.h"
#include "game/ui/UiContent.h"

namespace game {

// Has to run before the first scene or template is asked for. Templates are looked up by path, as
// FastSceneLoadingScript::Load does with its cover, and a lookup that finds nothing there means no
// scene change. A new area needs both its include and its call: an include without the call still
// builds, but the area's scenes and templates stay unknown at run time. No result is looked at
// between the calls, so a failure has to be reported by the area itself. The calls are not in the
// alphabetical order of the includes, so check for dependencies before sorting them.
void RegisterGameContent() {
  RegisterStartupContent();
  RegisterUiContent();
  RegisterFlyInContent();
  RegisterFullScreenClaimContent();
  RegisterNetContent();
  RegisterQuizContent();
  RegisterMiniGameContent();
  RegisterServicesContent();
  RegisterEconomyContent();
  RegisterEventsContent();
  RegisterArenaContent();
  RegisterCityContent();
  RegisterJobsContent();
  // Runs in addition to RegisterJobsContent and not in place of it, so both sets are registered in
  // the same world. The older travel and older street question calls below follow the same
  // pattern.
  RegisterOlderJobsContent();
  RegisterTravelContent();
  RegisterArrivalContent();
  RegisterOlderTravelContent();
  RegisterActivitiesContent();
  RegisterSightPhotoContent();
  RegisterItemsContent();
  RegisterPassportContent();
  RegisterTutorialContent();
  RegisterJobGameContent();
  RegisterEndPopupsContent();
  // From here on most calls stand for one action mini-game each, so a single game can be added or
  // taken out with its own line and include. The parts shared by the games are registered
  // separately, by the mini-game, job game and end popup calls above.
  RegisterDartContent();
  RegisterRocketContent();
  RegisterSlingshotContent();
  RegisterSliceContent();
  RegisterRecycleContent();
  RegisterRememberContent();
  RegisterBouncingBallContent();
  RegisterHunterContent();
  RegisterSoccerContent();
  RegisterBasketballContent();
  RegisterPipeRunnerContent();
  RegisterMilkshakeContent();
  RegisterTyreContent();
  RegisterLocksmithContent();
  RegisterStoreSorterContent();
  RegisterSimpleGameContent();
  RegisterPongContent();
  RegisterFirefighterContent();
  RegisterOlderStreetQuestionContent();
  RegisterQuestionChainContent();
  RegisterLuggageContent();
  RegisterPuzzleContent();
}

}  // namespace game
