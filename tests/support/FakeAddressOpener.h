#pragma once

#include "editor/AddressOpener.h"

#include <QString>
#include <QStringList>

// Records the addresses it is asked to open instead of starting a browser.
class FakeAddressOpener : public AddressOpener {
public:
    void Open(QWidget*, const QString& address) override { opened_.append(address); }

    const QStringList& opened() const { return opened_; }

private:
    QStringList opened_;
};
