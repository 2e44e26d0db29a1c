#pragma once
// Keeps Qt's notice that XDG_RUNTIME_DIR is unset (it then uses a private folder under the
// temporary folder, which works) off standard error: the program, its drawing commands and its
// tests often run without a desktop session. Every other Qt message passes on to the handler
// installed before. Call before the application object; a second call changes nothing.
void QuietRuntimeFolderNotice();
