#pragma once
// The GUI application object the drawing commands need for text and pictures.

// Creates it once, always on the offscreen platform whatever QT_QPA_PLATFORM the session
// exports: a picture needs no display, and a platform without one (xcb over ssh, in cron) would
// abort the program.
void EnsureGuiApplication();
