// Timers around the scene's passes.
#include "pass_timer.h"

namespace {

int index(Pass pass)
{
    return static_cast<int>(pass);
}

} // namespace

const char* passName(Pass pass)
{
    switch (pass) {
    case Pass::clear: return "clear";
    case Pass::shape: return "shape";
    case Pass::blur: return "blur pairs";
    case Pass::sky: return "sky";
    case Pass::planet: return "planet";
    case Pass::glowComposite: return "glow composite";
    case Pass::help: return "help";
    case Pass::panel: return "panel";
    case Pass::present: return "present";
    }
    return "";
}

PassTimer::PassTimer(bool timerQueries)
    : timerQueries(timerQueries)
{
    if (timerQueries) {
        glGenQueries(passCount, queries.data());
    }
}

PassHook PassTimer::hook()
{
    // The closure holds the timer's address, so the timer must stay in place for as long as the
    // hook is in use.
    return [this](Pass pass, bool begins) {
        if (begins) {
            begin(pass);
        } else {
            end(pass);
        }
    };
}

void PassTimer::begin(Pass pass)
{
    // Marks the pass for collect, which reads only the queries begun in this frame.
    ran[index(pass)] = true;
    if (timerQueries && pass != Pass::present) {
        // Only one GL_TIME_ELAPSED query can be active at a time, so passes must follow one
        // another and never nest.
        glBeginQuery(GL_TIME_ELAPSED, queries[index(pass)]);
        return;
    }
    // Draining first keeps work queued by earlier passes out of this one's time. With timer
    // queries on, only the present pass gets this far, and it is timed without a drain.
    if (!timerQueries) {
        glFinish();
    }
    started = std::chrono::steady_clock::now();
}

void PassTimer::end(Pass pass)
{
    if (timerQueries && pass != Pass::present) {
        glEndQuery(GL_TIME_ELAPSED);
        return;
    }
    if (!timerQueries) {
        glFinish();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    clockTimes[index(pass)] = elapsed.count();
    // The present pass's own time must be stored before collect reads it.
    if (pass == Pass::present) {
        collect();
    }
}

void PassTimer::collect()
{
    for (int pass = 0; pass < passCount; ++pass) {
        if (!ran[pass]) {
            continue;
        }
        double milliseconds = clockTimes[pass];
        if (timerQueries && pass != index(Pass::present)) {
            GLuint64 nanoseconds = 0;
            // GL_QUERY_RESULT waits until the GPU has the result; 2,500,000 ns becomes 2.5 ms.
            glGetQueryObjectui64v(queries[pass], GL_QUERY_RESULT, &nanoseconds);
            milliseconds = static_cast<double>(nanoseconds) * 1e-6;
        }
        samples[pass].push_back(milliseconds);
        // Cleared so that a pass skipped in the next frame does not add this frame's time again.
        ran[pass] = false;
    }
}
