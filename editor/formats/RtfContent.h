#pragma once
// What the RTF reader extracts, before it goes into a QTextDocument: the text of all lines, each
// followed by a paragraph separator (U+2029), its runs of one character format (never spanning a
// separator), and the lines (blocks) with their paragraph's alignment, indents and spacing.
#include <QString>
#include <QTextCharFormat>
#include <vector>

struct RtfContent {
    enum Align : unsigned char { Left = 0, Right = 1, Center = 2, Justify = 3 };
    // What a line shows of its paragraph: indents and spacing in twips, the first-line indent
    // relative to the left one; a paragraph broken by \line gives its first-line indent and space
    // before to its first line only, its space after to its last.
    struct Paragraph {
        Align align = Left;
        int leftIndent = 0;
        int rightIndent = 0;
        int firstIndent = 0;
        int spaceBefore = 0;
        int spaceAfter = 0;
        bool operator==(const Paragraph&) const = default;
    };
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
        Paragraph paragraph;
    };
    QString text;
    std::vector<Run> runs;
    std::vector<Block> blocks;
    std::vector<QTextCharFormat> formats;
};

// Twips in the device-independent pixels of block formats: 1440 to the inch, 96 pixels to it.
constexpr double kTwipsPerPixel = 15.0;
