// The job wheel popup's scene: the wheel with its eight category bands,
// today's jobs beside it, the booster bar and the selected-job card.
#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/AlphaScript.h"
#include "game/common/BoosterTypes.h"
#include "game/common/SceneKit.h"
#include "game/jobs/JobSpinnerController.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobSpinnerSymbol.h"
#include "game/jobs/JobSpinnerWheel.h"
#include "game/jobs/JobSpinnerWheelArea.h"
#include "game/jobs/JobsBoostersContainer.h"
#include "game/jobs/JobsContent.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/JobsControllerArrow.h"
#include "game/jobs/JobsControllerOnboarding.h"
#include "game/jobs/JobsTodaysJobsPopup.h"
#include "game/jobs/JobsTodaysJobsToggle.h"
#include "game/jobs/TodaysJobsCategory.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/SingleAlphaScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// One entry of the band table. The term goes to the wheel area as the category's name key, and the
// symbol is the name of the sprite drawn on the band. Both are plain pointers to literals, which
// lets the table be constexpr.
struct Band {
  int64_t categoryId;
  const char* term;
  const char* symbol;
};

// Band order on the wheel -> category, its name's term and its symbol.
constexpr std::array<Band, 8> kBands = {{
    {1, "Job categories/JOB_CATEGORY_1", "JobCategorySymbol1"},
    {2, "Job categories/JOB_CATEGORY_2", "JobCategorySymbol2"},
    {3, "Job categories/JOB_CATEGORY_3", "JobCategorySymbol3"},
    {4, "Job categories/JOB_CATEGORY_4", "JobCategorySymbol4"},
    {5, "Job categories/JOB_CATEGORY_5", "JobCategorySymbol5"},
    {6, "Job categories/JOB_CATEGORY_6", "JobCategorySymbol6"},
    {7, "Job categories/JOB_CATEGORY_7", "JobCategorySymbol7"},
    {8, "Job categories/JOB_CATEGORY_8", "JobCategorySymbol8"},
}};

// Laid out for the portrait screen: the camera sees 10 units high and
// 10 * 1080 / 1920 wide, so everything tappable stays within x of +-2.8.
constexpr engine::Vector2 kScreenSize{5.625f, 10};
constexpr float kWheelRadius = 2.3f;
// Between the spin button, whose radius is 0.6, and the rim at 2.3, so the button does not cover
// the symbols.
constexpr float kSymbolRadius = 1.6f;
// A point to press on for a drag: the spin button covers the wheel's
// centre.
constexpr engine::Vector2 kWheelGrip{0, -1.7f};
// The grip spans x -0.3 to 0.3 and y -2.0 to -1.4. Its farthest corner is about 2.02 from the
// centre, inside the rim at 2.3, and its top edge stays clear of the spin button's 0.6. Check both
// distances when moving or resizing it.
constexpr engine::Vector2 kWheelGripSize{0.6f, 0.6f};
// With a size of 0.8 the button reaches x 2.7 and y 4.8, just inside the visible 2.8 and 5.
constexpr Vector3 kCloseAt{2.3f, 4.4f, 0};
// Below the card's panel, so it stays in reach while the card shows.
constexpr Vector3 kSpinAgainAt{2.0f, -3.3f, -0.3f};
// Shown, the rows lie on the screen left of the tab; hidden, only the tab
// peeks in at the left edge.
constexpr float kTabShownX = 1.4f;
constexpr float kTabHiddenX = -2.4f;
constexpr float kRowsX = -2.0f;
constexpr float kRowsTopY = 3.5f;
constexpr float kRowStep = 0.95f;
constexpr engine::Vector2 kRowSize{3, 0.9f};
constexpr float kSwapJobsY = -4.2f;
constexpr float kBarY = -4.4f;
constexpr engine::Vector2 kBarButtonSize{0.8f, 0.8f};
// Half a bar button's height, which puts a count on the top edge of its button: -4.4 + 0.4 = -4.0.
constexpr float kCounterAbove = 0.4f;

using scene::Child;
using scene::Sprite;

