#include "phrases/ProfileDocument.h"

#include "editor/formats/FileWriteMessage.h"
#include "editor/formats/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool isBlankLine(const QString& text) {
    return trimBlanks(text).isEmpty();
}

// Letter case is ignored for Latin letters only (ASCII, accented and full-width Latin letters);
// other characters, Japanese ones included, must be equal.
QString foldLatinCase(QStringView name) {
    QString folded = name.toString();
    for (QChar& c : folded) {
        if (c.isLetter() && c.script() == QChar::Script_Latin)
            c = c.toCaseFolded();
    }
    return folded;
}

struct ParsedLine {
    enum Kind { Other, Section, Comment, Entry } kind = Other;
    QStringView name;  // section name or key, without blanks at either end
    QStringView value; // an entry's text after the first "="
};

ParsedLine parseLine(const QString& text) {
    const QStringView content = trimBlanks(text);
    if (content.startsWith(u'[')) {
        QStringView name = content.sliced(1);
        const qsizetype close = name.indexOf(u']');
        if (close >= 0)
            name.truncate(close);
        return {ParsedLine::Section, trimBlanks(name), {}};
    }
    if (content.startsWith(u';'))
        return {ParsedLine::Comment, {}, {}};
    const qsizetype equals = content.indexOf(u'=');
    if (equals < 0)
        return {};
    return {ParsedLine::Entry, trimBlanks(content.first(equals)), content.sliced(equals + 1)};
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

bool isQuotedPair(QStringView text) {
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

QString readValue(QStringView written) {
    QStringView value = trimBlanks(written);
    if (isQuotedPair(value))
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

// The text to put after "=" so that readValue gives value back.
QString writtenValue(const QString& value) {
    QString text = value;
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    const bool quote =
        !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()) || isQuotedPair(text));
    return quote ? u'"' + text + u'"' : text;
}

// Splits at CR LF, LF and CR, keeping each line's end; a final line end makes no empty line.
template <typename Text, typename Char> QList<std::pair<Text, Text>> splitLines(const Text& text) {
    QList<std::pair<Text, Text>> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != Char('\r') && text[end] != Char('\n'))
            ++end;
        qsizetype next = end;
        if (next < size && text[next] == Char('\r'))
            ++next;
        if (next < size && text[next] == Char('\n') && (next == end || text[end] == Char('\r')))
            ++next;
        lines.append({text.mid(start, end - start), text.mid(end, next - end)});
        start = next;
    }
    return lines;
}

} // namespace

ProfileDocument ProfileDocument::fromBytes(const QByteArray& bytes) {
    ProfileDocument document;
    const DetectedProfileEncoding detected = DetectProfileEncoding(bytes);
    document.encoding_ = detected.encoding;
    document.byteOrderMark_ = detected.bomLength > 0;
    const QByteArray body = bytes.sliced(detected.bomLength);
    const bool byteLines =
        detected.encoding == ProfileEncoding::Cp932 || detected.encoding == ProfileEncoding::Utf8;
    if (byteLines) {
        // CR and LF bytes are never part of a longer character in code page 932 or UTF-8.
        for (const auto& [text, end] : splitLines<QByteArray, char>(body)) {
            document.lines_.append({DecodeProfileText(detected.encoding, text),
                                    QString::fromLatin1(end), text + end, false});
        }
    } else {
        for (const auto& [text, end] :
             splitLines<QString, QChar>(DecodeProfileText(detected.encoding, body))) {
            QByteArray raw;
            EncodeProfileText(detected.encoding, text + end, &raw);
            document.lines_.append({text, end, raw, false});
        }
    }
    return document;
}

qsizetype ProfileDocument::sectionStart(const QString& section) const {
    const QString wanted = foldLatinCase(trimBlanks(section));
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const ParsedLine line = parseLine(lines_[i].text);
        if (line.kind == ParsedLine::Section && foldLatinCase(line.name) == wanted)
            return i;
    }
    return -1;
}

qsizetype ProfileDocument::sectionEnd(qsizetype headerIndex) const {
    qsizetype i = headerIndex + 1;
    while (i < lines_.size() && parseLine(lines_[i].text).kind != ParsedLine::Section)
        ++i;
    return i;
}

