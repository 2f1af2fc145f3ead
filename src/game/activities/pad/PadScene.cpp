// The Pad's layout: header, tabs and pages, the rows it makes, and the
// city-completed celebration.
#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/SkeletonAnimation.h"
#include "engine/World.h"
#include "game/activities/pad/PadController.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/SceneKit.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

using engine::GameObject;

// Smaller z is nearer the viewer in this layout: the board lies at 0.5, rows at -0.1 inside their
// page, the claim block at -1. Children add their own offset to the parent's, so a row's button at
// -0.02 lies just in front of its row.
constexpr float kRowZ = -0.1f;
constexpr double kCompletedSeconds = 2;
constexpr const char* kCompletedTitle = "City completed!";
// The board's size as laid out, in the Pad's own units.
constexpr engine::Vector2 kBoardSize{10, 14};
// Half the view's height in world units, used when no camera can be asked; the board's 14 units
// then have 10 to fit into.
constexpr float kViewHalfHeight = 5;

// The board is laid out larger than the popups' view: the Pad shrinks to
// fit it, or its title, tabs and corner buttons lie off the screen, out of
// every tap's reach.
float FitScale() {
  // Stays at the fallback unless both the camera rig and its top camera are there; either may be
  // null.
  float halfHeight = kViewHalfHeight;
  if (CameraHandler* rig = CameraHandler::Instance(nullptr))
    if (engine::Camera* cam = rig->GetCamera(CameraHandlerCameraType::OrthographicTopCamera))
      halfHeight = cam->orthographicSize;
  const engine::DeviceInfo& device = engine::World::Current().device();
  // A screen height of zero would divide by zero, so the view then counts as square.
  const float aspect = device.screenHeight > 0 ? static_cast<float>(device.screenWidth) /
                                                     static_cast<float>(device.screenHeight)
                                               : 1;
  // The tighter side decides. With a half height of 5, a 1080 by 1920 screen has aspect 0.5625:
  // the width gives 5.625 / 10 = 0.5625, the height 10 / 14 = 0.714, so the scale is 0.5625. On
  // 1920 by 1080 the width gives 1.78 and the height wins with 0.714.
  const float fit = std::min(2 * halfHeight * aspect / kBoardSize.x, 2 * halfHeight / kBoardSize.y);
  // Capped at 1: a roomy view leaves the Pad at its laid-out size instead of enlarging it.
  return std::min(1.0f, fit);
}

// Adds a new OnClickEvent on every call, so call it once per button. The handler is moved into the
// receiver list and lives as long as that component, which is why callers capture a Ref and not a
// raw pointer.
void OnTap(GameObject* go, std::function<void()> fn) {
  go->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(fn));
}

// Made at full width, kBarWidth, the same width that BarWidth gives for a progress of 1. Later
// updates change only size.x, so the 0.3 height set here stays.
engine::SpriteRenderer* Bar(GameObject* parent, engine::Vector3 at) {
  GameObject* bar = scene::Child("ProgressGreen", parent->transform(), at);
  auto* sprite = scene::Sprite(bar, "PadProgressGreen");
  // Sliced drawing lets size set the bar's width without stretching the picture's borders.
  sprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  sprite->size = {PadTask::kBarWidth, 0.3f};
  return sprite;
}

// One tab: the object name of its button, the object name of the page it opens, and its caption.
struct TabSpec {
  const char* button;
  const char* page;
  const char* text;
};
// The order is a contract: BuildScene fills pad->Buttons in this order and then indexes it with
// kTasksTab, kSightsTab and the other tab constants. Moving an entry without its constant puts
// content on the wrong page. The order also sets the tabs' places from left to right.
constexpr TabSpec kTabs[] = {{"TasksTab", "TasksPage", "Tasks"},
                             {"SightsTab", "SightsPage", "Sights"},
                             {"MilestonesTab", "MilestonesPage", "Milestones"},
                             {"NewsTab", "NewsPage", "News"},
                             {"CharactersTab", "CharactersPage", "Characters"}};

}  // namespace

