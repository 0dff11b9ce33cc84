/*
 * Opens an address with the desktop's default handler; the owner window is unused.
 */
#include "editor/DesktopAddressOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopAddressOpener::Open(QWidget*, const QString& address) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}
