/*
 * Assembles the menu scene in code and connects it to the dependency container. RegisterMetaScene
 * stores a builder under the scene's name; when it runs, BuildMetaScene creates the canvas, pages,
 * bars and tutorial objects through MenuBuilder and gathers pointers to them in
 * MetaInstallerSettings. Those settings are handed to an installer on the scene's context, whose
 * scope is a child of the application scope. Creation order matters throughout, since later
 * siblings draw over earlier ones.
 */
#include "scenes/MetaScene.h"

#include <array>
#include <filesystem>
#include <string>

#include "composition/MetaInstaller.h"
#include "container/SceneContext.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/SceneLoadService.h"
#include "scenes/GameContent.h"
#include "scenes/LevelPreviews.h"
#include "scenes/MenuTalentsPage.h"
#include "scenes/UiBuilder.h"
#include "services/audio/AudioService.h"
#include "ui/meta/CurrencyPanel.h"
#include "ui/meta/EnergyPanel.h"
#include "ui/meta/MetaTutorialReferencesHandler.h"
#include "ui/meta/PlayButton.h"
#include "ui/meta/SafeArea.h"
#include "ui/meta/ScalableButton.h"
#include "ui/meta/SelectLevelUI.h"
#include "ui/meta/TabsController.h"

namespace Scenes {
namespace {

using engine::Color;
using UI::Meta::TabItem;

const glm::vec2 MIDDLE{0.5f, 0.5f};
const glm::vec2 LEFT{0.0f, 0.5f};
const glm::vec2 TOP{0.5f, 1.0f};
const glm::vec2 BOTTOM{0.5f, 0.0f};

const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color GOLD = Color::FromHex("#FFDC30");
const Color PALE = Color::FromHex("#DDE4FF");
const Color TEXT_SHADOW{0.0f, 0.0f, 0.0f, 0.55f};
const Color ENERGY_TRACK = Color::FromHex("#0A0F1F");
const Color ENERGY_FILL = Color::FromHex("#2FC7FF");
const Color TAB_ACTIVE = Color::FromHex("#FFC93C");
const Color TAB_INACTIVE = Color::FromHex("#5468A8");
const Color TAB_LOCKED{0.42f, 0.44f, 0.5f, 1.0f};

// Canvas units of the 1080 x 1920 reference.
constexpr float TOP_BAR_Y = -90.0f;
constexpr glm::vec2 PILL_SIZE{300.0f, 100.0f};
// Pills 300 units wide at -350, 0 and 350 leave gaps of 50 and span 1000 of the 1080 units.
constexpr float PILL_SPACING = 350.0f;
constexpr float TAB_BAR_HEIGHT = 240.0f;
constexpr glm::vec2 TAB_SIZE{208.0f, 200.0f};
constexpr glm::vec2 CARD_SIZE{900.0f, 960.0f};
constexpr float CARD_Y = 170.0f;
constexpr glm::vec2 PLAY_SIZE{640.0f, 220.0f};
constexpr float PLAY_Y = -520.0f;
// The talent page wants 1550 units of height: it sits between the tab bar and the panels' row, the
// upgrade button's shadow just tucked under the bar.
constexpr float REFERENCE_HEIGHT = 1920.0f;
// The page's limits are anchors, fractions of the safe area's height: 192 / 1920 = 0.1 and 1742 /
// 1920, about 0.907. At 1920 units the page is exactly 1550 tall, and it grows or shrinks with the
// area. Its bottom lies 48 units below the top of the 240-unit tab bar.
constexpr float TALENTS_PAGE_BOTTOM = 192.0f / REFERENCE_HEIGHT;
constexpr float TALENTS_PAGE_TOP = (192.0f + 1550.0f) / REFERENCE_HEIGHT;
constexpr glm::vec2 FINGER_SIZE{160.0f, 220.0f};
// The fingertip rests a little inside the control's lower half, not on its label.
constexpr glm::vec2 FINGER_PIVOT{0.45f, 1.15f};

struct TabLook {
    TabItem::Type Type;
    const char* Name;
    const char* Icon;
};

// The entries run from left to right along the bar; an entry's index gives the tab its position
// and its place in the controller's list.
constexpr std::array<TabLook, 5> TABS{{
    {TabItem::Type::Heroes, "HEROES", "tab_heroes.svg"},
    {TabItem::Type::Talents, "TALENTS", "tab_talents.svg"},
    {TabItem::Type::Play, "PLAY", "tab_play.svg"},
    {TabItem::Type::Equip, "EQUIP", "tab_equip.svg"},
    {TabItem::Type::Shop, "SHOP", "tab_shop.svg"},
}};
// Zero-based index of the Play entry in TABS; it must be changed along with the order there.
constexpr int DEFAULT_TAB = 2;

class MenuBuilder {
public:
    // Keeps a reference to the UiBuilder, which must outlive this object. File names passed to the
    // methods below are relative to the "menu" folder.
    MenuBuilder(UiBuilder& ui, const std::filesystem::path& uiDir) : _ui(ui), _dir(uiDir / "menu") {}