// Builds the row hidden and wires all its parts; showing it and choosing among its buttons is left
// to the row's own code. With extra set, the row also gets its two reward displays; otherwise
// those four fields stay unset and need a null check before use.
PadTask* PadTask::Build(engine::Transform* parent, PadController* pad, bool extra) {
  GameObject* root = scene::Child(extra ? "ExtraTask" : "Task", parent, {0, 0, kRowZ}, false);
  auto* row = root->AddComponent<PadTask>();
  root->AddComponent<AlphaScript>();
  row->Pad = pad;
  scene::Sprite(root, "PadTaskRow");
  row->TaskName = scene::Label("TaskName", root->transform(), {-1, 0.35f, -0.01f});
  row->ProgressGreen = Bar(root, {-1, -0.35f, -0.01f});
  // Handlers hold this Ref and test it before each call, so a tap that finds no row behind it does
  // nothing.
  engine::Ref<PadTask> self(row);
  GameObject* help = scene::Button("HelpButton", root->transform(), {-4, 0, -0.02f}, {0.6f, 0.6f});
  scene::Label("Text", help->transform(), {0, 0, 0}, "?");
  OnTap(help, [self] {
    if (self) self->ShowHelp();
  });
  row->HelpButton = help;
  // The claim button and the greyed one below share the place {3.3, 0, -0.02}. Both start hidden,
  // and showing them together would draw one over the other.
  GameObject* claim =
      scene::Button("ClaimButton", root->transform(), {3.3f, 0, -0.02f}, {1.6f, 0.9f}, false);
  scene::Label("Text", claim->transform(), {0, 0.2f, 0}, "Claim");
  OnTap(claim, [self] {
    if (self) self->Claim();
  });
  row->ClaimButton = claim;
  // A child of the claim button, as is the finger below, so both appear and vanish with it.
  row->ClaimButtonStar =
      scene::Picture("ClaimButtonStar", claim->transform(), {-0.5f, 0, -0.01f})->gameObject();
  row->ClaimFinger = scene::Child("ClaimFinger", claim->transform(), {0.4f, -0.4f, -0.02f});
  GameObject* greyed =
      scene::Child("UnclaimableButton", root->transform(), {3.3f, 0, -0.02f}, false);
  scene::Sprite(greyed, "PadUnclaimableButton");
  row->UnclaimableButton = greyed;
  // Hangs off the row and not off the claim button, so it can still be seen once that button is
  // hidden. At -0.05 it lies in front of the buttons at -0.02, and its shine sits 0.01 behind it.
  GameObject* flying = scene::Child("ClaimStar", root->transform(), {0, 0, -0.05f}, false);
  scene::Sprite(flying, "PadStar");
  row->ClaimStar = flying;
  row->ClaimStarShine = scene::Picture("ClaimStarShine", flying->transform(), {0, 0, 0.01f});
  // The reward is made twice since each button carries its own copy: number 1 on the claim button,
  // number 2 on the greyed one. On the claim button it sits at y -0.2, under the caption raised to
  // 0.2; the greyed one has no caption, so there it is centred.
  if (extra) {
    row->RewardAmount1 = scene::Label("RewardAmount1", claim->transform(), {0.3f, -0.2f, -0.01f});
    row->RewardSprite1 =
        scene::Picture("RewardSprite1", claim->transform(), {-0.3f, -0.2f, -0.01f});
    row->RewardAmount2 = scene::Label("RewardAmount2", greyed->transform(), {0.3f, 0, -0.01f});
    row->RewardSprite2 = scene::Picture("RewardSprite2", greyed->transform(), {-0.3f, 0, -0.01f});
  }
  return row;
}

