#include "FrameworkDisplay.h"

#if defined(__linux__)
// The framework declares its X11 window system only together with Xlib's headers, whose macros
// clash with names elsewhere in the wrapper; so this file alone asks for them.
    #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
    #include <juce_gui_basics/juce_gui_basics.h>
#endif

namespace clapwrapper
{
int frameworkDisplayDescriptor()
{
#if defined(__linux__)
    if (const auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
        if (auto* display = windowSystem->getDisplay())
            return ConnectionNumber (display);
#endif
    return -1;
}
} // namespace clapwrapper
