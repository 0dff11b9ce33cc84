#pragma once

#include "editor/formats/Rtf.h"

#include <QString>

// The question asked before an RTF file is written without the parts its content came with
// that the editing area could not hold: "この文書の画像 2 個・表 1
// 個は保存されません。保存しますか？", naming only the kinds there were.
QString DroppedPartsQuestion(const RtfDropped& dropped);
