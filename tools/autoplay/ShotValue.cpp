#include "ShotValue.h"

#include <algorithm>
#include <tuple>

namespace {

// A ball removed near the end of the path is worth this much more than one far from it.
constexpr float kDangerWeight = 3;
// A ball joining without a match: the push, more so near the end.
constexpr float kPushCost = 0.3f;
// A ball joining a single ball of its colour: a match for later.
constexpr float kPairWorth = 1.2f;

// The first and one past the last index of the run of `colour` around [from, to).
std::pair<int, int> runAround(const std::vector<BALL_TYPE>& colours, int from, int to,
                              BALL_TYPE colour) {
    while (from > 0 && colours[static_cast<std::size_t>(from - 1)] == colour)
        --from;
    while (to < static_cast<int>(colours.size()) && colours[static_cast<std::size_t>(to)] == colour)
        ++to;
    return {from, to};
}

void erase(std::vector<BALL_TYPE>& colours, int first, int end) {
    colours.erase(colours.begin() + first, colours.begin() + end);
}

}  // namespace

float ShotValue::of(const ShotOutcome& outcome, BALL_TYPE colour,
                    const std::vector<ChainForecast>& chains) {
    if (!outcome.hit) return kMiss;
    const ChainForecast& chain = chains[static_cast<std::size_t>(outcome.chain)];
    if (!outcome.joins) return ofPowerUp(chain, outcome.ball);
    // Among balls still to come the shot ball finds no match it could count on.
    return ofJoining(chain, std::min(outcome.place, chain.size()), colour);
}

float ShotValue::ofJoining(const ChainForecast& chain, int place, BALL_TYPE colour) {
    std::vector<BALL_TYPE> colours;
    for (const ChainForecast::Marble& marble : chain.marbles())
        colours.push_back(marble.colour);
    const float urgency = 1 + kDangerWeight * chain.danger();
    const int removed = removedBy(colours, place, colour);
    if (removed > 0) return static_cast<float>(removed) * urgency;
    const bool pairs = (place > 0 && colours[static_cast<std::size_t>(place - 1)] == colour) ||
                       (place < static_cast<int>(colours.size()) &&
                        colours[static_cast<std::size_t>(place)] == colour);
    return (pairs ? kPairWorth : 0) - kPushCost * urgency;
}

float ShotValue::ofPowerUp(const ChainForecast& chain, int ball) {
    const ChainForecast::Marble& carrier = chain.marbles()[static_cast<std::size_t>(ball)];
    const float danger = chain.danger();
    const float urgency = 1 + kDangerWeight * danger;
    switch (carrier.prop) {
        case PROP_LIGHTING:
            // Five balls either side of the carrier, or the whole of a short chain.
            return static_cast<float>(std::min(chain.size(), 11)) * urgency;
        case PROP_SAME_COLOR:
            return static_cast<float>(std::count_if(chain.marbles().begin(), chain.marbles().end(),
                                                    [&](const ChainForecast::Marble& m) {
                                                        return m.colour == carrier.colour;
                                                    })) *
                   urgency;
        case PROP_FREEZE:
            return 2 + 10 * danger;
        case PROP_SLOW:
            return 1 + 5 * danger;
        case PROP_FAST:
            return -2 - 10 * danger;
        case PROP_COIN:
        case PROP_CHANGE_COLOR:
            // The shot ball is spent and nothing moves: a little better than a miss.
            return 0;
        case PROP_NONE:
            break;
    }
    return 0;
}

int ShotValue::removedBy(std::vector<BALL_TYPE> colours, int place, BALL_TYPE colour) {
    colours.insert(colours.begin() + place, colour);
    int first, end;
    if (colour == BALL_COLORFUL) {
        // The colourful ball takes the runs on both sides of it, however short.
        first = place;
        end = place + 1;
        if (place > 0)
            first =
                runAround(colours, place - 1, place, colours[static_cast<std::size_t>(place - 1)])
                    .first;
        if (end < static_cast<int>(colours.size()))
            end = runAround(colours, end, end + 1, colours[static_cast<std::size_t>(end)]).second;
    } else {
        std::tie(first, end) = runAround(colours, place, place + 1, colour);
        if (end - first < 3) return 0;
    }
    erase(colours, first, end);
    return end - first + closeGaps(colours, first);
}

int ShotValue::closeGaps(std::vector<BALL_TYPE>& colours, int at) {
    int removed = 0;
    // A gap closes only with balls on both sides; the meeting balls must share a colour.
    while (at > 0 && at < static_cast<int>(colours.size()) &&
           colours[static_cast<std::size_t>(at - 1)] == colours[static_cast<std::size_t>(at)]) {
        auto [first, end] =
            runAround(colours, at - 1, at + 1, colours[static_cast<std::size_t>(at)]);
        if (end - first < 3) break;
        erase(colours, first, end);
        removed += end - first;
        at = first;
    }
    return removed;
}
