#pragma once
// The editor needs a display. Without one Qt aborts with a notice about its platform plugin;
// the editor says instead, in the chosen language, that no display was found and that
// platorix-cli does the work without one, and ends with exit status 1.

#include <functional>
#include <string>

// True when the windowing system Qt will start can be reached by name: QT_QPA_PLATFORM names a
// platform that needs no display server (offscreen, vnc, ...), or the X11 (DISPLAY) or Wayland
// (WAYLAND_DISPLAY) display that the desktop platforms need is set. getenv answers nullptr for
// an unset variable.
bool DisplayNamed(const std::function<const char *(const char *)> &getenv);

// "No display ..." with the way to platorix-cli. display: the display that could not be opened,
// or empty when none was named.
std::string NoDisplayMessage(int language, const std::string &display);

// Called first in main, before the QApplication: when no display is named, prints the message
// and returns false (the caller ends with 1). Otherwise installs a message handler that turns
// Qt's fatal failure to start its platform (a display that is named but cannot be opened) into
// the same message and exit status 1, and keeps Qt's notice about an unset XDG_RUNTIME_DIR off
// standard error. language: the language byte.
bool PrepareDisplay(int language);
