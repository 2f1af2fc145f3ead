/*
 * Moves the end's values through the parameter bundle as text, and gives the popups their number
 * texts and their way out. Put and Read must agree on keys and formats: what Put writes as decimal
 * or as "1" and "0", Read parses back through Whole.
 */
#include "game/minigames/framework/EndPopupSupport.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "game/common/ParameterPassing.h"
#include "game/common/WholeNumber.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

// A missing key and a text that does not parse both give 0, so callers that must tell them apart
// check the key first, as Read does.
int64_t Whole(const Bundle& bundle, const char* key) {
  const auto it = bundle.find(key);
  return it == bundle.end() ? 0 : ParseWhole(it->second).value_or(0);
}

}  // namespace

void EndPopupParameters::Put(const EndPopupParameters& v) {
  ParameterPassing::PutParameter(kJobLevel, std::to_string(v.jobLevel));
  ParameterPassing::PutParameter(kJobId, std::to_string(v.jobId));
  ParameterPassing::PutParameter(kUserJobId, std::to_string(v.userJobId));
  ParameterPassing::PutParameter(kEarned, std::to_string(v.earned));
  ParameterPassing::PutParameter(kSuccess, v.success ? "1" : "0");
  ParameterPassing::PutParameter(kIsGame, v.isGame ? "1" : "0");
}

std::optional<EndPopupParameters> EndPopupParameters::Read() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  if (!bundle) return std::nullopt;
  for (const char* key : {kJobLevel, kJobId, kUserJobId, kEarned, kSuccess})
    if (!bundle->contains(key)) return std::nullopt;
  EndPopupParameters v;
  // A level beyond 32 bits is no level.
  const int64_t level = Whole(*bundle, kJobLevel);
  // Checked before the cast, which would wrap: 2147483648 reads 0 here instead of -2147483648.
  v.jobLevel =
      level < std::numeric_limits<int32_t>::min() || level > std::numeric_limits<int32_t>::max()
          ? 0
          : static_cast<int32_t>(level);
  v.jobId = Whole(*bundle, kJobId);
  v.userJobId = Whole(*bundle, kUserJobId);
  v.earned = Whole(*bundle, kEarned);
  // Only the number 1 is true; a 2 reads false.
  v.success = Whole(*bundle, kSuccess) == 1;
  v.isGame = Whole(*bundle, kIsGame) == 1;
  return v;
}

void ReplacePlaceholder(std::string& text, const std::string& placeholder, int64_t value) {
  const std::string number = std::to_string(value);
  // The search goes on behind the inserted number, so inserted digits are not searched again. In
  // "+[0] seconds" with 30, the match at 1 gives "+30 seconds" and the next search starts at 3.
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + number.size()))
    text.replace(at, placeholder.size(), number);
}

void ClosePopupObject(engine::GameObject* popup) {
  if (!popup) return;
  if (Popup* p = popup->GetComponent<Popup>())
    p->Close(false);
  else
    engine::Destroy(popup);
}

}  // namespace game