// A tappable with a sprite, so it sorts with the popup.
GameObject* Button(const std::string& name, GameObject* parent, Vector3 at, engine::Vector2 size,
                   std::function<void()> onTap) {
  // The name serves both as the object's and as the sprite's, so renaming a button also changes
  // the picture it asks for. The collider is a box; a caller that wants another shape has to
  // replace it.
  GameObject* go = Child(name, parent, at);
  Sprite(go, name);
  go->AddComponent<engine::BoxCollider2D>()->size = size;
  go->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(onTap));
  return go;
}

engine::TextLabel* Label(const std::string& name, GameObject* parent, Vector3 at = {0, 0, 0}) {
  return scene::Label(name, parent->transform(), at);
}

// Builds the object with its sprite and switches it off, so that whoever gets the reference only
// has to activate it. As with Button, the name is also the sprite's name.
GameObject* Hidden(const std::string& name, GameObject* parent, Vector3 at = {0, 0, 0}) {
  GameObject* go = Child(name, parent, at);
  Sprite(go, name);
  go->SetActive(false);
  return go;
}

JobDiplomaView Diplomas(GameObject* parent, const std::string& prefix) {
  JobDiplomaView view;
  view.Approved = Hidden(prefix + "Approved", parent, {0.9f, 0, 0});
  view.Failed = Hidden(prefix + "Failed", parent, {0.9f, 0, 0});
  for (int level = 1; level <= 3; ++level) {
    const std::string name = prefix + "Diploma" + std::to_string(level);
    view.Diplomas[level - 1] = Hidden(name, parent, {1.4f, 0, 0});
    view.DiplomasSuccess[level - 1] = Hidden(name + "Success", parent, {1.4f, 0, -0.01f});
  }
  return view;
}

// The amount and the plus sign lie on the same spot, and the plus starts hidden, so the two are
// meant to take turns. The text is a child of the amount and goes on and off with it.
JobsController::BoosterCounter Counter(const std::string& type, GameObject* parent, Vector3 at) {
  JobsController::BoosterCounter c;
  c.type = type;
  GameObject* amount = Child("BoosterAmount_" + type, parent, at);
  Sprite(amount, "BoosterAmount");
  c.AmountContainer = amount;
  c.AmountText = Label("BoosterAmountText_" + type, amount);
  GameObject* plus = Hidden("BoosterPlus_" + type, parent, at);
  c.PlusContainer = plus;
  return c;
}

