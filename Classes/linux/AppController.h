#pragma once
// What the platform's launch does around the game's application on Linux: the window and
// its GL surface come from the shell; this starts the usage-analytics client, hands the
// surface's GL view to the director, runs the game's application (which starts the frame
// loop) and then sets up and starts the store platform's account client.
#include <string>
#include <vector>

namespace e2d {
class GLSurfaceView;
}

class AppController {
public:
    // The application object must exist. False (logged) when there is none or the surface
    // gives no GL view.
    static bool didFinishLaunching(e2d::GLSurfaceView* surface);
    // The resource files start-up cannot do without: the two CSV tables, both first
    // scenes and the menu music. The shell checks them before it opens a window.
    static const std::vector<std::string>& startupResources();
};
