#pragma once
// The wait for the reader of a foreign file: nothing shows when it answers
// within 300 ms; after that a box «Читання моделі…» counts the seconds, with
// «Скасувати» (Escape too). The box is modal, so the window repaints and
// nothing in it changes meanwhile; Cancel ends the reader.
#include <QString>

#include "model/ForeignFile.h"

class QWidget;

namespace ui {

// True when the reading ended, false when the user cancelled it.
bool waitForReader(QWidget &window, model::ForeignReading &reading);

// Where no wall can be raised: the question whether to read the model
// anyway. True when the user trusts it.
bool askToTrustModel(QWidget &window, const QString &path);

} // namespace ui
