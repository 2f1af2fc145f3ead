#pragma once
// The résumé's screens and the city menu button that opens it.
namespace engine {
class GameObject;
}

namespace game {

// Registers "ResumePopup" and "ResumeJobPopup" with the current world.
void RegisterResumeContent();
// Adds the résumé button to the city menu under the city's root.
void BuildResumeMenuButton(engine::GameObject* cityRoot);

}  // namespace game