qsizetype ProfileDocument::findEntry(qsizetype headerIndex, const QString& key) const {
    const QString wanted = foldLatinCase(trimBlanks(key));
    const qsizetype end = sectionEnd(headerIndex);
    for (qsizetype i = headerIndex + 1; i < end; ++i) {
        const ParsedLine line = parseLine(lines_[i].text);
        if (line.kind == ParsedLine::Entry && foldLatinCase(line.name) == wanted)
            return i;
    }
    return -1;
}

std::optional<QString> ProfileDocument::value(const QString& section, const QString& key) const {
    const qsizetype header = sectionStart(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype entry = findEntry(header, key);
    if (entry < 0)
        return std::nullopt;
    return readValue(parseLine(lines_[entry].text).value);
}

void ProfileDocument::insertLine(qsizetype index, const QString& text) {
    // Only the last line of a file can lack a line end; a line after it needs one.
    if (index > 0 && lines_[index - 1].end.isEmpty()) {
        Line& previous = lines_[index - 1];
        previous.end = CrLf;
        QByteArray end;
        EncodeProfileText(encoding_, CrLf, &end);
        previous.raw += end;
    }
    lines_.insert(index, {text, CrLf, {}, true});
}

void ProfileDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QString entry = trimBlanks(key).toString() + u'=' + writtenValue(value);
    const qsizetype header = sectionStart(section);
    if (header < 0) {
        insertLine(lines_.size(), u'[' + trimBlanks(section).toString() + u']');
        insertLine(lines_.size(), entry);
        return;
    }
    const qsizetype existing = findEntry(header, key);
    if (existing >= 0) {
        lines_[existing].text = entry;
        lines_[existing].changed = true;
        return;
    }
    qsizetype at = sectionEnd(header);
    while (at - 1 > header && isBlankLine(lines_[at - 1].text))
        --at;
    insertLine(at, entry);
}

QByteArray ProfileDocument::toBytes() const {
    const auto encodeAll = [this](ProfileEncoding target, bool byteOrderMark) {
        QByteArray bytes = byteOrderMark ? ProfileByteOrderMark(target) : QByteArray();
        bool exact = true;
        for (const Line& line : lines_) {
            if (!line.changed && target == encoding_) {
                bytes += line.raw;
                continue;
            }
            QByteArray encoded;
            if (!EncodeProfileText(target, line.text + line.end, &encoded) && line.changed)
                exact = false;
            bytes += encoded;
        }
        return std::pair(bytes, exact);
    };
    const auto [bytes, exact] = encodeAll(encoding_, byteOrderMark_);
    // A code page 932 file that lost a character, or whose bytes would be taken for UTF-8 when
    // read again, is written as UTF-8 with a byte order mark, which holds every character.
    if (encoding_ == ProfileEncoding::Cp932 &&
        (!exact || DetectProfileEncoding(bytes).encoding != ProfileEncoding::Cp932))
        return encodeAll(ProfileEncoding::Utf8, true).first;
    return bytes;
}

ProfileDocument::LoadResult ProfileDocument::load(const QString& path, ProfileDocument* into,
                                                  QString* error) {
    *into = ProfileDocument();
    const QFileInfo info(path);
    if (!info.exists())
        return LoadResult::Missing;
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return LoadResult::Failed;
    };
    // Only a regular file is read: a directory or a device could not be replaced, and a pipe
    // could block for ever.
    if (!info.isFile())
        return fail(QStringLiteral("通常のファイルではありません。"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > MaxFileSize)
        return fail(QStringLiteral("ファイルが大きすぎます。"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > MaxFileSize)
        return fail(QStringLiteral("ファイルが大きすぎます。"));
    *into = fromBytes(bytes);
    return LoadResult::Loaded;
}

bool ProfileDocument::save(const QString& path, QString* error, QString* warning) const {
    const FileWriteResult written =
        SafeFileWrite(path, toBytes(), ReadOnlyFiles::NoWritePermission);
    const QString message = FileWriteMessage(written);
    if (QString* told = written.saved() ? warning : error) {
        *told = message;
    }
    return written.saved();
}
