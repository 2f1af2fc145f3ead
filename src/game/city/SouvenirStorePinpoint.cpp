/*
 * Settles the reason for the shut door once, as the object wakes, and shows that stored text at
 * each tap; a first trip made afterwards does not change it by itself.
 */
#include "game/city/SouvenirStorePinpoint.h"

#include "engine/PlayerPrefs.h"
#include "game/city/SouvenirStore.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/TextPopupScript.h"

namespace game {

void SouvenirStorePinpoint::Awake() {
  const bool travelled = engine::PlayerPrefs::GetInt(SouvenirStore::kPostcardPref, 0) != 0;
  textToShow = TrekvaleManager::GetTranslatedTerm(travelled ? kClosedTerm : kAfterTravelTerm);
}

void SouvenirStorePinpoint::Clicked() {
  TextPopupScript::Show(TrekvaleManager::GetTranslatedTerm(kTitleTerm), textToShow,
                        TrekvaleManager::GetTranslatedTerm(kOkTerm), [] {});
}

}  // namespace game
