/*
 * Moves a keyboard focus among the controls on screen, presses the focused one and draws a ring
 * around it. Process runs the steps in a fixed order: a pointer press clears the focus, a lost
 * focus is replaced, then the commands are applied and last a back request is answered. The focus
 * rests on one shared pointer that does not own its control, so a control going away has to be
 * reported through Forget, which leaves the choice of a successor to the next Process. A control
 * qualifies only if a raycast at its centre reaches it, which keeps covered ones out.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Sideways, the gap between the two controls counts double, so a control straight below wins over a
// nearer one off to the side; the offset of the centres counts half, to choose among those in line.
constexpr float SIDEWAYS_GAP_WEIGHT = 2.0f;
constexpr float SIDEWAYS_CENTRE_WEIGHT = 0.5f;
// Less than this far ahead (pixels) is not on that side at all.
constexpr float MIN_AHEAD = 0.5f;

// A control without a RectTransform yields a default rectangle, so callers need no null check.
UiRect ScreenRectOf(const Selectable& selectable) {
    const auto* rect = selectable.GetGameObject().GetComponent<RectTransform>();
    return rect == nullptr ? UiRect{} : rect->GetScreenRect();
}

// The gap between the two rectangles across `direction`; zero where they overlap.
float SidewaysGap(const UiRect& a, const UiRect& b, const glm::vec2& direction) {
    // Vertical moves compare the x ranges, sideways moves the y ranges. Ranges 0 to 100 and 130 to
    // 200 leave a gap of 130 - 100 = 30; overlapping ones come out negative and are raised to 0.
    const bool vertical = direction.x == 0.0f;
    const float aMin = vertical ? a.X : a.Y;
    const float aMax = aMin + (vertical ? a.Width : a.Height);
    const float bMin = vertical ? b.X : b.Y;
    const float bMax = bMin + (vertical ? b.Width : b.Height);
    return std::max(0.0f, std::max(aMin, bMin) - std::min(aMax, bMax));
}

// The raycast must return this very handler, so a control whose centre lies under a popup fails
// even though it is enabled.
bool Reaches(const GameObject& object, const IPointerHandler& handler) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect != nullptr && EventSystem::Raycast(rect->GetScreenRect().Center()).Handler == &handler;
}

// Controls whose centres lie within half the smaller height of each other share a row.
bool SameRow(const UiRect& a, const UiRect& b) {
    return std::fabs(a.Center().y - b.Center().y) < 0.5f * std::min(a.Height, b.Height);
}

// Sorts top to bottom first, then cuts rows and sorts each left to right. One comparison doing
// both would not be a valid ordering, because sharing a row is not transitive. Stable sorts keep
// drawing order among equals.
void SortInReadingOrder(std::vector<Selectable*>& controls) {
    std::stable_sort(controls.begin(), controls.end(), [](const Selectable* a, const Selectable* b) {
        return ScreenRectOf(*a).Center().y > ScreenRectOf(*b).Center().y;
    });
    auto rowBegin = controls.begin();
    while (rowBegin != controls.end()) {
        const UiRect first = ScreenRectOf(**rowBegin);
        // Each control is compared with the row's first, not its neighbour, so a staircase does
        // not merge into one row: with heights of 40 and centres at 100, 85 and 70, the second
        // joins the first and the third starts a new row.
        auto rowEnd = std::find_if(rowBegin + 1, controls.end(), [&first](const Selectable* s) {
            return !SameRow(first, ScreenRectOf(*s));
        });
        std::stable_sort(rowBegin, rowEnd, [](const Selectable* a, const Selectable* b) {
            return ScreenRectOf(*a).Center().x < ScreenRectOf(*b).Center().x;
        });
        rowBegin = rowEnd;
    }
}

// The shown controls that can take the focus, in drawing order (the last one on top).
void CollectInDrawingOrder(std::vector<Selectable*>& result) {
    result.clear();
    CanvasTraversal::Visit([&result](const WidgetNode& node) {
        if (!node.BlocksRaycasts) {
            return;
        }
        for (int i = 0; i < node.Object->ComponentCount(); ++i) {
            auto* selectable = dynamic_cast<Selectable*>(&node.Object->ComponentAt(i));
            if (selectable != nullptr && FocusNavigator::CanTakeFocus(*selectable)) {
                result.push_back(selectable);
            }
        }
    });
}

// Screen directions with y up. Other commands map to zero, though Apply handles those before
// asking for a direction.
glm::vec2 DirectionOf(NavigationCommand command) {
    switch (command) {
    case NavigationCommand::Up:
        return {0.0f, 1.0f};
    case NavigationCommand::Down:
        return {0.0f, -1.0f};
    case NavigationCommand::Left:
        return {-1.0f, 0.0f};
    case NavigationCommand::Right:
        return {1.0f, 0.0f};
    default:
        return {0.0f, 0.0f};
    }
}

} // namespace

Renderer::OverlayToken FocusNavigator::Register() {
    return Renderer::AddOverlayPass(OVERLAY_ORDER, &FocusNavigator::Draw);
}

void FocusNavigator::Process() {
    // Clearing the loss as well keeps a pointer press from being followed by a successor taking
    // the focus.
    if (Input::GetPointerDown()) {
        _focused = nullptr;
        _lost = false;
    }
    // Two ways to lose the focus: the control reported itself through Forget, which already
    // cleared the pointer, or it is still there but can no longer be used.
    const bool moved = _lost || (_focused != nullptr && !CanTakeFocus(*_focused));
    if (moved) {
        _lost = false;
        _focused = nullptr;
        // With a joystick in play the focus stays empty, and Apply then ignores all but the tab
        // commands.
        if (!JoystickInPlay()) {
            std::vector<Selectable*> ordered;
            Candidates(ordered);
            _focused = ordered.empty() ? nullptr : ordered.front();
        }
    }
    for (const NavigationCommand command : Input::NavigationCommands()) {
        // A press meant for the control that just went away must not land on its successor.
        if (!(moved && command == NavigationCommand::Submit)) {
            Apply(command);
        }
    }
    if (Input::BackRequested()) {
        PressBackButton();
    }
}

// Null is accepted and clears the focus. Resetting the loss makes the caller's choice stand, or
// the next Process would replace it with the first control.
bool FocusNavigator::SetFocus(Selectable* selectable) {
    if (selectable != nullptr && !CanTakeFocus(*selectable)) {
        return false;
    }
    _focused = selectable;
    _lost = false;
    return true;
}

bool FocusNavigator::CanTakeFocus(const Selectable& selectable) {
    return selectable.IsActiveAndEnabled() && selectable.IsInteractable() &&
           Reaches(selectable.GetGameObject(), selectable);
}

void FocusNavigator::Candidates(std::vector<Selectable*>& result) {
    CollectInDrawingOrder(result);
    SortInReadingOrder(result);
}

bool FocusNavigator::JoystickInPlay() {
    bool inPlay = false;
    // The walk cannot be stopped early, so the flag skips the remaining tests once a joystick is
    // found.
    CanvasTraversal::Visit([&inPlay](const WidgetNode& node) {
        const auto* joystick = node.Object->GetComponent<Joystick>();
        if (!inPlay && joystick != nullptr && joystick->IsActiveAndEnabled()) {
            inPlay = Reaches(*node.Object, *joystick);
        }
    });
    return inPlay;
}

void FocusNavigator::Forget(const Selectable& selectable) {
    if (_focused == &selectable) {
        _focused = nullptr;
        _lost = true;
    }
}

void FocusNavigator::Reset() {
    _focused = nullptr;
    _lost = false;
}

void FocusNavigator::Apply(NavigationCommand command) {
    const bool tab = command == NavigationCommand::Next || command == NavigationCommand::Previous;
    // Tabbing may still bring up a focus beside a joystick; arrows and submit may not.
    if (_focused == nullptr && !tab && JoystickInPlay()) {
        return;
    }
    std::vector<Selectable*> ordered;
    Candidates(ordered);
    if (ordered.empty()) {
        _focused = nullptr;
        return;
    }
    // Without a focus the command only places one; even Submit presses nothing this time.
    if (_focused == nullptr) {
        _focused = command == NavigationCommand::Previous ? ordered.back() : ordered.front();
        return;
    }
    switch (command) {
    case NavigationCommand::Next:
        _focused = Step(ordered, 1);
        break;
    case NavigationCommand::Previous:
        _focused = Step(ordered, -1);
        break;
    case NavigationCommand::Submit:
        // The callback may switch the control off and so clear the focus through Forget; nothing
        // after this call may use the pointer.
        _focused->OnSubmit();
        break;
    default:
        // With nothing on that side the focus stays where it is.
        if (Selectable* next = Nearest(ordered, DirectionOf(command))) {
            _focused = next;
        }
        break;
    }
}

Selectable* FocusNavigator::Step(const std::vector<Selectable*>& ordered, int step) {
    const auto it = std::find(ordered.begin(), ordered.end(), _focused);
    if (it == ordered.end()) {
        return ordered.front();
    }
    const int count = static_cast<int>(ordered.size());
    // Adding the count keeps the remainder from going negative: from index 0 of 3, a step of -1
    // gives (0 - 1 + 3) % 3 = 2, the last control.
    const int index = (static_cast<int>(it - ordered.begin()) + step + count) % count;
    return ordered[static_cast<size_t>(index)];
}

Selectable* FocusNavigator::Nearest(const std::vector<Selectable*>& ordered, const glm::vec2& direction) {
    const UiRect from = ScreenRectOf(*_focused);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : ordered) {
        const UiRect to = ScreenRectOf(*candidate);
        const glm::vec2 offset = to.Center() - from.Center();
        // The direction has length 1, so this is the distance in pixels along it, negative for
        // controls behind.
        const float ahead = glm::dot(offset, direction);
        if (candidate == _focused || ahead < MIN_AHEAD) {
            continue;
        }
        const float sideways = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // The lowest score wins. A control 200 straight ahead scores 200; one only 100 ahead, with
        // a gap of 60 and centres 160 apart sideways, scores 100 + 120 + 80 = 300 and loses.
        const float score = ahead + SIDEWAYS_GAP_WEIGHT * SidewaysGap(from, to, direction) +
                            SIDEWAYS_CENTRE_WEIGHT * sideways;
        if (score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::PressBackButton() {
    std::vector<Selectable*> shown;
    CollectInDrawingOrder(shown);
    // Goes backwards through the drawing order, so the topmost back button answers, such as that
    // of a dialog over a page.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if ((*it)->GetGameObject().GetComponent<BackButton>() != nullptr) {
            // Consumed only once a button is found; otherwise the request is left pending. The
            // return matters too, as the submit may change which controls are shown.
            Input::ConsumeBack();
            (*it)->OnSubmit();
            return;
        }
    }
}

void FocusNavigator::Draw(DrawContext& context) {
    if (_focused == nullptr || !_focused->IsActiveAndEnabled()) {
        return;
    }
    const Canvas* canvas = Canvas::Of(_focused->GetGameObject());
    const float scale = canvas == nullptr ? 1.0f : canvas->ScaleFactor();
    const UiRect rect = ScreenRectOf(*_focused);
    const float width = RING_WIDTH * scale;
    const float edge = 0.5f * width;
    // Top-left origin for drawing; the ring lies outside the control with a small gap.
    const float left = rect.X - RING_GAP * scale;
    // Flips the upper edge: on a height of 1000, a control at y 100 with height 50 has its top at
    // 850, less the gap.
    const float top = static_cast<float>(context.Height()) - (rect.Y + rect.Height) - RING_GAP * scale;
    const float w = rect.Width + 2.0f * RING_GAP * scale;
    const float h = rect.Height + 2.0f * RING_GAP * scale;
    // Draws four bars just outside the given rectangle. The top and bottom bars cover the corners
    // and the side bars stop short of them, so no pixel is painted twice.
    const auto frame = [&context](float x, float y, float fw, float fh, float thickness, Color color) {
        context.FillRect(x - thickness, y - thickness, fw + 2.0f * thickness, thickness, color);
        context.FillRect(x - thickness, y + fh, fw + 2.0f * thickness, thickness, color);
        context.FillRect(x - thickness, y, thickness, fh, color);
        context.FillRect(x + fw, y, thickness, fh, color);
    };
    // The thinner outline starts where the main ring ends, hence the rectangle widened by the
    // ring's width on each side.
    frame(left - width, top - width, w + 2.0f * width, h + 2.0f * width, edge, RING_EDGE_COLOR);
    frame(left, top, w, h, width, RING_COLOR);
}

} // namespace engine