// Builds the popup from the back to the front and wires the parts to each other as it goes. The
// order matters: the rows take their wheel areas from the spinner, the bar's swap button needs the
// panel, and the selected-job card is handed the controller. Move a block only after checking
// which pointers it reads.
void BuildWheelScene() {
  GameObject* root = GameObject::Create(JobsController::kSceneName);
  auto* popup = root->AddComponent<Popup>();
  popup->AllowShow = false;
  auto* controller = root->AddComponent<JobsController>();

  GameObject* content = Child("JobsContent", root);
  Sprite(content, "JobsBackground");
  content->AddComponent<engine::BoxCollider2D>()->size = kScreenSize;
  // Puts the background and its screen-wide collider behind the parts added below, which sit at z
  // 0 or nearer.
  content->transform()->set_localPosition({0, 0, 1});
  controller->Content = content;

  // The tap handlers capture references like this one instead of raw pointers and test them before
  // each call, because a handler may outlive the component it calls.
  engine::Ref<JobsController> ctl(controller);
  controller->CloseButton = Button("JobsCloseButton", root, kCloseAt, {0.8f, 0.8f}, [ctl] {
    if (ctl) ctl->ClosePopup();
  });

  // The spinner, shown a second after the popup.
  GameObject* spinnerObject = Child("Spinner", root);
  auto* spinner = spinnerObject->AddComponent<JobSpinnerController>();
  spinner->Controller = controller;
  controller->Spinner = spinner;
  engine::Ref<JobSpinnerController> spin(spinner);

  GameObject* wheel = Child("Wheel", spinnerObject, {0, 0, -0.1f});
  Sprite(wheel, "JobWheel");
  // Added first, so that a press on the grip finds it before the wheel's
  // disc; it lies inside the disc, so the wheel takes no other presses.
  auto* grip = wheel->AddComponent<engine::BoxCollider2D>();
  grip->size = kWheelGripSize;
  grip->offset = kWheelGrip;
  wheel->AddComponent<engine::CircleCollider2D>()->radius = kWheelRadius;
  auto* input = wheel->AddComponent<JobSpinnerWheel>();
  input->Controller = spinner;
  spinner->Wheel = wheel;
  spinner->WheelInput = input;

  // The loop index is the place on the wheel and categoryId is the category shown there. The two
  // are kept apart, so reordering kBands moves a category to another band without changing its id.
  for (int order = 0; order < static_cast<int>(kBands.size()); ++order) {
    const Band& band = kBands[order];
    const std::string id = std::to_string(band.categoryId);
    GameObject* areaObject = Child("WheelArea" + id, wheel);
    auto* area = areaObject->AddComponent<JobSpinnerWheelArea>();
    area->Controller = controller;
    area->WheelOrder = order;
    area->CategoryId = band.categoryId;
    area->CategoryI2Name = band.term;
    // The band under the upright arrow at wheel angle r lies at 90 - r.
    const float degrees =
        90.0f - (static_cast<float>(order) + 0.5f) * JobSpinnerWheelArea::kBandDegrees;
    // Orders run clockwise from the top. For bands of 45 degrees, order 0 has its middle at 90 -
    // 22.5 = 67.5 degrees, which puts its symbol at about (0.61, 1.48); order 1 follows at 22.5
    // degrees, about (1.48, 0.61).
    const float rad = degrees * 3.14159265f / 180.0f;
    const Vector3 at{kSymbolRadius * std::cos(rad), kSymbolRadius * std::sin(rad), -0.01f};
    GameObject* grey = Hidden("GreyArea" + id, areaObject, at);
    // Fully transparent as well as inactive, so activating it alone shows nothing until its alpha
    // is raised.
    grey->AddComponent<AlphaScript>()->alpha = 0;
    area->GreyArea = grey;
    area->Magnet = Hidden("Magnet" + id, areaObject, at + Vector3{0, 0, -0.02f});
    area->Finger = Hidden("WheelAreaFinger" + id, areaObject, at);
    GameObject* symbolObject = Child("Symbol" + id, areaObject, at);
    auto* symbol = symbolObject->AddComponent<JobSpinnerSymbol>();
    symbol->Sprite = Sprite(symbolObject, band.symbol);
    area->Symbol = symbol;
    // Appended in kBands order; the rows of today's jobs look their area up by the same index.
    spinner->WheelAreas.push_back(area);
  }

  GameObject* spinButton = Button("SpinButton", spinnerObject, {0, 0, -0.3f}, {1, 1}, [spin] {
    if (spin) spin->SpinClicked();
  });
  // Button gave it a square collider, whose corners would take presses outside the round button.
  // The circle's pointer is kept from AddComponent and handed to the spinner directly, so the
  // spinner cannot end up with the box.
  engine::Destroy(spinButton->GetComponent<engine::BoxCollider2D>());
  auto* spinCollider = spinButton->AddComponent<engine::CircleCollider2D>();
  spinCollider->radius = 0.6f;
  spinner->SpinButtonColor = spinButton->GetComponent<engine::SpriteRenderer>();
  auto* spinFade = spinButton->AddComponent<SingleAlphaScript>();
  spinFade->alpha = JobSpinnerController::kButtonDimmed;
  spinner->SpinButtonFade = spinFade;
  spinner->SpinButtonCollider = spinCollider;

  GameObject* arrow = Child("JobsArrow", spinnerObject, {0, kWheelRadius + 0.3f, -0.3f});
  Sprite(arrow, "JobsArrow");
  arrow->AddComponent<JobsControllerArrow>();
  spinner->Arrow = arrow;
  GameObject* finger = Child("SpinFinger", spinnerObject, {0.5f, -0.5f, -0.4f});
  Sprite(finger, "Finger");
  spinner->Finger = finger;
  spinner->CategoryColor =
      Sprite(Child("CategoryColor", spinnerObject, {0, 0, -0.2f}), "CategoryColor");

  GameObject* spinAgain = Button("SpinAgainButton", spinnerObject, kSpinAgainAt, {1, 1}, [ctl] {
    if (ctl) ctl->Respin();
  });
  spinner->SpinAgainCollider = spinAgain->GetComponent<engine::Collider2D>();
  spinner->SpinAgainSprite = spinAgain->GetComponent<engine::SpriteRenderer>();
  spinner->SpinAgainGreySprite =
      std::make_shared<engine::Sprite>(engine::Sprite{"SpinAgainButtonGrey", nullptr});
  GameObject* arrows = Child("SwapArrows", spinAgain, {0, 0, -0.01f});
  Sprite(arrows, "SwapArrows");
  controller->SwapArrows = arrows;
  // The respin count hangs on the spin-again button and not on the bar, so it shows and hides with
  // the spinner.
  controller->Counters.push_back(
      Counter(BoosterTypes::BoosterRespin, spinAgain, {0.4f, 0.4f, -0.02f}));

  auto sound = [&](const std::string& name) {
    auto* s = Child(name, spinnerObject)->AddComponent<engine::AudioSource>();
    // The spinner object is activated later, and without this its sounds would start at that
    // moment.
    s->playOnAwake = false;
    return s;
  };
  spinner->SpinSound = sound("SpinSound");
  spinner->SpinEndedSound = sound("SpinEndedSound");
  spinnerObject->SetActive(false);

  // Today's jobs: a tab that slides the rows in from the left.
  GameObject* todays = Child("TodaysJobsContainer", root, {0, 0, -0.5f});
  controller->TodaysJobsContainer = todays;
  GameObject* block = Child("TodaysJobsClickBlock", todays, {0, 0, -0.1f});
  Sprite(block, "ClickBlock");
  block->AddComponent<engine::BoxCollider2D>()->size = kScreenSize;
  // Off until needed: it covers the whole screen, lying in front of the container's origin but
  // behind the tab at -0.2.
  block->SetActive(false);
  GameObject* tabObject = Child("TodaysJobsTab", todays, {kTabShownX, 0, -0.2f});
  Sprite(tabObject, "TodaysJobsTab");
  tabObject->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 2};
  auto* tab = tabObject->AddComponent<JobsTodaysJobsToggle>();
  tab->Controller = controller;
  tab->JobsContainer = todays;
  tab->ShownX = kTabShownX;
  tab->HiddenX = kTabHiddenX;
  tab->ClickBlock = block;
  // A child of the root, not of the tab, so it stays in place while the tab slides, and at z -2 it
  // lies in front of the tab and its rows.
  tab->SwapIntroOverlay = Hidden("SwapJobsIntroOverlay", root, {0, 0, -2});
  controller->TodaysJobsToggle = tab;
  spinner->TodaysJobsToggle = tab;

  // Hung on the tab, so moving the tab carries the rows and their buttons along.
  GameObject* panelObject = Child("TodaysJobsPopup", tabObject, {kRowsX, 0, 0});
  auto* panel = panelObject->AddComponent<JobsTodaysJobsPopup>();
  panel->Controller = controller;
  panel->Toggle = tab;
  tab->JobsPopup = panel;
  engine::Ref<JobsTodaysJobsPopup> panelRef(panel);
  for (size_t i = 0; i < kBands.size(); ++i) {
    const Band& band = kBands[i];
    const std::string id = std::to_string(band.categoryId);
    GameObject* rowObject =
        Child("TodaysJob" + id, panelObject, {0, kRowsTopY - kRowStep * static_cast<float>(i), 0});
    auto* row = rowObject->AddComponent<TodaysJobsCategory>();
    row->CategoryId = band.categoryId;
    row->BackgroundColor = Sprite(rowObject, "TodaysJobBackground");
    row->JobName = Label("TodaysJobName" + id, rowObject);
    row->Diploma = Diplomas(rowObject, "TodaysJob" + id);
    // Safe to index only because the wheel loop above filled WheelAreas from the same table in the
    // same order. It links the row to the band of its own category, whose lock and magnet the row
    // works with.
    row->WheelArea = spinner->WheelAreas[i];
    engine::Ref<TodaysJobsCategory> rowRef(row);
    GameObject* click =
        Button("MagnetClickArea" + id, rowObject, {0, 0, -0.5f}, kRowSize, [rowRef] {
          if (rowRef) rowRef->PlacedMagnet();
        });
    // EnableMagnetClick turns it on; until then the row takes no taps.
    click->SetActive(false);
    row->MagnetClickArea = click;
    // The row stays invisible until its job has come and Render fades it in.
    rowObject->AddComponent<AlphaScript>()->alpha = 0;
    panel->Jobs.push_back(row);
  }
  Button("SwapJobsButton", panelObject, {-0.4f, kSwapJobsY, -0.1f}, {1.5f, 0.8f}, [panelRef] {
    if (panelRef) panelRef->SwapJobs();
  });
  Button("MagnetHintButton", panelObject, {1.0f, kSwapJobsY, -0.1f}, {0.6f, 0.6f}, [panelRef] {
    if (panelRef) panelRef->ShowMagnetHint();
  });
  todays->SetActive(false);

  // The booster bar: the 50/50 at the left with the quiz boosters' counts,
  // the magnet and the swap at the right. It slides up from below to the
  // popup's origin.
  GameObject* bar = Child("BoosterContainer", root, {0, -3, -0.5f});
  // At its start height of -3 the bar's buttons lie at -7.4, with their tops at -7.0, well below
  // the screen's edge at -5.
  auto* boosters = bar->AddComponent<JobsBoostersContainer>();
  controller->BoosterContainer = bar;
  boosters->MagnetButton =
      Button("MagnetButton", bar, {1.1f, kBarY, -0.1f}, kBarButtonSize, [spin] {
        if (spin) spin->UseMagnet();
      });
  boosters->SwapButton =
      Button("SwapButton", bar, {2.2f, kBarY, -0.1f}, kBarButtonSize, [panelRef] {
        if (panelRef) panelRef->SwapJobs();
      });
  Button("JobsBooster5050Button", bar, {-2.2f, kBarY, -0.1f}, kBarButtonSize, [ctl] {
    if (ctl) ctl->Buy5050();
  });
  const auto counter = [&](const char* type, float x) {
    controller->Counters.push_back(Counter(type, bar, {x, kBarY + kCounterAbove, -0.2f}));
  };
  // Counts with a button here sit 0.3 to the right of its centre: 1.1 gives 1.4, -2.2 gives -1.9
  // and 2.2 gives 2.5. Freeze and bullseye have only a count on this bar, spaced 0.7 apart.
  counter(BoosterTypes::BoosterMagnet, 1.4f);
  counter(BoosterTypes::Booster5050, -1.9f);
  counter(BoosterTypes::BoosterFreeze, -1.2f);
  counter(BoosterTypes::BoosterBullseye, -0.5f);
  counter(BoosterTypes::BoosterSwapJobs, 2.5f);
  bar->SetActive(false);

  controller->IntroFinger = Hidden("JobsIntroFinger", root, {0.5f, -0.5f, -1});
  // A child of the bar, so it slides with the magnet button it points at, while the intro finger
  // stays fixed to the root.
  controller->MagnetFinger = Hidden("JobsMagnetFinger", bar, {1.1f, kBarY + kCounterAbove, -0.3f});
  controller->DailyJobsFinger = Hidden("JobsDailyJobsFinger", todays, {kTabShownX, 0, -0.3f});
  controller->MagnetOverlay =
      Hidden(std::string(JobsTodaysJobsPopup::kMagnetIntroKey), root, {0, 0, -2});

  auto* card = JobSpinnerSelectedJobOverlay::Create(root, controller, nullptr);
  // In front of the intro overlays at -2, and so of the wheel, rows and bar as well.
  card->transform()->set_localPosition({0, 0, -3});
  controller->SelectedJobOverlayContainer = card;
  spinner->SelectedJobOverlay = card;
  controller->Onboarding = JobsControllerOnboarding::Build(root, controller);
}

}  // namespace

void RegisterWheelContent() {
  // Only the builder is registered here; the objects are created when the scene manager runs it.
  engine::SceneManager::Register(JobsController::kSceneName,
                                 [](engine::Scene&) { BuildWheelScene(); });
}

}  // namespace game
