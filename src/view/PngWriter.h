#pragma once
// PNG encoding of painted pictures. A picture of at most 256 colours (every picture of the
// view's colour schemes) is stored with a palette, one byte a pixel; any other as 8-bit RGB.
// The rows are deflated in strips on the program's threads and joined into one zlib stream, so
// a large picture takes a fraction of a single-threaded writer's time.

#include <QByteArray>
#include <QImage>

// The picture's colours (alpha ignored: the picture is opaque) as PNG bytes, with its
// resolution (dots per metre, from the image) stated when set. An empty result for a null image.
QByteArray EncodePng(const QImage &img);
