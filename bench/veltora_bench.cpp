// The benchmark: the real configuration, graphics context, panel and application with the real
// resources, timed from start-up through every frame case to the memory they hold.
//
//   veltora_bench [--frames N] [--warmup N] [--json PATH] [--frames-only]
//   veltora_bench --sweep N [--seed S] [--json PATH]      N random views, each drained
//   veltora_bench --replay VIEW [--frames N] [--json PATH]  one view of the sweep's report, again
//
// The frame cases are the floor, the default frame, the frame with the panel and four fixed
// views at the nearest zoom; --frames-only keeps just those.
//
// Runs from the viewer's own directory, like the viewer, so the resources resolve as ../Veltora/.
#include "bench_report.h"
#include "frame_memory.h"
#include "pass_timer.h"
#include "process_memory.h"
#include "startup_steps.h"
#include "timing_summary.h"
#include "view_sweep.h"

#include "app/app_main.h"
#include "app/application.h"
#include "config/config.h"
#include "graphics/graphics_context.h"
#include "platform/process.h"
#include "platform/window_visibility.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    return elapsed.count();
}

struct Options {
    int frames = 300;
    int warmup = 30;
    std::string jsonPath = "veltora_bench.json";
    // Only the frame cases; no glow sweep, pass timing of the default frame or start-up parts.
    bool framesOnly = false;
    // Random views instead of the cases; the seed picks them.
    int sweepFrames = 0;
    unsigned seed = 1;
    // One view, as the sweep reports it, drawn frames times instead of the cases.
    std::string replay;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--frames-only") {
            options.framesOnly = true;
            continue;
        }
        if (i + 1 >= argc) {
            throw std::string("Missing value after ") + option;
        }
        const std::string value = argv[++i];
        if (option == "--frames") {
            options.frames = std::max(1, std::atoi(value.c_str()));
        } else if (option == "--warmup") {
            options.warmup = std::max(0, std::atoi(value.c_str()));
        } else if (option == "--json") {
            options.jsonPath = value;
        } else if (option == "--sweep") {
            options.sweepFrames = std::max(1, std::atoi(value.c_str()));
        } else if (option == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (option == "--replay") {
            options.replay = value;
        } else {
            throw std::string("Unknown option ") + option;
        }
    }
    return options;
}

std::string glString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The viewer's frame-loop body: advance the rotation by the last frame's time, apply the waiting
// events, ask whether the window can be seen, render and present. Returns the milliseconds the
// pass took.
double viewerFrame(Application& application, const WindowVisibility& visibility, float& lastSeconds)
{
    const Clock::time_point start = Clock::now();
    application.earth.update(lastSeconds);
    application.handleEvents();
    if (visibility.visible()) {
        application.render(application.graphics);
    }
    const double milliseconds = millisecondsSince(start);
    lastSeconds = static_cast<float>(milliseconds * 1e-3);
    return milliseconds;
}

// Warm-up frames first (new state makes the driver compile new shader variants), then the
// measured ones.
std::vector<double> timeFrames(const Options& options, const std::function<double()>& frame)
{
    for (int i = 0; i < options.warmup; ++i) {
        frame();
    }
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(options.frames));
    for (int i = 0; i < options.frames; ++i) {
        samples.push_back(frame());
    }
    return samples;
}

std::vector<std::pair<std::string, double>> timingColumns(const TimingSummary& summary)
{
    return {{"frames", summary.count}, {"median ms", summary.median}, {"p95 ms", summary.percentile95},
        {"max ms", summary.longest},
        {"fps", summary.median > 0.0 ? 1000.0 / summary.median : 0.0}};
}

std::vector<std::pair<std::string, double>> ratioColumns(const TimingSummary& frames, const TimingSummary& floor)
{
    return {{"median", frames.median / floor.median}, {"p95 / floor median", frames.percentile95 / floor.median},
        {"p95 / floor p95", frames.percentile95 / floor.percentile95}};
}

