#pragma once
// What the RTF reader extracts, before it goes into a QTextDocument: the text of all lines, each
// followed by a paragraph separator (U+2029), its runs of one character format (never spanning a
// separator), and the lines (blocks) with their alignment.
#include <QString>
#include <QTextCharFormat>
#include <vector>

struct RtfContent {
    enum Align : unsigned char { Left = 0, Right = 1, Center = 2, Justify = 3 };
    struct Run {
        int start; // in text
        int length;
        int format; // index into formats
    };
    struct Block {
        int firstRun; // runs [firstRun, runEnd) belong to the block
        int runEnd;
        int end;    // in text: where the separator after the line stands
        int format; // the block's own character format (what an empty line shows)
        Align align;
    };
    QString text;
    std::vector<Run> runs;
    std::vector<Block> blocks;
    std::vector<QTextCharFormat> formats;
};