    // A picture that lets touches through.
    engine::Image& Picture(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const char* file) {
        return _ui.Picture(name, parent, anchor, position, size, _dir / file);
    }

    engine::Text& Bold(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                       const std::string& text, float fontSize, Color color) {
        engine::Text& label = _ui.Label(name, parent, MIDDLE, position, size, text, fontSize, color);
        label.SetWeight(engine::FontWeight::Bold);
        return label;
    }

    // A fixed caption with a drop shadow, for text over pictures.
    engine::Text& Caption(const std::string& name, engine::Transform& parent, glm::vec2 position,
                          glm::vec2 size, const std::string& text, float fontSize, Color color) {
        // Created before the label so that it draws underneath; at font size 110 it is shifted
        // down by 7.7 units.
        Bold(name + "Shadow", parent, position + glm::vec2(0.0f, -fontSize * 0.07f), size, text, fontSize,
             TEXT_SHADOW);
        return Bold(name, parent, position, size, text, fontSize, color);
    }

    // A face that shrinks and clicks when pressed, darker when held and grey when off.
    UI::Meta::ScalableButton& Button(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                     glm::vec2 position, glm::vec2 size, const char* file,
                                     Color color = WHITE) {
        engine::Image& face = _ui.Panel(name, parent, anchor, position, size, color);
        // Without a file the button stays a plain panel in the given colour.
        if (file != nullptr) {
            face.SetSprite(_dir / file);
        }
        auto& button = face.GetGameObject().AddComponent<UI::Meta::ScalableButton>();
        button.SetClickSound(_ui.ClickAudio());
        button.SetTargetGraphic(&face);
        // Starts from a fresh colour block, so the states not set here take that type's defaults.
        engine::Selectable::ColorBlock colors;
        colors.PressedColor = {0.8f, 0.8f, 0.8f, 1.0f};
        colors.DisabledColor = {0.55f, 0.57f, 0.62f, 0.9f};
        button.SetColors(colors);
        return button;
    }

    // An arrow of the level picker, with its own grey picture while off.
    UI::Meta::ScalableButton& Arrow(const std::string& name, engine::Transform& card, float x,
                                    const std::string& picture) {
        // The joined file name is a temporary that lives until the call ends. That is enough,
        // because Button only builds a path from it and does not keep the pointer.
        UI::Meta::ScalableButton& arrow =
            Button(name, card, MIDDLE, {x, -50.0f}, {150.0f, 150.0f}, (picture + ".svg").c_str());
        engine::Selectable::ColorBlock colors = arrow.Colors();
        // White leaves the "off" picture untinted; otherwise it would be greyed a second time by
        // the colour that Button sets. For "arrow_left" the two files are arrow_left.svg and
        // arrow_left_off.svg.
        colors.DisabledColor = WHITE;
        arrow.SetColors(colors);
        arrow.SetDisabledSprite(_dir / (picture + "_off.svg"));
        return arrow;
    }

    // Works for any component type that has SetValueText taking a text pointer. The value label
    // starts empty and is left for the panel to fill.
    template <class Panel>
    Panel& CurrencyPill(engine::Transform& bar, const std::string& name, float x, const char* icon) {
        engine::Image& pill = Picture(name, bar, TOP, {x, TOP_BAR_Y}, PILL_SIZE, "pill.svg");
        Picture("Icon", pill.GetTransform(), LEFT, {20.0f, 2.0f}, {116.0f, 116.0f}, icon);
        engine::Text& value =
            Bold("Value", pill.GetTransform(), {30.0f, 4.0f}, {220.0f, 80.0f}, "", 56.0f, WHITE);
        auto& panel = pill.GetGameObject().AddComponent<Panel>();
        panel.SetValueText(&value);
        return panel;
    }