// The flags and settings the viewer starts with.
void restoreStartState(Scene& scene, const Config& config)
{
    scene.glowFilterSteps = config.glowFilterSteps;
    scene.skyboxVisible = config.skyboxVisible;
    scene.earthVisible = config.earthVisible;
    scene.glowVisible = config.glowVisible;
    scene.tweakbarVisible = config.tweakbarVisible;
    scene.helpVisible = config.helpVisible;
}

std::vector<std::pair<std::string, double>> memoryColumns(std::uint64_t bytes)
{
    return {{"MiB", static_cast<double>(bytes) / (1024.0 * 1024.0)}};
}

// Frame time against the number of blur pairs, and what each further pair adds.
void timeGlowSteps(Application& app, const Config& config, const TimingSummary& floor,
    const std::function<TimingSummary()>& viewerFrames, BenchReport& report)
{
    std::vector<std::pair<int, TimingSummary>> glowSweep;
    for (int steps : {0, 1, 2, 4, 8}) {
        app.glowFilterSteps = steps;
        const TimingSummary summary = viewerFrames();
        glowSweep.emplace_back(steps, summary);
        auto columns = timingColumns(summary);
        columns.emplace_back("% of floor", 100.0 * summary.median / floor.median);
        report.addRow("glowFilterSteps", std::to_string(steps), columns);
    }
    // From one pair to eight: seven pairs more.
    const double perStep = (glowSweep.back().second.median - glowSweep[1].second.median) / 7.0;
    report.addRow("glow step cost", "1 to 8 steps, per step",
        {{"ms", perStep}, {"% of floor", 100.0 * perStep / floor.median}});
    restoreStartState(app, config);
}

// Every pass on (the help picture and the panel together, the glow at its default steps), timed
// one by one through the scene's own frame.
void timePasses(const Options& options, Application& app, float& lastSeconds, BenchReport& report)
{
    app.tweakbarVisible = true;
    for (bool timerQueries : {true, false}) {
        PassTimer timer(timerQueries);
        const PassHook hook = timer.hook();
        timeFrames(options, [&] {
            app.earth.update(lastSeconds);
            app.handleEvents();
            app.render(app.graphics, hook);
            return 0.0;
        });
        const std::string section = timerQueries ? "pass (GL_TIME_ELAPSED)" : "pass (drained, wall clock)";
        for (int pass = 0; pass < passCount; ++pass) {
            auto& passSamples = timer.samples[static_cast<size_t>(pass)];
            // Only the measured frames: the warm-up frames come first.
            const size_t warm = passSamples.size() > static_cast<size_t>(options.frames)
                ? passSamples.size() - static_cast<size_t>(options.frames) : 0;
            passSamples.erase(passSamples.begin(), passSamples.begin() + static_cast<std::ptrdiff_t>(warm));
            const TimingSummary summary = summarise(passSamples);
            report.addRow(section, passName(static_cast<Pass>(pass)),
                {{"median ms", summary.median}, {"p95 ms", summary.percentile95}});
        }
    }
}

// The nearest zoom over four places, every flag on as the sweep draws them, each frame drained:
// each view's frames after a warm-up, then the same frames with every pass drained. The camera
// and the planet's turn are put back afterwards.
void timeNearestViews(const Options& options, Application& app, const TimingSummary& floor, BenchReport& report)
{
    const glm::vec3 eye = app.camera.eye;
    const glm::vec3 up = app.camera.up;
    const glm::mat4 view = app.camera.view;
    const float angle = app.earth.angle;

    // Per pass, one column a view; the last row is the whole frame with its passes drained.
    std::vector<std::vector<std::pair<std::string, double>>> passColumns(passCount + 1);
    for (const NearestView& nearest : nearestViews(app.sunPosition)) {
        report.addFact("nearest zoom, " + nearest.name, nearest.place + "; --replay " + viewText(nearest.view));
        replayView(app, nearest.view, options.warmup);
        const TimingSummary frames = replayView(app, nearest.view, options.frames);
        report.addRow("frame", "nearest zoom, " + nearest.name + " (every flag on, drained)", timingColumns(frames));
        report.addRow("ratio to floor", "nearest zoom, " + nearest.name, ratioColumns(frames, floor));

        PassTimer timer(false);
        const TimingSummary drained = replayView(app, nearest.view, options.frames, timer.hook());
        for (int pass = 0; pass < passCount; ++pass) {
            passColumns[static_cast<size_t>(pass)].emplace_back(nearest.name,
                summarise(timer.samples[static_cast<size_t>(pass)]).median);
        }
        passColumns.back().emplace_back(nearest.name, drained.median);
    }
    const std::string section = "nearest zoom pass (drained, median ms)";
    for (int pass = 0; pass < passCount; ++pass) {
        report.addRow(section, passName(static_cast<Pass>(pass)), passColumns[static_cast<size_t>(pass)]);
    }
    report.addRow(section, "whole frame, each pass drained", passColumns.back());

    app.camera.eye = eye;
    app.camera.up = up;
    app.camera.view = view;
    app.earth.angle = angle;
    app.earth.update(0.0f);
}

