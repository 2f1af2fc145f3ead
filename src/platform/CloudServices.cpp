#include "platform/CloudServices.h"

#include "engine/World.h"

namespace platform {

CloudServices& CloudServices::Current() {
  return engine::World::Current().State<CloudServices>();
}

void CloudServices::LogEvent(const std::string& name, EventParams params) {
  events_.push_back({name, std::move(params)});
}

}  // namespace platform
