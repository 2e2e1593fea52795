/*
 * Keeps the display settings, the desktop surface and the compose callback in function-local
 * statics, each built on first use. The surface is created by the first ScreenSurface call, and
 * later SetScreen calls resize it.
 */
#include "platform/gdi/screen.h"

namespace platform::gdi {
namespace {

ScreenSettings& Settings()
{
    static ScreenSettings settings;
    return settings;
}

std::shared_ptr<Surface>& SurfaceSlot()
{
    static std::shared_ptr<Surface> surface;
    return surface;
}

std::function<void()>& Composer()
{
    static std::function<void()> composer;
    return composer;
}

}  // namespace

void SetScreenComposer(std::function<void()> composer) { Composer() = std::move(composer); }

void ComposeScreen()
{
    if (Composer())
        Composer()();
}

const ScreenSettings& Screen() { return Settings(); }

void SetScreen(const ScreenSettings& settings)
{
    Settings() = settings;
    // Resizing in place keeps earlier holders of the shared pointer on the current surface; a
    // surface not yet created will take the new settings.
    if (auto& s = SurfaceSlot(); s && (s->Width() != settings.width || s->Height() != settings.height))
        s->Resize(settings.width, settings.height);
}

std::shared_ptr<Surface> ScreenSurface()
{
    auto& s = SurfaceSlot();
    if (!s)
        s = std::make_shared<Surface>(Settings().width, Settings().height, 32);
    return s;
}

}  // namespace platform::gdi
