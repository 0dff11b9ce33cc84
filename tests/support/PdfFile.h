#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// A PDF file the program printed, read back: its page count from the file itself, and through
// poppler-utils (pdftotext, pdffonts, pdftoppm) the text of a page, the fonts it embeds and a page
// as an image. Tests that need the tools skip when toolsInstalled() is false.
class PdfFile {
public:
    explicit PdfFile(QString path)
        : path_(std::move(path)) {}

    static bool toolsInstalled();

    // The page objects in the file; 0 when it cannot be read.
    int pageCount() const;
    // The lines of text on a page (counted from 1), as pdftotext reads them.
    QStringList lines(int page) const;
    // The text of a page in the order it was drawn (pdftotext -raw).
    QString rawText(int page) const;
    // The names of the fonts the file embeds, without their subset tags.
    QStringList fonts() const;
    QImage render(int page, int dotsPerInch) const;

private:
    QString path_;
};
