#pragma once
// platorix-cli render's picture files for other programs: Windows bitmap (.bmp, 24 bits or one
// bit with --mono), GIF (.gif) and enhanced metafile (.emf).

#include <QByteArray>
#include <string>

#include "cli/CliUtil.h"
#include "model/Board.h"

enum TPictureFileKind { pfNone, pfBmp, pfGif, pfEmf };

// The kind a file name asks for by its extension (any case); pfNone for other names.
TPictureFileKind PictureFileKind(const std::string &path);

// Draws the document's current board into the file's bytes: the raster kinds at dpi, the
// metafile at the board's true size. kExitOk, or the status to end the command with (the message
// printed).
int DrawPictureFile(TDocument &doc, TPictureFileKind kind, double dpi, int photo, bool mono,
                    const TCliArgs &a, QByteArray &bytes);