    // Same outline as a currency pill, with a gauge inside: track, fill, then icon and value on
    // top. The fill is 8 units smaller than the track in both directions, so a margin of 4 shows
    // all round.
    UI::Meta::EnergyPanel& EnergyPill(engine::Transform& bar, float x) {
        engine::Image& pill = Picture("EnergyPanel", bar, TOP, {x, TOP_BAR_Y}, PILL_SIZE, "pill.svg");
        engine::Transform& root = pill.GetTransform();
        _ui.Panel("Track", root, MIDDLE, {30.0f, 2.0f}, {214.0f, 56.0f}, ENERGY_TRACK)
            .SetRaycastTarget(false);
        engine::Image& fill = _ui.Panel("Fill", root, MIDDLE, {30.0f, 2.0f}, {206.0f, 48.0f}, ENERGY_FILL);
        fill.SetRaycastTarget(false);
        // With a horizontal fill the gauge can show part of its image, so its rectangle need not
        // be resized.
        fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
        Picture("Icon", root, LEFT, {20.0f, 2.0f}, {116.0f, 116.0f}, "energy.svg");
        engine::Text& value = Caption("Value", root, {30.0f, 4.0f}, {214.0f, 70.0f}, "", 48.0f, WHITE);
        // The pill's lower edge is 50 units below its centre; the timer covers -105 to -55 and so
        // hangs just beneath it.
        engine::Text& timer = Bold("Timer", root, {20.0f, -80.0f}, {260.0f, 50.0f}, "", 40.0f, PALE);
        auto& panel = pill.GetGameObject().AddComponent<UI::Meta::EnergyPanel>();
        panel.SetViews(&value, &timer, &fill);
        return panel;
    }

    // Builds the card of the level picker. The frame is 40 units larger than the preview box, 20
    // on each side, and the container inside it is left empty for SelectLevelUI to use.
    UI::Meta::SelectLevelUI& LevelCard(engine::Transform& page) {
        engine::Image& card = Picture("LevelCard", page, MIDDLE, {0.0f, CARD_Y}, CARD_SIZE, "card.svg");
        engine::Transform& root = card.GetTransform();
        engine::Text& name = Bold("LevelName", root, {0.0f, 398.0f}, {760.0f, 110.0f}, "", 80.0f, GOLD);
        const float box = LevelPreviews::BOX;
        Picture("PreviewFrame", root, MIDDLE, {0.0f, -50.0f}, {box + 40.0f, box + 40.0f}, "frame.svg");
        engine::RectTransform& previews =
            _ui.Widget("LevelPreviews", root, MIDDLE, {0.0f, -50.0f}, {box, box});
        UI::Meta::SelectLevelUI::Views views;
        views.LevelName = &name;
        // The card is 900 units wide, so arrows at -450 and 450 sit centred on its side edges,
        // with half of each outside.
        views.SelectPrevLevel = &Arrow("PrevLevel", root, -450.0f, "arrow_left");
        views.SelectNextLevel = &Arrow("NextLevel", root, 450.0f, "arrow_right");
        views.LevelPreviewsContainer = &previews.GetTransform();
        auto& picker = card.GetGameObject().AddComponent<UI::Meta::SelectLevelUI>();
        picker.SetViews(views);
        return picker;
    }

    // The caption is moved 60 units left to make room for the energy icon and the cost. The
    // PlayButton component goes on the same object as the ScalableButton, which BuildMetaScene
    // relies on when it looks up the button there.
    UI::Meta::PlayButton& Play(engine::Transform& page) {
        UI::Meta::ScalableButton& button =
            Button("PlayButton", page, MIDDLE, {0.0f, PLAY_Y}, PLAY_SIZE, "play_button.svg");
        engine::Transform& root = button.GetTransform();
        Caption("Caption", root, {-60.0f, 8.0f}, {400.0f, 130.0f}, "PLAY", 110.0f, WHITE);
        Picture("CostIcon", root, MIDDLE, {170.0f, 8.0f}, {84.0f, 84.0f}, "energy.svg");
        Caption("Cost", root, {236.0f, 8.0f}, {90.0f, 80.0f}, "10", 56.0f, WHITE);
        return button.GetGameObject().AddComponent<UI::Meta::PlayButton>();
    }

    // Two components of the same object: the item for the controller, the button for the tutorial.
    struct Tab {
        TabItem* Item = nullptr;
        engine::Button* Button = nullptr;
    };

