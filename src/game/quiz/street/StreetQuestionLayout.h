#pragma once
// The interface pieces the street question's popups are built from: a
// sized, anchored object, a label, a result overlay, the four answer
// buttons of a question and the row of boosters.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "game/common/BoosterTypes.h"
#include "game/quiz/street/SingleQuestion2BoosterButton.h"
#include "game/ui/BaseButton.h"

namespace game::street_layout {

engine::GameObject* Ui(const char* name, engine::Transform* parent, engine::Vector2 size,
                       engine::Vector2 at);
engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 at, const std::string& text = "");
// A sprite known by its name only.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name);
// A group shown later, faded in from nothing.
engine::CanvasGroup* Overlay(const char* name, engine::Transform* parent, engine::Vector2 size);
// Fades the group's alpha to `to`; `done` runs at the end.
void FadeGroup(const engine::Ref<engine::CanvasGroup>& group, float to, float seconds,
               float delay = 0, engine::Ease ease = engine::Ease::Linear,
               std::function<void()> done = {});

// A booster button named `name` for the booster `type`, with its disabled
// look and its amount badge, calling `use` when tapped.
SingleQuestion2BoosterButton* BoosterButton(const char* name, const char* type,
                                            engine::Transform* parent, engine::Vector2 at,
                                            std::function<void()> use);

// The 50/50, freeze and bullseye buttons in a row at `y` under `parent`,
// each calling its `uses` entry on `owner` and kept in its `slots` entry.
template <class Owner>
void BoosterRow(engine::Transform* parent, float y, const engine::Ref<Owner>& owner,
                const std::array<engine::Ref<SingleQuestion2BoosterButton>*, 3>& slots,
                const std::array<void (Owner::*)(), 3>& uses) {
  static constexpr float kStep = 300;
  const char* names[] = {"Booster5050", "BoosterFreeze", "BoosterBullseye"};
  const char* types[] = {BoosterTypes::Booster5050, BoosterTypes::BoosterFreeze,
                         BoosterTypes::BoosterBullseye};
  for (size_t i = 0; i < slots.size(); ++i) {
    auto use = uses[i];
    *slots[i] = BoosterButton(names[i], types[i], parent, {kStep * (static_cast<float>(i) - 1), y},
                              [owner, use] {
                                if (owner) (owner.get()->*use)();
                              });
  }
}

// The answer button `index` (0 to 3) of two rows of two under `top`, the
// first row at `firstRowY`: an `Answer` (the street question's answer or
// one derived from it) answering to `owner`, with its fading container,
// text, the three result overlays and the dart's target.
template <class Answer, class Owner>
Answer* AnswerButton(engine::Transform* top, int index, float firstRowY,
                     const engine::Ref<Owner>& owner) {
  static constexpr float kColumnX = 260, kRowStep = 200;
  static constexpr engine::Vector2 kSize{500, 170};
  const std::string name = "Answer" + std::to_string(index + 1);
  const int row = index / 2;
  engine::GameObject* o =
      Ui(name.c_str(), top, kSize,
         {index % 2 == 0 ? -kColumnX : kColumnX, firstRowY - kRowStep * static_cast<float>(row)});
  o->AddComponent<engine::UIImage>();
  o->AddComponent<engine::UIButton>();
  auto* press = o->AddComponent<BaseButton>();
  press->doHoverAnim = false;
  auto* answer = o->AddComponent<Answer>();
  answer->Controller = owner;
  answer->AppearIndex = index;
  engine::Ref<Answer> tapped(answer);
  press->AddListener(BaseButton::ListenerType::OnClick, [tapped] {
    if (tapped) tapped->Clicked();
  });
  engine::GameObject* body = Ui("Container", o->transform(), kSize, {0, 0});
  answer->Container = body->AddComponent<engine::CanvasGroup>();
  answer->Container->alpha = 0;
  answer->AnswerText = Label("AnswerText", body->transform(), {460, 150}, {0, 0});
  answer->CorrectImage = Overlay("CorrectImage", body->transform(), kSize);
  answer->IncorrectImage = Overlay("IncorrectImage", body->transform(), kSize);
  answer->DisabledImage = Overlay("DisabledImage", body->transform(), kSize);
  answer->DartTarget = Ui("DartTarget", o->transform(), {10, 10}, {0, 20});
  return answer;
}

}  // namespace game::street_layout
