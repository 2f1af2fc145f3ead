#pragma once
// Device and application data the game reads; a test or the program sets it.
#include <string>

namespace engine {

struct DeviceInfo {
  int screenWidth = 1080;
  int screenHeight = 1920;
  // The safe area in pixels from the bottom-left corner; a width or height
  // of 0 means the whole screen.
  int safeAreaX = 0;
  int safeAreaY = 0;
  int safeAreaWidth = 0;
  int safeAreaHeight = 0;
  float dpi = 420;
  int systemMemorySize = 4096;    // MB
  int graphicsMemorySize = 1024;  // MB
  std::string deviceModel = "Trekvale Phone";
  std::string deviceName = "trekvale";
  std::string deviceUniqueIdentifier = "0123456789abcdef";
  std::string operatingSystem = "Android OS 13 / API-33";
  std::string platform = "Android";
  std::string appVersion = "1.0.0";
  std::string bundleIdentifier = "com.trekvale.game";
  std::string systemLanguage = "English";
  std::string cultureName = "en-US";  // the device's current culture
  bool internetReachable = true;
};

}  // namespace engine
