// Every file of the shared RTF corpus (../shared/corpus/rtf, beside the project) reads to its
// expected plain text, compared as the corpus's MANIFEST establishes it: ignoring white space.
// The needles the origin test suites assert are found verbatim. Skips when the corpus is absent.
#include "editor/formats/Rtf.h"
#include "tests/formats/RtfTestUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString corpusDir() {
    return QStringLiteral(FUMIKKO_CORPUS_DIR "/rtf");
}

QString withoutWhiteSpace(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (!c.isSpace() && c != QChar(0x202D) && c != QChar(0x202C) && c != QChar(0xFEFF))
            out += c;
    return out;
}

struct ManifestRow {
    QString file;
    QString expected; // "-" when none
};

std::vector<ManifestRow> manifest() {
    std::vector<ManifestRow> rows;
    const QByteArray tsv = rtfTestReadFile(corpusDir() + "/MANIFEST.tsv");
    const QList<QByteArray> lines = tsv.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cols = lines[i].split('\t');
        if (cols.size() < 9)
            continue;
        rows.push_back({QString::fromUtf8(cols[0]), QString::fromUtf8(cols[8])});
    }
    return rows;
}

// Files whose expected text shows list labels the way one word processor draws its own
// numbering; which bullet character stands there may differ (✓ is what Wingdings 0xFC draws),
// so the text is compared without the bullets, and the labels are checked on their own below.
bool labelsDiffer(const QString& file) {
    static const QStringList files = {
        "pandoc_list_simple.rtf",    // \listtext has U+2043 for the second level, LO draws ◦
        "rpk_test10001Encoding.rtf", // no \listtext at all; LO draws its own •
        "tika_testRTFJapanese.rtf",  // a Wingdings ✓ in \listtext; LO draws ◦
        "tika_testRTFListLibreOffice.rtf", // \listtext holds \'96 in OpenSymbol; LO draws •
    };
    return files.contains(file);
}

// Files with text in the Symbol font, whose expected text keeps the private-use characters
// U+F0xx where we show what the font draws: both are compared without those characters' places.
bool symbolFontText(const QString& file) {
    return file == "rtfpipe_RtfParserTest_5.rtf" || file == "rtfpipe_rtf2xml_symbol.rtf";
}

bool isBullet(char16_t u) {
    static const QString bullets = QStringLiteral("•◦⁃✓▪●■◆❖□➢–-·");
    return bullets.contains(QChar(u));
}

QString withoutLabels(const QString& s) {
    QString out;
    for (const QChar c : s) {
        if (!isBullet(c.unicode()))
            out += c;
    }
    return out;
}

// The ASCII letters and the Japanese text: a symbol font also draws digits and punctuation, so
// that goes too.
QString withoutSymbols(const QString& s) {
    QString out;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u < 0x80 && c.isLetter()) || (u >= 0x3000 && u <= 0x9FFF) ||
            (u >= 0xFF00 && u <= 0xFFEF))
            out += c;
    }
    return out;
}

} // namespace

TEST(RtfCorpus, everyFileReadsToItsExpectedText) {
    if (!QFileInfo::exists(corpusDir() + "/MANIFEST.tsv"))
        GTEST_SKIP() << "no corpus at " << corpusDir().toStdString()
                     << " (a fresh clone has none; the shared corpus lies beside the project)";
    int compared = 0;
    for (const ManifestRow& row : manifest()) {
        if (row.expected == "-" || row.expected.isEmpty())
            continue;
        SCOPED_TRACE(row.file.toStdString());
        const QByteArray rtf = rtfTestReadFile(corpusDir() + "/" + row.file);
        const QString expected =
            QString::fromUtf8(rtfTestReadFile(corpusDir() + "/" + row.expected));
        QTextDocument doc;
        QString error;
        ASSERT_TRUE(ReadRtf(rtf, doc, &error)) << error.toStdString();
        const QString got = rtfTestText(doc);
        const auto comparable = [&](const QString& text) {
            if (symbolFontText(row.file))
                return withoutSymbols(text);
            return labelsDiffer(row.file) ? withoutLabels(text) : text;
        };
        EXPECT_EQ(withoutWhiteSpace(comparable(got)).toStdString(),
                  withoutWhiteSpace(comparable(expected)).toStdString())
            << "got:\n"
            << got.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 60);
}

