// Arbitrary bytes through the code page 932 codec: decoding never crashes and never gives more
// units than bytes; writing the text back loses exactly its U+FFFD characters, each as one
// counted "?", and reads back as the same text. The same bytes taken as UTF-16 units (lone
// surrogates and all) encode without crashing, never counting more characters than units.
#include "editor/formats/TextCodec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = DecodeCp932(bytes);
    if (text.size() > bytes.size())
        std::abort();

    int lost = -1;
    const QByteArray written = EncodeCp932(text, &lost);
    if (lost != text.count(QChar(0xFFFD)))
        std::abort();
    QString expected = text;
    expected.replace(QChar(0xFFFD), QLatin1Char('?'));
    if (DecodeCp932(written) != expected)
        std::abort();

    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size / 2 * 2);
    const QByteArray unitBytes = EncodeCp932(units, &lost);
    if (lost < 0 || lost > units.size() || unitBytes.size() > 2 * units.size())
        std::abort();
    return 0;
}
