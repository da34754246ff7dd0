#pragma once
// The program's own faces for the font families its screens and layouts ask for.
//
// The forms are laid out in twips for Arial, Times New Roman, Courier New, Tahoma and
// MS Sans Serif. A desktop seldom has those; what it offers in their place (by its
// font configuration) differs from machine to machine, and with it the width and the
// height of every caption. The program therefore names its own stand-ins, installed
// with it (scripts/install-deps.sh: fonts-liberation2 and fonts-dejavu-core):
//
//   Arial            -> Liberation Sans   (same metrics)
//   Times New Roman  -> Liberation Serif  (same metrics)
//   Courier New      -> Liberation Mono   (same metrics)
//   Tahoma           -> DejaVu Sans
//   MS Sans Serif    -> DejaVu Sans       (also the forms' own caption face)
//   Comic Sans MS    -> DejaVu Sans
//   Webdings         -> DejaVu Sans
//
// The naming wins over the desktop's aliases for these families. A stand-in whose
// files are missing leaves its family to the desktop, and the program runs on. The
// program's windows, menus included, never draw in the desktop's own default face
// (prepareApplication() gives them the caption face): a user's font setting that
// prefers another face for sans serif changes nothing the program measures.

#include <QString>
#include <QStringList>

namespace raridi::ui {

// Makes the faces known to the application (from their installed files when the
// desktop's font list lacks them) and names them for the families above. Called once
// by prepareApplication(), after the application object exists.
void installProgramFonts();

// The face the program names for a family the screens ask for; empty for any other.
QString programFaceFor(const QString &family);

// The face of the forms' captions (the stand-in for MS Sans Serif).
QString formCaptionFace();

// Every face the program names for the families above, each once.
QStringList programFaces();

} // namespace raridi::ui