// The sweep over random views, or the replay of one of them.
void sweepOrReplay(const Options& options, Application& app, BenchReport& report)
{
    if (!options.replay.empty()) {
        const SweepView view = parseView(options.replay);
        report.addFact("view", viewText(view));
        report.addRow("replay", "view, drained", timingColumns(replayView(app, view, options.frames)));
        return;
    }
    const SweepResult sweep = sweepViews(app, options.sweepFrames, options.seed);
    report.addFact("seed", std::to_string(options.seed));
    report.addFact("longest frame's view (--replay)", viewText(sweep.longestView));
    auto columns = timingColumns(sweep.frames);
    columns.emplace_back("over 0.5 s", sweep.framesOverHalfASecond);
    report.addRow("sweep", "random views, every flag on, drained", columns);
}

// Prints and writes the report, then shuts down as the viewer does: the panel before the
// application, while the context lives.
int finish(const Options& options, const BenchReport& report, tweak::TwBar* panel,
    std::unique_ptr<Application>& application)
{
    report.printTables(std::cout);
    std::ofstream json(options.jsonPath);
    report.writeJson(json);
    if (!json) {
        throw std::string("Could not write ") + options.jsonPath;
    }
    std::cout << "\nJSON: " << options.jsonPath << '\n';

    tweak::TwDeleteBar(panel);
    tweak::TwTerminate();
    application.reset();
    return 0;
}

