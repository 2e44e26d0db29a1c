#pragma once
// The commands that draw (and so need the painting layer with its graphics libraries). They
// live in a second program, platorix-cli-draw (beside platorix-cli in a build, in
// lib/platorix of the installation): platorix-cli lists them
// among its own and hands such a call over to that program unchanged, so the commands that do
// not draw start without loading any graphics library.

struct TDrawCommandInfo {
  const char *Name;
  const char *Summary;
  const char *SummaryDe;
};

inline constexpr TDrawCommandInfo kDrawCommands[] = {
    {"render", "a board as a PNG, SVG, BMP, GIF or EMF picture, as the view draws it",
     "eine Platine als PNG-, SVG-, BMP-, GIF- oder EMF-Bild, wie die Ansicht sie zeichnet"},
    {"print", "the printout of a board at true scale, as a PDF page",
     "der Ausdruck einer Platine in wahrer Größe, als PDF-Seite"},
};

// The program file of the drawing commands.
inline constexpr const char *kDrawProgram = "platorix-cli-draw";
