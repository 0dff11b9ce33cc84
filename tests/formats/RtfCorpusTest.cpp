// Every file of the shared RTF corpus (../shared/corpus/rtf, beside the project) reads to its
// expected plain text, compared as the corpus's MANIFEST establishes it: ignoring white space.
// The needles the origin test suites assert are found verbatim. Skips when the corpus is absent.
#include "editor/formats/Rtf.h"
#include "tests/formats/RtfTestUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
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

// Files whose expected text shows list labels the way LibreOffice draws its own numbering; we
// show the \listtext / \pntext label the file carries (the MANIFEST's basis accepts that), so
// only the text without the labels is compared for these.
bool labelsDiffer(const QString& file) {
    static const QStringList files = {
        "pandoc_list_simple.rtf",    // \listtext has U+2043 for the second level, LO draws ◦
        "rpk_test10001Encoding.rtf", // no \listtext at all; LO draws its own •
        "tika_testRTFJapanese.rtf",  // no \listtext for the bullets; LO draws ◦
        "tika_testRTFListLibreOffice.rtf", // \listtext holds \'96 in OpenSymbol; LO draws •
    };
    return files.contains(file);
}

QString withoutLabels(const QString& s) {
    QString out;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == 0x2022 || u == 0x25E6 || u == 0x2043 || u == 0xFFFD ||
            (u >= 0xF000 && u <= 0xF0FF))
            continue;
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
        const bool labels = labelsDiffer(row.file);
        EXPECT_EQ(withoutWhiteSpace(labels ? withoutLabels(got) : got).toStdString(),
                  withoutWhiteSpace(labels ? withoutLabels(expected) : expected).toStdString())
            << "got:\n"
            << got.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 60);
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
