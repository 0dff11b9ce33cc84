#include "tests/support/PdfFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

bool PdfFile::toolsInstalled() {
    for (const char* tool : {"pdftotext", "pdffonts", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            return false;
        }
    }
    return true;
}

int PdfFile::pageCount() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // "/Type /Page" and not "/Type /Pages", the node that holds them.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    const QString content = QString::fromLatin1(file.readAll());
    int count = 0;
    for (auto it = page.globalMatch(content); it.hasNext(); it.next()) {
        ++count;
    }
    return count;
}

QStringList PdfFile::lines(int page) const {
    const QString number = QString::number(page);
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-enc"),
             QStringLiteral("UTF-8"), path_, QStringLiteral("-")}));
    QStringList lines = text.split(QLatin1Char('\n'));
    // pdftotext ends each page with a form feed.
    while (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == QStringLiteral("\f"))) {
        lines.removeLast();
    }
    return lines;
}

QString PdfFile::rawText(int page) const {
    const QString number = QString::number(page);
    return QString::fromUtf8(
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-raw"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
             QStringLiteral("-enc"), QStringLiteral("UTF-8"), path_, QStringLiteral("-")}));
}

QStringList PdfFile::fonts() const {
    // Two heading lines, then one line a font, its name first: "ABCDEF+Name type ...".
    const QStringList rows =
        QString::fromUtf8(run(QStringLiteral("pdffonts"), {path_})).split(QLatin1Char('\n'));
    QStringList names;
    for (const QString& row : rows.mid(2)) {
        const QString name = row.section(QLatin1Char(' '), 0, 0);
        if (!name.isEmpty()) {
            names.append(name.section(QLatin1Char('+'), -1));
        }
    }
    return names;
}

QImage PdfFile::render(int page, int dotsPerInch) const {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch),
         QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-singlefile"),
         path_, stem});
    return QImage(stem + QStringLiteral(".png"));
}
