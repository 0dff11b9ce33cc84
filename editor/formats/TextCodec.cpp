#include "editor/formats/TextCodec.h"

QString DecodeCp932(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray EncodeCp932(const QString& text, int* unrepresentable)
{
    if (unrepresentable)
        *unrepresentable = 0;
    return text.toLatin1();
}
