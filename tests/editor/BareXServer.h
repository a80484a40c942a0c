#pragma once

// A bare X server (Xvfb, no window manager) lacks the window-manager atoms that JUCE looks up
// "if they exist"; JUCE then writes its WM_PROTOCOLS property under atom 0, and Xlib's default
// error handler ends the process. Interning them, as any desktop session has, lets JUCE open its
// windows as on a desktop. Returns false when there is no display.
bool internWindowManagerAtoms();
