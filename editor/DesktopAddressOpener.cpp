#include "editor/DesktopAddressOpener.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopAddressOpener::Open(QWidget*, const QString& address) {
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}
