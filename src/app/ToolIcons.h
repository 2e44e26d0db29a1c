#pragma once
// Small tool-bar pictures drawn in code (no image files needed).

#include <QIcon>

// Picture for a tool-bar command: "print", "cut", "copy", "paste", "duplicate", "rotate",
// "mirrorh", "mirrorv", "align", "grid", "rubberband", "group", "ungroup", "zoom", "template",
// "macro". An unknown name gives a null icon.
QIcon ToolIcon(const QString &name);

// The pad-shape pictures of the pad button and the shape menu: images 0..8 are the shapes 1..9
// (round, octagon, square, rounded / octagon / rectangle across, the same upright), 9..17 the
// same shapes through-plated. Another index gives a null icon.
QIcon PadShapeIcon(int image);
