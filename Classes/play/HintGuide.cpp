/*
 * Decides which hint is on the screen and when. Calls about the level queue first showings, and
 * review puts a full round in front of them; showNext then takes entries from the front, one panel
 * at a time. HintBook is the lasting record: a name marked there is never queued again as a first
 * showing. Nothing appears before touchesOpen, and nothing after finish.
 */
#include "play/HintGuide.h"

#include <algorithm>
#include <new>

#include "engine/platform/Director.h"
#include "play/HintBook.h"
#include "play/HintPanel.h"

namespace {

constexpr float kSideMargin = 16;
// The cannon and the ball in its muzzle reach this far above their base.
constexpr float kCannonReach = 110;
constexpr float kPanelGap = 10;
// Over the play layer and its pause panel in their scene; over the bars in a lone layer.
constexpr int kSceneZOrder = 1;
constexpr int kLayerZOrder = 100;

}  // namespace

// The layer is kept as a plain pointer and showNext uses it without a check, so it must outlive
// the guide. The guide is autoreleased: a caller that keeps it has to retain it.
HintGuide* HintGuide::create(bool firstLevel, engine::Node* layer) {
    HintGuide* guide = new (std::nothrow) HintGuide();
    if (!guide) return nullptr;
    guide->firstLevel = firstLevel;
    guide->layer = layer;
    guide->autorelease();
    return guide;
}

// Only queues, since open is normally still false here; touchesOpen brings the first panel. The
// height is stored first because place() measures from it.
void HintGuide::levelStarts(int bases, float top) {
    baseTop = top;
    if (firstLevel)
        for (HintId id : HintCatalogue::all())
            if (HintCatalogue::isLesson(id)) queue(id);
    if (bases > 1) queue(HintId::BASES);
}

void HintGuide::touchesOpen() {
    open = true;
    showNext();
}

void HintGuide::taskStarts(int activePaths) {
    // The paths' hint is about the task that showed it.
    if (shown && shown->getId() == HintId::PATHS && !shownIsReview) dismiss();
    if (activePaths > 1) queue(HintId::PATHS);
    showNext();
}

// A hint still waiting is dropped and marked, so queue refuses it from now on. One that is neither
// waiting nor shown is left unmarked and may still come. A review of the hint on the screen goes
// too.
void HintGuide::playerDid(HintId id) {
    // Done before it came: the player knows it already.
    if (!HintBook::isShown(HintCatalogue::name(id))) {
        auto first = std::find_if(waiting.begin(), waiting.end(),
                                  [id](const Waiting& w) { return w.id == id && !w.review; });
        if (first != waiting.end()) {
            waiting.erase(first);
            HintBook::markShown(HintCatalogue::name(id));
        }
    }
    if (shown && shown->getId() == id) dismiss();
    showNext();
}

// Meant to run often: queue drops repeats, so a power-up that stays on the field adds one entry at
// most.
void HintGuide::look(const Field& field) {
    // A hint about something no longer on the field goes with it.
    if (shown && !shownIsReview) {
        const int kind = HintCatalogue::powerUpKind(shown->getId());
        if ((kind >= 0 && !field.powerUps.test(static_cast<std::size_t>(kind))) ||
            (shown->getId() == HintId::COLOURFUL && !field.colourful))
            dismiss();
    }
    for (std::size_t kind = 0; kind < field.powerUps.size(); ++kind)
        if (field.powerUps.test(kind)) queue(HintCatalogue::powerUp(static_cast<int>(kind)));
    if (field.colourful) queue(HintId::COLOURFUL);
    if (field.bombAffordable) queue(HintId::BOMB);
    showNext();
}

void HintGuide::review() {
    waiting.erase(
        std::remove_if(waiting.begin(), waiting.end(), [](const Waiting& w) { return w.review; }),
        waiting.end());
    std::deque<Waiting> again;
    for (HintId id : HintCatalogue::all())
        again.push_back({id, true});
    // The round goes in front of the first showings, because showNext stops at a waiting first
    // showing while paused and would not reach a review behind it.
    waiting.insert(waiting.begin(), again.begin(), again.end());
    dismiss();
    showNext();
}

void HintGuide::setPaused(bool now, float ceiling) {
    paused = now;
    pausedCeiling = ceiling;
    place();
    if (shown && !shownIsReview) shown->setVisible(!paused);
}

void HintGuide::finish() {
    finished = true;
    waiting.clear();
    if (shown) dismiss();
}

bool HintGuide::awaits(HintId id) const {
    return !finished && !HintBook::isShown(HintCatalogue::name(id));
}

// The lesson counts only on its first showing, so a retry of the first level does not hold the
// chains again.
bool HintGuide::holdsChains() const {
    return shown && shown->getId() == HintId::AIM && firstLevel && shownFirstTime && !shownIsReview;
}

std::optional<HintId> HintGuide::showing() const {
    if (!shown) return std::nullopt;
    return shown->getId();
}

void HintGuide::queue(HintId id) {
    if (finished || HintBook::isShown(HintCatalogue::name(id))) return;
    if (shown && shown->getId() == id && !shownIsReview) return;
    for (const Waiting& w : waiting)
        if (w.id == id && !w.review) return;
    waiting.push_back({id, false});
}

void HintGuide::dismiss() {
    if (!shown) return;
    shown->removeFromParent();
    shown = nullptr;
}

void HintGuide::showNext() {
    if (shown || !open || finished) return;
    while (!waiting.empty()) {
        const Waiting next = waiting.front();
        // A waiting first showing keeps its place while the level is paused.
        if (paused && !next.review) return;
        waiting.pop_front();
        // It may have been shown, as a first showing, meanwhile.
        const bool firstTime = !HintBook::isShown(HintCatalogue::name(next.id));
        if (!next.review && !firstTime) continue;
        const float width = engine::Director::getInstance()->getVisibleSize().width;
        shown = HintPanel::create(next.id, width - 2 * kSideMargin);
        // The entry is already taken off but not yet marked, so a later queue call can add it
        // again.
        if (!shown) return;
        shown->onTappedAway = [this] {
            dismiss();
            showNext();
        };
        if (engine::Node* scene = layer->getParent())
            scene->addChild(shown, kSceneZOrder);
        else
            layer->addChild(shown, kLayerZOrder);
        shownIsReview = next.review;
        shownFirstTime = firstTime;
        place();
        HintBook::markShown(HintCatalogue::name(next.id));
        return;
    }
}

// The position is the panel's centre. With baseTop 200, y is 200 + 110 + 56 = 366; paused under a
// ceiling of 391, it is lowered to 391 - 10 - 56 = 325, which puts the top at 381.
void HintGuide::place() {
    if (!shown) return;
    float y = baseTop + kCannonReach + HintPanel::kHeight / 2;
    if (paused) y = std::min(y, pausedCeiling - kPanelGap - HintPanel::kHeight / 2);
    shown->setPosition(engine::Director::getInstance()->getVisibleSize().width / 2, y);
}
