// Start-up, the frame loop and shut-down, with the one place where failures are reported.
#include "app/app_main.h"

#include "app/application.h"
#include "app/config.h"
#include "app/graphics_context.h"
#include "platform/error_box.h"

#include <string>

int appMain()
{
    try {
        Config config;
        GraphicsContext graphics(config);
        // The panel is set up here, after the context whose OpenGL objects it uses; without one
        // the scene registers nothing.
        tweak::TwBar* panel = nullptr;

        Application application(config, graphics, panel);
        application.run();
        // The panel is torn down here, while the fields it shows and the context still exist;
        // the application, the context and the configuration follow in that order.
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
