#pragma once
// Small tool-bar pictures drawn in code (no image files needed).

#include <QIcon>

// Picture for a tool-bar command: "print", "cut", "copy", "paste", "duplicate", "rotate",
// "mirrorh", "mirrorv", "align", "grid", "rubberband", "group", "ungroup", "zoom", "template",
// "macro". An unknown name gives a null icon.
QIcon ToolIcon(const QString &name);
