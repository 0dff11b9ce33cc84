#pragma once

#include "editor/formats/TextEncoding.h"
#include "editor/surface/CommonDialog.h"

// The save dialog's two further choices for a text file, the character encoding and the line
// breaks, starting on the given encoding; and the encoding the user picked in them.
QList<CommonDialog::Choice> EncodingChoices(const TextEncoding& current);
TextEncoding ChosenEncoding(const QList<CommonDialog::Choice>& choices);
