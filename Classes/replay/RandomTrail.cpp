/*
 * Counts draws by stepping a copy of the marked 48-bit state until it equals the present one.
 */
#include "replay/RandomTrail.h"

#include <stdlib.h>

RandomTrail::State RandomTrail::now() {
    // seed48 hands back the state it replaces: read it, then put it back.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* previous = seed48(probe);
    // Copied before the next seed48 call, which overwrites the buffer that `previous` points into.
    State state{previous[0], previous[1], previous[2]};
    unsigned short restore[3] = {state[0], state[1], state[2]};
    seed48(restore);
    return state;
}

void RandomTrail::mark() {
    _marked = now();
}

long RandomTrail::drawsSinceMark(long limit) {
    const State target = now();
    unsigned short walk[3] = {_marked[0], _marked[1], _marked[2]};
    _marked = target;
    for (long draws = 0; draws <= limit; ++draws) {
        // Compared before stepping, so an unmoved source gives 0.
        if (walk[0] == target[0] && walk[1] == target[1] && walk[2] == target[2]) return draws;
        nrand48(walk);
    }
    return -1;
}