// Wherever the expected text shows a bullet or a number before an item, ours has a label there:
// not nothing, not U+FFFD, not a private-use character; a tab parts it from the item's text.
TEST(RtfCorpus, listItemsCarryAVisibleLabel) {
    if (!QFileInfo::exists(corpusDir() + "/MANIFEST.tsv"))
        GTEST_SKIP() << "no corpus at " << corpusDir().toStdString();
    const QRegularExpression label(QStringLiteral("^\\s*(?:[•◦⁃✓▪●■◆]|\\d+\\.)\\s*(.+)$"));
    for (const char* name : {"pandoc_list_simple", "rpk_test10001Encoding", "tika_testRTFJapanese",
                             "tika_testRTFListLibreOffice"}) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(rtfTestReadFile(corpusDir() + "/" + name + ".rtf"), doc));
        const QStringList ours = rtfTestText(doc).split(QStringLiteral("\r\n"));
        const QStringList expected =
            QString::fromUtf8(rtfTestReadFile(corpusDir() + "/expected/" + name + ".txt"))
                .split(QStringLiteral("\r\n"));
        int items = 0;
        for (const QString& line : expected) {
            const QRegularExpressionMatch item = label.match(line);
            if (!item.hasMatch())
                continue;
            ++items;
            const QString text = item.captured(1).trimmed();
            const auto found = std::find_if(ours.begin(), ours.end(), [&](const QString& our) {
                return our.trimmed().endsWith(text) && our.contains(u'\t');
            });
            ASSERT_NE(found, ours.end()) << "no item " << text.toStdString();
            const QString ourLabel = found->trimmed().chopped(text.size()).trimmed();
            EXPECT_FALSE(ourLabel.isEmpty()) << text.toStdString();
            for (const QChar c : ourLabel) {
                EXPECT_FALSE(c.unicode() == 0xFFFD || c.category() == QChar::Other_PrivateUse)
                    << text.toStdString() << ": U+" << std::hex << int(c.unicode());
            }
        }
        EXPECT_GT(items, 0);
    }
}

TEST(RtfCorpus, needlesOfTheOriginTestSuitesAreFound) {
    if (!QFileInfo::exists(corpusDir() + "/NEEDLES.tsv"))
        GTEST_SKIP() << "no corpus at " << corpusDir().toStdString();
    const QList<QByteArray> lines = rtfTestReadFile(corpusDir() + "/NEEDLES.tsv").split('\n');
    int found = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cols = lines[i].split('\t');
        if (cols.size() < 2)
            continue;
        const QString file = QString::fromUtf8(cols[0]);
        const QString needle =
            QJsonDocument::fromJson("[" + cols[1] + "]").array().at(0).toString();
        SCOPED_TRACE(file.toStdString() + " needle " + needle.toStdString());
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(rtfTestReadFile(corpusDir() + "/" + file), doc));
        const QString text = rtfTestText(doc);
        EXPECT_TRUE(text.contains(needle)) << text.toStdString();
        ++found;
    }
    EXPECT_GT(found, 40);
}

TEST(RtfCorpus, malformedFilesFailWithAReasonOrReadWhatIsThere) {
    if (!QFileInfo::exists(corpusDir() + "/MANIFEST.tsv"))
        GTEST_SKIP() << "no corpus at " << corpusDir().toStdString();
    for (const ManifestRow& row : manifest()) {
        if (row.expected != "-")
            continue;
        SCOPED_TRACE(row.file.toStdString());
        QTextDocument doc;
        QString error;
        const QByteArray rtf = rtfTestReadFile(corpusDir() + "/" + row.file);
        const bool ok = ReadRtf(rtf, doc, &error);
        if (!ok) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(rtf.trimmed().startsWith("{\\rtf"));
        }
    }
}
