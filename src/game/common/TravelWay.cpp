#include "game/common/TravelWay.h"

namespace game {

bool TravelWay::IsReady() const {
  return Ready || PurchasedPrio || DateTime::Now() >= TimestampDate;
}

}  // namespace game
