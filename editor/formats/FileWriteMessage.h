#pragma once

#include "editor/formats/SafeFileWrite.h"

#include <QString>

// Why a safe write failed, in plain Japanese for a message box: the cause, the step it stopped at
// and, where it matters, the folder; then whether the old file is still there. For a save the
// disk did not confirm, what that means for the saved file. Empty for a write that succeeded.
QString FileWriteMessage(const FileWriteResult& result);
