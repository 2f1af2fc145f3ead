/*
 * Spawns a countdown from a template and runs it as one coroutine. The static Start fills in the
 * time, callback and sound, and the overridden Start then launches Count, which reads those same
 * fields as it goes. SetTimeAndCallback may therefore change a count that is already running.
 */
#include "game/ui/CountdownScript.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"

namespace game {

CountdownScript* CountdownScript::Start(int32_t seconds, engine::Transform* parent,
                                        Callback callback, bool readyText) {
  const engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  if (!prefab) {
    engine::Debug::LogError(std::string("No countdown template at ") + kTemplatePath);
    return nullptr;
  }
  engine::GameObject* obj = engine::Instantiate(prefab);
  if (parent) obj->transform()->SetParent(parent, true);
  auto* countdown = obj->GetComponent<CountdownScript>();
  if (!countdown) return nullptr;
  // These fields must be set before Count begins: with Time still 0 it would skip the numbers and
  // go straight to the go text.
  countdown->doneCallback = std::move(callback);
  countdown->Time = seconds;
  if (!readyText) {
    if (countdown->countdownLong) countdown->countdownLong->Play();
  } else {
    countdown->enableReadyText = true;
    if (countdown->countdownShort) countdown->countdownShort->Play();
  }
  return countdown;
}

void CountdownScript::SetTimeAndCallback(int32_t seconds, Callback callback) {
  Time = seconds;
  doneCallback = std::move(callback);
}

void CountdownScript::Start() { StartCoroutine(Count()); }

engine::Routine CountdownScript::Count() {
  engine::GameObject* obj = gameObject();
  // A Time of 3 shows 3, 2 and 1 and leaves the loop after three seconds; zero or less shows no
  // number.
  while (Time >= 1) {
    // The pulse lasts 0.1 + 0.9 s, as long as the wait, so the previous one may still be ending;
    // two at once would fight over the scale.
    engine::Tweens::Kill(obj);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(obj->transform(), {1, 1, 1}, 0.1f))
        .Append(engine::Tweens::Scale(obj->transform(), {0, 0, 1}, 0.9f));
    if (Text)
      Text->text =
          enableReadyText ? TrekvaleManager::GetTranslatedTerm(kReadyTerm) : std::to_string(Time);
    // Lowered before the wait, so a Time set during the wait is shown in full on the next pass.
    --Time;
    co_await Yielders::Get(1);
  }
  engine::Tweens::Kill(obj);
  // The last pulse shrank the object to nothing, so it must grow back for the go text to be seen.
  engine::Tweens::Scale(obj->transform(), {1, 1, 1}, 0.1f);
  if (auto* alpha = obj->GetComponent<AlphaScript>()) alpha->Animate(1, 0, kGoFadeSeconds);
  if (Text) Text->text = TrekvaleManager::GetTranslatedTerm(kGoTerm);
  // The callback may start a new countdown or end this one's scene.
  if (doneCallback) {
    // The call runs on a copy, because replacing or destroying doneCallback while it executes
    // would pull the function out from under itself.
    Callback done = doneCallback;
    done();
  }
  co_await Yielders::Get(kGoLingerSeconds);
  engine::Destroy(gameObject());
}

engine::GameObject* CountdownScript::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create("Countdown");
  root->AddComponent<AlphaScript>();
  auto* countdown = root->AddComponent<CountdownScript>();
  engine::GameObject* text = engine::GameObject::Create("Text", root->transform());
  text->transform()->set_localPosition({0, 0, -0.1f});
  countdown->Text = text->AddComponent<engine::TextLabel>();
  countdown->Text->fontSize = 2;
  countdown->Text->sortingOrder = 500;
  auto sound = [root](const char* name, double seconds) {
    engine::GameObject* o = engine::GameObject::Create(name, root->transform());
    auto* source = o->AddComponent<engine::AudioSource>();
    // Both sounds stay silent until Start plays the one that fits.
    source->playOnAwake = false;
    source->clip = engine::AudioClip::Create(name, seconds);
    return source;
  };
  countdown->countdownLong = sound("CountdownLong", 3.5);
  countdown->countdownShort = sound("CountdownShort", 1.5);
  return root;
}

}  // namespace game
