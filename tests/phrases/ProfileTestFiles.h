#pragma once

#include "tests/support/FileBytes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <iconv.h>

// Code page 932 bytes of UTF-8 text, through the C library's converter rather than the one under
// test, so that hand-made files do not depend on the code they check.
inline QByteArray sjis(const QByteArray& utf8) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    QByteArray out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    EXPECT_NE(iconv(converter, &in, &inLeft, &outPtr, &outLeft), size_t(-1)) << utf8.constData();
    iconv_close(converter);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// A fresh directory per test, removed afterwards; ini() is the settings file in it.
class TempFolder : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString ini() const { return path(QStringLiteral("setting.ini")); }
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
};

// The bytes of a literal, NULs included.
template <std::size_t N> QByteArray bytes(const char (&literal)[N]) {
    return QByteArray(literal, qsizetype(N) - 1);
}
