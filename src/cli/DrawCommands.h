#pragma once
// The commands that draw (and so need the painting layer with its graphics libraries). They
// live in a second program, platorix-cli-draw (beside platorix-cli in a build, in
// lib/platorix of the installation): platorix-cli lists them
// among its own and hands such a call over to that program unchanged, so the commands that do
// not draw start without loading any graphics library.

struct TDrawCommandInfo {
  const char *Name;
  const char *Summary;
};

inline constexpr TDrawCommandInfo kDrawCommands[] = {
    {"render", "a board as a PNG or SVG picture, as the view draws it"},
};

// The program file of the drawing commands.
inline constexpr const char *kDrawProgram = "platorix-cli-draw";
