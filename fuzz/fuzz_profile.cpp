// Arbitrary settings-file bytes through ReadProfileString and WriteProfileString. Beyond not
// crashing: a written value reads back as written (line breaks become spaces), writing succeeds,
// and the values of the other keys read the same before and after the write.
//
// Input: byte 0 chooses the section and the key written, byte 1 the length of the value that
// follows (UTF-8), and the rest is the file.

#include "phrases/ProfileFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

const std::array<QString, 3> Sections = {QStringLiteral("定形文登録"), QStringLiteral("S"),
                                         QStringLiteral("other")};
const std::array<QString, 3> Keys = {QStringLiteral("BName1"), QStringLiteral("Linput9"),
                                     QStringLiteral("k")};

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder(QFileInfo::exists(QStringLiteral("/dev/shm"))
                                    ? QStringLiteral("/dev/shm/fuzz_profile-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/fuzz_profile-XXXXXX"));
    if (size < 2)
        return 0;
    const QString path = folder.filePath(QStringLiteral("setting.ini"));
    const auto* bytes = reinterpret_cast<const char*>(data);
    const int choice = data[0];
    const size_t valueLength = std::min<size_t>(data[1] % 32, size - 2);
    const QString value = QString::fromUtf8(bytes + 2, qsizetype(valueLength));
    const QByteArray file(bytes + 2 + valueLength, qsizetype(size - 2 - valueLength));
    {
        QFile out(path);
        require(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(out.write(file) == file.size());
    }

    const QString& section = Sections[choice % 3];
    const QString& key = Keys[choice / 3 % 3];
    std::array<std::array<QString, 3>, 3> before;
    for (size_t s = 0; s < 3; ++s)
        for (size_t k = 0; k < 3; ++k)
            before[s][k] = ReadProfileString(path, Sections[s], Keys[k]);

    QString error;
    require(WriteProfileString(path, section, key, value, &error));

    QString expected = value;
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    for (size_t s = 0; s < 3; ++s) {
        for (size_t k = 0; k < 3; ++k) {
            const QString now = ReadProfileString(path, Sections[s], Keys[k]);
            if (Sections[s] == section && Keys[k] == key)
                require(now == expected);
            else
                require(now == before[s][k]);
        }
    }
    return 0;
}
