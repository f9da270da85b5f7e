// Start-up, the frame loop and shut-down, with the one place where failures are reported.
#include "app/app_main.h"

#include "app/application.h"
#include "config/config.h"
#include "graphics/graphics_context.h"
#include "platform/desktop_mode.h"
#include "platform/error_box.h"

#include <string>

tweak::TwBar* createSettingsPanel()
{
    // None of the panel library's results is tested: it reports its own problems and a null bar
    // only means that nothing is registered.
    tweak::TwInit(tweak::TW_OPENGL_CORE, nullptr);
    const sf::VideoMode desktop = desktopMode();
    // The only size the panel is ever told: a later resize of the window does not reach it.
    tweak::TwWindowSize(static_cast<int>(desktop.width), static_cast<int>(desktop.height));
    tweak::TwBar* panel = tweak::TwNewBar("settings");
    tweak::TwDefine(" settings label='Engine state'");
    tweak::TwDefine(" settings valueswidth=180");
    tweak::TwDefine(" settings size='300 500'");
    return panel;
}

int appMain()
{
    try {
        Config config;
        GraphicsContext graphics(config);
        tweak::TwBar* panel = createSettingsPanel();
        Application application(config, graphics, panel);
        application.run();
        // The entries point into the application, and the library frees OpenGL objects of its own,
        // so the panel ends before the application and while the context still exists; the
        // application, the context and the configuration follow in that order.
        tweak::TwDeleteBar(panel);
        tweak::TwTerminate();
        return 0;
    } catch (const std::string& text) {
        // By now every object built so far has been destroyed, so the window is closed.
        showErrorBox(text, "Error occured");
        return 1;
    } catch (...) {
        // Failures of the runtime or the libraries carry no text of ours, but they are still
        // failures: the exit status says so.
        showErrorBox("unknown", "Error occured");
        return 1;
    }
}
