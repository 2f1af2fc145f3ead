#include "platform/CloudServices.h"

#include "platform/CloudServicesStandIn.h"

namespace platform {

CloudServices& CloudServices::Current() { return CloudServicesStandIn::Current(); }

}  // namespace platform
