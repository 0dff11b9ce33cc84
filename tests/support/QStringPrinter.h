#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString and QStringList values in GoogleTest's failure messages (found by argument-
// dependent lookup, so in the global namespace).
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t')
            *out << "\\t";
        else if (u == u'\n')
            *out << "\\n";
        else if (u == u'\r')
            *out << "\\r";
        else if (u >= 0x20 && u < 0x7F)
            *out << static_cast<char>(u);
        else
            *out << QString(c).toStdString();
    }
    *out << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *out << ", ";
        PrintTo(list[i], out);
    }
    *out << '}';
}