    // Creates the tab at the given index of TABS, which must be in range. The page may be null for
    // a tab that has none; it is passed on as OpenState.
    Tab TabButton(engine::Transform& bar, int index, engine::GameObject* page) {
        const TabLook& look = TABS[static_cast<size_t>(index)];
        // Centre of the tab, measured from the bar's left edge with 8 units before each tab: index
        // 0 gives 104 + 8 = 112 and index 2 gives 112 + 2 * 216 = 544.
        const float x = TAB_SIZE.x * 0.5f + 8.0f + static_cast<float>(index) * (TAB_SIZE.x + 8.0f);
        UI::Meta::ScalableButton& button =
            Button(std::string("Tab") + look.Name, bar, LEFT, {x, 6.0f}, TAB_SIZE, "tab.svg", TAB_INACTIVE);
        engine::Selectable::ColorBlock colors = button.Colors();
        // Replaces the general grey, so a tab whose button is disabled takes the colour of a
        // locked one.
        colors.DisabledColor = TAB_LOCKED;
        button.SetColors(colors);
        engine::Transform& root = button.GetTransform();
        Picture("Icon", root, MIDDLE, {0.0f, 20.0f}, {116.0f, 116.0f}, look.Icon);
        Caption("Label", root, {0.0f, -64.0f}, {200.0f, 44.0f}, look.Name, 32.0f, WHITE);
        engine::Image& lock = Picture("Lock", root, MIDDLE, {0.0f, 20.0f}, {96.0f, 96.0f}, "lock.svg");
        engine::Image& mark =
            Picture("Notification", root, MIDDLE, {76.0f, 74.0f}, {64.0f, 64.0f}, "notify.svg");
        // The lock, which lies over the icon, and the notification mark both start hidden; the
        // TabItem gets their objects so that it can show them.
        lock.GetGameObject().SetActive(false);
        mark.GetGameObject().SetActive(false);
        auto& item = button.GetGameObject().AddComponent<TabItem>();
        item.Setup({.TabType = look.Type,
                    .ActiveColor = TAB_ACTIVE,
                    .InactiveColor = TAB_INACTIVE,
                    .Button = &button,
                    .OpenState = page,
                    .LockMark = &lock.GetGameObject(),
                    .Notification = &mark.GetGameObject()});
        return {&item, &button};
    }

