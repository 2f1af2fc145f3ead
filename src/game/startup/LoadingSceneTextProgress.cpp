/*
 * Shows the first entry of Texts in the label, whether SetTexts is called before or after Start.
 */
#include "game/startup/LoadingSceneTextProgress.h"

namespace game {

void LoadingSceneTextProgress::SetTexts(const std::vector<std::string>& texts) {
  Texts = texts.empty() ? std::vector<std::string>{kDefaultText} : texts;
  Show();
}

void LoadingSceneTextProgress::Start() { Show(); }

void LoadingSceneTextProgress::Show() {
  if (Text && !Texts.empty()) Text->text = Texts.front();
}

}  // namespace game
