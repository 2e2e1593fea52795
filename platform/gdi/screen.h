// The display: its size, colour depth and resolution (what GetDeviceCaps answers for the screen and for
// DCs compatible with it), and the surface the desktop is composed on. Tests change the settings with
// ScopedScreenSettings; the defaults are 1280 x 1024, 32 bits per pixel, 96 dpi.
#pragma once

#include <functional>
#include <memory>

#include "platform/gdi/surface.h"

namespace platform::gdi {

struct ScreenSettings {
    int width = 1280;
    int height = 1024;
    int bitsPerPixel = 32;
    int dpiX = 96;
    int dpiY = 96;
};

const ScreenSettings& Screen();
void SetScreen(const ScreenSettings& settings);

// The desktop surface, of the screen's size (resized when the settings change).
std::shared_ptr<Surface> ScreenSurface();

// Brings the desktop surface up to date before a screen DC draws on it or is read (the window layer's
// compositor installs itself here).
void SetScreenComposer(std::function<void()> composer);
void ComposeScreen();

class ScopedScreenSettings {
public:
    explicit ScopedScreenSettings(const ScreenSettings& settings) : previous_(Screen()) { SetScreen(settings); }
    ~ScopedScreenSettings() { SetScreen(previous_); }
    ScopedScreenSettings(const ScopedScreenSettings&) = delete;
    ScopedScreenSettings& operator=(const ScopedScreenSettings&) = delete;

private:
    ScreenSettings previous_;
};

}  // namespace platform::gdi
