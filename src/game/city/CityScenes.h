#pragma once
// The city scenes the app builds: one per city a trip can end in, each with
// the tourist center a newly arrived traveller lands in, which comes from a
// content bundle under its own scene name.
#include <string>
#include <vector>

namespace game {

class CityScenes {
 public:
  struct Entry {
    // The scene name, as the backend names the city's scene.
    const char* sceneName;
    int cityId;
    // The country's calling code, which the job phone call dials first.
    const char* countryCode;
    // The tourist center's scene and the lookup key of its bundle.
    const char* touristCenterScene;
  };

  static const std::vector<Entry>& All();
  // The city whose scene has that name, or null.
  static const Entry* Find(const std::string& sceneName);
};

}  // namespace game