int runBenchmark(const Options& options)
{
    BenchReport report;
    const Clock::time_point processStart = Clock::now();

    // Start-up as the viewer does it, to the first presented scene frame.
    Config config;
    GraphicsContext graphics(config);
    const double graphicsReady = millisecondsSince(processStart);
    tweak::TwBar* panel = createSettingsPanel();
    const double panelReady = millisecondsSince(processStart);
    const std::uint64_t residentBeforeScene = residentBytes();
    auto application = std::make_unique<Application>(config, graphics, panel);
    const double sceneReady = millisecondsSince(processStart);
    const std::uint64_t residentAfterScene = residentBytes();
    const std::uint64_t peakAfterScene = peakResidentBytes();
    float lastSeconds = 0.0f;
    const WindowVisibility visibility(graphics.window->getSystemHandle());
    const double firstFrame = viewerFrame(*application, visibility, lastSeconds);
    glFinish();
    const double firstFramePresented = millisecondsSince(processStart);
    const std::uint64_t residentAfterFirstFrame = residentBytes();
    Application& app = *application;

    report.addFact("renderer", glString(GL_RENDERER));
    report.addFact("version", glString(GL_VERSION));
    report.addFact("screen", std::to_string(app.viewportWidth) + " x " + std::to_string(app.viewportHeight));
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    report.addFact("samples", std::to_string(samples));

    if (options.sweepFrames > 0 || !options.replay.empty()) {
        sweepOrReplay(options, app, report);
        return finish(options, report, panel, application);
    }
    report.addFact("frames per case", std::to_string(options.frames) + " after " +
        std::to_string(options.warmup) + " warm-up frames");

    // The floor: the same window and context, cleared and presented, nothing drawn.
    const std::vector<double> floorFrames = timeFrames(options, [&] {
        const Clock::time_point start = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        graphics.window->display();
        return millisecondsSince(start);
    });
    const TimingSummary floor = summarise(floorFrames);
    report.addRow("frame", "floor (clear + present)", timingColumns(floor));

    const auto viewerFrames = [&] {
        return summarise(timeFrames(options, [&] { return viewerFrame(app, visibility, lastSeconds); }));
    };
    restoreStartState(app, config);
    const TimingSummary defaultFrame = viewerFrames();
    report.addRow("frame", "default (help on, panel off)", timingColumns(defaultFrame));

    app.helpVisible = false;
    app.tweakbarVisible = true;
    report.addRow("frame", "help off, panel on", timingColumns(viewerFrames()));
    restoreStartState(app, config);

    report.addRow("ratio to floor", "default frame", ratioColumns(defaultFrame, floor));
    timeNearestViews(options, app, floor, report);
    restoreStartState(app, config);

    if (!options.framesOnly) {
        timeGlowSteps(app, config, floor, viewerFrames, report);
        timePasses(options, app, lastSeconds, report);
        restoreStartState(app, config);
    }

    // Memory: the peak so far, against the bytes every frame needs.
    const std::uint64_t peak = peakResidentBytes();
    std::uint64_t needed = 0;
    for (const MemoryItem& item : frameMemory(app)) {
        report.addRow("frame memory", item.name, memoryColumns(item.bytes));
        needed += item.bytes;
    }
    report.addRow("frame memory", "total the frame needs", memoryColumns(needed));
    report.addRow("frame memory", "resident before the scene", memoryColumns(residentBeforeScene));
    report.addRow("frame memory", "resident after the scene is built", memoryColumns(residentAfterScene));
    report.addRow("frame memory", "peak resident while it was built", memoryColumns(peakAfterScene));
    report.addRow("frame memory", "resident after the first frame", memoryColumns(residentAfterFirstFrame));
    report.addRow("frame memory", "resident after the measured frames", memoryColumns(residentBytes()));
    report.addRow("frame memory", std::string("peak resident (") + peakResidentSource() + ")",
        memoryColumns(peak));
    report.addRow("ratio to frame memory", "peak resident",
        {{"ratio", static_cast<double>(peak) / static_cast<double>(needed)}});

    // Start-up: the whole road first, then its parts loaded again one by one.
    const std::vector<StartupStep> steps = options.framesOnly ? std::vector<StartupStep>{}
        : timeStartupSteps(config, app.viewportWidth, app.viewportHeight);
    // The context's constructor shows a black frame before it builds the programs: without them,
    // it is the floor's own road to its first presented frame.
    const double programs = steps.empty() ? 0.0 : steps.front().milliseconds;
    const double floorFirstFrame = graphicsReady - programs;
    report.addRow("start-up", "floor's first frame (window, context, black frame)", {{"ms", floorFirstFrame}});
    for (const StartupStep& step : steps) {
        report.addRow("start-up", step.name, {{"ms", step.milliseconds}});
    }
    report.addRow("start-up", "panel", {{"ms", panelReady - graphicsReady}});
    report.addRow("start-up", "scene constructed (all of the above after programs)", {{"ms", sceneReady - panelReady}});
    report.addRow("start-up", "first scene frame (shader variants compiled)", {{"ms", firstFrame}});
    report.addRow("start-up", "to first presented scene frame", {{"ms", firstFramePresented}});
    report.addRow("start-up", "more than the floor's first frame", {{"ms", firstFramePresented - floorFirstFrame}});

    return finish(options, report, panel, application);
}

} // namespace

int main(int argc, char** argv)
{
    // As the viewer does, so that the memory figures are the viewer's.
    prepareProcess();
    try {
        return runBenchmark(parseOptions(argc, argv));
    } catch (const std::string& text) {
        std::cerr << "veltora_bench: " << text << '\n';
        return 1;
    }
}
