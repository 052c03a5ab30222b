// Builds a window's controls from a Qt Designer form, including the
// window's own memo and panel classes, and applies the form's settings that
// Designer has no property for (dynamic properties):
//   fontPixelSize (int), fontFamilies (string list)  the widget's own font
//   backgroundRole ("Button", "Window", "Base")       its background colour
#pragma once

#include <QString>

class QWidget;

namespace mitoka {

// Loads the form at `path` (a file or resource) as a child of `host` and
// returns its top widget. Throws std::runtime_error when the form is missing
// or broken.
QWidget *loadForm(const QString &path, QWidget *host);

} // namespace mitoka