// Like PadTask::Build, but with an invite button in place of the greyed one, and without the claim
// star or an AlphaScript. The invite and claim buttons share one place and both start hidden, so
// the row has to show one at a time.
InviteFriendsPadTask* InviteFriendsPadTask::Build(engine::Transform* parent, PadController* pad) {
  GameObject* root = scene::Child("InviteTask", parent, {0, 0, kRowZ}, false);
  auto* row = root->AddComponent<InviteFriendsPadTask>();
  row->Pad = pad;
  scene::Sprite(root, "PadTaskRow");
  row->TaskName = scene::Label("TaskName", root->transform(), {-1, 0.35f, -0.01f});
  row->ProgressGreen = Bar(root, {-1, -0.35f, -0.01f});
  engine::Ref<InviteFriendsPadTask> self(row);
  GameObject* help = scene::Button("HelpButton", root->transform(), {-4, 0, -0.02f}, {0.6f, 0.6f});
  scene::Label("Text", help->transform(), {0, 0, 0}, "?");
  OnTap(help, [self] {
    if (self) self->ShowHelp();
  });
  row->HelpButton = help;
  GameObject* invite =
      scene::Button("InviteButton", root->transform(), {3.3f, 0, -0.02f}, {1.6f, 0.9f}, false);
  scene::Label("Text", invite->transform(), {0, 0, 0}, "Invite");
  OnTap(invite, [self] {
    if (self) self->InviteFriends();
  });
  row->InviteButton = invite;
  GameObject* claim =
      scene::Button("ClaimButton", root->transform(), {3.3f, 0, -0.02f}, {1.6f, 0.9f}, false);
  scene::Label("Text", claim->transform(), {0, 0, 0}, "Claim");
  OnTap(claim, [self] {
    if (self) self->Claim();
  });
  row->ClaimButton = claim;
  row->ClaimFinger = scene::Child("ClaimFinger", claim->transform(), {0.4f, -0.4f, -0.02f});
  return row;
}

// A row with three buttons in one place, install, claim and greyed, all hidden until the row's
// state picks one. Its picture comes through an AsyncImageScript, which needs a renderer to draw
// into.
CrosspromoCPEPadTask* CrosspromoCPEPadTask::Build(engine::Transform* parent, PadController* pad) {
  GameObject* root = scene::Child("CrosspromoTask", parent, {0, 0, kRowZ}, false);
  auto* row = root->AddComponent<CrosspromoCPEPadTask>();
  root->AddComponent<AlphaScript>();
  row->Pad = pad;
  scene::Sprite(root, "PadTaskRow");
  GameObject* icon = scene::Child("Icon", root->transform(), {-3.2f, 0, -0.01f});
  row->IconImageLoader = icon->AddComponent<AsyncImageScript>();
  // The loader and the renderer sit on the same object, but the link between them has to be set by
  // hand.
  row->IconImageLoader->Image = icon->AddComponent<engine::SpriteRenderer>();
  row->CrosspromoTitle = scene::Label("CrosspromoTitle", root->transform(), {-0.6f, 0.35f, -0.01f});
  row->ProgressGreen = Bar(root, {-1, -0.35f, -0.01f});
  engine::Ref<CrosspromoCPEPadTask> self(row);
  GameObject* help = scene::Button("HelpButton", root->transform(), {-4, 0, -0.02f}, {0.6f, 0.6f});
  scene::Label("Text", help->transform(), {0, 0, 0}, "?");
  OnTap(help, [self] {
    if (self) self->ShowHelp();
  });
  row->HelpButton = help;
  // The object and the field are named for inviting, yet the caption says Install and the tap
  // calls Install(). Look for this button under the name InviteButton.
  GameObject* install =
      scene::Button("InviteButton", root->transform(), {3.3f, 0, -0.02f}, {1.6f, 0.9f}, false);
  scene::Label("Text", install->transform(), {0, 0.2f, 0}, "Install");
  OnTap(install, [self] {
    if (self) self->Install();
  });
  row->InviteButton = install;
  GameObject* claim =
      scene::Button("ClaimButton", root->transform(), {3.3f, 0, -0.02f}, {1.6f, 0.9f}, false);
  scene::Label("Text", claim->transform(), {0, 0.2f, 0}, "Claim");
  OnTap(claim, [self] {
    if (self) self->Claim();
  });
  row->ClaimButton = claim;
  row->ClaimFinger = scene::Child("ClaimFinger", claim->transform(), {0.4f, -0.4f, -0.02f});
  GameObject* greyed =
      scene::Child("UnclaimableButton", root->transform(), {3.3f, 0, -0.02f}, false);
  scene::Sprite(greyed, "PadUnclaimableButton");
  row->UnclaimableButton = greyed;
  // The reward under each button's caption.
  for (GameObject* holder : {install, claim, greyed}) {
    // AmountTexts, CoinImages and TicketImages grow together, so one index means the same button
    // in all three: 0 install, 1 claim, 2 greyed. Changing the order of the holders changes what
    // those indices mean.
    row->AmountTexts.emplace_back(
        scene::Label("RewardAmount", holder->transform(), {0.3f, -0.2f, -0.01f}));
    auto* coin = scene::Picture("CoinImage", holder->transform(), {-0.3f, -0.2f, -0.01f});
    coin->sprite = scene::Art("CoinIcon");
    row->CoinImages.emplace_back(coin);
    // The ticket lies exactly where the coin does, so the two pictures overlap if both are shown.
    auto* ticket = scene::Picture("TicketImage", holder->transform(), {-0.3f, -0.2f, -0.01f});
    ticket->sprite = scene::Art("TicketIcon");
    row->TicketImages.emplace_back(ticket);
  }
  return row;
}

