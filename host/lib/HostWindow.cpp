#include "HostWindow.h"

#include "HostError.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <bit>
#include <memory>
#include <poll.h>

namespace claphost
{

namespace
{
    // What the host shows where no editor covers its window.
    constexpr unsigned long hostBackground = 0x000000;

    struct ImageDeleter
    {
        void operator() (XImage* image) const noexcept { XDestroyImage (image); }
    };

    // Position and width of a colour channel in a pixel value, from the visual's mask.
    struct Channel
    {
        int shift = 0;
        int bits = 0;

        explicit Channel (unsigned long mask)
            : shift (mask != 0 ? std::countr_zero (mask) : 0), bits (std::popcount (mask)) {}

        std::uint8_t of (unsigned long pixel) const noexcept
        {
            if (bits == 0)
                return 0;

            const auto value = (pixel >> shift) & ((1ul << bits) - 1);
            return static_cast<std::uint8_t> (bits >= 8 ? value >> (bits - 8) : value * 255 / ((1ul << bits) - 1));
        }
    };
}

HostWindow::HostWindow (HostDisplay& hostDisplay, int width, int height, const std::string& title, bool resizable)
    : display (hostDisplay), currentWidth (width), currentHeight (height), isResizable (resizable)
{
    if (width <= 0 || height <= 0)
        throw HostError ("cannot open a window of " + std::to_string (width) + " x " + std::to_string (height) + " pixels");

    auto* d = display.get();
    window = XCreateSimpleWindow (d, XDefaultRootWindow (d), 0, 0, static_cast<unsigned> (width), static_cast<unsigned> (height),
                                  0, 0, hostBackground);
    XStoreName (d, window, title.c_str());
    XSelectInput (d, window, ExposureMask | StructureNotifyMask);

    Atom deleteWindow = display.deleteWindowAtom();
    XSetWMProtocols (d, window, &deleteWindow, 1);
    setSizeHints (resizable);

    // Raw rectangles: one event per drawing request, in this window or any inside it.
    damageHandle = XDamageCreate (d, window, XDamageReportRawRectangles);
    XSync (d, False);
}

HostWindow::~HostWindow()
{
    auto* d = display.get();
    XDamageDestroy (d, damageHandle);
    XDestroyWindow (d, window);
    XSync (d, False);

    // Leave nothing of this window's for the next one to read.
    XEvent event;
    while (XPending (d) > 0)
        XNextEvent (d, &event);
}

void HostWindow::setSizeHints (bool resizable)
{
    auto hints = std::unique_ptr<XSizeHints, int (*) (void*)> (XAllocSizeHints(), &XFree);

    if (hints == nullptr)
        return;

    hints->flags = PSize;
    hints->width = currentWidth;
    hints->height = currentHeight;

    if (! resizable)
    {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = currentWidth;
        hints->min_height = hints->max_height = currentHeight;
    }

    XSetWMNormalHints (display.get(), window, hints.get());
}

bool HostWindow::show (std::chrono::milliseconds timeout)
{
    XMapWindow (display.get(), window);
    XFlush (display.get());

    const auto deadline = std::chrono::steady_clock::now() + timeout;

    while (! mapped)
    {
        processEvents();

        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());

        if (mapped || left.count() <= 0)
            break;

        pollfd fd { display.fileDescriptor(), POLLIN, 0 };
        poll (&fd, 1, static_cast<int> (left.count()));
    }

    return mapped;
}

void HostWindow::hide()
{
    XUnmapWindow (display.get(), window);
    XFlush (display.get());
}

void HostWindow::resize (int width, int height)
{
    if (width <= 0 || height <= 0)
        return;

    currentWidth = width;
    currentHeight = height;
    setSizeHints (isResizable);
    XResizeWindow (display.get(), window, static_cast<unsigned> (width), static_cast<unsigned> (height));
    XFlush (display.get());
}

int HostWindow::processEvents()
{
    auto* d = display.get();
    int count = 0;

    while (XPending (d) > 0)
    {
        XEvent event;
        XNextEvent (d, &event);
        ++count;

        if (event.type == display.damageEventBase() + XDamageNotify)
            ++damage;
        else if (event.type == Expose)
            ++exposes;
        else if (event.type == MapNotify && event.xmap.window == window)
            mapped = true;
        else if (event.type == UnmapNotify && event.xunmap.window == window)
            mapped = false;
        else if (event.type == ConfigureNotify && event.xconfigure.window == window)
        {
            currentWidth = event.xconfigure.width;
            currentHeight = event.xconfigure.height;
        }
        else if (event.type == ClientMessage && event.xclient.message_type == display.protocolsAtom()
                 && static_cast<unsigned long> (event.xclient.data.l[0]) == display.deleteWindowAtom())
            closeWanted = true;
    }

    return count;
}

RgbImage HostWindow::capture() const
{
    auto* d = display.get();
    XSync (d, False);

    const std::unique_ptr<XImage, ImageDeleter> image (
        XGetImage (d, window, 0, 0, static_cast<unsigned> (currentWidth), static_cast<unsigned> (currentHeight), XAllPlanes(), ZPixmap));

    if (image == nullptr)
        throw HostError ("cannot read the window's pixels");

    const Channel red (image->red_mask), green (image->green_mask), blue (image->blue_mask);
    RgbImage result { currentWidth, currentHeight, {} };
    result.rgb.reserve (static_cast<std::size_t> (currentWidth) * static_cast<std::size_t> (currentHeight) * 3);

    for (int y = 0; y < currentHeight; ++y)
    {
        for (int x = 0; x < currentWidth; ++x)
        {
            const auto pixel = XGetPixel (image.get(), x, y);
            result.rgb.push_back (red.of (pixel));
            result.rgb.push_back (green.of (pixel));
            result.rgb.push_back (blue.of (pixel));
        }
    }

    return result;
}

void HostWindow::movePointer (int x, int y)
{
    auto* d = display.get();
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates (d, window, XDefaultRootWindow (d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (d, XDefaultScreen (d), rootX, rootY, CurrentTime);
    XFlush (d);
}

void HostWindow::pressButton (unsigned int button)
{
    XTestFakeButtonEvent (display.get(), button, True, CurrentTime);
    XFlush (display.get());
}

void HostWindow::releaseButton (unsigned int button)
{
    XTestFakeButtonEvent (display.get(), button, False, CurrentTime);
    XFlush (display.get());
}

void HostWindow::click (int x, int y, unsigned int button)
{
    movePointer (x, y);
    pressButton (button);
    releaseButton (button);
}

void HostWindow::sync()
{
    XSync (display.get(), False);
}

} // namespace claphost
