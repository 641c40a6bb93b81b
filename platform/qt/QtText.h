// Text between the program (UTF-8 std::string) and Qt (QString).
#pragma once

#include <QString>

#include <string>

inline QString QtText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string StdText(const QString& text) {
    return text.toUtf8().toStdString();
}