    engine::RectTransform& Finger(engine::Transform& parent) {
        engine::Image& image =
            Picture("TutorialFinger", parent, MIDDLE, {0.0f, 0.0f}, FINGER_SIZE, "finger.svg");
        auto& rect = image.GetGameObject().RequireComponent<engine::RectTransform>();
        // A pivot above 1 lies outside the picture: 0.15 * 220 = 33 units over its top edge. When
        // the finger is placed on a point, the picture therefore hangs 33 units below it.
        rect.SetPivot(FINGER_PIVOT);
        image.GetGameObject().SetActive(false);
        return rect;
    }

private:
    UiBuilder& _ui;
    std::filesystem::path _dir;
};

// Builds the whole menu each time the scene is created. The context comes first, but its installer
// is added at the very end, when every pointer in the settings has been filled in.
void BuildMetaScene(engine::Scene& scene, GameContent& content, const container::Scope& applicationScope) {
    auto& context = scene.CreateObject("Installers")
                        .AddComponent<container::SceneContext>("menu scope", &applicationScope);
    UiBuilder ui(scene);
    // Must come before any menu button is made, because MenuBuilder::Button reads the click audio
    // from the UiBuilder while building.
    ui.SetClickAudio(applicationScope.TryResolve<Services::AudioService>());
    const std::filesystem::path uiDir = content.AssetsDir() / "ui";
    MenuBuilder menu(ui, uiDir);
    engine::Canvas& canvas = ui.Canvas("MenuCanvas");
    engine::Transform& root = canvas.GetTransform();
    // The backdrop hangs directly under the canvas and fills the whole screen; everything else
    // goes under the safe area.
    engine::RectTransform& backdrop = ui.Stretched("Backdrop", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& backdropImage = backdrop.GetGameObject().AddComponent<engine::Image>();
    backdropImage.SetSprite(content.AssetsDir() / "ui" / "menu" / "backdrop.svg");
    engine::RectTransform& safe = ui.Stretched("SafeArea", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    safe.GetGameObject().AddComponent<UI::Meta::SafeArea>();
    engine::Transform& area = safe.GetTransform();

    Installers::MetaInstallerSettings settings;
    // Pages first, so the bars and the finger draw over them.
    engine::RectTransform& playPage = ui.Stretched("PlayPage", area, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Only the empty page is made here, to fix its place beneath the bars. Its contents are added
    // further down and still draw there, because they are its children.
    engine::RectTransform& talentsPage =
        ui.Stretched("TalentsPage", area, {0.0f, TALENTS_PAGE_BOTTOM}, {1.0f, TALENTS_PAGE_TOP});
    settings.SelectLevelUI = &menu.LevelCard(playPage.GetTransform());
    settings.PlayButton = &menu.Play(playPage.GetTransform());
    settings.TalentsData = &content.Talents;

    // Stretched over the whole area although it only holds the pills, which are anchored to its
    // top edge.
    engine::RectTransform& topBar = ui.Stretched("TopBar", area, {0.0f, 0.0f}, {1.0f, 1.0f});
    settings.SoftPanels.push_back(&menu.CurrencyPill<UI::Meta::SoftCurrencyPanel>(
        topBar.GetTransform(), "SoftPanel", -PILL_SPACING, "coin.svg"));
    settings.HardPanels.push_back(
        &menu.CurrencyPill<UI::Meta::HardCurrencyPanel>(topBar.GetTransform(), "HardPanel", 0.0f, "gem.svg"));
    settings.EnergyPanels.push_back(&menu.EnergyPill(topBar.GetTransform(), PILL_SPACING));

    engine::Image& tabBar = menu.Picture("TabBar", area, BOTTOM, {0.0f, TAB_BAR_HEIGHT * 0.5f},
                                         {1080.0f, TAB_BAR_HEIGHT}, "tabbar.svg");
    // The bar takes the touches that miss a tab, so they do not reach the page beneath.
    tabBar.SetRaycastTarget(true);
    std::vector<TabItem*> tabs;
    engine::Button* talentsTab = nullptr;
    for (int i = 0; i < static_cast<int>(TABS.size()); ++i) {
        // Only Play and Talents have a page; the other three tabs get null.
        engine::GameObject* page =
            TABS[static_cast<size_t>(i)].Type == TabItem::Type::Play      ? &playPage.GetGameObject()
            : TABS[static_cast<size_t>(i)].Type == TabItem::Type::Talents ? &talentsPage.GetGameObject()
                                                                          : nullptr;
        const MenuBuilder::Tab tab = menu.TabButton(tabBar.GetTransform(), i, page);
        tabs.push_back(tab.Item);
        if (tab.Item->TabType() == TabItem::Type::Talents) {
            talentsTab = tab.Button;
        }
    }
    auto& controller = tabBar.GetGameObject().AddComponent<UI::Meta::TabsController>();
    // The list has the order of TABS, so DEFAULT_TAB selects the Play tab.
    controller.SetTabs(tabs, DEFAULT_TAB);
    settings.TabsController = &controller;

    auto& references =
        scene.CreateObject("Tutorial").AddComponent<Tutorial::Meta::MetaTutorialReferencesHandler>();
    references.TutorialFinger = &menu.Finger(area);
    // The roll covers the whole menu, bars and finger included, so it is made last.
    engine::Transform& overlay = ui.Stretched("Overlay", area, {0.0f, 0.0f}, {1.0f, 1.0f}).GetTransform();
    // Fills the page made earlier and puts the roll view under the overlay. The tutorial
    // references below take their buttons from this result, so they have to follow it.
    settings.TalentsPage = BuildMenuTalentsPage(ui, talentsPage, overlay, uiDir);
    references.TalentsTabButton = talentsTab;
    references.TalentsUnlockButton = settings.TalentsPage.UpgradeButton;
    references.TalentsApplyButton = settings.TalentsPage.ApplyButton;
    references.TalentsCloseScreenButton = settings.TalentsPage.CloseButton;
    // The lookup by the base type finds the ScalableButton that Play() put on this object.
    references.PlayButton = &settings.PlayButton->GetGameObject().RequireComponent<engine::Button>();
    settings.TutorialReferencesHandler = &references;

    // The settings are captured by copy because the local variable is gone once this function
    // returns. The pointers inside still refer to scene components and to the talent data in the
    // game content, which must be alive when the installer runs.
    context.AddInstaller(
        [settings](container::Scope& scope) { Installers::MetaInstaller(settings).InstallBindings(scope); });
}

} // namespace

// Only stores the builder; nothing is created until the scene manager runs it. The lambda keeps
// references to both arguments, so they must outlive every later load of the menu.
void RegisterMetaScene(GameContent& content, const container::Scope& applicationScope) {
    engine::SceneManager::RegisterBuilder(std::string(Services::Meta::SceneLoadService::META_SCENE),
                                          [&content, &applicationScope](engine::Scene& scene) {
                                              BuildMetaScene(scene, content, applicationScope);
                                          });
}

// Finds the scope by scene name, so it depends on the same META_SCENE constant that the
// registration uses.
container::Scope* RunningMenuScope() {
    return container::SceneContext::ScopeOfScene(Services::Meta::SceneLoadService::META_SCENE);
}

} // namespace Scenes
