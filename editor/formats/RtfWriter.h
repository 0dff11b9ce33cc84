#pragma once
// Writes a QTextDocument as RTF (see Rtf.h for the choices). One pass over the blocks and their
// fragments writes the body; the font and colour tables it collected go in front.
#include <QByteArray>
#include <QString>
#include <map>
#include <utility>
#include <vector>

class QTextDocument;
class QTextCharFormat;

class RtfWriter {
public:
    static const QString& baseFontName(); // "ＭＳ Ｐゴシック"
    static constexpr double kBaseSize = 11.25;

    QByteArray write(const QTextDocument& document);

private:
    struct RunProps {
        int font = -1;
        int halfPoints = -1;
        int color = -1;
        int bold = -1, italic = -1, underline = -1, strike = -1;
    };
    int fontEntry(const QString& family, int charset);
    int colorEntry(unsigned rgb);
    void writeProps(const QTextCharFormat& format, const QString& text);
    void writeText(const QString& text);
    void word(const char* w);
    void word(const char* w, int param);
    void breakLineIfLong();
    QByteArray header() const;

    QByteArray body_;
    qsizetype lineStart_ = 0;
    bool needSpace_ = false;
    RunProps current_;
    std::map<std::pair<QString, int>, int> fontIndex_;
    std::vector<std::pair<QString, int>> fonts_;
    std::map<unsigned, int> colorIndex_;
    std::vector<unsigned> colors_;
};