// Builds the whole Pad under one inactive root and turns it on last. The order matters inside too:
// the tabs come first, since the notification marks, the templates and the lists are all reached
// through pad->Buttons.
GameObject* PadController::BuildScene() {
  GameObject* root = GameObject::Create(kPopupName);
  // Keeps the components from waking while their fields are still unset; the matching
  // SetActive(true) is the last step before the return.
  root->SetActive(false);
  auto* popup = root->AddComponent<Popup>();
  popup->ShouldCache = true;
  auto* pad = root->AddComponent<PadController>();
  engine::Ref<PadController> self(pad);
  const float scale = FitScale();
  // Only x and y shrink. Keeping z at 1 leaves the depth offsets below as written, so the drawing
  // and tap order is the same at every scale.
  root->transform()->set_localScale({scale, scale, 1});
  // Takes the taps that would reach the city behind the Pad.
  GameObject* board = scene::Button("Board", root->transform(), {0, 0, 0.5f}, kBoardSize);
  scene::Sprite(board, "PadBoard");

  GameObject* container = scene::Child("Container", root, {0, 0, 0});
  pad->Container = container;
  // Draws nothing; it gives the controls without a picture of their own the
  // Pad's draw order, so a tap on them reaches them in front of the board.
  scene::SpriteOrBlank(container, "", 0);
  // Centred at {4.4, 6.4} and 0.8 wide, it reaches to 4.8 and 6.8, just inside the board's edges
  // at 5 and 7. Such corner controls are the first to leave the screen if the scale is wrong.
  GameObject* close =
      scene::Button("CloseButton", container->transform(), {4.4f, 6.4f, -0.2f}, {0.8f, 0.8f});
  scene::Sprite(close, "CloseButton");
  OnTap(close, [self] {
    if (self) self->Close();
  });
  pad->CityName = scene::Label("CityName", container->transform(), {0, 6.4f, -0.1f});
  GameObject* picture = scene::Child("CityImage", container->transform(), {0, 5.6f, 0.1f});
  pad->CityImage = picture->AddComponent<AsyncImageScript>();
  pad->CityImage->Image = picture->AddComponent<engine::SpriteRenderer>();
  // Names count from 1 while pad->Stars counts from 0. Slots lie 1.2 apart from -2.4, so slot 2,
  // named Star3, lands at x 0. They start hidden.
  for (int i = 0; i < kSlots; ++i) {
    GameObject* slot = scene::Child("Star" + std::to_string(i + 1), container->transform(),
                                    {-2.4f + 1.2f * static_cast<float>(i), 5.2f, -0.1f}, false);
    scene::Sprite(slot, "PadStar");
    pad->Stars.emplace_back(slot);
  }

  GameObject* pages = scene::Child("Pages", container->transform(), {0, -0.5f, -0.1f});
  // Tabs are 2 units apart from x -4, so the five centres run -4, -2, 0, 2, 4. At 1.9 wide they
  // leave gaps of 0.1 and span -4.95 to 4.95, which fills the board's width of 10: a sixth tab
  // needs a new spacing.
  for (size_t i = 0; i < std::size(kTabs); ++i) {
    const TabSpec& tab = kTabs[i];
    GameObject* button =
        scene::Button(tab.button, container->transform(),
                      {-4 + 2 * static_cast<float>(i), -6.4f, -0.1f}, {1.9f, 0.8f});
    auto* b = button->AddComponent<PadButton>();
    scene::Label("Text", button->transform(), {0, 0, -0.02f}, tab.text);
    b->ActiveBackground =
        scene::Picture("ActiveBackground", button->transform(), {0, 0, 0.01f})->gameObject();
    b->InactiveBackground =
        scene::Picture("InactiveBackground", button->transform(), {0, 0, 0.01f})->gameObject();
    b->NotificationBall =
        scene::Child("NotificationBall", button->transform(), {0.8f, 0.3f, -0.03f}, false);
    b->Finger = scene::Child("Finger", button->transform(), {0, 0.6f, -0.03f}, false);
    // The pages all lie in the same place and start hidden; a tap hands the button to
    // SelectedButton, which finds the page through this field.
    b->Content = scene::Child(tab.page, pages->transform(), {0, 0, 0}, false);
    engine::Ref<PadButton> ref(b);
    // Both refs are tested, since the controller and the button are separate components.
    OnTap(button, [self, ref] {
      if (self && ref) self->SelectedButton(ref.get());
    });
    pad->Buttons.emplace_back(b);
  }
  // These four are second names for marks the tab buttons already hold, not new objects, so a
  // change through either shows in both. The characters tab gets no such shortcut.
  pad->TasksNotification = pad->Buttons[kTasksTab]->NotificationBall;
  pad->SightsNotification = pad->Buttons[kSightsTab]->NotificationBall;
  pad->MilestonesNotification = pad->Buttons[kMilestonesTab]->NotificationBall;
  pad->NewsfeedNotification = pad->Buttons[kNewsTab]->NotificationBall;

  // Tasks: the hidden row patterns give the rows' parent and place.
  engine::Transform* tasks = pad->Buttons[kTasksTab]->Content->transform();
  // The four patterns are hidden and live directly on the tasks page. They are wired like real
  // rows, with the pad already set.
  pad->TaskTemplate = PadTask::Build(tasks, pad, false);
  pad->ExtraTaskTemplate = PadTask::Build(tasks, pad, true);
  pad->InviteTaskTemplate = InviteFriendsPadTask::Build(tasks, pad);
  pad->CrosspromoTaskTemplate = CrosspromoCPEPadTask::Build(tasks, pad);
  // One hidden holder for the message, the explaining row and the start button, so a single switch
  // shows all three.
  GameObject* done = scene::Child("AllTasksCompleted", tasks, {0, 1, -0.1f}, false);
  pad->AllTasksCompleted = done;
  scene::Label("Text", done->transform(), {0, 1, 0}, "Every star of this city is yours!");
  GameObject* explain = scene::Child("StartExtraRow", done->transform(), {0, 0, 0});
  auto* explainRow = explain->AddComponent<PadTaskStartExtra>();
  scene::Label("Text", explain->transform(), {-0.5f, 0, 0}, "Extra tasks");
  GameObject* extraHelp =
      scene::Button("HelpButton", explain->transform(), {2.5f, 0, -0.01f}, {0.6f, 0.6f});
  scene::Label("Text", extraHelp->transform(), {0, 0, 0}, "?");
  explainRow->HelpButton = extraHelp;
  engine::Ref<PadTaskStartExtra> explainRef(explainRow);
  OnTap(extraHelp, [explainRef] {
    if (explainRef) explainRef->ShowHelp();
  });
  GameObject* startHolder = scene::Child("StartExtraTasks", done->transform(), {0, -1.2f, 0});
  // The script sits on the holder and not on the button, so hiding StartButton does not switch the
  // script off with it.
  auto* starter = startHolder->AddComponent<PadStartExtraTasksButton>();
  starter->Pad = pad;
  GameObject* start =
      scene::Button("StartExtraTasksButton", startHolder->transform(), {0, 0, -0.01f}, {3, 0.9f});
  scene::Label("Text", start->transform(), {0, 0, -0.01f}, "Start extra tasks");
  OnTap(start, [self] {
    if (self) self->StartExtraTasks();
  });
  starter->StartButton = start;

  // Sights: three cards in their fixed order.
  engine::Transform* sights = pad->Buttons[kSightsTab]->Content->transform();
  // Carries the last card made into the next pass, to link the cards both ways.
  PadSight* previous = nullptr;
  for (int i = 0; i < 3; ++i) {
    // Cards are 3.2 apart from the top: y 3, -0.2 and -3.4.
    GameObject* card = scene::Child("Sight" + std::to_string(i + 1), sights,
                                    {0, 3 - 3.2f * static_cast<float>(i), 0});
    auto* sight = card->AddComponent<PadSight>();
    sight->Pad = pad;
    sight->SightName = scene::Label("SightName", card->transform(), {0, -1, -0.01f});
    GameObject* image = scene::Child("Image", card->transform(), {0, 0.3f, -0.01f});
    sight->Image = image->AddComponent<AsyncImageScript>();
    sight->Image->Image = image->AddComponent<engine::SpriteRenderer>();
    // The three backgrounds share one place behind the card's content, one for each state. Only
    // the active one gets an AlphaScript.
    sight->CompletedBackground =
        scene::Picture("CompletedBackground", card->transform(), {0, 0, 0.01f})->gameObject();
    sight->ActiveBackground =
        scene::Picture("ActiveBackground", card->transform(), {0, 0, 0.01f})->gameObject();
    sight->LockedBackground =
        scene::Picture("LockedBackground", card->transform(), {0, 0, 0.01f})->gameObject();
    sight->ActiveBackground->AddComponent<AlphaScript>();
    GameObject* claim =
        scene::Button("ClaimButton", card->transform(), {3.3f, 0, -0.02f}, {1.6f, 0.9f}, false);
    scene::Label("Text", claim->transform(), {0, 0, 0}, "Claim");
    engine::Ref<PadSight> sightRef(sight);
    OnTap(claim, [sightRef] {
      if (sightRef) sightRef->Claim();
    });
    sight->ClaimButton = claim;
    sight->ClaimFinger = scene::Child("ClaimFinger", claim->transform(), {0.4f, -0.4f, -0.02f});
    sight->ClaimParticles =
        scene::Child("ClaimParticles", card->transform(), {0, 0.3f, -0.03f}, false);
    // The first card has no PrevSight, and the last one's NextSight is never set here, so a walk
    // along the chain must test for null at both ends.
    sight->PrevSight = previous;
    if (previous) previous->NextSight = sight;
    previous = sight;
    (i == 0 ? pad->Sight1 : i == 1 ? pad->Sight2 : pad->Sight3) = sight;
  }

  // News and characters: drag lists with hidden row patterns.
  auto list = [&](int tab, const char* name) {
    // The collider gives the list an area to drag, 9 by 10 units. The scroller starts disabled and
    // has to be enabled elsewhere before it scrolls. The lambda captures by reference, which holds
    // because it is only called within this function.
    GameObject* holder = scene::Child(name, pad->Buttons[tab]->Content->transform());
    holder->AddComponent<engine::BoxCollider2D>()->size = {9, 10};
    auto* scroll = holder->AddComponent<ListScrollScript>();
    scroll->scrollY = true;
    scroll->set_enabled(false);
    return scroll;
  };
  pad->MilestoneScroller = list(kMilestonesTab, "MilestoneScroller");
  // Each pattern is made under its own scroller, so the scroller must exist first.
  pad->MilestoneTemplate = PadMilestone::Build(pad->MilestoneScroller->transform(), pad);
  pad->NewsScroller = list(kNewsTab, "NewsScroller");
  // The newsfeed script sits on the page itself, so it wakes with the tab and not with the list
  // inside it.
  pad->Buttons[kNewsTab]->Content->AddComponent<PadNewsfeed>()->Pad = pad;
  // y 5 is half the list's height of 10, so the pattern marks the list's top edge.
  GameObject* newsPattern =
      scene::Child("NewsTemplate", pad->NewsScroller->transform(), {0, 5, kRowZ}, false);
  pad->NewsTemplate = newsPattern->AddComponent<PadNews>();
  pad->CharacterScroller = list(kCharactersTab, "CharacterScroller");
  GameObject* characterPattern = scene::Child(
      "CharacterTemplate", pad->CharacterScroller->transform(), {-4.43f, 3, kRowZ}, false);
  pad->CharacterTemplate = characterPattern->AddComponent<PadCharacter>();

  // Over everything on the Pad while a claim animates.
  GameObject* block =
      scene::Button("ClaimClickBlock", root->transform(), {0, 0, -1}, {10, 14}, false);
  // It needs no handler: lying at -1, it catches taps before the controls in the container can. It
  // hangs off the root and so covers the container whole. Its 10 by 14 repeats kBoardSize, so
  // change both together.
  pad->ClaimClickBlock = block;
  GameObject* change = scene::Button("ChangeLocationButton", container->transform(),
                                     {-3.6f, 6.4f, -0.2f}, {1.4f, 0.8f});
  scene::Label("Text", change->transform(), {0, 0, -0.01f}, "Cities");
  OnTap(change, [self] {
    if (self) self->ChangeLocation();
  });
  // The city switcher over the pages, built when first shown.
  GameObject* switcher =
      scene::Child("ChangeLocationContainer", container->transform(), {0, -0.5f, -0.3f}, false);
  pad->ChangeLocationContainer = switcher;
  // The switcher's -0.3 puts it in front of the pages at -0.1. The tile pattern lives in
  // LocationsContainer, which is hidden, so the pattern stays out of sight with it.
  auto* cities = switcher->AddComponent<PadChangeLocationContainer>();
  GameObject* citiesList = scene::Child("LocationsScroller", switcher->transform());
  citiesList->AddComponent<engine::BoxCollider2D>()->size = {12, 11};
  cities->LocationsScroller = citiesList->AddComponent<ListScrollScript>();
  cities->LocationsScroller->scrollY = true;
  cities->LocationsScroller->set_enabled(false);
  GameObject* tiles = scene::Child("LocationsContainer", citiesList->transform(), {0, 0, 0}, false);
  cities->LocationsContainer = tiles;
  cities->LocationTemplate = PadChangeLocationItem::Build(tiles->transform(), pad);
  // Placed after Build, which takes no position; this is where the tiles' grid starts, at its
  // upper left.
  cities->LocationTemplate->transform()->set_localPosition({-4.41f, 4, -0.1f});

  // At -2 the celebration plays in front of the claim block at -1, and its title at -2.1 lies in
  // front of the animation.
  GameObject* celebration = scene::Child("CityCompleted", root->transform(), {0, 0, -2}, false);
  celebration->AddComponent<engine::SkeletonAnimation>()->AddAnimation(
      {kCompletedAnimation, kCompletedSeconds});
  pad->CityCompleted = celebration;
  GameObject* titleHolder =
      scene::Child("CityCompletedTitleContainer", root->transform(), {0, 3, -2.1f}, false);
  pad->CityCompletedTitleContainer = titleHolder;
  pad->CityCompletedTitle =
      scene::Label("CityCompletedTitle", titleHolder->transform(), {0, 0, 0}, kCompletedTitle)
          ->gameObject();
  // The title and its container are both off, so both must be switched on before the text is seen.
  pad->CityCompletedTitle->SetActive(false);

  root->SetActive(true);
  return root;
}

}  // namespace game
